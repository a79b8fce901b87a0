#!/usr/bin/env python3
"""`grammar-drills report`: the class report of a results file, read back from its HTML.

  report_test.py --bin BIN --source SOURCE --work WORK CASE

  page      the fixture's report (-o FILE): each pupil's numbers, the most missed sentence,
            the days, the broken line by its number (on stderr too), every text escaped
            and nothing loaded from elsewhere
  beside    without -o the report is FILE.html beside the results file, and said so
  stdout    -o - writes the page on standard output and no file
  faults    missing file, not a results file, a folder, too large a file, -o onto a link,
            -o onto the results file itself, no file named: status, message, nothing
            written
"""

import argparse
import os
import pathlib
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import report_page  # noqa: E402

FIXTURE = "tests/teacher/class_results.csv"


class Failure(Exception):
    pass


def run_report(args, *arguments, cwd=None):
    return subprocess.run([str((args.bin / "grammar-drills").resolve()), "report", *arguments],
                          capture_output=True, text=True, cwd=cwd, timeout=60)


def fresh_work(args, name):
    work = args.work / name
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    return work


def copied_fixture(args, work):
    csv = work / "class_results.csv"
    shutil.copyfile(args.source / FIXTURE, csv)
    return csv


def test_page(args):
    work = fresh_work(args, "page")
    out = work / "report.html"
    done = run_report(args, str(args.source / FIXTURE), "-o", str(out))
    if done.returncode != 0:
        raise Failure("status %d: %s" % (done.returncode, done.stderr))
    faults = report_page.fixture_faults(report_page.read_report(out.read_text(encoding="utf-8")))
    if ":7: " not in done.stderr:
        faults.append("stderr does not name line 7: %r" % done.stderr)
    if faults:
        raise Failure("; ".join(faults))
    print("the report holds each pupil's numbers, the most missed sentence, the days and "
          "line 7 left out")


def test_beside(args):
    work = fresh_work(args, "beside")
    csv = copied_fixture(args, work)
    done = run_report(args, csv.name, cwd=work)
    beside = work / "class_results.html"
    if done.returncode != 0 or not beside.exists():
        raise Failure("status %d, %s: %s" % (done.returncode,
                                             "written" if beside.exists() else "no file",
                                             done.stderr))
    if "class_results.html" not in done.stdout:
        raise Failure("the command does not say where the report is: %r" % done.stdout)
    if report_page.fixture_faults(report_page.read_report(beside.read_text(encoding="utf-8"))):
        raise Failure("the report beside is not the fixture's")
    if sorted(p.name for p in work.iterdir()) != ["class_results.csv", "class_results.html"]:
        raise Failure("files left in the folder: %s" % sorted(p.name for p in work.iterdir()))
    print("without -o: class_results.html beside the results file, and told")


def test_stdout(args):
    work = fresh_work(args, "stdout")
    csv = copied_fixture(args, work)
    done = run_report(args, str(csv), "-o", "-", cwd=work)
    if done.returncode != 0:
        raise Failure("status %d: %s" % (done.returncode, done.stderr))
    faults = report_page.fixture_faults(report_page.read_report(done.stdout))
    if faults:
        raise Failure("; ".join(faults))
    if sorted(p.name for p in work.iterdir()) != ["class_results.csv"]:
        raise Failure("-o - wrote a file too")
    print("-o -: the page on standard output")


def test_faults(args):
    work = fresh_work(args, "faults")
    csv = copied_fixture(args, work)
    fixture_bytes = csv.read_bytes()
    (work / "notes.csv").write_text("name,mark\r\nAnna,12\r\n")
    (work / "picture.csv").write_bytes(bytes(range(256)) * 4)
    (work / "folder.csv").mkdir()
    with open(work / "huge.csv", "wb") as huge:  # past the limit, without the disk space
        huge.write(fixture_bytes)
        huge.truncate(40 << 20)
    target = work / "elsewhere.html"
    target.write_text("the teacher's own page")
    (work / "link.html").symlink_to(target.name)
    # (what is asked, the status, words the message holds, files that must be unchanged)
    rows = [
        ("a missing file", ["absent.csv", "-o", "out.html"], 1, "absent.csv: No such file", []),
        ("not a results file", ["notes.csv", "-o", "out.html"], 1, "not a results file", []),
        ("bytes of a picture", ["picture.csv", "-o", "out.html"], 1, "not a results file", []),
        ("a folder", ["folder.csv", "-o", "out.html"], 1, "a folder", []),
        ("too large a file", ["huge.csv", "-o", "out.html"], 1, "larger than", []),
        ("-o onto a symbolic link", ["class_results.csv", "-o", "link.html"], 1,
         "link.html: a symbolic link", [target]),
        ("-o onto the results file", ["class_results.csv", "-o", "class_results.csv"], 1,
         "the results file itself", [csv]),
        ("no file named", [], 2, "which results file", []),
        ("an unknown option", ["class_results.csv", "--colour"], 2, "unknown option --colour", []),
    ]
    kept = {path: path.read_bytes() for path in (target, csv)}
    failed = []
    for what, arguments, status, words, unchanged in rows:
        done = run_report(args, *arguments, cwd=work)
        if done.returncode != status or words not in done.stderr:
            failed.append("%s: status %d, stderr %r (wanted %d and %r)"
                          % (what, done.returncode, done.stderr.strip(), status, words))
        if (work / "out.html").exists():
            failed.append("%s: out.html was written" % what)
        for path in unchanged:
            if path.read_bytes() != kept[path]:
                failed.append("%s: %s was changed" % (what, path.name))
        if not (work / "link.html").is_symlink():
            failed.append("%s: the link was replaced" % what)
    leftovers = sorted(p.name for p in work.iterdir() if p.name.startswith("."))
    if leftovers:
        failed.append("files left behind: %s" % leftovers)
    if failed:
        raise Failure("\n  ".join([""] + failed))
    print("each fault told with its status, nothing written")


TESTS = {"page": test_page, "beside": test_beside, "stdout": test_stdout, "faults": test_faults}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("test", choices=sorted(TESTS))
    parser.add_argument("--bin", type=pathlib.Path, required=True)
    parser.add_argument("--source", type=pathlib.Path, required=True)
    parser.add_argument("--work", type=pathlib.Path, required=True)
    args = parser.parse_args()
    try:
        TESTS[args.test](args)
    except Failure as failure:
        print("FAILED: %s" % failure)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
