#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

"""The desktop application on a private X display and a private session bus
with a panel's tray watcher: its tray menu lists the timer sets with their
members and times, and "All Timers" with the total of every timer whatever
the window shows; the menu lists the applications it tracks
and starts and pauses the timer; closing the window leaves it running and a
second start brings the window back and exits 0; a second start with a
database file makes the first ask before importing ("Cancel" the default,
"Replace" imports and keeps a backup); quitting while the timer counts asks
("Remain Open" the default; "Quit" saves and marks the timer to start at the
next launch, which it does); the taskbar setting off keeps the window out of
the taskbar; `corvale track` and the application never share a database.
Usage: desktop_app.py PATH-TO-CORVALE"""

import os
import pathlib
import plistlib
import subprocess
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "support"))
import xdesktop  # noqa: E402
from checks import check, finish  # noqa: E402
from desktopapp import App, keys, wait_window, windows_named  # noqa: E402
from panel import entries, labels, panel_on, pump, start_session_bus  # noqa: E402

CORVALE = os.path.abspath(sys.argv[1])


def setting(home, key):
    """The value `corvale settings KEY` shows ("KEY = value")."""
    return home.run("settings", key).stdout.strip().rpartition(" = ")[2]


def stored_apps(path):
    with open(path, "rb") as f:
        return {entry["App"]["Name"] for entry in plistlib.load(f)["Apps"]}


def test_timer_sets_in_the_tray(home, bus, watcher):
    database = home.root / "sets.cvd"

    def node(name, uuid, seconds):
        return {"Name": name, "UUID": uuid * 16, "ActiveTime": float(seconds), "Branched": False}

    with open(database, "wb") as f:
        plistlib.dump({"Version": "1.5", "Apps": [
            {"App": node("Editor", b"E", 90), "Windows": [node("Report", b"R", 60), node("Notes", b"N", 30)]},
            {"App": node("Mail", b"M", 45), "Windows": [node("Inbox", b"I", 45)]}]}, f)
    projects = home.root / "data" / "Corvale" / "Corvale Projects"
    projects.parent.mkdir(parents=True, exist_ok=True)
    with open(projects, "wb") as f:
        plistlib.dump([{"Label": "Writing", "Subtree": [b"R" * 16], "kCVColorTagKey": 2},
                       {"Label": "Plain", "Subtree": [b"M" * 16]}], f, fmt=plistlib.FMT_BINARY)
    app = App(home, bus, watcher, "--db", str(database))
    check(app.tray is not None and wait_window("Corvale"), "the window and the tray item")
    if not app.tray:
        return
    top = entries(app.tray.open())
    writing = labels(app.tray.open(top.get("  Writing", -1)))
    check(writing == ["Report\t00:01:00"], f"a set's submenu lists its member with its time: {writing}")
    plain = app.tray.open(top.get("  Plain", -1))
    check(labels(plain) == ["Mail\t00:00:45"], f"an application in a set: {labels(plain)}")
    check(labels(app.tray.open(entries(plain).get("Mail\t00:00:45", -1))) == ["Inbox\t00:00:45"],
          "with its windows")
    app.tray.close()

    # The window shows the set "Plain" (two rows below "All Timers"), the tray still the total of all.
    window = windows_named("Corvale")[0]
    band = xdesktop.selected_row_band(window, 0)
    check(band is not None, "the selected entry of the list is found in a screenshot")
    if band:
        xdesktop.xdotool("mousemove", "--window", window, str(band[0]), str(band[1] + 2 * band[2] + band[2] // 2))
        xdesktop.xdotool("click", "1")
        pump(0.5)
        check(xdesktop.selected_row_band(window, 0)[1] > band[1], "a set is shown")
    everything = labels(app.tray.open(entries(app.tray.open())["All Timers"]))
    check(everything[-1] == "total\t00:02:15", f"All Timers ends with the total of every timer: {everything}")
    app.tray.close()
    xdesktop.stop(app.process)
    projects.unlink()


def test_tray_window_and_second_start(home, bus, watcher, alpha):
    app = App(home, bus, watcher)
    check(app.tray is not None, "the tray item registers")
    check(wait_window("Corvale"), "the window opens")
    if not app.tray:
        return app
    check(labels(app.menu())[0] == "Start", "paused at first")
    app.click("Start")
    alpha.activate()
    pump(1.5)
    top = app.tray.open()
    check(labels(top)[0] == "Pause", f"the tray follows the timer: {labels(top)}")
    apps = labels(app.tray.open(entries(top)["All Timers"]))
    check(any(a.startswith("CorvaleA\t00:00:0") for a in apps), f"the tracked application is listed: {apps}")
    app.tray.close()

    xdesktop.subprocess.run(["wmctrl", "-c", "Corvale"], timeout=10)
    check(wait_window("Corvale", present=False), "closing hides the window")
    check(app.process.poll() is None, "and the application runs on")
    second = home.run()
    check(second.returncode == 0, f"a second start exits 0: {second.returncode} {second.stderr!r}")
    check(wait_window("Corvale"), "and brings the window back")

    # The one database is the application's while it runs.
    track = home.run("track", "--for", "1")
    check(track.returncode == 1 and "corvale" in track.stderr and "process" in track.stderr,
          f"corvale track is refused, naming the process: {track.stderr!r}")
    return app


def test_import_question(home, app):
    other = home.root / "week.cvd"
    with open(other, "wb") as f:
        plistlib.dump({"Version": "1.5", "Apps": [{"App": {"Name": "Imported", "ActiveTime": 60.0},
                                                      "Windows": []}]}, f)
    second = home.run(str(other))
    check(second.returncode == 0, f"a second start with a file exits 0: {second.stderr!r}")
    check(wait_window("Replacing timers"), "the first asks before importing")
    dialogs = windows_named("Replacing timers")
    if dialogs:
        keys(dialogs[0], "Return")  # the default button
        check(wait_window("Replacing timers", present=False), "Return answers Cancel")
    app.click("Pause")  # stopping saves
    pump(0.5)
    check("Imported" not in stored_apps(home.main), "Cancel imports nothing")

    home.run(str(other))
    check(wait_window("Replacing timers"), "asked again")
    dialogs = windows_named("Replacing timers")
    if dialogs:
        keys(dialogs[0], "Tab", "space")  # the other button: Replace
        check(wait_window("Replacing timers", present=False), "Replace ends the question")
    # The imported timers are written at once, before the timer stops.
    deadline = time.monotonic() + 3
    while "Imported" not in stored_apps(home.main) and time.monotonic() < deadline:
        pump(0.1)
    check("Imported" in stored_apps(home.main), f"the import is saved at once: {stored_apps(home.main)}")
    app.click("Start")
    app.click("Pause")
    pump(0.5)
    check("Imported" in stored_apps(home.main), f"Replace imports: {stored_apps(home.main)}")
    backups = list(home.main.parent.glob("Primary Database - Import Backup*.cvd"))
    check(len(backups) == 1 and "Imported" not in stored_apps(backups[0]), f"the backup beside it: {backups}")


def test_quit_question_and_restart(home, bus, watcher, app):
    app.click("Start")
    app.click("Quit")
    check(wait_window("Timer still running."), "quitting while counting asks")
    dialogs = windows_named("Timer still running.")
    if dialogs:
        keys(dialogs[0], "Return")
        check(wait_window("Timer still running.", present=False) and app.process.poll() is None,
              "Remain Open is the default and the application stays")
    check(setting(home, "startCorvaleOnNextLaunch") in ("false", "(not set)"),
          f"the restart flag is unchanged: {setting(home, 'startCorvaleOnNextLaunch')!r}")
    app.click("Quit")
    check(wait_window("Timer still running."), "asked again")
    dialogs = windows_named("Timer still running.")
    if dialogs:
        keys(dialogs[0], "Tab", "space")
    check(app.ended() and app.process.returncode == 0, f"Quit ends the application: {app.process.returncode}")
    check(setting(home, "startCorvaleOnNextLaunch") == "true",
          f"and marks the timer to start: {setting(home, 'startCorvaleOnNextLaunch')!r}")

    again = App(home, bus, watcher)
    check(again.tray is not None and labels(again.menu())[0] == "Pause", "the next launch starts the timer")
    check(setting(home, "startCorvaleOnNextLaunch") == "false", "and clears the flag")
    return again


def test_taskbar_setting(home, bus, watcher, app):
    xdesktop.stop(app.process)
    home.run("settings", "kCVPrefAppType", "0")
    tray_only = App(home, bus, watcher)
    check(wait_window("Corvale"), "the window opens")
    window = (windows_named("Corvale") or ["0"])[0]
    state = subprocess.run(["xprop", "-id", window, "_NET_WM_STATE"], capture_output=True, text=True).stdout
    check("_NET_WM_STATE_SKIP_TASKBAR" in state, f"tray only: the window keeps out of the taskbar: {state!r}")
    xdesktop.stop(tray_only.process)
    home.run("settings", "kCVPrefAppType", "1")


def main():
    xdesktop.run_on_private_display()
    home = xdesktop.Home(CORVALE)
    daemon, address = start_session_bus(home.root)
    bus, watcher = panel_on(address)
    try:
        home.env.update(DBUS_SESSION_BUS_ADDRESS=address)
        test_timer_sets_in_the_tray(home, bus, watcher)
        alpha = xdesktop.Window("CorvaleA", "Alpha doc")
        app = test_tray_window_and_second_start(home, bus, watcher, alpha)
        if app.tray:
            test_import_question(home, app)
            app = test_quit_question_and_restart(home, bus, watcher, app)
            test_taskbar_setting(home, bus, watcher, app)
        refused = [line for line in (home.root / "app.log").read_text(errors="replace").splitlines()
                   if "QObject::connect" in line]
        check(not refused, f"Qt made every connection the application asked for: {refused!r}")
    finally:
        xdesktop.end_session(home, daemon, [watcher])
    finish("desktop application")


main()
