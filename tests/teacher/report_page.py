"""The class report page read back as a teacher sees it: its tables' rows as texts.

Shared by the command's test and the browser's, so both read the page the same way.
"""

import html.parser


class ReportReader(html.parser.HTMLParser):
    """Collects each table's rows (cell texts, by the table's id), the broken lines' list,
    every element's tag, and what the page would load from elsewhere."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.tables = {}
        self.broken = []
        self.tags = []
        self.inside_tags = {}  # a cell's elements, by table id, row and cell
        self.loads = []
        self._table = None
        self._row = None
        self._cell = None
        self._in_broken = False
        self._item = None

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        self.tags.append(tag)
        for name in ("src", "href", "action", "data", "srcset", "poster"):
            if name in attrs:
                self.loads.append("%s %s=%s" % (tag, name, attrs[name]))
        if tag == "script":
            self.loads.append("a script")
        if tag == "table":
            self._table = attrs.get("id", "")
            self.tables[self._table] = []
        elif tag == "tr" and self._table is not None:
            self._row = []
        elif tag in ("td", "th") and self._row is not None:
            self._cell = ""
        elif self._cell is not None:
            self.inside_tags.setdefault(self._table, []).append(tag)
        if tag == "section" and attrs.get("id") == "broken":
            self._in_broken = True
        if tag == "li" and self._in_broken:
            self._item = ""

    def handle_endtag(self, tag):
        if tag in ("td", "th") and self._cell is not None:
            self._row.append(" ".join(self._cell.split()))
            self._cell = None
        elif tag == "tr" and self._row is not None:
            self.tables[self._table].append(self._row)
            self._row = None
        elif tag == "table":
            self._table = None
        elif tag == "li" and self._item is not None:
            self.broken.append(" ".join(self._item.split()))
            self._item = None
        elif tag == "section":
            self._in_broken = False

    def handle_data(self, data):
        if self._cell is not None:
            self._cell += data
        if self._item is not None:
            self._item += data


def read_report(text):
    reader = ReportReader()
    reader.feed(text)
    reader.close()
    if "url(" in text or "@import" in text:
        reader.loads.append("a style loading a file")
    return reader


# What the committed fixture class_results.csv must give, worked out by hand from its lines:
# each pupil's lessons, latest and best; the most missed sentence first; each day's average.
FIXTURE_PUPILS = [
    ["Anna Lee", "2", "40%", "50%"],        # "anna lee" and "Anna Lee" are one pupil
    ["José Núñez", "3", "70%", "80%"],      # the latest by date, not by the file's order
    ["<b>Mia</b> O'Neil", "2", "95%", "95%"],
]
FIXTURE_MOST_MISSED = ["tense, built-in", "3", "will rain", "3"]
FIXTURE_MOST_MISSED_GIVEN = ["rains", "×2", "rained"]
FIXTURE_DAYS = [["2026-03-10", "2", "75%"], ["2026-03-11", "2", "65%"],
                ["2026-03-12", "3", "68%"]]
FIXTURE_BROKEN = ["Line 7: 4 fields where a lesson's line has 9"]


def fixture_faults(report):
    """What differs between a report read back and what the fixture must give; report has
    the reader's tables, broken, inside_tags and loads (a browser's reading has them too)."""
    faults = []

    def compare(what, got, wanted):
        if got != wanted:
            faults.append("%s: got %r, wanted %r" % (what, got, wanted))

    pupils = [row[:4] for row in report.tables.get("pupils", [])[1:]]
    compare("the pupils' rows (name, lessons, latest, best)", pupils, FIXTURE_PUPILS)
    missed = report.tables.get("missed", [])[1:]
    compare("the most missed sentence", missed[0][:4] if missed else None, FIXTURE_MOST_MISSED)
    if missed:
        given = missed[0][4]
        for part in FIXTURE_MOST_MISSED_GIVEN:
            if part not in given:
                faults.append("the wrong answers given %r lack %r" % (given, part))
    compare("the days' rows", report.tables.get("days", [])[1:], FIXTURE_DAYS)
    compare("the lines left out", report.broken, FIXTURE_BROKEN)
    compare("elements inside the pupils' cells other than the score chart",
            [tag for tag in report.inside_tags.get("pupils", []) if tag not in ("svg", "rect", "line")],
            [])
    compare("what the page loads from elsewhere", report.loads, [])
    return faults
