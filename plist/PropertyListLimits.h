// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

namespace corvale {

struct PropertyListLimits
{
    // Deeper nesting than any file of ours has; the cap keeps recursion in
    // the readers and writers bounded for hostile input.
    static constexpr int kMaxDepth = 512;
};

} // namespace corvale
