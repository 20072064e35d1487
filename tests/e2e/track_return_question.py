#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

"""The question on return, end to end: `corvale track` on a private X
display follows an xterm; the input stops past the idle threshold (the X
server's own idle counter, XSync), comes back, and one notification asks on a
private session bus (python3-dbusmock's notification daemon). Its "Count for"
button, pressed over D-Bus, puts the time away under the xterm's window:
`report --today` and the database then show it there, not as Idle. A minute
of waiting: the thresholds are whole minutes.
Usage: track_return_question.py PATH-TO-CORVALE"""

import json
import os
import pathlib
import plistlib
import signal
import subprocess
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "support"))
import dbusmock_python  # noqa: E402,F401 - first: it may start the script again
import dbus  # noqa: E402
import xdesktop  # noqa: E402
from checks import check, finish, near  # noqa: E402

CORVALE = os.path.abspath(sys.argv[1])
SERVICE = "org.freedesktop.Notifications"
PATH = "/org/freedesktop/Notifications"


class NotificationServer:
    """dbusmock's notification daemon, with buttons, on a session bus of our own."""

    def __init__(self, log):
        self.daemon = xdesktop.start(["dbus-daemon", "--session", "--nofork", "--print-address"],
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.address = self.daemon.stdout.readline().strip()
        self.log = log
        env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS=self.address)
        self.mock = xdesktop.start([sys.executable, "-m", "dbusmock", "--template", "notification_daemon",
                                    "-p", '{"capabilities": "actions body"}', "-l", str(log)],
                                   env=env, stdout=subprocess.DEVNULL)
        self.bus = dbus.bus.BusConnection(self.address)
        xdesktop.wait_for(lambda: self.bus.name_has_owner(SERVICE), "the notification daemon", 10)

    def notifications(self):
        return [line for line in self.log.read_text().splitlines() if " Notify " in line] if self.log.exists() else []

    def press(self, notification, key):
        self.bus.get_object(SERVICE, PATH).EmitSignal(
            SERVICE, "ActionInvoked", "us", [dbus.UInt32(notification), key], dbus_interface="org.freedesktop.DBus.Mock")


def stored(home):
    with open(home.main, "rb") as f:
        root = plistlib.load(f)
    times = {}
    for entry in root["Apps"]:
        times[entry["App"]["Name"]] = entry["App"]["ActiveTime"]
        for window in entry.get("Windows", []):
            times[entry["App"]["Name"] + "/" + window["Name"]] = window["ActiveTime"]
    return times


def main():
    xdesktop.run_on_private_display()
    home = xdesktop.Home(CORVALE)
    server = NotificationServer(home.root / "notifications.log")
    home.env["DBUS_SESSION_BUS_ADDRESS"] = server.address
    home.env["CORVALE_HISTORY_COMMIT_SECONDS"] = "0.5"
    try:
        for key in ("minutesUntilIdle", "askAfterIdleMinutes"):
            check(home.run("settings", key, "1").returncode == 0, f"settings {key} 1")
        window = xdesktop.Window("AwayTerm", "away doc")
        window.activate()
        xdesktop.xdotool("mousemove", "--window", window.id, "10", "10")
        tracker = home.start("track", "--quiet", stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        started = time.time()
        # No input past the minute: the time is Idle's, and nobody is asked yet.
        time.sleep(67.0)
        check(not server.notifications(), f"nothing asked while away: {server.notifications()}")
        xdesktop.xdotool("mousemove", "--window", window.id, "40", "30")
        xdesktop.wait_for(lambda: server.notifications(), "the question on return", 10)
        asked = server.notifications()
        check(len(asked) == 1 and "Away " in asked[0] and "Count for AwayTerm — away doc" in asked[0],
              f"one question naming the xterm's window: {asked}")
        time.sleep(1.0)
        server.press(1, "count")
        time.sleep(2.0)
        tracker.send_signal(signal.SIGTERM)
        told = tracker.communicate(timeout=15)[1].decode()
        ended = time.time()
        check(tracker.returncode == 0 and "could not" not in told, f"the tracker ends cleanly: {told!r}")

        report = home.run("report", "--today", "--format", "json")
        check(report.returncode == 0, f"report --today: {report.stderr!r}")
        today = {app["name"]: app for app in json.loads(report.stdout)["apps"]} if report.returncode == 0 else {}
        away = today.get("AwayTerm", {})
        near(away.get("seconds"), ended - started, "report --today: the time away is the xterm's", 1.5)
        windows = {w["name"]: w["seconds"] for w in away.get("windows", [])}
        near(windows.get("away doc"), ended - started, "report --today: under its window", 1.5)
        near(today.get("Idle", {}).get("seconds", 0), 0.0, "report --today: nothing is Idle", 1.0)
        times = stored(home)
        near(times.get("AwayTerm/away doc"), away.get("seconds"), "the database agrees", 0.1)
        near(times.get("Idle", 0), 0.0, "the database has no Idle time", 0.1)
    finally:
        xdesktop.stop_all()
        home.remove()
    finish("return question")


main()
