#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

"""Runs a command against a private headless GNOME Shell (see gnomedesktop),
with WAYLAND_DISPLAY and DBUS_SESSION_BUS_ADDRESS of that shell; Mutter's
idle time can be reset over D-Bus (MUTTER_DEBUG_RESET_IDLETIME). Exits 77 (a
skip for CTest) when the shell cannot run here, saying why.
Usage: with_gnome_shell.py COMMAND [ARGUMENTS...]"""

import os
import subprocess
import sys

import gnomedesktop

os.environ["MUTTER_DEBUG_RESET_IDLETIME"] = "1"
try:
    shell = gnomedesktop.GnomeShell()
except gnomedesktop.Skip as skip:
    print("SKIP:", skip, file=sys.stderr)
    gnomedesktop.xdesktop.stop_all()
    sys.exit(77)
try:
    status = subprocess.run(sys.argv[1:], env=shell.client_env(dict(os.environ))).returncode
finally:
    shell.stop()
sys.exit(status)
