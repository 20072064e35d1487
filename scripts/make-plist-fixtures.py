#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

"""Writes property-list fixtures with Python's plistlib, a writer independent
of ours, into tests/data/plist/. The tests read them back and check every value.

Run from anywhere: python3 scripts/make-plist-fixtures.py
"""

import datetime
import pathlib
import plistlib

OUT = pathlib.Path(__file__).resolve().parent.parent / "tests" / "data" / "plist"


def node(name, seconds, uuid, branched, renamed=None):
    record = {"Name": name, "ActiveTime": seconds, "UUID": uuid, "Branched": branched}
    if renamed is not None:
        record["Renamed Name"] = renamed
    return record


def database():
    editor = node("Editor", 3600.0, bytes(range(16)), False, "My editor")
    report = node("Report \u2014 draft.txt", 1234.5, bytes(range(16, 32)), False)
    frozen = node("Report \u2014 draft.txt", 0.1, bytes(range(32, 48)), True)
    idle = node("Idle", 59.25, b"\xff" * 16, False)
    return {
        "Version": "1.5",
        "Apps": [
            {"App": editor, "Windows": [report, frozen]},
            {"App": idle, "Windows": []},
        ],
        "LastResetDate": datetime.datetime(2026, 12, 18, 15, 9, 20),
    }


def scalars():
    shared = [1, 2, 3]
    return {
        "int max": 2**63 - 1,
        "int min": -(2**63),
        "negative": -42,
        "unsigned above int64": 2**64 - 1,
        "reals": [0.1, 1.0 / 3.0, -0.0, 5e-324, 1.7976931348623157e308, 3600.0, 1e21],
        "text": "caf\u00e9 \u6642\u9593 \U0001F600 a&b <c> \"q\" 'a'",
        "dates": [datetime.datetime(1, 1, 1), datetime.datetime(1969, 7, 20, 20, 17, 40),
                  datetime.datetime(9999, 12, 31, 23, 59, 59)],
        "data": [b"", b"\x00", b"\x00\x01", b"\x00\x01\x02", bytes(range(256))],
        "empty array": [],
        "empty dict": {},
        "true": True,
        "false": False,
        # The same list twice: plistlib's binary writer stores it once and
        # refers to it from both places.
        "shared": [shared, shared],
    }


def write(name, value, sort_keys=False):
    (OUT / f"{name}.xml").write_bytes(plistlib.dumps(value, fmt=plistlib.FMT_XML, sort_keys=sort_keys))
    (OUT / f"{name}.bin").write_bytes(plistlib.dumps(value, fmt=plistlib.FMT_BINARY, sort_keys=sort_keys))


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    write("database", database())
    write("scalars", scalars())
    # XML cannot hold control characters; the binary format can.
    (OUT / "control-characters.bin").write_bytes(
        plistlib.dumps({"text": "".join(chr(c) for c in range(1, 32)) + "\x7f"}, fmt=plistlib.FMT_BINARY))


if __name__ == "__main__":
    main()
