#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

"""One instance per session, on a private session bus and, without one, on
the local socket: the first start serves, a second start hands over its
files (made absolute, as file URIs), an action, or a plain activation, and
exits 0; the first sees each request once. A socket left by a killed
instance is taken over. A stopped first instance makes a second start give
up within seconds, saying why; silent connections hold no one up. Without a
runtime folder, a folder of the temporary one that is not ours (another
user's, a link, open to others) is left as it is and the next name used.
Usage: single_instance.py PATH-TO-PROBE"""

import os
import pathlib
import shutil
import signal
import stat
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


_PENDING = {}  # what was read of each process's output past its last whole line


def read_line(process, timeout=10.0):
    """The next line the first instance prints, or None. Read from the pipe
    itself: two lines that come at once are both seen."""
    import select
    fd = process.stdout.fileno()
    pending = _PENDING.get(process, b"")
    deadline = time.monotonic() + timeout
    while b"\n" not in pending:
        left = deadline - time.monotonic()
        chunk = os.read(fd, 4096) if left > 0 and select.select([fd], [], [], left)[0] else b""
        if not chunk:
            _PENDING[process] = pending
            return None
        pending += chunk
    line, _, _PENDING[process] = pending.partition(b"\n")
    return line.decode().strip()


def scenario(env, transport, workdir):
    first = subprocess.Popen([PROBE], env=env, stdout=subprocess.PIPE, text=True, cwd=workdir,
                             start_new_session=True)
    try:
        check(read_line(first) == f"primary {transport}", f"{transport}: the first start serves")

        def second(*arguments, token=None):
            launched = dict(env, XDG_ACTIVATION_TOKEN=token) if token else env
            return subprocess.run([PROBE, *arguments], env=launched, cwd=workdir, capture_output=True, text=True,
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

        # A launcher's activation token goes along, so that the compositor raises the window.
        for arguments in ((), ("week.cvd",), ("--action", "pause-timer")):
            result = second(*arguments, token="launcher-token-1")
            lines = [read_line(first), read_line(first)]
            check(result.returncode == 0 and lines[0] == "token launcher-token-1",
                  f"{transport}: the token comes first with {arguments}: {lines}")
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
        test_stopped_and_silent(nobus, root)
        test_squatted_folders(base, root)
    finally:
        if daemon:
            daemon.terminate()
            daemon.wait(10)
        shutil.rmtree(root, ignore_errors=True)
    finish("one-instance")


def test_stopped_and_silent(env, root):
    import socket
    first = subprocess.Popen([PROBE], env=env, stdout=subprocess.PIPE, text=True, start_new_session=True)
    try:
        check(read_line(first) == "primary socket", "socket: the first start serves")
        first.send_signal(signal.SIGSTOP)
        started = time.monotonic()
        result = subprocess.run([PROBE], env=env, capture_output=True, text=True, timeout=30)
        took = time.monotonic() - started
        check(result.returncode == 1 and "did not answer" in result.stderr,
              f"a stopped first instance: the second start gives up, saying why: {result.returncode} "
              f"{result.stderr!r}")
        check(took < 7.0, f"within seconds: {took:.1f} s")
        first.send_signal(signal.SIGCONT)
        pump_lines = read_line(first, 3.0)
        check(pump_lines in (None, "activate"), f"the request given up on comes late or not at all: {pump_lines!r}")

        # Ten starts that connect and say nothing hold the next one up for no longer than one.
        path = str(root / "runtime" / "com.corvale.Corvale.socket")
        silent = []
        for _ in range(10):
            client = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            client.connect(path)
            silent.append(client)
        started = time.monotonic()
        result = subprocess.run([PROBE, "--action", "start-timer"], env=env, capture_output=True, text=True,
                                timeout=30)
        took = time.monotonic() - started
        check(result.returncode == 0 and read_line(first) == "action start-timer",
              f"a start among silent ones is handed over: {result.stderr!r}")
        check(took < 1.5, f"at once: {took:.1f} s")
        time.sleep(2.5)
        check(all(client.recv(1) == b"" for client in silent), "the silent ones are dropped")
        for client in silent:
            client.close()
    finally:
        first.send_signal(signal.SIGCONT)
        first.send_signal(signal.SIGTERM)
        first.wait(10)


def test_squatted_folders(base, root):
    temporary = root / "tmp"
    temporary.mkdir()
    env = dict(base, TMPDIR=str(temporary), DBUS_SESSION_BUS_ADDRESS="unix:path=" + str(root / "no-bus"))
    env.pop("XDG_RUNTIME_DIR")
    uid = os.getuid()
    elsewhere = root / "elsewhere"
    elsewhere.mkdir(mode=0o755)
    (temporary / f"corvale-{uid}").symlink_to(elsewhere)  # a link put there
    (temporary / f"corvale-{uid}-2").mkdir(mode=0o777)  # open to others
    os.chmod(temporary / f"corvale-{uid}-2", 0o777)
    squatted = [f"corvale-{uid}", f"corvale-{uid}-2"]
    if uid == 0:  # a folder of another user, which root could change
        (temporary / "corvale-0-3").mkdir(mode=0o700)
        os.chown(temporary / "corvale-0-3", 65534, 65534)
        squatted.append("corvale-0-3")
    used = temporary / f"corvale-{uid}-{len(squatted) + 1}"
    first = subprocess.Popen([PROBE], env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                             start_new_session=True)
    try:
        check(read_line(first) == "primary socket", "a squatted folder does not stop the first start")
        check((used / "com.corvale.Corvale.socket").exists(), f"it listens in the next free name: {used}")
        check(stat.S_IMODE(used.stat().st_mode) == 0o700, "made private")
        check(stat.S_IMODE(elsewhere.stat().st_mode) == 0o755 and not list(elsewhere.iterdir()),
              "the link is not followed: its target is as it was")
        check(stat.S_IMODE((temporary / squatted[1]).stat().st_mode) == 0o777, "the open folder is left as it was")
        if uid == 0:
            info = (temporary / "corvale-0-3").stat()
            check(info.st_uid == 65534 and stat.S_IMODE(info.st_mode) == 0o700, "another user's folder is left")
        result = subprocess.run([PROBE, "week.cvd"], env=env, cwd=root, capture_output=True, text=True, timeout=20)
        check(result.returncode == 0 and read_line(first) == f"open {root}/week.cvd",
              f"a second start finds the first there: {result.stderr!r}")
        check("is a link" in result.stderr and "belongs to another user" in result.stderr or uid != 0,
              f"and says why the others were passed over: {result.stderr!r}")
    finally:
        first.send_signal(signal.SIGTERM)
        first.wait(10)
        err = first.stderr.read()
        check(err.count("the folder for Corvale's socket is") == 1, f"the first start said so once: {err!r}")


main()
