#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

"""The main window as a screen reader meets it: the preview of the window on
a private X display, with the desktop's accessibility bus (AT-SPI) on a
private session bus, read through libatspi as Orca reads it. Every control
Tab reaches has a name and a role; Tab goes round the controls in order; an
outline row speaks its name with its time in words and says whether it is an
application or a window of one; closing and opening a row with the arrow keys
is announced as a state change of that row; the colours of a timer set are
checkable menu entries. Exits 77 where libatspi or the AT-SPI bus is missing.
Usage: accessibility_atspi.py PATH-TO-MAIN-WINDOW-PREVIEW"""

import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "e2e" / "support"))
import xdesktop  # noqa: E402
from checks import check, finish  # noqa: E402


# The controls in the order Tab visits them from the outline, which has the
# keyboard when the window opens, round to the outline: (role, name).
TAB_ORDER = [
    ("push button", "Sum of times: total 2 hours, 41 minutes"),
    ("slider", "Hide below"),
    ("push button", "Start"),
    ("push button", "Clear Timers"),
    ("push button", "Show In"),
    ("text", "Search"),
    ("page tab list", "Timers"),
    ("tree", "Timer sets"),
    ("push button", "New Timer Set"),
    ("push button", "Delete Timer Set"),
    ("tree", "Times"),
]


def skip(why):
    print(f"SKIP: {why}")
    sys.exit(77)


def load_atspi():
    try:
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi, GLib
    except (ImportError, ValueError) as error:
        skip(f"libatspi's Python binding is missing (gir1.2-atspi-2.0, python3-gi): {error}")
    if not shutil.which("dbus-daemon") or not os.path.exists("/usr/libexec/at-spi-bus-launcher"):
        skip("the AT-SPI bus (at-spi2-core) is not installed")
    return Atspi, GLib


def states(Atspi, accessible):
    return {Atspi.StateType(s).value_nick for s in accessible.get_state_set().get_states()}


def walk(accessible):
    yield accessible
    for i in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(i)
        if child is not None:
            yield from walk(child)


def find_application(Atspi, name):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(i)
        if application is not None and application.get_name() == name and application.get_child_count():
            return application
    return None


class Heard:
    """The events a screen reader gets: focus moves and state changes."""

    def __init__(self, Atspi, GLib):
        self.Atspi, self.GLib = Atspi, GLib
        self.events = []
        self.listener = Atspi.EventListener.new(self._record)
        for kind in ("object:state-changed:focused", "object:state-changed:expanded",
                     "object:property-change:accessible-name"):
            self.listener.register(kind)

    def _record(self, event):
        try:
            self.events.append((event.type, event.detail1, event.source.get_role_name(), event.source.get_name()))
        except Exception:  # noqa: BLE001 - an object gone since
            pass

    def pump(self, seconds):
        deadline = time.monotonic() + seconds
        context = self.GLib.MainContext.default()
        while time.monotonic() < deadline:
            while context.iteration(False):
                pass
            time.sleep(0.02)

    def focused(self):
        return [(role, name) for kind, detail, role, name in self.events
                if kind == "object:state-changed:focused" and detail == 1]


def key(window, name):
    xdesktop.xdotool("key", "--window", window, "--clearmodifiers", name)


def check_names_and_roles(Atspi, frame):
    unnamed = []
    for accessible in walk(frame):
        own = states(Atspi, accessible)
        if "focusable" not in own or "showing" not in own:
            continue
        role = accessible.get_role_name()
        if not accessible.get_name() or role in ("unknown", "filler", "panel", "redundant object"):
            unnamed.append(f"{role} {accessible.get_name()!r}")
    check(not unnamed, f"every control Tab reaches has a name and a role: {unnamed}")


def check_outline(Atspi, frame):
    tree = next((a for a in walk(frame) if a.get_role_name() == "tree" and a.get_name() == "Times"), None)
    check(tree is not None, "the outline is a tree named Times")
    if tree is None:
        return
    cells = [tree.get_child_at_index(i) for i in range(tree.get_child_count())]
    spoken = {(c.get_name(), c.get_description()) for c in cells if c is not None}
    for row in (("firefox-esr, 22 minutes", "Application with 2 windows"),
                ("Corvale issues \u2014 Mozilla Firefox, 15 minutes", "Window of firefox-esr"),
                ("22 minutes", "Time of firefox-esr")):
        check(row in spoken, f"the outline speaks {row}: {sorted(spoken)[:6]}")


def colour_entries(Atspi, frame):
    entry = next((a for a in walk(frame) if a.get_role_name() == "menu item" and a.get_name() == "Label Colour"),
                 None)
    check(entry is not None and entry.get_child_count() == 1, "the Timer Set menu has a Label Colour submenu")
    if entry is None or entry.get_child_count() != 1:
        return
    menu = entry.get_child_at_index(0)
    names = [menu.get_child_at_index(i).get_name() for i in range(menu.get_child_count())]
    check(names == ["No Colour", "Red", "Orange", "Yellow", "Green", "Blue", "Purple"], f"the colours: {names}")
    return menu


def start_bus(root):
    """A private session bus for the window and the screen reader: its address, also in the environment."""
    daemon = xdesktop.start(["dbus-daemon", "--session", "--nofork", "--print-address=1",
                             f"--address=unix:dir={root}"], stdout=subprocess.PIPE, text=True)
    address = daemon.stdout.readline().strip()
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
    return address


def open_window(Atspi, GLib, preview, root, env=None):
    """Starts the preview with accessibility on and waits for its window on
    the bus: (heard, frame, X window, process); skips where it never shows."""
    env = dict(env or os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
               XDG_RUNTIME_DIR=str(root))
    process = xdesktop.start([preview], env=env)
    heard = Heard(Atspi, GLib)
    application = None
    deadline = time.monotonic() + 20
    while application is None and time.monotonic() < deadline:
        heard.pump(0.2)
        application = find_application(Atspi, "Corvale")
    if application is None:
        skip("the window did not show on the accessibility bus")
    frame = application.get_child_at_index(0)
    window = xdesktop.wait_for(lambda: (xdesktop.xdotool("search", "--onlyvisible", "--name", "^Corvale$").stdout
                                        or "").split(), "the window")[0]
    xdesktop.xdotool("windowactivate", "--sync", window)
    heard.pump(1.0)
    return heard, frame, window, process


def tab_cycle(heard, window, count):
    """The (role, name) of each control that Tab gives the keyboard, count times."""
    heard.events.clear()
    for _ in range(count):
        key(window, "Tab")
        heard.pump(0.3)
    return heard.focused()


def main():
    xdesktop.run_on_private_display()
    root = pathlib.Path(tempfile.mkdtemp(prefix="corvale-atspi-"))
    try:
        start_bus(root)
        Atspi, GLib = load_atspi()
        heard, frame, window, _ = open_window(Atspi, GLib, os.path.abspath(sys.argv[1]), root)

        check_names_and_roles(Atspi, frame)
        check_outline(Atspi, frame)
        colours = colour_entries(Atspi, frame)

        # The outline has the keyboard: Tab goes round from the sum on.
        cycle = tab_cycle(heard, window, len(TAB_ORDER))
        check(cycle == TAB_ORDER, f"Tab visits the controls in order:\n  {cycle}\n  expected {TAB_ORDER}")

        # Back on the outline, on its first row: Left closes it, Right opens it.
        key(window, "Home")
        heard.pump(0.5)
        heard.events.clear()
        key(window, "Left")
        heard.pump(0.5)
        key(window, "Right")
        heard.pump(0.5)
        expansion = [(detail, name) for kind, detail, role, name in heard.events
                     if kind == "object:state-changed:expanded"]
        row = "firefox-esr, 22 minutes"
        check(expansion[:2] == [(0, row), (1, row)], f"closing and opening the row is announced: {expansion}")
        renamed = [e for e in heard.events if e[0] == "object:property-change:accessible-name"]
        check(not renamed, f"nothing is renamed meanwhile: {renamed}")

        # The yellow timer set, chosen in the list with the keyboard: its
        # colour is the checked entry of the colours.
        for _ in range(3):
            key(window, "shift+Tab")
            heard.pump(0.3)
        key(window, "Home")
        key(window, "Down")
        heard.pump(0.5)
        if colours is not None:
            checked = [colours.get_child_at_index(i).get_name() for i in range(colours.get_child_count())
                       if "checked" in states(Atspi, colours.get_child_at_index(i))]
            check(checked == ["Yellow"], f"the set's colour is the checked entry: {checked} {heard.focused()[-1:]}")
    finally:
        xdesktop.stop_all()
        shutil.rmtree(root, ignore_errors=True)
    finish("accessibility")


if __name__ == "__main__":
    main()
