#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

"""Corvale in other languages, as their users meet it.

Under a German locale, LANG=de_DE.UTF-8 (the locale made with localedef in
the test's own folder, the system's left alone) and nothing else said about
the language, the command line's help and errors, the window as a screen
reader reads it (the menu bar, every control Tab reaches, an outline row's
time in words) and the tray menu as a panel walks it all read German.

In the pseudo-language (LANGUAGE=en_XA, every text of the catalogue in
brackets), every name and description the window gives the accessibility
bus, on the timers and on the History page, is bracketed: a text that
bypasses the catalogue shows as plain English. Only the timer sets' own
names, which the user gave, Qt's own texts and the locale's dates stand as
they are.

Exits 77 where localedef, the locale sources, libatspi or the AT-SPI bus are
missing.
Usage: languages_desktop.py PATH-TO-CORVALE PATH-TO-MAIN-WINDOW-PREVIEW"""

import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "e2e" / "support"))
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import xdesktop  # noqa: E402
from accessibility_atspi import key, load_atspi, open_window, skip, start_bus, tab_cycle, walk  # noqa: E402
from checks import check, finish  # noqa: E402
from panel import TrayMenu, labels, panel_on, wait_for  # noqa: E402

CORVALE, PREVIEW = map(os.path.abspath, sys.argv[1:3])

# The controls in the order Tab visits them from the outline, as in the
# English check of the window, in German.
TAB_ORDER = [
    ("push button", "Summe der Zeiten: gesamt 2 Stunden, 41 Minuten"),
    ("slider", "Ausblenden unter"),
    ("push button", "Starten"),
    ("push button", "Timer zurücksetzen"),
    ("push button", "Anzeigen in"),
    ("text", "Suchen"),
    ("page tab list", "Timer"),
    ("tree", "Timer-Gruppen"),
    ("push button", "Neue Timer-Gruppe"),
    ("push button", "Timer-Gruppe löschen"),
    ("tree", "Zeiten"),
]


# Texts of Qt's own catalogue, which has no pseudo-language.
QT_OWN = {"Scroll Left", "Scroll Right"}
# A date as the locale writes it ("Monday, 4 March 2024"): the locale's words, not the catalogue's.
LOCALE_DATE = re.compile(r"^(?:(?:Mon|Tues|Wednes|Thurs|Fri|Satur|Sun)day, )?\d{1,2} (?:January|February|March|April|May|"
                         r"June|July|August|September|October|November|December) \d{4}$")


def german_environment(root):
    """The environment of a German desktop session, with its locale made in root."""
    sources = pathlib.Path("/usr/share/i18n/locales/de_DE")
    if not shutil.which("localedef") or not sources.exists():
        skip("localedef or the locale sources (locales) are missing")
    locales = root / "locale"
    locales.mkdir()
    made = subprocess.run(["localedef", "-i", "de_DE", "-f", "UTF-8", str(locales / "de_DE.UTF-8")],
                          capture_output=True, text=True)
    # localedef says 1 for warnings it still made the locale over.
    if not (locales / "de_DE.UTF-8" / "LC_MESSAGES").exists():
        skip(f"localedef could not make de_DE.UTF-8: {made.stderr.strip()}")
    env = {k: v for k, v in os.environ.items() if k not in ("LANGUAGE", "LC_ALL", "LC_MESSAGES")}
    env.update(LANG="de_DE.UTF-8", LOCPATH=str(locales), HOME=str(root), XDG_CONFIG_HOME=str(root / "config"))
    monday = subprocess.run(["date", "-d", "2027-01-04", "+%A"], env=env, capture_output=True, text=True)
    check(monday.stdout.strip() == "Montag", f"the C library speaks the locale: {monday.stdout!r} {monday.stderr!r}")
    return env


def check_command_line(env):
    def corvale(*arguments, **more):
        return subprocess.run([CORVALE, *arguments], env=dict(env, **more), capture_output=True, text=True,
                              timeout=30)

    shown = corvale("--help")
    check(shown.returncode == 0 and shown.stdout.startswith("Aufruf: corvale BEFEHL [ARGUMENTE]\n")
          and "\nBefehle:\n" in shown.stdout and "Timer" in shown.stdout,
          f"corvale --help reads German:\n{shown.stdout[:400]}")
    check("print the" not in shown.stdout and "Commands:" not in shown.stdout,
          "no English line is left in corvale --help")
    # LANGUAGE, where set, comes first: its first language with a catalogue,
    # unless English (which needs none) stands before it.
    for language, first in (("en:de", "Usage: corvale"), ("en_GB", "Usage: corvale"), ("fr:de", "Aufruf: corvale"),
                            ("de_AT", "Aufruf: corvale")):
        said = corvale("--help", LANGUAGE=language).stdout
        check(said.startswith(first), f"LANGUAGE={language}: {said[:40]!r}")
    report = corvale("report", "--help")
    check(report.stdout.startswith("Aufruf: corvale report"), f"a command's help too: {report.stdout[:200]!r}")
    unknown = corvale("no-such-command")
    check(unknown.returncode != 0 and unknown.stderr.strip() and "unknown" not in unknown.stderr.lower(),
          f"an error reads German: {unknown.stderr!r}")


def check_window(Atspi, heard, frame, window):
    bar = next((a for a in walk(frame) if a.get_role_name() == "menu bar"), None)
    menus = [bar.get_child_at_index(i).get_name() for i in range(bar.get_child_count())] if bar else []
    check(menus == ["Datei", "Bearbeiten", "Timer", "Ansicht", "Timer-Gruppe", "Hilfe"],
          f"the menu bar reads German: {menus}")
    tree = next((a for a in walk(frame) if a.get_role_name() == "tree" and a.get_name() == "Zeiten"), None)
    spoken = set()
    if tree is not None:
        cells = [tree.get_child_at_index(i) for i in range(tree.get_child_count())]
        spoken = {(c.get_name(), c.get_description()) for c in cells if c is not None}
    check(("firefox-esr, 22 Minuten", "Anwendung mit 2 Fenstern") in spoken,
          f"an outline row speaks its time in German: {sorted(spoken)[:4]}")
    cycle = tab_cycle(heard, window, len(TAB_ORDER))
    check(cycle == TAB_ORDER, f"every control Tab reaches is named in German:\n  {cycle}\n  expected {TAB_ORDER}")


def check_pseudo_language(Atspi, frame, page):
    plain = set()
    for accessible in walk(frame):
        name, description = accessible.get_name() or "", accessible.get_description() or ""
        # A timer set's name (a cell without a description) is the user's
        # own; Qt names the tab bar's scroll buttons from its own catalogue;
        # the History page's title is a date in the locale's words.
        if accessible.get_role_name() == "table cell" and not description or name in QT_OWN \
                or LOCALE_DATE.match(name):
            continue
        for text in (name, description):
            if text and not (text.startswith("[") and text.endswith("]")):
                plain.add(f"{accessible.get_role_name()} {text!r}")
    check(not plain, f"{page}: every name and description the window shows comes from the catalogue: "
                     f"{sorted(plain)}")


def main():
    xdesktop.run_on_private_display()
    root = pathlib.Path(tempfile.mkdtemp(prefix="corvale-languages-"))
    watcher = None
    try:
        env = german_environment(root)
        check_command_line(env)

        address = start_bus(root)
        Atspi, GLib = load_atspi()
        # A panel with a tray on the same bus, so that the window's shell shows its icon.
        bus, watcher = panel_on(address)
        heard, frame, window, german = open_window(Atspi, GLib, PREVIEW, root,
                                                   dict(env, DBUS_SESSION_BUS_ADDRESS=address))
        check_window(Atspi, heard, frame, window)

        check(wait_for(lambda: watcher.items, 15.0), "the tray item registers with the panel")
        if watcher.items:
            top = labels(TrayMenu(bus, *watcher.items[0]).open())
            check(top[:2] == ["Starten", "Zeitfenster anzeigen"] and "Alle Timer" in top
                  and top[-3:] == ["Einstellungen …", "Über …", "Beenden"], f"the tray menu reads German: {top}")
        xdesktop.stop(german)

        heard, frame, window, _ = open_window(Atspi, GLib, PREVIEW, root, dict(os.environ, LANGUAGE="en_XA"))
        check_pseudo_language(Atspi, frame, "the timers")
        key(window, "ctrl+h")
        heard.pump(1.0)
        check_pseudo_language(Atspi, frame, "the History page")
    finally:
        xdesktop.stop_all()
        if watcher is not None:
            watcher.stop()
        shutil.rmtree(root, ignore_errors=True)
    finish("languages")


if __name__ == "__main__":
    main()
