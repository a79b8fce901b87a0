"""A small DevTools protocol client: Debian's chromium, headless, over --remote-debugging-pipe.

Chromium reads the commands from its file descriptor 3 and writes the answers and events to
its descriptor 4, each message JSON ended by a NUL byte. No package beyond Python's own.
"""

import argparse
import fcntl
import json
import os
import pathlib
import queue
import shutil
import subprocess
import tempfile
import threading
import time

COMMAND_SECONDS = 30
SKIP = 77  # the test scripts' exit status when a tool they need is missing
SITE_OPTIONS = ("--site", "--usb-site", "--bin", "--source", "--work")


class BrowserError(Exception):
    pass


class Failure(Exception):
    """A test's check failed; its text says which and how."""


def chromium_path():
    return shutil.which("chromium") or shutil.which("chromium-browser")


def site_missing(site, needs_chromium=True):
    """Why a test of the site cannot run here, or "": make web builds the site and
    installs chromium."""
    if not (site / "grammar-drills.js").exists():
        return "no web site in %s (make web builds it)" % site
    if needs_chromium and chromium_path() is None:
        return "no chromium (make web installs it)"
    return ""


def test_main(doc, tests, positionals, options, why_skipped):
    """A test script's whole run: its arguments (the test's name from tests, then each of
    positionals (NAME, CHOICES or None), then each of options, a path), a skip with a line
    saying why_skipped(args) when that is not "", then the test run as
    tests[NAME](args, *positionals). Returns the exit status: 0 passed, 1 failed, SKIP."""
    parser = argparse.ArgumentParser(description=doc.splitlines()[0])
    parser.add_argument("test", choices=sorted(tests))
    for name, choices in positionals:
        parser.add_argument(name, choices=choices)
    for option in options:
        parser.add_argument(option, type=pathlib.Path, required=True)
    args = parser.parse_args()
    why = why_skipped(args)
    if why:
        print("skipped: " + why)
        return SKIP
    try:
        return tests[args.test](args, *(getattr(args, name) for name, _ in positionals)) or 0
    except (Failure, BrowserError) as failure:
        print("FAILED: %s" % failure)
        return 1


class Chromium:
    """One browser with one page, headless unless told otherwise (headed, it opens its
    window on $DISPLAY); events are kept for the test to read."""

    def __init__(self, window_size=(800, 650), extra_flags=(), headless=True):
        binary = chromium_path()
        if binary is None:
            raise BrowserError("chromium is not installed")
        self.profile = tempfile.mkdtemp(prefix="drills-chromium-")
        to_browser_read, self._to_browser = os.pipe()
        self._from_browser, from_browser_write = os.pipe()

        def wire_descriptors():
            # Lifted above 4 first, so that moving one onto 3 or 4 cannot close the other.
            read = fcntl.fcntl(to_browser_read, fcntl.F_DUPFD, 10)
            write = fcntl.fcntl(from_browser_write, fcntl.F_DUPFD, 10)
            os.dup2(read, 3)
            os.dup2(write, 4)

        flags = (["--headless=new"] if headless else []) + [
            "--remote-debugging-pipe",
            "--user-data-dir=" + self.profile,
            "--no-first-run",
            "--no-default-browser-check",
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            "--disable-gpu",
            "--disable-quic",
            "--autoplay-policy=no-user-gesture-required",
            "--window-size=%d,%d" % window_size,
        ] + list(extra_flags)
        if os.geteuid() == 0:
            flags.append("--no-sandbox")  # chromium refuses to start as root otherwise
        # Chromium's own lines are kept, to tell why it went away if it does.
        self._log = open(os.path.join(self.profile, "chromium.log"), "wb")
        self.process = subprocess.Popen(
            [binary] + flags + ["about:blank"],
            stdin=subprocess.DEVNULL,
            stdout=self._log,
            stderr=self._log,
            close_fds=False,
            preexec_fn=wire_descriptors,
        )
        os.close(to_browser_read)
        os.close(from_browser_write)
        self._next_id = 0
        self._answers = {}
        self._answered = threading.Condition()
        self.events = queue.Queue()
        self._reader = threading.Thread(target=self._read_messages, daemon=True)
        self._reader.start()
        self.session = None

    def _read_messages(self):
        pending = b""
        while True:
            try:
                chunk = os.read(self._from_browser, 1 << 16)
            except OSError:
                chunk = b""
            if not chunk:
                with self._answered:
                    self._answers[None] = "the browser closed its pipe (status %s); its last lines:\n%s" % (
                        self.process.poll(), self._log_tail())
                    self._answered.notify_all()
                return
            pending += chunk
            while b"\0" in pending:
                message, pending = pending.split(b"\0", 1)
                data = json.loads(message)
                if "id" in data:
                    with self._answered:
                        self._answers[data["id"]] = data
                        self._answered.notify_all()
                else:
                    self.events.put(data)

    def send(self, method, params=None, session=True):
        """Sends one command and returns its result; raises BrowserError for an error."""
        self._next_id += 1
        command = {"id": self._next_id, "method": method, "params": params or {}}
        if session and self.session:
            command["sessionId"] = self.session
        os.write(self._to_browser, json.dumps(command).encode() + b"\0")
        deadline = time.monotonic() + COMMAND_SECONDS
        with self._answered:
            while self._next_id not in self._answers:
                if None in self._answers:
                    raise BrowserError(self._answers[None])
                left = deadline - time.monotonic()
                if left <= 0:
                    raise BrowserError("no answer to %s within %d s" % (method, COMMAND_SECONDS))
                self._answered.wait(left)
            answer = self._answers.pop(self._next_id)
        if "error" in answer:
            raise BrowserError("%s: %s" % (method, answer["error"].get("message")))
        return answer.get("result", {})

    def open_page(self):
        """Attaches to a new page and turns on the domains the tests read."""
        target = self.send("Target.createTarget", {"url": "about:blank"}, session=False)
        attached = self.send(
            "Target.attachToTarget", {"targetId": target["targetId"], "flatten": True},
            session=False)
        self.session = attached["sessionId"]
        for domain in ("Page", "Runtime", "Log", "Network"):
            self.send(domain + ".enable")

    def evaluate(self, expression, await_promise=False):
        """The value of a JavaScript expression in the page."""
        result = self.send("Runtime.evaluate", {
            "expression": expression, "returnByValue": True, "awaitPromise": await_promise})
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            raise BrowserError("page script failed: %s" % details.get("exception", {}).get(
                "description", details.get("text")))
        return result["result"].get("value")

    def drain_events(self):
        drained = []
        while True:
            try:
                drained.append(self.events.get_nowait())
            except queue.Empty:
                return drained

    def _log_tail(self, lines=15):
        try:
            with open(self._log.name, "rb") as log:
                return b"\n".join(log.read().splitlines()[-lines:]).decode(errors="replace")
        except OSError:
            return ""

    def close(self):
        try:
            self.send("Browser.close", session=False)
        except BrowserError:
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self._to_browser)
        self._log.close()
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
