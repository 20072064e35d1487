#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

"""Rules that keep an application and private windows out of every file and
menu, on a private X display with real xterms (class and title set) and a
private session bus with a panel's tray watcher. A rule made before the
desktop application starts blocks "KeePassXC"; a rule added from another
terminal while it tracks renames "Notes" to "Journal" and files it into two
timer sets; a browser window's title marks it private. After a tracked minute
the tray menu, read over D-Bus as a panel reads it, shows "Private" and
"Private window" and neither the blocked name nor a private title; `corvale
track` on a terminal shows them neither; and no file under the user's folders
holds them (database, backups, registry, history, projects file, settings
beside the rule itself, CSV and HTML exports, the logs), in UTF-8 or UTF-16.
Usage: desktop_rules_x11.py PATH-TO-CORVALE"""

import os
import pathlib
import plistlib
import subprocess
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "support"))
import xdesktop  # noqa: E402
from checks import check, finish  # noqa: E402
from panel import TrayMenu, entries, labels, panel_on, pump, start_session_bus, wait_for  # noqa: E402

CORVALE = os.path.abspath(sys.argv[1])
BLOCKED = "KeePassXC"
# What must be nowhere: the blocked application's name and its window's
# title, and the private window's title.
SECRETS = [BLOCKED, "Quokka", "Narwhal", "Ocelot"]


def found_in(data, text):
    """Whether the bytes hold the text in UTF-8 or UTF-16 (either order), in any case."""
    lowered = data.lower()
    return any(text.lower().encode(codec) in lowered for codec in ("utf-8", "utf-16-le", "utf-16-be"))


def files_under(root):
    return [p for p in root.rglob("*") if p.is_file() and not p.is_symlink()]


def contents(path):
    data = path.read_bytes()
    if path.name == "Corvale.conf":
        # The rule itself names the application it blocks; nothing else may.
        data = b"\n".join(line for line in data.split(b"\n") if not line.startswith(b"Ruleset="))
    return data


def tray_apps(tray):
    top = tray.open()
    all_timers = entries(top)["All Timers"]
    node = tray.open(all_timers)
    apps = {label.partition("\t")[0]: ident for label, ident in entries(node).items()}
    return top, apps


def window_labels(tray, apps, app):
    return [label.partition("\t")[0] for label in labels(tray.open(apps[app]))] if app in apps else None


def main():
    xdesktop.run_on_private_display()
    home = xdesktop.Home(CORVALE)
    daemon, address = start_session_bus(home.root)
    bus, watcher = panel_on(address)
    log = open(home.root / "app.log", "w")
    try:
        home.env.update(DBUS_SESSION_BUS_ADDRESS=address)
        added = home.run("rules", "add", BLOCKED, "--block")
        check(added.returncode == 0 and added.stdout == f"{BLOCKED} \u21d2 blocked\n",
              f"corvale rules add --block: {added.returncode} {added.stdout!r} {added.stderr!r}")
        refused = home.run("rules", "add", "", "--block")
        check(refused.returncode == 2 and refused.stderr.strip(), f"an empty name is refused: {refused.stderr!r}")

        plain = xdesktop.Window("Plainterm", "Shopping list")
        vault = xdesktop.Window(BLOCKED, "Quokka passwords - KeePassXC")
        browser = xdesktop.Window("Firefox", "Narwhal clinic - Mozilla Firefox (Private Browsing)")
        notes = xdesktop.Window("Notes", "Diary page")
        plain.activate()

        app = home.start(stdout=log, stderr=subprocess.STDOUT)
        check(wait_for(lambda: watcher.items, 15.0), "the tray item registers")
        if not watcher.items:
            return
        tray = TrayMenu(bus, *watcher.items[-1])
        tray.click(entries(tray.open())["Start"])
        tray.close()
        pump(1.0)
        # From another terminal, while the timer runs: the window follows the settings file.
        live = home.run("rules", "add", "Notes", "--rename", "Journal", "--categories", "Writing, Work")
        check(live.returncode == 0, f"a rule added while tracking: {live.stderr!r}")
        listed = home.run("rules").stdout
        check(listed == f"on   {BLOCKED} \u21d2 blocked\non   Notes \u21d2 Journal (Writing, Work)\n",
              f"corvale rules lists them: {listed!r}")
        pump(1.0)

        # A tracked minute, each window in front in turn; the tray looked at
        # while the blocked application and the private window are in front.
        seen_private = seen_private_window = False
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            for window in (vault, browser, notes, plain):
                window.activate()
                pump(3.5)
                _, apps = tray_apps(tray)
                if window is vault:
                    seen_private = seen_private or "Private" in apps
                    check(window_labels(tray, apps, "Private") == [], f"Private has no windows: {apps}")
                if window is browser:
                    shown = window_labels(tray, apps, "Firefox")
                    seen_private_window = seen_private_window or shown == ["Private window"]
                    check(shown == ["Private window"], f"the private window has no title of its own: {shown}")
                tray.close()
                # Another private title in the same window, as a new tab would give it.
                if window is browser:
                    browser.set_title("Ocelot pharmacy - Mozilla Firefox (Private Browsing)")
        check(seen_private, "the blocked application's time shows under Private")
        check(seen_private_window, "the private window shows as Private window")

        top, apps = tray_apps(tray)
        shown = " ".join(labels(top)) + " " + " ".join(apps)
        for secret in SECRETS:
            check(secret.lower() not in shown.lower(), f"the tray menu shows no {secret}: {shown}")
        check("Journal" in apps and "Notes" not in apps, f"the renamed application: {sorted(apps)}")
        check({"  Writing", "  Work"} <= set(labels(top)), f"its timer sets are made: {labels(top)}")
        tray.close()
        tray.click(entries(tray.open())["Pause"])  # stopping saves
        tray.close()
        pump(0.5)
        tray.click(entries(tray.open())["Quit"])
        check(wait_for(lambda: app.poll() is not None, 10.0) and app.returncode == 0,
              f"the application quits: {app.poll()}")

        # The headless tracker's line on a terminal, the blocked application in front.
        vault.activate()
        terminal = subprocess.run(["script", "-qefc", f"'{CORVALE}' track --for 2", "/dev/null"], env=home.env,
                                  capture_output=True, timeout=60, stdin=subprocess.DEVNULL)
        line = terminal.stdout.decode("utf-8", "replace")
        check(terminal.returncode == 0 and "Private" in line, f"corvale track shows Private: {line!r}")
        for secret in SECRETS:
            check(secret.lower() not in line.lower(), f"the live line shows no {secret}: {line!r}")

        # Every file the user's Corvale may write, the exports among them.
        data = home.root / "data"
        exports = [("export-csv", str(data / "timers.csv")), ("export-csv", str(data / "days.csv"), "--history")]
        for arguments in exports:
            result = home.run(*arguments)
            check(result.returncode == 0, f"{arguments}: {result.stderr!r}")
        (data / "timers.html").write_text(home.run("report", "--format", "html").stdout, encoding="utf-8")
        (data / "today.csv").write_text(home.run("report", "--today", "--format", "csv").stdout, encoding="utf-8")
        other = home.root / "other.cvd"
        with open(other, "wb") as f:
            plistlib.dump({"Version": "1.5", "Apps": [{"App": {"Name": "Imported", "ActiveTime": 60.0},
                                                      "Windows": []}]}, f)
        imported = home.run("import", str(other), "--yes")
        check(imported.returncode == 0, f"an import keeps a backup: {imported.stderr!r}")

        files = files_under(home.root)
        for secret in SECRETS:
            holding = [str(p.relative_to(home.root)) for p in files if found_in(contents(p), secret)]
            check(not holding, f"{secret} is in no file: {holding}")
        grep = subprocess.run(["grep", "-r", "-l", "-i", "-e", "Quokka", "-e", "Narwhal", "-e", "Ocelot",
                               str(data), str(home.root / "config")], capture_output=True, text=True)
        check(grep.returncode == 1 and not grep.stdout, f"grep -r finds no title: {grep.stdout!r} {grep.stderr!r}")

        # What should be there is: the same search finds the rename and the
        # pseudo applications, in the files they belong in.
        expected = {"Journal": ["timers.csv", "timers.html", "days.csv", "History.sqlite", "Import Backup"],
                    "Private window": ["timers.csv", "History.sqlite", "Import Backup"]}
        for text, where in expected.items():
            holding = [p.name for p in files if found_in(contents(p), text)]
            for name in where:
                check(any(name in h for h in holding), f"{text} is in {name}: {holding}")
        backup = next((p for p in files if "Import Backup" in p.name), None)
        projects_file = data / "Corvale" / "Corvale Projects"
        if backup and projects_file.exists():
            with open(backup, "rb") as f:
                uuids = {e["App"]["Name"]: e["App"]["UUID"] for e in plistlib.load(f)["Apps"]}
            with open(projects_file, "rb") as f:
                sets = {p["Label"]: p.get("Subtree", []) for p in plistlib.load(f)}
            check(set(sets) == {"Writing", "Work"} and all(uuids.get("Journal") in s for s in sets.values()),
                  f"the Journal timer is in both sets: {sets} {uuids.get('Journal')}")
            check("Private" in uuids and BLOCKED not in uuids, f"the backup's timers: {sorted(uuids)}")
        else:
            check(False, f"the backup and the projects file are there: {backup} {projects_file.exists()}")
    finally:
        xdesktop.stop_all()
        watcher.stop()
        daemon.terminate()
        daemon.wait(10)
        log.close()
        if os.environ.get("CORVALE_SHOW_LOG"):
            print((home.root / "app.log").read_text(), file=sys.stderr)
        home.remove()
    finish("rules")


main()
