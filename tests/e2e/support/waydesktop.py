# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

"""A private headless sway for scripts that drive `corvale track`: the
compositor of scripts/with-sway, native windows (foot) whose title is set
through a pipe, and Xwayland windows (xterm). Windows are started with
`swaymsg exec`, so they run as the compositor's user."""

import json
import os
import pathlib
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import xdesktop  # noqa: E402
from xdesktop import wait_for  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[3]
WITH_SWAY = ROOT / "scripts" / "with-sway"
_MARK = "CORVALE_PRIVATE_SWAY"


def run_on_private_sway():
    """Runs this script again under scripts/with-sway, once (77, a skip, when sway cannot run)."""
    if os.environ.get(_MARK) == "1":
        return
    os.execve(str(WITH_SWAY), [str(WITH_SWAY), sys.executable, *sys.argv], dict(os.environ, **{_MARK: "1"}))


def swaymsg(*arguments):
    result = subprocess.run(["swaymsg", *arguments], capture_output=True, text=True, timeout=10)
    if result.returncode != 0:
        raise RuntimeError(f"swaymsg {arguments}: {result.stdout} {result.stderr}")
    return result.stdout


def windows():
    """(app_id or X11 class, title, focused, pid) of every window."""
    found = []

    def walk(node):
        if node.get("type") in ("con", "floating_con") and node.get("pid"):
            klass = (node.get("window_properties") or {}).get("class")
            found.append((node.get("app_id") or klass, node.get("name"), node.get("focused"), node.get("pid")))
        for child in node.get("nodes", []) + node.get("floating_nodes", []):
            walk(child)

    walk(json.loads(swaymsg("-t", "get_tree")))
    return found


_PIPES = pathlib.Path(tempfile.mkdtemp(prefix="corvale-wl-pipes-"))
_PIPES.chmod(0o777)


def remove_pipes():
    shutil.rmtree(_PIPES, ignore_errors=True)


class Window:
    """A window of app id (native, foot) or X11 class (Xwayland, xterm) with a title."""

    def __init__(self, app_id, title, xwayland=False):
        self.app_id = app_id
        self.xwayland = xwayland
        self.pipe = None
        if xwayland:
            swaymsg("exec", f"xterm -class {app_id} -title '{title}' -e sleep 3600")
            self.criteria = f"[class={app_id}]"
        else:
            # foot runs a loop that makes every line of the pipe its title.
            self.pipe = _PIPES / app_id
            os.mkfifo(self.pipe)
            self.pipe.chmod(0o666)
            script = _PIPES / f"{app_id}.sh"
            script.write_text(f"while read -r t; do printf '\\033]2;%s\\007' \"$t\"; done < {self.pipe}\n")
            script.chmod(0o644)
            swaymsg("exec", f"foot --app-id={app_id} --title='{title}' sh {script}")
            self.writer = None
            self.criteria = f"[app_id={app_id}]"
        wait_for(lambda: any(w[0] == app_id and w[1] == title for w in windows()), f"the window {app_id}")
        if self.pipe:
            self.writer = open(self.pipe, "w", buffering=1)

    def activate(self):
        swaymsg(f"{self.criteria} focus")
        wait_for(lambda: any(w[0] == self.app_id and w[2] for w in windows()), f"focus on {self.app_id}")

    def set_title(self, title):
        self.writer.write(title + "\n")
        wait_for(lambda: any(w[0] == self.app_id and w[1] == title for w in windows()), f"the title {title!r}")


def _compositor_user():
    return "corvale-wl" if os.getuid() == 0 else str(os.getuid())


def lock():
    """Starts swaylock in the session; returns its process id once it runs."""
    before = set(_pids("swaylock"))
    swaymsg("exec", "swaylock --color 000000")
    found = []
    wait_for(lambda: found.extend(set(_pids("swaylock")) - before) or found, "swaylock")
    wait_for(lambda: not any(w[2] for w in windows()), "the lock taking the focus")
    return found[0]


def unlock(pid):
    """Ends swaylock the way it documents (SIGUSR1), and for good if it does not listen."""
    os.kill(pid, signal.SIGUSR1)
    try:
        wait_for(lambda: pid not in _pids("swaylock"), "swaylock ending", timeout=5)
    except RuntimeError:
        os.kill(pid, signal.SIGKILL)
        wait_for(lambda: pid not in _pids("swaylock"), "swaylock ending")


def _pids(name):
    result = subprocess.run(["pgrep", "-x", "-u", _compositor_user(), name], capture_output=True, text=True)
    return [int(p) for p in result.stdout.split()]


class TestWindow:
    """The tests' own Wayland window (CORVALE_TEST_WINDOW), started by the test itself, whose
    title follows the lines written to it."""

    def __init__(self, app_id, title):
        self.app_id = app_id
        self.process = xdesktop.start([os.environ["CORVALE_TEST_WINDOW"], app_id, title], stdin=subprocess.PIPE,
                                      text=True, bufsize=1)
        wait_for(lambda: any(w[0] == app_id for w in windows()), f"the window {app_id}")

    def activate(self):
        swaymsg(f"[app_id={self.app_id}] focus")
        wait_for(lambda: any(w[0] == self.app_id and w[2] for w in windows()), f"focus on {self.app_id}")

    def set_title(self, title):
        self.process.stdin.write(title + "\n")
        wait_for(lambda: any(w[0] == self.app_id and w[1] == title for w in windows()), f"the title {title!r}")
