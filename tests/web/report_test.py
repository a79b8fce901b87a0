#!/usr/bin/env python3
"""The class report in Debian's chromium (headless, over the DevTools pipe).

  report_test.py command   the page `grammar-drills report` writes, opened from file://:
                           each pupil's numbers, the most missed sentence, the days and the
                           broken line shown; nothing loaded; no axe-core violation; on A4
                           paper every chart fits the page's width
  report_test.py site      report.html from the web server, by the lesson menu's link to it
                           ("Class report (for teachers)"): the fixture chosen with the file
                           picker (DOM.setFileInputFiles) shows the same report, read in the
                           page with nothing sent; a file that is no results file and one too
                           large are told in the page; no axe-core violation
  report_test.py usb       report.html of the single-file folder, from file:// by the same
                           link: the report

Exit status 0 passed, 1 failed, 77 skipped (no report page built, or no chromium; for axe,
no node_modules: make node-deps installs it).
"""

import argparse
import json
import os
import pathlib
import shutil
import subprocess
import sys
import time
import types

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "teacher"))
import devtools  # noqa: E402
import report_page  # noqa: E402
from browser_test import Failure, Page, serve  # noqa: E402

SKIP = 77
WAIT_SECONDS = 30
FIXTURE = "tests/teacher/class_results.csv"
# A4's width less the report's print margins (14 mm each side), in CSS pixels.
A4_PRINT_WIDTH = round((210 - 2 * 14) / 25.4 * 96)

# A rendered report read as a teacher sees it: each table's rows of cell texts, the broken
# lines' list, the elements inside the pupils' cells.
READ_REPORT = """
((doc) => {
  const words = (e) => e.innerText.split(/\\s+/).filter(Boolean).join(" ");
  const tables = {};
  for (const table of doc.querySelectorAll("table"))
    tables[table.id] = [...table.rows].map((row) => [...row.cells].map(words));
  return JSON.stringify({
    tables,
    broken: [...doc.querySelectorAll("#broken li")].map(words),
    inside: [...doc.querySelectorAll("#pupils td *, #pupils th *")].map((e) => e.localName),
  });
})(%s)
"""


def rendered_report(browser, document_expression, loads):
    read = json.loads(browser.evaluate(READ_REPORT % document_expression))
    return types.SimpleNamespace(tables=read["tables"], broken=read["broken"],
                                 inside_tags={"pupils": read["inside"]}, loads=loads)


def requests_made(page):
    return [event["params"]["request"]["url"] for event in page.collect_events()
            if event.get("method") == "Network.requestWillBeSent"]


def wait_for(browser, expression, what):
    deadline = time.monotonic() + WAIT_SECONDS
    while time.monotonic() < deadline:
        if browser.evaluate(expression):
            return
        time.sleep(0.1)
    raise Failure("%s never came" % what)


def axe_violations(browser, axe_source):
    """axe-core's violations on the page; the report's frame runs no script for axe to ask,
    so the report itself is checked as the command's page."""
    browser.evaluate(axe_source)
    found = browser.evaluate(
        "axe.run(document, {iframes: false}).then(r => JSON.stringify(r.violations))",
        await_promise=True)
    return ["%s (%s)" % (v["id"], ", ".join(n["html"][:80] for n in v["nodes"]))
            for v in json.loads(found)]


def axe_source(args):
    axe_file = args.source / "node_modules" / "axe-core" / "axe.min.js"
    return axe_file.read_text() if axe_file.exists() else None


def print_overflow(browser):
    """What sticks out of an A4 page's width when the report is printed."""
    browser.send("Emulation.setEmulatedMedia", {"media": "print"})
    browser.send("Emulation.setDeviceMetricsOverride", {
        "width": A4_PRINT_WIDTH, "height": 1100, "deviceScaleFactor": 1, "mobile": False})
    sticking_out = browser.evaluate("""
      [...document.querySelectorAll("svg, table, section")]
        .filter((e) => e.getBoundingClientRect().right > %d + 0.5)
        .map((e) => e.localName + "#" + e.id + " " + Math.round(e.getBoundingClientRect().right))
    """ % A4_PRINT_WIDTH)
    pdf = browser.send("Page.printToPDF", {"paperWidth": 8.27, "paperHeight": 11.69,
                                           "preferCSSPageSize": True})
    if not pdf.get("data"):
        sticking_out.append("printing gave no PDF")
    browser.send("Emulation.clearDeviceMetricsOverride")
    browser.send("Emulation.setEmulatedMedia", {"media": ""})
    return sticking_out


def test_command(args):
    work = args.work / "command"
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    out = work / "class_results.html"
    subprocess.run([str(args.bin / "grammar-drills"), "report", str(args.source / FIXTURE),
                    "-o", str(out)], check=True, capture_output=True, timeout=60)
    axe = axe_source(args)
    faults = []
    with devtools.Chromium() as browser:
        page = Page(browser)
        page.open(out.resolve().as_uri())
        wait_for(browser, "document.readyState === 'complete' && !!document.getElementById('pupils')",
                 "the report")
        loads = [url for url in requests_made(page) if url != out.resolve().as_uri()]
        faults += report_page.fixture_faults(rendered_report(browser, "document", loads))
        faults += ["on A4: " + each for each in print_overflow(browser)]
        if axe is not None:
            faults += ["axe-core: " + each for each in axe_violations(browser, axe)]
        page.collect_events()
        faults += page.console_errors
    if faults:
        raise Failure("\n  ".join([""] + faults))
    print("the command's page in chromium: the fixture's numbers, fits A4%s"
          % (", no axe-core violation" if axe else " (axe skipped: make node-deps)"))


def choose_file(browser, path):
    root = browser.send("DOM.getDocument")["root"]["nodeId"]
    node = browser.send("DOM.querySelector", {"nodeId": root, "selector": "#results-file"})
    browser.send("DOM.setFileInputFiles", {"files": [str(path.resolve())],
                                           "nodeId": node["nodeId"]})


STATUS = "document.getElementById('status').textContent"
FRAME = "document.getElementById('report').contentDocument"


def show_report_of(browser, path, what):
    browser.evaluate("document.getElementById('status').textContent = ''")
    choose_file(browser, path)
    wait_for(browser, "%s.startsWith('The report of %s')" % (STATUS, path.name), what)


def report_in_page(args, menu_url, work):
    """Opens the lesson menu's page, follows its link to report.html, chooses the fixture,
    and returns what differs from it."""
    axe = axe_source(args)
    faults = []
    with devtools.Chromium() as browser:
        page = Page(browser)
        page.open(menu_url)
        wait_for(browser, "document.readyState !== 'loading' && location.href === %s"
                 % json.dumps(menu_url), "the lesson menu's page")
        url = browser.evaluate("(document.getElementById('report-link') || {}).href || ''")
        expected = menu_url[:menu_url.rindex("/") + 1] + "report.html"
        if url != expected:
            return ["the lesson menu's page links to %r, not %r" % (url, expected)], False
        page.open(url)
        wait_for(browser, "(document.getElementById('results-file') || {disabled: true}).disabled === false",
                 "the file picker, ready")
        if axe is not None:
            faults += ["axe-core before a file: " + v for v in axe_violations(browser, axe)]
        requests_made(page)
        show_report_of(browser, args.source / FIXTURE, "the fixture's report")
        faults += report_page.fixture_faults(rendered_report(browser, FRAME, requests_made(page)))
        if axe is not None:
            faults += ["axe-core with the report: " + v for v in axe_violations(browser, axe)]
        # Files that give no report say so in the page.
        notes = work / "notes.csv"
        notes.write_text("name,mark\r\nAnna,12\r\n")
        huge = work / "huge.csv"
        with open(huge, "wb") as file:
            file.truncate(40 << 20)
        for path, words in ((notes, "not a results file"), (huge, "larger than")):
            show_report_of(browser, path, "the report of " + path.name)
            told = browser.evaluate("(%s.getElementById('fault') || {}).textContent || ''" % FRAME)
            if words not in told:
                faults.append("%s: the page says %r, not %r" % (path.name, told, words))
        faults += ["sent: " + url for url in requests_made(page)]
        page.collect_events()
        faults += page.console_errors
    return faults, axe is not None


def fresh(args, name):
    work = args.work / name
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    return work


def test_site(args):
    work = fresh(args, "site")
    server = serve(args.site)
    try:
        faults, axed = report_in_page(
            args, "http://127.0.0.1:%d/index.html" % server.server_port, work)
    finally:
        server.shutdown()
    if faults:
        raise Failure("\n  ".join([""] + faults))
    print("report.html: the chosen file's report, nothing sent, faults told%s"
          % (", no axe-core violation" if axed else " (axe skipped: make node-deps)"))


def test_usb(args):
    work = fresh(args, "usb")
    faults, _ = report_in_page(args, (args.usb_site / "index.html").resolve().as_uri(), work)
    if faults:
        raise Failure("\n  ".join([""] + faults))
    print("the single-file report.html from file://: the chosen file's report")


TESTS = {"command": test_command, "site": test_site, "usb": test_usb}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("test", choices=sorted(TESTS))
    parser.add_argument("--site", type=pathlib.Path, required=True)
    parser.add_argument("--usb-site", type=pathlib.Path, required=True)
    parser.add_argument("--bin", type=pathlib.Path, required=True)
    parser.add_argument("--source", type=pathlib.Path, required=True)
    parser.add_argument("--work", type=pathlib.Path, required=True)
    args = parser.parse_args()
    if devtools.chromium_path() is None:
        print("skipped: no chromium")
        return SKIP
    if args.test != "command" and not (args.site / "class-report.js").exists():
        print("skipped: no report page in %s (make web builds it)" % args.site)
        return SKIP
    try:
        TESTS[args.test](args)
    except (Failure, devtools.BrowserError) as failure:
        print("FAILED: %s" % failure)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
