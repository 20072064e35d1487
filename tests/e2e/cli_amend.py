#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

"""`corvale amend` on a private X display, to the second: beside a running
`corvale track` it amends the history, which the tracker takes into its
timers, and refuses the stretch being booked and the future; with no tracker
it writes the database at once. After each change the database, `report
--today` and the timeline agree, and a restart counts nothing twice.
Usage: cli_amend.py PATH-TO-CORVALE"""

import json
import os
import pathlib
import plistlib
import signal
import subprocess
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "support"))
import xdesktop  # noqa: E402
from checks import check, finish, near  # noqa: E402

CORVALE = os.path.abspath(sys.argv[1])


def stored(home):
    """Application -> seconds, and "App/Window" -> seconds, as the file holds them."""
    if not home.main.exists():
        return {}
    with open(home.main, "rb") as f:
        root = plistlib.load(f)
    times = {}
    for entry in root["Apps"]:
        name = entry["App"]["Name"]
        times[name] = entry["App"]["ActiveTime"]
        for window in entry.get("Windows", []):
            times[name + "/" + window["Name"]] = window["ActiveTime"]
    return times


def report_today(home):
    result = home.run("report", "--today", "--format", "json")
    check(result.returncode == 0, f"report --today: {result.stderr!r}")
    return {app["name"]: app["seconds"] for app in json.loads(result.stdout)["apps"]} if result.returncode == 0 else {}


def clock(moment):
    return time.strftime("%H:%M:%S", time.gmtime(moment))


def amend(home, start, end, *target):
    day = time.strftime("%Y-%m-%d", time.gmtime(start))
    return home.run("amend", "--day", day, "--from", clock(start), "--to", clock(end), *target)


def agree(home, what, apps=("AmA", "AmB", "Idle")):
    """The database and the day's report hold the same time per application."""
    times, today = stored(home), report_today(home)
    for app in apps:
        near(today.get(app, 0), times.get(app, 0), f"{what}: report --today and the database agree on {app}", 0.05)
    return times


def main():
    xdesktop.run_on_private_display()
    home = xdesktop.Home(CORVALE)
    home.env["CORVALE_HISTORY_COMMIT_SECONDS"] = "0.5"
    try:
        alpha = xdesktop.Window("AmA", "Alpha doc")
        beta = xdesktop.Window("AmB", "Beta doc")
        alpha.activate()
        tracker = home.start("track", "--quiet", stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        begun = time.time()
        time.sleep(4.0)
        beta.activate()
        switched = time.time()
        time.sleep(2.0)

        # Two whole seconds of alpha's stretch, committed a while ago, go to beta.
        start = int(begun) + 1
        moved = amend(home, start, start + 2, "--to-app", "AmB", "--window", "Beta doc")
        check(moved.returncode == 0 and "counted" in moved.stdout and "running tracker" in moved.stdout,
              f"amend beside a running tracker: {moved.returncode} {moved.stdout!r} {moved.stderr!r}")
        # Beta's stretch is still being booked, and the future is not booked yet.
        now = int(time.time())
        busy = amend(home, int(switched) + 1, now - 0, "--idle") if now > int(switched) + 1 else None
        check(busy is not None and busy.returncode == 1 and "is booking the time" in busy.stderr,
              f"the stretch being booked is refused: {busy and (busy.returncode, busy.stderr)!r}")
        ahead = amend(home, now - 1, now + 120, "--idle")
        check(ahead.returncode == 1 and "still to come" in ahead.stderr, f"the future is refused: {ahead.stderr!r}")

        # The tracker takes the change in with a commit (every 0.5 s here), then stops.
        time.sleep(2.0)
        tracker.send_signal(signal.SIGTERM)
        told = tracker.communicate(timeout=10)[1]
        check("could not" not in told.decode(), f"the tracker says nothing wrong: {told!r}")
        ended = time.time()
        times = agree(home, "after the tracker took the amend")
        near(times.get("AmA", 0), switched - begun - 2.0, "alpha lost the two seconds", 0.5)
        near(times.get("AmB", 0), ended - switched + 2.0, "beta has them", 0.7)
        near(times.get("AmB/Beta doc", 0), times.get("AmB", 0), "in beta's window", 0.05)

        # No tracker: the database is written at once. Idle, then removed.
        before = stored(home)
        idle = amend(home, int(switched) + 1, int(switched) + 3, "--idle")
        check(idle.returncode == 0 and "Idle" in idle.stdout, f"amend --idle: {idle.stdout!r} {idle.stderr!r}")
        times = agree(home, "after --idle")
        near(times.get("AmB", 0), before.get("AmB", 0) - 2.0, "beta lost two seconds to Idle", 0.01)
        near(times.get("Idle", 0), before.get("Idle", 0) + 2.0, "Idle has them", 0.01)

        removed = amend(home, start, start + 1, "--remove")
        check(removed.returncode == 0 and "removed" in removed.stdout, f"amend --remove: {removed.stdout!r}")
        after = agree(home, "after --remove")
        near(after.get("AmB", 0), times.get("AmB", 0) - 1.0, "the removed second is counted nowhere", 0.01)
        total = sum(after.get(app, 0) for app in ("AmA", "AmB", "Idle"))
        near(total, sum(times.get(app, 0) for app in ("AmA", "AmB", "Idle")) - 1.0, "the total is a second less", 0.01)

        # A restart recovers nothing and counts nothing twice.
        again = home.run("track", "--for", "0.3", "--quiet")
        check(again.returncode == 0 and "recovered" not in again.stderr, f"a clean restart: {again.stderr!r}")
        later = stored(home)
        near(later.get("AmA", 0), after.get("AmA", 0), "alpha as it was", 0.01)
        near(later.get("Idle", 0), after.get("Idle", 0), "Idle as it was", 0.01)

        for wrong in (["--from", "10:00", "--to", "11:00"], ["--from", "10:00", "--idle"],
                      ["--from", "1000", "--to", "11:00", "--idle"], ["--from", "10:00", "--to", "11:00",
                                                                       "--idle", "--remove"]):
            result = home.run("amend", *wrong)
            check(result.returncode == 2 and "usage" in result.stderr, f"amend {wrong}: {result.returncode}")
    finally:
        xdesktop.stop_all()
        if os.environ.get("KEEP"):
            print("kept", home.root)
        else:
            home.remove()
    finish("amend")


main()
