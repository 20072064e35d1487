// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "Classes/DatabaseNodeRecord.h"

#include "Classes/TimeStoreNode.h"

#include <cmath>

namespace corvale {
namespace {

// Other writers store flags as integers (1) or strings ("YES", "true", "1").
bool readFlag(const PlistValue& value)
{
    if (value.isNumber())
        return value.toReal() != 0.0;
    if (value.isString()) {
        const QString text = value.toString().trimmed().toLower();
        bool isNumber = false;
        const double number = text.toDouble(&isNumber);
        return isNumber ? number != 0.0 : (text == QLatin1String("yes") || text == QLatin1String("true"));
    }
    return value.toBool();
}

} // namespace

DatabaseNodeRecord DatabaseNodeRecord::fromDictionary(const PlistDictionary& dictionary)
{
    DatabaseNodeRecord record;
    if (const PlistValue* name = dictionary.find(TimeStoreNode::kNameKey); name && name->isString())
        record.name = name->toString();
    // Other writers store the time as an integer or as a string of digits.
    if (const PlistValue* time = dictionary.find(TimeStoreNode::kActiveTimeKey))
        record.activeTime = readSeconds(*time).value_or(0.0);
    if (const PlistValue* uuid = dictionary.find(TimeStoreNode::kUUIDKey); uuid && uuid->isData())
        record.uuid = uuid->toData();
    if (const PlistValue* branched = dictionary.find(TimeStoreNode::kBranchedKey))
        record.branched = readFlag(*branched);
    if (const PlistValue* renamed = dictionary.find(TimeStoreNode::kRenamedNameKey);
        renamed && renamed->isString())
        record.renamedName = renamed->toString();
    return record;
}

std::optional<double> DatabaseNodeRecord::readSeconds(const PlistValue& value)
{
    double seconds = 0;
    if (value.isNumber()) {
        seconds = value.toReal();
    } else if (value.isString()) {
        bool ok = false;
        seconds = value.toString().trimmed().toDouble(&ok);
        if (!ok)
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    // NaN or infinity would poison every sum the node takes part in.
    if (!std::isfinite(seconds))
        return std::nullopt;
    return seconds;
}

} // namespace corvale
