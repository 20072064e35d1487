// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Where the main database file lies: "MainStorePath" when the settings hold a
// path, else "Primary Database.cvd" in the application-support folder. Fixed
// at its first request; changed only by setMainStoreURL(), which records the
// new place so that the next start opens the same file.
//
// The names keep the URL wording of the rest of the system; the values are
// local file paths.

#include <QString>
#include <optional>

namespace corvale {

class UserDefaults;

class DatabaseLocation
{
public:
    static inline const QString kDefaultFileName = QStringLiteral("Primary Database.cvd");
    static inline const QString kFileExtension = QStringLiteral("cvd");
    static inline const QString kFileType = QStringLiteral("com.corvale.standard.times");

    explicit DatabaseLocation(UserDefaults& defaults);

    static QString defaultMainStoreURL();
    QString mainStoreURL();
    // When the path is not the one already held: holds it and records it
    // under "MainStorePath".
    void setMainStoreURL(const QString& path);
    // Uses the path as the main store for this process without recording it
    // (the command line's --db).
    void overrideMainStoreURL(const QString& path);

private:
    UserDefaults& m_defaults;
    std::optional<QString> m_mainStoreURL;
};

} // namespace corvale
