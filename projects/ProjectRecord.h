// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// A project (a "timer set"): a property-list dictionary stored unchanged in the
// projects file. The keys the program knows are read and written through the
// accessors below; every other key travels along untouched.

#include "plist/PropertyList.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <optional>
#include <vector>

namespace corvale {

using NodeUUIDList = std::vector<QByteArray>;
using NodeUUIDSet = QSet<QByteArray>;

class ProjectRecord
{
public:
    static inline const QString kLabelKey = QStringLiteral("Label");
    static inline const QString kSubtreeKey = QStringLiteral("Subtree");
    static inline const QString kExpandedUUIDsKey = QStringLiteral("expandedUUIDs");
    static inline const QString kColorTagKey = QStringLiteral("kCVColorTagKey");
    static inline const QString kUUIDKey = QStringLiteral("UUID");

    ProjectRecord() = default;
    explicit ProjectRecord(PlistDictionary dictionary) : m_dictionary(std::move(dictionary)) {}
    // A fresh project: the label and an empty "Subtree"; no colour, no
    // expansion list.
    static ProjectRecord withLabel(const QString& label);

    const PlistDictionary& dictionary() const { return m_dictionary; }

    QString label() const;
    void setLabel(const QString& label);

    // The members as stored: node UUIDs (data) and, possibly, nested groups
    // (dictionaries with a "Subtree" of their own).
    const PlistArray& subtree() const;
    // The UUIDs among the top-level members, in order.
    NodeUUIDList subtreeUUIDs() const;
    bool subtreeContains(const QByteArray& uuid) const;
    // Appends the UUID unless the project holds it already. True when added.
    bool addToSubtree(const QByteArray& uuid);
    // Removes every top-level occurrence. The number removed.
    int removeFromSubtree(const QByteArray& uuid);
    // Every UUID of the project, nested groups included.
    void collectAllUUIDs(NodeUUIDSet& set) const;

    bool hasExpandedUUIDs() const;
    // The live list, made empty first when the record has none.
    PlistArray& expandedUUIDs();
    // The live list, or nullptr when the record has none.
    PlistArray* expandedUUIDsIfAny();
    void setExpandedUUIDs(std::optional<PlistArray> uuids);

    // "kCVColorTagKey" read as an integer; absent is 0.
    int colorTag() const;
    void setColorTag(int tag);

    // The optional "UUID" under which the project's category is cached.
    std::optional<QByteArray> uuid() const;

    bool operator==(const ProjectRecord& other) const = default;

private:
    PlistArray& mutableSubtree();

    PlistDictionary m_dictionary;
};

// Adds every UUID of the members to the set, descending into nested groups
// through their own "Subtree".
void addObjectsToSet(NodeUUIDSet& set, const PlistArray& subtree);

// Removes every occurrence of the UUID from a list of UUIDs; the number removed.
int removeAllOccurrences(PlistArray& list, const QByteArray& uuid);
bool listContains(const PlistArray& list, const QByteArray& uuid);

} // namespace corvale
