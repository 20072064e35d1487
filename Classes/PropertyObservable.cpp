// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "Classes/PropertyObservable.h"

#include <algorithm>
#include <vector>

namespace corvale {

void PropertyObserver::willChange(PropertyObservable*, const QString&) {}

void PropertyObserver::didChange(PropertyObservable*, const QString&, const PropertyChange&) {}

struct PropertyObservable::Registrations
{
    struct Entry
    {
        PropertyObserver* observer; // nullptr once removed during a delivery
        QString property;
    };
    std::vector<Entry> entries;
    int deliveryDepth = 0;
    bool hasRemovedEntries = false;

    void compact()
    {
        std::erase_if(entries, [](const Entry& e) { return e.observer == nullptr; });
        hasRemovedEntries = false;
    }

    template <typename Predicate> void remove(Predicate matches)
    {
        for (Entry& e : entries) {
            if (e.observer && matches(e))
                e.observer = nullptr;
        }
        hasRemovedEntries = true;
        if (deliveryDepth == 0)
            compact();
    }

    template <typename Call> void deliver(const QString& property, Call call)
    {
        ++deliveryDepth;
        // Entries added during the delivery lie past the count taken here.
        const std::size_t count = entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            PropertyObserver* observer = entries[i].observer;
            if (observer && entries[i].property == property)
                call(observer);
        }
        if (--deliveryDepth == 0 && hasRemovedEntries)
            compact();
    }
};

PropertyObservable::PropertyObservable() = default;

PropertyObservable::~PropertyObservable() = default;

void PropertyObservable::addObserver(PropertyObserver* observer, const QString& property)
{
    if (!observer || isObservedBy(observer, property))
        return;
    if (!m_registrations)
        m_registrations = std::make_unique<Registrations>();
    m_registrations->entries.push_back({observer, property});
}

void PropertyObservable::removeObserver(PropertyObserver* observer, const QString& property)
{
    if (!m_registrations)
        return;
    m_registrations->remove(
        [&](const Registrations::Entry& e) { return e.observer == observer && e.property == property; });
    if (m_registrations->entries.empty() && m_registrations->deliveryDepth == 0)
        m_registrations.reset();
}

void PropertyObservable::removeObserver(PropertyObserver* observer)
{
    if (!m_registrations)
        return;
    m_registrations->remove([&](const Registrations::Entry& e) { return e.observer == observer; });
    if (m_registrations->entries.empty() && m_registrations->deliveryDepth == 0)
        m_registrations.reset();
}

bool PropertyObservable::hasObservers() const
{
    if (!m_registrations)
        return false;
    return std::any_of(m_registrations->entries.begin(), m_registrations->entries.end(),
                       [](const Registrations::Entry& e) { return e.observer != nullptr; });
}

bool PropertyObservable::isObservedBy(const PropertyObserver* observer, const QString& property) const
{
    if (!m_registrations)
        return false;
    return std::any_of(
        m_registrations->entries.begin(), m_registrations->entries.end(),
        [&](const Registrations::Entry& e) { return e.observer == observer && e.property == property; });
}

void PropertyObservable::willChangeValueForKey(const QString& property)
{
    if (!m_registrations)
        return;
    m_registrations->deliver(property, [&](PropertyObserver* o) { o->willChange(this, property); });
}

void PropertyObservable::didChangeValueForKey(const QString& property, const PropertyChange& change)
{
    if (!m_registrations)
        return;
    m_registrations->deliver(property, [&](PropertyObserver* o) { o->didChange(this, property, change); });
}

} // namespace corvale
