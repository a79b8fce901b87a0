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
  browser_test.py real-deadkey DRILL  the same names typed as real key presses (xdotool) on
                                 a German layout (setxkbmap de) into a chromium window on an
                                 X server of its own (Xvfb, openbox)
  browser_test.py speech tense   the read-aloud key: the browser's speech synthesis is handed
                                 the question in an English voice; a second press while it
                                 speaks, Mute and leaving the drill cancel it; ?read=1 speaks
                                 without the key. Run with a speech service for chromium
                                 (tests/support/with_speech_service.sh)
  browser_test.py leave PAGES    Escape, Q and Leave: the goodbye screen, then a key starts
                                 the page afresh; a drill's page without its menu link too
  browser_test.py bank DRILL     a lesson on a bank of the site given by ?bank=, screen by
                                 screen equal to the headless mode's on the same bank
  browser_test.py bank-faults tense   a bank with faults: its faults listed, no lesson
  browser_test.py bank-refused tense  banks of another origin or above the page: refused; a
                                      path too long to take: its fault, no lesson
  browser_test.py bank-menu menu      the banks of banks/index.txt in the menu, one started
  browser_test.py picker menu    O at the menu opens the file picker; a file chosen there
                                 runs its lesson; one with faults shows them and goes back

Options: --site DIR --usb-site DIR --bin DIR (the native programs) --source DIR --work DIR.
Exit status 0 passed, 1 failed, 77 skipped (no site was built: emscripten or chromium
could not be installed).
"""

import base64
import functools
import http.server
import os
import pathlib
import re
import subprocess
import sys
import threading
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools  # noqa: E402
import png  # noqa: E402

SKIP = devtools.SKIP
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


Failure = devtools.Failure


def script_lines(path):
    """The key lines of a lesson script, blank lines and comments left out."""
    lines = []
    for line in pathlib.Path(path).read_text().splitlines():
        if line.strip() and not line.lstrip().startswith("#"):
            lines.append(line)
    return lines


def headless_screens(binary, lines, clock, data, work, options=()):
    """The headless mode's screen (a PNG path) before the first key line and after each one;
    None where the program had ended by then."""
    work.mkdir(parents=True, exist_ok=True)
    script = ["dump %s" % (work / "0000.png")]
    for number, line in enumerate(lines, 1):
        script += [line, "dump %s" % (work / ("%04d.png" % number))]
    (work / "script").write_text("\n".join(script) + "\n")
    run = subprocess.run([str(binary), "--headless", "--script", str(work / "script"),
                          "--clock", clock, "--data", str(data)] + list(options),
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


def goodbye_screen(args):
    """The goodbye as the menu's tests draw it on the headless console, committed."""
    return args.source / "tests" / "menu" / "golden" / "goodbye.png"


def picture_bytes(path):
    width, height, pixels = png.read_rgb(path)
    return width, height, bytes(channel for pixel in pixels for channel in pixel)


class Page:
    """One browser page showing the suite."""

    def __init__(self, browser):
        self.browser = browser
        self.console_errors = []
        self.console_warnings = []

    def open(self, url, watch_speech=False, before_load="", from_start=""):
        """Opens the page; from_start runs in it before the page's own scripts, before_load
        once its elements are there, before the module starts."""
        self.browser.open_page()
        if from_start:
            self.browser.send("Page.addScriptToEvaluateOnNewDocument", {"source": from_start})
        self.browser.send("Page.addScriptToEvaluateOnNewDocument", {"source": SOUND_TAP})
        if watch_speech:
            self.browser.send("Page.addScriptToEvaluateOnNewDocument", {"source": SPEECH_WATCH})
        if before_load:
            self.browser.send("Page.addScriptToEvaluateOnNewDocument", {
                "source": "document.addEventListener('DOMContentLoaded', () => { %s });" %
                          before_load})
        self.browser.send("Page.navigate", {"url": url})

    def collect_events(self):
        """Every event since the last call; the console's errors are kept aside."""
        events = self.browser.drain_events()
        for event in events:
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
        return events

    def wait_for_event(self, method, what):
        deadline = time.monotonic() + SCREEN_SECONDS
        while time.monotonic() < deadline:
            for event in self.collect_events():
                if event.get("method") == method:
                    return event.get("params", {})
            time.sleep(POLL_SECONDS)
        raise Failure("%s: no %s event came" % (what, method))

    def wait_for_text(self, element_id, wanted, what):
        """Waits until the element's text holds every one of the wanted texts; returns it."""
        deadline = time.monotonic() + SCREEN_SECONDS
        text = ""
        while time.monotonic() < deadline:
            text = self.browser.evaluate(
                "(document.getElementById(%r) || {}).textContent || ''" % element_id)
            if all(w in text for w in wanted):
                return text
            time.sleep(POLL_SECONDS)
        raise Failure("%s: #%s never held %s; it holds %r" % (what, element_id, wanted, text))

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


# What the page shows beside each program's screen: its title as the document's, and its
# line of keys on the hint bar.
DRILL_HINT = ("Type the answer, then Enter  \u00b7  Space: go on  \u00b7  Esc: the menu  \u00b7  "
              "F2: read aloud  \u00b7  Alt+Enter: full screen  \u00b7  Ctrl+M: sound")
PROGRAM_TEXTS = {
    "menu": ("Grammar drills",
             "Press a lesson's number, or the arrow keys and Enter  \u00b7  O: your own "
             "sentences  \u00b7  F2: read aloud  \u00b7  Alt+Enter: full screen  \u00b7  "
             "Ctrl+M: sound"),
    "tense": ("Grammar drills: the six tenses", DRILL_HINT),
    "joiner": ("Grammar drills: linking verbs", DRILL_HINT),
}


def check_program_texts(page, program, what):
    """The document's title and the hint bar are the program's."""
    shown = page.browser.evaluate(
        "[document.title, (document.getElementById('hint') || {}).textContent]")
    if tuple(shown) != PROGRAM_TEXTS[program]:
        raise Failure("%s: the page shows the title %r and the hint %r, not %s's %r and %r" % (
            (what, shown[0], shown[1], program) + PROGRAM_TEXTS[program]))


def check_written_texts(site, page_name, program):
    """The page as written, before its module starts: its <title> and hint bar are the
    program's."""
    import html
    import re
    text = (site / page_name).read_text()
    title = re.search(r"<title>(.*?)</title>", text, re.S)
    hint = re.search(r'<p id="hint">(.*?)</p>', text, re.S)
    written = tuple(html.unescape(m.group(1)) if m else None for m in (title, hint))
    if written != PROGRAM_TEXTS[program]:
        raise Failure("%s as written has the title %r and the hint %r, not %s's %r and %r" % (
            (page_name,) + written + (program,) + PROGRAM_TEXTS[program]))


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(QuietHandler, directory=str(folder)))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def play_offline(page, server, page_name, first_label, lines, screens, work,
                 at_first=lambda: None):
    """Opens the page at the test's clock, then plays the script's lines with the server shut
    down, each screen compared with the headless mode's (None: left unchecked); at_first
    checks the first screen's page further."""
    page.open("http://127.0.0.1:%d/%s?clock=%s" % (server.server_port, page_name, CLOCK))
    page.wait_for_screen(screens[0], first_label, work)
    at_first()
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
        check_written_texts(args.site, "%s.html" % drill, drill)
        play_offline(page, server, "%s.html" % drill, "the first screen", lines, screens, work,
                     lambda: check_program_texts(page, drill, "the lesson's first screen"))
        # The lesson's last answer leaves for the menu, in the same page.
        if "run menu" not in (work / "events").read_text().splitlines():
            raise Failure("the headless lesson did not end by leaving for the menu")
        page.wait_for_screen(first_screen(args, "menu", work), "the menu after the lesson", work)
        check_program_texts(page, "menu", "the menu after the lesson")
        peak = browser.evaluate("soundTap.peak")
        if not peak or peak < SOUND_PEAK:
            raise Failure("no jingle was heard: the output's peak was %s" % peak)
        check_clean(page, browser)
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
        for page_name, program in (("index.html", "menu"), ("tense.html", "tense"),
                                   ("joiner.html", "joiner")):
            check_written_texts(args.site, page_name, program)
        play_offline(page, server, "index.html", "the menu's first screen", lines, screens, work,
                     lambda: check_program_texts(page, "menu", "the menu's first screen"))
        page.wait_for_screen(first_screen(args, chosen[0], work),
                             "%s chosen in the menu" % chosen[0], work)
        check_program_texts(page, chosen[0], "%s chosen in the menu" % chosen[0])
        for line, shown in HAND_OVERS:
            page.press(line)
            page.wait_for_screen(first_screen(args, shown, work), "%s after %s" % (shown, line),
                                 work)
            check_program_texts(page, shown, "%s after %s" % (shown, line))
        # Escape in the menu leaves: a page has nothing to leave to, so it says goodbye and
        # a key brings the menu back.
        page.press("key esc")
        page.wait_for_screen(goodbye_screen(args), "the goodbye after Escape in the menu", work)
        page.press("type x")
        page.wait_for_screen(first_screen(args, "menu", work), "the menu after the goodbye",
                             work)
        stored = browser.evaluate(NOTHING_STORED, await_promise=True)
        if stored:
            raise Failure("the page stored: " + "; ".join(stored))
        page.collect_events()
        if page.console_errors:
            raise Failure("the console shows errors: " + "; ".join(page.console_errors))
    print("menu: its screens, %s chosen from it, tense and joiner by number and Escape back, "
          "each equal to the headless mode's, the goodbye and the menu again; nothing stored, "
          "no console error" % chosen[0])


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


# The same rows as real key presses on a German keyboard: xdotool's keys for each row (a
# composition's accent is its dead key's keysym).
DEAD_KEYSYMS = {"\u00b4": "dead_acute", "^": "dead_circumflex"}
KEYSYMS = {"key enter": ["Return"]}
# Each composition's start, the key that started it, and the text of its end, as the page
# gets them, kept from before the page runs: a start shows that chromium has an input
# method that composes.
COMPOSITION_LOG = """
window.compositions = { started: 0, keys: [], ended: [] };
let composing = false, lastKey = "";
window.addEventListener("keydown", (event) => { if (!composing) lastKey = event.code; }, true);
window.addEventListener("compositionstart", () => {
  composing = true; compositions.started += 1; compositions.keys.push(lastKey);
}, true);
window.addEventListener("compositionend", (event) => {
  composing = false; compositions.ended.push(event.data);
}, true);
"""


def xdotool_keys(keys):
    """The keysyms xdotool presses for one row of DEAD_KEY_ROWS."""
    if isinstance(keys, tuple):
        return [DEAD_KEYSYMS[keys[0]], keys[1]]
    if keys in KEYSYMS:
        return KEYSYMS[keys]
    command, _, text = keys.partition(" ")
    if command != "type":
        raise Failure("no keysyms for the row '%s'" % keys)
    return list(text)


class GermanDesktop:
    """An X server of the test's own (Xvfb) with a window manager (openbox) and the German
    keyboard layout; DISPLAY names it while it runs."""

    TOOLS = ("Xvfb", "openbox", "setxkbmap", "xdotool")

    def __init__(self, work):
        import shutil
        self.missing = [tool for tool in self.TOOLS if shutil.which(tool) is None]
        self.work = work
        self.processes = []

    def __enter__(self):
        if self.missing:
            return self
        self.work.mkdir(parents=True, exist_ok=True)
        display = ""
        # Servers started at the same moment may both pick a display: the loser exits, or
        # loses the display soon after (its layout cannot be set), and is started again. No
        # auto-repeat: on a loaded machine a dead key held between xdotool's press and
        # release would repeat, and two dead accents compose to the bare accent. No reset:
        # by default the server starts afresh, with the US layout, each time its last client
        # goes, and setxkbmap is its only client.
        layout_fault = ""
        for _ in range(5):
            read, write = os.pipe()
            server = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24", "-nolisten",
                 "tcp", "-ardelay", "60000", "-noreset"], pass_fds=(write,), stdout=subprocess.DEVNULL,
                stderr=open(self.work / "xvfb.log", "wb"))
            os.close(write)
            display = os.read(read, 64).decode().strip()
            os.close(read)
            if display:
                layout = subprocess.run(["setxkbmap", "-display", ":" + display, "de"],
                                        capture_output=True, text=True)
                held = subprocess.run(["setxkbmap", "-display", ":" + display, "-query"],
                                      capture_output=True, text=True)
                if layout.returncode == 0 and re.search(r"^layout:\s+de$", held.stdout, re.M):
                    self.processes.append(server)
                    break
                layout_fault = layout.stderr.strip() or "the layout did not hold: " + \
                    " ".join(held.stdout.split())
                display = ""
                server.terminate()
            server.wait()
            time.sleep(0.2)
        if not display:
            raise Failure("Xvfb did not start, or setxkbmap de failed (%s): see %s" % (
                layout_fault, self.work / "xvfb.log"))
        self.saved_display = os.environ.get("DISPLAY")
        os.environ["DISPLAY"] = ":" + display
        self.processes.append(subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL,
                                               stderr=open(self.work / "openbox.log", "wb")))
        return self

    def __exit__(self, *exc):
        for process in reversed(self.processes):
            process.terminate()
            process.wait(timeout=10)
        if self.processes:
            if self.saved_display is None:
                os.environ.pop("DISPLAY", None)
            else:
                os.environ["DISPLAY"] = self.saved_display

    def focus_browser(self, browser):
        """Clicks chromium's page, as a pupil would, until the page has the keyboard."""
        deadline = time.monotonic() + SCREEN_SECONDS
        while not browser.evaluate("document.hasFocus()"):
            if time.monotonic() > deadline:
                raise Failure("a click never gave chromium's page the keyboard")
            subprocess.run(["xdotool", "mousemove", "300", "300", "click", "1"],
                           capture_output=True)
            time.sleep(0.2)

    def press(self, keysyms):
        subprocess.run(["xdotool", "key", "--delay", "60"] + keysyms, check=True)


def test_real_deadkey(args, drill):
    """The dead-key rows typed as real key presses on a German layout into a chromium window
    (not headless) on an X server: each screen equal to the headless mode's, the accent
    composed with the letter. Skipped when chromium composes nothing there."""
    work = args.work / ("real-deadkey-" + drill)
    with GermanDesktop(work) as desktop:
        if desktop.missing:
            print("skipped: %s not installed (make test installs them)" %
                  " and ".join(desktop.missing))
            return SKIP
        screens = headless_screens(args.bin / drill, [line for _, line in DEAD_KEY_ROWS], CLOCK,
                                   args.source / "data", work)
        server = serve(args.site)
        with devtools.Chromium(headless=False) as browser:
            page = Page(browser)
            page.open("http://127.0.0.1:%d/%s.html?clock=%s" % (server.server_port, drill, CLOCK),
                      from_start=COMPOSITION_LOG)
            page.wait_for_screen(screens[0], "the first screen", work)
            desktop.focus_browser(browser)
            for number, (keys, line) in enumerate(DEAD_KEY_ROWS, 1):
                desktop.press(xdotool_keys(keys))
                if isinstance(keys, tuple):
                    # A chromium without an input method there types the bare letter. A
                    # loaded machine may take long to deliver the key: wait as for a screen.
                    deadline = time.monotonic() + SCREEN_SECONDS
                    while not browser.evaluate("compositions.started") and \
                            time.monotonic() < deadline:
                        time.sleep(POLL_SECONDS)
                    if not browser.evaluate("compositions.started"):
                        print("skipped: chromium composed nothing for the dead key under Xvfb "
                              "(no input method there)")
                        return SKIP
                page.wait_for_screen(screens[number], "after row %d (%s)" % (number, line), work)
            composed = browser.evaluate("compositions.ended")
            accent_keys = browser.evaluate("compositions.keys")
            check_clean(page, browser)
        server.shutdown()
        server.server_close()
    if composed != ["\u00e9", "\u00ea"]:
        raise Failure("the compositions ended with %r, not the composed letters" % composed)
    # A key of the layout has its place (KeyboardEvent.code); one that xdotool had to bind
    # for the moment, because the layout lacks the accent, has none, and races the
    # browser's reading of the new keymap.
    if len(accent_keys) != 2 or not all(accent_keys):
        raise Failure("the accents did not come from keys of the German layout (their places: "
                      "%r)" % accent_keys)
    print("%s: real dead keys on a German layout under Xvfb gave %s on the screen" % (
        drill, " and ".join(composed)))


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


def check_clean(page, browser):
    stored = browser.evaluate(NOTHING_STORED, await_promise=True)
    if stored:
        raise Failure("the page stored: " + "; ".join(stored))
    page.collect_events()
    if page.console_errors:
        raise Failure("the console shows errors: " + "; ".join(page.console_errors))


# Each way to leave, on a page: the key lines from the page's first screen, whether the
# page keeps its menu link, and the program whose first screen a key brings after the
# goodbye.
LEAVINGS = [
    ("index.html", ["key esc"], True, "menu"),
    ("index.html", ["type q"], True, "menu"),
    ("index.html", ["type Q"], True, "menu"),
    ("index.html", ["key down", "key down", "key enter"], True, "menu"),  # the Leave line
    ("index.html", ["type 3"], True, "menu"),
    ("tense.html", ["key esc"], False, "tense"),
    ("joiner.html", ["key esc"], False, "joiner"),
]


def test_leave(args, _):
    work = args.work / "leave"
    server = serve(args.site)
    with devtools.Chromium() as browser:
        page = Page(browser)
        for page_name, lines, keeps_link, again in LEAVINGS:
            what = "%s, %s%s" % (page_name, " then ".join(lines),
                                 "" if keeps_link else ", no menu link")
            program = "menu" if page_name == "index.html" else page_name[:-len(".html")]
            page.open("http://127.0.0.1:%d/%s?clock=%s" % (server.server_port, page_name, CLOCK),
                      before_load="" if keeps_link else
                      "document.getElementById('menu-link').remove();")
            page.wait_for_screen(first_screen(args, program, work), what + ": first screen", work)
            for line in lines:
                page.press(line)
            page.wait_for_screen(goodbye_screen(args), what + ": the goodbye", work)
            page.press("type x")
            page.wait_for_screen(first_screen(args, again, work), what + ": after the goodbye",
                                 work)
            check_clean(page, browser)
    print("leaving: %d ways, each to the goodbye, and a key started the page afresh" %
          len(LEAVINGS))


class Site:
    """A copy of the site with the test's bank files in its banks/ folder, served."""

    def __init__(self, args, work, banks, index=None):
        import shutil
        self.folder = work / "site"
        if self.folder.exists():
            shutil.rmtree(self.folder)
        shutil.copytree(args.site, self.folder)
        (self.folder / "banks").mkdir(exist_ok=True)
        for name, text in banks.items():
            (self.folder / "banks" / name).write_text(text)
        if index is not None:
            (self.folder / "banks" / "index.txt").write_text(index)
        self.requests = []
        site = self

        class Recorded(QuietHandler):
            def do_GET(self):
                site.requests.append(self.path)
                super().do_GET()

        self.server = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(Recorded, directory=str(self.folder)))
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def url(self, page_name, query=""):
        return "http://127.0.0.1:%d/%s?clock=%s%s" % (self.server.server_port, page_name, CLOCK,
                                                      query)

    def close(self):
        self.server.shutdown()
        self.server.server_close()


def example_bank(args, drill):
    name = {"tense": "seaside.tense.txt", "joiner": "animals.joiner.txt"}[drill]
    return name, (args.source / "docs" / "examples" / name).read_text()


def lesson_on_bank(args, drill, work, bank_file):
    lines = script_lines(args.source / "tests" / "lessons" / (drill + ".script"))
    screens = headless_screens(args.bin / drill, lines, CLOCK, args.source / "data", work,
                               ["--bank", str(bank_file)])
    return lines, screens


def play(page, lines, screens, work, first=1):
    for number, line in enumerate(lines[first - 1:], first):
        page.press(line)
        if screens[number] is not None:
            page.wait_for_screen(screens[number], "after line %d (%s)" % (number, line), work)


def test_bank(args, drill):
    work = args.work / ("bank-" + drill)
    name, text = example_bank(args, drill)
    site = Site(args, work, {name: text})
    lines, screens = lesson_on_bank(args, drill, work, site.folder / "banks" / name)
    with devtools.Chromium() as browser:
        page = Page(browser)
        page.open(site.url(drill + ".html", "&bank=banks/" + name))
        page.wait_for_screen(screens[0], "the first screen", work)
        site.close()  # the bank is in the page by now
        play(page, lines, screens, work)
        check_clean(page, browser)
    print("%s on banks/%s: %d screens equal to the headless mode's on the same bank" % (
        drill, name, sum(1 for s in screens if s)))


# A bank with a fault of the whole file (its title) and of two lines, shared with the
# menu's tests, which draw its faults screen on the headless console.
def faulty_bank(args):
    return (args.source / "tests" / "menu" / "harbour.tense.txt").read_text()


FAULT_LINES = [":4: ", ":6: ", ":9: "]


def test_bank_faults(args, drill):
    work = args.work / "bank-faults"
    site = Site(args, work, {"harbour.tense.txt": faulty_bank(args)})
    expected = work / "expected"
    expected.mkdir(parents=True, exist_ok=True)
    with devtools.Chromium() as browser:
        page = Page(browser)
        page.open(site.url(drill + ".html", "&bank=banks/harbour.tense.txt"))
        faults = page.wait_for_text("bank-faults", ["banks/harbour.tense.txt" + line
                                                    for line in FAULT_LINES], "the bank's faults")
        golden = args.source / "tests" / "menu" / "golden" / "bank_faults_link.png"
        page.wait_for_screen(golden, "the faults on the screen", work)
        # No key starts a lesson on it.
        for line in ("key space", "key enter", "type y", "key esc"):
            page.press(line)
        time.sleep(1)
        page.wait_for_screen(golden, "the faults after keys", work)
        check_clean(page, browser)
    site.close()
    print("a bank with faults: %d faults listed with their lines, on the screen too, and no "
          "lesson" % faults.count("harbour.tense.txt"))


def test_bank_refused(args, drill):
    work = args.work / "bank-refused"
    name, text = example_bank(args, drill)
    site = Site(args, work, {name: text})
    other = Site(args, work / "other", {name: text})  # another port: another origin
    asked = ["http://127.0.0.1:%d/banks/%s" % (other.server.server_port, name),
             "//127.0.0.1:%d/banks/%s" % (other.server.server_port, name),
             "/banks/" + name, "../banks/" + name, "banks/../banks/" + name]
    with devtools.Chromium() as browser:
        page = Page(browser)
        for bank in asked:
            page.open(site.url(drill + ".html", "&bank=" + urllib.parse.quote(bank, safe="")))
            page.wait_for_text("bank-faults", [bank + ": not a file beside this page"],
                               "?bank=" + bank)
            check_clean(page, browser)
        # A path too long to take: its own fault, on the screen and listed; no lesson.
        page.open(site.url(drill + ".html", "&bank=banks/" + "x" * 300 + ".tense.txt"))
        page.wait_for_text("bank-faults", ["?bank= is too long (more than 255 bytes): no lesson "
                                           "starts on it"], "an over-long ?bank=")
        page.wait_for_screen(args.source / "tests" / "menu" / "golden" /
                             "bank_faults_long_address.png", "an over-long ?bank=", work)
        check_clean(page, browser)
    if other.requests:
        raise Failure("the other origin was asked for %s" % other.requests)
    site.close()
    other.close()
    print("banks refused: %d addresses of another origin or above the page, none asked for; "
          "an over-long one shown as a fault" % len(asked))


def test_bank_menu(args, program):
    work = args.work / "bank-menu"
    name, text = example_bank(args, "tense")
    site = Site(args, work, {name: text, "notes.txt": text},
                index="# the class's banks\n%s\n../x.tense.txt\n" % name)
    # The headless menu on the same banks: a data folder with the pictures and the bank.
    data = work / "data"
    (data / "banks").mkdir(parents=True, exist_ok=True)
    for picture in (args.source / "data").glob("*.pic"):
        (data / picture.name).write_bytes(picture.read_bytes())
    (data / "banks" / name).write_text(text)
    menu_lines = ["type 3"]
    menu_screens = headless_screens(args.bin / program, menu_lines, CLOCK, data, work / "menu")
    runs = [l for l in (work / "menu" / "events").read_text().splitlines() if l.startswith("run ")]
    if not runs or not runs[0].startswith("run tense --bank"):
        raise Failure("the headless menu did not start the bank: %s" % runs)
    lines, screens = lesson_on_bank(args, "tense", work / "lesson", data / "banks" / name)
    with devtools.Chromium() as browser:
        page = Page(browser)
        page.open(site.url("index.html"))
        page.wait_for_screen(menu_screens[0], "the menu with the bank", work)
        page.press("type 3")
        page.wait_for_screen(screens[0], "the bank's lesson", work)
        play(page, lines[:12], screens, work)
        check_clean(page, browser)
        # A bank by the address whose name says no drill: the menu's page asks for a new name.
        page.open(site.url("index.html", "&bank=banks/notes.txt"))
        page.wait_for_text("bank-faults", ["banks/notes.txt: the file's name does not say which "
                                           "drill"], "a misnamed ?bank=")
        page.wait_for_screen(args.source / "tests" / "menu" / "golden" /
                             "bank_faults_misnamed_address.png", "a misnamed ?bank=", work)
        check_clean(page, browser)
    site.close()
    print("the menu listed banks/index.txt's bank as the headless menu does, and started it; "
          "a misnamed bank by the address asks for a new name")


def test_picker(args, program):
    work = args.work / "picker"
    name, text = example_bank(args, "tense")
    chosen = work / "chosen" / name
    chosen.parent.mkdir(parents=True, exist_ok=True)
    chosen.write_text(text)
    faulty = work / "chosen" / "harbour.tense.txt"
    faulty.write_text(faulty_bank(args))
    lines, screens = lesson_on_bank(args, "tense", work / "lesson", chosen)
    server = serve(args.site)
    with devtools.Chromium() as browser:
        page = Page(browser)
        page.open("http://127.0.0.1:%d/index.html?clock=%s" % (server.server_port, CLOCK))
        page.wait_for_screen(first_screen(args, program, work), "the menu", work)
        server.shutdown()  # the file never leaves the page: nothing is asked of the site
        server.server_close()
        browser.send("Page.setInterceptFileChooserDialog", {"enabled": True})
        page.press("type o")
        opened = page.wait_for_event("Page.fileChooserOpened", "O at the menu")
        browser.send("DOM.setFileInputFiles", {"files": [str(chosen)],
                                               "backendNodeId": opened["backendNodeId"]})
        page.wait_for_screen(screens[0], "the chosen file's lesson", work)
        play(page, lines[:12], screens, work)
        # A file with faults, chosen with the button during the lesson: its faults, then a
        # key goes back to the lesson's start.
        browser.evaluate("document.getElementById('own-sentences-button').click()")
        opened = page.wait_for_event("Page.fileChooserOpened", "the button")
        browser.send("DOM.setFileInputFiles", {"files": [str(faulty)],
                                               "backendNodeId": opened["backendNodeId"]})
        page.wait_for_text("bank-faults", ["harbour.tense.txt" + line for line in FAULT_LINES],
                           "the chosen file's faults")
        page.press("key space")
        page.wait_for_screen(screens[0], "the lesson again after the faults", work)
        if browser.evaluate("document.getElementById('bank-faults').hidden") is not True:
            raise Failure("the faults stayed listed after the key")
        check_clean(page, browser)
    print("the file picker: O opened it, the chosen file's lesson equal to the headless "
          "mode's, a file with faults listed and a key went back")


TESTS = {"lesson": test_lesson, "menu": test_menu, "usb": test_usb, "keys": test_hand_over_keys,
         "address": test_address, "deadkey": test_deadkey, "real-deadkey": test_real_deadkey,
         "speech": test_speech, "leave": test_leave,
         "bank": test_bank, "bank-faults": test_bank_faults, "bank-refused": test_bank_refused,
         "bank-menu": test_bank_menu, "picker": test_picker, "french": test_french}


def main():
    def why_skipped(args):
        return devtools.site_missing(args.usb_site if args.test == "usb" else args.site)

    return devtools.test_main(__doc__, TESTS, [("program", None)], devtools.SITE_OPTIONS,
                              why_skipped)


if __name__ == "__main__":
    sys.exit(main())
