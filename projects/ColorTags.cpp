// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "projects/ColorTags.h"

namespace corvale {

ReverseProjectCache buildReverseProjectCache(const std::vector<ProjectRecord>& projects)
{
    ReverseProjectCache cache;
    for (const ProjectRecord& project : projects) {
        const int tag = project.colorTag();
        if (tag == ColorTags::kNoColor)
            continue;
        for (const PlistValue& member : project.subtree()) {
            if (member.isData())
                cache[member.toData()].insert(tag);
        }
    }
    return cache;
}

} // namespace corvale
