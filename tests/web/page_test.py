#!/usr/bin/env python3
"""The page around the screen, in Debian's chromium (headless, over the DevTools pipe).

  page_test.py file-site index   the web server's folder opened from file:// says in one line
                                 that it is for a web server and names the single-file folder
  page_test.py reading DRILL     while a lesson is played, every row a new screen changes is
                                 given to the live region a screen reader reads out
  page_test.py axe PAGE          axe-core finds no violation on the page, before a lesson and
                                 during one (at a sentence)
  page_test.py fullscreen menu   full screen by Alt+Enter in the menu stays through a lesson
                                 chosen and Escape back to the menu, which Escape reaches
  page_test.py frame PAGE        the page's icon and manifest icons load and are the suite's
                                 drawing; its description, language and canvas label are there

Options as browser_test.py's. Exit status 0 passed, 1 failed, 77 skipped (no site or no
chromium; for axe, no node_modules: make node-deps installs it).
"""

import json
import os
import pathlib
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser_test  # noqa: E402
import devtools  # noqa: E402
from browser_test import CLOCK, Failure, Page, serve  # noqa: E402

SKIP = devtools.SKIP
NOTICE_SECONDS = 10

# Keeps every text the live region takes, in order, from the page's start.
READING_LOG = """
(() => {
  window.readings = [];
  new MutationObserver(() => {
    const region = document.getElementById("screen-text");
    if (region) readings.push(region.textContent);
  }).observe(document, { subtree: true, childList: true, characterData: true });
})();
"""


def page_file(name):
    return "index.html" if name in ("index", "menu") else name + ".html"


def squeezed(row):
    """A dump's row as the page reads it out: words with single blanks, no '#' cells."""
    return " ".join(row.replace("#", " ").split())


def test_file_site(args, page_name):
    url = (args.site / page_file(page_name)).resolve().as_uri()
    with devtools.Chromium() as browser:
        page = Page(browser)
        page.open(url)
        deadline = time.monotonic() + NOTICE_SECONDS
        shown = ""
        while time.monotonic() < deadline:
            shown = browser.evaluate(
                "(n => n && !n.hidden ? n.textContent : '')(document.getElementById('notice'))")
            if shown:
                break
            time.sleep(0.05)
        if "web server" not in shown or "build-web/usb" not in shown:
            raise Failure("from file:// the page shows %r, not the line naming the "
                          "single-file folder" % shown)
        page.collect_events()
        if page.console_errors:
            raise Failure("the console shows errors: " + "; ".join(page.console_errors))
    print("the server's folder from file:// says: %s" % shown)


def headless_texts(args, drill, lines, work):
    """The headless mode's .txt dump before the first line and after each one."""
    work.mkdir(parents=True, exist_ok=True)
    script = ["dump %s" % (work / "0000.txt")]
    for number, line in enumerate(lines, 1):
        script += [line, "dump %s" % (work / ("%04d.txt" % number))]
    (work / "script").write_text("\n".join(script) + "\n")
    run = subprocess.run([str(args.bin / drill), "--headless", "--script", str(work / "script"),
                          "--clock", CLOCK, "--data", str(args.source / "data")],
                         capture_output=True, text=True, timeout=120)
    if run.returncode != 0:
        raise Failure("%s --headless ended with status %d: %s" % (drill, run.returncode,
                                                                run.stderr))
    return [(work / ("%04d.txt" % n)).read_text().splitlines() for n in range(len(lines) + 1)]


READING_LINES = 30  # the lesson's first lines: instructions, names, the first sentences


def test_reading(args, drill):
    lines = browser_test.script_lines(
        args.source / "tests" / "lessons" / (drill + ".script"))[:READING_LINES]
    work = args.work / ("reading-" + drill)
    screens = browser_test.headless_screens(args.bin / drill, lines, CLOCK,
                                            args.source / "data", work)
    texts = headless_texts(args, drill, lines, work / "text")
    server = serve(args.site)
    checked = 0
    with devtools.Chromium() as browser:
        page = Page(browser)
        page.open("http://127.0.0.1:%d/%s.html?clock=%s" % (server.server_port, drill, CLOCK),
                  from_start=READING_LOG)
        page.wait_for_screen(screens[0], "the first screen", work)
        for number, line in enumerate(lines, 1):
            before = browser.evaluate("readings.length")
            page.press(line)
            page.wait_for_screen(screens[number], "after line %d (%s)" % (number, line), work)
            if line.startswith("type"):
                continue  # the pupil's own typing, which a screen reader echoes itself
            changed = [squeezed(now) for now, was in zip(texts[number], texts[number - 1])
                       if now != was and squeezed(now)]
            deadline = time.monotonic() + NOTICE_SECONDS
            while True:
                read = "\n".join(browser.evaluate("readings.slice(%d)" % before)).splitlines()
                missing = [row for row in changed if row not in read]
                if not missing or time.monotonic() > deadline:
                    break
                time.sleep(0.05)
            if missing:
                raise Failure("after line %d (%s) the live region never read %s; it read %s"
                              % (number, line, missing, read))
            checked += len(changed)
    server.shutdown()
    print("%s: the %d rows that its first %d lines changed were each read out"
          % (drill, checked, len(lines)))


AXE_LINES = 12  # into the lesson: past the instructions' pages, at a prompt of the drill


def axe_violations(browser, axe_source):
    browser.evaluate(axe_source)
    found = browser.evaluate("axe.run(document).then(r => JSON.stringify(r.violations))",
                             await_promise=True)
    return ["%s (%s)" % (v["id"], ", ".join(n["html"][:80] for n in v["nodes"]))
            for v in json.loads(found)]


def test_axe(args, page_name):
    axe_file = args.source / "node_modules" / "axe-core" / "axe.min.js"
    if not axe_file.exists():
        print("skipped: no %s (make node-deps installs it)" % axe_file)
        return SKIP
    axe_source = axe_file.read_text()
    program = "menu" if page_name in ("index", "menu") else page_name
    lines = browser_test.script_lines(
        args.source / "tests" / "lessons" / (program + ".script"))[:AXE_LINES]
    work = args.work / ("axe-" + page_name)
    screens = browser_test.headless_screens(args.bin / program, lines, CLOCK,
                                            args.source / "data", work)
    server = serve(args.site)
    with devtools.Chromium() as browser:
        page = Page(browser)
        page.open("http://127.0.0.1:%d/%s?clock=%s" % (server.server_port,
                                                       page_file(page_name), CLOCK))
        page.wait_for_screen(screens[0], "the first screen", work)
        found = {"before the lesson": axe_violations(browser, axe_source)}
        for number, line in enumerate(lines, 1):
            page.press(line)
            if screens[number] is not None:
                page.wait_for_screen(screens[number], "after line %d" % number, work)
        found["during the lesson"] = axe_violations(browser, axe_source)
    server.shutdown()
    told = ["%s: %s" % (when, "; ".join(v)) for when, v in found.items() if v]
    if told:
        raise Failure("axe-core found violations " + " | ".join(told))
    print("%s: no axe-core violation before the lesson nor after %d of its lines"
          % (page_name, len(lines)))


# The page's own icons, read back in the page: each must be the suite's drawing, whose
# top-left pixel is transparent and whose second row starts white (see suite_icon).
ICONS = """
(async () => {
  const links = [...document.querySelectorAll("link[rel~=icon], link[rel=apple-touch-icon]")];
  const manifest = document.querySelector("link[rel=manifest]");
  const sources = links.map(l => l.href);
  if (manifest) {
    const data = await (await fetch(manifest.href)).json();
    for (const icon of data.icons) sources.push(new URL(icon.src, manifest.href).href);
  }
  const out = [];
  for (const source of sources) {
    const image = new Image();
    image.src = source;
    try { await image.decode(); } catch (e) { out.push([source, "not an image"]); continue; }
    const canvas = document.createElement("canvas");
    canvas.width = image.naturalWidth;
    canvas.height = image.naturalHeight;
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const unit = image.naturalWidth / 16;
    const corner = context.getImageData(0, 0, 1, 1).data;
    const edge = context.getImageData(image.naturalWidth / 2, Math.floor(unit * 1.5), 1, 1).data;
    out.push([source, image.naturalWidth + "x" + image.naturalHeight,
              corner[3] === 0 && edge[0] === 255 && edge[1] === 255 && edge[2] === 255]);
  }
  return out;
})()
"""


def test_frame(args, page_name):
    server = serve(args.site)
    with devtools.Chromium() as browser:
        page = Page(browser)
        page.open("http://127.0.0.1:%d/%s" % (server.server_port, page_file(page_name)))
        time.sleep(1)
        icons = browser.evaluate(ICONS, await_promise=True)
        facts = browser.evaluate("""[document.documentElement.lang,
            (document.querySelector('meta[name=description]') || {}).content || '',
            document.getElementById('screen').getAttribute('role'),
            document.getElementById('screen').getAttribute('aria-label') || '']""")
        page.collect_events()
    server.shutdown()
    problems = ["%s is %s" % (icon[0], icon[1]) for icon in icons if len(icon) == 2]
    problems += ["%s (%s) is not the suite's drawing" % (icon[0], icon[1])
                 for icon in icons if len(icon) == 3 and not icon[2]]
    if len(icons) < 5:
        problems.append("only %d icons (page and manifest): %s" % (len(icons), icons))
    if facts[0] != "en" or len(facts[1]) < 40 or facts[2] != "img" or not facts[3]:
        problems.append("lang, description, canvas role and label: %s" % facts)
    if page.console_errors:
        problems.append("console: " + "; ".join(page.console_errors))
    if problems:
        raise Failure("; ".join(problems))
    print("%s: %d icons of the suite's drawing, %s" % (page_name, len(icons), facts))


def fullscreen_element(browser):
    return browser.evaluate("(document.fullscreenElement || {}).id || ''")


def test_fullscreen(args, program):
    work = args.work / "fullscreen"
    menu = browser_test.first_screen(args, program, work)
    tense = browser_test.first_screen(args, "tense", work)
    server = serve(args.site)
    with devtools.Chromium() as browser:
        page = Page(browser)
        page.open("http://127.0.0.1:%d/index.html?clock=%s" % (server.server_port, CLOCK))
        page.wait_for_screen(menu, "the menu's first screen", work)
        page.key("Enter", "Enter", 13, "", modifiers=1)  # Alt+Enter
        deadline = time.monotonic() + NOTICE_SECONDS
        while fullscreen_element(browser) != "screen-area" and time.monotonic() < deadline:
            time.sleep(0.05)
        for line, screen, what in (("type 1", tense, "tense chosen"),
                                   ("key esc", menu, "Escape back to the menu")):
            page.press(line)
            page.wait_for_screen(screen, what + " in full screen", work)
            if fullscreen_element(browser) != "screen-area":
                raise Failure("after %s the page is no longer in full screen (%r)"
                              % (what, fullscreen_element(browser)))
    server.shutdown()
    print("full screen stayed from the menu into tense and back by Escape")


TESTS = {"fullscreen": test_fullscreen, "file-site": test_file_site, "reading": test_reading, "axe": test_axe,
         "frame": test_frame}


def main():
    return devtools.test_main(__doc__, TESTS, [("program", None)], devtools.SITE_OPTIONS,
                              lambda args: devtools.site_missing(args.site))


if __name__ == "__main__":
    sys.exit(main())
