// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Colour tags of projects (0 no colour, 1 to 6 the six label colours) and the
// reverse lookup the main outline asks, by a row node's UUID, for the labels
// of the projects that list it.

#include "projects/ProjectRecord.h"

#include <QByteArray>
#include <QHash>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace corvale {

namespace ColorTags {
inline constexpr int kNoColor = 0;
// Given to the label buttons while "All Timers" is shown: no project, buttons off.
inline constexpr int kNoProject = -1;
// The label colour of a tag as 0xRRGGBB (red, orange, yellow, green, blue,
// purple); nothing for tag 0 and tags outside 1 to 6.
std::optional<std::uint32_t> rgb(int tag);
} // namespace ColorTags

using ColorTagSet = std::set<int>;
using ReverseProjectCache = QHash<QByteArray, ColorTagSet>;

// For every project with a colour, each top-level member maps to the tags of
// all coloured projects listing it. Nested groups and projects without a
// colour add nothing.
ReverseProjectCache buildReverseProjectCache(const std::vector<ProjectRecord>& projects);

} // namespace corvale
