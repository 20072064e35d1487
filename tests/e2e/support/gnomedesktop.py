# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

"""A private headless GNOME Shell (gnome-shell --headless --wayland) on
private system and session buses, with the Corvale extension installed (and
enabled, or not), optionally with its Xwayland, for scripts that drive
`corvale track`. Windows are foot terminals whose titles follow the lines of
a pipe."""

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

ROOT = pathlib.Path(__file__).resolve().parents[3]
UUID = "corvale-front-window@corvale.org"
SYSTEM_BUS = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig><type>system</type><listen>unix:path={socket}</listen>
<policy context="default"><allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/><allow own="*"/></policy>
</busconfig>
"""


class Skip(Exception):
    pass


class GnomeShell:
    def __init__(self, extension=True, x11=False, build=None, wait_for_extension=None):
        """extension: enabled; x11: with Xwayland; build: the extension's build to put
        in place of the one the installer chose ("42" or "45"); wait_for_extension: start
        only once the extension answers (as it does when enabled and loaded)."""
        for tool in ("gnome-shell", "dbus-run-session", "dbus-daemon", "dbus-send", "gsettings", "foot"):
            if not shutil.which(tool):
                raise Skip(f"{tool} is not installed")
        self.root = pathlib.Path(tempfile.mkdtemp(prefix="corvale-gnome-"))
        self.runtime = self.root / "run"
        self.runtime.mkdir(mode=0o700)
        home = self.root / "home"
        data = home / "data"
        # Installed as a user does, by the installer, which picks the build for this shell.
        installed = subprocess.run([ROOT / "scripts" / "install-desktop-integration"], capture_output=True,
                                   text=True, env=dict(os.environ, HOME=str(home), XDG_DATA_HOME=str(data),
                                                       GSETTINGS_BACKEND="memory"))
        if installed.returncode != 0:
            raise RuntimeError(f"the installer failed: {installed.stderr}")
        self.extension = data / "gnome-shell" / "extensions" / UUID
        if build:
            for name in ("metadata.json", "extension.js"):
                shutil.copy(ROOT / "platform" / "wayland" / "gnome-shell" / build / UUID / name, self.extension)
        # Without this GNOME Shell tries to reach the extensions website.
        (data / "applications").mkdir(parents=True)
        (data / "applications" / "org.gnome.Extensions.desktop").write_text("[Desktop Entry]\nHidden=true\n")
        socket = self.root / "system_bus_socket"
        (self.root / "system.conf").write_text(SYSTEM_BUS.format(socket=socket))
        self.env = dict(os.environ, XDG_RUNTIME_DIR=str(self.runtime), HOME=str(home),
                        XDG_DATA_HOME=str(data), XDG_CONFIG_HOME=str(home / "config"),
                        XDG_CACHE_HOME=str(home / "cache"), DBUS_SYSTEM_BUS_ADDRESS=f"unix:path={socket}",
                        GSETTINGS_BACKEND="keyfile")
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS"):
            self.env.pop(name, None)
        self.log = open(self.root / "shell.log", "w")
        xdesktop.start(["dbus-daemon", "--nofork", f"--config-file={self.root / 'system.conf'}"], env=self.env,
                       stdout=self.log, stderr=subprocess.STDOUT)
        wait_for(socket.exists, "the private system bus", 10)
        launcher = self.root / "launcher.sh"
        enabled = f"['{UUID}']" if extension else "@as []"
        launcher.write_text(f"gsettings set org.gnome.shell enabled-extensions \"{enabled}\"\n"
                            f"echo \"$DBUS_SESSION_BUS_ADDRESS\" > {self.root}/bus\n"
                            f"exec gnome-shell --headless --wayland {'' if x11 else '--no-x11'} "
                            "--virtual-monitor 1280x720 --wayland-display=corvale-gnome\n")
        self.process = xdesktop.start(["dbus-run-session", "--", "sh", str(launcher)], env=self.env,
                                      stdout=self.log, stderr=subprocess.STDOUT)
        if wait_for_extension is None:
            wait_for_extension = extension
        up = self.current if wait_for_extension else self.extension_info
        try:
            wait_for(lambda: (self.root / "bus").exists() and up() is not None
                     or self.process.poll() is not None, "GNOME Shell", 30)
        except RuntimeError:
            pass
        if up() is None:
            raise Skip("gnome-shell --headless did not start here, or the extension did not load: "
                       + (self.root / "shell.log").read_text()[-400:])
        self.wayland = str(self.runtime / "corvale-gnome")
        self.x11 = {}
        if x11:
            # Mutter names the display of its Xwayland in its log, and keeps its key in the runtime folder.
            wait_for(lambda: "Using public X11 display :" in (self.root / "shell.log").read_text(), "Xwayland", 10)
            log = (self.root / "shell.log").read_text()
            display = log.split("Using public X11 display ")[1].split(",")[0]
            keys = sorted(self.runtime.glob(".mutter-Xwaylandauth.*"))
            self.x11 = {"DISPLAY": display, "XAUTHORITY": str(keys[0]) if keys else ""}

    def call(self, destination, path, method, *arguments):
        """A method call on the shell's bus: its reply as text, or None."""
        if not self.bus():
            return None
        result = subprocess.run(["dbus-send", "--session", "--print-reply", f"--dest={destination}", path, method,
                                 *arguments], capture_output=True, text=True,
                                env=dict(self.env, DBUS_SESSION_BUS_ADDRESS=self.bus()))
        return result.stdout if result.returncode == 0 else None

    def extension_info(self):
        return self.call("org.gnome.Shell", "/org/gnome/Shell", "org.gnome.Shell.Extensions.GetExtensionInfo",
                         f"string:{UUID}")

    def idle_milliseconds(self):
        reply = self.call("org.gnome.Mutter.IdleMonitor", "/org/gnome/Mutter/IdleMonitor/Core",
                          "org.gnome.Mutter.IdleMonitor.GetIdletime")
        return int(reply.split()[-1]) if reply else None

    def reset_idle(self):
        """Input as Mutter's debug interface stands it in (MUTTER_DEBUG_RESET_IDLETIME)."""
        self.call("org.gnome.Mutter.IdleMonitor", "/org/gnome/Mutter/IdleMonitor/Core",
                  "org.gnome.Mutter.IdleMonitor.ResetIdletime")

    def bus(self):
        path = self.root / "bus"
        return path.read_text().strip() if path.exists() else ""

    def current(self):
        """The extension's Current() answer as text, or None while it does not answer."""
        if not self.bus():
            return None
        result = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.gnome.Shell",
                                 "/org/corvale/FrontWindow", "org.corvale.FrontWindow.Current"],
                                capture_output=True, text=True, env=dict(self.env, DBUS_SESSION_BUS_ADDRESS=self.bus()))
        return result.stdout if result.returncode == 0 else None

    def leave_overview(self):
        """The shell starts in the overview, where no window has the focus."""
        subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.gnome.Shell", "/org/gnome/Shell",
                        "org.freedesktop.DBus.Properties.Set", "string:org.gnome.Shell", "string:OverviewActive",
                        "variant:boolean:false"], capture_output=True,
                       env=dict(self.env, DBUS_SESSION_BUS_ADDRESS=self.bus()))

    def client_env(self, home_env):
        return dict(home_env, WAYLAND_DISPLAY=self.wayland, DBUS_SESSION_BUS_ADDRESS=self.bus(),
                    XDG_RUNTIME_DIR=str(self.runtime), **self.x11)

    def stop(self):
        xdesktop.stop_all()
        self.log.close()
        shutil.rmtree(self.root, ignore_errors=True)


def shell_or_skip(**options):
    """A GnomeShell(**options), or the script ends with 77 (a skip), saying why."""
    try:
        return GnomeShell(**options)
    except Skip as skip:
        print("SKIP:", skip, file=sys.stderr)
        xdesktop.stop_all()
        sys.exit(77)


class Window:
    """A foot terminal of app id app_id whose title follows the lines of a pipe."""

    def __init__(self, shell, app_id, title):
        self.pipe = shell.root / app_id
        os.mkfifo(self.pipe)
        script = shell.root / f"{app_id}.sh"
        script.write_text(f"while read -r t; do printf '\\033]2;%s\\007' \"$t\"; done < {self.pipe}\n")
        self.process = xdesktop.start(["foot", f"--app-id={app_id}", f"--title={title}", "sh", str(script)],
                                      env=dict(shell.env, WAYLAND_DISPLAY=shell.wayland),
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.writer = open(self.pipe, "w", buffering=1)
        wait_for(lambda: title in (shell.current() or "") or shell.leave_overview(), f"the window {app_id} in front", 30)

    def set_title(self, title):
        self.writer.write(title + "\n")

    def close(self):
        self.writer.close()
        xdesktop.stop(self.process)
