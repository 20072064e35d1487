#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

"""corvale track on a display that goes away: the tracker stops the timer,
writes the database and exits with status 1, rather than booking time to
whatever was in front when the display closed."""

import os
import pathlib
import plistlib
import subprocess
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "support"))
import xdesktop  # noqa: E402

CORVALE = os.path.abspath(sys.argv[1])


def main():
    home = xdesktop.Home(CORVALE)
    read_end, write_end = os.pipe()
    xvfb = xdesktop.start(["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp", "-screen", "0", "640x480x24"],
                          pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    try:
        with os.fdopen(read_end) as announced:
            display = ":" + announced.readline().strip()
        env = dict(home.env, DISPLAY=display)
        tracker = xdesktop.start([CORVALE, "track", "--quiet"], env=env, stdin=subprocess.DEVNULL,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        time.sleep(1.5)  # connected and ticking
        assert tracker.poll() is None, tracker.stderr.read()
        xvfb.kill()
        xvfb.wait()
        status = tracker.wait(timeout=20)
        errors = tracker.stderr.read()
        assert status == 1, f"exit status {status}, stderr: {errors}"
        assert "display went away" in errors, errors
        with open(home.main, "rb") as f:
            root = plistlib.load(f)
        assert root["Version"] == "1.5", root
        print("1 passed, 0 failed")
    finally:
        xdesktop.stop_all()
        home.remove()


sys.exit(main())
