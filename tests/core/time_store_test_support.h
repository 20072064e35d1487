// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Test scaffolding for the time store: a registry of its own in a temporary
// directory, handed to the nodes and trackers the test makes, and an
// observer that records announcements.

#include "Classes/CVUUIDManager.h"
#include "Classes/PropertyObservable.h"

#include <QTemporaryDir>
#include <memory>
#include <vector>

namespace corvale::testing {

class TemporaryRegistry
{
public:
    TemporaryRegistry()
        : m_path(m_dir.filePath(QStringLiteral("UUID.plist"))),
          m_manager(std::make_unique<CVUUIDManager>(m_path))
    {}

    CVUUIDManager& manager() { return *m_manager; }
    const QString& path() const { return m_path; }
    // A registry read anew from the file, as the next process would see it.
    CVUUIDManager reloaded() const { return CVUUIDManager(m_path); }

private:
    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<CVUUIDManager> m_manager;
};

struct RecordingObserver : PropertyObserver
{
    struct Event
    {
        bool did;
        QString property;
        PropertyChange change;
    };
    std::vector<Event> events;

    void willChange(PropertyObservable*, const QString& property) override
    {
        events.push_back({false, property, {}});
    }
    void didChange(PropertyObservable*, const QString& property, const PropertyChange& change) override
    {
        events.push_back({true, property, change});
    }
    // "will name", "did name"... in order.
    std::vector<QString> trace() const
    {
        std::vector<QString> out;
        for (const Event& e : events)
            out.push_back((e.did ? QStringLiteral("did ") : QStringLiteral("will ")) + e.property);
        return out;
    }
};

} // namespace corvale::testing
