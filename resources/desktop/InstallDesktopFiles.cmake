# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

# Run at install time, when the prefix is known (cmake --install --prefix,
# make install PREFIX=..., or CPack's staging): the desktop file and the D-Bus
# service name the installed program by its full path.
# Given: CORVALE_SOURCE_DIR, CORVALE_BINARY_DIR, CORVALE_APP_ID, CORVALE_BINDIR,
# CORVALE_DATADIR, PROJECT_VERSION and CORVALE_LICENSE.

if(IS_ABSOLUTE "${CORVALE_BINDIR}")
  set(CORVALE_INSTALLED_PROGRAM "${CORVALE_BINDIR}/corvale")
else()
  set(CORVALE_INSTALLED_PROGRAM "${CMAKE_INSTALL_PREFIX}/${CORVALE_BINDIR}/corvale")
endif()
set(desktop ${CORVALE_SOURCE_DIR}/resources/desktop)
set(made ${CORVALE_BINARY_DIR}/installed-desktop-files)
configure_file(${desktop}/${CORVALE_APP_ID}.desktop.in ${made}/${CORVALE_APP_ID}.desktop @ONLY)
configure_file(${desktop}/${CORVALE_APP_ID}.service.in ${made}/${CORVALE_APP_ID}.service @ONLY)
configure_file(${desktop}/${CORVALE_APP_ID}.metainfo.xml.in ${made}/${CORVALE_APP_ID}.metainfo.xml @ONLY)

# file(INSTALL) puts DESTDIR in front by itself.
set(data "${CMAKE_INSTALL_PREFIX}/${CORVALE_DATADIR}")
file(INSTALL ${made}/${CORVALE_APP_ID}.desktop DESTINATION ${data}/applications)
file(INSTALL ${made}/${CORVALE_APP_ID}.service DESTINATION ${data}/dbus-1/services)
file(INSTALL ${made}/${CORVALE_APP_ID}.metainfo.xml DESTINATION ${data}/metainfo)
