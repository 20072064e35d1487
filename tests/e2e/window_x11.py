#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

"""`corvale` with no command on a private X display (Xvfb and openbox): the
window opens, follows real xterms switched with xdotool, shows their rows,
and Ctrl+C in it puts one item on the real X11 clipboard whose every target
xclip reads back (the private UUID list as a binary property list, HTML, RTF,
tab-separated and plain text). A screenshot of the window is kept beside the
program. SIGTERM saves the times. Usage: window_x11.py PATH-TO-CORVALE"""

import os
import pathlib
import plistlib
import signal
import subprocess
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "support"))
import xdesktop  # noqa: E402
from checks import check, finish  # noqa: E402

CORVALE = os.path.abspath(sys.argv[1])
SCREENSHOTS = pathlib.Path(CORVALE).parent / "screenshots"


def xclip(target):
    result = subprocess.run(["xclip", "-selection", "clipboard", "-t", target, "-o"], capture_output=True,
                            timeout=10)
    return result.stdout if result.returncode == 0 else None


def wait_for(what, probe, timeout=15.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = probe()
        if value:
            return value
        time.sleep(0.1)
    check(False, f"timed out waiting for {what}")
    return None


def main_window():
    found = xdesktop.xdotool("search", "--onlyvisible", "--name", "^Corvale$")
    ids = found.stdout.split() if found.returncode == 0 else []
    return ids[0] if ids else None


def keys(window, *sequence):
    xdesktop.xdotool("windowactivate", "--sync", window)
    for key in sequence:
        xdesktop.xdotool("key", "--clearmodifiers", key)
        time.sleep(0.2)


def test_window(home, alpha, beta):
    check(home.run("settings", "startCorvaleOnNextLaunch", "true").returncode == 0, "ask for the timer at launch")
    alpha.activate()
    app = home.start(stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    window = wait_for("the main window", main_window)
    if not window:
        return
    alpha.activate()
    time.sleep(2.0)
    beta.activate()
    time.sleep(2.0)

    # The rows: select all in the outline (Ctrl+F, Escape hands it the
    # keyboard) and copy them.
    keys(window, "ctrl+f", "Escape", "ctrl+a", "ctrl+c")
    targets = wait_for("the clipboard's targets", lambda: xclip("TARGETS"))
    targets = (targets or b"").decode().split()
    for target in ("application/x-corvale-item", "text/html", "text/rtf", "text/tab-separated-values",
                   "text/plain"):
        check(target in targets, f"the clipboard offers {target}: {targets}")

    plain = (xclip("text/plain") or b"").decode()
    check("CorvaleA, 00:00:0" in plain and "CorvaleB, 00:00:0" in plain, f"the rows in plain text: {plain!r}")
    # Rendered when asked, so the times may have moved on in between.
    utf8 = (xclip("UTF8_STRING") or b"").decode()
    names = lambda text: sorted(line.split(", ")[0] for line in text.splitlines())  # noqa: E731
    check(names(utf8) == names(plain), f"other programs paste the same rows: {utf8!r}")
    html = (xclip("text/html") or b"").decode()
    check(html.startswith("<html><body>") and "<td>Alpha doc</td>" in html, f"HTML: {html[:200]!r}")
    rtf = (xclip("text/rtf") or b"").decode("latin-1")
    check(rtf.startswith("{\\rtf") and "Beta doc" in rtf, f"RTF: {rtf[:120]!r}")
    tabs = (xclip("text/tab-separated-values") or b"").decode()
    check("CorvaleA\tAlpha doc\tAlpha doc\t00:00:0" in tabs, f"tab-separated: {tabs!r}")
    item = xclip("application/x-corvale-item")
    try:
        uuids = plistlib.loads(item or b"")
    except Exception as error:  # noqa: BLE001 - any failure to read is the finding
        uuids = error
    # One UUID per selected row: the three applications at least (their
    # window rows too when they are open).
    check(isinstance(uuids, list) and len(uuids) >= 3 and all(isinstance(u, bytes) for u in uuids),
          f"the private item is the UUID list: {uuids!r}")

    SCREENSHOTS.mkdir(exist_ok=True)
    shot = SCREENSHOTS / "window-x11.png"
    partial = SCREENSHOTS / f".window-x11-{os.getpid()}.png"
    taken = subprocess.run(["import", "-window", window, str(partial)], capture_output=True, text=True, timeout=60)
    if taken.returncode == 0 and partial.exists():
        partial.replace(shot)  # whole files only, even beside another run
    check(taken.returncode == 0 and shot.exists() and shot.stat().st_size > 1000,
          f"a screenshot of the window at {shot}: {taken.stderr!r}")

    app.send_signal(signal.SIGTERM)
    try:
        app.wait(15)
    except subprocess.TimeoutExpired:
        pass
    err = app.stderr.read().decode() if app.stderr else ""
    check(app.returncode == 0, f"SIGTERM ends the application with status 0: {app.returncode} {err!r}")
    with open(home.main, "rb") as f:
        root = plistlib.load(f)
    names = {entry["App"]["Name"]: entry["App"]["ActiveTime"] for entry in root["Apps"]}
    check(names.get("CorvaleA", 0) >= 1.5 and names.get("CorvaleB", 0) >= 1.5, f"the times were saved: {names}")


def main():
    xdesktop.run_on_private_display()
    home = xdesktop.Home(CORVALE)
    try:
        alpha = xdesktop.Window("CorvaleA", "Alpha doc")
        beta = xdesktop.Window("CorvaleB", "Beta doc")
        test_window(home, alpha, beta)
    finally:
        xdesktop.stop_all()
        home.remove()
    finish("window")


if __name__ == "__main__":
    main()
