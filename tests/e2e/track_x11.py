#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

"""`corvale track` on a private X display (Xvfb and openbox): window switches,
a title change and idle time are booked to the right applications and
windows, read back with plistlib; SIGTERM saves; a second tracker of the same
database is refused; no display exits with status 2; the live line on a
terminal carries nothing of a hostile title; the lock of a killed tracker
is taken over. Usage: track_x11.py PATH-TO-CORVALE"""

import os
import pathlib
import signal
import subprocess
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "support"))
import xdesktop  # noqa: E402
from bookings import at, near, stored  # noqa: E402
from checks import check, finish  # noqa: E402

CORVALE = os.path.abspath(sys.argv[1])


def test_no_display(home):
    env = dict(home.env)
    env.pop("DISPLAY", None)
    result = home.run("track", "--for", "1", env=env)
    check(result.returncode == 2 and "DISPLAY" in result.stderr, f"no display: {result.returncode} {result.stderr!r}")
    env["DISPLAY"] = ":99999"
    result = home.run("track", "--for", "1", env=env)
    check(result.returncode == 2 and "cannot track" in result.stderr, f"no such display: {result.stderr!r}")
    check(not home.main.exists(), "nothing written without a display")
    for bad in (["--for"], ["--for", "-1"], ["--for", "soon"], ["--bogus"], ["extra"]):
        check(home.run("track", *bad).returncode == 2, f"usage error {bad}")


def test_switches_and_rename(home, alpha, beta, gamma):
    alpha.activate()
    start = time.monotonic()
    tracker = home.start("track", "--for", "8", stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    at(start, 3.0)
    beta.activate()
    at(start, 4.5)
    beta.set_title("Beta renamed")
    at(start, 5.5)
    beta.set_title("Beta doc")
    at(start, 6.5)
    gamma.activate()
    out, err = tracker.communicate(timeout=20)
    check(tracker.returncode == 0, f"--for ends with status 0: {tracker.returncode} {err!r}")
    check(b"\r" not in out and b"\x1b" not in out, f"no live line when output is not a terminal: {out!r}")
    # Without a system bus: said once, on standard error, in words.
    check(err.count(b"corvale: sleep, shutdown and session changes are not watched: no system bus") == 1,
          f"the missing system bus is named once: {err!r}")
    check(b"IORegisterForSystemPower" not in out + err, "no macOS names")
    times = stored(home.main)
    near(times.get("CorvaleA"), 3.0, "the first application")
    near(times.get("CorvaleA/Alpha doc"), 3.0, "its window")
    # A title change of one window (a tab switch) is a switch to that document:
    # each title keeps its own time, also when it comes back.
    near(times.get("CorvaleB/Beta doc"), 2.5, "the first tab, shown twice")
    near(times.get("CorvaleB/Beta renamed"), 1.0, "the second tab")
    near(times.get("CorvaleB"), 3.5, "the second application")
    near(times.get("CorvaleC/Gamma doc"), 1.5, "the third window")
    near(sum(times.get(a, 0) for a in ("CorvaleA", "CorvaleB", "CorvaleC")), 8.0, "the whole run", 0.5)
    check("Idle" not in times, f"nobody was idle: {sorted(times)}")
    return times


def test_idle(home, alpha, before):
    check(home.run("settings", "minutesUntilIdle", "0").returncode == 0, "minutesUntilIdle 0")
    alpha.activate()
    result = home.run("track", "--for", "3", "--quiet")
    check(result.returncode == 0, f"idle run: {result.stderr!r}")
    times = stored(home.main)
    near(times.get("Idle"), 3.0, "with minutesUntilIdle 0 every second is idle")
    near(times.get("CorvaleA"), before["CorvaleA"], "nothing more for the front application", 0.2)
    check(home.run("settings", "--unset", "minutesUntilIdle").returncode == 0, "minutesUntilIdle back")
    return times


def read_all(fd):
    chunks = []
    while True:
        try:
            chunk = os.read(fd, 65536)
        except OSError:  # EIO once the terminal's other end is closed
            break
        if not chunk:
            break
        chunks.append(chunk)
    return b"".join(chunks)


def test_sigterm_lock_and_live_line(home, beta, before):
    beta.set_title("Evil\x1b]0;pwned\x07 doc\x1b[2J")
    beta.activate()
    controller, terminal = os.openpty()
    start = time.monotonic()
    tracker = home.start("track", stdout=terminal, stderr=subprocess.PIPE)
    os.close(terminal)
    at(start, 1.0)

    second = home.run("track", "--for", "1", "--quiet")
    check(second.returncode == 1 and "already running" in second.stderr,
          f"a second tracker is refused: {second.returncode} {second.stderr!r}")
    link = home.root / "same.cvd"
    link.symlink_to(home.main)
    second = home.run("track", "--for", "1", "--db", str(link))
    check(second.returncode == 1 and "already running" in second.stderr, f"also under another name: {second.stderr!r}")
    check(tracker.poll() is None, "the first tracker runs on")

    at(start, 2.0)
    shown = home.run("report")
    check(shown.returncode == 0 and f"corvale: a tracker is running (process {tracker.pid}); times are as of its "
          "last save at " in shown.stderr, f"report says a tracker holds the database: {shown.stderr!r}")
    at(start, 3.0)
    tracker.send_signal(signal.SIGTERM)
    try:
        tracker.wait(10)
    except subprocess.TimeoutExpired:
        pass
    check(tracker.returncode == 0, f"SIGTERM ends with status 0: {tracker.returncode} {tracker.stderr.read()!r}")
    screen = read_all(controller)
    os.close(controller)

    times = stored(home.main)
    windows = [k for k in times if k.startswith("CorvaleB/") and k not in ("CorvaleB/Beta renamed", "CorvaleB/Beta doc")]
    check(len(windows) == 1, f"one window for the new title: {sorted(times)}")
    near(times.get("CorvaleB", 0) - before["CorvaleB"], 3.0, "SIGTERM saves what was tracked")
    check(not list(home.main.parent.glob("*.lock")), "the lock is gone after a clean stop")

    check(b"\r" in screen and b"CorvaleB" in screen and b"total" in screen, f"a live line is drawn: {screen!r}")
    check(screen.endswith(b"\n"), "the line is ended at the stop")
    bare = screen.replace(b"\x1b[K", b"")
    check(b"\x1b" not in bare and b"\x07" not in bare, f"the title's control characters never reach the terminal: {screen!r}")
    check(len(screen) < 4000, f"a few lines a second at most: {len(screen)} bytes")

    crashed = home.start("track", "--quiet", stdout=subprocess.DEVNULL)
    time.sleep(0.5)
    crashed.kill()
    crashed.wait()
    after = home.run("track", "--for", "0.5", "--quiet")
    check(after.returncode == 0, f"the lock of a tracker that died is taken over: {after.returncode} {after.stderr!r}")


def test_nothing_in_front(home, others, before):
    """The last window closed: the time is the desktop's, not the closed window's."""
    for window in others:
        xdesktop.xdotool("windowminimize", window.id)
    short = xdesktop.Window("CorvaleD", "Short-lived")
    short.activate()
    start = time.monotonic()
    tracker = home.start("track", "--for", "4", "--quiet", stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    at(start, 1.5)
    xdesktop.stop(short.process)
    _, err = tracker.communicate(timeout=20)
    check(tracker.returncode == 0, f"nothing in front: {tracker.returncode} {err!r}")
    times = stored(home.main)
    near(times.get("CorvaleD"), 1.5, "the window that lived 1.5 s")
    near(times.get("Desktop"), 2.5, "the rest is the desktop's")
    for app in ("CorvaleA", "CorvaleB", "CorvaleC"):
        near(times.get(app), before.get(app), f"{app} gets nothing", 0.2)


def main():
    xdesktop.run_on_private_display()
    home = xdesktop.Home(CORVALE)
    try:
        test_no_display(home)
        alpha = xdesktop.Window("CorvaleA", "Alpha doc")
        beta = xdesktop.Window("CorvaleB", "Beta doc")
        gamma = xdesktop.Window("CorvaleC", "Gamma doc (draft)")
        tracked = test_switches_and_rename(home, alpha, beta, gamma)
        idle = test_idle(home, alpha, tracked)
        test_sigterm_lock_and_live_line(home, beta, idle)
        test_nothing_in_front(home, (alpha, beta, gamma), stored(home.main))
    finally:
        xdesktop.stop_all()
        home.remove()
    finish("tracker")


main()
