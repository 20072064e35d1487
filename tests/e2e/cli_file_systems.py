#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

"""Files on file systems that refuse, each a small tmpfs in a private mount
namespace. A full one: it takes the file, is filled up (to the last byte, or
to one page left, where a write stops short before it fails), and the
command that would replace the file must fail with status 1 and the
system's reason, leave the old file byte for byte and no temporary beside
it, and (the scheduled export) keep the timers. A read-only one: the
history in it is read by the reports. Exits 77 where no mount namespace can
be made. Usage: cli_file_systems.py PATH-TO-CORVALE"""

import datetime
import os
import pathlib
import plistlib
import shutil
import sqlite3
import subprocess
import sys
import re
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "support"))
import historyfile  # noqa: E402
from checks import check, finish  # noqa: E402

CORVALE = sys.argv[1]
DATA = pathlib.Path(os.environ.get("CORVALE_TEST_DATA",
                                   pathlib.Path(__file__).resolve().parent.parent / "data")) / "database"
PROBE = os.environ.get("CORVALE_SCHEDULED_EXPORT_PROBE")
NAMESPACE = "CORVALE_IN_PRIVATE_MOUNTS"
PAGE = 4096


def enter_private_mount_namespace():
    """Runs this script again in a mount namespace of its own, where it may mount."""
    command = ["unshare", "-m"] if os.geteuid() == 0 else ["unshare", "-r", "-m"]
    probe = subprocess.run(command + ["true"], capture_output=True, text=True)
    if probe.returncode != 0:
        print(f"cli_file_systems: no private mount namespace here ({probe.stderr.strip()}); skipped")
        sys.exit(77)
    env = dict(os.environ, **{NAMESPACE: "1"})
    sys.exit(subprocess.run(command + [sys.executable, __file__, *sys.argv[1:]], env=env).returncode)


def database(count, projects):
    """A database of `count` applications (300: its files, the CSV, the registry and copies, are
    larger than a page) and as many projects."""
    apps = [{"App": {"Name": f"Application number {i}", "ActiveTime": 60.0 + i, "UUID": i.to_bytes(16, "big"),
                     "Branched": False},
             "Windows": [{"Name": f"Document {i}", "ActiveTime": 60.0 + i, "UUID": (1000 + i).to_bytes(16, "big"),
                          "Branched": False}]} for i in range(count)]
    root = {"Version": "1.5", "Apps": apps,
            "LastResetDate": datetime.datetime(2024, 1, 15, 8, 30, tzinfo=datetime.timezone.utc)}
    if projects:
        root["Projects"] = [{"Label": f"Project number {i}", "Subtree": [i.to_bytes(16, "big")],
                             "kCVColorTagKey": i % 7} for i in range(projects)]
    return plistlib.dumps(root)


class Home:
    """A user whose folders lie in a temporary directory; one of them is a small tmpfs."""

    def __init__(self, mounted):
        self.root = pathlib.Path(tempfile.mkdtemp(prefix="corvale-full-"))
        self.mount = self.root / mounted
        self.mount.mkdir(parents=True)
        subprocess.run(["mount", "-t", "tmpfs", "-o", "size=256k", "tmpfs", str(self.mount)], check=True)
        self.env = dict(os.environ, HOME=str(self.root), XDG_DATA_HOME=str(self.root / "data"),
                        XDG_CONFIG_HOME=str(self.root / "config"), LANG="C.UTF-8", TZ="UTC")
        self.env.pop("XDG_DOCUMENTS_DIR", None)
        self.small = self.root / "small.cvd"
        self.small.write_bytes(database(2, projects=1))
        self.big = self.root / "big.cvd"
        self.big.write_bytes(database(300, projects=200))

    def new(self, big):
        """The database whose content the failing command would write."""
        return str(self.big if big else self.small)

    def run(self, *arguments):
        return subprocess.run([CORVALE, *arguments], env=self.env, stdin=subprocess.DEVNULL, capture_output=True,
                              text=True)

    def fill(self, leave):
        """Fills the tmpfs up, then frees `leave` bytes again."""
        filler = self.mount / "fill"
        with open(filler, "wb", buffering=0) as f:
            try:
                while True:
                    f.write(b"\0" * PAGE)
            except OSError:
                pass
        if leave:
            os.truncate(filler, max(0, filler.stat().st_size - leave))

    def remove(self):
        subprocess.run(["umount", str(self.mount)], check=False)
        shutil.rmtree(self.root)


def temporaries(folder):
    """What an interrupted atomic write leaves: "<name>.XXXXXX"."""
    return sorted(p.name for p in folder.rglob("*") if re.search(r"\.[A-Za-z0-9]{6}$", p.name))


# Each case: the folder that is the tmpfs, what writes the old files (and
# names them) and gives the command that must fail, with a small content on
# the full disk (a write that only the flush finds failed) and a large one
# with a page left (short writes, then a failed one); what its message says;
# and the space left to try (a file that fits in a page is written there).
def export_csv(home):
    out = home.mount / "out.csv"
    first = home.run("export-csv", str(out), "--db", str(DATA / "current-version-2.cvd"))
    check(first.returncode == 0, f"export-csv writes the old file: {first.stderr}")
    return [out], lambda big: home.run("export-csv", str(out), "--db", home.new(big))


def export_history_csv(home):
    out = home.mount / "days.csv"
    out.write_bytes(b"an older export\n" * 10)
    return [out], lambda big: home.run("export-csv", str(out), "--history", "--db", home.new(big))


def imported_elsewhere(first, old_file, what):
    """An import, with the database outside the data folder, writes the old file; the next one must fail."""
    def case(home):
        database = home.root / "elsewhere" / "main.cvd"
        database.parent.mkdir()
        old = old_file(home)
        written = home.run("import", str(first), "--yes", "--db", str(database))
        check(written.returncode == 0 and old.exists(), f"import writes the old {what}: {written.stderr}")
        return [old], lambda big: home.run("import", home.new(big), "--yes", "--db", str(database))
    return case


# Beside the data folder's database, which is elsewhere in these cases.
projects_file = imported_elsewhere(DATA / "with-projects.cvd", lambda home: home.mount / "Corvale" / "Corvale Projects",
                                   "projects file")
registry = imported_elsewhere(DATA / "current-version-2.cvd", lambda home: home.root / "data" / "CorvaleUUID.plist",
                              "registry")


def main_database(home):
    main = home.root / "data" / "Corvale" / "Primary Database.cvd"
    first = home.run("import", str(DATA / "current-version-2.cvd"), "--yes")
    check(first.returncode == 0 and main.exists(), f"import writes the old database: {first.stderr}")
    return [main], lambda big: home.run("import", home.new(big), "--yes")


def settings(home):
    conf = home.root / "config" / "Corvale" / "Corvale.conf"
    first = home.run("settings", "periodicSaveDirectory", "/exports")
    check(first.returncode == 0 and conf.exists(), f"settings writes the old file: {first.stderr}")
    return [conf], lambda big: home.run("settings", "periodicSaveDirectory", "/" + "x" * (6000 if big else 20))


def scheduled_export(format_type, suffixes):
    def case(home):
        olds = []
        for suffix in suffixes:
            old = home.mount / f"2024-03-07{suffix}"
            old.write_bytes(b"last week's export\n")
            olds.append(old)
        return olds, lambda big: subprocess.run([PROBE, str(home.mount), str(format_type), str(timers(big))],
                                                env=home.env, capture_output=True, text=True)
    return case


def timers(big):
    """The timers of the scheduled export's document."""
    return 300 if big else 2


FULL_AND_ONE_PAGE = (0, PAGE)
CASES = [
    ("export-csv", "out", export_csv, "No space left on device", FULL_AND_ONE_PAGE),
    ("export-csv --history", "out", export_history_csv, "No space left on device", (0,)),
    ("projects file", "data", projects_file, "the projects could not be written", FULL_AND_ONE_PAGE),
    ("registry", "data", registry, "the UUID registry", FULL_AND_ONE_PAGE),
    ("main database", "data", main_database, "No space left on device", FULL_AND_ONE_PAGE),
    ("settings", "config", settings, "could not write the settings", FULL_AND_ONE_PAGE),
]
if PROBE:
    CASES += [(f"scheduled export, {kind}", "export", scheduled_export(number, suffixes), "No space left on device",
               FULL_AND_ONE_PAGE)
              for number, kind, suffixes in ((0, "CSV", [".csv"]), (1, "database", [".cvd"]),
                                             (2, "both", [".csv", ".cvd"]))]


def test_read_only_history():
    """A healthy history in a folder nobody may write (a read-only mount: root too) is read."""
    home = Home("data")
    try:
        first = home.run("import", str(DATA / "current-version-2.cvd"), "--yes")
        check(first.returncode == 0, f"import: {first.stderr}")
        history = home.mount / "Corvale" / "History.sqlite"
        now = int(time.time() * 1000)
        with sqlite3.connect(history) as db:
            db.executescript(HISTORY_SCHEMA)
            db.execute("INSERT INTO nodes VALUES(1, x'01', 'Editor', 'Editor')")
            db.execute("INSERT INTO intervals VALUES(1, ?, ?, 1, NULL, 0)", (now - 61000, now - 1000))
        db.close()
        subprocess.run(["mount", "-o", "remount,ro", str(home.mount)], check=True)
        today = home.run("report", "--today", "--format", "json")
        check(today.returncode == 0 and '"seconds": 60' in today.stdout,
              f"report --today reads it: {today.returncode} {today.stdout!r} {today.stderr!r}")
        report = home.run("report")
        check(report.returncode == 0 and report.stderr == "", f"report adds it without a word: {report.stderr!r}")
    finally:
        home.remove()


# As Corvale makes it.
HISTORY_SCHEMA = historyfile.SCHEMA


def main():
    if os.environ.get(NAMESPACE) != "1":
        enter_private_mount_namespace()
    test_read_only_history()
    if not PROBE:
        print("cli_file_systems: CORVALE_SCHEDULED_EXPORT_PROBE is not set; the scheduled export is not tried")
    for name, mounted, prepare, message, levels in CASES:
        for leave in levels:
            what = f"{name}, {'full' if leave == 0 else 'one page left'}"
            home = Home(mounted)
            try:
                olds, failing = prepare(home)
                before = {path: path.read_bytes() for path in olds if path.exists()}
                check(len(before) == len(olds), f"{what}: the old files are there")
                home.fill(leave)
                result = failing(leave > 0)
                output = result.stdout + result.stderr
                if name.startswith("scheduled export"):
                    check("exported: no" in result.stdout, f"{what}: the export says it failed: {output!r}")
                    check(f"timers: {timers(leave > 0) * 60}\n" in result.stdout,
                          f"{what}: the timers are kept: {output!r}")
                    check("error: " in result.stdout and message in result.stdout,
                          f"{what}: the user is told why: {output!r}")
                else:
                    check(result.returncode == 1, f"{what}: status 1, not {result.returncode}: {output!r}")
                    check(message in result.stderr, f"{what}: the message says {message!r}: {result.stderr!r}")
                for path, old in before.items():
                    check(path.read_bytes() == old, f"{what}: {path.name} is as it was")
                check(temporaries(home.root) == [], f"{what}: no temporary left: {temporaries(home.root)}")
            finally:
                home.remove()
    finish("file-system")


if __name__ == "__main__":
    main()
