#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

"""`corvale track` on a private headless GNOME Shell: the Corvale extension
reports focus and title changes, which are booked as they happened (read back
with plistlib), and Mutter's idle monitor is the idle source. Exits 77 (a
skip) where GNOME Shell cannot run. Usage: track_gnome.py PATH-TO-CORVALE"""

import os
import pathlib
import subprocess
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "support"))
import gnomedesktop  # noqa: E402
import xdesktop  # noqa: E402
from bookings import at, near, stored  # noqa: E402
from checks import check, finish  # noqa: E402

CORVALE = os.path.abspath(sys.argv[1])


def main():
    shell = gnomedesktop.shell_or_skip()
    home = xdesktop.Home(CORVALE)
    try:
        home.env = shell.client_env(home.env)
        alpha = gnomedesktop.Window(shell, "corvale-a", "Alpha doc")
        start = time.monotonic()
        tracker = home.start("track", "--for", "6", stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        at(start, 2.0)
        beta = gnomedesktop.Window(shell, "corvale-b", "Beta doc")  # a new window takes the focus
        at(start, 3.0)
        beta.set_title("Beta renamed")
        at(start, 4.0)
        beta.close()  # the focus returns to the first window
        out, err = tracker.communicate(timeout=20)
        check(tracker.returncode == 0, f"--for ends with status 0: {tracker.returncode} {err!r}")
        check(b"front window: GNOME Shell extension, idle: org.gnome.Mutter.IdleMonitor" in err,
              f"the sources are named: {err!r}")
        times = stored(home.main)
        near(times.get("corvale-a"), 4.0, "the first window's application")
        near(times.get("corvale-a/Alpha doc"), 4.0, "the first window")
        # A new title of the same window is a switch to the document of that title.
        near(times.get("corvale-b/Beta doc"), 1.0, "the window's first title keeps its time")
        near(times.get("corvale-b/Beta renamed"), 1.0, "the new title")
    finally:
        shell.stop()
        home.remove()
    finish("GNOME tracker")


main()
