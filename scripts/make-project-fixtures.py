#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

"""Writes the projects-file fixtures of tests/data/projects with an independent
property-list writer (Python's plistlib), mostly in the binary format the
program itself writes."""

import os
import plistlib
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "tests", "data", "projects")

EDITOR = bytes(range(1, 17))
REPORT = bytes(range(17, 33))
MAIL = bytes(range(33, 49))
NESTED = bytes(range(49, 65))
ODD_LENGTH = b"\x07\x07\x07"  # UUIDs read from files keep their length

THREE_PROJECTS = [
    {
        "Label": "Writing",
        "Subtree": [EDITOR, REPORT],
        "expandedUUIDs": [EDITOR],
        "kCVColorTagKey": 2,
        "Notes": "a key the program does not know",
        "Extra": {"Count": 3, "Flags": [True, False]},
    },
    {
        "Label": "Mail \u2709 & <co>",
        "Subtree": [MAIL, REPORT, ODD_LENGTH, {"Label": "group", "Subtree": [NESTED]}],
        "kCVColorTagKey": 5,
        "UUID": b"category-uuid-01",
    },
    {"Label": "Uncoloured", "Subtree": [EDITOR]},
]


def write(name, value, fmt=plistlib.FMT_BINARY):
    with open(os.path.join(OUT, name), "wb") as f:
        plistlib.dump(value, f, fmt=fmt, sort_keys=False)


def main():
    os.makedirs(OUT, exist_ok=True)
    write("three-projects.plist", THREE_PROJECTS)
    write("three-projects-xml.plist", THREE_PROJECTS, plistlib.FMT_XML)
    write("empty-array.plist", [])
    write("ends-with-string.plist", [{"Label": "A", "Subtree": [EDITOR]}, "trailing"])
    write("string-in-the-middle.plist", [{"Label": "A", "Subtree": []}, "junk", 7, {"Label": "B", "Subtree": []}])
    write("dictionary-root.plist", {"Label": "A", "Subtree": []})
    with open(os.path.join(OUT, "not-a-plist.plist"), "wb") as f:
        f.write(b"bplist00 this is not a property list")
    return 0


if __name__ == "__main__":
    sys.exit(main())
