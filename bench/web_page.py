#!/usr/bin/env python3
"""Figures of the web site, in Debian's chromium (headless, over the DevTools pipe):
the page's load to its first frame, the module's size raw and gzipped, and what a drill
waiting for a key costs: its main thread's share of a core, and every browser process's
share and wake-ups a second, beside a browser showing about:blank in the same run; and
Lighthouse's scores of the three pages, mobile and desktop presets (node_modules, from
make node-deps, with Debian's chromium).

  bench/web_page.py [WEB_BUILD]   (default build-web; `make web` builds it)
RUNS (default 5) loads are timed; SECONDS_MEASURED (default 5) each idle measurement.
"""

import functools
import gzip
import http.server
import os
import pathlib
import json
import statistics
import subprocess
import sys
import tempfile
import threading
import time

HERE = pathlib.Path(__file__).resolve().parent.parent
sys.path.insert(0, str(HERE / "tests" / "web"))
import devtools  # noqa: E402

CLOCK = "36000"
SETTLE_SECONDS = 3     # a fresh browser's own start-up work is over by then
BLINKING_SECONDS = 12  # the page's cursor has stopped blinking by then, resting lit


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def gzipped_size(path):
    return len(gzip.compress(path.read_bytes(), compresslevel=9))


def sizes(build):
    for label, path in (("module (site)", build / "site" / "grammar-drills.wasm"),
                        ("script (site)", build / "site" / "grammar-drills.js"),
                        ("single file (usb)", build / "usb" / "grammar-drills.js")):
        print("%-28s %8.1f KiB raw  %8.1f KiB gzip" % (
            label, path.stat().st_size / 1024, gzipped_size(path) / 1024))


def first_frame_ms(browser, url):
    """Milliseconds from the start of navigation to the page's first frame."""
    browser.send("Page.navigate", {"url": url})
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        value = browser.evaluate(
            "(performance.getEntriesByName('first-frame')[0] || {}).startTime || 0")
        if value:
            return value
        time.sleep(0.01)
    raise devtools.BrowserError("no first frame within 30 s")


def process_tree(root_pid):
    """The browser's process and all its descendants, by their parent links in /proc."""
    children = {}
    for entry in pathlib.Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            # The parent is the second field after the command's closing parenthesis.
            fields = (entry / "stat").read_text().rsplit(")", 1)[1].split()
        except OSError:
            continue
        children.setdefault(int(fields[1]), []).append(int(entry.name))
    found, pending = [], [root_pid]
    while pending:
        pid = pending.pop()
        found.append(pid)
        pending.extend(children.get(pid, []))
    return found


def tree_usage(root_pid):
    """CPU seconds (from schedstat, in nanoseconds) and context switches (voluntary and
    not: each is a wake-up or a preemption) of every thread of every browser process, by
    thread id."""
    usage = {}
    for pid in process_tree(root_pid):
        for task in pathlib.Path("/proc/%d/task" % pid).glob("*"):
            try:
                cpu = int((task / "schedstat").read_text().split()[0]) / 1e9
                status = (task / "status").read_text().splitlines()
            except OSError:
                continue  # the thread ended meanwhile
            switches = sum(int(line.split()[1]) for line in status
                           if line.startswith(("voluntary_ctxt_switches",
                                               "nonvoluntary_ctxt_switches")))
            usage[(pid, task.name)] = (cpu, switches)
    return usage


def whole_browser_idle(browser, seconds):
    """Share of one core (%) and wake-ups a second of all the browser's processes over
    seconds; threads that started meanwhile count from zero."""
    before, start = tree_usage(browser.process.pid), time.monotonic()
    time.sleep(seconds)
    after, wall = tree_usage(browser.process.pid), time.monotonic() - start
    cpu = sum(c - before.get(k, (0, 0))[0] for k, (c, _) in after.items())
    switches = sum(w - before.get(k, (0, 0))[1] for k, (_, w) in after.items())
    return 100 * cpu / wall, switches / wall


def main_thread_seconds(browser):
    metrics = browser.send("Performance.getMetrics")["metrics"]
    return {m["name"]: m["value"] for m in metrics}["TaskDuration"]


LIGHTHOUSE_CATEGORIES = ("performance", "accessibility", "best-practices", "seo")


def lighthouse_scores(port):
    """Lighthouse's scores of each page, mobile and desktop presets, with Debian's chromium;
    a line saying why when Lighthouse is not installed (make node-deps)."""
    tool = HERE / "node_modules" / ".bin" / "lighthouse"
    if not tool.exists():
        print("lighthouse: not installed in node_modules (make node-deps installs it)")
        return
    print("lighthouse %-12s %-8s %5s %5s %5s %5s %7s %7s" % (
        "page", "preset", "perf", "a11y", "best", "seo", "CLS", "TBT ms"))
    flags = "--headless=new --disable-gpu" + (" --no-sandbox" if os.geteuid() == 0 else "")
    for page in ("index.html", "tense.html", "joiner.html"):
        for preset in ("mobile", "desktop"):
            with tempfile.TemporaryDirectory() as work:
                report = pathlib.Path(work) / "report.json"
                command = [str(tool), "http://127.0.0.1:%d/%s" % (port, page),
                           "--output=json", "--output-path=" + str(report), "--quiet",
                           "--chrome-flags=" + flags,
                           "--only-categories=" + ",".join(LIGHTHOUSE_CATEGORIES)]
                if preset == "desktop":
                    command.append("--preset=desktop")
                run = subprocess.run(command, capture_output=True, text=True, timeout=300,
                                     env=dict(os.environ, CHROME_PATH="/usr/bin/chromium"))
                if run.returncode != 0 or not report.exists():
                    print("lighthouse %-12s %-8s failed: %s" % (
                        page, preset, (run.stderr.strip().splitlines() or ["?"])[-1]))
                    continue
                data = json.loads(report.read_text())
            scores = [data["categories"][c]["score"] for c in LIGHTHOUSE_CATEGORIES]
            shift = data["audits"]["cumulative-layout-shift"]["numericValue"]
            # The time the page's long tasks block it: most of what mobile's score lacks.
            blocking = data["audits"]["total-blocking-time"]["numericValue"]
            print("lighthouse %-12s %-8s %s %7.3f %7.0f" % (page, preset, " ".join(
                "%5s" % ("-" if v is None else round(100 * v)) for v in scores), shift,
                blocking))


def main():
    build = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else HERE / "build-web")
    if not (build / "site" / "grammar-drills.wasm").exists():
        print("web_page: no site in %s (make web builds it)" % build, file=sys.stderr)
        return 1
    runs = int(os.environ.get("RUNS", "5"))
    seconds = float(os.environ.get("SECONDS_MEASURED", "5"))
    sizes(build)
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(QuietHandler, directory=str(build / "site")))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = "http://127.0.0.1:%d/tense.html?clock=%s" % (server.server_port, CLOCK)
    with devtools.Chromium() as browser:
        browser.open_page()
        time.sleep(SETTLE_SECONDS)
        blank_share, blank_wakeups = whole_browser_idle(browser, seconds)
    with devtools.Chromium() as browser:
        browser.open_page()
        browser.send("Performance.enable")
        browser.send("Network.setCacheDisabled", {"cacheDisabled": True})
        times = [first_frame_ms(browser, url) for _ in range(runs)]
        print("load to first frame          %8.1f ms (median of %d, from loopback, no cache)"
              % (statistics.median(times), runs))
        time.sleep(SETTLE_SECONDS)  # start-up done: the drill waits at its first prompt
        start_task, start_wall = main_thread_seconds(browser), time.monotonic()
        blinking = whole_browser_idle(browser, seconds)
        end_task, end_wall = main_thread_seconds(browser), time.monotonic()
        print("tense waiting for a key      %8.2f %% of one core, main thread (over %.1f s)"
              % (100 * (end_task - start_task) / (end_wall - start_wall), end_wall - start_wall))
        time.sleep(max(0, BLINKING_SECONDS - SETTLE_SECONDS - seconds))
        resting = whole_browser_idle(browser, seconds)
    blank = (blank_share, blank_wakeups)
    for label, (share, wakeups) in (("about:blank in the same run", blank),
                                    ("tense waiting, cursor blinking", blinking),
                                    ("tense waiting, cursor resting", resting)):
        print("%-30s %6.2f %% of one core, all browser processes, %4.0f wake-ups/s" % (
            label, share, wakeups))
    for label, (share, wakeups) in (("blinking", blinking), ("resting", resting)):
        print("%-30s %6.2f times about:blank's share, %+4.0f wake-ups/s" % (
            "  against about:blank, " + label,
            share / blank_share if blank_share > 0 else float("inf"), wakeups - blank_wakeups))
    lighthouse_scores(server.server_port)
    server.shutdown()
    return 0


if __name__ == "__main__":
    sys.exit(main())
