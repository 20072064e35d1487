# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

"""The booked times of a database file, and the script's clock against which
they are checked."""

import plistlib
import time

from checks import check

# Booked times against the script's own clock: start-up, the window manager and
# a loaded CI machine move each boundary by a fraction of a second.
TOLERANCE = 1.0


def near(value, expected, what, tolerance=TOLERANCE):
    check(value is not None and abs(value - expected) <= tolerance, f"{what}: {value} is not {expected} +-{tolerance}")


def stored(path):
    """{"App": seconds, "App/Window": seconds} of the database file."""
    with open(path, "rb") as f:
        root = plistlib.load(f)
    seconds = {}
    for entry in root["Apps"]:
        app = entry["App"]["Name"]
        seconds[app] = entry["App"]["ActiveTime"]
        for window in entry["Windows"]:
            seconds[f"{app}/{window['Name']}"] = window["ActiveTime"]
    return seconds


def at(start, offset):
    time.sleep(max(0.0, start + offset - time.monotonic()))
