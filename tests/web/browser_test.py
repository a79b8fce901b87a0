#!/usr/bin/env python3
"""The suite in a real browser: Debian's chromium, headless, driven over the DevTools pipe.

  browser_test.py lesson DRILL   a whole lesson; every screen read from the canvas equals the
                                 headless mode's dump after the same keys at the same clock;
                                 the jingle sounds; nothing is stored; no console error; the
                                 page needs no network once loaded
  browser_test.py menu menu      the menu's lesson script, screen by screen, the lesson it
                                 chooses, the lessons by number and Escape back to the menu
                                 each time, and leaving
  browser_test.py usb PROGRAM    the single-file build from file://: its first screen
  browser_test.py keys menu      keys typed for a drill just before it hands over to the menu
                                 are dropped: the menu stays, then takes a key typed later
  browser_test.py address PROGRAM  a bad ?clock= and ?drill=, short and over-long: each is
                                 ignored with a warning on the console, never in silence
  browser_test.py deadkey DRILL  accented names typed with dead keys (a composition: the
                                 accent, then the letter) give the composed letters
  browser_test.py speech tense   the read-aloud key: the browser's speech synthesis is handed
                                 the question in an English voice; a second press while it
                                 speaks, Mute and leaving the drill cancel it; ?read=1 speaks
                                 without the key. Run with a speech service for chromium
                                 (tests/support/with_speech_service.sh)

Options: --site DIR --usb-site DIR --bin DIR (the native programs) --source DIR --work DIR.
Exit status 0 passed, 1 failed, 77 skipped (no site was built: emscripten or chromium
could not be installed).
"""

import argparse
import base64
import functools
import http.server
import os
import pathlib
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools  # noqa: E402
import png  # noqa: E402

SKIP = 77
CLOCK = "36000"
SCREEN_SECONDS = 30   # the longest a screen may take to appear (pauses, tunes, a loaded CI)
POLL_SECONDS = 0.05
SOUND_PEAK = 0.05     # a square wave at the drills' level peaks near 0.2

# The keys of the headless script names, as the page's keyboard events carry them.
NAMED_KEYS = {
    "enter": ("Enter", "Enter", 13, "\r"), "esc": ("Escape", "Escape", 27, ""),
    "space": (" ", "Space", 32, " "), "backspace": ("Backspace", "Backspace", 8, ""),
    "tab": ("Tab", "Tab", 9, ""), "up": ("ArrowUp", "ArrowUp", 38, ""),
    "left": ("ArrowLeft", "ArrowLeft", 37, ""), "right": ("ArrowRight", "ArrowRight", 39, ""),
    "down": ("ArrowDown", "ArrowDown", 40, ""), "home": ("Home", "Home", 36, ""),
    "end": ("End", "End", 35, ""), "pgup": ("PageUp", "PageUp", 33, ""),
    "pgdn": ("PageDown", "PageDown", 34, ""), "insert": ("Insert", "Insert", 45, ""),
    "delete": ("Delete", "Delete", 46, ""),
    "f2": ("F2", "F2", 113, ""),
}

# Watches the browser's speech synthesis, before the page runs: each utterance it is given
# and each cancel are noted, and then done as the browser does them.
SPEECH_WATCH = """
(() => {
  window.speechWatch = { said: [], cancels: 0 };
  const synthesis = window.speechSynthesis;
  if (!synthesis) return;
  const speak = synthesis.speak.bind(synthesis);
  const cancel = synthesis.cancel.bind(synthesis);
  synthesis.speak = (utterance) => {
    speechWatch.said.push({ text: utterance.text, lang: utterance.lang });
    return speak(utterance);
  };
  synthesis.cancel = () => {
    speechWatch.cancels += 1;
    return cancel();
  };
})();
"""

# Taps the page's audio output before the page runs: whatever connects to the speakers is
# also fed to an analyser, whose peak the test reads.
SOUND_TAP = """
(() => {
  const connect = AudioNode.prototype.connect;
  window.soundTap = { peak: 0 };
  AudioNode.prototype.connect = function (target, ...rest) {
    const result = connect.call(this, target, ...rest);
    if (target instanceof AudioDestinationNode) {
      const analyser = this.context.createAnalyser();
      analyser.fftSize = 2048;
      connect.call(this, analyser);
      const samples = new Float32Array(analyser.fftSize);
      const watch = () => {
        analyser.getFloatTimeDomainData(samples);
        for (const s of samples) soundTap.peak = Math.max(soundTap.peak, Math.abs(s));
        setTimeout(watch, 20);
      };
      watch();
    }
    return result;
  };
})();
"""

# The canvas as the 320x200 screen: the colour at the centre of each screen pixel's block,
# after checking that the canvas is a whole multiple and every block one colour.
READ_SCREEN = """
((width, height) => {
  const canvas = document.getElementById("screen");
  if (!canvas) return "the page has no canvas (yet)";
  const kx = canvas.width / width, ky = canvas.height / height;
  if (!Number.isInteger(kx) || !Number.isInteger(ky) || kx < 1 || ky < 1)
    return "canvas " + canvas.width + "x" + canvas.height + " is no whole multiple";
  const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
  const out = new Uint8Array(width * height * 3);
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const first = ((y * ky) * canvas.width + x * kx) * 4;
      for (let dy = 0; dy < ky; ++dy) {
        for (let dx = 0; dx < kx; ++dx) {
          const at = (((y * ky + dy) * canvas.width) + x * kx + dx) * 4;
          if (data[at] !== data[first] || data[at + 1] !== data[first + 1] ||
              data[at + 2] !== data[first + 2])
            return "screen pixel " + x + "," + y + " is not one colour on the canvas";
        }
      }
      out.set([data[first], data[first + 1], data[first + 2]], (y * width + x) * 3);
    }
  }
  let text = "";
  for (let i = 0; i < out.length; i += 0x8000)
    text += String.fromCharCode.apply(null, out.subarray(i, i + 0x8000));
  return "ok:" + btoa(text);
})(%d, %d)
"""

NOTHING_STORED = """
(async () => {
  const found = [];
  if (document.cookie) found.push("cookies: " + document.cookie);
  if (localStorage.length) found.push("localStorage: " + localStorage.length + " items");
  if (sessionStorage.length) found.push("sessionStorage: " + sessionStorage.length + " items");
  if (indexedDB.databases) {
    const databases = await indexedDB.databases();
    if (databases.length) found.push("IndexedDB: " + databases.map(d => d.name).join(", "));
  }
  if (navigator.serviceWorker) {
    const workers = await navigator.serviceWorker.getRegistrations();
    if (workers.length) found.push("service workers: " + workers.length);
  }
  if (window.caches) {
    const names = await caches.keys();
    if (names.length) found.push("caches: " + names.join(", "));
  }
  return found;
})()
"""


class Failure(Exception):
    pass


def script_lines(path):
    """The key lines of a lesson script, blank lines and comments left out."""
    lines = []
    for line in pathlib.Path(path).read_text().splitlines():
        if line.strip() and not line.lstrip().startswith("#"):
            lines.append(line)
    return lines


def headless_screens(binary, lines, clock, data, work):
    """The headless mode's screen (a PNG path) before the first key line and after each one;
    None where the program had ended by then."""
    work.mkdir(parents=True, exist_ok=True)
    script = ["dump %s" % (work / "0000.png")]
    for number, line in enumerate(lines, 1):
        script += [line, "dump %s" % (work / ("%04d.png" % number))]
    (work / "script").write_text("\n".join(script) + "\n")
    run = subprocess.run([str(binary), "--headless", "--script", str(work / "script"),
                          "--clock", clock, "--data", str(data)],
                         capture_output=True, text=True, timeout=120)
    (work / "events").write_text(run.stdout)
    if run.returncode != 0:
        raise Failure("%s --headless ended with status %d: %s" % (binary, run.returncode,
                                                                  run.stderr))
    return [(work / ("%04d.png" % n)) if (work / ("%04d.png" % n)).exists() else None
            for n in range(len(lines) + 1)]


def first_screen(args, program, work):
    return headless_screens(args.bin / program, [], CLOCK, args.source / "data",
                            work / ("first-" + program))[0]


def picture_bytes(path):
    width, height, pixels = png.read_rgb(path)
    return width, height, bytes(channel for pixel in pixels for channel in pixel)


class Page:
    """One browser page showing the suite."""

    def __init__(self, browser):
        self.browser = browser
        self.console_errors = []
        self.console_warnings = []

    def open(self, url, watch_speech=False):
        self.browser.open_page()
        self.browser.send("Page.addScriptToEvaluateOnNewDocument", {"source": SOUND_TAP})
        if watch_speech:
            self.browser.send("Page.addScriptToEvaluateOnNewDocument", {"source": SPEECH_WATCH})
        self.browser.send("Page.navigate", {"url": url})

    def collect_events(self):
        for event in self.browser.drain_events():
            method, params = event.get("method"), event.get("params", {})
            if method == "Runtime.consoleAPICalled" and params.get("type") in ("error", "assert"):
                texts = [str(arg.get("value", arg.get("description", ""))) for arg in
                         params.get("args", [])]
                self.console_errors.append("console.error: " + " ".join(texts))
            elif method == "Runtime.consoleAPICalled" and params.get("type") == "warning":
                self.console_warnings.append(" ".join(
                    str(arg.get("value", arg.get("description", ""))) for arg in
                    params.get("args", [])))
            elif method == "Runtime.exceptionThrown":
                details = params.get("exceptionDetails", {})
                self.console_errors.append("exception: " + str(details.get(
                    "exception", {}).get("description", details.get("text"))))
            elif method == "Log.entryAdded" and params.get("entry", {}).get("level") == "error":
                entry = params["entry"]
                self.console_errors.append("log: %s %s" % (entry.get("text"),
                                                           entry.get("url", "")))

    def read_screen(self, width, height):
        value = self.browser.evaluate(READ_SCREEN % (width, height))
        if not value.startswith("ok:"):
            return None, value
        return base64.b64decode(value[3:]), ""

    def wait_for_screen(self, expected_png, what, work):
        """Waits until the canvas shows the expected picture; a mismatch at the deadline
        writes NAME-ACTUAL.png beside the expected file."""
        width, height, expected = picture_bytes(expected_png)
        deadline = time.monotonic() + SCREEN_SECONDS
        actual, problem = None, ""
        while time.monotonic() < deadline:
            actual, problem = self.read_screen(width, height)
            if actual == expected:
                if os.environ.get("BROWSER_TEST_TIMES"):
                    print("%5.2f s  %s" % (SCREEN_SECONDS - (deadline - time.monotonic()), what))
                return
            time.sleep(POLL_SECONDS)
        self.collect_events()
        if actual is not None:
            pixels = [tuple(actual[i:i + 3]) for i in range(0, len(actual), 3)]
            actual_png = expected_png.with_name(expected_png.stem + "-ACTUAL.png")
            png.write_rgb(actual_png, width, height, pixels)
            differing = sum(1 for i in range(0, len(actual), 3)
                            if actual[i:i + 3] != expected[i:i + 3])
            problem = "%d pixels differ; the canvas is in %s" % (differing, actual_png)
        raise Failure("%s: the canvas never showed %s (%s)%s" % (
            what, expected_png, problem,
            "; console: " + "; ".join(self.console_errors) if self.console_errors else ""))

    def press(self, line):
        """Sends one script line's keys as the page's keyboard events."""
        command, _, rest = line.partition(" ")
        if command == "type":
            for character in rest:
                code = ord(character.upper()) if character.isalnum() and character.isascii() else 0
                self.key(character, "", code, character)
        elif command == "key":
            parts = rest.split()
            key, code, virtual_key, text = NAMED_KEYS[parts[0]]
            for _ in range(int(parts[1]) if len(parts) > 1 else 1):
                self.key(key, code, virtual_key, text)
        else:
            raise Failure("the browser test cannot send script line '%s'" % line)

    def compose(self, accent, letter, composed):
        """A dead key's composition as chromium gets it from a German or French keyboard:
        the dead key opens it with the accent, the letter's key ends it with the letter."""
        self.browser.send("Input.dispatchKeyEvent", {
            "type": "keyDown", "key": "Dead", "code": "Equal", "windowsVirtualKeyCode": 229})
        self.browser.send("Input.imeSetComposition", {
            "text": accent, "selectionStart": 1, "selectionEnd": 1})
        self.browser.send("Input.dispatchKeyEvent", {
            "type": "keyUp", "key": "Dead", "code": "Equal", "windowsVirtualKeyCode": 229})
        code = "Key" + letter.upper()
        self.browser.send("Input.dispatchKeyEvent", {
            "type": "keyDown", "key": letter, "code": code,
            "windowsVirtualKeyCode": ord(letter.upper())})
        self.browser.send("Input.insertText", {"text": composed})
        self.browser.send("Input.dispatchKeyEvent", {
            "type": "keyUp", "key": letter, "code": code,
            "windowsVirtualKeyCode": ord(letter.upper())})

    def key(self, key, code, virtual_key, text, modifiers=0):
        down = {"type": "keyDown", "key": key, "code": code, "modifiers": modifiers,
                "windowsVirtualKeyCode": virtual_key, "nativeVirtualKeyCode": virtual_key}
        if text:
            down["text"] = text
        self.browser.send("Input.dispatchKeyEvent", down)
        self.browser.send("Input.dispatchKeyEvent", {
            "type": "keyUp", "key": key, "code": code, "modifiers": modifiers,
            "windowsVirtualKeyCode": virtual_key, "nativeVirtualKeyCode": virtual_key})

    def wait_for(self, expression, what):
        """Waits until the expression is true in the page."""
        deadline = time.monotonic() + SCREEN_SECONDS
        while not self.browser.evaluate(expression):
            if time.monotonic() > deadline:
                self.collect_events()
                raise Failure("%s: never came (%s)%s" % (what, expression, "; console: " +
                              "; ".join(self.console_errors) if self.console_errors else ""))
            time.sleep(POLL_SECONDS)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(QuietHandler, directory=str(folder)))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def play_offline(page, server, page_name, first_label, lines, screens, work):
    """Opens the page at the test's clock, then plays the script's lines with the server shut
    down, each screen compared with the headless mode's (None: left unchecked)."""
    page.open("http://127.0.0.1:%d/%s?clock=%s" % (server.server_port, page_name, CLOCK))
    page.wait_for_screen(screens[0], first_label, work)
    # Everything the page needs is loaded by now: the rest runs with no server.
    server.shutdown()
    server.server_close()
    for number, line in enumerate(lines, 1):
        page.press(line)
        if screens[number] is not None:
            page.wait_for_screen(screens[number], "after line %d (%s)" % (number, line), work)


def test_lesson(args, drill):
    lines = script_lines(args.source / "tests" / "lessons" / (drill + ".script"))
    work = args.work / ("lesson-" + drill)
    screens = headless_screens(args.bin / drill, lines, CLOCK, args.source / "data", work)
    server = serve(args.site)
    with devtools.Chromium() as browser:
        page = Page(browser)
        play_offline(page, server, "%s.html" % drill, "the first screen", lines, screens, work)
        # The lesson's last answer leaves for the menu, in the same page.
        if "run menu" not in (work / "events").read_text().splitlines():
            raise Failure("the headless lesson did not end by leaving for the menu")
        page.wait_for_screen(first_screen(args, "menu", work), "the menu after the lesson", work)
        peak = browser.evaluate("soundTap.peak")
        if not peak or peak < SOUND_PEAK:
            raise Failure("no jingle was heard: the output's peak was %s" % peak)
        stored = browser.evaluate(NOTHING_STORED, await_promise=True)
        if stored:
            raise Failure("the page stored: " + "; ".join(stored))
        page.collect_events()
        if page.console_errors:
            raise Failure("the console shows errors: " + "; ".join(page.console_errors))
    print("%s: %d screens equal to the headless mode's, the jingle peaked at %.2f, "
          "nothing stored, no console error" % (drill, sum(1 for s in screens if s), peak))


# After the menu's lesson script, its hand-overs: each key line and the program whose first
# screen it must bring (None: the screen is left unchecked).
HAND_OVERS = [("key esc", "menu"), ("type 1", "tense"), ("key esc", "menu"),
              ("type 2", "joiner"), ("key esc", "menu")]


def test_menu(args, program):
    lines = script_lines(args.source / "tests" / "lessons" / (program + ".script"))
    work = args.work / program
    screens = headless_screens(args.bin / program, lines, CLOCK, args.source / "data", work)
    chosen = [line.split()[1] for line in (work / "events").read_text().splitlines()
              if line.startswith("run ")]
    if len(chosen) != 1:
        raise Failure("the menu's headless script chose %s, not one lesson" % chosen)
    server = serve(args.site)
    with devtools.Chromium() as browser:
        page = Page(browser)
        play_offline(page, server, "index.html", "the menu's first screen", lines, screens, work)
        page.wait_for_screen(first_screen(args, chosen[0], work),
                             "%s chosen in the menu" % chosen[0], work)
        for line, shown in HAND_OVERS:
            page.press(line)
            page.wait_for_screen(first_screen(args, shown, work), "%s after %s" % (shown, line),
                                 work)
        page.press("key esc")  # Escape in the menu ends it: the page says so
        deadline = time.monotonic() + SCREEN_SECONDS
        while "ended" not in browser.evaluate("document.getElementById('hint').textContent"):
            if time.monotonic() > deadline:
                raise Failure("Escape in the menu did not end it")
            time.sleep(POLL_SECONDS)
        stored = browser.evaluate(NOTHING_STORED, await_promise=True)
        if stored:
            raise Failure("the page stored: " + "; ".join(stored))
        page.collect_events()
        if page.console_errors:
            raise Failure("the console shows errors: " + "; ".join(page.console_errors))
    print("menu: its screens, %s chosen from it, tense and joiner by number and Escape back, "
          "each equal to the headless mode's; nothing stored, no console error" % chosen[0])


def test_usb(args, drill):
    work = args.work / ("usb-" + drill)
    screens = headless_screens(args.bin / drill, [], CLOCK, args.source / "data", work)
    page_name = "index" if drill == "menu" else drill
    url = (args.usb_site / (page_name + ".html")).resolve().as_uri() + "?clock=" + CLOCK
    with devtools.Chromium() as browser:
        page = Page(browser)
        page.open(url)
        page.wait_for_screen(screens[0], "the first screen from file://", work)
        page.collect_events()
        if page.console_errors:
            raise Failure("the console shows errors: " + "; ".join(page.console_errors))
    print("%s from file://: the first screen equals the headless mode's" % drill)


# The keys typed right after Escape, each a row: every one would start a lesson in the menu.
KEYS_AFTER_ESCAPE = ["type 1", "type 2", "key enter"]
MENU_STAYS_SECONDS = 1.5  # a key that reached the menu would have started its lesson by then


def test_hand_over_keys(args, program):
    work = args.work / "keys"
    menu, tense = first_screen(args, program, work), first_screen(args, "tense", work)
    server = serve(args.site)
    with devtools.Chromium() as browser:
        page = Page(browser)
        page.open("http://127.0.0.1:%d/index.html?clock=%s" % (server.server_port, CLOCK))
        page.wait_for_screen(menu, "the menu's first screen", work)
        for after in KEYS_AFTER_ESCAPE:
            what = "Escape then '%s', typed during tense's pause" % after
            page.press("type 1")
            page.wait_for_screen(tense, "%s: tense chosen" % what, work)
            # The instructions' first page pauses for seconds: every key typed now waits in
            # the page's type-ahead when its banner takes the Escape.
            for line in ("type y", "key enter", "key esc", after):
                page.press(line)
            page.wait_for_screen(menu, "%s: back to the menu" % what, work)
            time.sleep(MENU_STAYS_SECONDS)
            shown, problem = page.read_screen(*picture_bytes(menu)[:2])
            if shown != picture_bytes(menu)[2]:
                raise Failure("%s: the menu did not stay (%s); the key typed for tense "
                              "reached it" % (what, problem or "another screen"))
        page.press("type 2")
        page.wait_for_screen(first_screen(args, "joiner", work), "2 typed in the menu", work)
        page.collect_events()
        if page.console_errors:
            raise Failure("the console shows errors: " + "; ".join(page.console_errors))
    print("keys typed for tense before Escape never reached the menu (%d cases); a key typed "
          "in the menu was taken" % len(KEYS_AFTER_ESCAPE))


def test_address(args, program):
    page_name = "index" if program == "menu" else program
    long_value = "9" * 300
    rows = [  # (what, query, words the warning must hold)
        ("a short bad clock", "clock=noon", ["clock=noon", "ignored"]),
        ("an over-long clock", "clock=" + long_value, ["clock=", "too long", "ignored"]),
        ("a short unknown drill", "drill=spelling", ["spelling", "starting the page's own"]),
        ("an over-long drill", "drill=" + "x" * 300, ["drill=", "too long", "ignored"]),
    ]
    server = serve(args.site)
    try:
        for what, query, words in rows:
            with devtools.Chromium() as browser:
                page = Page(browser)
                page.open("http://127.0.0.1:%d/%s.html?%s" % (server.server_port, page_name, query))
                deadline = time.monotonic() + SCREEN_SECONDS
                found = None
                while found is None and time.monotonic() < deadline:
                    time.sleep(POLL_SECONDS)
                    page.collect_events()
                    found = next((line for line in page.console_warnings + page.console_errors
                                  if all(word in line for word in words)), None)
                if found is None:
                    raise Failure("%s: no warning holding %s; the console: %s"
                                  % (what, words, page.console_warnings + page.console_errors))
                if len(found) > 400:
                    raise Failure("%s: the warning echoes the whole value: %s" % (what, found))
    finally:
        server.shutdown()
        server.server_close()
    print("%s: a bad or over-long ?clock= and ?drill= are each told on the console" % program)


# Names typed with dead keys: each row the page's keys (a script line, or a composition:
# the accent, the letter, the composed letter) and the headless script line that must give
# the same screen.
DEAD_KEY_ROWS = [
    ("type n", "type n"), ("key enter", "key enter"),
    ("type Ren", "type Ren"), (("\u00b4", "e", "\u00e9"), "type \u00e9"), ("key enter", "key enter"),
    ("type Cr", "type Cr"), (("^", "e", "\u00ea"), "type \u00ea"), ("type pe", "type pe"),
]


def test_deadkey(args, drill):
    work = args.work / ("deadkey-" + drill)
    screens = headless_screens(args.bin / drill, [line for _, line in DEAD_KEY_ROWS], CLOCK,
                               args.source / "data", work)
    server = serve(args.site)
    with devtools.Chromium() as browser:
        page = Page(browser)
        page.open("http://127.0.0.1:%d/%s.html?clock=%s" % (server.server_port, drill, CLOCK))
        page.wait_for_screen(screens[0], "the first screen", work)
        for number, (keys, line) in enumerate(DEAD_KEY_ROWS, 1):
            if isinstance(keys, tuple):
                page.compose(*keys)
            else:
                page.press(keys)
            page.wait_for_screen(screens[number], "after row %d (%s)" % (number, line), work)
        page.collect_events()
        if page.console_errors:
            raise Failure("the console shows errors: " + "; ".join(page.console_errors))
    server.shutdown()
    print("%s: names typed with dead keys show their composed letters" % drill)


CTRL = 2  # the modifier bit of the DevTools key events


def test_speech(args, drill):
    work = args.work / ("speech-" + drill)
    screens = headless_screens(args.bin / drill, [], CLOCK, args.source / "data", work)
    question = "Do you want instructions (Y/N)?"
    server = serve(args.site)
    # Chromium speaks through the desktop's speech service only when asked to.
    with devtools.Chromium(extra_flags=["--enable-speech-dispatcher"]) as browser:
        page = Page(browser)
        page.open("http://127.0.0.1:%d/%s.html?clock=%s" % (server.server_port, drill, CLOCK),
                  watch_speech=True)
        page.wait_for_screen(screens[0], "the first screen", work)
        if browser.evaluate("speechWatch.said.length") != 0:
            raise Failure("the page spoke before the key was pressed")

        page.press("key f2")
        page.wait_for("speechWatch.said.length === 1", "the utterance of the key")
        utterance = browser.evaluate("speechWatch.said[0]")
        if utterance["text"] != question:
            raise Failure("the key said %r, not %r" % (utterance["text"], question))
        if not utterance["lang"].lower().startswith("en"):
            raise Failure("the utterance's language is %r, not English" % utterance["lang"])
        page.wait_for("speechSynthesis.speaking", "the browser speaking the question")

        cancels = browser.evaluate("speechWatch.cancels")
        page.press("key f2")
        page.wait_for("speechWatch.cancels > %d" % cancels, "the second press's cancel")
        if browser.evaluate("speechWatch.said.length") != 1:
            raise Failure("the second press spoke again instead of stopping")

        page.press("key f2")
        page.wait_for("speechWatch.said.length === 2 && speechSynthesis.speaking",
                      "the third press speaking again")
        cancels = browser.evaluate("speechWatch.cancels")
        page.key("m", "KeyM", 77, "", CTRL)
        page.wait_for("speechWatch.cancels > %d" % cancels, "Mute's cancel")
        page.press("key f2")
        time.sleep(0.5)
        if browser.evaluate("speechWatch.said.length") != 2:
            raise Failure("muted, the key still spoke")
        page.key("m", "KeyM", 77, "", CTRL)

        page.press("key f2")
        page.wait_for("speechWatch.said.length === 3 && speechSynthesis.speaking",
                      "the key speaking after Mute is undone")
        cancels = browser.evaluate("speechWatch.cancels")
        page.press("key esc")
        page.wait_for_screen(first_screen(args, "menu", work), "the menu after Escape", work)
        if browser.evaluate("speechWatch.cancels") <= cancels:
            raise Failure("leaving the drill did not cancel what it was saying")
        page.press("key f2")
        page.wait_for("speechWatch.said.length === 4", "the key in the menu")
        if browser.evaluate("speechWatch.said[3].text") != "1. The six tenses":
            raise Failure("in the menu the key said %r" % browser.evaluate("speechWatch.said[3].text"))

        page.open("http://127.0.0.1:%d/%s.html?clock=%s&read=1" % (server.server_port, drill, CLOCK),
                  watch_speech=True)
        page.wait_for_screen(screens[0], "the first screen with read=1", work)
        page.wait_for("speechWatch.said.length === 1", "the question said on its own")
        if browser.evaluate("speechWatch.said[0].text") != question:
            raise Failure("with read=1 the page said %r" % browser.evaluate("speechWatch.said[0].text"))
        page.collect_events()
        if page.console_errors:
            raise Failure("the console shows errors: " + "; ".join(page.console_errors))
    server.shutdown()
    server.server_close()
    print("speech: the key's question in %s; a second press, Mute and leaving cancelled it; "
          "read=1 said it on its own; no console error" % utterance["lang"])


# A French keyboard types & and é on the number row's keys 1 and 2 without Shift: each
# headless script line, and the keys (key, code) the page gets for it (None: as typed).
FRENCH_TENSE = [("type n", None), ("key enter", None),
                ("type Zo\u00e9", [("Z", "KeyZ"), ("o", "KeyO"), ("\u00e9", "Digit2")]),
                ("key enter", None), ("type Lee", None), ("key enter", None),
                ("type x", None), ("key enter", None), ("key space", None),
                ("type 1", [("&", "Digit1")]), ("key enter", None)]


def test_french(args, program):
    """The menu takes & on the 1 key as lesson 1; tense's tense choice takes it as tense 1,
    and a name keeps the é of the 2 key: each screen equal to the headless mode's with the
    digit and the é typed."""
    work = args.work / "french"
    lines = [line for line, _ in FRENCH_TENSE]
    screens = headless_screens(args.bin / "tense", lines, CLOCK, args.source / "data", work)
    server = serve(args.site)
    with devtools.Chromium() as browser:
        page = Page(browser)
        page.open("http://127.0.0.1:%d/index.html?clock=%s" % (server.server_port, CLOCK))
        page.wait_for_screen(first_screen(args, "menu", work), "the menu", work)
        page.key("&", "Digit1", 0, "&")
        page.wait_for_screen(first_screen(args, "tense", work), "& in the menu", work)
        page.open("http://127.0.0.1:%d/tense.html?clock=%s" % (server.server_port, CLOCK))
        page.wait_for_screen(screens[0], "tense's first screen", work)
        for number, (line, keys) in enumerate(FRENCH_TENSE, 1):
            if keys is None:
                page.press(line)
            for key, code in keys or []:
                page.key(key, code, 0, key)
            page.wait_for_screen(screens[number], "after line %d (%s)" % (number, line), work)
        page.collect_events()
        if page.console_errors:
            raise Failure("the console shows errors: " + "; ".join(page.console_errors))
    print("french: & on the 1 key chose lesson 1 and tense 1, é stayed in the name; %d screens "
          "equal to the headless mode's" % (len(screens) + 2))


TESTS = {"lesson": test_lesson, "menu": test_menu, "usb": test_usb, "keys": test_hand_over_keys,
         "address": test_address, "deadkey": test_deadkey, "speech": test_speech,
         "french": test_french}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("test", choices=sorted(TESTS))
    parser.add_argument("program")
    parser.add_argument("--site", type=pathlib.Path, required=True)
    parser.add_argument("--usb-site", type=pathlib.Path, required=True)
    parser.add_argument("--bin", type=pathlib.Path, required=True)
    parser.add_argument("--source", type=pathlib.Path, required=True)
    parser.add_argument("--work", type=pathlib.Path, required=True)
    args = parser.parse_args()
    site = args.usb_site if args.test == "usb" else args.site
    if not (site / "grammar-drills.js").exists() or devtools.chromium_path() is None:
        print("skipped: no web site in %s or no chromium (make web builds both)" % site)
        return SKIP
    try:
        TESTS[args.test](args, args.program)
    except (Failure, devtools.BrowserError) as failure:
        print("FAILED: %s" % failure)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
