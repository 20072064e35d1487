#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

"""The preference window on a private X display with openbox: `corvale
settings` in another process switches the scheduled export on and off, and
the window grows and shrinks at once with its top edge in place, as the
window manager reports it."""

import os
import pathlib
import subprocess
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "support"))
import checks  # noqa: E402
import xdesktop  # noqa: E402

CORVALE = os.path.abspath(sys.argv[1])
PREVIEW = pathlib.Path(CORVALE).parent / "tests" / "pref_window_preview"


def geometry(window_id):
    shown = xdesktop.xdotool("getwindowgeometry", "--shell", window_id)
    values = dict(line.split("=", 1) for line in shown.stdout.split())
    return int(values["Y"]), int(values["HEIGHT"])


def wait_for(condition, seconds=10.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    return condition()


def main():
    if not PREVIEW.exists():
        print(f"skipped: {PREVIEW} was not built (a build without the window)")
        return 0
    xdesktop.run_on_private_display()
    home = xdesktop.Home(CORVALE)
    try:
        config = home.root / "config"
        window = xdesktop.start([str(PREVIEW), "--config-home", str(config)], env=home.env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def find():
            found = xdesktop.xdotool("search", "--onlyvisible", "--name", "Corvale Preferences")
            return found.stdout.split()[0] if found.returncode == 0 and found.stdout.split() else None

        window_id = wait_for(find, 30)
        assert window_id, "the preference window did not appear"
        assert window.poll() is None
        time.sleep(0.3)  # placed by the window manager
        top, short = geometry(window_id)

        def switched(value):
            result = home.run("settings", "saveTimerPeriodically", value)
            assert result.returncode == 0, result.stderr

        switched("true")
        grown = wait_for(lambda: geometry(window_id)[1] > short and geometry(window_id))
        checks.check(bool(grown), f"the height ({short}) grows when the schedule is switched on elsewhere")
        if grown:
            checks.check(grown[0] == top, f"the top edge stays when it grows: {grown[0]}, was {top}")
        switched("false")
        shrunk = wait_for(lambda: geometry(window_id)[1] == short and geometry(window_id))
        checks.check(bool(shrunk), f"the height comes back to {short} when it is switched off")
        if shrunk:
            checks.check(shrunk[0] == top, f"the top edge stays when it shrinks: {shrunk[0]}, was {top}")
        checks.finish("preference window")
        return 0
    finally:
        xdesktop.stop_all()
        home.remove()


sys.exit(main())
