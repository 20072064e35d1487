#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

"""The desktop application on a private headless sway with no X display, so
on Qt's Wayland platform: the window opens as a native Wayland window; its
tray item names the symbolic icon and its pixmap shows on a black and on a
white panel; a second start hands over and ends, and raises the covered
window with a token the compositor gave (a made-up one raises nothing); and
the time of Corvale's own window is booked under the name of its desktop
entry, as under X11, not under its app id. Exits 77 (a skip) where
sway cannot run. Usage: desktop_wayland.py PATH-TO-CORVALE"""

import json
import os
import pathlib
import shutil
import subprocess
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "support"))
import waydesktop  # noqa: E402
import xdesktop  # noqa: E402
from bookings import stored  # noqa: E402
from checks import check, finish  # noqa: E402
from panel import TrayMenu, panel_on, start_session_bus, visible_pixels, wait_for  # noqa: E402

CORVALE = os.path.abspath(sys.argv[1])
DESKTOP = str(pathlib.Path(CORVALE).parent / "corvale-desktop")
ROOT = pathlib.Path(__file__).resolve().parents[2]
APP = "com.corvale.Corvale"


def nodes():
    """{app id: sway's node} of the windows."""
    found = {}

    def walk(node):
        if node.get("pid") and node.get("app_id"):
            found[node["app_id"]] = node
        for child in node.get("nodes", []) + node.get("floating_nodes", []):
            walk(child)

    walk(json.loads(waydesktop.swaymsg("-t", "get_tree")))
    return found


def shells():
    """{app id: "xdg_shell" or "xwayland"}."""
    return {app_id: node.get("shell") for app_id, node in nodes().items()}


def raised(app_id):
    """Focused, or marked urgent: what sway makes of an activation request by default."""
    node = nodes().get(app_id, {})
    return bool(node.get("focused") or node.get("urgent"))


def main():
    waydesktop.run_on_private_sway()
    home = xdesktop.Home(DESKTOP)
    daemon, address = start_session_bus(home.root)
    bus, watcher = panel_on(address)
    try:
        # Installed as a package installs them: the desktop entry and the tray's symbolic icons.
        share = home.root / "share"
        (share / "applications").mkdir(parents=True)
        (share / "applications" / f"{APP}.desktop").write_text(
            "[Desktop Entry]\nType=Application\nName=Corvale\nExec=corvale\nStartupWMClass=Corvale\n")
        icons = share / "icons" / "hicolor" / "symbolic" / "apps"
        icons.mkdir(parents=True)
        for state in ("", "-running"):
            shutil.copy(ROOT / "resources" / "icons" / f"{APP}{state}-symbolic.svg", icons)
        env = dict(home.env, DBUS_SESSION_BUS_ADDRESS=address, XDG_DATA_DIRS=f"{share}:/usr/share")
        for name in ("DISPLAY", "QT_QPA_PLATFORM"):
            env.pop(name, None)

        app = xdesktop.start([DESKTOP, "--action", "start-timer"], env=env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE)
        try:
            xdesktop.wait_for(lambda: APP in shells() or app.poll() is not None, "the window on sway", 30)
        except RuntimeError:
            pass
        check(shells().get(APP) == "xdg_shell", f"the window is a native Wayland window: {shells()}")

        check(wait_for(lambda: watcher.items, 15.0), "the tray item registers")
        if watcher.items:
            tray = TrayMenu(bus, *watcher.items[0])
            check(wait_for(lambda: tray.properties().get("IconName") == f"{APP}-running-symbolic", 5.0),
                  f"the running state's symbolic icon: {tray.properties().get('IconName')!r}")
            for name, background in (("black", (0, 0, 0)), ("white", (255, 255, 255))):
                seen = visible_pixels(tray.properties().get("IconPixmap"), background)
                check(seen > 40, f"the tray icon shows on a {name} panel ({seen} pixels)")

        time.sleep(2.0)  # Corvale's own window in front, counting

        # Another window covers Corvale's; a second start with a token the compositor never gave
        # raises nothing, one with the launcher's token raises the window.
        cover = xdesktop.start([os.environ["CORVALE_TEST_WINDOW"], "corvale-cover", "Cover"], stdin=subprocess.PIPE,
                               stdout=subprocess.PIPE, text=True, bufsize=1)
        xdesktop.wait_for(lambda: "corvale-cover" in nodes(), "the covering window")
        waydesktop.swaymsg("[app_id=corvale-cover] focus")
        xdesktop.wait_for(lambda: not raised(APP), "the focus on the covering window")

        def second_start(token):
            second = subprocess.run([DESKTOP], env=dict(env, XDG_ACTIVATION_TOKEN=token), timeout=30,
                                    capture_output=True, text=True)
            check(second.returncode == 0, f"a second start hands over and ends: {second.returncode} {second.stderr!r}")

        second_start("not-from-the-compositor")
        time.sleep(1.0)
        check(not raised(APP), "a token the compositor never gave raises nothing")
        cover.stdin.write("!activation-token\n")
        token = cover.stdout.readline().split()
        check(len(token) == 2 and token[0] == "activation-token", f"the launcher's token: {token}")
        second_start(token[-1])
        check(wait_for(lambda: raised(APP), 5.0), f"the launcher's token raises the window: {nodes().get(APP)}")
        check(app.poll() is None, "the first runs on")

        app.terminate()  # saves, as at power-off
        _, err = app.communicate(timeout=30)
        check(app.returncode == 0, f"the application ends with 0: {app.returncode} {err.decode()[-600:]!r}")
        times = stored(home.main)
        check(times.get("Corvale", 0) > 1.0 and APP not in times,
              f"its own window is booked under its entry's name: {sorted(times)}")
    finally:
        xdesktop.stop_all()
        watcher.stop()
        daemon.terminate()
        daemon.wait(10)
        home.remove()
    finish("desktop application on Wayland")


main()
