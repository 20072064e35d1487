#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

"""The tray as a panel sees it: a small StatusNotifierWatcher and host on a
private session bus finds the tray item, walks its com.canonical.dbusmenu
layout (the fixed entries, the applications with their windows, the project),
starts the timer from the menu and sees the times of the open menu run and the
icon turn red, and reaches every fixed entry's action and the left click.
Usage: tray_panel.py PATH-TO-TRAY-PROBE (run under a private X display)"""

import os
import pathlib
import select
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "e2e" / "support"))
import xdesktop  # noqa: E402
from checks import check, finish  # noqa: E402
from panel import TrayMenu, entries, labels, panel_on, pump, red_pixels, start_session_bus, wait_for  # noqa: E402

PROBE = os.path.abspath(sys.argv[1])


class Probe:
    def __init__(self, env):
        self.process = xdesktop.start([PROBE], env=env, stdout=subprocess.PIPE, text=True)
        self.lines = []

    def collect(self):
        while select.select([self.process.stdout], [], [], 0)[0]:
            line = self.process.stdout.readline()
            if not line:
                break
            self.lines.append(line.strip())
        return self.lines

    def said(self, line, seconds=5.0):
        return wait_for(lambda: line in self.collect(), seconds)


def main():
    xdesktop.run_on_private_display()
    root = pathlib.Path(tempfile.mkdtemp(prefix="corvale-tray-"))
    daemon, address = start_session_bus(root)
    bus, watcher = panel_on(address)
    try:
        env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS=address, QT_QPA_PLATFORM="xcb", HOME=str(root),
                   XDG_RUNTIME_DIR=str(root))
        probe = Probe(env)
        check(wait_for(lambda: watcher.items, 15.0), "the tray item registers with the watcher")
        check(probe.said("tray available"), f"the probe sees a tray: {probe.collect()}")
        if not watcher.items:
            return
        tray = TrayMenu(bus, *watcher.items[0])
        props = tray.properties()
        check(str(props.get("Status")) in ("Active", "Passive"), f"item status: {props.get('Status')}")
        check(red_pixels(props.get("IconPixmap")) == 0, "paused: the idle icon has no red")

        top = tray.open()
        check(labels(top) == ["Start", "Show Time Window", "-", "All Timers", "  Writing", "-", "Preferences...",
                              "About...", "Quit"], f"the status menu: {labels(top)}")
        fixed = entries(top)
        all_timers = tray.open(fixed["All Timers"])
        apps = labels(all_timers)
        check(apps == ["Editor\t00:01:30", "Idle\t00:10:00", "-", "Total: 00:11:30"],
              f"All Timers: the applications with their times, then the sum: {apps}")
        editor = entries(all_timers).get("Editor\t00:01:30", -1)
        windows = labels(tray.open(editor))
        check(windows == ["Report\t00:01:00", "Notes & plans_v2\t00:00:30"],
              f"the editor's windows, ampersand and underscore kept: {windows}")
        check(labels(tray.open(fixed["  Writing"])) == ["Report\t00:01:00"], "the project's member")

        # Start from the menu: the times of the open menu run, the entry and the icon follow.
        tray.click(fixed["Start"])
        check(probe.said("toggleCounting running"), "Start reaches the controller")
        pump(1.0)
        check(labels(tray.layout())[0] == "Pause", f"the first entry reads Pause: {labels(tray.layout())[0]}")
        report = labels(tray.layout(editor))[0]
        check(report.startswith("Report\t") and report > "Report\t00:01:03", f"the open menu's times run: {report}")
        check(red_pixels(tray.properties().get("IconPixmap")) == 0, "while the menu is open the icon is the pressed one")
        tray.close()
        pump(0.2)
        check(red_pixels(tray.properties().get("IconPixmap")) > 20, "running, menu closed: the active icon is red")

        for label, said in (("Pause", "toggleCounting paused"), ("Show Time Window", "setWindowStateShown"),
                            ("Preferences...", "showPrefWindow"), ("About...", "showAboutBox"),
                            ("Quit", "terminate")):
            top = entries(tray.open())
            if label not in top:
                check(False, f"no entry {label}: {list(top)}")
                continue
            tray.click(top[label])
            check(probe.said(said), f"{label} reaches its target: {probe.collect()}")
            tray.close()
        tray.activate()
        check(probe.said("activated"), "a left click shows the window")
    finally:
        xdesktop.stop_all()
        watcher.stop()
        daemon.terminate()
        daemon.wait(10)
        shutil.rmtree(root, ignore_errors=True)
    finish("tray panel")


main()
