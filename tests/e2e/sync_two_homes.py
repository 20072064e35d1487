#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

"""Two users' homes on one machine that share a folder, as two machines
would: each tracks real xterms on a private X display (for a while at the
same time), each publishes its history into the folder, and each one's
`report --week --all-machines` is the sum of the two single-machine reports,
with the time on both at once told. Only the two histories go into the
folder, private, and without what the rules keep out (a blocked
application, a private window's title); `corvale machines` lists both;
`machines forget` removes only the other home's files after its question.
Usage: sync_two_homes.py PATH-TO-CORVALE"""

import datetime
import json
import os
import pathlib
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "support"))
import xdesktop  # noqa: E402
from checks import check, finish, near  # noqa: E402

CORVALE = os.path.abspath(sys.argv[1])
# What the rules keep out of every file: a blocked application's name and
# window title, a private window's title.
SECRETS = ["SyncSecret", "Quokka", "Narwhal"]


def found_in(data, text):
    lowered = data.lower()
    return any(text.lower().encode(codec) in lowered for codec in ("utf-8", "utf-16-le", "utf-16-be"))


def make_home(folder, machine_id, name):
    home = xdesktop.Home(CORVALE)
    home.env.update(CORVALE_MACHINE_ID=machine_id, CORVALE_HISTORY_COMMIT_SECONDS="0.5",
                    XDG_CACHE_HOME=str(home.root / "cache"))
    for key, value in (("syncFolder", str(folder)), ("machineName", name)):
        done = home.run("settings", key, value)
        check(done.returncode == 0, f"settings {key}: {done.stderr!r}")
    return home


def json_of(home, *arguments):
    done = home.run(*arguments)
    check(done.returncode == 0, f"{' '.join(arguments)}: {done.returncode} {done.stderr!r}")
    return json.loads(done.stdout) if done.returncode == 0 else {}


def per_app(report):
    return {app["name"]: app["seconds"] for app in report.get("apps", [])}


def active_spans(home):
    """[(start, end)] in seconds of the home's own active stretches today, from its timeline."""
    def seconds(iso):
        return datetime.datetime.fromisoformat(iso.replace("Z", "+00:00")).timestamp()
    return [(seconds(e["start"]), seconds(e["end"])) for e in json_of(home, "timeline", "--format", "json")
            if not e["idle"]]


def overlap(spans_a, spans_b):
    return sum(max(0.0, min(a1, b1) - max(a0, b0)) for a0, a1 in spans_a for b0, b1 in spans_b)


def stop(tracker):
    tracker.send_signal(signal.SIGTERM)
    _, err = tracker.communicate(timeout=30)
    check(tracker.returncode == 0, f"the tracker stops cleanly: {tracker.returncode} {err!r}")
    check("could not be published" not in err, f"nothing failed to publish: {err!r}")


def main():
    xdesktop.run_on_private_display()
    folder = pathlib.Path(tempfile.mkdtemp(prefix="corvale-sync-folder-"))
    homes = []
    try:
        a = make_home(folder, "home-a", "Desk")
        b = make_home(folder, "home-b", "Laptop")
        homes += [a, b]
        blocked = a.run("rules", "add", "SyncSecret", "--block")
        check(blocked.returncode == 0, f"A blocks an application: {blocked.stderr!r}")
        secret = xdesktop.Window("SyncSecret", "Quokka plan")
        private = xdesktop.Window("SyncBrowser", "Narwhal - Private Browsing")
        alpha = xdesktop.Window("SyncAlpha", "Alpha doc")
        shared = xdesktop.Window("SyncShared", "Shared doc")
        beta = xdesktop.Window("SyncBeta", "Beta doc")

        # A alone on the blocked application, a private window and Alpha,
        # then both on Shared, then B alone on Beta.
        secret.activate()
        tracker_a = a.start("track", "--quiet", stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        time.sleep(1.0)
        private.activate()
        time.sleep(1.0)
        alpha.activate()
        time.sleep(2.0)
        shared.activate()
        tracker_b = b.start("track", "--quiet", stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        time.sleep(2.0)
        stop(tracker_a)
        beta.activate()
        time.sleep(2.0)
        stop(tracker_b)

        names = sorted(p.name for p in (folder / "Corvale").iterdir())
        check(names == ["home-a.history.sqlite", "home-a.json", "home-b.history.sqlite", "home-b.json"],
              f"only the two histories and their descriptions are in the folder: {names}")
        modes = {p.name: oct(stat.S_IMODE(p.stat().st_mode)) for p in (folder / "Corvale").iterdir()}
        check(all(m == "0o600" for m in modes.values()), f"the files are private: {modes}")
        check(oct(stat.S_IMODE((folder / "Corvale").stat().st_mode)) == "0o700", "the folder is private")
        leaks = [(p.name, secret) for p in (folder / "Corvale").iterdir() for secret in SECRETS
                 if found_in(p.read_bytes(), secret)]
        check(not leaks, f"what the rules keep out is not published: {leaks}")

        single_a = per_app(json_of(a, "report", "--week", "--format", "json"))
        single_b = per_app(json_of(b, "report", "--week", "--format", "json"))
        near(single_a.get("SyncAlpha"), 2.0, "A booked Alpha alone")
        check(single_a.get("Private", 0) > 0.5 and "SyncSecret" not in single_a,
              f"the blocked application is booked as Private: {single_a}")
        near(single_b.get("SyncBeta"), 2.0, "B booked Beta alone")
        check(single_a.get("SyncShared", 0) > 1.0 and single_b.get("SyncShared", 0) > 1.0,
              f"both booked Shared: {single_a} {single_b}")
        expected = {app: single_a.get(app, 0) + single_b.get(app, 0) for app in set(single_a) | set(single_b)}
        both_at_once = overlap(active_spans(a), active_spans(b))
        check(both_at_once > 1.0, f"the two tracked at the same time for a while: {both_at_once}")
        for home, other in ((a, "Laptop"), (b, "Desk")):
            report = json_of(home, "report", "--week", "--all-machines", "--format", "json")
            combined = per_app(report)
            check(set(combined) == set(expected), f"the same applications: {sorted(combined)} {sorted(expected)}")
            for app, seconds in expected.items():
                near(combined.get(app), seconds, f"all machines' {app} is the sum of the two", 0.01)
            listed = [m["name"] for m in report.get("machines", [])]
            check(listed and listed[1:] == [other], f"this machine first, then the other: {listed}")
            near(report.get("overlapSeconds"), both_at_once, "the time on both at once is told", 0.01)
            table = home.run("report", "--week", "--all-machines")
            check(table.returncode == 0 and "Desk" in table.stdout and "Laptop" in table.stdout
                  and "two machines at once" in table.stdout, f"the table has a column per machine: {table.stdout}")
            timeline = json_of(home, "timeline", "--all-machines", "--format", "json")
            check({e["machine"] for e in timeline} == {"Desk", "Laptop"}, "the timeline names the machines")
            check(any(e["overlaps"] and e["app"] == "SyncShared" for e in timeline), "and marks the overlap")

        machines = json_of(a, "machines", "--format", "json")
        listed = {m["name"]: m for m in machines.get("machines", [])}
        check(set(listed) == {"Desk", "Laptop"} and listed["Desk"]["thisMachine"], f"machines: {machines}")
        near(listed.get("Laptop", {}).get("seconds"), sum(single_b.values()), "machines: the other's total", 0.01)
        only_b = per_app(json_of(a, "report", "--week", "--machine", "Laptop", "--format", "json"))
        check(only_b == single_b, f"--machine reports that one: {only_b} {single_b}")

        said_no = subprocess.run([CORVALE, "machines", "forget", "Laptop"], env=a.env, input="n\n",
                                 capture_output=True, text=True, timeout=30)
        check(said_no.returncode == 1 and (folder / "Corvale" / "home-b.json").exists(),
              f"forget asks first, and no keeps the files: {said_no.returncode} {said_no.stderr!r}")
        forgot = a.run("machines", "forget", "Laptop", "--yes")
        check(forgot.returncode == 0, f"forget --yes: {forgot.stderr!r}")
        names = sorted(p.name for p in (folder / "Corvale").iterdir())
        check(names == ["home-a.history.sqlite", "home-a.json"], f"only the other home's files went: {names}")
        refused = a.run("machines", "forget", "Desk", "--yes")
        check(refused.returncode == 2 and "this machine" in refused.stderr, f"never this one's: {refused.stderr!r}")
    finally:
        xdesktop.stop_all()
        for home in homes:
            home.remove()
        shutil.rmtree(folder, ignore_errors=True)
    finish("two homes")


main()
