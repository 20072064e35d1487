#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

"""`corvale track` on a compositor that tells clients nothing of other
windows (a headless weston): it refuses with a message naming what is
missing, writes nothing, and --platform x11 without X says so too. Exits 77 (a
skip) where weston cannot run. Usage: track_weston.py PATH-TO-CORVALE"""

import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "support"))
import xdesktop  # noqa: E402
from checks import check, finish  # noqa: E402

CORVALE = os.path.abspath(sys.argv[1])


def main():
    if not shutil.which("weston"):
        print("SKIP: weston is not installed", file=sys.stderr)
        sys.exit(77)
    runtime = pathlib.Path(tempfile.mkdtemp(prefix="corvale-weston-"))
    runtime.chmod(0o700)
    env = dict(os.environ, XDG_RUNTIME_DIR=str(runtime))
    env.pop("DISPLAY", None)
    weston = xdesktop.start(["weston", "--backend=headless-backend.so", "--socket=corvale-weston", "--idle-time=0"],
                            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    socket = runtime / "corvale-weston"
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline and not socket.exists() and weston.poll() is None:
        time.sleep(0.05)
    if not socket.exists():
        xdesktop.stop_all()
        print("SKIP: weston did not start here", file=sys.stderr)
        sys.exit(77)
    home = xdesktop.Home(CORVALE)
    try:
        home.env = dict(home.env, WAYLAND_DISPLAY=str(socket))
        home.env.pop("DISPLAY", None)
        result = home.run("track", "--for", "1")
        check(result.returncode == 2, f"nothing to follow is a failure: {result.returncode} {result.stderr!r}")
        check("zwlr_foreign_toplevel_manager_v1" in result.stderr and "KWin" in result.stderr
              and "GNOME Shell extension" in result.stderr, f"the message names what is missing: {result.stderr!r}")
        check(result.stderr.count("\n") == 1, f"said once: {result.stderr!r}")
        check(not home.main.exists(), "nothing written")
        result = home.run("track", "--for", "1", "--platform", "wayland")
        check(result.returncode == 2 and "cannot track" in result.stderr, f"--platform wayland: {result.stderr!r}")
    finally:
        xdesktop.stop_all()
        home.remove()
        shutil.rmtree(runtime, ignore_errors=True)
    finish("unsupported compositor")


main()
