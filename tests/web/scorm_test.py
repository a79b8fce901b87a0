#!/usr/bin/env python3
"""The drills' SCORM packages in a learning platform: scorm-again's run-time (npm) as the
platform's API, the package's launch page in a frame, in Debian's chromium.

  scorm_test.py lesson VERSION SCRIPT   packages the script's drill for SCORM VERSION (1.2 or
        2004) as `make scorm` does, plays the lesson script (tests/lessons/SCRIPT.script)
        screen by screen against the headless mode, then reads the platform's data: one
        interaction per scored answer as the lesson told them (tests/shell/golden/SCRIPT.told),
        the score, the status against the manifest's pass mark, the session opened and
        finished once, and no call left an error
  scorm_test.py close VERSION SCRIPT:N  plays the script's first N key lines, into the lesson,
        then the platform closes the lesson's frame: the session finishes once, incomplete
  scorm_test.py fault VERSION SCRIPT    the platform refuses the lesson's opening: one line in
        the page's hint bar tells it, and every screen is the same as without a platform
  scorm_test.py bank VERSION FILE:SCRIPT  the package made on a teacher's bank: titled with
        the bank's title; the script's screens equal the headless mode's on that bank
  scorm_test.py manifest VERSION DRILL  the manifest: well formed (xmllint) and holding what a
        platform needs to import it

Options: --usb-site DIR --bin DIR --source DIR --work DIR --node-modules DIR.
Exit status 0 passed, 1 failed, 77 skipped (a tool or the site is missing).
"""

import base64
import json
import pathlib
import re
import shutil
import subprocess
import sys
import time
import urllib.parse
import xml.etree.ElementTree as ElementTree
import zipfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import browser_test  # noqa: E402
import devtools  # noqa: E402
from browser_test import Failure  # noqa: E402

MASTERY = 80  # the pass mark `make scorm` gives unless told another

# The canvas read inside the platform's frame, as browser_test reads a page's own.
FRAME = "document.getElementById('lesson').contentDocument"
HINT = FRAME + ".getElementById('hint').textContent"


class FramePage(browser_test.Page):
    """The suite's page inside the platform's frame."""

    def read_screen(self, width, height):
        # Until the frame has its page, it has no canvas to read.
        value = self.browser.evaluate("(() => { try { return ((document) => %s)(%s); } "
                                      "catch (error) { return String(error); } })()" % (
                                          browser_test.READ_SCREEN % (width, height), FRAME))
        if not isinstance(value, str) or not value.startswith("ok:"):
            return None, str(value)
        return base64.b64decode(value[3:]), ""


def make_package(args, version, drill, work, bank=None):
    """The package as `make scorm` makes it (on the teacher's bank, if given)."""
    out = work / "packages"
    shutil.rmtree(out, ignore_errors=True)
    which = ["--bank", str(bank), "--bank-check", str(args.bin / "bank_check")] if bank else \
        ["--drill", drill]
    run = subprocess.run([sys.executable, str(args.source / "web/scorm/scorm_package.py"),
                          "--usb", str(args.usb_site), "--version", version, "--out-folder",
                          str(out)] + which, capture_output=True, text=True)
    if run.returncode != 0:
        raise Failure("the package was not made: " + run.stderr)
    zips = list(out.glob("*.zip"))
    if len(zips) != 1:
        raise Failure("the packager made %s, not one zip" % zips)
    return zips[0]


def unpack(package, folder):
    shutil.rmtree(folder, ignore_errors=True)
    with zipfile.ZipFile(package) as archive:
        names = archive.namelist()
        if "imsmanifest.xml" not in names:
            raise Failure("%s has no imsmanifest.xml at its root: %s" % (package, names))
        archive.extractall(folder)


NS = {
    "1.2": {"cp": "http://www.imsproject.org/xsd/imscp_rootv1p1p2",
            "adlcp": "http://www.adlnet.org/xsd/adlcp_rootv1p2"},
    "2004": {"cp": "http://www.imsglobal.org/xsd/imscp_v1p1",
             "adlcp": "http://www.adlnet.org/xsd/adlcp_v1p3",
             "imsss": "http://www.imsglobal.org/xsd/imsss"},
}


def read_manifest(folder, version):
    """What a platform takes from the manifest: the launch file, the title and the pass mark,
    after checking the elements it needs."""
    manifest = folder / "imsmanifest.xml"
    lint = subprocess.run(["xmllint", "--noout", str(manifest)], capture_output=True, text=True)
    if lint.returncode != 0:
        raise Failure("imsmanifest.xml is not well formed: " + lint.stderr)
    ns = NS[version]
    root = ElementTree.parse(manifest).getroot()
    problems = []
    if root.tag != "{%s}manifest" % ns["cp"]:
        problems.append("the root is %s, not the %s manifest" % (root.tag, version))
    if not root.get("identifier"):
        problems.append("the manifest has no identifier")
    schema = root.findtext("cp:metadata/cp:schemaversion", namespaces=ns)
    wanted_schema = "1.2" if version == "1.2" else "2004 4th Edition"
    if schema != wanted_schema:
        problems.append("schemaversion is %r, not %r" % (schema, wanted_schema))
    organizations = root.find("cp:organizations", ns)
    items = organizations.findall("cp:organization/cp:item", ns) if organizations is not None \
        else []
    if organizations is None or organizations.get("default") is None or len(items) != 1:
        problems.append("the organizations do not name a default with one item")
        raise Failure("; ".join(problems))
    default = organizations.find("cp:organization[@identifier='%s']" %
                                 organizations.get("default"), ns)
    if default is None:
        problems.append("the default organization is not there")
    item = items[0]
    resources = root.findall("cp:resources/cp:resource", ns)
    resource = [r for r in resources if r.get("identifier") == item.get("identifierref")]
    if len(resource) != 1:
        raise Failure("the item's identifierref names no resource")
    resource = resource[0]
    kind = resource.get("{%s}%s" % (ns["adlcp"], "scormtype" if version == "1.2" else
                                    "scormType"))
    if kind != "sco":
        problems.append("the resource's SCORM type is %r, not 'sco'" % kind)
    launch = resource.get("href")
    files = [f.get("href") for f in resource.findall("cp:file", ns)]
    for name in files:
        if not (folder / name).is_file():
            problems.append("the resource lists %s, which the zip lacks" % name)
    if launch not in files:
        problems.append("the launch file %r is not among the resource's files" % launch)
    title = item.findtext("cp:title", namespaces=ns)
    if not title:
        problems.append("the item has no title")
    if version == "1.2":
        mastery = item.findtext("adlcp:masteryscore", namespaces=ns)
        mastery = float(mastery) if mastery else None
    else:
        measure = item.findtext("imsss:sequencing/imsss:objectives/imsss:primaryObjective"
                                "[@satisfiedByMeasure='true']/imsss:minNormalizedMeasure",
                                namespaces=ns)
        mastery = float(measure) * 100 if measure else None
    if mastery is None:
        problems.append("the item has no pass mark")
    if problems:
        raise Failure("imsmanifest.xml: " + "; ".join(problems))
    return launch, title, mastery


def told_answers(args, script):
    """The answers and the score the lesson told for the script, from the committed text."""
    answers, scores = [], []
    for line in (args.source / "tests/shell/golden" / (script + ".told")).read_text(
            encoding="utf-8").splitlines():
        answer = re.fullmatch(r"answer (\d+) (\w+) (choice|fill-in) (right|wrong) "
                              r"'(.*)' '(.*)' [0-9.]+s", line)
        if answer:
            answers.append(answer.groups())
        elif line.startswith("scored "):
            scores.append(int(line.split()[2].rstrip("%")))
    return answers, scores


def serve_platform(args, version, drill, work, bank=None):
    site = work / "platform"
    package = make_package(args, version, drill, work, bank)
    unpack(package, site / "package")
    launch, title, mastery = read_manifest(site / "package", version)
    if bank and title != bank_title(bank):
        raise Failure("the package on %s is titled %r" % (bank, title))
    for name in ("scorm12.min.js", "scorm2004.min.js"):
        shutil.copyfile(args.node_modules / "scorm-again/dist" / name, site / name)
    shutil.copyfile(args.source / "tests/web/scorm_platform.html", site / "course.html")
    return browser_test.serve(site), launch, mastery


def platform_url(server, version, mastery, launch, fault=None):
    query = {"version": version, "mastery": "%g" % mastery,
             "launch": "package/%s?clock=%s" % (launch, browser_test.CLOCK)}
    if fault:
        query["fault"] = fault
    return "http://127.0.0.1:%d/course.html?%s" % (server.server_port,
                                                  urllib.parse.urlencode(query))


def bank_title(bank):
    for line in bank.read_text(encoding="utf-8").splitlines():
        if line.startswith("title:"):
            return line[len("title:"):].strip()
    return None


def drill_on_bank(args, drill, bank, work):
    """The headless drill on the teacher's bank, as one program for headless_screens."""
    wrapper = work / drill
    work.mkdir(parents=True, exist_ok=True)
    wrapper.write_text('#!/bin/sh\nexec "%s" --bank "%s" "$@"\n' % (args.bin / drill, bank))
    wrapper.chmod(0o755)
    return wrapper


def play(browser, args, version, script, work, fault=None, bank=None):
    """Plays the script in the platform's frame, each screen compared with the headless
    mode's (on the same bank); returns the page and the manifest's pass mark."""
    script, _, first_lines = script.partition(":")  # NAME:N plays its first N lines only
    drill = script.split("-")[0]
    lines = browser_test.script_lines(args.source / "tests/lessons" / (script + ".script"))
    if first_lines:
        lines = lines[:int(first_lines)]
    program = drill_on_bank(args, drill, bank, work) if bank else args.bin / drill
    screens = browser_test.headless_screens(program, lines, browser_test.CLOCK,
                                            args.source / "data", work / "screens")
    server, launch, mastery = serve_platform(args, version, drill, work, bank)
    page = FramePage(browser)
    page.open(platform_url(server, version, mastery, launch, fault))
    page.wait_for_screen(screens[0], "the first screen in the platform", work)
    # The pupil clicks into the lesson, as on a course page: its frame takes the keys.
    browser.evaluate("document.getElementById('lesson').contentWindow.focus()")
    for number, line in enumerate(lines, 1):
        page.press(line)
        if screens[number] is not None:
            page.wait_for_screen(screens[number], "after line %d (%s)" % (number, line), work)
    return page, mastery


def wait_for(browser, expression, what):
    deadline = time.monotonic() + browser_test.SCREEN_SECONDS
    while not browser.evaluate(expression):
        if time.monotonic() > deadline:
            raise Failure("%s never came" % what)
        time.sleep(browser_test.POLL_SECONDS)


def listed(array):
    """A data-model array as the run-time writes it out: {"0": ..., "1": ...}."""
    if isinstance(array, dict):
        return [array[key] for key in sorted(array, key=int)]
    return array


def expect_interactions(version, data, answers):
    problems = []
    interactions = listed(data["interactions"])
    if len(interactions) != len(answers):
        problems.append("%d interactions for %d scored answers" % (len(interactions),
                                                                   len(answers)))
    response_key = "student_response" if version == "1.2" else "learner_response"
    wrong = "wrong" if version == "1.2" else "incorrect"
    for number, (told, kept) in enumerate(zip(answers, interactions)):
        sentence, part, kind, result, response, correct = told
        pattern = correct if version == "1.2" or kind == "choice" else \
            "{case_matters=true}" + correct
        responses = listed(kept.get("correct_responses", {}))
        expected = {"id": "sentence-%s-%s" % (sentence, part), "type": kind,
                    response_key: response, "result": "correct" if result == "right" else wrong,
                    "pattern": pattern}
        actual = {"id": kept.get("id"), "type": kept.get("type"),
                  response_key: kept.get(response_key), "result": kept.get("result"),
                  "pattern": responses[0].get("pattern") if responses else None}
        if actual != expected:
            problems.append("interaction %d is %s, not %s" % (number, actual, expected))
        if not kept.get("latency"):
            problems.append("interaction %d has no latency" % number)
    return problems


def test_lesson(args, version, script):
    work = args.work / ("scorm-%s-%s" % (version, script))
    answers, scores = told_answers(args, script)
    if not answers or len(scores) != 1:
        raise Failure("%s.told holds %d answers and %d scores" % (script, len(answers),
                                                                 len(scores)))
    with devtools.Chromium() as browser:
        page, mastery = play(browser, args, version, script, work)
        # The script's last key leaves the lesson: the session is finished then.
        wait_for(browser, "platform.finished > 0", "the session's finish")
        data = browser.evaluate("JSON.stringify(platform.data())")
        # The pupil then closes the lesson: the page goes, and finishes nothing again.
        hint = browser.evaluate(HINT)
        close_lesson(browser)
        found = browser.evaluate("JSON.stringify({initialised: platform.initialised, "
                                 "finished: platform.finished, errors: platform.errors, "
                                 "})")
        page.collect_events()
    found = json.loads(found)
    data = json.loads(data)
    percent = scores[0]
    passed = percent >= mastery
    problems = []
    if found["initialised"] != 1 or found["finished"] != 1:
        problems.append("the session was opened %d and finished %d times" % (
            found["initialised"], found["finished"]))
    if found["errors"]:
        problems.append("the platform logged errors: %s" % found["errors"])
    if "learning platform" in hint:
        problems.append("the hint bar tells of a fault: " + hint)
    if "Esc: leave" not in hint:
        problems.append("the hint bar does not say that Escape leaves: " + hint)
    problems += expect_interactions(version, data, answers)
    if version == "1.2":
        core = data["core"]
        got = (core["score"]["raw"], core["score"]["min"], core["score"]["max"],
               core["lesson_status"])
        wanted = (str(percent), "0", "100", "passed" if passed else "failed")
        session_time = core.get("session_time")
    else:
        got = (data["score"]["raw"], data["score"]["min"], data["score"]["max"],
               data["score"]["scaled"], data["completion_status"], data["success_status"])
        wanted = (str(percent), "0", "100", "%g" % (percent / 100), "completed",
                  "passed" if passed else "failed")
        session_time = data.get("session_time")
    if tuple(str(v) for v in got) != wanted:
        problems.append("score and status are %s, not %s" % (got, wanted))
    if not session_time or session_time in ("00:00:00", "PT0H0M0S"):
        problems.append("no session time: %r" % session_time)
    if page.console_errors:
        problems.append("the console shows errors: " + "; ".join(page.console_errors))
    if problems:
        raise Failure("; ".join(problems))
    print("SCORM %s, %s: %d interactions as told, %d%% %s against %g, session opened and "
          "finished once, no error" % (version, script, len(answers), percent,
                                       "passed" if passed else "failed", mastery))


def close_lesson(browser):
    """The platform takes the lesson's frame away, as when the pupil goes back to the course."""
    browser.evaluate("document.getElementById('lesson').src = 'about:blank'")
    wait_for(browser, "document.getElementById('lesson').contentDocument.URL === 'about:blank'",
             "the closed frame")
    time.sleep(0.5)  # what the closing page calls comes now


def test_close(args, version, script):
    """Part of a lesson, then the page goes: the session finishes once, the lesson not done."""
    work = args.work / ("scorm-close-%s-%s" % (version, script.replace(":", "-")))
    with devtools.Chromium() as browser:
        page, _ = play(browser, args, version, script, work)
        shown = browser.evaluate("JSON.stringify({finished: platform.finished, "
                                 "errors: platform.errors})")
        close_lesson(browser)
        found = json.loads(browser.evaluate("JSON.stringify({finished: platform.finished, "
                                            "errors: platform.errors, data: platform.data()})"))
        page.collect_events()
    data = found["data"]
    status = data["core"]["lesson_status"] if version == "1.2" else data["completion_status"]
    problems = []
    if json.loads(shown)["finished"] != 0:
        problems.append("the session finished before the page went")
    if found["finished"] != 1:
        problems.append("the page's going finished the session %d times" % found["finished"])
    if found["errors"]:
        problems.append("the platform logged errors: %s" % found["errors"])
    if status != "incomplete":
        problems.append("the lesson left unfinished is %r, not 'incomplete'" % status)
    if page.console_errors:
        problems.append("the console shows errors: " + "; ".join(page.console_errors))
    if problems:
        raise Failure("; ".join(problems))
    print("SCORM %s, %s then the page closed: finished once, incomplete, no error" % (
        version, script))


def test_fault(args, version, script):
    work = args.work / ("scorm-fault-%s-%s" % (version, script))
    with devtools.Chromium() as browser:
        play(browser, args, version, script, work, fault="initialised")
        hint = browser.evaluate(HINT)
    if "The learning platform did not take the results" not in hint or "\n" in hint:
        raise Failure("the hint bar shows %r, not one line telling the platform's fault" % hint)
    print("SCORM %s, %s: the platform's refusal told in one line (%s); every screen as "
          "without a platform" % (version, script, hint))


def test_bank(args, version, bank_and_script):
    """A package on a teacher's bank: its title, and a lesson on the bank's sentences."""
    bank, _, script = bank_and_script.partition(":")
    bank = (args.source / bank).resolve()
    work = args.work / ("scorm-bank-%s-%s" % (version, bank.name))
    with devtools.Chromium() as browser:
        play(browser, args, version, script, work, bank=bank)
        wait_for(browser, "platform.finished > 0", "the session's finish")
        found = json.loads(browser.evaluate("JSON.stringify({errors: platform.errors, "
                                            "data: platform.data()})"))
    kept = listed(found["data"]["interactions"])
    if found["errors"] or len(kept) != (20 if script.startswith("tense") else 30):
        raise Failure("on %s: %d interactions, errors %s" % (bank.name, len(kept),
                                                            found["errors"]))
    print("SCORM %s on %s: titled %r, every screen on its sentences, %d interactions" % (
        version, bank.name, bank_title(bank), len(kept)))


def test_manifest(args, version, drill):
    work = args.work / ("scorm-manifest-%s-%s" % (version, drill))
    package = make_package(args, version, drill, work)
    unpack(package, work / "package")
    launch, title, mastery = read_manifest(work / "package", version)
    if launch != drill + ".html" or mastery != MASTERY:
        raise Failure("the manifest launches %s with pass mark %s" % (launch, mastery))
    page = (work / "package" / launch).read_text(encoding="utf-8")
    wanted = 'data-scorm="%s" data-mastery="%d"' % (version, MASTERY)
    if wanted not in page:
        raise Failure("the launch page is not told its package: %s missing" % wanted)
    held = {path.relative_to(work / "package").as_posix()
            for path in (work / "package").rglob("*") if path.is_file()}
    for link in re.findall(r'\b(?:href|src)\s*=\s*"([^"#:]+)"', page):
        if link not in held:
            raise Failure("the launch page links to %s, which the package does not hold" % link)
    print("%s, SCORM %s: well formed, %s launching %s, pass mark %g" % (
        package.name, version, title, launch, mastery))


TESTS = {"lesson": test_lesson, "close": test_close, "fault": test_fault,
         "bank": test_bank, "manifest": test_manifest}


def why_skipped(args):
    missing = [tool for tool in ("zip", "xmllint") if shutil.which(tool) is None]
    if missing:
        return "%s not installed (make test installs them)" % " and ".join(missing)
    if args.test == "manifest":
        return devtools.site_missing(args.usb_site, needs_chromium=False)
    if not (args.node_modules / "scorm-again/dist/scorm12.min.js").exists():
        return "no scorm-again in %s (make node-deps installs it)" % args.node_modules
    return devtools.site_missing(args.usb_site)


def main():
    return devtools.test_main(
        __doc__, TESTS, [("version", ["1.2", "2004"]), ("what", None)],
        ("--usb-site", "--bin", "--source", "--work", "--node-modules"), why_skipped)


if __name__ == "__main__":
    sys.exit(main())
