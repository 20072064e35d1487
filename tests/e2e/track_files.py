#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

"""The files `corvale` writes and the database paths it is given, on a private
X display: modes under the common umask 022, a database path that is a
dangling link, a directory, the temporary a killed save leaves, a file-size
limit, a full disk, and names with characters XML cannot hold, read back with
plistlib. Usage: track_files.py PATH-TO-CORVALE"""

import os
import pathlib
import plistlib
import shutil
import stat
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "support"))
import xdesktop  # noqa: E402
from checks import check, finish  # noqa: E402

CORVALE = os.path.abspath(sys.argv[1])


def umask_022():
    os.umask(0o022)


def run(home, *arguments, **options):
    """A run under umask 022, as most desktops start programs."""
    options.setdefault("env", home.env)
    return subprocess.run([CORVALE, *arguments], capture_output=True, text=True, timeout=60,
                          stdin=subprocess.DEVNULL, preexec_fn=umask_022, **options)


def mode(path):
    return stat.S_IMODE(os.lstat(path).st_mode)


def load(path):
    with open(path, "rb") as f:
        return plistlib.load(f)


def registry(home):
    """The name-to-UUID registry (today beside the folder, as "CorvaleUUID.plist")."""
    found = sorted((home.root / "data").rglob("*UUID.plist"))
    return found[0] if found else home.main.parent / "UUID.plist"


def test_modes(home):
    check(run(home, "track", "--for", "0.5", "--quiet").returncode == 0, "a first run")
    # The tracker ends without its teardown, but not without giving the lock back.
    lock = home.main.with_name(home.main.name + ".lock")
    check(not lock.exists(), f"the lock is gone after the run: {sorted(p.name for p in home.main.parent.iterdir())}")
    check(run(home, "settings", "minutesUntilIdle", "20").returncode == 0, "a setting")
    export = home.root / "Documents" / "times.csv"
    export.parent.mkdir(mode=0o755)
    check(run(home, "export-csv", str(export)).returncode == 0, "an export")
    source = home.root / "other.cvd"
    shutil.copy(home.main, source)
    check(run(home, "import", str(source), "--yes").returncode == 0, "an import")
    backups = list(home.main.parent.glob("* - Import Backup*.cvd"))
    check(len(backups) == 1, f"one import backup: {backups}")
    files = [home.main, registry(home), export, *backups]
    files += [p for p in (home.root / "config").rglob("*") if p.is_file()]
    for path in files:
        check(path.exists() and mode(path) == 0o600, f"{path.name} is 0600: {oct(mode(path)) if path.exists() else 'missing'}")
    for folder in (home.main.parent, home.root / "data"):
        check(mode(folder) == 0o700, f"{folder} is 0700: {oct(mode(folder))}")

    os.chmod(home.main, 0o640)
    check(run(home, "track", "--for", "0.3", "--quiet").returncode == 0, "a run over a file the user opened up")
    check(mode(home.main) == 0o640, f"the user's mode is kept: {oct(mode(home.main))}")


def test_dangling_link(home):
    target = home.root / "elsewhere" / "times.cvd"
    target.parent.mkdir()
    link = home.root / "link.cvd"
    link.symlink_to(target)
    result = run(home, "track", "--for", "0.5", "--quiet", "--db", str(link))
    check(result.returncode == 0, f"tracking through a dangling link: {result.returncode} {result.stderr!r}")
    check(link.is_symlink() and os.readlink(link) == str(target), "the link is still the link")
    check(target.is_file() and "Apps" in load(target), "the target was created and holds the database")
    check(not list(home.root.glob("link.cvd.unreadable*")), "nothing moved aside")

    loop = home.root / "loop.cvd"
    loop.symlink_to(home.root / "loop2.cvd")
    (home.root / "loop2.cvd").symlink_to(loop)
    result = run(home, "track", "--for", "0.3", "--quiet", "--db", str(loop))
    check(result.returncode == 2 and "loop" in result.stderr, f"a loop of links is refused: {result.stderr!r}")
    check(loop.is_symlink() and os.readlink(loop) == str(home.root / "loop2.cvd"), "the loop is left as it was")


def test_directory(home):
    folder = home.root / "a folder"
    folder.mkdir()
    (folder / "keep.txt").write_text("mine")
    result = run(home, "track", "--for", "0.5", "--quiet", "--db", str(folder))
    check(result.returncode != 0 and "directory" in result.stderr, f"a directory is refused: {result.returncode} {result.stderr!r}")
    check(folder.is_dir() and (folder / "keep.txt").read_text() == "mine", "the directory is where it was, whole")
    check(not list(home.root.glob("a folder.*")), f"nothing beside it: {sorted(p.name for p in home.root.iterdir())}")


def test_stale_temporary(home):
    stale = home.main.with_name(home.main.name + ".a1B2c3")
    stale.write_bytes(home.main.read_bytes())
    foreign = home.main.with_name(home.main.name + ".notours-kept")
    foreign.write_text("not a temporary of ours")
    check(run(home, "track", "--for", "0.3", "--quiet").returncode == 0, "a run after a killed save")
    check(not stale.exists(), "the stale temporary is removed at start")
    check(foreign.exists(), "a file of another name is left alone")


def test_file_size_limit(home):
    before = home.main.read_bytes()
    result = subprocess.run(["prlimit", "--fsize=256", CORVALE, "track", "--for", "0.5", "--quiet"], env=home.env,
                            capture_output=True, text=True, timeout=60, stdin=subprocess.DEVNULL)
    check(result.returncode == 1, f"a size-limited save fails with status 1, not a signal: {result.returncode}")
    check("too large" in result.stderr, f"and says why: {result.stderr!r}")
    check(home.main.read_bytes() == before, "the database is as it was")
    check(not list(home.main.parent.glob(home.main.name + ".??????")), "no temporary is left")


def test_full_disk(home):
    # A small file system of our own, filled up: a user and mount namespace
    # needs no privileges where the kernel allows them.
    probe = subprocess.run(["unshare", "--user", "--map-root-user", "--mount", "true"], capture_output=True,
                           text=True, timeout=60, stdin=subprocess.DEVNULL)
    if probe.returncode != 0:
        # Containers and chroots often refuse new namespaces to their processes.
        print(f"full disk skipped: no user and mount namespace here ({probe.stderr.strip()})")
        return
    mount = home.root / "full"
    mount.mkdir()
    script = (f'mount -t tmpfs -o size=64k tmpfs "{mount}" && mkdir "{mount}/db" && '
              f'(dd if=/dev/zero of="{mount}/fill" bs=4k >/dev/null 2>&1; true) && '
              f'exec "{CORVALE}" track --for 0.3 --quiet --db "{mount}/db/times.cvd"')
    result = subprocess.run(["unshare", "--user", "--map-root-user", "--mount", "sh", "-c", script], env=home.env,
                            capture_output=True, text=True, timeout=60, stdin=subprocess.DEVNULL)
    if "mount" in result.stderr and result.returncode != 1:
        print(f"full disk skipped: no mount namespace here ({result.stderr.strip()})")
        return
    check(result.returncode == 1, f"a full disk stops the start: {result.returncode} {result.stderr!r}")
    check("space" in result.stderr and "missing or not writable" not in result.stderr,
          f"the message names the full disk: {result.stderr!r}")


def test_xml_characters(home):
    """A name XML cannot hold, imported: the database, the backup and the
    registry stay readable by plistlib."""
    source = home.root / "hostile.cvd"
    hostile = "Page \uffff title\x01\x1b end"
    with open(source, "wb") as f:
        plistlib.dump({"Version": "1.5", "Apps": [{"App": {"Name": "Browser", "ActiveTime": 5.0},
                                                   "Windows": [{"Name": "plain", "ActiveTime": 5.0}]}]}, f)
    # plistlib writes only what XML holds: the hostile name goes in as a reference our reader takes.
    raw = source.read_bytes().replace(b"<string>plain</string>", "<string>Page &#xFFFF; title&#1;&#27; end</string>".encode())
    source.write_bytes(raw)
    result = run(home, "import", str(source), "--yes")
    check(result.returncode == 0, f"import of a hostile name: {result.stderr!r}")
    readable = True
    for path in [home.main, registry(home), *home.main.parent.glob("* - Import Backup*.cvd")]:
        try:
            load(path)
        except Exception as error:  # noqa: BLE001 - any refusal is the failure
            check(False, f"plistlib reads {path.name}: {error}")
            readable = False
    if not readable:
        return
    names = [w["Name"] for a in load(home.main)["Apps"] for w in a["Windows"]]
    check(names == ["Page \ufffd title\ufffd\ufffd end"], f"stored as U+FFFD: {names!r} (from {hostile!r})")


def main():
    xdesktop.run_on_private_display()
    home = xdesktop.Home(CORVALE)
    try:
        xdesktop.Window("CorvaleF", "Files doc").activate()
        test_modes(home)
        test_dangling_link(home)
        test_directory(home)
        test_stale_temporary(home)
        test_file_size_limit(home)
        test_full_disk(home)
        test_xml_characters(home)
    finally:
        xdesktop.stop_all()
        home.remove()
    finish("file")


main()
