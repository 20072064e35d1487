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
    // A link whose target is missing is a database not written yet: the
    // writers write through the link and create the target.
    if (!QFileInfo::exists(path))
        return {DatabaseReadOutcome::Missing, {}, {}, false};
    const Result<QByteArray> bytes = ReadableFile::read(path);
    if (!bytes)
        return {DatabaseReadOutcome::Unreadable, {}, bytes.error(), false};
    return parse(*bytes, path);
}

DatabaseReadResult DatabaseFile::readForLoad(const QString& path, DatabaseAppReceiver& receiver,
                                             qint64 pieceSize)
{
    if (!QFileInfo::exists(path))
        return {DatabaseReadOutcome::Missing, {}, {}, false};
    Result<ReadableFile> file = ReadableFile::open(path);
    if (!file)
        return {DatabaseReadOutcome::Unreadable, {}, file.error(), false};
    std::optional<PlistDictionary> root = DatabaseXmlReader::read(
        [&file](char* into, qint64 most) { return file->readSome(into, most); },
        [&receiver](DatabaseAppRecord&& entry) { receiver.receive(std::move(entry)); }, pieceSize);
    if (root)
        return {DatabaseReadOutcome::Loaded, std::move(*root), {}, true};
    // The same open file again, whole, for the tree.
    receiver.discard();
    const Result<QByteArray> bytes = file->readAll();
    if (!bytes)
        return {DatabaseReadOutcome::Unreadable, {}, bytes.error(), false};
    return parse(*bytes, path);
}

DatabaseReadResult DatabaseFile::parse(const QByteArray& bytes, const QString& path)
{
    Result<PlistValue> parsed = Plist::parse(bytes);
    if (!parsed.ok())
        return {DatabaseReadOutcome::Unreadable, {}, parsed.error(), false};
    if (!parsed->isDictionary())
        return {DatabaseReadOutcome::Unreadable,
                {},
                localized("%1 holds a property list whose root is not a dictionary").arg(path),
                false};
    if (parsed->toDictionary().isEmpty())
        return {DatabaseReadOutcome::Empty, {}, {}, false};
    return {DatabaseReadOutcome::Loaded, parsed->toDictionary(), {}, false};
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
