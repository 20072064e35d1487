#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

"""The database commands of `corvale`, checked with Python's plistlib as an
independent reader. Usage: cli_database.py PATH-TO-CORVALE"""

import datetime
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
DATA = pathlib.Path(os.environ.get("CORVALE_TEST_DATA",
                                   pathlib.Path(__file__).resolve().parent.parent / "data")) / "database"


class Home:
    """A user whose every folder lies in a temporary directory."""

    def __init__(self):
        self.root = pathlib.Path(tempfile.mkdtemp(prefix="corvale-db-"))
        self.env = dict(os.environ, HOME=str(self.root), XDG_DATA_HOME=str(self.root / "data"),
                        XDG_CONFIG_HOME=str(self.root / "config"), LANG="C.UTF-8", TZ="UTC")
        self.env.pop("XDG_DOCUMENTS_DIR", None)
        self.main = self.root / "data" / "Corvale" / "Primary Database.cvd"
        self.projects = self.root / "data" / "Corvale" / "Corvale Projects"

    def run(self, *arguments, stdin=subprocess.DEVNULL):
        if isinstance(stdin, str):
            return subprocess.run([CORVALE, *arguments], env=self.env, input=stdin, capture_output=True, text=True)
        return subprocess.run([CORVALE, *arguments], env=self.env, stdin=stdin, capture_output=True, text=True)

    def files(self):
        return sorted(str(p.relative_to(self.root)) for p in self.root.rglob("*") if p.is_file())

    def backup(self, n=None):
        suffix = "" if n is None else f" {n}"
        return self.main.with_name(f"Primary Database - Import Backup{suffix}.cvd")

    def remove(self):
        shutil.rmtree(self.root)


def load(path):
    with open(path, "rb") as f:
        return plistlib.load(f)


def report(home, *arguments):
    result = home.run("report", "--format", "json", *arguments)
    check(result.returncode == 0, f"report {arguments} exits 0: {result.stderr}")
    return json.loads(result.stdout) if result.returncode == 0 else {"apps": []}


def test_report():
    home = Home()
    empty = home.run("report")
    check(empty.returncode == 0 and empty.stdout == "", "a missing database reports an empty store")
    check(home.files() == [], f"report writes nothing: {home.files()}")

    table = home.run("report", "--db", str(DATA / "current-version-2.cvd"))
    check(table.stdout.splitlines() == ["Editor    01:00:00", "  Report  00:30:00", "  Notes   00:01:00",
                                        "Mail      00:00:42"], f"table, largest first: {table.stdout!r}")

    data = report(home, "--db", str(DATA / "current-version-2.cvd"))
    check(data["version"] == "2.0", "the file's version")
    check(data["lastResetDate"] == "2024-01-15T08:30:00Z", f"reset date in UTC: {data['lastResetDate']}")
    editor = data["apps"][0]
    check(editor["name"] == "Editor" and editor["renamedName"] is None and editor["branched"] is False,
          f"application fields: {editor}")
    check(editor["uuid"] == "45" * 16 and editor["activeTime"] == 3600.5, f"uuid and time: {editor}")
    check([w["name"] for w in editor["windows"]] == ["Report", "Notes"], "windows largest first")
    check("windows" not in editor["windows"][0], "windows have no windows")

    renamed = report(home, "--db", str(DATA / "renamed.cvd"))["apps"][0]
    check(renamed["renamedName"] == "My Editor" and renamed["windows"][0]["renamedName"] == "Quarterly",
          "renamed nodes")
    odd = report(home, "--db", str(DATA / "odd-uuid.cvd"))["apps"][0]
    check(odd["uuid"] == "010203" and odd["windows"][0]["uuid"] == bytes(range(20)).hex(), "UUIDs keep their length")
    frozen = report(home, "--db", str(DATA / "frozen-same-name.cvd"))["apps"][0]["windows"]
    check(sorted((w["name"], w["branched"]) for w in frozen) ==
          [("Report", False), ("Report (Frozen 1/2/24)", True), ("Report (Frozen 1/2/24)", True)],
          "two frozen windows of one name")
    flat = report(home, "--db", str(DATA / "flat.cvd"))
    check(flat["version"] is None and [(a["name"], a["activeTime"]) for a in flat["apps"]] ==
          [("Editor", 120), ("Mail", 30), ("Frac", 1.5)], f"flat layout: {flat}")
    check(report(home, "--db", str(DATA / "empty-dictionary.cvd"))["apps"] == [], "empty dictionary")

    for name in ("malformed.cvd", "root-array.cvd", "flat-apps-array.cvd"):
        copy = home.root / name
        shutil.copy(DATA / name, copy)
        result = home.run("report", "--db", str(copy))
        check(result.returncode == 2 and str(copy) in result.stderr, f"report of {name} exits 2: {result.stderr}")
        check(copy.read_bytes() == (DATA / name).read_bytes(), f"{name} untouched")
    check(home.files() == ["flat-apps-array.cvd", "malformed.cvd", "root-array.cvd"], f"nothing else: {home.files()}")

    for bad in (["--format", "xml"], ["--bogus"], ["extra"], ["--db"]):
        check(home.run("report", *bad).returncode == 2, f"usage error {bad}")
    home.remove()


def test_round_trip():
    home = Home()
    result = home.run("import", str(DATA / "renamed.cvd"), "--yes")
    check(result.returncode == 0, f"import: {result.stderr}")
    written = load(home.main)
    check(list(written) == ["Version", "Apps", "LastResetDate"], f"root keys in order, no Projects: {list(written)}")
    check(written["Version"] == "1.5", "version 1.5")
    check(written["LastResetDate"] == datetime.datetime(2024, 1, 15, 8, 30), "reset date kept")
    entry = written["Apps"][0]
    check(list(entry) == ["App", "Windows"], "entry keys")
    app = entry["App"]
    check(list(app) == ["Name", "ActiveTime", "UUID", "Branched", "Renamed Name"], f"node keys: {list(app)}")
    check(type(app["ActiveTime"]) is float and type(app["UUID"]) is bytes and type(app["Branched"]) is bool,
          "node value types")
    check(app == {"Name": "Editor", "ActiveTime": 90.0, "UUID": b"E" * 16, "Branched": False,
                  "Renamed Name": "My Editor"}, f"application record: {app}")
    check(entry["Windows"] == load(DATA / "renamed.cvd")["Apps"][0]["Windows"], "window records unchanged")

    home.run("import", str(DATA / "flat.cvd"), "--yes")
    flat = load(home.main)
    check("Version" in flat and sorted((e["App"]["Name"], e["App"]["ActiveTime"], e["Windows"]) for e in flat["Apps"])
          == [("Editor", 120.0, []), ("Frac", 1.5, []), ("Mail", 30.0, [])], "a flat file comes back current")
    home.remove()


def test_import_backups():
    home = Home()
    home.run("import", str(DATA / "current-version-2.cvd"), "--yes")
    first = home.backup().read_bytes()
    check(load(home.backup())["Apps"] == [], "the first backup holds the (empty) store before the import")

    declined = home.run("import", str(DATA / "with-projects.cvd"), stdin="n\n")
    check(declined.returncode == 1 and not home.backup(2).exists(), "answering no imports nothing")
    unasked = home.run("import", str(DATA / "with-projects.cvd"))
    check(unasked.returncode == 2 and "--yes" in unasked.stderr, "no standard input: no import")

    accepted = home.run("import", str(DATA / "with-projects.cvd"), stdin="y\n")
    check(accepted.returncode == 0, f"answering yes imports: {accepted.stderr}")
    check(load(home.projects) == [{"Label": "Work", "Subtree": [b"M" * 16], "kCVColorTagKey": 2}],
          "the projects of the file")
    second = load(home.backup(2))
    check([e["App"]["Name"] for e in second["Apps"]] == ["Editor", "Mail"], "backup 2 holds the timers before it")
    check(second["Projects"] == [], "a backup carries the projects it may lose")

    home.run("import", str(DATA / "renamed.cvd"), "--yes")
    third = load(home.backup(3))
    check([e["App"]["Name"] for e in third["Apps"]] == ["Mail"] and len(third["Projects"]) == 1,
          "backup 3 holds the timers and projects before it")
    check(home.backup().read_bytes() == first, "the first backup never changes")
    check(not home.backup(4).exists(), "one backup per import")

    bad = home.run("import", str(DATA / "malformed.cvd"), "--yes")
    check(bad.returncode == 2 and not home.backup(4).exists(), "a malformed file imports nothing")
    home.remove()


def test_unreadable_main_database():
    home = Home()
    home.main.parent.mkdir(parents=True)
    shutil.copy(DATA / "malformed.cvd", home.main)
    for command in (["clear", "--yes"], ["export-csv", str(home.root / "out.csv")]):
        result = home.run(*command)
        check(result.returncode == 2, f"{command[0]} on an unreadable database exits 2")
    check(home.main.read_bytes() == (DATA / "malformed.cvd").read_bytes(), "the unreadable file is untouched")

    result = home.run("import", str(DATA / "renamed.cvd"), "--yes")
    check(result.returncode == 0, f"an import keeps the unreadable file aside: {result.stderr}")
    aside = list(home.main.parent.glob("Primary Database.cvd.unreadable-*"))
    check(len(aside) == 1 and aside[0].read_bytes() == (DATA / "malformed.cvd").read_bytes(),
          f"moved aside whole: {aside}")
    check(load(home.main)["Apps"][0]["App"]["Name"] == "Editor", "the import is written")
    home.remove()


def test_clear():
    home = Home()
    home.run("import", str(DATA / "current-version-2.cvd"), "--yes")
    check(home.run("clear", stdin="no\n").returncode == 1, "answering no clears nothing")
    check(len(load(home.main)["Apps"]) == 2, "still two applications")
    before = datetime.datetime.utcnow().replace(microsecond=0)
    result = home.run("clear", stdin="y\n")
    check(result.returncode == 0, f"clear: {result.stderr}")
    cleared = load(home.main)
    check(cleared["Apps"] == [] and cleared["LastResetDate"] >= before, "emptied, reset now")
    check(list(cleared) == ["Version", "Apps", "LastResetDate"], "no Projects")
    check(result.stdout == f"Cleared 2 application timers and 2 window timers (01:00:42 in all) in {home.main}\n",
          f"clear says what it cleared: {result.stdout!r}")
    home.remove()


def test_given_database_must_exist():
    home = Home()
    missing = home.root / "typo.cvd"
    for command in (["report"], ["sum"], ["export-csv", str(home.root / "out.csv")], ["clear", "--yes"]):
        result = home.run(*command, "--db", str(missing))
        check(result.returncode == 2 and result.stderr.startswith("corvale: ") and str(missing) in result.stderr,
              f"{command[0]} --db of a missing file: {result.returncode} {result.stderr!r}")
    check(home.files() == [], f"nothing written: {home.files()}")
    check(home.run("report").returncode == 0, "the default database may be absent")
    home.remove()


def test_import_of_nothing_is_refused():
    home = Home()
    home.run("import", str(DATA / "current-version-2.cvd"), "--yes")
    registry = home.root / "CorvaleUUID.plist"
    registry.write_bytes(plistlib.dumps({"TimeStoreAppEditor": b"E" * 16, "TimeStoreWindowReport": b"R" * 16}))
    result = home.run("import", str(registry), "--yes")
    check(result.returncode == 2 and "nothing that can be read as a timer" in result.stderr,
          f"a registry file is no database: {result.returncode} {result.stderr!r}")
    check(not home.backup(2).exists(), "no backup for a refused import")
    check(len(load(home.main)["Apps"]) == 2, "the timers stay")
    home.remove()


def test_export_csv():
    home = Home()
    out = home.root / "times.csv"
    result = home.run("export-csv", str(out), "--db", str(DATA / "current-version-2.cvd"))
    check(result.returncode == 0, f"export-csv: {result.stderr}")
    expected = ("Total,Per Application,,Per Window\n"
                "01:00:42,Application,Time,Window,Time\n"
                ',"Editor",01:00:00,"Report",00:30:00\n'
                ',,,"Notes",00:01:00\n'
                ',"Mail",00:00:42,,\n')
    check(out.read_bytes() == b"\xff\xfe" + expected.encode("utf-16-le"), f"CSV bytes: {out.read_bytes()!r}")
    failed = home.run("export-csv", str(home.root / "missing" / "times.csv"))
    check(failed.returncode == 1 and "Error Exporting" in failed.stderr, f"a failed export: {failed.stderr}")
    check(all(line.startswith("corvale: ") for line in failed.stderr.splitlines()) and "times.csv" in failed.stderr,
          f"one style of message, naming the file: {failed.stderr!r}")
    check(home.run("export-csv").returncode == 2, "OUT is required")
    home.remove()


for test in (test_report, test_round_trip, test_import_backups, test_unreadable_main_database, test_clear,
             test_given_database_must_exist, test_import_of_nothing_is_refused, test_export_csv):
    test()

finish("database command")
