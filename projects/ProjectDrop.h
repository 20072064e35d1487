// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// What can be dropped on the project list and where it lands. Rows are
// project list rows (0 "All Timers", r the project at list index r - 1).

#include <QByteArray>
#include <cstdint>
#include <variant>
#include <vector>

namespace corvale {

// The drag operations a drop is validated with, as bits of a mask.
enum class DragOperation : unsigned
{
    None = 0,
    Copy = 1,
    Link = 2,
    Generic = 4,
    Move = 16,
};

using DragOperationMask = unsigned;
inline constexpr DragOperationMask kAllDragOperations = 1u | 2u | 4u | 16u;
inline constexpr bool allows(DragOperationMask mask, DragOperation operation)
{
    return (mask & unsigned(operation)) != 0;
}

// Timer rows from the main outline (their node UUIDs), or a row of the list.
struct DroppedTimers
{
    std::vector<QByteArray> uuids;
};
struct DroppedProjectRow
{
    std::uint64_t row = 0;
};
using ProjectDropPayload = std::variant<std::monostate, DroppedTimers, DroppedProjectRow>;

// A drop position: onto a row (childIndex -1), or before child childIndex
// of the list itself (row -1; childIndex -1 there is the empty part).
struct ProjectDropPosition
{
    int row = -1;
    int childIndex = -1;

    bool operator==(const ProjectDropPosition&) const = default;
};

// The answer of validation: the operation and the position the drop was
// moved to.
struct ValidatedProjectDrop
{
    DragOperation operation = DragOperation::None;
    ProjectDropPosition position;
};

} // namespace corvale
