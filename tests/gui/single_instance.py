#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

"""One instance per session, on a private session bus and, without one, on
the local socket: the first start serves, a second start hands over its
files (made absolute, as file URIs), an action, or a plain activation, and
exits 0; the first sees each request once. A socket left by a killed
instance is taken over. Usage: single_instance.py PATH-TO-PROBE"""

import os
import pathlib
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "e2e" / "support"))
from checks import check, finish  # noqa: E402

PROBE = os.path.abspath(sys.argv[1])


def start_bus(root):
    daemon = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1",
                               f"--address=unix:dir={root}"], stdout=subprocess.PIPE, text=True,
                              start_new_session=True)
    return daemon, daemon.stdout.readline().strip()


def read_line(process, timeout=10.0):
    """The next line the first instance prints, or None."""
    import select
    ready, _, _ = select.select([process.stdout], [], [], timeout)
    return process.stdout.readline().strip() if ready else None


def scenario(env, transport, workdir):
    first = subprocess.Popen([PROBE], env=env, stdout=subprocess.PIPE, text=True, cwd=workdir,
                             start_new_session=True)
    try:
        check(read_line(first) == f"primary {transport}", f"{transport}: the first start serves")

        def second(*arguments):
            return subprocess.run([PROBE, *arguments], env=env, cwd=workdir, capture_output=True, text=True,
                                  timeout=20)

        result = second()
        check(result.returncode == 0, f"{transport}: a plain second start exits 0: {result.stderr!r}")
        check(read_line(first) == "activate", f"{transport}: and raises the first")

        result = second("week.cvd", "/tmp/other file.cvd")
        check(result.returncode == 0, f"{transport}: a second start with files exits 0: {result.stderr!r}")
        line = read_line(first)
        check(line == f"open {workdir}/week.cvd|/tmp/other file.cvd",
              f"{transport}: the files arrive as absolute paths, blanks kept: {line!r}")

        result = second("--action", "start-timer")
        check(result.returncode == 0 and read_line(first) == "action start-timer", f"{transport}: an action")
        check(first.poll() is None, f"{transport}: the first runs on")
    finally:
        first.send_signal(signal.SIGTERM)
        first.wait(10)
    return first


def main():
    root = pathlib.Path(tempfile.mkdtemp(prefix="corvale-instance-"))
    daemon = None
    try:
        (root / "runtime").mkdir(mode=0o700)
        (root / "work").mkdir()
        base = dict(os.environ, XDG_RUNTIME_DIR=str(root / "runtime"), QT_QPA_PLATFORM="offscreen")
        base.pop("DISPLAY", None)
        daemon, address = start_bus(root)
        scenario(dict(base, DBUS_SESSION_BUS_ADDRESS=address), "bus", root / "work")

        nobus = dict(base, DBUS_SESSION_BUS_ADDRESS="unix:path=" + str(root / "no-bus"))
        scenario(nobus, "socket", root / "work")
        check(not (root / "runtime" / "com.corvale.Corvale.socket").exists(), "the socket goes with its instance")

        # A killed instance leaves its socket behind; the next start takes it over.
        killed = subprocess.Popen([PROBE], env=nobus, stdout=subprocess.PIPE, text=True, start_new_session=True)
        check(read_line(killed) == "primary socket", "socket: a third first start")
        killed.kill()
        killed.wait()
        check((root / "runtime" / "com.corvale.Corvale.socket").exists(), "a killed instance leaves its socket")
        scenario(nobus, "socket", root / "work")
    finally:
        if daemon:
            daemon.terminate()
            daemon.wait(10)
        shutil.rmtree(root, ignore_errors=True)
    finish("one-instance")


main()
