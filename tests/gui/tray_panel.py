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
from panel import (TrayMenu, entries, labels, panel_on, pump, red_pixels, start_session_bus,  # noqa: E402
                   visible_pixels, wait_for)

PROBE = os.path.abspath(sys.argv[1])
ROOT = pathlib.Path(__file__).resolve().parents[2]


BLACK, WHITE = (0, 0, 0), (255, 255, 255)


def check_shows_on_any_panel(props, what):
    """The pixmap shows on a black and on a white panel; the name is the symbolic icon's."""
    for name, background in (("black", BLACK), ("white", WHITE)):
        seen = visible_pixels(props.get("IconPixmap"), background)
        check(seen > 40, f"{what}: the icon shows on a {name} panel ({seen} pixels)")


class Probe:
    def __init__(self, env, *arguments):
        self.process = xdesktop.start([PROBE, *arguments], env=env, stdout=subprocess.PIPE, text=True)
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
        # The symbolic icons installed where the panel looks, as installing puts them.
        icons = root / "share" / "icons" / "hicolor" / "symbolic" / "apps"
        icons.mkdir(parents=True)
        for state in ("", "-running"):
            shutil.copy(ROOT / "resources" / "icons" / f"com.corvale.Corvale{state}-symbolic.svg", icons)
        env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS=address, QT_QPA_PLATFORM="xcb", HOME=str(root),
                   XDG_RUNTIME_DIR=str(root), XDG_DATA_DIRS=f"{root / 'share'}:/usr/share")
        probe = Probe(env)
        check(wait_for(lambda: watcher.items, 15.0), "the tray item registers with the watcher")
        check(probe.said("tray available"), f"the probe sees a tray: {probe.collect()}")
        if not watcher.items:
            return
        tray = TrayMenu(bus, *watcher.items[0])
        props = tray.properties()
        check(str(props.get("Status")) in ("Active", "Passive"), f"item status: {props.get('Status')}")
        check(red_pixels(props.get("IconPixmap")) == 0, "paused: the idle icon has no red")
        check_shows_on_any_panel(props, "paused")
        check(props.get("IconName") == "com.corvale.Corvale-symbolic", f"paused: {props.get('IconName')!r}")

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
        running = tray.properties()
        check(red_pixels(running.get("IconPixmap")) > 20, "running, menu closed: the active icon is red")
        check_shows_on_any_panel(running, "running")
        check(running.get("IconName") == "com.corvale.Corvale-running-symbolic",
              f"running: a symbolic icon of its own, told apart without colour: {running.get('IconName')!r}")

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

        # A dark palette draws a light glyph: with its dark outline it shows on a light panel too.
        # Without the symbolic icons installed the item names none, and the panel draws the pixmap.
        dark = Probe(dict(env, XDG_DATA_DIRS="/usr/share"), "--dark")
        check(wait_for(lambda: len(watcher.items) > 1, 15.0), "the second item registers")
        if len(watcher.items) > 1:
            props = TrayMenu(bus, *watcher.items[-1]).properties()
            check_shows_on_any_panel(props, "dark palette")
            check(not props.get("IconName") or props.get("IconName").startswith("/"),
                  f"no theme name where the icon is not installed: {props.get('IconName')!r}")
        dark.process.terminate()
    finally:
        xdesktop.stop_all()
        watcher.stop()
        daemon.terminate()
        daemon.wait(10)
        shutil.rmtree(root, ignore_errors=True)
    finish("tray panel")


main()
