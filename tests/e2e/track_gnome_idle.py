#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

"""`corvale track` on a private headless GNOME Shell whose Corvale extension
is installed but disabled: the tracker says so, with the command that enables
it, follows the Xwayland windows through X11, and books Idle from Mutter's
idle monitor (Xwayland cannot tell the idle time). Runs over a minute: the
shortest idle threshold is one. Then the build for GNOME 45 and later on this
GNOME 43, as a user of GNOME 46 had ours the other way round: the shell
refuses it as out of date and the tracker says so, with its version and the
installer that mends it. Exits 77 (a skip) where GNOME Shell cannot run.
Usage: track_gnome_idle.py PATH-TO-CORVALE"""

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
    os.environ["MUTTER_DEBUG_RESET_IDLETIME"] = "1"  # input, as Mutter's debug interface stands it in
    shell = gnomedesktop.shell_or_skip(extension=False, x11=True)
    home = xdesktop.Home(CORVALE)
    try:
        home.env = shell.client_env(home.env)
        check(home.run("settings", "minutesUntilIdle", "1").returncode == 0, "minutesUntilIdle 1")
        x11 = dict(os.environ, **shell.x11)
        xdesktop.start(["xterm", "-class", "CorvaleIdle", "-title", "Idle doc", "-e", "sleep", "3600"], env=x11,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        xdesktop.wait_for(lambda: subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "CorvaleIdle"],
                                                 capture_output=True, env=x11).returncode == 0, "the xterm", 30)
        shell.leave_overview()
        time.sleep(1)
        shell.reset_idle()
        start = time.monotonic()
        tracker = home.start("track", "--for", "70", stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        at(start, 65.0)
        shell.reset_idle()  # input again: the application's time from here on
        out, err = tracker.communicate(timeout=30)
        check(tracker.returncode == 0, f"--for ends with status 0: {tracker.returncode} {err!r}")
        check(b"front window: X11, idle: org.gnome.Mutter.IdleMonitor" in err, f"the sources are named: {err!r}")
        check(b"is disabled: run 'gnome-extensions enable corvale-front-window@corvale.org'" in err,
              f"the disabled extension is said with what enables it: {err!r}")
        times = stored(home.main)
        # The minute without input is Idle's from its start, as soon as it is a minute.
        near(times.get("Idle"), 65.0, "no input from the start to the input", 2.0)
        near(times.get("CorvaleIdle"), 5.0, "the Xwayland window after the input", 2.0)
        near(times.get("CorvaleIdle/Idle doc"), 5.0, "its window, followed through X11", 2.0)
    finally:
        shell.stop()
        home.remove()
    test_out_of_date()
    finish("GNOME tracker, extension disabled or out of date")


def test_out_of_date():
    shell = gnomedesktop.shell_or_skip(build="45", extension=True, x11=True, wait_for_extension=False)
    home = xdesktop.Home(CORVALE)
    try:
        home.env = shell.client_env(home.env)
        result = home.run("track", "--for", "1")
        check(result.returncode == 0, f"tracked through X11: {result.returncode} {result.stderr!r}")
        check("the Corvale GNOME Shell extension was refused as out of date for GNOME Shell 4" in result.stderr
              and "run scripts/install-desktop-integration" in result.stderr,
              f"the refused build is said with the shell's version and the mend: {result.stderr!r}")
    finally:
        shell.stop()
        home.remove()


main()
