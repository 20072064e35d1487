# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

"""Soft checks for the end-to-end scripts: every failed check is reported and
the script goes on, so that one run shows all that is wrong."""

import sys

FAILURES = []
CHECKS = [0]


def check(condition, what):
    CHECKS[0] += 1
    if not condition:
        FAILURES.append(what)
        print("FAIL:", what, file=sys.stderr)


def near(value, expected, what, tolerance=1.0):
    """A booked time against the script's own clock, within the tolerance."""
    check(value is not None and abs(value - expected) <= tolerance, f"{what}: {value} is not {expected} +-{tolerance}")


def finish(what):
    """Ends the script: status 1 when a check failed."""
    if FAILURES:
        print(f"{len(FAILURES)} check(s) failed", file=sys.stderr)
        sys.exit(1)
    print(f"all {CHECKS[0]} {what} checks passed")
