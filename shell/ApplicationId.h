// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The names the desktop knows the application by: the D-Bus name it owns,
// the desktop file it is installed under, the icon and the database type.
// The installed files (the desktop file, the D-Bus service, the MIME type and
// the AppStream metadata) carry the same names.

#include <QString>

namespace corvale::ApplicationId {

inline const QString kId = QStringLiteral("com.corvale.Corvale");
inline const QString kObjectPath = QStringLiteral("/com/corvale/Corvale");
inline const QString kDesktopFileName = QStringLiteral("com.corvale.Corvale.desktop");
inline const QString kDatabaseMimeType = QStringLiteral("application/x-corvale-database");

} // namespace corvale::ApplicationId
