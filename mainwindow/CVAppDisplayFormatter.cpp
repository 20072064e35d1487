// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "mainwindow/CVAppDisplayFormatter.h"

#include "Classes/FrozenName.h"

namespace corvale {

namespace {

const QString kNameKey = QStringLiteral("Name");
const QString kOriginalKey = QStringLiteral("Original");

QString stringForKey(const PlistDictionary& record, const QString& key)
{
    const PlistValue* value = record.find(key);
    return value ? value->toString() : QString();
}

} // namespace

QString CVAppDisplayFormatter::stringForObjectValue(const PlistValue& value) const
{
    if (!value.isDictionary())
        return value.toString();
    const PlistDictionary& record = value.toDictionary();
    const QString name = stringForKey(record, kNameKey);
    // A frozen timer's recorded name carries its suffix in the user's words.
    if (!record.contains(kOriginalKey))
        return FrozenName::shown(name);
    return name + QStringLiteral(" \u2013 ") + FrozenName::shown(stringForKey(record, kOriginalKey));
}

AttributedString
CVAppDisplayFormatter::attributedStringForObjectValue(const PlistValue& value,
                                                      const TextAttributes& defaultAttributes) const
{
    const QString text = stringForObjectValue(value);
    if (!value.isDictionary() || !value.toDictionary().contains(kOriginalKey))
        return AttributedString(text, defaultAttributes);

    const qsizetype nameLength = stringForKey(value.toDictionary(), kNameKey).size();
    AttributedString result(text.left(nameLength), defaultAttributes);
    TextAttributes grey;
    grey.foregroundColor = TextColor::lightGray();
    result.append(text.mid(nameLength), grey);
    return result;
}

QString CVAppDisplayFormatter::editingStringForObjectValue(const PlistValue& value) const
{
    if (!value.isDictionary())
        return value.toString();
    return stringForKey(value.toDictionary(), kNameKey);
}

bool CVAppDisplayFormatter::getObjectValue(PlistValue* objectValue, const QString& string,
                                           QString* errorDescription) const
{
    if (errorDescription)
        errorDescription->clear();
    if (objectValue) {
        PlistDictionary record;
        record.insert(kNameKey, PlistValue(string));
        *objectValue = PlistValue(std::move(record));
    }
    return true;
}

} // namespace corvale
