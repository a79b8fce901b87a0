#!/usr/bin/env python3
"""`make web BANKS=DIR`: web/site_banks.cmake puts the folder's bank files into the site
and names them in banks/index.txt; without a folder the index is there and empty.

  site_banks_test.py --cmake CMAKE --source DIR --work DIR
"""

import argparse
import pathlib
import shutil
import subprocess
import sys

INDEX_HEAD = "# The banks the lesson menu lists, one file of this folder a line\n"

# Each case: the files of the teacher's folder (None: no folder given), and the files the
# site's banks/ folder must then hold besides the index, with the index's names.
CASES = [
    ("no folder", None, []),
    ("two banks in name order", ["seaside.tense.txt", "animals.joiner.txt"],
     ["animals.joiner.txt", "seaside.tense.txt"]),
    ("other files and names a page cannot load left out",
     ["notes.txt", "seaside.tense.txt", "my bank.tense.txt", ".hidden.tense.txt", "x.pic"],
     ["seaside.tense.txt"]),
    ("an empty folder", [], []),
]


def run_case(args, work, files):
    site = work / "site"
    # Banks of an earlier build, which must go.
    (site / "banks").mkdir(parents=True, exist_ok=True)
    (site / "banks" / "old.tense.txt").write_text("title: old\n")
    command = [args.cmake, "-DSITE=%s" % site]
    if files is not None:
        folder = work / "teacher"
        folder.mkdir(parents=True, exist_ok=True)
        for name in files:
            (folder / name).write_text("title: %s\n" % name)
        command.append("-DBANKS=%s" % folder)
    command += ["-P", str(args.source / "web" / "site_banks.cmake")]
    run = subprocess.run(command, capture_output=True, text=True)
    if run.returncode != 0:
        raise AssertionError("site_banks.cmake failed: " + run.stderr)
    kept = sorted(p.name for p in (site / "banks").iterdir() if p.name != "index.txt")
    index = (site / "banks" / "index.txt").read_text()
    return kept, index


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cmake", required=True)
    parser.add_argument("--source", type=pathlib.Path, required=True)
    parser.add_argument("--work", type=pathlib.Path, required=True)
    args = parser.parse_args()
    failures = []
    for name, files, expected in CASES:
        work = args.work / name.replace(" ", "-")
        shutil.rmtree(work, ignore_errors=True)
        kept, index = run_case(args, work, files)
        if kept != sorted(expected):
            failures.append("%s: the site holds %s, not %s" % (name, kept, sorted(expected)))
        wanted_index = INDEX_HEAD + "".join(n + "\n" for n in expected)
        if index != wanted_index:
            failures.append("%s: banks/index.txt is %r, not %r" % (name, index, wanted_index))
        for bank in expected:
            if (work / "site" / "banks" / bank).read_text() != "title: %s\n" % bank:
                failures.append("%s: %s was not copied whole" % (name, bank))
    for failure in failures:
        print("FAILED: " + failure)
    if not failures:
        print("site banks: %d cases as expected" % len(CASES))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
