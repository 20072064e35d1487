#pragma once

// The binary property-list format, read and written through libplist.

#include "files/PropertyList.h"

#include <QByteArray>

namespace corvale {

class PropertyListBinary
{
public:
    static bool isBinary(const QByteArray& bytes);
    static Result<PlistValue> parse(const QByteArray& bytes);
    static QByteArray write(const PlistValue& value);

    // Our value from a libplist tree (`node` is a plist_t), nesting capped at
    // `maxDepth`.
    static Result<PlistValue> fromLibplist(void* node, int maxDepth);
};

} // namespace corvale
