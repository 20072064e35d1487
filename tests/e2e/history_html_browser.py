#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

"""The history's HTML page in a real browser: `corvale report --today` and
the last seven days as HTML over a history written here with Python's sqlite3 (names
that need escaping, idle time, a timer set with its colour), checked as
valid HTML5 by tidy, loaded by headless Chromium with no console error and
nothing fetched, its totals as the browser reads them equal to `report
--format json`, drawn to a screenshot in the light and the dark theme (the
dark one dark) and printed to PDF. The pictures go to the test's artefacts.
Usage: history_html_browser.py PATH-TO-CORVALE"""

import datetime
import html.parser
import json
import os
import pathlib
import plistlib
import shutil
import sqlite3
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "support"))
import historyfile  # noqa: E402
from checks import check, finish  # noqa: E402

CORVALE = os.path.abspath(sys.argv[1])
ARTEFACTS = pathlib.Path(CORVALE).parent / "tests" / "artefacts" / "history-html"

WRITER = b"W" * 16
HOSTILE_APP = 'Tom & "Jerry" <script>alert(1)</script>'
HOSTILE_WINDOW = "</td></tr><img src=x onerror=alert(2)> & more"


def write_history(path, today):
    db = sqlite3.connect(path)
    db.executescript(historyfile.SCHEMA)
    nodes = {}

    def node(uuid, name):
        if (uuid, name) not in nodes:
            nodes[(uuid, name)] = db.execute("INSERT INTO nodes(uuid, name, shown) VALUES(?, ?, ?)",
                                             (uuid, name, name)).lastrowid
        return nodes[(uuid, name)]

    def at(day, hour, minute=0):
        moment = datetime.datetime.combine(day, datetime.time(hour, minute), tzinfo=datetime.timezone.utc)
        return int(moment.timestamp() * 1000)

    rows = []
    for day in (today - datetime.timedelta(days=1), today):
        rows += [
            (at(day, 8, 30), at(day, 10, 15), node(WRITER, "Writer"), node(b"w1" * 8, "report <draft> & notes"), 0),
            (at(day, 10, 15), at(day, 10, 50), node(b"b" * 16, HOSTILE_APP), node(b"b1" * 8, HOSTILE_WINDOW), 0),
            (at(day, 10, 50), at(day, 11, 5), node(b"i" * 16, "Idle"), None, 1),
            (at(day, 11, 5), at(day, 12, 0), node(WRITER, "Writer"), node(b"w2" * 8, "letter.odt"), 0),
            (at(day, 13, 0), at(day, 13, 20), node(b"m" * 16, "Mail"), node(b"m1" * 8, "Inbox"), 0),
        ]
    db.executemany("INSERT INTO intervals(start_ms, end_ms, app, window, idle) VALUES(?, ?, ?, ?, ?)", rows)
    db.execute("INSERT INTO meta(key, value) VALUES('longestMs', ?)", (max(r[1] - r[0] for r in rows),))
    db.commit()
    db.close()
    os.chmod(path, 0o600)


class Totals(html.parser.HTMLParser):
    """The data-seconds of the page's totals and of its application rows, as parsed."""

    def __init__(self):
        super().__init__()
        self.totals, self.apps, self.days = {}, [], {}
        self._app = None

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        classes = (a.get("class") or "").split()
        if a.get("id") in ("active", "idle", "total") and "data-seconds" in a:
            self.totals[a["id"]] = float(a["data-seconds"])
        if tag == "tr" and "app" in classes:
            self._app = float(a["data-seconds"])
        if tag == "tr" and "day" in classes:
            self.days[a["data-date"]] = float(a["data-seconds"])
        if tag == "span" and self._app is not None and "name" in classes:
            self._name = []

    def handle_data(self, data):
        if self._app is not None and hasattr(self, "_name"):
            self._name.append(data)

    def handle_endtag(self, tag):
        if tag == "span" and self._app is not None and hasattr(self, "_name"):
            self.apps.append(("".join(self._name), self._app))
            self._app = None
            del self._name


def chromium(profile, *arguments):
    command = ["chromium", "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
               "--disable-background-networking", "--disable-component-update", "--disable-sync",
               f"--user-data-dir={profile}", "--enable-logging=stderr", "--v=0"]
    if os.geteuid() == 0:
        command.append("--no-sandbox")
    return subprocess.run(command + list(arguments), capture_output=True, text=True, timeout=120)


def console_errors(stderr):
    """The browser's lines about the page: what its console said, failed loads, refused requests."""
    return [line for line in stderr.splitlines()
            if ":CONSOLE" in line or "Failed to load" in line or "net::ERR" in line or "Refused" in line]


def corner_lightness(png):
    """The grey level, 0 to 255, of a pixel near the top left corner of the picture."""
    shown = subprocess.run(["convert", str(png), "-crop", "1x1+4+4", "-colorspace", "Gray", "-format",
                            "%[fx:int(255*p{0,0})]", "info:"], capture_output=True, text=True)
    return int(shown.stdout.strip()) if shown.returncode == 0 and shown.stdout.strip().isdigit() else None


def main():
    if not shutil.which("chromium"):
        print("history_html_browser: chromium is not installed (scripts/setup installs it)", file=sys.stderr)
        return 77
    root = pathlib.Path(tempfile.mkdtemp(prefix="corvale-html-"))
    env = dict(os.environ, HOME=str(root), XDG_DATA_HOME=str(root / "data"), XDG_CONFIG_HOME=str(root / "config"),
               LANG="C.UTF-8", TZ="UTC")
    env.pop("XDG_DOCUMENTS_DIR", None)
    try:
        folder = root / "data" / "Corvale"
        folder.mkdir(parents=True)
        today = datetime.datetime.now(datetime.timezone.utc).date()
        write_history(folder / "History.sqlite", today)
        (root / "Documents").mkdir()
        with open(root / "Documents" / "Corvale Projects", "wb") as f:
            plistlib.dump([{"Label": "Client <A>", "Subtree": [WRITER], "kCVColorTagKey": 5}], f,
                          fmt=plistlib.FMT_BINARY)
        ARTEFACTS.mkdir(parents=True, exist_ok=True)

        week = ["--since", (today - datetime.timedelta(days=6)).isoformat()]
        for period, name in ((["--today"], "day"), (week, "week")):
            page = root / f"{name}.html"
            made = subprocess.run([CORVALE, "report", *period, "--format", "html"], env=env, capture_output=True,
                                  timeout=60)
            check(made.returncode == 0, f"{period}: report --format html: {made.stderr!r}")
            page.write_bytes(made.stdout)
            reported = subprocess.run([CORVALE, "report", *period, "--format", "json"], env=env,
                                      capture_output=True, text=True, timeout=60)
            expected = json.loads(reported.stdout) if reported.returncode == 0 else {}
            text = made.stdout.decode("utf-8")
            check("<script" not in text and "<img" not in text, f"{period}: the names are escaped")
            check("Client &lt;A&gt;" in text, f"{period}: the timer set is named, escaped")

            tidy = subprocess.run(["tidy", "-q", "-e", str(page)], capture_output=True, text=True)
            check(tidy.returncode == 0, f"{period}: valid HTML5 by tidy: {tidy.stderr.strip()[:2000]}")

            profile = root / f"profile-{name}"
            dom = chromium(profile, "--dump-dom", page.as_uri())
            check(dom.returncode == 0 and "<html" in dom.stdout, f"{period}: Chromium loads the page: {dom.stderr[-500:]}")
            check(console_errors(dom.stderr) == [], f"{period}: no console errors: {console_errors(dom.stderr)}")
            seen = Totals()
            seen.feed(dom.stdout)
            check(abs(seen.totals.get("active", -1) - expected.get("activeSeconds", -2)) < 0.01,
                  f"{period}: the active total in the page {seen.totals} is the report's {expected.get('activeSeconds')}")
            check(abs(seen.totals.get("idle", -1) - expected.get("idleSeconds", -2)) < 0.01,
                  f"{period}: the idle total {seen.totals} is the report's {expected.get('idleSeconds')}")
            check(abs(seen.totals.get("total", -1) - expected.get("seconds", -2)) < 0.01,
                  f"{period}: the total {seen.totals} is the report's {expected.get('seconds')}")
            active_apps = [(a["name"], a["seconds"]) for a in expected.get("apps", []) if not a["idle"]]
            check([(n, round(s, 3)) for n, s in seen.apps] == [(n, round(s, 3)) for n, s in active_apps],
                  f"{period}: the applications in the page {seen.apps} are the report's {active_apps}")
            if name == "week":
                reported_days = {d["date"]: d["activeSeconds"] for d in expected.get("days", [])}
                check(seen.days == reported_days, f"the days in the page {seen.days} are the report's {reported_days}")

            light = ARTEFACTS / f"{name}-light.png"
            dark = ARTEFACTS / f"{name}-dark.png"
            pdf = ARTEFACTS / f"{name}.pdf"
            shot = chromium(profile, "--window-size=1000,1400", f"--screenshot={light}", page.as_uri())
            check(shot.returncode == 0 and light.exists(), f"{period}: a screenshot: {shot.stderr[-300:]}")
            shot = chromium(profile, "--window-size=1000,1400", "--blink-settings=preferredColorScheme=0",
                            "--force-dark-mode", f"--screenshot={dark}", page.as_uri())
            check(shot.returncode == 0 and dark.exists(), f"{period}: a dark screenshot: {shot.stderr[-300:]}")
            light_level, dark_level = corner_lightness(light), corner_lightness(dark)
            check(light_level is not None and light_level > 200, f"{period}: the light page is light: {light_level}")
            check(dark_level is not None and dark_level < 80, f"{period}: the dark theme's page is dark: {dark_level}")
            printed = chromium(profile, "--no-pdf-header-footer", f"--print-to-pdf={pdf}", page.as_uri())
            check(printed.returncode == 0 and pdf.exists() and pdf.read_bytes()[:5] == b"%PDF-",
                  f"{period}: printed to PDF: {printed.stderr[-300:]}")
            check(console_errors(shot.stderr + printed.stderr) == [],
                  f"{period}: no console errors while drawn and printed")
    finally:
        shutil.rmtree(root, ignore_errors=True)
    finish("HTML page in the browser")
    return 0


sys.exit(main())
