#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

"""Files handed to Corvale that are no database, or too many at once: a FIFO,
/dev/zero behind a link, a 1 GB file and a folder, through `corvale import`,
the session bus's Open and File > Open: each answered within a second with a
message naming the file and why, and the window answers the bus meanwhile.
Open with 5,000 files asks one question (about the last file); a file:// URI
of another host is refused. Usage: desktop_open_files.py PATH-TO-CORVALE"""

import os
import pathlib
import plistlib
import subprocess
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "support"))
import xdesktop  # noqa: E402
from checks import check, finish  # noqa: E402
from desktopapp import windows_named  # noqa: E402
from panel import pump, start_session_bus, wait_for  # noqa: E402

import dbus  # noqa: E402

CORVALE = os.path.abspath(sys.argv[1])
APP_ID = "com.corvale.Corvale"
APP_PATH = "/com/corvale/Corvale"
APP_INTERFACE = "org.freedesktop.Application"
REFUSED = "The file could not be imported."
QUESTION = "Replacing timers"


def answer(name, *keys):
    """Answers the one dialog of that title with the keys."""
    dialogs = windows_named(name)
    if dialogs:
        xdesktop.xdotool("windowactivate", dialogs[0])
        pump(0.3)
        xdesktop.xdotool("key", "--clearmodifiers", *keys)
    return wait_for(lambda: not windows_named(name), 5.0)


def bad_files(folder):
    fifo = folder / "pipe.cvd"
    os.mkfifo(fifo)
    zero = folder / "zero.cvd"
    zero.symlink_to("/dev/zero")
    big = folder / "big.cvd"
    with open(big, "wb") as f:
        f.truncate(1 << 30)  # sparse: a gigabyte that takes no room
    directory = folder / "folder.cvd"
    directory.mkdir()
    return [(fifo, "a FIFO"), (zero, "a device"), (big, "1.0 GB"), (directory, "a folder")]


def test_import(home, files):
    for path, why in files:
        started = time.monotonic()
        result = home.run("import", str(path), "--yes", timeout=10)
        took = time.monotonic() - started
        check(result.returncode == 2 and str(path) in result.stderr and why in result.stderr,
              f"import {path.name}: status 2 and why: {result.returncode} {result.stderr!r}")
        check(took < 1.0, f"import {path.name} answers within a second: {took:.2f} s")


def test_bus_open(application, files):
    for path, why in files:
        started = time.monotonic()
        application.Open([path.as_uri()], {}, timeout=1.0)
        check(wait_for(lambda: windows_named(REFUSED), 1.0), f"Open {path.name}: a message within a second")
        check(not windows_named(QUESTION), f"Open {path.name}: no question before it")
        application.Activate({}, timeout=1.0)  # the window answers meanwhile
        check(time.monotonic() - started < 2.0, f"Open {path.name}: the bus is answered meanwhile")
        check(answer(REFUSED, "Return"), f"Open {path.name}: the message closes")


def test_file_open(window, files):
    for path, _ in files:
        if path.is_dir():
            continue  # the open panel goes into a folder; it never hands one over
        xdesktop.xdotool("windowactivate", window)
        pump(0.5)
        xdesktop.xdotool("key", "--clearmodifiers", "ctrl+o")
        opened = wait_for(lambda: windows_named("Open"), 5.0)
        check(opened, f"File > Open {path.name}: the panel opens")
        if not opened:
            continue
        panel = windows_named("Open")[0]
        xdesktop.xdotool("windowactivate", panel)
        pump(0.5)
        xdesktop.xdotool("type", "--delay", "5", str(path))
        started = time.monotonic()
        xdesktop.xdotool("key", "Return")
        check(wait_for(lambda: windows_named(REFUSED), 3.0), f"File > Open {path.name}: the message")
        check(time.monotonic() - started < 3.0, f"File > Open {path.name}: answered at once")
        answer(REFUSED, "Return")
        answer("Open", "Escape")


def test_many_files(home, application):
    folder = home.root / "many"
    folder.mkdir()
    database = plistlib.dumps({"Version": "1.5", "Apps": [{"App": {"Name": "Many", "ActiveTime": 5.0},
                                                           "Windows": []}]})
    uris = []
    for i in range(5000):
        path = folder / f"week {i}.cvd"
        path.write_bytes(database)
        uris.append(path.as_uri())
    application.Open(uris, {}, timeout=5.0)
    check(wait_for(lambda: windows_named(QUESTION), 5.0), "5,000 files: a question")
    pump(1.0)
    check(len(windows_named(QUESTION)) == 1, f"one question: {len(windows_named(QUESTION))}")
    check(answer(QUESTION, "Return"), "Cancel (the default) ends it")
    pump(1.5)
    check(not windows_named(QUESTION), "and no other follows")

    application.Open(["file://elsewhere.example.org" + str(folder / "week 1.cvd")], {}, timeout=1.0)
    pump(1.0)
    check(not windows_named(QUESTION) and not windows_named(REFUSED), "a file of another host is left alone")


def main():
    xdesktop.run_on_private_display()
    home = xdesktop.Home(CORVALE)
    daemon, address = start_session_bus(home.root)
    home.env.update(DBUS_SESSION_BUS_ADDRESS=address)
    process = None
    try:
        files = bad_files(home.root)
        test_import(home, files)
        log = open(home.root / "app.log", "w")
        process = home.start(stdout=log, stderr=subprocess.STDOUT)
        bus = dbus.bus.BusConnection(address)
        check(wait_for(lambda: bus.name_has_owner(APP_ID), 15.0), "the application is on the bus")
        check(wait_for(lambda: windows_named("Corvale"), 15.0), "the window opens")
        application = dbus.Interface(bus.get_object(APP_ID, APP_PATH), APP_INTERFACE)
        test_bus_open(application, files)
        if windows_named("Corvale"):
            test_file_open(windows_named("Corvale")[0], files)
        test_many_files(home, application)
        check(process.poll() is None, "the application runs on")
    finally:
        if process:
            xdesktop.stop(process)
        xdesktop.stop_all()
        daemon.terminate()
        daemon.wait(10)
        home.remove()
    finish("open-files")


main()
