#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

"""The view commands of `corvale` (report with search, cutoff, project and the
four renderings; projects; sum) on a database and a projects file written by
Python's plistlib. Usage: cli_views.py PATH-TO-CORVALE"""

import datetime
import html.parser
import json
import os
import pathlib
import plistlib
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "support"))
from checks import check, finish  # noqa: E402

CORVALE = sys.argv[1]

# Markup, quotes, an ampersand, braces, a backslash, an emoji and right-to-left text.
HOSTILE = '<b>"Tom & {Jerry}"</b> \\par 🎉 שלום'
HOSTILE_WINDOW = "</td><script>x='1'</script> {\\rtf1} مرحبا"


def node(name, seconds, uuid, renamed=None):
    record = {"Name": name, "ActiveTime": float(seconds), "UUID": uuid, "Branched": False}
    if renamed is not None:
        record["Renamed Name"] = renamed
    return record


STORE = [
    (node("Editor", 3600, b"E" * 16), [node("Report", 1800, b"R" * 16), node("Notes", 60, b"N" * 16)]),
    (node("Mail", 42, b"M" * 16), [node("Inbox", 30, b"I" * 16), node("Drafts", 12, b"D" * 16)]),
    (node("Idle", 600, b"Z" * 16), []),
    (node("Corvale", 60, b"C" * 16), []),
    (node("hostile", 90, b"H" * 16, renamed=HOSTILE), [node(HOSTILE_WINDOW, 90, b"W" * 16)]),
]
PROJECTS = [
    {"Label": "Client", "Subtree": [b"M" * 16, b"R" * 16, b"?" * 16], "kCVColorTagKey": 2,
     "Kept": "unknown keys travel along"},
    {"Label": "Empty", "Subtree": []},
    {"Label": HOSTILE, "Subtree": [b"H" * 16], "kCVColorTagKey": 6},
]


class User:
    """A home of its own, holding the database and, unless told not to, the projects file."""

    def __init__(self, projects=PROJECTS):
        self.home = pathlib.Path(tempfile.mkdtemp(prefix="corvale-views-"))
        self.env = dict(os.environ, HOME=str(self.home), XDG_DATA_HOME=str(self.home / "data"),
                        XDG_CONFIG_HOME=str(self.home / "config"), LANG="C.UTF-8", TZ="UTC")
        self.env.pop("XDG_DOCUMENTS_DIR", None)
        database = self.home / "data" / "Corvale" / "Primary Database.cvd"
        database.parent.mkdir(parents=True)
        with open(database, "wb") as f:
            plistlib.dump({"Version": "1.5", "Apps": [{"App": a, "Windows": w} for a, w in STORE],
                           "LastResetDate": datetime.datetime(2024, 1, 15, 8, 30)}, f, fmt=plistlib.FMT_XML)
        if projects is not None:
            (self.home / "Documents").mkdir()
            with open(self.home / "Documents" / "Corvale Projects", "wb") as f:
                plistlib.dump(projects, f, fmt=plistlib.FMT_BINARY)

    def run(self, *arguments):
        return subprocess.run([CORVALE, *arguments], env=self.env, capture_output=True, text=True, timeout=60)

    def out(self, *arguments):
        result = self.run(*arguments)
        check(result.returncode == 0, f"{arguments} exits 0: {result.stderr}")
        return result.stdout

    def report(self, *arguments):
        text = self.out("report", "--format", "json", *arguments)
        return json.loads(text)["apps"] if text else []

    def files(self):
        return sorted((str(p.relative_to(self.home)), p.stat().st_mtime_ns) for p in self.home.rglob("*"))


def shape(apps):
    """Each row's name with its listed windows' names (None for a row without windows)."""
    return [(a["name"], None if "windows" not in a else [w["name"] for w in a["windows"]]) for a in apps]


def test_search_cutoff_and_project(user):
    before = user.files()
    everything = user.report()
    check(shape(everything)[:2] == [("Editor", ["Report", "Notes"]), ("Idle", [])], f"all: {shape(everything)}")
    # The application row of a pruned view keeps its whole time.
    inbox = user.report("--search", "inBOX")
    check(shape(inbox) == [("Mail", ["Inbox"])] and inbox[0]["activeTime"] == 42, f"search inbox: {inbox}")
    check(shape(user.report("--search", "mail")) == [("Mail", ["Inbox", "Drafts"])], "a matching app is whole")
    check(shape(user.report("--search", "שלום")) == [("hostile", [HOSTILE_WINDOW])], "right-to-left search")
    check(user.report("--search", "nothing at all") == [], "nothing found")
    check(shape(user.report("--cutoff", "100")) == [("Editor", ["Report", "Notes"]), ("Idle", [])],
          "cutoff 100 keeps apps above it with every window")
    check([a["name"] for a in user.report("--cutoff", "60")] == ["Editor", "Idle", "hostile", "Corvale"],
          "a node whose time equals the cutoff stays")
    check(user.report("--cutoff", "100", "--search", "inbox") == [], "a match below the cutoff is not shown")

    client = user.report("--project", "Client")
    check(shape(client) == [("Report", None), ("Mail", ["Inbox", "Drafts"])], f"project: {shape(client)}")
    check(shape(user.report("--project", "Client", "--search", "report")) == [("Report", None)],
          "a project is searched")
    cut = user.run("report", "--format", "json", "--project", "Client", "--cutoff", "1000")
    check(cut.returncode == 0 and len(json.loads(cut.stdout)["apps"]) == 2 and "cutoff" in cut.stderr,
          f"the cutoff does not apply to a project, and says so: {cut.stderr}")
    check(user.report("--project", "Empty") == [], "an empty project")
    check(user.report("--project", "All Timers") == everything, "All Timers by its label")
    check(shape(user.report("--project", HOSTILE)) == [("hostile", [HOSTILE_WINDOW])], "a hostile label")

    table = user.out("report", "--project", "Client").splitlines()
    check(table == ["Report    00:30:00", "Mail      00:00:42", "  Inbox   00:00:30", "  Drafts  00:00:12"],
          f"project table: {table}")
    for bad in (["--project", "Nope"], ["--cutoff", "abc"], ["--cutoff", "-5"], ["--cutoff"], ["--format", "xml"],
                ["--search"]):
        result = user.run("report", *bad)
        check(result.returncode == 2 and "usage" in result.stderr, f"usage error {bad}: {result.stderr}")
    user.out("projects")
    user.out("sum", "--project", "Client")
    check(user.files() == before, "the view commands write nothing, not even the registry")


class Cells(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.rows, self.inside = [], False

    def handle_starttag(self, tag, attrs):
        if tag == "tr":
            self.rows.append([])
        elif tag in ("td", "th"):
            self.inside = True
            self.rows[-1].append("")

    def handle_endtag(self, tag):
        if tag in ("td", "th"):
            self.inside = False

    def handle_data(self, data):
        if self.inside:
            self.rows[-1][-1] += data


def test_renderings(user):
    parser = Cells()
    page = user.out("report", "--format", "html")
    parser.feed(page)
    check("<script>" not in page and "<b>" not in page, "markup in names is escaped")
    check(parser.rows[0] == ["Application", "Window", "Original Name", "Time"], f"heading: {parser.rows[0]}")
    check(["hostile", "", HOSTILE, "00:01:30"] in parser.rows and
          ["hostile", HOSTILE_WINDOW, HOSTILE_WINDOW, "00:01:30"] in parser.rows, f"hostile rows: {parser.rows}")
    check(["Editor", "Report", "Report", "00:30:00"] in parser.rows, "window rows")

    # Search shows Mail with Inbox only, but a copy of its row renders the whole application.
    found = user.out("report", "--format", "tsv", "--search", "inbox")
    check(found == "Mail\t\tMail\t00:00:42\nMail\tInbox\tInbox\t00:00:30\nMail\tDrafts\tDrafts\t00:00:12\n\n",
          f"tsv of the found rows: {found!r}")
    client = user.out("report", "--format", "tsv", "--project", "Client").split("\n\n")
    check("Report\t\tReport\t00:30:00" in client, f"a window entry gets its own row: {client}")
    tsv = user.out("report", "--format", "tsv", "--project", HOSTILE)
    check(tsv == f"hostile\t\t{HOSTILE}\t00:01:30\nhostile\t{HOSTILE_WINDOW}\t{HOSTILE_WINDOW}\t00:01:30\n\n",
          f"hostile tsv: {tsv!r}")

    text = user.out("report", "--format", "text").splitlines()
    check(text == ["Editor, 01:00:00", "Mail, 00:00:42", "Idle, 00:10:00", "Corvale, 00:01:00",
                   f"{HOSTILE}, 00:01:30 - hostile"], f"plain text: {text}")
    check(user.out("report", "--format", "text", "--project", "Empty") == "", "an empty project renders nothing")

    rtf = user.out("report", "--format", "rtf", "--project", HOSTILE)
    check(rtf.startswith("{\\rtf1") and rtf.isascii(), "RTF, in ASCII")
    check("\\u-10180" in rtf or "\\u55356" in rtf, "the emoji as \\u escapes of its UTF-16 pair")
    if shutil.which("unrtf"):
        path = user.home / "rows.rtf"
        path.write_text(rtf, encoding="ascii")
        read = subprocess.run(["unrtf", "--text", str(path)], capture_output=True, text=True, errors="replace")
        cells = read.stdout.replace("\t", "").replace("\n", "")
        check(read.returncode == 0 and '"Tom & {Jerry}"' in cells and "{\\rtf1}" in cells,
              f"an RTF reader reads the names: {read.stdout!r}")
        path.unlink()


def test_projects(user):
    lines = [line.split("  ") for line in user.out("projects").splitlines()]
    rows = [[cell.strip() for cell in line if cell.strip()] for line in lines]
    check(rows == [["row", "label", "colour", "members"], ["0", "All Timers", "-", "5"], ["1", "Client", "2", "3"],
                   ["2", "Empty", "0", "0"], ["3", HOSTILE, "6", "1"]], f"projects: {rows}")
    check(user.run("projects", "extra").returncode == 2, "projects takes no argument")
    bare = User(projects=None)
    check(bare.out("projects").splitlines()[1:] == ["0    All Timers  -       5"], "no projects file")
    (bare.home / "Documents").mkdir()
    (bare.home / "Documents" / "Corvale Projects").write_bytes(b"not a property list")
    check(len(bare.out("projects").splitlines()) == 2, "an unreadable projects file is an empty list")
    check(bare.run("sum", "--project", "Client").returncode == 2, "no such project without the file")
    shutil.rmtree(bare.home)


def test_sum(user):
    def sum_of(*arguments):
        return dict(line.split(": ", 1) for line in user.out("sum", *arguments).splitlines())

    # Idle (600 s) is left out of the total; Corvale itself (60 s) counts by default.
    check(sum_of() == {"mode": "1 (total)", "icon": "sidebar-time-total", "sum": "01:03:12",
                       "label": "total 01:03:12"}, f"total: {sum_of()}")
    check(sum_of("--words")["words"] == "1 hour, 3 minutes", f"words: {sum_of('--words')}")
    check(sum_of("--project", "Client") == {"mode": "2 (project)", "icon": "sidebar-time-project",
                                            "sum": "00:30:42", "label": "project 00:30:42"}, "project sum")
    found = sum_of("--search", "inbox")
    check(found["mode"] == "4 (found)" and found["sum"] == "00:00:30" and found["label"] == "found 00:00:30",
          f"only the matching window counts: {found}")
    check(sum_of("--project", "Client", "--search", "report")["sum"] == "00:30:00", "found in a project")
    check(sum_of("--search", "idle")["sum"] == "00:10:00", "the idle rule does not apply to a search")
    check(sum_of("--search", "inbox", "--cutoff", "100")["sum"] == "00:00:00", "the cutoff hides what is found")
    for key, value in (("includeIdleInSumofTimes", "true"), ("includeSelfInSumofTimes", "false")):
        check(user.run("settings", key, value).returncode == 0, f"set {key}")
    check(sum_of()["sum"] == "01:12:12", "the settings put idle time in and this program's own out")
    for bad in (["--words=yes"], ["--format", "json"], ["--project", "Nope"]):
        check(user.run("sum", *bad).returncode == 2, f"usage error {bad}")


def test_help(user):
    listing = user.out("--help")
    for command in ("report", "projects", "sum", "track", "clear"):
        check(f"\n  {command} " in listing, f"--help lists {command}")
    texts = {"": listing}
    for command in ("track", "report", "projects", "sum", "export-csv", "import", "clear", "settings"):
        texts[command] = user.out(command, "--help")
    for command, text in texts.items():
        long_lines = [line for line in text.splitlines() if len(line) > 80]
        check(not long_lines, f"{command} --help fits 80 columns: {long_lines}")
        for window_words in ("the window's", "the window shows", "mode: 1", "unless they match"):
            check(window_words not in text, f"{command} --help speaks of {window_words!r}")
    check("--format FORMAT" in texts["report"] and "html" in texts["report"], "report --help names the formats")
    check(texts["report"].startswith("Usage: corvale report [--db FILE]"), "report --help starts with its usage")


user = User()
for test in (test_search_cutoff_and_project, test_renderings, test_projects, test_sum, test_help):
    test(user)
shutil.rmtree(user.home)

finish("view command")
