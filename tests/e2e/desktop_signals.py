#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

"""SIGTERM, SIGINT and SIGHUP end the desktop application with any window
open: the preferences, the rule editor, the import question, an error, the
open and save panels, the quit question and the About box (the last two run
dialogs of their own). Each ends within seconds with status 0, the timer
marked to start again and its time saved, and the next start is the first
again (nothing left to hand over to). The preferences, where the signal was
lost before 3 times in 7, are tried several times.
Usage: desktop_signals.py PATH-TO-CORVALE"""

import os
import pathlib
import plistlib
import signal
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "support"))
import xdesktop  # noqa: E402
from checks import check, finish  # noqa: E402
from desktopapp import App, keys, wait_window, windows_named  # noqa: E402
from panel import entries, panel_on, pump, start_session_bus  # noqa: E402

CORVALE = os.path.abspath(sys.argv[1])


def in_window(*names):
    def show(home, app):
        keys(windows_named("Corvale")[0], *names)
    return show


def in_preferences(*names):
    def show(home, app):
        keys(windows_named("Corvale")[0], "ctrl+comma")
        if wait_window("Corvale Preferences"):
            keys(windows_named("Corvale Preferences")[0], *names)
    return show


def second_start(file):
    def show(home, app):
        home.run(str(file(home)))
    return show


def week(home):
    path = home.root / "week.cvd"
    path.write_bytes(plistlib.dumps({"Version": "1.5", "Apps": [{"App": {"Name": "Week", "ActiveTime": 60.0},
                                                                 "Windows": []}]}))
    return path


def pipe(home):
    path = home.root / "pipe.cvd"
    if not path.exists():
        os.mkfifo(path)
    return path


def in_tray(label):
    def show(home, app):
        app.click(label)
    return show


# What is open when the signal comes: how it is opened, and its title.
CASES = [
    ("the main window", lambda home, app: None, "Corvale"),
    ("the preferences", in_preferences(), "Corvale Preferences"),
    ("the rule editor", in_preferences("ctrl+Tab", "Tab", "Tab", "space"), "New Rule"),
    ("the import question", second_start(week), "Replacing timers"),
    ("an error", second_start(pipe), "The file could not be imported."),
    ("the open panel", in_window("ctrl+o"), "Open"),
    ("the save panel", in_window("ctrl+e"), "Save"),
    ("the quit question", in_window("ctrl+q"), "Timer still running."),
    ("the About box", in_tray("About..."), "About Corvale"),
] + [("the preferences, again", in_preferences(), "Corvale Preferences")] * 4
SIGNALS = [signal.SIGTERM, signal.SIGINT, signal.SIGHUP]


def stored_seconds(home):
    if not home.main.exists():
        return 0.0
    with open(home.main, "rb") as f:
        return sum(entry["App"]["ActiveTime"] for entry in plistlib.load(f)["Apps"])


def main():
    xdesktop.run_on_private_display()
    home = xdesktop.Home(CORVALE)
    daemon, address = start_session_bus(home.root)
    bus, watcher = panel_on(address)
    home.env.update(DBUS_SESSION_BUS_ADDRESS=address)
    alpha = xdesktop.Window("SignalA", "Alpha doc")
    try:
        for number, (what, show, title) in enumerate(CASES):
            sent = SIGNALS[number % len(SIGNALS)]
            case = f"{what}, {sent.name}"
            app = App(home, bus, watcher)
            started = app.tray is not None and wait_window("Corvale")
            check(started, f"{case}: the application starts")
            if not started:
                app.process.kill()
                app.process.wait()
                continue
            alpha.activate()
            if "Start" in entries(app.menu()):  # after the first run it starts counting by itself
                app.click("Start")
            pump(1.0)
            before = stored_seconds(home)
            show(home, app)
            check(wait_window(title), f"{case}: {title!r} is open")
            app.process.send_signal(sent)
            ended = app.ended(8.0)
            check(ended and app.process.returncode == 0,
                  f"{case}: the application ends with status 0: {app.process.poll()}")
            if not ended:
                app.process.kill()
                app.process.wait()
                continue
            check(stored_seconds(home) > before, f"{case}: the time counted is saved")
            restart = home.run("settings", "startCorvaleOnNextLaunch").stdout
            check("true" in restart, f"{case}: the timer is marked to start again: {restart!r}")
            check(wait_window("Corvale", present=False, seconds=3.0), f"{case}: no window is left")
    finally:
        xdesktop.stop_all()
        watcher.stop()
        daemon.terminate()
        daemon.wait(10)
        home.remove()
    finish("signal")


main()
