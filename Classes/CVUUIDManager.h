// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The persistent registry from node key (class name directly followed by the
// node's name) to the UUID that nodes of that key receive, so that a node made
// again for a known name keeps the identity projects refer to. The document
// owns one and hands it to the tracker (and so to every node) and to the
// project list. Stored as an XML property list (a dictionary of data values).

#include "Classes/NodeUuid.h"
#include "Classes/UuidTable.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QHash>
#include <QLatin1StringView>
#include <QSet>
#include <QString>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace corvale {

class CVUUIDManager
{
    Q_DECLARE_TR_FUNCTIONS(corvale)
public:
    // When the file is read. A command that only looks at a database reads
    // the UUIDs stored in it and needs the file only for a node without one:
    // WhenNeeded files those UUIDs without reading it, and reads it at the
    // first question whose answer depends on it, keeping what was filed
    // meanwhile over the file's entries, as if the file had been read first.
    enum class Loading
    {
        AtOnce,
        WhenNeeded,
    };

    // Loads the table from the file at savePath(); a missing or unreadable
    // file gives an empty table.
    explicit CVUUIDManager(Loading loading = Loading::AtOnce);
    // The same, for a registry kept at the given path (tests).
    explicit CVUUIDManager(const QString& filePath, Loading loading = Loading::AtOnce);
    CVUUIDManager(const CVUUIDManager&) = delete;
    CVUUIDManager& operator=(const CVUUIDManager&) = delete;

    // The application-support folder with "UUID.plist" appended directly (no
    // separator): ~/.local/share/CorvaleUUID.plist, beside the folder.
    static QString savePath();

    // Writes the whole table atomically. On failure the file and the table in
    // memory stay as they are, and lastWriteError() names the file and the
    // reason for the caller to tell. Deferred while writes are deferred (see
    // below).
    bool saveData();

    // Writes the table when it differs from the file: once per save occasion
    // of the database and at exit, never per change (a tab switch renames or
    // makes a window node ten times a minute, and the table may hold tens of
    // thousands of entries). A crash before it loses nothing: the database
    // holds every node's UUID and registers it again when it is read.
    bool saveIfChanged();
    // Why the last write failed; empty after a write that succeeded.
    const QString& lastWriteError() const { return m_lastWriteError; }

    // Files the UUID under the key (replacing any earlier one) and answers the
    // UUID. The file follows at the next saveIfChanged().
    QByteArray setUUID(const QByteArray& uuid, const QString& key);
    // The UUID filed under the key; a new random 16-byte one (filed, not
    // written) when there is none.
    QByteArray uuidForName(const QString& key);
    // Moves the UUID from the old key to the new one; the file follows at the
    // next saveIfChanged(). Nothing at all when both keys are equal.
    void renameName(const QString& oldKey, const QString& newKey);
    // Forgets every key whose UUID is not in the set, unless the set has as
    // many members as the table has entries. Writes the file when it prunes.
    void setUUIDSet(const QSet<QByteArray>& uuids);

    // The same three for a node's key, given as its class name and its name,
    // without building the key: a database load asks once per node. The
    // name is set to the registry's equal copy, so that the node and the
    // table share one string.
    NodeUuid setUUID(const NodeUuid& uuid, QLatin1StringView className, QString& name);
    NodeUuid uuidForName(QLatin1StringView className, QString& name);
    void renameName(QLatin1StringView className, const QString& oldName, const QString& newName);
    // Room for that many more registrations of nodes before the file is read
    // (a load registers every node of the database).
    void reserveRegistrations(std::size_t count)
    {
        if (!m_loaded)
            m_unfiled.reserve(m_unfiled.size() + count);
    }
    // Sets the name to the registry's equal copy when a node's key of that
    // class is filed, filing and reading nothing: a node made now and
    // registered later shares it from the start.
    void shareFiledName(QLatin1StringView className, QString& name) const;

    // The UUID filed under the key, without making one.
    std::optional<QByteArray> existingUUIDForName(const QString& key) const;
    // The whole table by key, made on each call.
    QHash<QString, QByteArray> namesToUUIDs() const;
    std::size_t size() const
    {
        loadIfNeeded();
        return m_table.size();
    }
    const QString& filePath() const { return m_filePath; }

    // Writes asked for while deferred are coalesced into one write when the
    // outermost deferral ends (reading a whole database registers every node).
    // Nesting is counted.
    void beginDeferringWrites();
    void endDeferringWrites();
    class DeferredWrites
    {
    public:
        explicit DeferredWrites(CVUUIDManager& manager) : m_manager(manager)
        {
            m_manager.beginDeferringWrites();
        }
        ~DeferredWrites() { m_manager.endDeferringWrites(); }
        DeferredWrites(const DeferredWrites&) = delete;
        DeferredWrites& operator=(const DeferredWrites&) = delete;

    private:
        CVUUIDManager& m_manager;
    };

    // How many times the file has been written by this instance.
    int fileWriteCount() const { return m_fileWriteCount; }

    // A key as the table holds it: nearly every key is a node class name
    // followed by the node's name, kept as the class (an index into the
    // known class names, 0 for a key that starts with none of them) and the
    // name, which the node's own string shares.
    struct Key
    {
        QString name;
        std::uint8_t prefix = 0;
        friend bool operator==(const Key&, const Key&) = default;
    };

private:
    static Key keyFor(const QString& key);
    static Key keyFor(QLatin1StringView className, const QString& name);
    // Files the UUID under the key, replacing any there.
    const NodeUuid& insert(Key key, NodeUuid uuid);
    const NodeUuid& uuidForKey(Key key);
    const NodeUuid& setUUIDForKey(const NodeUuid& uuid, Key& key);
    void renameKey(const Key& oldKey, Key newKey);
    void load();
    // What reading the file found, for whether the table matches it.
    struct FileEntries
    {
        std::size_t filedBefore = 0; // entries filed before the file was read
        std::size_t filedAndInFile = 0;
        bool filedMatchesFile = true;
        bool everyEntryKept = true; // no name needed cleaning
    };
    // One entry of the file: its key as UTF-8 (the straight reading) or as
    // the tree reading gives it, or split already.
    void fileFromFile(FileEntries& entries, std::string_view key, const QByteArray& uuid);
    void fileFromFile(FileEntries& entries, const QString& key, const QByteArray& uuid);
    void fileFromFile(FileEntries& entries, Key key, const QByteArray& uuid);
    // `read`: the file was read whole, holding that many entries.
    void finishLoad(const FileEntries& entries, bool read, std::size_t fileEntries);
    // Files what setUUID kept back before the file was read.
    void fileUnfiled();
    // Reads the file now if it has not been read.
    void loadIfNeeded() const;
    bool writeFile();

    struct Unfiled
    {
        Key key; // shares the node's name
        NodeUuid uuid;
    };

    QString m_filePath;
    UuidTable m_table;
    std::vector<Unfiled> m_unfiled; // in the order given
    int m_deferralDepth = 0;
    bool m_writePending = false;
    // The file on disk holds exactly the table (after a full load or a write).
    bool m_fileMatchesTable = false;
    bool m_loaded = false;
    int m_fileWriteCount = 0;
    QString m_lastWriteError;
};

} // namespace corvale
