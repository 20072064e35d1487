#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

"""The History page over a real tracker on a private X display: two xterms
take turns in front, the window shows today's page while the tracker books
them (the history committed every second, so the page shows both what was
written and what was not yet), and the timeline holds both stretches in
order, each within one tick of the time it was in front as this script
measured it; the ranked list agrees. Several rounds, since a fault of the
hand-over between the file and the tracker's part would come now and then.
A screenshot of the window goes to the test's artefacts.
Usage: history_timeline.py PATH-TO-HISTORY-PROBE ARTEFACTS-FOLDER"""

import json
import os
import pathlib
import select
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "e2e" / "support"))
import xdesktop  # noqa: E402
from checks import check, finish  # noqa: E402

PROBE = os.path.abspath(sys.argv[1])
ARTEFACTS = pathlib.Path(sys.argv[2] if len(sys.argv) > 2 else ".").resolve()
TICK = 0.1
ROUNDS = 3


class Probe:
    def __init__(self, env):
        self.process = xdesktop.start([PROBE], env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def line(self, seconds=10.0):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if select.select([self.process.stdout], [], [], 0.05)[0]:
                return self.process.stdout.readline().strip()
        return None

    def ask(self, request):
        self.process.stdin.write(request + "\n")
        self.process.stdin.flush()
        return self.line()


def switch(window):
    """Brings the window to the front; the moment it happened lies between the two times."""
    before = time.monotonic()
    window.activate()
    return before, time.monotonic()


def main():
    xdesktop.run_on_private_display()
    root = pathlib.Path(tempfile.mkdtemp(prefix="corvale-history-page-"))
    env = dict(os.environ, HOME=str(root), XDG_DATA_HOME=str(root / "data"), XDG_CONFIG_HOME=str(root / "config"),
               XDG_RUNTIME_DIR=str(root), QT_QPA_PLATFORM="xcb", LANG="C.UTF-8", TZ="UTC",
               DBUS_SYSTEM_BUS_ADDRESS="unix:path=" + str(root / "no-bus"),
               DBUS_SESSION_BUS_ADDRESS="unix:path=" + str(root / "no-bus"))
    try:
        alpha = xdesktop.Window("PageAlpha", "Alpha doc")
        beta = xdesktop.Window("PageBeta", "Beta doc")
        alpha.activate()
        probe = Probe(env)
        check(probe.line(20.0) == "ready", "the probe shows its History page")
        time.sleep(0.5)
        for round in range(ROUNDS):
            _, alpha_from = switch(alpha)
            time.sleep(1.6)
            beta_before, beta_after = switch(beta)
            time.sleep(2.3)
            alpha_before, alpha_after = switch(alpha)
            # The page shows the counted times once a second, as the timers do.
            time.sleep(1.3)
            shown = json.loads(probe.ask("timeline") or "{}")
            check(shown.get("shown") is True, f"round {round}: the window shows its History page")
            stretches = [s for s in shown.get("stretches", []) if not s["idle"]]
            names = [s["app"] for s in stretches]
            # The last three: alpha, beta, alpha again (the one running now).
            tail = stretches[-3:]
            check([s["app"] for s in tail] == ["PageAlpha", "PageBeta", "PageAlpha"],
                  f"round {round}: the stretches in order: {names}")
            if len(tail) == 3:
                beta_seconds = (tail[1]["end"] - tail[1]["start"]) / 1000.0
                # Beta came to the front between beta_before and beta_after
                # and left it between alpha_before and alpha_after.
                shortest, longest = alpha_before - beta_after, alpha_after - beta_before
                check(shortest - TICK <= beta_seconds <= longest + TICK,
                      f"round {round}: beta's stretch {beta_seconds:.2f} s is {shortest:.2f} to {longest:.2f} s "
                      "within a tick")
                check(tail[0]["end"] <= tail[1]["start"] and tail[1]["end"] <= tail[2]["start"],
                      f"round {round}: the stretches do not overlap")
            apps = {a["name"]: a["seconds"] for a in shown.get("apps", [])}
            total_beta = sum((s["end"] - s["start"]) / 1000.0 for s in stretches if s["app"] == "PageBeta")
            check(abs(apps.get("PageBeta", 0) - total_beta) < 0.05,
                  f"round {round}: the list agrees with the timeline: {apps.get('PageBeta')} {total_beta}")
        ARTEFACTS.mkdir(parents=True, exist_ok=True)
        check(probe.ask("shot " + str(ARTEFACTS / "history-x11.png")) == "shot", "a screenshot of the window")
        probe.ask("quit")
        probe.process.wait(10)
    finally:
        xdesktop.stop_all()
        shutil.rmtree(root, ignore_errors=True)
    finish("History page on X11")


main()
