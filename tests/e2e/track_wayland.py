#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

"""`corvale track` on a private headless sway: switches between native and
Xwayland windows, a title change and a lock (swaylock) are booked as they
happened, read back with plistlib; the sources in use are named; --platform
x11 without an X display and a wrong --platform are refused; when the
compositor goes away the tracker saves and exits 1. Exits 77 (a
skip) when sway cannot run here. Usage: track_wayland.py PATH-TO-CORVALE"""

import os
import pathlib
import signal
import subprocess
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "support"))
import waydesktop  # noqa: E402
import xdesktop  # noqa: E402
from bookings import at, near, stored  # noqa: E402
from checks import check, finish  # noqa: E402

CORVALE = os.path.abspath(sys.argv[1])


def test_switches_rename_and_lock(home, alpha, beta, xterm):
    alpha.activate()
    start = time.monotonic()
    tracker = home.start("track", "--for", "10", stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    at(start, 2.0)
    xterm.activate()
    at(start, 4.0)
    beta.activate()
    at(start, 5.0)
    beta.set_title("Beta renamed")
    at(start, 6.0)
    # While swaylock runs no window is activated: nothing is in front.
    locker = waydesktop.lock()
    at(start, 8.0)
    waydesktop.unlock(locker)
    beta.activate()
    out, err = tracker.communicate(timeout=20)
    check(tracker.returncode == 0, f"--for ends with status 0: {tracker.returncode} {err!r}")
    check(b"front window: zwlr_foreign_toplevel_manager_v1, idle: org_kde_kwin_idle" in err
          or b"idle: ext_idle_notifier_v1" in err, f"the sources are named: {err!r}")
    times = stored(home.main)
    near(times.get("corvale-a/Alpha doc"), 2.0, "the native window")
    near(times.get("CorvaleX/X doc"), 2.0, "the Xwayland window, under its X11 class")
    # A new title of the same window is a switch to the document of that title.
    near(times.get("corvale-b/Beta doc"), 1.0, "the window's first title keeps its time")
    near(times.get("corvale-b/Beta renamed"), 1.0 + 2.0, "the new title, not during the lock")
    # swaylock tells no client; with nothing activated the time is the desktop's.
    near(times.get("corvale-b"), 4.0, "the application, not during the lock")
    near(times.get("Desktop"), 2.0, "nothing in front during the lock")


def test_command_line(home):
    env = dict(home.env)
    result = home.run("track", "--for", "1", "--platform", "x11", env=env)
    check(result.returncode == 2 and "DISPLAY" in result.stderr, f"--platform x11 without X: {result.stderr!r}")
    result = home.run("track", "--for", "1", "--platform", "mir")
    check(result.returncode == 2 and "x11 or wayland" in result.stderr, f"a wrong --platform: {result.stderr!r}")
    result = home.run("track", "--for", "0.2", "--quiet", "--platform=wayland")
    check(result.returncode == 0 and result.stderr.count("\n") <= 1, f"--platform=wayland: {result.stderr!r}")


def test_tiny_client(home):
    """The tests' own client: a title it sets switches the front window to that document."""
    if not os.environ.get("CORVALE_TEST_WINDOW"):
        check(False, "CORVALE_TEST_WINDOW is not set (CTest sets it)")
        return
    tiny = waydesktop.TestWindow("corvale-tiny", "Tiny doc")
    tiny.activate()
    start = time.monotonic()
    tracker = home.start("track", "--for", "3", "--quiet", stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    at(start, 1.5)
    tiny.set_title("Tiny renamed")
    tracker.communicate(timeout=20)
    times = stored(home.main)
    near(times.get("corvale-tiny/Tiny doc"), 1.5, "the first title of the tests' own client")
    near(times.get("corvale-tiny/Tiny renamed"), 1.5, "the new title of the tests' own client")


def test_compositor_gone(home):
    """Last: the compositor goes away under a running tracker, which saves and exits 1."""
    tracker = home.start("track", "--quiet", stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    time.sleep(1.0)
    check(tracker.poll() is None, "the tracker runs")
    os.kill(int(os.environ["CORVALE_SWAY_PID"]), signal.SIGKILL)
    status = tracker.wait(timeout=20)
    errors = tracker.stderr.read()
    check(status == 1 and "display went away" in errors, f"gone compositor: {status} {errors!r}")
    check(stored(home.main).get("corvale-b") is not None, "the database was written")


def main():
    waydesktop.run_on_private_sway()
    home = xdesktop.Home(CORVALE)
    try:
        test_command_line(home)
        alpha = waydesktop.Window("corvale-a", "Alpha doc")
        beta = waydesktop.Window("corvale-b", "Beta doc")
        xterm = waydesktop.Window("CorvaleX", "X doc", xwayland=True)
        test_switches_rename_and_lock(home, alpha, beta, xterm)
        test_tiny_client(home)
        test_compositor_gone(home)
    finally:
        xdesktop.stop_all()
        waydesktop.remove_pipes()
        home.remove()
    finish("Wayland tracker")


main()
