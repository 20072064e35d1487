#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

"""The history of `corvale track` on a private X display: a kill -9 loses at
most what was not yet committed, the restart adds the rest to the database
once and says so; reports of the day, the timeline and the history CSV agree
with the database; clearing the timers keeps the history; prune removes it;
the file is private; a corrupt history is kept as it is while tracking goes
on. The history commits every half second here (CORVALE_HISTORY_COMMIT_SECONDS).
Usage: track_history.py PATH-TO-CORVALE"""

import csv
import json
import os
import pathlib
import plistlib
import signal
import stat
import subprocess
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "support"))
import xdesktop  # noqa: E402
from checks import check, finish, near  # noqa: E402

CORVALE = os.path.abspath(sys.argv[1])


def stored(path):
    if not path.exists():
        return {}
    with open(path, "rb") as f:
        root = plistlib.load(f)
    return {entry["App"]["Name"]: entry["App"]["ActiveTime"] for entry in root["Apps"]}


def report_today(home):
    result = home.run("report", "--today", "--format", "json")
    check(result.returncode == 0, f"report --today: {result.stderr!r}")
    return {app["name"]: app["seconds"] for app in json.loads(result.stdout)["apps"]} if result.returncode == 0 else {}


def test_kill_and_recover(home, alpha, beta):
    alpha.activate()
    start = time.monotonic()
    tracker = home.start("track", "--quiet", stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    time.sleep(2.0)
    beta.activate()
    time.sleep(2.0)
    # Committed a moment ago: a running tracker's bookings reach `report`.
    running = home.run("report", "--format", "json")
    seen = {app["name"]: app["activeTime"] for app in json.loads(running.stdout)["apps"]} if running.returncode == 0 else {}
    near(seen.get("HistA"), 2.0, "report shows what the running tracker committed")
    tracker.send_signal(signal.SIGKILL)
    tracker.wait()
    killed_after = time.monotonic() - start
    check(stored(home.main).get("HistA", 0) < 0.5, "the database was not saved before the kill")

    history = home.main.parent / "History.sqlite"
    files = list(history.parent.glob("History.sqlite*"))
    check(history.exists() and all(stat.S_IMODE(f.stat().st_mode) == 0o600 for f in files),
          f"History.sqlite and its log are private (0600): {[(f.name, oct(f.stat().st_mode)) for f in files]}")

    first = home.run("track", "--for", "0.5", "--quiet")
    check(first.returncode == 0 and "recovered" in first.stderr and "after the last save" in first.stderr,
          f"the restart tells of the recovery: {first.stderr!r}")
    times = stored(home.main)
    near(times.get("HistA"), 2.0, "the first application's time is recovered")
    # Beta was in front to the kill and for the half second after the restart;
    # at most what grew since the last commit is lost: while only the interval
    # in front grows, two periods (a second).
    near(times.get("HistB"), killed_after - 2.0 + 0.5 - 0.5, "the second application's time is recovered")

    second = home.run("track", "--for", "0.5", "--quiet")
    check("recovered" not in second.stderr, f"told once: {second.stderr!r}")
    again = stored(home.main)
    near(again.get("HistA"), times.get("HistA", 0), "nothing counted twice", 0.05)
    near(again.get("HistB", 0) - times.get("HistB", 0), 0.5, "the third run books only its own time", 0.3)
    return again


def test_reports(home, times):
    today = report_today(home)
    for app in ("HistA", "HistB"):
        near(today.get(app), times.get(app), f"report --today agrees with the database for {app}", 0.3)

    timeline = home.run("timeline", "--format", "json")
    entries = json.loads(timeline.stdout) if timeline.returncode == 0 else []
    check(timeline.returncode == 0 and entries, f"timeline: {timeline.stderr!r}")
    check(all(entries[i]["end"] <= entries[i + 1]["start"] for i in range(len(entries) - 1)),
          "timeline entries do not overlap")
    near(sum(e["seconds"] for e in entries if e["app"] == "HistA"), times.get("HistA"), "timeline of HistA", 0.3)

    out = home.root / "history.csv"
    exported = home.run("export-csv", str(out), "--history")
    check(exported.returncode == 0, f"export-csv --history: {exported.stderr!r}")
    rows = list(csv.reader(out.read_text(encoding="utf-8").splitlines()))
    check(rows and rows[0] == ["Date", "Application", "Window", "Seconds", "Duration"], f"CSV header: {rows[:1]}")
    check(all(len(r) == 5 and all(r) for r in rows), "every column filled")
    check(any(r[1] == "HistA" and r[2] == "Alpha doc" for r in rows[1:]), f"a row per day, app and window: {rows}")

    check(home.run("clear", "--yes").returncode == 0, "clear")
    check(stored(home.main).get("HistA") is None, "the timers are cleared")
    near(report_today(home).get("HistA"), times.get("HistA"), "the history outlives a clear", 0.3)

    tomorrow = time.strftime("%Y-%m-%d", time.gmtime(time.time() + 86400))
    pruned = home.run("history", "prune", "--before", tomorrow)
    check(pruned.returncode == 0, f"prune: {pruned.stderr!r}")
    check(report_today(home) == {}, "pruned away")
    check(home.run("history", "prune").returncode == 2, "prune needs --before")


def test_import_after_kill(home, alpha):
    """An import replaces the timers: what a killed run committed is not added to them later."""
    backup = home.root / "backup.cvd"
    alpha.activate()
    check(home.run("track", "--for", "0.5", "--quiet").returncode == 0, "a clean run")
    backup.write_bytes(home.main.read_bytes())
    imported = stored(backup)
    tracker = home.start("track", "--quiet", stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1.5)
    tracker.send_signal(signal.SIGKILL)
    tracker.wait()
    check(home.run("import", str(backup), "--yes").returncode == 0, "import")
    report = home.run("report", "--format", "json")
    shown = {app["name"]: app["activeTime"] for app in json.loads(report.stdout)["apps"]} if report.returncode == 0 else {}
    near(shown.get("HistA"), imported.get("HistA"), "the report shows the imported timers alone", 0.01)
    after = home.run("track", "--for", "0.3", "--quiet")
    check("recovered" not in after.stderr, f"nothing is recovered into the imported timers: {after.stderr!r}")
    near(report_today(home).get("HistA", 0) - imported.get("HistA", 0), 1.8, "the history keeps the killed run", 0.6)


def test_files_taken_away(home, alpha):
    """The log, then the file itself, removed while the tracker runs, and then a kill: the next start
    recovers all but the last commit, and the tracker said what happened, once."""
    history = home.main.parent / "History.sqlite"
    for taken, said in ((pathlib.Path(str(history) + "-wal"), "lost its log while tracking"),
                        (history, "was removed while tracking")):
        check(home.run("track", "--for", "0.3", "--quiet").returncode == 0, "a clean run first")
        before = stored(home.main).get("HistA", 0)
        alpha.activate()
        tracker = home.start("track", "--quiet", stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        started = time.monotonic()
        time.sleep(1.5)
        taken.unlink()
        time.sleep(1.5)
        tracker.send_signal(signal.SIGKILL)
        _, err = tracker.communicate()
        tracked = time.monotonic() - started
        err = err.decode()
        check(err.count(said) == 1, f"{taken.name}: the tracker says so once: {err!r}")
        after = home.run("track", "--for", "0.3", "--quiet")
        check("recovered" in after.stderr, f"{taken.name}: the time after the last save comes back: {after.stderr!r}")
        # Nothing but the interval in front grew: at most two periods are lost.
        near(stored(home.main).get("HistA", 0) - before, tracked + 0.3 - 0.5,
             f"{taken.name}: at most two commit periods are lost", 0.8)


def test_locked_history(home, alpha):
    """Another program holds the history's write lock for the whole run."""
    import sqlite3
    history = home.main.parent / "History.sqlite"
    holder = sqlite3.connect(str(history), isolation_level=None)
    holder.execute("BEGIN EXCLUSIVE")
    before = stored(home.main).get("HistA", 0)
    alpha.activate()
    started = time.monotonic()
    result = home.run("track", "--for", "1.5", "--quiet")
    took = time.monotonic() - started
    holder.execute("ROLLBACK")
    holder.close()
    check(result.returncode == 0, f"tracking goes on with a locked history: {result.returncode} {result.stderr!r}")
    check("history could not be written" in result.stderr and "locked" in result.stderr
          and result.stderr.count("could not be written") == 1, f"it says so, once: {result.stderr!r}")
    near(stored(home.main).get("HistA", 0) - before, 1.5, "the database is written as ever")
    check(took < 8.0, f"a locked history holds the stop up only briefly: {took:.1f} s")
    check(history.exists(), "the locked file is kept")


def test_corrupt_history(home, alpha):
    history = home.main.parent / "History.sqlite"
    for suffix in ("-wal", "-shm"):
        pathlib.Path(str(history) + suffix).unlink(missing_ok=True)
    garbage = b"this is not a database " * 200
    history.write_bytes(garbage)
    before = stored(home.main).get("HistA", 0)
    alpha.activate()
    result = home.run("track", "--for", "1", "--quiet")
    check(result.returncode == 0, f"tracking goes on with a corrupt history: {result.returncode} {result.stderr!r}")
    check("history could not be opened" in result.stderr and "History.sqlite" in result.stderr,
          f"it says so: {result.stderr!r}")
    near(stored(home.main).get("HistA", 0) - before, 1.0, "the database is written as ever")
    check(history.read_bytes() == garbage, "the corrupt file is kept as it was")
    report = home.run("report", "--today")
    check(report.returncode == 2 and "History.sqlite" in report.stderr, f"report of days names the file: {report.stderr!r}")


def main():
    xdesktop.run_on_private_display()
    home = xdesktop.Home(CORVALE)
    home.env["CORVALE_HISTORY_COMMIT_SECONDS"] = "0.5"
    try:
        alpha = xdesktop.Window("HistA", "Alpha doc")
        beta = xdesktop.Window("HistB", "Beta doc")
        times = test_kill_and_recover(home, alpha, beta)
        test_reports(home, times)
        test_import_after_kill(home, alpha)
        test_files_taken_away(home, alpha)
        test_locked_history(home, alpha)
        test_corrupt_history(home, alpha)
    finally:
        xdesktop.stop_all()
        home.remove()
    finish("history")


main()
