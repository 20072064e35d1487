// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Announcements of named property changes, in two halves: will-change before
// and did-change after. Views, categories and an application's own table of
// windows follow the store through them. Nodes are many and few of them are
// watched, so an object nobody observes pays one null pointer.

#include <QString>
#include <memory>

namespace corvale {

class PropertyObservable;

// The values around a change. Filled for "name" (old and new name); empty for
// properties whose observers only need to know that something changed.
struct PropertyChange
{
    QString oldValue;
    QString newValue;
};

class PropertyObserver
{
public:
    virtual ~PropertyObserver() = default;
    virtual void willChange(PropertyObservable* object, const QString& property);
    virtual void didChange(PropertyObservable* object, const QString& property, const PropertyChange& change);
};

class PropertyObservable
{
public:
    PropertyObservable();
    virtual ~PropertyObservable();
    PropertyObservable(const PropertyObservable&) = delete;
    PropertyObservable& operator=(const PropertyObservable&) = delete;

    // Registering the same observer for the same property twice keeps one
    // registration. The observer is not owned and must remove itself before it
    // goes away. Adding and removing are safe from inside a delivery: an
    // observer removed there gets nothing more, one added there gets only
    // later announcements.
    void addObserver(PropertyObserver* observer, const QString& property);
    void removeObserver(PropertyObserver* observer, const QString& property);
    void removeObserver(PropertyObserver* observer); // every property
    bool hasObservers() const;
    bool isObservedBy(const PropertyObserver* observer, const QString& property) const;

    // Announce a change; announced by the object itself or by whoever changes
    // it. Observers are called in the order they registered. The object must
    // not be destroyed while it delivers.
    void willChangeValueForKey(const QString& property);
    void didChangeValueForKey(const QString& property, const PropertyChange& change = {});

private:
    struct Registrations;
    std::unique_ptr<Registrations> m_registrations;
};

} // namespace corvale
