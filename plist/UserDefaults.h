// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The per-user settings store: keys with property-list values that survive
// restarts, registered defaults that are never written, and a notice on every
// change. Backed by an INI file under the user's config home, which other
// processes write too (read again when it changed, merged under a lock);
// tests use an in-memory store. A change is written at the next turn of the
// event loop, and at synchronize().

#include "plist/PropertyList.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

namespace corvale {

class UserDefaults
{
public:
    // In memory only: nothing is read or written on disk.
    UserDefaults();
    // Backed by the settings file at the path.
    explicit UserDefaults(const QString& filePath);
    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    // The file of this user's settings ($XDG_CONFIG_HOME/Corvale/Corvale.conf).
    // The program's entry points open it and hand the settings to what they
    // build; nothing below them asks for it.
    static QString standardSettingsPath();

    void registerDefaults(const PlistDictionary& defaults);
    const PlistDictionary& registeredDefaults() const;

    // The stored value, else the registered default, else none.
    PlistValue objectForKey(const QString& key) const;
    bool isStored(const QString& key) const;
    bool boolForKey(const QString& key) const;
    std::int64_t integerForKey(const QString& key) const;
    QString stringForKey(const QString& key) const;

    void setObject(const QString& key, const PlistValue& value); // none removes the key
    void setBool(const QString& key, bool value);
    void setInteger(const QString& key, std::int64_t value);
    void removeObject(const QString& key);

    // The keys that hold a stored value, in no particular order.
    QStringList storedKeys() const;
    // The settings file; empty for a store in memory.
    QString filePath() const;

    // Writes pending changes to disk now. False (and logged) when that fails:
    // the file is then as it was, and the changes stay pending.
    bool synchronize();
    // Told the outcome of every write of the file (also those made on their
    // own after a change), so that a failure can be shown.
    using WriteOutcomeHandler = std::function<void(const Status& written)>;
    void setWriteOutcomeHandler(WriteOutcomeHandler handler);
    // Reads what another process wrote to the settings file since the last
    // read, and calls the change handlers for each key whose stored value
    // differs. Answers those keys; nothing for a store in memory.
    QStringList reloadFromDisk();

    // Called after every change of a stored value, with the key.
    using ChangeHandler = std::function<void(const QString& key)>;
    int addChangeHandler(ChangeHandler handler);
    void removeChangeHandler(int token);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace corvale
