#pragma once

// Reads the XML property-list format.

#include "files/PropertyList.h"

#include <QByteArray>

namespace corvale {

class PropertyListXmlReader
{
public:
    static Result<PlistValue> parse(const QByteArray& bytes);
};

} // namespace corvale
