// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "files/DatabaseFile.h"

#include "base/Localized.h"
#include "base/ReadableFile.h"
#include "files/DatabaseXmlReader.h"

#include <QFileInfo>

namespace corvale {

PlistDictionary DatabaseFile::compose(PlistArray apps, const QDateTime& lastResetDate,
                                      const std::optional<PlistArray>& projects)
{
    PlistDictionary root;
    root.reserve(4);
    root.insert(DatabaseKeys::Version, PlistValue(DatabaseKeys::CurrentVersion));
    root.insert(DatabaseKeys::Apps, PlistValue(std::move(apps)));
    if (projects)
        root.insert(DatabaseKeys::Projects, PlistValue(*projects));
    root.insert(DatabaseKeys::LastResetDate, PlistValue(lastResetDate));
    return root;
}

DatabaseReadResult DatabaseFile::read(const QString& path)
{
    return readWith(path, &DatabaseFile::parse);
}

DatabaseReadResult DatabaseFile::readForLoad(const QString& path)
{
    return readWith(path, &DatabaseFile::parseForLoad);
}

DatabaseReadResult DatabaseFile::readWith(const QString& path,
                                          DatabaseReadResult (*parser)(const QByteArray&, const QString&))
{
    // A link whose target is missing is a database not written yet: the
    // writers write through the link and create the target.
    if (!QFileInfo::exists(path))
        return {DatabaseReadOutcome::Missing, {}, {}, {}};
    const Result<QByteArray> bytes = ReadableFile::read(path);
    if (!bytes)
        return {DatabaseReadOutcome::Unreadable, {}, bytes.error(), {}};
    return parser(*bytes, path);
}

DatabaseReadResult DatabaseFile::parseForLoad(const QByteArray& bytes, const QString& path)
{
    std::optional<DatabaseDirectRead> direct = DatabaseXmlReader::read(bytes);
    if (!direct)
        return parse(bytes, path);
    return {DatabaseReadOutcome::Loaded,
            std::move(direct->root),
            {},
            std::make_shared<const std::vector<DatabaseAppRecord>>(std::move(direct->apps))};
}

DatabaseReadResult DatabaseFile::parse(const QByteArray& bytes, const QString& path)
{
    Result<PlistValue> parsed = Plist::parse(bytes);
    if (!parsed.ok())
        return {DatabaseReadOutcome::Unreadable, {}, parsed.error(), {}};
    if (!parsed->isDictionary())
        return {DatabaseReadOutcome::Unreadable,
                {},
                localized("%1 holds a property list whose root is not a dictionary").arg(path),
                {}};
    if (parsed->toDictionary().isEmpty())
        return {DatabaseReadOutcome::Empty, {}, {}, {}};
    return {DatabaseReadOutcome::Loaded, parsed->toDictionary(), {}, {}};
}

bool DatabaseFile::isCurrentLayout(const PlistDictionary& root)
{
    return root.contains(DatabaseKeys::Version);
}

bool DatabaseFile::readsOnlyInPart(const PlistDictionary& root)
{
    return !isCurrentLayout(root) && readFlatLayout(root).stoppedAtAppsArray;
}

bool DatabaseFile::holdsTimers(const PlistDictionary& root)
{
    if (!isCurrentLayout(root))
        return !readFlatLayout(root).entries.empty();
    const PlistValue* apps = root.find(DatabaseKeys::Apps);
    if (!apps || !apps->isArray())
        return false;
    for (const PlistValue& entry : apps->toArray()) {
        const PlistValue* record =
            entry.isDictionary() ? entry.toDictionary().find(DatabaseKeys::App) : nullptr;
        if (record && record->isDictionary())
            return true;
    }
    return false;
}

FlatLayout DatabaseFile::readFlatLayout(const PlistDictionary& root)
{
    FlatLayout layout;
    layout.entries.reserve(root.size());
    for (const auto& [key, value] : root) {
        if (key == DatabaseKeys::Apps && value.isArray()) {
            layout.stoppedAtAppsArray = true;
            break;
        }
        if (const std::optional<double> seconds = DatabaseNodeRecord::readSeconds(value))
            layout.entries.push_back({key, *seconds});
        else
            layout.skippedKeys.append(key);
    }
    return layout;
}

} // namespace corvale
