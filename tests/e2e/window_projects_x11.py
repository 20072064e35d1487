#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

"""The project list of `corvale` on a private X display (Xvfb and openbox),
driven with the real mouse: the rows of the main outline are selected and
dragged with xdotool (press, move, release) onto the empty part of the
project list, which makes a timer set; its name, typed into the editor that
opens, and its members (the dragged rows' UUIDs, as the database has them)
are read back from the projects file with plistlib; the set dragged onto
itself with Ctrl held is duplicated, and Ctrl+C copies the set's row and its
timers as text (read back with xclip). A screenshot of the window with the
timer sets is kept beside the program.
Usage: window_projects_x11.py PATH-TO-CORVALE"""

import pathlib
import plistlib
import signal
import subprocess
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "support"))
import xdesktop  # noqa: E402
from checks import check, finish  # noqa: E402
from window_x11 import SCREENSHOTS, keys, main_window, wait_for, xclip  # noqa: E402
from xdesktop import first_selected_row  # noqa: E402

def drag(window, start, *stops, steps=12, key=None):
    """Press, move in steps through each stop, release: as a hand would,
    holding the key (e.g. ctrl) while it moves when one is given."""
    xdesktop.xdotool("mousemove", "--window", window, str(start[0]), str(start[1]))
    time.sleep(0.3)
    xdesktop.xdotool("mousedown", "1")
    time.sleep(0.3)
    if key:
        xdesktop.xdotool("keydown", key)
    here = start
    for stop in stops:
        for step in range(1, steps + 1):
            x = here[0] + (stop[0] - here[0]) * step // steps
            y = here[1] + (stop[1] - here[1]) * step // steps
            xdesktop.xdotool("mousemove", "--window", window, str(x), str(y))
            time.sleep(0.08)
        here = stop
    time.sleep(0.4)
    xdesktop.xdotool("mouseup", "1")
    if key:
        xdesktop.xdotool("keyup", key)
    time.sleep(0.8)


def read_projects(home):
    path = home.root / "data" / "Corvale" / "Corvale Projects"
    try:
        with open(path, "rb") as f:
            return plistlib.load(f)
    except (OSError, plistlib.InvalidFileException) as error:
        return error


def test_projects(home, alpha, beta):
    check(home.run("settings", "startCorvaleOnNextLaunch", "true").returncode == 0, "ask for the timer at launch")
    alpha.activate()
    app = home.start(stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    window = wait_for("the main window", main_window)
    if not window:
        return
    alpha.activate()
    time.sleep(1.5)
    beta.activate()
    time.sleep(1.5)

    # Select every row of the outline (Ctrl+F, Escape hands it the keyboard).
    keys(window, "ctrl+f", "Escape", "ctrl+a")
    time.sleep(0.5)
    row = first_selected_row(window, 200)
    check(row is not None, "a selected row of the outline is found in a screenshot")
    if not row:
        return
    geometry = xdesktop.xdotool("getwindowgeometry", "--shell", window).stdout
    height = int(dict(line.split("=") for line in geometry.split())["HEIGHT"])

    # Onto the empty part of the project list: a new timer set, its name open.
    drag(window, row, (60, height * 2 // 3))
    xdesktop.xdotool("key", "--clearmodifiers", "ctrl+a")
    xdesktop.xdotool("type", "--delay", "40", "Dragged set")
    xdesktop.xdotool("key", "Return")
    time.sleep(1.0)

    projects = wait_for("the projects file", lambda: (lambda p: p if isinstance(p, list) and p else None)(
        read_projects(home)))
    check(isinstance(projects, list) and len(projects) == 1, f"one timer set in the projects file: {projects!r}")
    record = projects[0] if isinstance(projects, list) and projects else {}
    check(record.get("Label") == "Dragged set", f"its name as typed: {record.get('Label')!r}")
    members = record.get("Subtree", [])
    check(len(members) >= 2 and all(isinstance(m, bytes) for m in members),
          f"the dragged rows' UUIDs are its members: {members!r}")

    # With Ctrl held, the timer set dragged onto itself is duplicated before it.
    project_row = first_selected_row(window, 0)
    check(project_row is not None and project_row[0] < 200, f"the selected timer set is found: {project_row}")
    if project_row:
        drag(window, project_row, (project_row[0], project_row[1] + 60), project_row, key="ctrl")
        time.sleep(1.0)
        projects = read_projects(home)
        labels = [p.get("Label") for p in projects] if isinstance(projects, list) else projects
        check(labels == ["Dragged set", "Dragged set"], f"a duplicate of the timer set: {labels!r}")
        if isinstance(projects, list) and len(projects) == 2:
            check(projects[0].get("Subtree") == members, "the duplicate has the same members")

    # Ctrl+C in the list copies the selected set: its row, and its timers as text.
    keys(window, "ctrl+c")
    copied = wait_for("the copied timer set", lambda: xclip("application/x-corvale-project"))
    try:
        copied_row = plistlib.loads(copied or b"")
    except Exception as error:  # noqa: BLE001 - any failure to read is the finding
        copied_row = error
    check(copied_row == 2, f"the copy carries the row of the set: {copied_row!r}")
    plain = (xclip("text/plain") or b"").decode()
    check("CorvaleA, 00:00:0" in plain and "CorvaleB, 00:00:0" in plain, f"its timers as text: {plain!r}")

    SCREENSHOTS.mkdir(exist_ok=True)
    shot = SCREENSHOTS / "window-projects-x11.png"
    subprocess.run(["import", "-window", window, str(shot)], capture_output=True, timeout=20)

    app.send_signal(signal.SIGTERM)
    try:
        app.wait(15)
    except subprocess.TimeoutExpired:
        pass
    check(app.returncode == 0, f"SIGTERM ends the application with status 0: {app.returncode}")
    with open(home.main, "rb") as f:
        root = plistlib.load(f)
    uuids = set()
    for entry in root["Apps"]:
        uuids.add(entry["App"].get("UUID"))
        for w in entry.get("Windows", []):
            uuids.add(w.get("UUID"))
    check(set(members) <= uuids, "every member is a timer of the database")


def main():
    xdesktop.run_on_private_display()
    home = xdesktop.Home(sys.argv[1])
    try:
        alpha = xdesktop.Window("CorvaleA", "Alpha doc")
        beta = xdesktop.Window("CorvaleB", "Beta doc")
        test_projects(home, alpha, beta)
    finally:
        xdesktop.stop_all()
        home.remove()
    finish("project list")


if __name__ == "__main__":
    main()
