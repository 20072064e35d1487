#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

"""The main window left on another workspace costs what the tray does: a
window manager that unmaps the windows of other workspaces (openbox) leaves
the window unexposed without minimizing it, and the desktop application then
stops counting the window's seconds on screen (its main thread no longer
wakes once a second); back on the window's workspace it counts again.
Usage: desktop_workspace.py PATH-TO-CORVALE"""

import os
import pathlib
import subprocess
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "support"))
import xdesktop  # noqa: E402
from checks import check, finish  # noqa: E402

CORVALE = os.path.abspath(sys.argv[1])
SPAN = 6.0


def wakes(pid, seconds):
    """How often the main thread went to sleep and woke over the span."""
    def count():
        status = pathlib.Path(f"/proc/{pid}/task/{pid}/status").read_text()
        return int(next(line for line in status.splitlines() if line.startswith("voluntary_ctxt")).split()[1])
    before = count()
    time.sleep(seconds)
    return count() - before


def workspace(number):
    subprocess.run(["wmctrl", "-s", str(number)], check=True)
    time.sleep(1.0)


def main():
    shown = elsewhere = back = None
    xdesktop.run_on_private_display()
    subprocess.run(["wmctrl", "-n", "2"], check=True)
    home = xdesktop.Home(CORVALE)
    try:
        document = xdesktop.Window("Writer", "report.odt")
        document.activate()
        home.run("settings", "startCorvaleOnNextLaunch", "true")
        # No tray on this display: the application shows its window.
        app = home.start("--db", str(home.root / "app.cvd"), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        xdesktop.wait_for(lambda: xdesktop.xdotool("search", "--onlyvisible", "--name", "^Corvale$").returncode == 0,
                          "the main window")
        time.sleep(1.0)
        pid = app.pid  # `corvale` became the desktop program in the same process
        shown = wakes(pid, SPAN)
        workspace(1)
        elsewhere = wakes(pid, SPAN)
        workspace(0)
        back = wakes(pid, SPAN)
        check(shown >= SPAN - 1, f"the shown window counts each second: {shown} wakes in {SPAN:g} s")
        # Resting as in the tray: a wake every few seconds at most, not one each second.
        check(elsewhere < SPAN - 1, f"on another workspace: {elsewhere} wakes in {SPAN:g} s, shown {shown}")
        check(back >= SPAN - 1, f"back on its workspace: {back} wakes in {SPAN:g} s")
        xdesktop.stop(app, 20)
    finally:
        xdesktop.stop_all()
        home.remove()
    print(f"wakes in {SPAN:g} s: shown {shown}, on another workspace {elsewhere}, back {back}")
    finish("workspace")


if __name__ == "__main__":
    main()
