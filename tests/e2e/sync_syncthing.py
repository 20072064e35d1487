#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

"""The shared history through a real sync engine: two Syncthing instances
(Debian's syncthing), each with a home of its own, listening on 127.0.0.1
only, with discovery, relays, NAT traversal, usage reports and upgrades off,
share one folder between two Corvale homes. Machine A tracks an xterm on a
private X display and publishes; B's `report --all-machines` has A's
bookings within 60 seconds, and A, in turn, B's. What Syncthing leaves in the
folder (its marker, its temporaries) is never taken for a machine. The test
starts and stops both instances itself, and is skipped (77) where syncthing
is missing.
Usage: sync_syncthing.py PATH-TO-CORVALE"""

import ctypes
import json
import os
import pathlib
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import urllib.request
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "support"))
import xdesktop  # noqa: E402
from checks import FAILURES, check, finish, near  # noqa: E402

CORVALE = os.path.abspath(sys.argv[1])
SYNCTHING = shutil.which("syncthing")
WAIT = 60.0


def end_with_this_script():
    """In the instance, before it runs: it ends when the script does, however the script ends."""
    ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Syncthing:
    """One instance in a home of its own, reachable on loopback alone."""

    def __init__(self, root, name):
        self.home = root / f"syncthing-{name}"
        self.folder = root / f"folder-{name}"
        self.folder.mkdir()
        self.gui, self.listen = free_port(), free_port()
        env = dict(os.environ, HOME=str(root), STNOUPGRADE="1", STNODEFAULTFOLDER="1")
        self.env = env
        made = subprocess.run([SYNCTHING, "generate", f"--home={self.home}", "--no-default-folder"], env=env,
                              capture_output=True, text=True, timeout=60, check=True)
        self.id = next(line.split(":", 1)[1].strip() for line in (made.stdout + made.stderr).splitlines()
                       if "Device ID:" in line)
        config = ElementTree.parse(self.home / "config.xml")
        root_element = config.getroot()
        gui = root_element.find("gui")
        gui.find("address").text = f"127.0.0.1:{self.gui}"
        self.key = gui.find("apikey").text
        options = root_element.find("options")
        for old in options.findall("listenAddress"):
            options.remove(old)
        ElementTree.SubElement(options, "listenAddress").text = f"tcp://127.0.0.1:{self.listen}"
        for key in ("globalAnnounceEnabled", "localAnnounceEnabled", "relaysEnabled", "natEnabled",
                    "startBrowser", "crashReportingEnabled"):
            options.find(key).text = "false"
        options.find("urAccepted").text = "-1"
        options.find("autoUpgradeIntervalH").text = "0"
        config.write(self.home / "config.xml")
        self.log_path = root / f"syncthing-{name}.log"
        self.log = open(self.log_path, "w")
        self.process = subprocess.Popen([SYNCTHING, "serve", f"--home={self.home}", "--no-browser", "--no-restart",
                                         "--no-upgrade"], env=env, stdout=self.log, stderr=subprocess.STDOUT,
                                        stdin=subprocess.DEVNULL, start_new_session=True,
                                        preexec_fn=end_with_this_script)

    def rest(self, method, path, body=None):
        request = urllib.request.Request(f"http://127.0.0.1:{self.gui}{path}", method=method,
                                         data=json.dumps(body).encode() if body is not None else None,
                                         headers={"X-API-Key": self.key, "Content-Type": "application/json"})
        with urllib.request.urlopen(request, timeout=10) as response:
            return response.read()

    def wait_ready(self, deadline):
        while time.monotonic() < deadline:
            try:
                self.rest("GET", "/rest/system/ping")
                return True
            except OSError:
                time.sleep(0.2)
        return False

    def share_with(self, other):
        self.rest("POST", "/rest/config/devices",
                  {"deviceID": other.id, "name": "other", "addresses": [f"tcp://127.0.0.1:{other.listen}"]})
        self.rest("POST", "/rest/config/folders",
                  {"id": "corvale", "label": "Corvale", "path": str(self.folder),
                   "devices": [{"deviceID": self.id}, {"deviceID": other.id}],
                   "rescanIntervalS": 5, "fsWatcherEnabled": True, "fsWatcherDelayS": 1})

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(15)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()


def corvale_home(folder, machine_id, name):
    home = xdesktop.Home(CORVALE)
    home.env.update(CORVALE_MACHINE_ID=machine_id, XDG_CACHE_HOME=str(home.root / "cache"))
    for key, value in (("syncFolder", str(folder)), ("machineName", name)):
        check(home.run("settings", key, value).returncode == 0, f"settings {key}")
    return home


def seconds_from(home, machine, app):
    """What home's report of all machines books to app on the named machine; None until it is there."""
    done = home.run("report", "--today", "--all-machines", "--format", "json")
    if done.returncode != 0:
        return None
    report = json.loads(done.stdout)
    names = [m["name"] for m in report["machines"]]
    if machine not in names:
        return None
    for entry in report["apps"]:
        if entry["name"] == app:
            return entry["machines"][names.index(machine)] or None
    return None


def wait_for(condition, deadline):
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.5)
    return None


def main():
    if not SYNCTHING:
        print("syncthing is not installed (scripts/setup installs it): skipped", file=sys.stderr)
        sys.exit(77)
    xdesktop.run_on_private_display()
    # A stop by signal ends the instances too, through the cleanup below.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    root = pathlib.Path(tempfile.mkdtemp(prefix="corvale-syncthing-"))
    engines, homes = [], []
    try:
        engines = [Syncthing(root, "a"), Syncthing(root, "b")]
        deadline = time.monotonic() + WAIT
        check(all(engine.wait_ready(deadline) for engine in engines), "both instances answer on loopback")
        engines[0].share_with(engines[1])
        engines[1].share_with(engines[0])
        a = corvale_home(engines[0].folder, "machine-a", "Atlas")
        b = corvale_home(engines[1].folder, "machine-b", "Borealis")
        homes += [a, b]

        xdesktop.Window("SyncedAlpha", "Alpha doc").activate()
        started = time.monotonic()
        tracked = a.run("track", "--for", "2", "--quiet")
        check(tracked.returncode == 0, f"A tracks and publishes: {tracked.stderr!r}")
        seen = wait_for(lambda: seconds_from(b, "Atlas", "SyncedAlpha"), started + WAIT)
        near(seen, 2.0, f"B's report of all machines has A's bookings within {WAIT:.0f} s")
        print(f"A's snapshot reached B {time.monotonic() - started:.1f} s after A began tracking", file=sys.stderr)

        xdesktop.Window("SyncedBeta", "Beta doc").activate()
        started = time.monotonic()
        check(b.run("track", "--for", "1", "--quiet").returncode == 0, "B tracks and publishes")
        near(wait_for(lambda: seconds_from(a, "Borealis", "SyncedBeta"), started + WAIT), 1.0,
             "and A's has B's")

        listed = b.run("machines", "--format", "json")
        machines = json.loads(listed.stdout)["machines"] if listed.returncode == 0 else []
        check(sorted(m["name"] for m in machines) == ["Atlas", "Borealis"],
              f"Syncthing's own files are no machine: {machines}")
        check(all(not m["skipped"] for m in machines), f"nothing skipped: {machines}")
        check((engines[1].folder / ".stfolder").exists(), "Syncthing's marker is there all the same")
    finally:
        xdesktop.stop_all()
        for engine in engines:
            engine.stop()
            if FAILURES:
                print(f"--- {engine.log_path.name}:\n" + engine.log_path.read_text()[-3000:], file=sys.stderr)
        for home in homes:
            home.remove()
        shutil.rmtree(root, ignore_errors=True)
    finish("syncthing")


main()
