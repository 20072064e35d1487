#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

"""The bytes of `corvale report` as table and JSON, for names with quotes,
backslashes, control characters and text beyond ASCII, read back with Python's
json and compared with the table as Python lays it out; and the end of the
process: output that cannot be written is a failure, and the full teardown
writes the same. Usage: cli_report_output.py PATH-TO-CORVALE"""

import datetime
import json
import os
import pathlib
import plistlib
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "support"))
import xdesktop  # noqa: E402
from checks import check, finish  # noqa: E402

CORVALE = sys.argv[1]

# The reader keeps these control characters (and makes U+FFFD of the others).
CONTROL = "ctl \x7f \"tab\"\there\\ \r\n end"
WORLD = "café 中文 😀 שלום e\u0301 \u2028 line\u0085next \ufeff"


def node(name, seconds, uuid, branched=False, renamed=None):
    record = {"Name": name, "ActiveTime": seconds, "UUID": uuid, "Branched": branched}
    if renamed is not None:
        record["Renamed Name"] = renamed
    return record


STORE = [
    (node('Quote "me" \\ back\\slash', 5000.5, b"\x00\x01\xfe\xff" * 4), [
        node(CONTROL, 1234.5678, b"C" * 16),
        node(WORLD, 100000.0, b"W" * 16, renamed="Renamed \u201ccurly\u201d \u2713 \U0001F389"),
        node("Tie B", 42.0, b"B" * 16),
        node("Tie A", 42.0, b"A" * 16),
        node("Frozen (1/2/24)", 0.1, b"F" * 16, branched=True),
        node("tiny", 1e-07, b"T" * 16),
    ]),
    (node("Large", 3e16, b"L" * 16), []),
    (node("Second", 12.0, b"S" * 16), [node("Only", 12.0, b"O" * 16)]),
]


def largest_first(records):
    # Equal times by shown name (none of these compare differently in UTF-16).
    return sorted(records, key=lambda r: (-r["ActiveTime"], r.get("Renamed Name", r["Name"])))


def expected_json():
    def entry(record, windows=None):
        value = {"activeTime": record["ActiveTime"], "branched": record["Branched"], "name": record["Name"],
                 "renamedName": record.get("Renamed Name"), "uuid": record["UUID"].hex()}
        if windows is not None:
            value["windows"] = [entry(w) for w in largest_first(windows)]
        return value

    windows_of = {id(app): windows for app, windows in STORE}
    apps = largest_first([app for app, _ in STORE])
    return {"apps": [entry(app, windows_of[id(app)]) for app in apps],
            "lastResetDate": "2024-01-15T08:30:00Z", "version": "1.5"}


def clock(seconds):
    whole = int(min(seconds, 2 ** 53))  # beyond, a double counts no single seconds
    return f"{whole // 3600:02d}:{whole // 60 % 60:02d}:{whole % 60:02d}"


def utf16_length(text):
    return len(text.encode("utf-16-le")) // 2


def single_line(text):
    return "".join(" " if c in "\t\n\v\f\r\x85\u2028\u2029" else c for c in text)


def expected_table():
    """Names padded to the longest in UTF-16 units, as the table always was."""
    windows_of = {id(app): windows for app, windows in STORE}
    rows = []
    for app in largest_first([app for app, _ in STORE]):
        rows.append(("", app))
        rows += [("  ", w) for w in largest_first(windows_of[id(app)])]
    shown = [(indent + r.get("Renamed Name", r["Name"]), clock(r["ActiveTime"])) for indent, r in rows]
    name_width = max(utf16_length(name) for name, _ in shown)
    time_width = max(len(time) for _, time in shown)
    lines = [single_line(name) + " " * (name_width - utf16_length(name)) + "  " + time.rjust(time_width)
             for name, time in shown]
    return "".join(line + "\n" for line in lines).encode("utf-8")


class User(xdesktop.Home):
    """A home of its own (no display needed) with the database of STORE."""

    def __init__(self):
        super().__init__(CORVALE)
        self.env.pop("CORVALE_FULL_TEARDOWN", None)
        self.main.parent.mkdir(parents=True)
        # Binary: XML cannot hold the control characters.
        with open(self.main, "wb") as f:
            plistlib.dump({"Version": "1.5", "Apps": [{"App": a, "Windows": w} for a, w in STORE],
                           "LastResetDate": datetime.datetime(2024, 1, 15, 8, 30)}, f, fmt=plistlib.FMT_BINARY)

    def run(self, *arguments, env=None, stdout=subprocess.PIPE):
        return subprocess.run([CORVALE, *arguments], env=env or self.env, stdout=stdout, stderr=subprocess.PIPE,
                              stdin=subprocess.DEVNULL, timeout=60)


def test_json(user):
    result = user.run("report", "--format", "json")
    check(result.returncode == 0, f"json exits 0: {result.stderr!r}")
    document = json.loads(result.stdout.decode("utf-8"))
    expected = expected_json()
    check(document == expected, f"json reads back as the store:\n{document}\nexpected\n{expected}")
    # Every object lists its keys in order, as QJsonDocument did.
    orders = []
    json.loads(result.stdout, object_pairs_hook=lambda pairs: orders.append([k for k, _ in pairs]) or dict(pairs))
    check(all(keys == sorted(keys) for keys in orders), f"keys in order: {orders}")
    text = result.stdout.decode("utf-8")
    check('\\"tab\\"\\there\\\\ \\r\\n end' in text, "quotes, backslashes and control characters escaped")
    check("\x7f" in text and "中文 😀" in text and "\u2028" in text, "the rest is UTF-8 as it stands")
    check('"activeTime": 100000,' in text and '"activeTime": 1e-07,' in text and '"activeTime": 3e+16,' in text,
          "numbers as QJsonDocument writes them")
    check('"windows": [\n            ]' in text, "an empty windows array on two lines")
    check(text.startswith('{\n    "apps": [\n        {\n            "activeTime": 3e+16,') and text.endswith(
        '    "lastResetDate": "2024-01-15T08:30:00Z",\n    "version": "1.5"\n}\n'), "the indented layout")


def test_table(user):
    result = user.run("report")
    check(result.returncode == 0, f"table exits 0: {result.stderr!r}")
    expected = expected_table()
    check(result.stdout == expected,
          f"the table byte for byte:\n{result.stdout.decode('utf-8', 'replace')}expected\n"
          f"{expected.decode('utf-8', 'replace')}")


def test_end_of_process(user):
    for arguments in (["report"], ["report", "--format", "json"], ["sum"], ["--help"]):
        with open("/dev/full", "wb") as full:
            result = user.run(*arguments, stdout=full)
        check(result.returncode == 1 and b"cannot write the output: No space left on device" in result.stderr,
              f"{arguments} into a full disk fails: {result.returncode} {result.stderr!r}")
    # The teardown that sanitizer builds keep writes the same and ends the same.
    full_teardown = dict(user.env, CORVALE_FULL_TEARDOWN="1")
    for arguments in (["report"], ["report", "--format", "json"], ["report", "--project", "nothing"]):
        fast = user.run(*arguments)
        slow = user.run(*arguments, env=full_teardown)
        check((fast.returncode, fast.stdout, fast.stderr) == (slow.returncode, slow.stdout, slow.stderr),
              f"{arguments} ends alike with the full teardown: {fast.returncode} {slow.returncode}")


def main():
    if not os.path.exists("/dev/full"):
        print("no /dev/full here", file=sys.stderr)
        sys.exit(77)
    user = User()
    try:
        test_json(user)
        test_table(user)
        test_end_of_process(user)
    finally:
        user.remove()
    finish("report output")


main()
