// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "Classes/CVUUIDManager.h"

#include "Classes/RegistryXmlReader.h"
#include "base/AtomicFileWriter.h"
#include "base/Localized.h"
#include "base/ReadableFile.h"
#include "plist/AppPaths.h"
#include "plist/PlistXmlWriter.h"
#include "plist/PropertyList.h"
#include "plist/XmlCharacters.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>
#include <QtGlobal>
#include <algorithm>
#include <array>
#include <vector>

namespace corvale {

namespace {

// The node classes whose names begin the keys. No one of them begins
// another, so a key splits into class and name in one way only.
constexpr std::array<QLatin1StringView, 5> kPrefixes = {
    QLatin1StringView(""), QLatin1StringView("TimeStoreNode"), QLatin1StringView("TimeStoreApp"),
    QLatin1StringView("TimeStoreWindow"), QLatin1StringView("TimeStoreCategory")};

// The text with storage of its own that holds it exactly: a string read
// from a file may hold room for more (UTF-8 read into UTF-16 is given room
// for one unit a byte), which the table would keep for as long as it runs.
QString exactCopy(const QString& text)
{
    return text.isEmpty() || text.capacity() == text.size() ? text : QString(text.constData(), text.size());
}

// The order of the whole key texts (class name, then name), compared in
// UTF-16 code units as QString does, without making them.
bool keyTextLess(const UuidTable::Entry& a, const UuidTable::Entry& b)
{
    if (a.prefix == b.prefix)
        return a.name < b.name;
    const QLatin1StringView pa = kPrefixes[a.prefix];
    const QLatin1StringView pb = kPrefixes[b.prefix];
    const qsizetype lengthA = pa.size() + a.name.size();
    const qsizetype lengthB = pb.size() + b.name.size();
    const auto at = [](QLatin1StringView prefix, const QString& name, qsizetype i) -> char16_t {
        return i < prefix.size() ? char16_t(uchar(prefix[i].toLatin1())) : name[i - prefix.size()].unicode();
    };
    const qsizetype common = std::min(lengthA, lengthB);
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t ca = at(pa, a.name, i);
        const char16_t cb = at(pb, b.name, i);
        if (ca != cb)
            return ca < cb;
    }
    return lengthA < lengthB;
}

} // namespace

CVUUIDManager::CVUUIDManager(Loading loading) : CVUUIDManager(savePath(), loading) {}

CVUUIDManager::CVUUIDManager(const QString& filePath, Loading loading) : m_filePath(filePath)
{
    if (loading == Loading::AtOnce)
        load();
}

void CVUUIDManager::loadIfNeeded() const
{
    if (!m_loaded)
        const_cast<CVUUIDManager*>(this)->load();
}

QString CVUUIDManager::savePath()
{
    return AppPaths::applicationSupportFolder() + QStringLiteral("UUID.plist");
}

CVUUIDManager::Key CVUUIDManager::keyFor(const QString& key)
{
    for (std::size_t i = 1; i < kPrefixes.size(); ++i) {
        if (key.startsWith(kPrefixes[i]))
            return {key.mid(kPrefixes[i].size()), static_cast<std::uint8_t>(i)};
    }
    return {key, 0};
}

CVUUIDManager::Key CVUUIDManager::keyFor(QLatin1StringView className, const QString& name)
{
    for (std::size_t i = 1; i < kPrefixes.size(); ++i) {
        if (className == kPrefixes[i])
            return {name, static_cast<std::uint8_t>(i)};
    }
    return keyFor(className + name);
}

void CVUUIDManager::fileUnfiled()
{
    std::vector<Unfiled> unfiled = std::move(m_unfiled);
    m_unfiled = {};
    for (Unfiled& entry : unfiled)
        setUUIDForKey(entry.uuid, entry.key);
}

void CVUUIDManager::load()
{
    // Before the flag: they are filed as they would have been when given.
    fileUnfiled();
    m_loaded = true;
    // What was filed before the file was read stands, as if it had been
    // filed after: the file then matches only where it holds the same.
    FileEntries entries{m_table.size()};
    if (!QFileInfo::exists(m_filePath))
        return finishLoad(entries, false, 0);
    Result<ReadableFile> file = ReadableFile::open(m_filePath);
    if (!file)
        return finishLoad(entries, false, 0);
    // Our own file straight into the table; anything else through the tree.
    std::size_t count = 0;
    const bool straight =
        RegistryXmlReader::read([&file](char* into, qint64 most) { return file->readSome(into, most); },
                                [&](std::string_view key, const QByteArray& uuid) {
                                    fileFromFile(entries, key, uuid);
                                    ++count;
                                });
    if (straight)
        return finishLoad(entries, true, count);
    m_table.truncate(entries.filedBefore);
    entries = FileEntries{entries.filedBefore};
    const Result<QByteArray> bytes = file->readAll();
    Result<PlistValue> root = bytes ? Plist::parse(*bytes) : Result<PlistValue>(Error{bytes.error()});
    if (!root || !root->isDictionary())
        return finishLoad(entries, false, 0);
    const PlistDictionary& table = root->toDictionary();
    m_table.reserve(entries.filedBefore + table.size());
    for (const auto& [key, value] : table) {
        if (value.isData())
            fileFromFile(entries, key, value.toData());
        else
            entries.everyEntryKept = false;
    }
    finishLoad(entries, true, table.size());
}

void CVUUIDManager::fileFromFile(FileEntries& entries, std::string_view key, const QByteArray& uuid)
{
    // The class part is plain ASCII: the name after it is made at once, as
    // the node will share it.
    std::uint8_t prefix = 0;
    std::string_view rest = key;
    for (std::size_t i = 1; i < kPrefixes.size(); ++i) {
        const QLatin1StringView known = kPrefixes[i];
        if (key.substr(0, std::size_t(known.size())) ==
            std::string_view(known.data(), std::size_t(known.size()))) {
            prefix = static_cast<std::uint8_t>(i);
            rest.remove_prefix(std::size_t(known.size()));
            break;
        }
    }
    QString name = QString::fromUtf8(rest.data(), qsizetype(rest.size()));
    const QString kept = XmlCharacters::cleaned(name);
    entries.everyEntryKept = entries.everyEntryKept && kept == name;
    fileFromFile(entries, Key{exactCopy(kept), prefix}, uuid);
}

void CVUUIDManager::fileFromFile(FileEntries& entries, const QString& key, const QByteArray& uuid)
{
    // Names are stored as the nodes hold them, with U+FFFD for what XML
    // cannot hold; a file written raw by an older version is healed at the
    // next write.
    const QString name = XmlCharacters::cleaned(key);
    entries.everyEntryKept = entries.everyEntryKept && name == key;
    Key split = keyFor(name);
    if (split.prefix == 0)
        split.name = exactCopy(split.name);
    fileFromFile(entries, std::move(split), uuid);
}

void CVUUIDManager::fileFromFile(FileEntries& entries, Key key, const QByteArray& uuid)
{
    if (entries.filedBefore > 0) {
        if (const UuidTable::Entry* filed = m_table.find(key.name, key.prefix)) {
            ++entries.filedAndInFile;
            entries.filedMatchesFile = entries.filedMatchesFile && filed->uuid == uuid;
            return;
        }
    }
    insert(std::move(key), NodeUuid(uuid));
}

void CVUUIDManager::finishLoad(const FileEntries& entries, bool read, std::size_t fileEntries)
{
    m_fileMatchesTable = read && entries.everyEntryKept && entries.filedMatchesFile &&
                         entries.filedAndInFile == entries.filedBefore &&
                         m_table.size() == fileEntries + entries.filedBefore - entries.filedAndInFile;
}

bool CVUUIDManager::saveData()
{
    loadIfNeeded();
    if (m_deferralDepth > 0) {
        m_writePending = true;
        return true;
    }
    return writeFile();
}

bool CVUUIDManager::writeFile()
{
    loadIfNeeded();
    m_writePending = false;
    ++m_fileWriteCount;

    // Sorted keys keep the file the same from one write to the next. The
    // text goes to the file as it is made: the table may be large.
    std::vector<const UuidTable::Entry*> sorted;
    sorted.reserve(m_table.size());
    m_table.forEach([&sorted](const UuidTable::Entry& entry) { sorted.push_back(&entry); });
    std::sort(sorted.begin(), sorted.end(),
              [](const UuidTable::Entry* a, const UuidTable::Entry* b) { return keyTextLess(*a, *b); });

    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    AtomicFileWriter file(m_filePath);
    Status written = file.open();
    if (written) {
        PlistXmlWriter writer(PlistXmlWriter::fileSink(file));
        writer.writeHeader();
        if (sorted.empty()) {
            writer.writeEmptyDictionary(0);
        } else {
            writer.openDictionary(0);
            for (const UuidTable::Entry* entry : sorted) {
                writer.writeKey(kPrefixes[entry->prefix], entry->name, 1);
                const QByteArrayView bytes = entry->uuid.view();
                writer.writeData(bytes.data(), static_cast<std::size_t>(bytes.size()), 1);
            }
            writer.closeDictionary(0);
        }
        writer.writeFooter();
        written = writer.finish() ? file.commit() : Status::failure(file.error());
    }
    // The callers tell the user: the database's save, or the warning below.
    m_lastWriteError = written.error();
    if (!written)
        return false;
    m_fileMatchesTable = true;
    return true;
}

bool CVUUIDManager::saveIfChanged()
{
    loadIfNeeded();
    if (m_fileMatchesTable)
        return true;
    return saveData();
}

const NodeUuid& CVUUIDManager::insert(Key key, NodeUuid uuid)
{
    m_fileMatchesTable = false;
    if (UuidTable::Entry* entry = m_table.find(key.name, key.prefix)) {
        entry->uuid = std::move(uuid);
        return entry->uuid;
    }
    return m_table.insert({std::move(key.name), std::move(uuid), key.prefix}).uuid;
}

const NodeUuid& CVUUIDManager::setUUIDForKey(const NodeUuid& uuid, Key& key)
{
    UuidTable::Entry* entry = m_table.find(key.name, key.prefix);
    if (!entry) {
        // Before the file is read, the registry serves a command that ends
        // soon: the name is shared as it is.
        if (m_loaded)
            key.name = exactCopy(key.name);
        // Known to be absent: filed without a second search.
        m_fileMatchesTable = false;
        return m_table.insert({key.name, uuid, key.prefix}).uuid;
    }
    key.name = entry->name;
    if (!(entry->uuid == uuid)) {
        entry->uuid = uuid;
        m_fileMatchesTable = false;
    }
    return entry->uuid;
}

const NodeUuid& CVUUIDManager::uuidForKey(Key key)
{
    if (const UuidTable::Entry* entry = m_table.find(key.name, key.prefix))
        return entry->uuid;
    return insert(std::move(key), NodeUuid(QUuid::createUuid().toRfc4122()));
}

void CVUUIDManager::renameKey(const Key& oldKey, Key newKey)
{
    if (oldKey == newKey)
        return;
    if (UuidTable::Entry* entry = m_table.find(oldKey.name, oldKey.prefix)) {
        NodeUuid uuid = std::move(entry->uuid);
        m_table.erase(oldKey.name, oldKey.prefix);
        insert(std::move(newKey), std::move(uuid));
    }
}

QByteArray CVUUIDManager::setUUID(const QByteArray& uuid, const QString& key)
{
    fileUnfiled();
    Key split = keyFor(key);
    return setUUIDForKey(NodeUuid(uuid), split).toByteArray();
}

QByteArray CVUUIDManager::uuidForName(const QString& key)
{
    loadIfNeeded();
    return uuidForKey(keyFor(key)).toByteArray();
}

void CVUUIDManager::renameName(const QString& oldKey, const QString& newKey)
{
    loadIfNeeded();
    renameKey(keyFor(oldKey), keyFor(newKey));
}

NodeUuid CVUUIDManager::setUUID(const NodeUuid& uuid, QLatin1StringView className, QString& name)
{
    Key key = keyFor(className, name);
    if (!m_loaded) {
        // Nothing may ever ask (a command that only looks at a database whose
        // nodes all have UUIDs): the entries wait in the order given, and are
        // filed before the first question, which reads the file.
        m_unfiled.push_back({std::move(key), uuid});
        return uuid;
    }
    const NodeUuid& stored = setUUIDForKey(uuid, key);
    if (key.prefix != 0)
        name = key.name;
    return stored;
}

void CVUUIDManager::shareFiledName(QLatin1StringView className, QString& name) const
{
    if (!m_loaded)
        return;
    const Key key = keyFor(className, name);
    if (key.prefix == 0)
        return;
    if (const UuidTable::Entry* entry = m_table.find(key.name, key.prefix))
        name = entry->name;
}

NodeUuid CVUUIDManager::uuidForName(QLatin1StringView className, QString& name)
{
    loadIfNeeded();
    Key key = keyFor(className, name);
    if (const UuidTable::Entry* entry = m_table.find(key.name, key.prefix)) {
        if (key.prefix != 0)
            name = entry->name;
        return entry->uuid;
    }
    key.name = exactCopy(key.name);
    if (key.prefix != 0)
        name = key.name;
    return uuidForKey(std::move(key));
}

void CVUUIDManager::renameName(QLatin1StringView className, const QString& oldName, const QString& newName)
{
    loadIfNeeded();
    renameKey(keyFor(className, oldName), keyFor(className, newName));
}

void CVUUIDManager::setUUIDSet(const QSet<QByteArray>& uuids)
{
    loadIfNeeded();
    if (static_cast<std::size_t>(uuids.size()) == m_table.size())
        return;
    if (m_table.removeIf(
            [&](const UuidTable::Entry& entry) { return !uuids.contains(entry.uuid.toByteArray()); }) > 0)
        m_fileMatchesTable = false;
    if (!saveData())
        qWarning().noquote() << localized("cannot write the UUID registry: %1").arg(m_lastWriteError);
}

std::optional<QByteArray> CVUUIDManager::existingUUIDForName(const QString& key) const
{
    loadIfNeeded();
    const Key split = keyFor(key);
    const UuidTable::Entry* entry = m_table.find(split.name, split.prefix);
    if (!entry)
        return std::nullopt;
    return entry->uuid.toByteArray();
}

QHash<QString, QByteArray> CVUUIDManager::namesToUUIDs() const
{
    loadIfNeeded();
    QHash<QString, QByteArray> table;
    table.reserve(static_cast<qsizetype>(m_table.size()));
    m_table.forEach([&table](const UuidTable::Entry& entry) {
        table.insert(kPrefixes[entry.prefix] + entry.name, entry.uuid.toByteArray());
    });
    return table;
}

void CVUUIDManager::beginDeferringWrites()
{
    ++m_deferralDepth;
}

void CVUUIDManager::endDeferringWrites()
{
    if (m_deferralDepth == 0)
        return;
    if (--m_deferralDepth == 0 && m_writePending)
        writeFile();
}

} // namespace corvale
