#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

"""The desktop application and the session, with python3-dbusmock's logind on
a private system bus: a switch to another user saves the database and stops
the ticks, coming back resumes them; power-off while the timer counts saves
and marks the timer to start again, and the next launch starts it.
Usage: desktop_session.py PATH-TO-CORVALE"""

import os
import pathlib
import plistlib
import subprocess
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "support"))
import xdesktop  # noqa: E402
from checks import check, finish  # noqa: E402
from panel import start_session_bus, wait_for  # noqa: E402

import dbus  # noqa: E402

CORVALE = os.path.abspath(sys.argv[1])
LOGIN = "org.freedesktop.login1"
MANAGER = "org.freedesktop.login1.Manager"
MOCK = "org.freedesktop.DBus.Mock"


def seconds_of(path, app):
    try:
        with open(path, "rb") as f:
            apps = plistlib.load(f)["Apps"]
    except (OSError, plistlib.InvalidFileException, KeyError):
        return None
    return next((entry["App"]["ActiveTime"] for entry in apps if entry["App"]["Name"] == app), None)


def setting(home, key):
    return home.run("settings", key).stdout.strip().rpartition(" = ")[2]


def main():
    try:
        import dbusmock  # noqa: F401
    except ImportError:
        print("python3-dbusmock is not installed: skipped")
        return
    xdesktop.run_on_private_display()
    home = xdesktop.Home(CORVALE)
    system, system_address = start_session_bus(home.root / "runtime")
    session, session_address = start_session_bus(home.root / "runtime")
    logind = subprocess.Popen([sys.executable, "-m", "dbusmock", "--template", "logind", "--system"],
                              env=dict(os.environ, DBUS_SYSTEM_BUS_ADDRESS=system_address),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    try:
        bus = dbus.bus.BusConnection(system_address)
        check(wait_for(lambda: bus.name_has_owner(LOGIN), 10.0), "the mock logind is on the system bus")
        manager = bus.get_object(LOGIN, "/org/freedesktop/login1")
        manager.AddSession("c1", "seat0", dbus.UInt32(os.getuid()), "tester", True, dbus_interface=MOCK)
        session_object = bus.get_object(LOGIN, "/org/freedesktop/login1/session/c1")
        home.env.update(DBUS_SYSTEM_BUS_ADDRESS=system_address, DBUS_SESSION_BUS_ADDRESS=session_address,
                        XDG_SESSION_ID="c1")

        alpha = xdesktop.Window("CorvaleA", "Alpha doc")
        alpha.activate()
        home.run("settings", "startCorvaleOnNextLaunch", "true")
        app = home.start("--background", stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        check(wait_for(lambda: setting(home, "startCorvaleOnNextLaunch") == "false", 10.0),
              "the launch starts the timer and clears the flag")
        time.sleep(1.0)  # the window is up; the user goes back to the editor
        alpha.activate()
        time.sleep(2.0)

        # Another user's session comes to the front: the database is written and the ticks stop.
        session_object.UpdateProperties("org.freedesktop.login1.Session", {"Active": False}, dbus_interface=MOCK)
        check(wait_for(lambda: (seconds_of(home.main, "CorvaleA") or 0) >= 1.5, 5.0),
              f"switching away saves: {seconds_of(home.main, 'CorvaleA')}")
        saved = seconds_of(home.main, "CorvaleA") or 0
        time.sleep(4.0)
        session_object.UpdateProperties("org.freedesktop.login1.Session", {"Active": True}, dbus_interface=MOCK)
        time.sleep(2.0)

        # Power-off: the timer is marked to start again and the database is written first.
        manager.EmitSignal(MANAGER, "PrepareForShutdown", "b", [True], dbus_interface=MOCK)
        check(wait_for(lambda: setting(home, "startCorvaleOnNextLaunch") == "true", 5.0),
              "power-off while counting marks the timer to start at the next launch")
        # The flag is written before the database: wait for the database too.
        wait_for(lambda: (seconds_of(home.main, "CorvaleA") or 0) > saved, 5.0)
        after = seconds_of(home.main, "CorvaleA") or 0
        check(saved + 1.0 <= after <= saved + 3.5,
              f"the time away is not booked, the ticks resume after it: {saved} then {after}")
        xdesktop.stop(app)

        again = home.start("--background", stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        check(wait_for(lambda: setting(home, "startCorvaleOnNextLaunch") == "false", 10.0),
              "the next launch starts the timer")
        xdesktop.stop(again)
    finally:
        xdesktop.stop_all()
        for process in (logind, system, session):
            process.terminate()
            process.wait(10)
        home.remove()
    finish("desktop session")


main()
