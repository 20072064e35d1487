// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Turns a node's display-name record ({"Name": shown name} or {"Name": shown
// name, "Original": recorded name}) into the text of the "Program" column and
// the status menu, and edited text back into a record.

#include "mainwindow/AttributedString.h"
#include "plist/PropertyList.h"

#include <QString>

namespace corvale {

class CVAppDisplayFormatter
{
public:
    // "Name – Original" (an en dash between blanks) for a renamed node, else
    // "Name"; a frozen timer's suffix in the recorded name in the user's
    // words (FrozenName). A value that is not a record is returned as its own text.
    QString stringForObjectValue(const PlistValue& value) const;

    // The same text in the given attributes, except that everything from the
    // end of the shown name on carries only a light grey foreground.
    AttributedString attributedStringForObjectValue(const PlistValue& value,
                                                    const TextAttributes& defaultAttributes) const;

    // Editing starts from the shown name.
    QString editingStringForObjectValue(const PlistValue& value) const;

    // Always succeeds with {"Name": string}. Storing that record renames the
    // node; the recorded name itself clears the user's name.
    bool getObjectValue(PlistValue* objectValue, const QString& string, QString* errorDescription) const;
};

} // namespace corvale
