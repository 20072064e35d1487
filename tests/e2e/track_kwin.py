#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

"""`corvale track` on a private headless KWin: the KWin script of ours, loaded
by the tracker over D-Bus, reports activations and caption changes, which are
booked as they happened (read back with plistlib); the lock, announced by
KWin's screen saver service, books Idle. Exits 77 (a skip) where
KWin cannot run. Usage: track_kwin.py PATH-TO-CORVALE"""

import os
import pathlib
import shutil
import subprocess
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "support"))
import kwindesktop  # noqa: E402
import xdesktop  # noqa: E402
from bookings import at, near, stored  # noqa: E402
from checks import check, finish  # noqa: E402

CORVALE = os.path.abspath(sys.argv[1])
SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "platform" / "wayland" / "kwin" / "corvale-front-window.js"


def main():
    try:
        kwin = kwindesktop.KWin()
    except kwindesktop.Skip as skip:
        print("SKIP:", skip, file=sys.stderr)
        xdesktop.stop_all()
        sys.exit(77)
    home = xdesktop.Home(CORVALE)
    try:
        # Where scripts/install-desktop-integration puts the script.
        installed = home.root / "data" / "corvale" / "kwin"
        installed.mkdir(parents=True)
        shutil.copy(SCRIPT, installed)
        home.env = kwin.client_env(home.env)

        alpha = kwindesktop.Window(kwin, "CorvaleA", "Alpha doc")
        beta = kwindesktop.Window(kwin, "CorvaleB", "Beta doc")
        alpha.activate()
        time.sleep(0.5)
        start = time.monotonic()
        tracker = home.start("track", "--for", "8", stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        at(start, 2.0)
        beta.activate()
        at(start, 3.0)
        beta.set_title("Beta renamed")
        at(start, 4.5)
        alpha.activate()
        at(start, 6.0)
        native = kwindesktop.NativeWindow(kwin, "corvale-native", "Native doc")  # a new window takes the focus
        out, err = tracker.communicate(timeout=20)
        check(tracker.returncode == 0, f"--for ends with status 0: {tracker.returncode} {err!r}")
        check(b"front window: KWin script, idle: ext_idle_notifier_v1" in err, f"the sources are named: {err!r}")
        times = stored(home.main)
        # KWin gives Xwayland windows their class in lower case.
        near(times.get("corvalea"), 2.0 + 1.5, "the first window's application")
        near(times.get("corvalea/Alpha doc"), 2.0 + 1.5, "the first window")
        # A new title of the same window is a switch to the document of that title.
        near(times.get("corvaleb/Beta doc"), 1.0, "the window's first title keeps its time")
        near(times.get("corvaleb/Beta renamed"), 1.5, "the new title")
        near(times.get("corvale-native/Native doc"), 2.0, "a native Wayland window, under its app id")

        # KWin's screen saver announces the lock: from then on the time is Idle's.
        start = time.monotonic()
        tracker = home.start("track", "--for", "4", "--quiet", stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        at(start, 1.0)
        kwin.lock()
        locked_at = time.monotonic() - start
        _, err = tracker.communicate(timeout=20)
        check(tracker.returncode == 0, f"the locked run ends with status 0: {err!r}")
        locked = stored(home.main)
        near(locked.get("corvale-native", 0) - times.get("corvale-native", 0), locked_at,
             "the front application until the lock")
        near(locked.get("Idle"), 4.0 - locked_at, "the locked time is Idle's")
    finally:
        xdesktop.stop_all()
        kwin.stop()
        home.remove()
    finish("KWin tracker")


main()
