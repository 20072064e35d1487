// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// A timed node of the store: a name, an optional display name of the user's, a
// UUID that projects and the pasteboard refer to, the active time in seconds
// and the frozen ("branched") flag. Applications and windows derive from it,
// and so do project categories.

#include "Classes/NodeUuid.h"
#include "Classes/PropertyObservable.h"
#include "plist/PropertyList.h"

#include <QByteArray>
#include <QLatin1StringView>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace corvale {

class CVUUIDManager;
struct DatabaseNodeRecord;
class SearchMatching;
class TimeStoreChanges;
class TimeStoreNode;
using TimeStoreNodeList = std::vector<std::shared_ptr<TimeStoreNode>>;

class TimeStoreNode : public PropertyObservable, public std::enable_shared_from_this<TimeStoreNode>
{
public:
    // Keys of the node dictionary, in the order they are written.
    static inline const QString kNameKey = QStringLiteral("Name");
    static inline const QString kActiveTimeKey = QStringLiteral("ActiveTime");
    static inline const QString kUUIDKey = QStringLiteral("UUID");
    static inline const QString kBranchedKey = QStringLiteral("Branched");
    static inline const QString kRenamedNameKey = QStringLiteral("Renamed Name");
    // The key of the shown name's original in the display-name record.
    static inline const QString kOriginalKey = QStringLiteral("Original");

    // A null name is stored as "". A negative time becomes 0. The UUID is the
    // one the registry holds for the node's key (a new one when it has none).
    // The registry must outlive the node.
    explicit TimeStoreNode(CVUUIDManager& registry, const QString& name = QString(), double timeSpent = 0.0);
    // Reads a node dictionary. A "UUID" entry is registered for the node's key
    // and becomes the node's UUID. "ActiveTime" may be real or integer.
    TimeStoreNode(CVUUIDManager& registry, const PlistDictionary& dictionary);
    ~TimeStoreNode() override;

    // The class part of the registry key: "TimeStoreNode", "TimeStoreApp",
    // "TimeStoreWindow", "TimeStoreCategory".
    virtual QLatin1StringView className() const;
    static QString registryKey(QLatin1StringView className, const QString& name);
    QString registryKey() const { return registryKey(className(), m_name); }

    // Announces "name", "renamedNameFormatted", "renamedName" when the name
    // really changes ("name" with the old and new values). Nodes other than
    // applications move their registry entry to the new key.
    virtual void setName(const QString& name);
    // Virtual, like the other accessors below, so that a pruned view of a node
    // answers with the node's own values.
    virtual const QString& name() const { return m_name; }
    const QString& displayName() const { return name(); }
    // The display name if the node has one, else the name.
    virtual const QString& sortName() const;

    // Takes a display-name record: a "Name" equal to the name, or absent,
    // clears the display name; any other string becomes it. Announces "sortName".
    virtual void setRenamedNameFormatted(const PlistDictionary& record);
    // {"Name": name} or {"Name": display name, "Original": name}.
    virtual PlistDictionary renamedNameFormatted() const;
    // The display name if any, else the name.
    const QString& renamedName() const { return sortName(); }
    virtual bool renamedNameEditable() const { return true; }

    virtual double activeTime() const { return m_activeTime; }
    // Whether the views list the timer: once it holds time, or frozen. A
    // window or application that came to the front for no time at all (the
    // desktop at start-up, a start handing over) has none to show.
    bool holdsTime() const { return activeTime() != 0.0 || branched(); }
    // The clock form of activeTime() ("%02.f:%02.f:%02.f").
    QString activeTimeString() const;
    // Adds the interval (possibly negative) and announces "activeTimeString".
    void addTimeInterval(double seconds);

    // Absent for nodes that cannot have children (windows); applications give
    // their windows, in no defined order.
    virtual std::optional<TimeStoreNodeList> children() const;
    virtual bool isLeaf() const { return true; }
    virtual bool isApp() const { return false; }

    // The node itself when its shown name contains the search string and it is
    // not below the cutoff; otherwise, unless it is a leaf, a pruned view that
    // keeps only the children that pass; otherwise null (TimeStoreNodeSearch.cpp).
    virtual std::shared_ptr<TimeStoreNode> prunedObjectForSearch(const SearchMatching& search,
                                                                 float cutoffTime);
    std::shared_ptr<TimeStoreNode> prunedObjectForSearchString(const QString& searchString, float cutoffTime);
    // Whether the shown name passes the search. The answer is remembered on
    // the node until it is renamed, so that the filtered view, the sum below
    // it and the sum on every tick match each name once per search string.
    virtual bool matchesSearch(const SearchMatching& search) const;
    // The whole time when the shown name contains the search string, else the
    // search times of the children added up.
    virtual double activeTimeForSearch(const SearchMatching& search) const;
    double activeTimeForSearchString(const QString& searchString) const;

    // "Name", "ActiveTime", "UUID", "Branched", "Renamed Name" in that order,
    // stopping at the first absent value.
    PlistDictionary dictionaryRepresentation() const;
    // Nodes without children ignore it.
    virtual void addChildFromDictionary(const PlistDictionary& dictionary);

    // Made from a file's record with RegisteredLater: enters the UUID the file
    // stored for the node into the registry (or, when it stored none, takes
    // the registry's for the node's key), as making the node from its record
    // at once does. Until then the node has the stored UUID, if any.
    struct RegisteredLater
    {
    };
    void registerUuid();

    // A null byte array is "no UUID". Values read from files keep their length.
    QByteArray uuid() const { return nodeUuid().toByteArray(); }
    // The same without a copy; virtual, like the accessors around it.
    virtual const NodeUuid& nodeUuid() const { return m_uuid; }
    void setUuid(const QByteArray& uuid) { m_uuid = NodeUuid(uuid); }
    virtual bool branched() const { return m_branched; }
    void setBranched(bool branched) { m_branched = branched; }
    virtual const std::optional<QString>& renamedNameStorage() const { return ownRenamedName(); }

    // A text for debugging.
    virtual QString description() const;

    // The announcer of the store that holds the node, or nullptr while it is
    // in none: a rename or a new display name is announced there.
    virtual TimeStoreChanges* storeChanges() const { return nullptr; }

    // The registry that holds the node's UUID under its key; nullptr for
    // views that stand for another node.
    CVUUIDManager* registry() const { return m_registry; }

protected:
    // Announces the node in nodesChanged when it is in a store.
    void announceChanged() const;
    // The name or display name changed: a remembered search answer is void.
    virtual void shownNameChanged() { m_searchSerial = 0; }
    // The name changed from the old one; called before the observers of
    // "name" hear of it, so that they find the node filed under its new name.
    virtual void nameChanged(const QString& oldName);

    // The class name is passed in because the registry is asked while the
    // object is being built, when className() does not yet dispatch.
    TimeStoreNode(CVUUIDManager& registry, QLatin1StringView className, const QString& name,
                  double timeSpent);
    TimeStoreNode(CVUUIDManager& registry, QLatin1StringView className, const PlistDictionary& dictionary);
    TimeStoreNode(CVUUIDManager& registry, QLatin1StringView className, const DatabaseNodeRecord& record);
    // Nothing is filed in the registry until registerUuid(): a reading that
    // gives up part way leaves it as it was. The node shares the registry's
    // copy of its name already when the registry knows the key.
    TimeStoreNode(CVUUIDManager& registry, QLatin1StringView className, const DatabaseNodeRecord& record,
                  RegisteredLater);
    // Asks the registry nothing and has no UUID yet: for categories, which
    // register theirs themselves, and (with no registry) for views that stand
    // for another node.
    struct WithoutRegistry
    {
    };
    TimeStoreNode(WithoutRegistry, const QString& name, CVUUIDManager* registry = nullptr)
        : m_name(name.isNull() ? QStringLiteral("") : name), m_registry(registry)
    {}

private:
    static inline const std::optional<QString> kNoRenamedName;
    // The record's part of the node, without its UUID.
    void takeRecord(const DatabaseNodeRecord& record);
    // The registration of a node read from a file: m_uuid holds the stored UUID, or none.
    void registerStoredUuid(QLatin1StringView className);
    void setRenamedName(std::optional<QString> renamed);
    const std::optional<QString>& ownRenamedName() const
    {
        return m_renamedNameStorage ? *m_renamedNameStorage : kNoRenamedName;
    }

    QString m_name;
    // Held apart, in one pointer: few nodes have a display name.
    std::unique_ptr<std::optional<QString>> m_renamedNameStorage;
    CVUUIDManager* m_registry = nullptr;
    double m_activeTime = 0.0;
    // The flags below fill the padding at the end of the UUID: no bytes of
    // their own per node.
    [[no_unique_address]] NodeUuid m_uuid;
    bool m_branched = false;
    // The last search answered by matchesSearch (its serial; 0 for none) and
    // the answer.
    mutable bool m_searchMatched = false;
    mutable std::uint32_t m_searchSerial = 0;
};

} // namespace corvale
