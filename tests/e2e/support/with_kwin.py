#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

"""Runs a command against a private headless KWin (see kwindesktop), with
WAYLAND_DISPLAY and DBUS_SESSION_BUS_ADDRESS of that KWin. Exits 77 (a skip
for CTest) when KWin cannot run here, saying why.
Usage: with_kwin.py COMMAND [ARGUMENTS...]"""

import os
import subprocess
import sys

import kwindesktop

try:
    kwin = kwindesktop.KWin(granted=sys.argv[1:2])
except kwindesktop.Skip as skip:
    print("SKIP:", skip, file=sys.stderr)
    kwindesktop.xdesktop.stop_all()
    sys.exit(77)
try:
    status = subprocess.run(sys.argv[1:], env=kwin.client_env(dict(os.environ))).returncode
finally:
    kwindesktop.xdesktop.stop_all()
    kwin.stop()
sys.exit(status)
