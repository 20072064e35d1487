#!/usr/bin/python3
"""The tray as a panel sees it: a small StatusNotifierWatcher and host on a
private session bus finds the tray item, walks its com.canonical.dbusmenu
layout (the fixed entries, the applications with their windows, the project),
starts the timer from the menu and sees the times of the open menu run and the
icon turn red, and reaches every fixed entry's action and the left click.
Usage: tray_panel.py PATH-TO-TRAY-PROBE (run under a private X display)"""

import os
import pathlib
import select
import shutil
import subprocess
import sys
import tempfile
import time

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "e2e" / "support"))
import xdesktop  # noqa: E402
from checks import check, finish  # noqa: E402

PROBE = os.path.abspath(sys.argv[1])
WATCHER = "org.kde.StatusNotifierWatcher"
ITEM = "org.kde.StatusNotifierItem"
MENU = "com.canonical.dbusmenu"
INTROSPECTION = f"""<node>
 <interface name="{WATCHER}">
  <method name="RegisterStatusNotifierItem"><arg type="s" direction="in"/></method>
  <method name="RegisterStatusNotifierHost"><arg type="s" direction="in"/></method>
  <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
  <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
  <property name="ProtocolVersion" type="i" access="read"/>
  <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
 </interface>
</node>"""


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
        return INTROSPECTION

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        return self.GetAll(interface)[name]

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        return {"RegisteredStatusNotifierItems": dbus.Array([s for _, s in self.items], signature="s"),
                "IsStatusNotifierHostRegistered": True, "ProtocolVersion": dbus.Int32(0)}


def pump(seconds):
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        context.iteration(False)
        time.sleep(0.01)


def wait_for(predicate, seconds=10.0):
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if predicate():
            return True
        context.iteration(False)
        time.sleep(0.01)
    return predicate()


class Probe:
    def __init__(self, env):
        self.process = xdesktop.start([PROBE], env=env, stdout=subprocess.PIPE, text=True)
        self.lines = []

    def collect(self):
        while select.select([self.process.stdout], [], [], 0)[0]:
            line = self.process.stdout.readline()
            if not line:
                break
            self.lines.append(line.strip())
        return self.lines

    def said(self, line, seconds=5.0):
        return wait_for(lambda: line in self.collect(), seconds)


def tree(node):
    """{label: (id, properties, children-tree)} of a GetLayout node's children."""
    out = {}
    for child in node[2]:
        ident, props, _ = child
        label = str(props.get("label", "-" if props.get("type") == "separator" else ""))
        label = shown(label)
        out[label if label not in out else f"{label}#{ident}"] = (int(ident), props, tree(child))
    return out


def shown(label):
    """The label as a panel draws it: a lone underscore marks the shortcut letter, a doubled one shows."""
    return label.replace("__", "\0").replace("_", "").replace("\0", "_")


def labels(node):
    return [shown(str(c[1].get("label", "-" if c[1].get("type") == "separator" else ""))) for c in node[2]]


def red_pixels(pixmaps):
    """How many clearly red pixels the largest ARGB32 pixmap holds."""
    if not pixmaps:
        return 0
    width, height, data = max(pixmaps, key=lambda p: int(p[0]) * int(p[1]))
    data = bytes(data)
    return sum(1 for i in range(0, len(data), 4)
               if data[i] > 128 and data[i + 1] > 150 and data[i + 2] < 110 and data[i + 3] < 110)


def main():
    xdesktop.run_on_private_display()
    root = pathlib.Path(tempfile.mkdtemp(prefix="corvale-tray-"))
    daemon = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1",
                               f"--address=unix:dir={root}"], stdout=subprocess.PIPE, text=True,
                              stderr=subprocess.DEVNULL, start_new_session=True)
    try:
        address = daemon.stdout.readline().strip()
        dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
        bus = dbus.bus.BusConnection(address)
        watcher = Watcher(bus)
        bus.request_name(WATCHER)
        env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS=address, QT_QPA_PLATFORM="xcb", HOME=str(root),
                   XDG_RUNTIME_DIR=str(root))
        env.pop("XDG_CURRENT_DESKTOP", None)
        probe = Probe(env)
        check(wait_for(lambda: watcher.items, 15.0), "the tray item registers with the watcher")
        check(probe.said("tray available"), f"the probe sees a tray: {probe.collect()}")
        if not watcher.items:
            return
        service, path = watcher.items[0]
        item = bus.get_object(service, path)
        props = item.GetAll(ITEM, dbus_interface=dbus.PROPERTIES_IFACE)
        check(str(props.get("Status")) in ("Active", "Passive"), f"item status: {props.get('Status')}")
        check(red_pixels(props.get("IconPixmap")) == 0, "paused: the idle icon has no red")
        menu = bus.get_object(service, str(props["Menu"]))

        def open_menu(ident):
            menu.AboutToShow(dbus.Int32(ident), dbus_interface=MENU)
            menu.Event(dbus.Int32(ident), "opened", dbus.String("", variant_level=1), dbus.UInt32(0),
                       dbus_interface=MENU)
            pump(0.1)
            return menu.GetLayout(dbus.Int32(ident), dbus.Int32(-1), dbus.Array([], signature="s"),
                                  dbus_interface=MENU)[1]

        top = open_menu(0)
        check(labels(top) == ["Start", "Show Time Window", "-", "All Timers", "  Writing", "-", "Preferences...",
                              "About...", "Quit"], f"the status menu: {labels(top)}")
        entries = tree(top)
        all_timers = open_menu(entries["All Timers"][0])
        apps = labels(all_timers)
        check(apps == ["Editor\t00:01:30", "Idle\t00:10:00", "-", "Total: 00:11:30"],
              f"All Timers: the applications with their times, then the sum: {apps}")
        editor = tree(all_timers).get("Editor\t00:01:30", (-1, {}, {}))
        windows = labels(open_menu(editor[0]))
        check(windows == ["Report\t00:01:00", "Notes & plans_v2\t00:00:30"],
              f"the editor's windows, ampersand and underscore kept: {windows}")
        check(labels(open_menu(entries["  Writing"][0])) == ["Report\t00:01:00"], "the project's member")

        # Start from the menu: the times of the open menu run, the entry and the icon follow.
        menu.Event(dbus.Int32(entries["Start"][0]), "clicked", dbus.String("", variant_level=1), dbus.UInt32(0),
                   dbus_interface=MENU)
        check(probe.said("toggleCounting running"), "Start reaches the controller")
        pump(1.0)
        running = labels(menu.GetLayout(dbus.Int32(0), dbus.Int32(-1), dbus.Array([], signature="s"),
                                        dbus_interface=MENU)[1])
        check(running[0] == "Pause", f"the first entry reads Pause: {running[0]}")
        report = labels(menu.GetLayout(dbus.Int32(editor[0]), dbus.Int32(-1), dbus.Array([], signature="s"),
                                       dbus_interface=MENU)[1])[0]
        check(report.startswith("Report\t") and report > "Report\t00:01:03",
              f"the open menu's times run: {report}")
        props = item.GetAll(ITEM, dbus_interface=dbus.PROPERTIES_IFACE)
        check(red_pixels(props.get("IconPixmap")) == 0, "while the menu is open the icon is the pressed one")
        menu.Event(dbus.Int32(0), "closed", dbus.String("", variant_level=1), dbus.UInt32(0), dbus_interface=MENU)
        pump(0.2)
        props = item.GetAll(ITEM, dbus_interface=dbus.PROPERTIES_IFACE)
        check(red_pixels(props.get("IconPixmap")) > 20, "running, menu closed: the active icon is red")

        for label, said in (("Pause", "toggleCounting paused"), ("Show Time Window", "setWindowStateShown"),
                            ("Preferences...", "showPrefWindow"), ("About...", "showAboutBox"),
                            ("Quit", "terminate")):
            top = tree(open_menu(0))
            if label not in top:
                check(False, f"no entry {label}: {list(top)}")
                continue
            menu.Event(dbus.Int32(top[label][0]), "clicked", dbus.String("", variant_level=1), dbus.UInt32(0),
                       dbus_interface=MENU)
            check(probe.said(said), f"{label} reaches its target: {probe.collect()}")
        item.Activate(dbus.Int32(10), dbus.Int32(10), dbus_interface=ITEM)
        check(probe.said("activated"), "a left click shows the window")
    finally:
        xdesktop.stop_all()
        daemon.terminate()
        daemon.wait(10)
        shutil.rmtree(root, ignore_errors=True)
    finish("tray panel")


main()
