#pragma once

// Strict UTF-8 decoding for the readers: a property list with malformed text
// is rejected rather than read with replacement characters.

#include <QString>
#include <cstddef>

namespace corvale {

class PropertyListText
{
public:
    // True and the text in `out` when `bytes` is well-formed UTF-8 (no
    // overlong forms, no surrogates, nothing past U+10FFFF).
    static bool decodeUtf8(const char* bytes, std::size_t size, QString& out);
    static bool isValidUtf8(const char* bytes, std::size_t size);
};

} // namespace corvale
