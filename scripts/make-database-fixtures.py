#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

"""Writes the database fixtures under tests/data/database with Python's plistlib,
an independent writer of Apple's property-list formats. Run it from anywhere;
the files it writes are committed."""

import datetime
import pathlib
import plistlib

OUT = pathlib.Path(__file__).resolve().parent.parent / "tests" / "data" / "database"
RESET = datetime.datetime(2024, 1, 15, 8, 30, 0)  # naive = UTC for plistlib


def node(name, seconds, uuid=None, branched=False, renamed=None):
    record = {"Name": name, "ActiveTime": float(seconds)}
    if uuid is not None:
        record["UUID"] = uuid
        record["Branched"] = branched
        if renamed is not None:
            record["Renamed Name"] = renamed
    return record


def entry(app, windows=()):
    return {"App": app, "Windows": list(windows)}


def write(name, value, fmt=plistlib.FMT_XML):
    (OUT / name).write_bytes(plistlib.dumps(value, fmt=fmt, sort_keys=False))


def main():
    OUT.mkdir(parents=True, exist_ok=True)

    editor = entry(node("Editor", 3600.5, b"E" * 16),
                   [node("Report", 1800.25, b"R" * 16), node("Notes", 60, b"N" * 16)])
    mail = entry(node("Mail", 42, b"M" * 16))

    # The current layout with a version the program never wrote.
    write("current-version-2.cvd",
          {"Version": "2.0", "Apps": [editor, mail], "LastResetDate": RESET})
    # The same layout without a reset date, in the binary format.
    write("current-no-reset-date.bin.cvd", {"Version": "1.5", "Apps": [mail]}, plistlib.FMT_BINARY)

    # The older flat layout: a number, a numeric string, and values that are
    # neither (skipped by the reader).
    write("flat.cvd", {"Editor": 120, "Mail": "30", "Broken": "soon", "Flag": True, "Frac": 1.5})
    # A flat file with an "Apps" array: reading stops there.
    write("flat-apps-array.cvd", {"Before": 10, "Apps": [], "After": 20})

    write("root-array.cvd", [editor])
    write("empty-dictionary.cvd", {})
    (OUT / "malformed.cvd").write_bytes(plistlib.dumps({"Version": "1.5", "Apps": [editor]})[:180])

    # Two frozen windows of the same document, and the live one.
    write("frozen-same-name.cvd", {
        "Version": "1.5",
        "Apps": [entry(node("Editor", 500, b"E" * 16), [
            node("Report (Frozen 1/2/24)", 100, b"F" * 16, branched=True),
            node("Report (Frozen 1/2/24)", 200, b"G" * 16, branched=True),
            node("Report", 50, b"R" * 16),
        ])],
        "LastResetDate": RESET,
    })

    # UUIDs that are not 16 bytes long keep their length.
    write("odd-uuid.cvd", {
        "Version": "1.5",
        "Apps": [entry(node("Short", 1, b"\x01\x02\x03"), [node("Long", 2, bytes(range(20)))])],
        "LastResetDate": RESET,
    })

    write("renamed.cvd", {
        "Version": "1.5",
        "Apps": [entry(node("Editor", 90, b"E" * 16, renamed="My Editor"),
                       [node("Report", 30, b"R" * 16, renamed="Quarterly")])],
        "LastResetDate": RESET,
    })

    # A Save As copy: it carries the projects.
    write("with-projects.cvd", {
        "Version": "1.5",
        "Apps": [mail],
        "Projects": [{"Label": "Work", "Subtree": [b"M" * 16], "kCVColorTagKey": 2}],
        "LastResetDate": RESET,
    })


if __name__ == "__main__":
    main()
