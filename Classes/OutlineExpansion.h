// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Restoring the expanded rows of the main outline when it switches between
// "All Timers" and a project. Written against a small outline interface so the
// window's outline view and the tests run the same walk.

#include "plist/PropertyList.h"

#include <QByteArray>

namespace corvale {

// What the walk needs of an outline: its visible rows, the UUID of the node of
// each row, and expanding a row (which inserts that row's children below it).
class ExpandableOutline
{
public:
    virtual ~ExpandableOutline() = default;
    virtual int numberOfRows() const = 0;
    virtual QByteArray uuidOfItemAtRow(int row) const = 0;
    virtual void expandItemAtRow(int row, bool withDescendants) = 0;
};

class OutlineExpansion
{
public:
    // While a search string is shown every row opens, with all descendants.
    // Otherwise the remembered list decides (restoreRemembered); a missing list
    // (a project never shown before) opens every row.
    static void apply(ExpandableOutline& outline, bool searching, PlistArray* rememberedUUIDs);

    static void expandEverything(ExpandableOutline& outline);

    // Expands each row whose UUID is in the list, then removes from the list,
    // in place, every entry no reached row used: UUIDs of vanished nodes, of
    // rows inside collapsed rows, and duplicates beyond the first.
    static void restoreRemembered(ExpandableOutline& outline, PlistArray& rememberedUUIDs);
};

} // namespace corvale
