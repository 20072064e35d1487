#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

"""Installing: `cmake --install` under a prefix (and staged with DESTDIR) lays
out the program, the desktop file, the D-Bus service, the MIME type, the icons
and the AppStream metadata, each naming the program where the prefix put it;
the files pass desktop-file-validate, appstreamcli and xmllint, and the MIME
database maps *.cvd to our type. The Debian package carries the same files,
its dependencies resolve for apt, and the program it holds starts.
Usage: install_files.py PATH-TO-CORVALE (in its build folder)"""

import configparser
import glob
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "support"))
from checks import check, finish  # noqa: E402

BUILD = pathlib.Path(os.path.abspath(sys.argv[1])).parent
APP = "com.corvale.Corvale"
FILES = [
    "bin/corvale",
    f"share/applications/{APP}.desktop",
    f"share/dbus-1/services/{APP}.service",
    f"share/mime/packages/{APP}.xml",
    f"share/metainfo/{APP}.metainfo.xml",
    f"share/icons/hicolor/scalable/apps/{APP}.svg",
    "share/icons/hicolor/scalable/mimetypes/application-x-corvale-database.svg",
    # The tray icon's states, which panels recolour.
    f"share/icons/hicolor/symbolic/apps/{APP}-symbolic.svg",
    f"share/icons/hicolor/symbolic/apps/{APP}-running-symbolic.svg",
]
# The desktop application's program, in every build that has the window.
if (BUILD / "corvale-desktop").exists():
    FILES.append("bin/corvale-desktop")


def run(*command, **options):
    return subprocess.run(command, capture_output=True, text=True, timeout=120, **options)


def have(tool):
    return shutil.which(tool) is not None


def key_file(path):
    parser = configparser.ConfigParser(interpolation=None, strict=False)
    parser.optionxform = str
    parser.read(path)
    return parser


def check_tree(root, prefix, what):
    for name in FILES:
        check((root / name).is_file(), f"{what}: {name} is installed")
    desktop = key_file(root / f"share/applications/{APP}.desktop")["Desktop Entry"]
    check(desktop.get("Exec") == f"{prefix}/bin/corvale %F", f"{what}: Exec names the program: {desktop.get('Exec')}")
    check(desktop.get("DBusActivatable") == "true", f"{what}: started over D-Bus")
    check(desktop.get("StartupWMClass") == "Corvale", f"{what}: the X11 class of the window: one name per program")
    check("application/x-corvale-database" in desktop.get("MimeType", "").split(";"), f"{what}: opens databases")
    service = key_file(root / f"share/dbus-1/services/{APP}.service")["D-BUS Service"]
    check(service.get("Name") == APP, f"{what}: the service owns our name")
    check(service.get("Exec", "").split()[0] == f"{prefix}/bin/corvale", f"{what}: the service runs the program")

    if have("desktop-file-validate"):
        result = run("desktop-file-validate", str(root / f"share/applications/{APP}.desktop"))
        check(result.returncode == 0 and not result.stdout.strip(), f"{what}: desktop-file-validate: {result.stdout}")
    if have("appstreamcli"):
        result = run("appstreamcli", "validate", "--no-net", str(root / f"share/metainfo/{APP}.metainfo.xml"))
        check(result.returncode == 0, f"{what}: appstreamcli validate: {result.stdout}")
    if have("xmllint"):
        xml = [str(root / n) for n in FILES if n.endswith((".xml", ".svg"))]
        result = run("xmllint", "--noout", *xml)
        check(result.returncode == 0, f"{what}: xmllint: {result.stderr}")
    if have("update-mime-database"):
        result = run("update-mime-database", str(root / "share/mime"))
        globs = (root / "share/mime/globs2").read_text() if (root / "share/mime/globs2").exists() else ""
        check(result.returncode == 0 and "application/x-corvale-database:*.cvd" in globs,
              f"{what}: *.cvd is our type: {result.stderr} {globs!r}")


def main():
    temp = pathlib.Path(tempfile.mkdtemp(prefix="corvale-install-"))
    try:
        prefix = temp / "prefix"
        result = run("cmake", "--install", str(BUILD), "--prefix", str(prefix))
        check(result.returncode == 0, f"cmake --install: {result.stderr}")
        check_tree(prefix, str(prefix), "--prefix")

        # Staged: the files land under DESTDIR but name the final place.
        stage = temp / "stage"
        result = run("cmake", "--install", str(BUILD), "--prefix", "/opt/corvale",
                     env=dict(os.environ, DESTDIR=str(stage)))
        check(result.returncode == 0, f"staged install: {result.stderr}")
        check_tree(stage / "opt/corvale", "/opt/corvale", "DESTDIR")

        if have("dpkg-deb") and (BUILD / "CPackConfig.cmake").exists():
            out = temp / "package"
            result = run("cpack", "--config", str(BUILD / "CPackConfig.cmake"), "-B", str(out))
            debs = glob.glob(str(out / "corvale_*.deb"))
            check(result.returncode == 0 and len(debs) == 1, f"cpack makes one package: {result.stdout[-500:]}")
            if debs:
                fields = run("dpkg-deb", "-f", debs[0], "Package", "Depends").stdout
                check("Package: corvale" in fields and "libqt6core6" in fields, f"package fields: {fields}")
                check("qt6-wayland" in fields, f"the native Wayland window's platform is a dependency: {fields}")
                tree = temp / "unpacked"
                run("dpkg-deb", "-x", debs[0], str(tree))
                check_tree(tree / "usr", "/usr", ".deb")
                started = run(str(tree / "usr/bin/corvale"), "--help", env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
                check(started.returncode == 0 and "track" in started.stdout, f"the packaged program starts: {started}")
                if have("apt-get"):
                    simulated = run("apt-get", "install", "--simulate", "--no-install-recommends", debs[0])
                    check(simulated.returncode == 0, f"apt can install the package: {simulated.stderr[-500:]}")
    finally:
        shutil.rmtree(temp, ignore_errors=True)
    finish("install")


main()
