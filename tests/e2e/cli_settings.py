#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

"""`corvale settings` on a private config home: defaults, typed values, errors."""

import os
import plistlib
import subprocess
import sys
import tempfile

corvale = sys.argv[1]
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def run(env, *arguments):
    result = subprocess.run([corvale, *arguments], env=env, capture_output=True, text=True, timeout=60)
    return result.returncode, result.stdout, result.stderr


def settings_lines(stdout):
    """{key: value}; the indented description under each key goes to descriptions."""
    lines = {}
    for line in stdout.splitlines():
        if line.startswith(" "):
            descriptions[last] = descriptions.get(last, "") + line.strip() + " "
            continue
        key, _, value = line.partition(" = ")
        lines[key] = value
        last = key
    return lines


descriptions = {}


with tempfile.TemporaryDirectory() as home:
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
               XDG_DATA_HOME=os.path.join(home, "data"), TZ="UTC")
    settings_file = os.path.join(home, "config", "Corvale", "Corvale.conf")

    status, out, _ = run(env, "--help")
    check(status == 0 and any(line.startswith("  settings ") for line in out.splitlines()),
          "--help lists the settings command: " + out)
    status, out, _ = run(env, "--version")
    check(status == 0 and out.startswith("corvale ") and len(out.split()) == 2, "--version: " + out)

    # A first launch: every registered key reads its default, nothing is written.
    status, out, _ = run(env, "settings")
    listed = settings_lines(out)
    expected_defaults = {
        "minutesUntilIdle": "15 (default)",
        "enableIdleDetection": "true (default)",
        "includeIdleInSumofTimes": "false (default)",
        "includeSelfInSumofTimes": "true (default)",
        "followWindowRenames": "false (default)",
        "periodicSaveTime": "19:00 (local time) (default)",
        "saveTimerPeriodically": "false (default)",
        "periodicFormatType": "CSV and database (default)",
        "periodicDaysOfWeek": "Thursday (default)",
        "periodicSaveDirectory": os.path.join(home, "data", "Corvale") + " (default)",
        "kCVPrefAppType": "1 (default)",
        "kCVPrefShowMenuItem": "true (default)",
        "startTimerAtLaunch": "false (default)",
        "privateTitlePatterns": "Private Browsing, Incognito, InPrivate (default)",
    }
    for key, value in expected_defaults.items():
        check(listed.get(key) == value, f"default of {key}: {listed.get(key)!r}")
    for key in ("includeSecondsWhenCopyingTime", "kCVWasTimerRunning", "startCorvaleOnNextLaunch",
                "MainStorePath", "topLevelExpandedUUIDs", "Ruleset", "MainWindowPlacement", "syncFolder",
                "machineName", "machineSalt", "historyShown", "historyPeriod", "historyColorsBySet",
                "historyAllMachines"):
        check(listed.get(key) == "(not set)", f"{key} without a default: {listed.get(key)!r}")
    check(status == 0 and len(listed) == 28, f"listing has the 28 keys: {status} {out}")
    check(set(descriptions) == set(listed), f"every key is described: {sorted(set(listed) - set(descriptions))}")
    check("0 to 1440" in descriptions.get("minutesUntilIdle", ""), "the range of minutesUntilIdle is told")
    check(all(len(line) <= 80 for line in out.splitlines()), "the listing fits 80 columns")
    check(not os.path.exists(settings_file), "listing writes no settings file")

    # Values are read by the key's type and come back as stored.
    for key, value, shown in [
        ("minutesUntilIdle", "20", "20"),
        ("enableIdleDetection", "No", "false"),
        ("kCVWasTimerRunning", "1", "true"),
        ("periodicDaysOfWeek", "mon, Thu", "Monday, Thursday"),
        ("periodicDaysOfWeek", "127", "every day"),
        ("periodicDaysOfWeek", "65", "Saturday, Sunday"),
        ("periodicFormatType", "csv", "CSV"),
        ("periodicFormatType", "1", "database"),
        ("periodicSaveTime", "20:15", "20:15 (local time)"),
        ("MainStorePath", "/srv/My \"times\".cvd", "/srv/My \"times\".cvd"),
        ("periodicSaveDirectory", "", ""),
        ("privateTitlePatterns", " Private Browsing,,incognito , Private Browsing", "Private Browsing, incognito"),
        ("privateTitlePatterns", "", "none"),
    ]:
        status, out, err = run(env, "settings", key, value)
        check(status == 0 and out == f"{key} = {shown}\n", f"set {key} {value!r}: {status} {out!r} {err!r}")
        status, out, _ = run(env, "settings", key)
        check(out == f"{key} = {shown}\n", f"read back {key}: {out!r}")
    # The shared folder is read from anywhere later: a relative one is made whole now.
    shared = subprocess.run([corvale, "settings", "syncFolder", "Shared/Sync"], env=env, capture_output=True,
                            text=True, timeout=60, cwd=home)
    check(shared.returncode == 0 and shared.stdout == f"syncFolder = {home}/Shared/Sync\n"
          and "not there yet" in shared.stderr, f"a relative shared folder: {shared.stdout!r} {shared.stderr!r}")
    status, out, _ = run(env, "settings", "periodicSaveTime", "2026-03-27T19:00:00+02:00")
    check(out == "periodicSaveTime = 17:00 (local time)\n", "a date with an offset: " + out)
    # The time of day is kept on a modern date, so that no local mean time creeps in.
    status, out, _ = run(dict(env, TZ="Europe/Berlin"), "settings", "periodicSaveTime", "18:30")
    with open(settings_file, encoding="utf-8") as f:
        stored_time = [line for line in f if line.startswith("periodicSaveTime=")]
    check(out == "periodicSaveTime = 18:30 (local time)\n" and stored_time == ["periodicSaveTime=date:2001-01-01T17:30:00.000Z\n"],
          f"18:30 in Berlin: {out!r} {stored_time!r}")

    # Usage errors: exit status 2, a message on stderr, nothing changed.
    for arguments in [("settings", "noSuchKey", "1"), ("settings", "noSuchKey"),
                      ("settings", "enableIdleDetection", "maybe"), ("settings", "minutesUntilIdle", "1.5"),
                      ("settings", "periodicFormatType", "2147483648"), ("settings", "periodicDaysOfWeek", "-1"),
                      ("settings", "periodicSaveTime", "tomorrow"), ("settings", "Ruleset", "{}"),
                      ("settings", "minutesUntilIdle", "-3"), ("settings", "periodicDaysOfWeek", "999"),
                      ("settings", "periodicFormatType", "42"), ("settings", "periodicDaysOfWeek", "someday"),
                      ("settings", "kCVPrefAppType", "2"),
                      ("settings", "a", "b", "c"), ("settings", "--unset"), ("no-such-command",), ()]:
        status, out, err = run(env, *arguments)
        check(status == 2 and err.strip() != "", f"{arguments}: status {status}, stderr {err!r}")
    status, out, _ = run(env, "settings", "minutesUntilIdle")
    check(out == "minutesUntilIdle = 20\n", "a refused value leaves the stored one: " + out)

    status, out, _ = run(env, "settings", "--unset", "minutesUntilIdle")
    check(status == 0 and out == "minutesUntilIdle = 15 (default)\n", "--unset brings the default back: " + out)

    # Complex values written by an independent writer come back with their types and order.
    rules = {"Zed": {"Active": False}, "Mail": {"Block": True, "Rename": "Post", "EnableRename": True,
                                                "Categories": "Work"}}
    ruleset_xml = plistlib.dumps(rules, sort_keys=False).decode()
    uuids_xml = plistlib.dumps([bytes.fromhex("00ff10"), b""]).decode()

    def ini_escape(text):
        return text.replace("\\", "\\\\").replace("\"", "\\\"").replace("\n", "\\n").replace("\t", "\\t")

    with open(settings_file, "a", encoding="utf-8") as f:
        f.write(f"Ruleset=\"plist:{ini_escape(ruleset_xml)}\"\n")
        f.write(f"topLevelExpandedUUIDs=\"plist:{ini_escape(uuids_xml)}\"\n")
    status, out, _ = run(env, "settings", "Ruleset")
    # One rule a line as the rule table describes it, sorted, each with its record as stored.
    check(out == 'Ruleset = 2 rules\n'
                 '    Mail \u21d2 blocked\n'
                 '        {"Block": true, "Rename": "Post", "EnableRename": true, "Categories": "Work"}\n'
                 '    Zed (switched off)\n'
                 '        {"Active": false}\n', "Ruleset: " + out)
    status, out, _ = run(env, "settings", "topLevelExpandedUUIDs")
    check(out == "topLevelExpandedUUIDs = [<00ff10>, <>]\n", "topLevelExpandedUUIDs: " + out)

    # `corvale rules`: what the sheet refuses is refused (status 2, nothing written), a rule of a
    # taken name is replaced only when asked and keeps being switched off, and the list says what each does.
    for arguments in [("rules", "add", " ", "--block"), ("rules", "add", "Mail"), ("rules", "add", "Mail", "--block",
                      "--rename", "Post"), ("rules", "add", "Mail", "--rename", ""), ("rules", "add", "Mail",
                      "--categories", " , "), ("rules", "add", "Zed", "--block"), ("rules", "remove", "Nobody"),
                      ("rules", "add", "Mail", "--frobnicate"), ("rules", "what")]:
        status, out, err = run(env, *arguments)
        check(status == 2 and err.strip() and not out, f"{arguments}: {status} {out!r} {err!r}")
    status, out, err = run(env, "rules", "add", "Zed", "--rename", "Zorro", "--categories", "Work,, Admin ",
                           "--no-titles", "--replace")
    check(status == 0 and out == "Zed \u21d2 Zorro (Work, Admin) \u00b7 no titles\n", f"rules add --replace: {out!r} {err!r}")
    status, out, _ = run(env, "rules")
    check(out == "on   Mail \u21d2 blocked\noff  Zed \u21d2 Zorro (Work, Admin) \u00b7 no titles\n", f"rules: {out!r}")
    status, out, _ = run(env, "rules", "remove", "Mail")
    check(status == 0 and run(env, "rules", "list")[1].startswith("off  Zed"), f"rules remove: {out!r}")

    # A settings folder that cannot be made: the failure is reported, not hidden.
    blocked = os.path.join(home, "blocked")
    open(blocked, "w").close()
    status, out, err = run(dict(env, XDG_CONFIG_HOME=blocked), "settings", "minutesUntilIdle", "5")
    check(status == 1 and "could not write the settings" in err, f"unwritable: {status} {err!r}")

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
