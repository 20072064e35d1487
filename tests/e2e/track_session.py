#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

"""`corvale track` away from the desk, on a private X display with
python3-dbusmock's logind on a private bus as the system bus: nothing is booked
while another user's session is in front nor at the first tick back, nothing
between PrepareForSleep(true) and (false) even when the heartbeat beats in
between, a screen saver already on at the start books to Idle, and a window
title with U+FFFF leaves a database that plistlib reads.
Usage: track_session.py PATH-TO-CORVALE"""

import os
import pathlib
import subprocess
import sys
import time

try:
    import dbus
    import dbusmock  # noqa: F401 - Debian's python3-dbusmock, for the system Python
except ImportError:
    if sys.executable != "/usr/bin/python3" and os.path.exists("/usr/bin/python3"):
        os.execv("/usr/bin/python3", ["/usr/bin/python3", *sys.argv])
    print("python3-dbusmock is not installed (scripts/setup installs it)", file=sys.stderr)
    sys.exit(1)

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "support"))
import xdesktop  # noqa: E402
from bookings import at, stored  # noqa: E402
from bookings import near as near_within  # noqa: E402
from checks import check, finish  # noqa: E402

CORVALE = os.path.abspath(sys.argv[1])
SESSION = "/org/freedesktop/login1/session/c1"
TOLERANCE = 0.7


def near(value, expected, what):
    near_within(value, expected, what, TOLERANCE)


class Logind:
    """dbusmock's logind template on a bus of our own, with our session c1."""

    def __init__(self):
        self.daemon = xdesktop.start(["dbus-daemon", "--session", "--nofork", "--print-address"],
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.address = self.daemon.stdout.readline().strip()
        env = dict(os.environ, DBUS_SYSTEM_BUS_ADDRESS=self.address)
        self.mock = xdesktop.start([sys.executable, "-m", "dbusmock", "--system", "--template", "logind"], env=env,
                                   stdout=subprocess.DEVNULL)
        self.bus = dbus.bus.BusConnection(self.address)
        deadline = time.monotonic() + 10
        while not self.bus.name_has_owner("org.freedesktop.login1"):
            if time.monotonic() > deadline:
                raise RuntimeError("dbusmock's logind did not start")
            time.sleep(0.05)
        self.manager = self.bus.get_object("org.freedesktop.login1", "/org/freedesktop/login1")
        self.manager.AddSession("c1", "seat0", dbus.UInt32(os.getuid()), "tester", True,
                                dbus_interface="org.freedesktop.DBus.Mock")

    def set_active(self, active):
        session = self.bus.get_object("org.freedesktop.login1", SESSION)
        session.UpdateProperties("org.freedesktop.login1.Session", {"Active": dbus.Boolean(active)},
                                 dbus_interface="org.freedesktop.DBus.Mock")

    def prepare_for_sleep(self, starting):
        self.manager.EmitSignal("org.freedesktop.login1.Manager", "PrepareForSleep", "b",
                                [dbus.Boolean(starting)], dbus_interface="org.freedesktop.DBus.Mock")


def tracker(home, logind, seconds):
    env = dict(home.env, DBUS_SYSTEM_BUS_ADDRESS=logind.address, XDG_SESSION_ID="c1")
    return xdesktop.start([CORVALE, "track", "--for", str(seconds), "--quiet"], env=env, stdin=subprocess.DEVNULL,
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)


def finished(process, what):
    errors = process.communicate(timeout=30)[1]
    check(process.returncode == 0, f"{what}: status {process.returncode} {errors!r}")


def test_session_switch(home, logind, window):
    window.activate()
    start = time.monotonic()
    run = tracker(home, logind, 8)
    at(start, 2.0)
    logind.set_active(False)  # another user's session in front for 4 s
    at(start, 6.0)
    logind.set_active(True)
    finished(run, "the session switch run")
    times = stored(home.main)
    near(times.get("CorvaleS"), 4.0, "only the time in front is booked")
    check("Idle" not in times, f"the time away is nobody's: {sorted(times)}")


def test_sleep_cycles(home, logind, window, before):
    window.activate()
    start = time.monotonic()
    run = tracker(home, logind, 20)
    # Awake 0-1, asleep 1-17 (the 15-second heartbeat beats in between),
    # awake 17-18, then four short cycles: 3 s awake in all.
    at(start, 1.0)
    logind.prepare_for_sleep(True)
    at(start, 17.0)
    logind.prepare_for_sleep(False)
    for cycle in range(4):
        at(start, 18.0 + cycle * 0.5)
        logind.prepare_for_sleep(True)
        at(start, 18.25 + cycle * 0.5)
        logind.prepare_for_sleep(False)
    finished(run, "the sleep run")
    times = stored(home.main)
    near(times.get("CorvaleS", 0) - before, 3.0, "nothing booked while asleep")


def test_screen_saver_at_start(home, window):
    window.activate()
    subprocess.run(["xset", "s", "activate"], check=True)
    try:
        result = home.run("track", "--for", "3", "--quiet")
    finally:
        subprocess.run(["xset", "s", "reset"], check=False)
    check(result.returncode == 0, f"the run under the saver: {result.stderr!r}")
    times = stored(home.main)
    near(times.get("Idle"), 3.0, "a saver on at the start books to Idle")


def test_noncharacter_title(home, window):
    window.set_title("Page \uffff\ufffe title")
    window.activate()
    result = home.run("track", "--for", "1", "--quiet")
    check(result.returncode == 0, f"the run: {result.stderr!r}")
    try:
        times = stored(home.main)
    except Exception as error:  # noqa: BLE001 - any refusal is the failure
        check(False, f"plistlib reads the database: {error}")
        return
    windows = [name for name in times if name.startswith("CorvaleS/")]
    check(any("Page" in name for name in windows), f"the window is tracked: {windows}")
    check(not any("\uffff" in name or "\ufffe" in name for name in windows), f"no noncharacter stored: {windows!r}")


def main():
    xdesktop.run_on_private_display()
    home = xdesktop.Home(CORVALE)
    try:
        logind = Logind()
        window = xdesktop.Window("CorvaleS", "Session doc")
        test_session_switch(home, logind, window)
        test_sleep_cycles(home, logind, window, stored(home.main).get("CorvaleS", 0))
        test_screen_saver_at_start(home, window)
        test_noncharacter_title(home, window)
    finally:
        xdesktop.stop_all()
        home.remove()
    finish("session")


main()
