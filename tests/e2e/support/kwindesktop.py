# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

"""A private headless KWin (kwin_wayland --virtual with Xwayland) on a
private session bus, for scripts that drive `corvale track`. kwin_wayland
carries a file capability that a container may refuse; a copy without it
runs. Windows are xterms on KWin's Xwayland (foot does not run on a virtual
KWin); their titles are set through a pipe, their focus with xdotool."""

import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import xdesktop  # noqa: E402
from xdesktop import wait_for  # noqa: E402


class Skip(Exception):
    pass


class KWin:
    def __init__(self, granted=()):
        """granted: programs that KWin may give its restricted interfaces (fake input) to."""
        binary = shutil.which("kwin_wayland")
        if not binary or not shutil.which("dbus-run-session") or not shutil.which("Xwayland"):
            raise Skip("kwin_wayland, dbus-run-session or Xwayland is not installed")
        self.root = pathlib.Path(tempfile.mkdtemp(prefix="corvale-kwin-"))
        self.runtime = self.root / "run"
        self.runtime.mkdir(mode=0o700)
        copy = self.root / "kwin_wayland"
        shutil.copyfile(binary, copy)  # without the file capability
        copy.chmod(0o755)
        launcher = self.root / "launcher.sh"
        # The display file comes last and whole: once it is there, so is the bus.
        launcher.write_text(f'echo "$DBUS_SESSION_BUS_ADDRESS" > {self.root}/bus; '
                            f'echo "$DISPLAY" > {self.root}/display.tmp; mv {self.root}/display.tmp '
                            f'{self.root}/display; exec sleep 3600\n')
        self.env = dict(os.environ, XDG_RUNTIME_DIR=str(self.runtime), QT_QPA_PLATFORM="offscreen",
                        KWIN_XKB_DEFAULT_KEYMAP="1")
        self.env.pop("DISPLAY", None)
        self.env.pop("WAYLAND_DISPLAY", None)
        if granted and not shutil.which("kbuildsycoca5"):
            raise Skip("kbuildsycoca5 is not installed (libkf5service-bin)")
        if granted:
            # KWin grants restricted interfaces to the executables its service cache names.
            data = self.root / "data"
            (data / "applications").mkdir(parents=True)
            for i, program in enumerate(granted):
                (data / "applications" / f"corvale-granted-{i}.desktop").write_text(
                    f"[Desktop Entry]\nType=Application\nName=Corvale test {i}\nExec={os.path.realpath(program)}\n"
                    "X-KDE-Wayland-Interfaces=org_kde_kwin_fake_input\n")
            self.env.update(XDG_DATA_HOME=str(data), XDG_CACHE_HOME=str(self.root / "cache"),
                            XDG_CONFIG_HOME=str(self.root / "config"))
            subprocess.run(["kbuildsycoca5", "--noincremental"], env=self.env, capture_output=True, timeout=60)
        self.log = open(self.root / "kwin.log", "w")
        self.process = xdesktop.start(["dbus-run-session", "--", str(copy), "--virtual", "--xwayland",
                                       "--socket", "corvale-kwin", f"sh {launcher}"],
                                      env=self.env, stdout=self.log, stderr=subprocess.STDOUT)
        try:
            wait_for(lambda: (self.root / "display").exists() or self.process.poll() is not None, "KWin", 30)
        except RuntimeError:
            pass
        if not (self.root / "display").exists():
            raise Skip("kwin_wayland --virtual did not start here: " + (self.root / "kwin.log").read_text()[-400:])
        self.display = (self.root / "display").read_text().strip()
        self.bus = (self.root / "bus").read_text().strip()
        self.wayland = str(self.runtime / "corvale-kwin")

    def client_env(self, home_env):
        return dict(home_env, WAYLAND_DISPLAY=self.wayland, DBUS_SESSION_BUS_ADDRESS=self.bus,
                    XDG_RUNTIME_DIR=str(self.runtime))

    def lock(self):
        """Locks the session as a user would, through KWin's own screen saver service, and
        returns once the service says it is active (KWin takes a moment)."""
        def ask(method):
            return subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.ScreenSaver",
                                   "/ScreenSaver", f"org.freedesktop.ScreenSaver.{method}"], capture_output=True,
                                  text=True, env=dict(self.env, DBUS_SESSION_BUS_ADDRESS=self.bus), timeout=10).stdout
        ask("Lock")
        wait_for(lambda: "true" in ask("GetActive"), "the lock", 10)

    def stop(self):
        xdesktop.stop(self.process)
        self.log.close()
        shutil.rmtree(self.root, ignore_errors=True)


class Window:
    """An xterm on KWin's Xwayland whose title follows the lines of a pipe."""

    def __init__(self, kwin, wm_class, title):
        self.kwin = kwin
        self.pipe = kwin.root / wm_class
        os.mkfifo(self.pipe)
        script = kwin.root / f"{wm_class}.sh"
        script.write_text(f"while read -r t; do printf '\\033]2;%s\\007' \"$t\"; done < {self.pipe}\n")
        env = dict(os.environ, DISPLAY=kwin.display)
        self.process = xdesktop.start(["xterm", "-class", wm_class, "-title", title, "-e", "sh", str(script)],
                                      env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.writer = open(self.pipe, "w", buffering=1)
        self.id = wait_for(lambda: self._search(wm_class), f"the xterm {wm_class}")

    def _search(self, wm_class):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", wm_class], capture_output=True,
                               text=True, env=dict(os.environ, DISPLAY=self.kwin.display))
        return found.stdout.split()[0] if found.returncode == 0 and found.stdout.split() else None

    def activate(self):
        subprocess.run(["xdotool", "windowactivate", self.id], capture_output=True,
                       env=dict(os.environ, DISPLAY=self.kwin.display))

    def set_title(self, title):
        self.writer.write(title + "\n")


class NativeWindow:
    """The tests' own Wayland window (CORVALE_TEST_WINDOW), whose title follows the lines written to it."""

    def __init__(self, kwin, app_id, title):
        program = os.environ.get("CORVALE_TEST_WINDOW")
        if not program:
            raise Skip("CORVALE_TEST_WINDOW is not set (CTest sets it)")
        self.process = xdesktop.start([program, app_id, title], env=dict(os.environ, WAYLAND_DISPLAY=kwin.wayland),
                                      stdin=subprocess.PIPE, text=True, bufsize=1)

    def set_title(self, title):
        self.process.stdin.write(title + "\n")
