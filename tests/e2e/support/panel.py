# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

"""A panel's side of the tray on a private session bus: a StatusNotifierWatcher
that tray items register with, and a host that reads an item and walks its
com.canonical.dbusmenu menu as a panel does when the user opens it. The
watcher runs in a process of its own (this file run as a program), so that it
answers the application's calls while the host waits for the application's
answers. Needs the system's python3 with python3-dbus and python3-gi."""

import os
import subprocess
import sys
import time

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

WATCHER = "org.kde.StatusNotifierWatcher"
ITEM = "org.kde.StatusNotifierItem"
MENU = "com.canonical.dbusmenu"
_INTROSPECTION = f"""<node>
 <interface name="{WATCHER}">
  <method name="RegisterStatusNotifierItem"><arg type="s" direction="in"/></method>
  <method name="RegisterStatusNotifierHost"><arg type="s" direction="in"/></method>
  <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
  <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
  <property name="ProtocolVersion" type="i" access="read"/>
  <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
 </interface>
</node>"""


def start_session_bus(folder):
    """A private dbus-daemon: (process, address)."""
    daemon = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1",
                               f"--address=unix:dir={folder}"], stdout=subprocess.PIPE, text=True,
                              stderr=subprocess.DEVNULL, start_new_session=True)
    return daemon, daemon.stdout.readline().strip()


class Watcher(dbus.service.Object):
    """What a panel publishes so that applications show their tray items."""

    def __init__(self, bus):
        super().__init__(bus, "/StatusNotifierWatcher")
        self.items = []

    @dbus.service.method(WATCHER, in_signature="s", sender_keyword="sender")
    def RegisterStatusNotifierItem(self, service, sender=None):
        self.items.append((sender, service) if service.startswith("/") else (service, "/StatusNotifierItem"))
        self.StatusNotifierItemRegistered(service)

    @dbus.service.method(WATCHER, in_signature="s")
    def RegisterStatusNotifierHost(self, service):
        pass

    @dbus.service.signal(WATCHER, signature="s")
    def StatusNotifierItemRegistered(self, service):
        pass

    @dbus.service.method(dbus.INTROSPECTABLE_IFACE, out_signature="s")
    def Introspect(self):
        return _INTROSPECTION

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        return self.GetAll(interface)[name]

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        return {"RegisteredStatusNotifierItems": dbus.Array([s + p for s, p in self.items], signature="s"),
                "IsStatusNotifierHostRegistered": True, "ProtocolVersion": dbus.Int32(0)}


def panel_on(address):
    """Starts the watcher and connects the host: (bus, watcher) with
    watcher.items, the (service, path) of every item registered so far."""
    process = subprocess.Popen([sys.executable, os.path.abspath(__file__), address], stdout=subprocess.PIPE,
                               text=True, start_new_session=True)
    process.stdout.readline()  # "ready" once the name is owned
    bus = dbus.bus.BusConnection(address)
    return bus, WatcherClient(bus, process)


class WatcherClient:
    def __init__(self, bus, process):
        self.bus, self.process, self.seen = bus, process, 0

    @property
    def items(self):
        watcher = self.bus.get_object(WATCHER, "/StatusNotifierWatcher")
        names = watcher.Get(WATCHER, "RegisteredStatusNotifierItems", dbus_interface=dbus.PROPERTIES_IFACE)
        # "service/path", as panels list them.
        return [(str(n)[:str(n).index("/")], str(n)[str(n).index("/"):]) for n in names][self.seen:]

    def forget(self):
        """Later items only: those of the next run."""
        self.seen += len(self.items)

    def stop(self):
        self.process.terminate()
        self.process.wait(10)


def pump(seconds):
    time.sleep(seconds)


def wait_for(predicate, seconds=10.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if predicate():
            return True
        time.sleep(0.02)
    return predicate()


def shown(label):
    """The label as a panel draws it: a lone underscore marks the shortcut letter, a doubled one shows."""
    return label.replace("__", "\0").replace("_", "").replace("\0", "_")


def _label(props):
    return shown(str(props.get("label", "-" if props.get("type") == "separator" else "")))


def labels(node):
    return [_label(child[1]) for child in node[2]]


def entries(node):
    """{shown label: id} of a layout node's children."""
    return {_label(child[1]): int(child[0]) for child in node[2]}


class TrayMenu:
    """The item's menu as a panel drives it."""

    def __init__(self, bus, service, path):
        self.item = bus.get_object(service, path)
        self.menu = bus.get_object(service, str(self.properties()["Menu"]))

    def properties(self):
        return self.item.GetAll(ITEM, dbus_interface=dbus.PROPERTIES_IFACE)

    def layout(self, ident=0):
        return self.menu.GetLayout(dbus.Int32(ident), dbus.Int32(-1), dbus.Array([], signature="s"),
                                   dbus_interface=MENU)[1]

    def event(self, ident, name):
        self.menu.Event(dbus.Int32(ident), name, dbus.String("", variant_level=1), dbus.UInt32(0),
                        dbus_interface=MENU)

    def open(self, ident=0):
        """Shows a menu: about to show, opened, and its fresh layout."""
        self.menu.AboutToShow(dbus.Int32(ident), dbus_interface=MENU)
        self.event(ident, "opened")
        pump(0.1)
        return self.layout(ident)

    def close(self, ident=0):
        self.event(ident, "closed")
        pump(0.05)

    def click(self, ident):
        self.event(ident, "clicked")

    def activate(self):
        """A left click on the icon."""
        self.item.Activate(dbus.Int32(10), dbus.Int32(10), dbus_interface=ITEM)


def largest(pixmaps):
    """(width, height, ARGB bytes) of the largest pixmap, or None."""
    if not pixmaps:
        return None
    width, height, data = max(pixmaps, key=lambda p: int(p[0]) * int(p[1]))
    return int(width), int(height), bytes(data)


def visible_pixels(pixmaps, background):
    """How many pixels of the largest pixmap (ARGB32, straight alpha, as the
    item sends it) stand out from a panel of the background colour (r, g, b):
    drawn over it, a third of the range away from it in some channel."""
    found = largest(pixmaps)
    if not found:
        return 0
    count = 0
    data = found[2]
    for i in range(0, len(data), 4):
        alpha = data[i] / 255.0
        drawn = [alpha * data[i + 1 + c] + (1.0 - alpha) * background[c] for c in range(3)]
        count += max(abs(drawn[c] - background[c]) for c in range(3)) > 85
    return count


def red_pixels(pixmaps):
    """How many clearly red pixels the largest ARGB32 pixmap holds."""
    if not pixmaps:
        return 0
    _, _, data = max(pixmaps, key=lambda p: int(p[0]) * int(p[1]))
    data = bytes(data)
    return sum(1 for i in range(0, len(data), 4)
               if data[i] > 128 and data[i + 1] > 150 and data[i + 2] < 110 and data[i + 3] < 110)


if __name__ == "__main__":
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    _bus = dbus.bus.BusConnection(sys.argv[1])
    _watcher = Watcher(_bus)
    _bus.request_name(WATCHER)
    print("ready", flush=True)
    GLib.MainLoop().run()
