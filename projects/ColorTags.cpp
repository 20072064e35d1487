// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "projects/ColorTags.h"

#include <array>

namespace corvale {

std::optional<std::uint32_t> ColorTags::rgb(int tag)
{
    static constexpr std::array<std::uint32_t, 6> kColors = {0xff4040, 0xffbf00, 0xf2f200,
                                                             0x26e626, 0x5959ff, 0xd980d9};
    if (tag < 1 || tag > int(kColors.size()))
        return std::nullopt;
    return kColors[std::size_t(tag - 1)];
}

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
