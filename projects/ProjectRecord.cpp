// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "projects/ProjectRecord.h"

#include <limits>

namespace corvale {

namespace {

const PlistArray& emptyArray()
{
    static const PlistArray empty;
    return empty;
}

// Nested groups are never written by the program; a file could still nest
// them without end, so the walk stops at a depth no real project reaches.
constexpr int kMaximumGroupDepth = 256;

void addObjectsToSet(NodeUUIDSet& set, const PlistArray& subtree, int depth)
{
    for (const PlistValue& member : subtree) {
        if (member.isData()) {
            set.insert(member.toData());
        } else if (member.isDictionary() && depth < kMaximumGroupDepth) {
            const PlistValue* nested = member.toDictionary().find(ProjectRecord::kSubtreeKey);
            if (nested && nested->isArray())
                addObjectsToSet(set, nested->toArray(), depth + 1);
        }
    }
}

} // namespace

void addObjectsToSet(NodeUUIDSet& set, const PlistArray& subtree)
{
    addObjectsToSet(set, subtree, 0);
}

int removeAllOccurrences(PlistArray& list, const QByteArray& uuid)
{
    const auto isUUID = [&uuid](const PlistValue& v) { return v.isData() && v.toData() == uuid; };
    const auto removed = std::erase_if(list, isUUID);
    return static_cast<int>(removed);
}

bool listContains(const PlistArray& list, const QByteArray& uuid)
{
    for (const PlistValue& v : list) {
        if (v.isData() && v.toData() == uuid)
            return true;
    }
    return false;
}

ProjectRecord ProjectRecord::withLabel(const QString& label)
{
    PlistDictionary dictionary;
    dictionary.insert(kSubtreeKey, PlistValue(PlistArray{}));
    dictionary.insert(kLabelKey, PlistValue(label));
    return ProjectRecord(std::move(dictionary));
}

QString ProjectRecord::label() const
{
    const PlistValue* value = m_dictionary.find(kLabelKey);
    return value ? value->toString() : QString();
}

void ProjectRecord::setLabel(const QString& label)
{
    m_dictionary.insert(kLabelKey, PlistValue(label));
}

const PlistArray& ProjectRecord::subtree() const
{
    const PlistValue* value = m_dictionary.find(kSubtreeKey);
    return value && value->isArray() ? value->toArray() : emptyArray();
}

PlistArray& ProjectRecord::mutableSubtree()
{
    PlistValue* value = m_dictionary.find(kSubtreeKey);
    if (!value || !value->isArray()) {
        m_dictionary.insert(kSubtreeKey, PlistValue(PlistArray{}));
        value = m_dictionary.find(kSubtreeKey);
    }
    return value->array();
}

NodeUUIDList ProjectRecord::subtreeUUIDs() const
{
    NodeUUIDList uuids;
    const PlistArray& members = subtree();
    uuids.reserve(members.size());
    for (const PlistValue& member : members) {
        if (member.isData())
            uuids.push_back(member.toData());
    }
    return uuids;
}

bool ProjectRecord::subtreeContains(const QByteArray& uuid) const
{
    return listContains(subtree(), uuid);
}

bool ProjectRecord::addToSubtree(const QByteArray& uuid)
{
    if (subtreeContains(uuid))
        return false;
    mutableSubtree().push_back(PlistValue(uuid));
    return true;
}

int ProjectRecord::removeFromSubtree(const QByteArray& uuid)
{
    if (!subtreeContains(uuid))
        return 0;
    return removeAllOccurrences(mutableSubtree(), uuid);
}

void ProjectRecord::collectAllUUIDs(NodeUUIDSet& set) const
{
    addObjectsToSet(set, subtree());
}

bool ProjectRecord::hasExpandedUUIDs() const
{
    const PlistValue* value = m_dictionary.find(kExpandedUUIDsKey);
    return value && value->isArray();
}

PlistArray& ProjectRecord::expandedUUIDs()
{
    if (!hasExpandedUUIDs())
        m_dictionary.insert(kExpandedUUIDsKey, PlistValue(PlistArray{}));
    return m_dictionary.find(kExpandedUUIDsKey)->array();
}

PlistArray* ProjectRecord::expandedUUIDsIfAny()
{
    return hasExpandedUUIDs() ? &m_dictionary.find(kExpandedUUIDsKey)->array() : nullptr;
}

void ProjectRecord::setExpandedUUIDs(std::optional<PlistArray> uuids)
{
    if (uuids)
        m_dictionary.insert(kExpandedUUIDsKey, PlistValue(std::move(*uuids)));
    else
        m_dictionary.remove(kExpandedUUIDsKey);
}

int ProjectRecord::colorTag() const
{
    const PlistValue* value = m_dictionary.find(kColorTagKey);
    if (!value || !value->isNumber())
        return 0;
    const std::int64_t tag = value->toInteger();
    // A tag no 32-bit field can hold names no colour.
    if (tag < std::numeric_limits<int>::min() || tag > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(tag);
}

void ProjectRecord::setColorTag(int tag)
{
    m_dictionary.insert(kColorTagKey, PlistValue(tag));
}

std::optional<QByteArray> ProjectRecord::uuid() const
{
    const PlistValue* value = m_dictionary.find(kUUIDKey);
    if (!value || !value->isData())
        return std::nullopt;
    return value->toData();
}

} // namespace corvale
