#!/usr/bin/env python3
"""One drill's single-file page as a SCORM package for a school's learning platform.

  scorm_package.py --usb DIR --version 1.2|2004 --out-folder DIR
                   (--drill tense|joiner | --bank NAME.DRILL.txt --bank-check PROGRAM)
                   [--mastery PERCENT]

The zip holds imsmanifest.xml at its root, the drill's page as the launch file (told which
SCORM version it runs in and the pass mark) and the module's one script beside it. With
--bank the page carries the teacher's bank, checked first by PROGRAM (tools/bank_check):
its faults, as FILE:LINE: what is wrong, end this with status 2 and no package; the
package is titled with the bank's title. The zip, grammar-drills-DRILL-scormVERSION.zip
or NAME-DRILL-scormVERSION.zip for a bank, is written whole or not at all.
"""

import argparse
import base64
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
from xml.sax.saxutils import escape, quoteattr

MODULE_SCRIPT = "grammar-drills.js"
BANK_INDEX = "banks/index.txt"  # as web/site_banks.cmake writes it beside a site's pages
DEFAULT_MASTERY = 80

# What the platform's course page shows of each drill.
DRILLS = {
    "tense": ("Grammar drills: the six tenses",
              "Pupils type the verb of each sentence, helping verbs included, and pick its "
              "tense among the six of the indicative mood: ten scored sentences, 20 answers."),
    "joiner": ("Grammar drills: linking verbs and predicate complements",
               "Pupils type the linking verb, the simple subject and the predicate complement "
               "of each sentence and place them on a sentence diagram: ten scored sentences, "
               "30 answers."),
}

MANIFEST_12 = """<?xml version="1.0" encoding="UTF-8"?>
<manifest identifier={identifier} version="1.0"
    xmlns="http://www.imsproject.org/xsd/imscp_rootv1p1p2"
    xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_rootv1p2"
    xmlns:imsmd="http://www.imsglobal.org/xsd/imsmd_rootv1p2p1"
    xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
    xsi:schemaLocation="http://www.imsproject.org/xsd/imscp_rootv1p1p2 imscp_rootv1p1p2.xsd http://www.imsglobal.org/xsd/imsmd_rootv1p2p1 imsmd_rootv1p2p1.xsd http://www.adlnet.org/xsd/adlcp_rootv1p2 adlcp_rootv1p2.xsd">
  <metadata>
    <schema>ADL SCORM</schema>
    <schemaversion>1.2</schemaversion>
    <imsmd:lom>
      <imsmd:general>
        <imsmd:title><imsmd:langstring xml:lang="en">{title}</imsmd:langstring></imsmd:title>
        <imsmd:description><imsmd:langstring xml:lang="en">{description}</imsmd:langstring></imsmd:description>
      </imsmd:general>
    </imsmd:lom>
  </metadata>
  <organizations default="lessons">
    <organization identifier="lessons">
      <title>{title}</title>
      <item identifier="lesson" identifierref="page" isvisible="true">
        <title>{title}</title>
        <adlcp:masteryscore>{mastery}</adlcp:masteryscore>
      </item>
    </organization>
  </organizations>
  <resources>
    <resource identifier="page" type="webcontent" adlcp:scormtype="sco" href={launch}>
{files}
    </resource>
  </resources>
</manifest>
"""

MANIFEST_2004 = """<?xml version="1.0" encoding="UTF-8"?>
<manifest identifier={identifier} version="1"
    xmlns="http://www.imsglobal.org/xsd/imscp_v1p1"
    xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_v1p3"
    xmlns:adlseq="http://www.adlnet.org/xsd/adlseq_v1p3"
    xmlns:adlnav="http://www.adlnet.org/xsd/adlnav_v1p3"
    xmlns:imsss="http://www.imsglobal.org/xsd/imsss"
    xmlns:lom="http://ltsc.ieee.org/xsd/LOM"
    xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
    xsi:schemaLocation="http://www.imsglobal.org/xsd/imscp_v1p1 imscp_v1p1.xsd http://www.adlnet.org/xsd/adlcp_v1p3 adlcp_v1p3.xsd http://www.adlnet.org/xsd/adlseq_v1p3 adlseq_v1p3.xsd http://www.adlnet.org/xsd/adlnav_v1p3 adlnav_v1p3.xsd http://www.imsglobal.org/xsd/imsss imsss_v1p0.xsd http://ltsc.ieee.org/xsd/LOM lom.xsd">
  <metadata>
    <schema>ADL SCORM</schema>
    <schemaversion>2004 4th Edition</schemaversion>
    <lom:lom>
      <lom:general>
        <lom:title><lom:string language="en">{title}</lom:string></lom:title>
        <lom:description><lom:string language="en">{description}</lom:string></lom:description>
      </lom:general>
    </lom:lom>
  </metadata>
  <organizations default="lessons">
    <organization identifier="lessons">
      <title>{title}</title>
      <item identifier="lesson" identifierref="page">
        <title>{title}</title>
        <imsss:sequencing>
          <imsss:objectives>
            <imsss:primaryObjective objectiveID="mastery" satisfiedByMeasure="true">
              <imsss:minNormalizedMeasure>{scaled_mastery}</imsss:minNormalizedMeasure>
            </imsss:primaryObjective>
          </imsss:objectives>
        </imsss:sequencing>
      </item>
    </organization>
  </organizations>
  <resources>
    <resource identifier="page" type="webcontent" adlcp:scormType="sco" href={launch}>
{files}
    </resource>
  </resources>
</manifest>
"""


class PackageError(Exception):
    def __init__(self, message, status=1):
        super().__init__(message)
        self.status = status


def mastery_percent(text):
    if not re.fullmatch(r"[0-9]{1,3}", text) or int(text) > 100:
        raise PackageError("MASTERY=%s is not a whole percentage from 0 to 100" % text)
    return int(text)


def bank_drill(bank):
    """The drill a bank is for, from its file's name."""
    named = re.fullmatch(r"(.+)\.(%s)\.txt" % "|".join(DRILLS), bank.name)
    if not named:
        raise PackageError("%s: a bank's file is named NAME.tense.txt or NAME.joiner.txt" % bank)
    return named.group(1), named.group(2)


def checked_bank(bank, drill, bank_check):
    """The bank's title, or PackageError with its faults as the drill tells them."""
    run = subprocess.run([str(bank_check), drill, str(bank)], capture_output=True, text=True)
    if run.returncode != 0:
        raise PackageError(run.stderr.rstrip("\n") or "%s: the check failed" % bank, 2)
    return run.stdout.strip()


def launch_page(page_text, version, mastery, bank):
    """The drill's page told its SCORM version, its pass mark and, maybe, its bank."""
    attributes = ' data-scorm="%s" data-mastery="%d"' % (version, mastery)
    if bank is not None:
        attributes += ' data-bank-file=%s data-bank="%s"' % (
            quoteattr(bank.name), base64.b64encode(bank.read_bytes()).decode("ascii"))
    page_text, found = re.subn(r"<body\b", "<body" + attributes, page_text, count=1)
    if found != 1:
        raise PackageError("the page has no <body> to tell its package")
    # The package holds one drill and no menu page: a link to the menu would lead nowhere
    # in the platform, and without it the drill leaves to the page's own goodbye.
    return re.sub(r'\s*<a id="menu-link"[^>]*>.*?</a>', "", page_text, flags=re.S)


def page_icons(page_text):
    """The icons the page links to, as paths inside its folder."""
    return sorted(set(re.findall(r'<link rel="(?:icon|apple-touch-icon)"[^>]*href="(icons/[^"]+)"',
                                 page_text)))


def manifest(drill, version, mastery, title, description, launch, files):
    template = MANIFEST_12 if version == "1.2" else MANIFEST_2004
    return template.format(
        identifier=quoteattr("grammar-drills-%s-scorm%s" % (drill, version.replace(".", ""))),
        title=escape(title), description=escape(description), mastery=mastery,
        scaled_mastery="%g" % (mastery / 100), launch=quoteattr(launch),
        files="\n".join('      <file href=%s/>' % quoteattr(file) for file in files))


def build(args):
    mastery = mastery_percent(args.mastery)
    bank = None
    name = "grammar-drills"
    drill = args.drill
    if args.bank:
        bank = pathlib.Path(args.bank)
        name, drill = bank_drill(bank)
    title, description = DRILLS[drill]
    if bank is not None:
        bank_title = checked_bank(bank, drill, args.bank_check)
        description = "%s On the teacher's sentences \"%s\". %s" % (
            title + ".", bank_title, description)
        title = bank_title
    page = args.usb / (drill + ".html")
    module = args.usb / MODULE_SCRIPT
    page_text = page.read_text(encoding="utf-8")
    icons = page_icons(page_text)
    for needed in [page, module] + [args.usb / icon for icon in icons]:
        if not needed.is_file():
            raise PackageError("%s is missing: make web builds it" % needed)
    launch = drill + ".html"
    files = [launch, MODULE_SCRIPT, BANK_INDEX] + icons  # the manifest's list and the zip's
    out = args.out_folder.resolve() / ("%s-%s-scorm%s.zip" % (name, drill, args.version.replace(".", "")))
    out.parent.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="scorm-", dir=out.parent) as staging:
        folder = pathlib.Path(staging) / "package"
        folder.mkdir()
        (folder / "imsmanifest.xml").write_text(
            manifest(drill, args.version, mastery, title, description, launch, files),
            encoding="utf-8")
        (folder / launch).write_text(
            launch_page(page_text, args.version, mastery, bank),
            encoding="utf-8")
        shutil.copyfile(module, folder / MODULE_SCRIPT)
        for icon in icons:
            (folder / icon).parent.mkdir(exist_ok=True)
            shutil.copyfile(args.usb / icon, folder / icon)
        # The page looks for the banks a site lists; a package lists none, as a site
        # without banks does, so the page finds an empty list rather than no file.
        (folder / BANK_INDEX).parent.mkdir()
        (folder / BANK_INDEX).write_text("", encoding="utf-8")
        partial = pathlib.Path(staging) / out.name
        subprocess.run(["zip", "-q", "-X", "-r", str(partial), "imsmanifest.xml"] + files,
                       cwd=folder, check=True)
        os.replace(partial, out)  # the old package stays until the new one is whole
    print("%s: %s (SCORM %s, pass mark %d%%)" % (out, title, args.version, mastery))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--usb", type=pathlib.Path, required=True)
    parser.add_argument("--drill", choices=sorted(DRILLS))
    parser.add_argument("--version", choices=["1.2", "2004"], required=True)
    parser.add_argument("--out-folder", type=pathlib.Path, required=True)
    parser.add_argument("--mastery", default=str(DEFAULT_MASTERY))
    parser.add_argument("--bank")
    parser.add_argument("--bank-check", type=pathlib.Path)
    args = parser.parse_args()
    if bool(args.bank) == bool(args.drill):
        parser.error("give either --drill or --bank")
    if args.bank and not args.bank_check:
        parser.error("--bank needs --bank-check")
    try:
        build(args)
    except PackageError as error:
        print(error, file=sys.stderr)
        return error.status
    except (OSError, subprocess.CalledProcessError) as error:
        print("the package cannot be made: %s" % error, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
