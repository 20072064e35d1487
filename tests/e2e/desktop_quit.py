#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

"""Quitting the desktop application ends it, whatever else is on screen: on a
private X display with no tray, an XEmbed tray (trayer) or a StatusNotifier
tray (a panel's watcher on a private session bus), with the window shown or
closed, after a second start, after a dialog or after a freeze, each way of
quitting (Ctrl+Q, File > Quit or the tray's Quit, then "Quit" in "Timer
still running.", and SIGTERM) ends the process with status 0 within 2 s, and
the database holds the time counted up to that moment. Every case runs
several times: a quit that depends on the order in which Qt asks its windows
fails in about half of the runs.
Usage: desktop_quit.py PATH-TO-CORVALE [none|xembed|sni ...]"""

import os
import pathlib
import plistlib
import shutil
import signal
import subprocess
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "support"))
import xdesktop  # noqa: E402
from checks import check, finish  # noqa: E402
from panel import TrayMenu, entries, panel_on, pump, start_session_bus, wait_for  # noqa: E402

CORVALE = os.path.abspath(sys.argv[1])
TRAYS = sys.argv[2:] or ["none", "xembed", "sni"]
RUNS = 3
QUESTION = "Timer still running."


def visible(name):
    found = xdesktop.xdotool("search", "--onlyvisible", "--name", f"^{name}$")
    return found.stdout.split() if found.returncode == 0 else []


def width(window):
    geometry = xdesktop.xdotool("getwindowgeometry", "--shell", window).stdout
    values = dict(line.split("=", 1) for line in geometry.split() if "=" in line)
    return int(values.get("WIDTH", "0"))


def main_window():
    """The main window: the visible "Corvale" that is no tray icon."""
    return next((w for w in visible("Corvale") if width(w) > 100), None)


def tray_icon():
    """The XEmbed tray icon: a small window of the application's class."""
    found = xdesktop.xdotool("search", "--onlyvisible", "--class", "^Corvale$")
    return next((w for w in found.stdout.split() if width(w) < 100), None) if found.returncode == 0 else None


def keys(window, *names):
    xdesktop.xdotool("windowactivate", "--sync", window)
    xdesktop.xdotool("key", "--clearmodifiers", *names)


def total_time(home):
    try:
        with open(home.main, "rb") as f:
            return sum(float(entry["App"].get("ActiveTime", 0.0)) for entry in plistlib.load(f)["Apps"])
    except (OSError, plistlib.InvalidFileException, KeyError):
        return 0.0


class Tray:
    """The panel the application's tray icon sits in, if any."""

    def __init__(self, kind, home, address):
        self.kind, self.home = kind, home
        self.bus = self.watcher = None
        if kind == "sni":
            self.bus, self.watcher = panel_on(address)
        elif kind == "xembed":
            xdesktop.start(["trayer", "--edge", "top", "--align", "right", "--widthtype", "request",
                            "--height", "24", "--SetDockType", "true"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def started(self):
        """Whether the new run's icon is in the tray."""
        if self.kind == "sni":
            return wait_for(lambda: self.watcher.items, 10.0)
        if self.kind == "xembed":
            return wait_for(tray_icon, 10.0)
        return True

    def click_quit(self):
        if self.kind == "sni":
            menu = TrayMenu(self.bus, *self.watcher.items[-1])
            menu.click(entries(menu.open())["Quit"])
            menu.close()
        else:
            xdesktop.xdotool("mousemove", "--window", tray_icon(), "11", "11")
            xdesktop.xdotool("click", "3")
            pump(0.4)
            xdesktop.xdotool("key", "Up", "Return")  # the last entry: Quit

    def forget(self):
        if self.watcher:
            self.watcher.forget()


def answer_question(button_keys):
    dialog = wait_for(lambda: visible(QUESTION), 5.0) and visible(QUESTION)
    if not dialog:
        return False
    keys(dialog[0], *button_keys)
    return True


def prelude(home, window, kind):
    """Brings the application into the state named: the window shown again
    by a second start, a dialog opened and answered, or a row frozen and
    named."""
    if kind == "second start":
        second = home.run()
        check(second.returncode == 0, f"a second start hands over: {second.returncode} {second.stderr!r}")
        return wait_for(main_window, 5.0)
    if kind == "dialog":
        keys(window, "ctrl+q")
        answered = answer_question(["Escape"])  # Remain Open
        return answered and wait_for(lambda: not visible(QUESTION), 5.0)
    # Select the first row, freeze it, name the frozen row.
    keys(window, "ctrl+f", "Escape", "Home", "ctrl+b")
    pump(0.2)
    keys(window, "F2", "ctrl+a", "r", "u", "n", "Return")
    return True


def one_run(home, tray, shown, kind, way, run):
    what = f"{tray.kind} tray, window {'shown' if shown else 'closed'}, after a {kind}, {way} (run {run + 1})"
    before = total_time(home)
    tray.forget()
    log = open(home.root / "app.log", "a")
    began = time.monotonic()
    app = home.start("--action", "start-timer", stdout=log, stderr=subprocess.STDOUT)
    try:
        window = wait_for(main_window, 10.0) and main_window()
        if not window or not tray.started():
            check(False, f"{what}: the window and the tray icon appear")
            return
        check(prelude(home, window, kind), f"{what}: the prelude")
        window = main_window()
        if not shown and window:
            xdesktop.subprocess.run(["wmctrl", "-i", "-c", window], timeout=10)
            check(wait_for(lambda: not main_window(), 5.0) and app.poll() is None,
                  f"{what}: closing hides the window, the application runs on")
        pump(0.3)
        if way == "SIGTERM":
            asked = time.monotonic()
            app.send_signal(signal.SIGTERM)
        else:
            if way == "tray Quit":
                tray.click_quit()
            elif way == "File > Quit":
                keys(main_window(), "alt+f", "Up", "Return")
            else:
                keys(main_window(), "ctrl+q")
            check(answer_question(["Tab", "space"]), f"{what}: the timer counts, so quitting asks")
            asked = time.monotonic()
        ended = wait_for(lambda: app.poll() is not None, 2.0)
        check(ended and app.returncode == 0,
              f"{what}: the process ends with status 0 within 2 s: {app.poll()}")
        counted = total_time(home) - before
        check(counted >= asked - began - 1.0,
              f"{what}: the database holds the time up to the quit: {counted:.1f} s of {asked - began:.1f}")
    finally:
        xdesktop.stop(app)
        log.close()


def ways(tray, shown, run):
    """SIGTERM, and one of the quit commands there are (another each run)."""
    commands = ["Ctrl+Q", "File > Quit"] if shown else []
    if tray != "none":
        commands.append("tray Quit")
    return ["SIGTERM"] + ([commands[run % len(commands)]] if commands else [])


def main():
    xdesktop.run_on_private_display()
    if "xembed" in TRAYS and not shutil.which("trayer"):
        print("desktop_quit: trayer is not installed (scripts/setup installs it)", file=sys.stderr)
        sys.exit(77)
    home = xdesktop.Home(CORVALE)
    daemon, address = start_session_bus(home.root)
    home.env.update(DBUS_SESSION_BUS_ADDRESS=address)
    trays = []
    try:
        for kind in TRAYS:
            tray = Tray(kind, home, address)
            trays.append(tray)
            for shown in (True, False):
                for prelude_kind in ("second start", "dialog", "freeze"):
                    for run in range(RUNS):
                        for way in ways(kind, shown, run):
                            one_run(home, tray, shown, prelude_kind, way, run)
            # The next kind of tray starts from none.
            xdesktop.stop_all()
            if tray.watcher:
                tray.watcher.stop()
                tray.watcher = None
    finally:
        xdesktop.end_session(home, daemon, [tray.watcher for tray in trays if tray.watcher])
    finish("quit")


main()
