# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

"""The desktop application as the end-to-end scripts drive it: its windows
found by their titles, keys sent to one of them, and one run of it with a
panel's tray watcher on a private session bus (see panel.py)."""

import subprocess

import xdesktop
from panel import TrayMenu, entries, pump, wait_for


def windows_named(name):
    found = xdesktop.xdotool("search", "--onlyvisible", "--name", f"^{name}$")
    return found.stdout.split() if found.returncode == 0 else []


def wait_window(name, present=True, seconds=10.0):
    return wait_for(lambda: bool(windows_named(name)) == present, seconds)


def keys(window, *names):
    xdesktop.xdotool("windowactivate", "--sync", window)
    pump(0.2)
    xdesktop.xdotool("key", "--clearmodifiers", *names)
    pump(0.3)


class App:
    """One run of the desktop application with the panel watching its tray."""

    def __init__(self, home, bus, watcher, *arguments):
        self.home, self.bus, self.watcher = home, bus, watcher
        watcher.forget()
        self.log = open(home.root / "app.log", "a")
        self.process = home.start(*arguments, stdout=self.log, stderr=subprocess.STDOUT)
        self.tray = TrayMenu(bus, *watcher.items[-1]) if wait_for(lambda: watcher.items, 15.0) else None

    def menu(self):
        top = self.tray.open()
        self.tray.close()
        return top

    def click(self, label):
        top = entries(self.tray.open())
        self.tray.click(top[label])
        self.tray.close()

    def ended(self, seconds=10.0):
        return wait_for(lambda: self.process.poll() is not None, seconds)
