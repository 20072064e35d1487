#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

"""`corvale` without a command starts the desktop program beside it in its own
place (same process, same arguments, argv[0] kept), and says so plainly when
that program is missing; the commands run without it.
Usage: desktop_launch.py PATH-TO-CORVALE"""

import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "support"))
from checks import check, finish  # noqa: E402

CORVALE = os.path.abspath(sys.argv[1])


def run(program, *arguments, env=None):
    return subprocess.run([program, *arguments], capture_output=True, text=True, timeout=60, env=env)


def main():
    with tempfile.TemporaryDirectory() as temp:
        folder = pathlib.Path(temp)
        env = dict(os.environ, HOME=str(folder), XDG_CONFIG_HOME=str(folder / "config"),
                   XDG_DATA_HOME=str(folder / "data"), QT_QPA_PLATFORM="offscreen")
        alone = folder / "corvale"
        shutil.copy2(CORVALE, alone)

        missing = run(str(alone), env=env)
        check(missing.returncode == 1 and "cannot start the desktop application" in missing.stderr
              and str(folder / "corvale-desktop") in missing.stderr,
              f"without the desktop program beside it: {missing.returncode} {missing.stderr!r}")
        commands = run(str(alone), "--help", env=env)
        check(commands.returncode == 0 and "track" in commands.stdout, f"the commands need no desktop program: {commands}")

        # A stand-in beside it shows what it is given: the same arguments.
        stand_in = folder / "corvale-desktop"
        stand_in.write_text('#!/bin/sh\nprintf "%s\\n" "$0" "$@"\n')
        stand_in.chmod(0o755)
        started = run(str(alone), "--db", "x.cvd", "--background", "file:///tmp/a.cvd", env=env)
        check(started.returncode == 0 and started.stdout.splitlines()[1:] ==
              ["--db", "x.cvd", "--background", "file:///tmp/a.cvd"],
              f"the desktop program gets the arguments: {started.returncode} {started.stdout!r} {started.stderr!r}")
        other = run(str(alone), "report", "--db", str(folder / "none.cvd"), env=env)
        check("corvale-desktop" not in other.stdout, f"a command is not handed over: {other.stdout!r}")

        # Where no Qt platform can start, Corvale says why and ends with 2 instead of Qt's abort.
        runtime = folder / "runtime"
        runtime.mkdir(mode=0o700)
        nowhere = dict(env, XDG_RUNTIME_DIR=str(runtime), WAYLAND_DISPLAY="wayland-none", DISPLAY=":98")
        del nowhere["QT_QPA_PLATFORM"]
        for unset, said in (((), "no Wayland compositor answers at wayland-none; the X display :98 does not answer"),
                            (("WAYLAND_DISPLAY", "DISPLAY"), "WAYLAND_DISPLAY is not set; DISPLAY is not set")):
            bare = {k: v for k, v in nowhere.items() if k not in unset}
            refused = run(str(pathlib.Path(CORVALE).parent / "corvale-desktop"), env=bare)
            check(refused.returncode == 2 and said in refused.stderr,
                  f"no platform: {refused.returncode} {refused.stderr!r}")
    finish("desktop launch")


main()
