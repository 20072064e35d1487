// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Strict UTF-8 checking for the readers: a property list with malformed text
// is rejected rather than read with replacement characters.

#include <cstddef>

namespace corvale {

class PropertyListText
{
public:
    // No overlong forms, no surrogates, nothing past U+10FFFF.
    static bool isValidUtf8(const char* bytes, std::size_t size);
};

} // namespace corvale
