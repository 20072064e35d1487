#!/usr/bin/env python3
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
    lines = {}
    for line in stdout.splitlines():
        key, _, value = line.partition(" = ")
        lines[key] = value
    return lines


with tempfile.TemporaryDirectory() as home:
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
               XDG_DATA_HOME=os.path.join(home, "data"), TZ="UTC")
    settings_file = os.path.join(home, "config", "Corvale", "Corvale.conf")

    status, out, _ = run(env, "--help")
    check(status == 0 and any(line.startswith("  settings [KEY [VALUE]]") for line in out.splitlines()),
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
        "periodicSaveTime": "0001-01-01T19:00:00 (default)",
        "saveTimerPeriodically": "false (default)",
        "periodicFormatType": "2 (default)",
        "periodicDaysOfWeek": "16 (default)",
        "periodicSaveDirectory": os.path.join(home, "data", "Corvale") + " (default)",
        "kCVPrefAppType": "1 (default)",
        "kCVPrefShowMenuItem": "true (default)",
    }
    for key, value in expected_defaults.items():
        check(listed.get(key) == value, f"default of {key}: {listed.get(key)!r}")
    for key in ("includeSecondsWhenCopyingTime", "kCVWasTimerRunning", "startCorvaleOnNextLaunch",
                "MainStorePath", "topLevelExpandedUUIDs", "Ruleset"):
        check(listed.get(key) == "(not set)", f"{key} without a default: {listed.get(key)!r}")
    check(status == 0 and len(listed) == 17, f"listing has the 17 keys: {status} {out}")
    check(not os.path.exists(settings_file), "listing writes no settings file")

    # Values are read by the key's type and come back as stored.
    for key, value, shown in [
        ("minutesUntilIdle", "20", "20"),
        ("enableIdleDetection", "No", "false"),
        ("kCVWasTimerRunning", "1", "true"),
        ("periodicDaysOfWeek", "4294967295", "4294967295"),
        ("periodicFormatType", "-3", "-3"),
        ("periodicSaveTime", "20:15", "0001-01-01T20:15:00"),
        ("MainStorePath", "/srv/My \"times\".cvd", "/srv/My \"times\".cvd"),
        ("periodicSaveDirectory", "", ""),
    ]:
        status, out, err = run(env, "settings", key, value)
        check(status == 0 and out == f"{key} = {shown}\n", f"set {key} {value!r}: {status} {out!r} {err!r}")
        status, out, _ = run(env, "settings", key)
        check(out == f"{key} = {shown}\n", f"read back {key}: {out!r}")
    status, out, _ = run(env, "settings", "periodicSaveTime", "2026-03-27T19:00:00+02:00")
    check(out == "periodicSaveTime = 2026-03-27T17:00:00\n", "a date with an offset: " + out)

    # Usage errors: exit status 2, a message on stderr, nothing changed.
    for arguments in [("settings", "noSuchKey", "1"), ("settings", "noSuchKey"),
                      ("settings", "enableIdleDetection", "maybe"), ("settings", "minutesUntilIdle", "1.5"),
                      ("settings", "periodicFormatType", "2147483648"), ("settings", "periodicDaysOfWeek", "-1"),
                      ("settings", "periodicSaveTime", "tomorrow"), ("settings", "Ruleset", "{}"),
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
    check(out == 'Ruleset = {"Zed": {"Active": false}, "Mail": {"Block": true, "Rename": "Post", '
                 '"EnableRename": true, "Categories": "Work"}}\n', "Ruleset: " + out)
    status, out, _ = run(env, "settings", "topLevelExpandedUUIDs")
    check(out == "topLevelExpandedUUIDs = [<00ff10>, <>]\n", "topLevelExpandedUUIDs: " + out)

    # A settings folder that cannot be made: the failure is reported, not hidden.
    blocked = os.path.join(home, "blocked")
    open(blocked, "w").close()
    status, out, err = run(dict(env, XDG_CONFIG_HOME=blocked), "settings", "minutesUntilIdle", "5")
    check(status == 1 and "could not write the settings" in err, f"unwritable: {status} {err!r}")

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
