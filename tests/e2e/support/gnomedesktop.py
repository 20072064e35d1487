# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

"""A private headless GNOME Shell (gnome-shell --headless --wayland) on
private system and session buses, with the Corvale extension installed and
enabled, for scripts that drive `corvale track`. Windows are foot terminals
whose titles follow the lines of a pipe."""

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
    def __init__(self):
        for tool in ("gnome-shell", "dbus-run-session", "dbus-daemon", "dbus-send", "gsettings", "foot"):
            if not shutil.which(tool):
                raise Skip(f"{tool} is not installed")
        self.root = pathlib.Path(tempfile.mkdtemp(prefix="corvale-gnome-"))
        self.runtime = self.root / "run"
        self.runtime.mkdir(mode=0o700)
        home = self.root / "home"
        data = home / "data"
        shutil.copytree(ROOT / "platform" / "wayland" / "gnome-shell" / UUID,
                        data / "gnome-shell" / "extensions" / UUID)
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
        launcher.write_text(f"gsettings set org.gnome.shell enabled-extensions \"['{UUID}']\"\n"
                            f"echo \"$DBUS_SESSION_BUS_ADDRESS\" > {self.root}/bus\n"
                            "exec gnome-shell --headless --wayland --no-x11 --virtual-monitor 1280x720 "
                            "--wayland-display=corvale-gnome\n")
        self.process = xdesktop.start(["dbus-run-session", "--", "sh", str(launcher)], env=self.env,
                                      stdout=self.log, stderr=subprocess.STDOUT)
        try:
            wait_for(lambda: (self.root / "bus").exists() and self.current() is not None
                     or self.process.poll() is not None, "GNOME Shell", 30)
        except RuntimeError:
            pass
        if self.current() is None:
            raise Skip("gnome-shell --headless did not start here, or the extension did not load: "
                       + (self.root / "shell.log").read_text()[-400:])
        self.wayland = str(self.runtime / "corvale-gnome")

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
                    XDG_RUNTIME_DIR=str(self.runtime))

    def stop(self):
        xdesktop.stop_all()
        self.log.close()
        shutil.rmtree(self.root, ignore_errors=True)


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
