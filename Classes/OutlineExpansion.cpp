// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "Classes/OutlineExpansion.h"

#include <QHash>
#include <vector>

namespace corvale {

void OutlineExpansion::apply(ExpandableOutline& outline, bool searching, PlistArray* rememberedUUIDs)
{
    if (searching) {
        expandEverything(outline);
    } else if (rememberedUUIDs) {
        restoreRemembered(outline, *rememberedUUIDs);
    } else {
        // Expanding a row adds its children below it, so the row count is read
        // again on every step and the walk reaches them too.
        for (int row = 0; row < outline.numberOfRows(); ++row)
            outline.expandItemAtRow(row, false);
    }
}

void OutlineExpansion::expandEverything(ExpandableOutline& outline)
{
    for (int row = 0; row < outline.numberOfRows(); ++row)
        outline.expandItemAtRow(row, true);
}

void OutlineExpansion::restoreRemembered(ExpandableOutline& outline, PlistArray& rememberedUUIDs)
{
    if (rememberedUUIDs.empty())
        return;

    QHash<QByteArray, std::size_t> firstPosition;
    firstPosition.reserve(static_cast<qsizetype>(rememberedUUIDs.size()));
    for (std::size_t i = 0; i < rememberedUUIDs.size(); ++i) {
        const PlistValue& entry = rememberedUUIDs[i];
        if (entry.isData() && !firstPosition.contains(entry.toData()))
            firstPosition.insert(entry.toData(), i);
    }

    std::vector<bool> used(rememberedUUIDs.size(), false);
    for (int row = 0; row < outline.numberOfRows(); ++row) {
        const auto found = firstPosition.constFind(outline.uuidOfItemAtRow(row));
        if (found == firstPosition.cend())
            continue;
        outline.expandItemAtRow(row, false);
        used[*found] = true;
    }

    std::size_t kept = 0;
    for (std::size_t i = 0; i < rememberedUUIDs.size(); ++i) {
        if (used[i]) {
            if (kept != i)
                rememberedUUIDs[kept] = std::move(rememberedUUIDs[i]);
            ++kept;
        }
    }
    rememberedUUIDs.resize(kept);
}

} // namespace corvale
