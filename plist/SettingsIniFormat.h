// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The text of the settings file: the INI form that QSettings reads and
// writes, which every earlier Corvale wrote and which people edit by hand. A
// [General] section of "key=value" lines; a key with a slash goes to the
// section its first part names. Keys and values are escaped as QSettings
// escapes them, and the file is written in its order (sections and keys
// sorted), so that a file it wrote comes out byte for byte the same.
// Values are kept as they stand in the file: one that is not changed is
// written back exactly as it was read.

#include <QByteArray>
#include <QString>
#include <map>
#include <optional>

namespace corvale {

class SettingsIniFormat
{
public:
    // By key as QSettings names it ("key", or "section/key"): the value's text
    // as it stands in the file, still escaped.
    using Entries = std::map<QString, QByteArray>;

    static Entries parse(const QByteArray& text);
    static QByteArray serialise(const Entries& entries);

    // A string as a value's text in the file, and back. Nothing for a value
    // that holds no string (QSettings' "@Invalid()" or "@Variant(...)").
    static QByteArray escapedValue(const QString& value);
    static std::optional<QString> unescapedValue(const QByteArray& text);
};

} // namespace corvale
