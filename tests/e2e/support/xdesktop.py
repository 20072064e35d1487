# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

"""A private X desktop for scripts that drive `corvale track`: the Xvfb and
openbox of scripts/with-xvfb, xterm windows with known classes and titles, and
a user whose folders all lie in a temporary directory.

Every process started here is in a process group of its own and is ended by
stop_all(), so a script that calls it in `finally` leaves nothing running."""

import os
import pathlib
import shutil
import signal
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parents[3]
WITH_XVFB = ROOT / "scripts" / "with-xvfb"
_MARK = "CORVALE_PRIVATE_DISPLAY"
_STARTED = []


def wait_for(condition, what, timeout=20):
    """What condition() answers once it answers something true, polled every 50 ms;
    RuntimeError naming `what` after `timeout` seconds."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    raise RuntimeError(f"{what} did not happen within {timeout} s")


def run_on_private_display():
    """Runs this script again under scripts/with-xvfb, once."""
    if os.environ.get(_MARK) == "1":
        return
    os.execve(str(WITH_XVFB), [str(WITH_XVFB), sys.executable, *sys.argv], dict(os.environ, **{_MARK: "1"}))


def start(arguments, **options):
    """Popen in a new process group, remembered for stop_all()."""
    process = subprocess.Popen(arguments, start_new_session=True, **options)
    _STARTED.append(process)
    return process


def stop(process, timeout=3.0):
    if process.poll() is None:
        try:
            os.killpg(process.pid, signal.SIGTERM)
            process.wait(timeout)
        except (ProcessLookupError, subprocess.TimeoutExpired):
            try:
                os.killpg(process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            process.wait()


def stop_all():
    while _STARTED:
        stop(_STARTED.pop())


# The highlight of selected rows in the toolkit's default palette.
HIGHLIGHT = (0x30, 0x8C, 0xC6)


def screenshot(window):
    """The window's pixels: (width, height, rows of RGB bytes)."""
    ppm = subprocess.run(["import", "-window", window, "-depth", "8", "ppm:-"], capture_output=True, timeout=20).stdout
    if not ppm:
        return 0, 0, b""
    magic, width, height, depth, pixels = ppm.split(maxsplit=4)
    if magic != b"P6" or depth != b"255":
        return 0, 0, b""
    return int(width), int(height), pixels


def selected_row_band(window, left):
    """(x, top, height) of the first highlighted row right of x = left, in
    window coordinates: x a little into the row, top its first line of pixels."""
    width, height, pixels = screenshot(window)

    def highlighted(x, y):
        at = (y * width + x) * 3
        return all(abs(a - b) <= 24 for a, b in zip(pixels[at:at + 3], HIGHLIGHT))

    def run(y):
        return [x for x in range(left, min(width, left + 200)) if highlighted(x, y)]

    for y in range(height):
        found = run(y)
        if len(found) > 100:
            bottom = y
            while bottom + 1 < height and len(run(bottom + 1)) > 100:
                bottom += 1
            return found[0] + 60, y, bottom + 1 - y
    return None


def first_selected_row(window, left):
    """A point on the first highlighted row right of x = left, in window coordinates."""
    band = selected_row_band(window, left)
    return (band[0], band[1] + 6) if band else None


def end_session(home, bus_daemon, watchers=()):
    """Stops everything a desktop-application script started: its processes,
    the panels' watchers, the session bus; prints the application's log
    (home.root / "app.log") when CORVALE_SHOW_LOG is set; removes the home."""
    stop_all()
    for watcher in watchers:
        watcher.stop()
    bus_daemon.terminate()
    bus_daemon.wait(10)
    log = home.root / "app.log"
    if log.exists() and os.environ.get("CORVALE_SHOW_LOG"):
        print(log.read_text(), file=sys.stderr)
    home.remove()


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], capture_output=True, text=True, timeout=10)


class Window:
    """An xterm whose WM_CLASS class and title are given; it runs `sleep`, so
    no shell prompt ever changes the title."""

    def __init__(self, wm_class, title):
        self.wm_class = wm_class
        self.process = start(["xterm", "-class", wm_class, "-title", title, "-geometry", "60x10",
                              "-e", "sleep", "3600"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.id = None
        deadline = time.monotonic() + 30  # the first xterm on a new machine builds the font cache
        while time.monotonic() < deadline and not self.id:
            found = xdotool("search", "--onlyvisible", "--class", wm_class)
            self.id = found.stdout.split()[0] if found.returncode == 0 and found.stdout.split() else None
            if not self.id:
                time.sleep(0.05)
        if not self.id:
            raise RuntimeError(f"the xterm of class {wm_class} did not appear")

    def activate(self):
        xdotool("windowactivate", "--sync", self.id)

    def set_title(self, title):
        xdotool("set_window", "--name", title, self.id)


class Home:
    """A user whose every folder lies in a temporary directory, with no D-Bus
    (so that no test ever talks to the machine's own logind)."""

    def __init__(self, corvale):
        self.corvale = corvale
        self.root = pathlib.Path(tempfile.mkdtemp(prefix="corvale-track-"))
        nowhere = "unix:path=" + str(self.root / "no-bus")
        # A runtime folder of its own: the desktop application's one-instance
        # socket lies there, so parallel tests never reach each other's.
        runtime = self.root / "runtime"
        runtime.mkdir(mode=0o700)
        self.env = dict(os.environ, HOME=str(self.root), XDG_DATA_HOME=str(self.root / "data"),
                        XDG_CONFIG_HOME=str(self.root / "config"), XDG_RUNTIME_DIR=str(runtime),
                        LANG="C.UTF-8", TZ="UTC",
                        DBUS_SYSTEM_BUS_ADDRESS=nowhere, DBUS_SESSION_BUS_ADDRESS=nowhere)
        self.env.pop(_MARK, None)
        self.main = self.root / "data" / "Corvale" / "Primary Database.cvd"

    def run(self, *arguments, env=None, timeout=60):
        return subprocess.run([self.corvale, *arguments], env=env or self.env, capture_output=True, text=True,
                              timeout=timeout, stdin=subprocess.DEVNULL)

    def start(self, *arguments, **options):
        options.setdefault("stdin", subprocess.DEVNULL)
        return start([self.corvale, *arguments], env=self.env, **options)

    def remove(self):
        shutil.rmtree(self.root, ignore_errors=True)
