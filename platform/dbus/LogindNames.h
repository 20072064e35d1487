// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The names logind publishes on the system bus.

#include <QString>

namespace corvale::logind {

inline const QString Service = QStringLiteral("org.freedesktop.login1");
inline const QString ManagerPath = QStringLiteral("/org/freedesktop/login1");
inline const QString ManagerInterface = QStringLiteral("org.freedesktop.login1.Manager");
inline const QString SessionInterface = QStringLiteral("org.freedesktop.login1.Session");
inline const QString PropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

} // namespace corvale::logind
