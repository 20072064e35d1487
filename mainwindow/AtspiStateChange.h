// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// A state change that Qt's own bridge to the Linux accessibility bus
// (AT-SPI) leaves out: Qt 6.4 passes on checked, enabled, active and focused
// changes, but not a tree row that opens or closes, so a screen reader never
// says "expanded". This sends the bus's StateChanged signal for the
// accessible object itself, on the bridge's own connection (named "a11y")
// and at the object path the bridge gives the object, so that listeners take
// it as the application's. Without the bridge's connection it does nothing.

#include <QString>

class QAccessibleInterface;

namespace corvale {

class AtspiStateChange
{
public:
    // Whether the bridge needs the help: Qt versions before 6.5 drop these.
    static bool needed();
    // "expanded", on or off, from the accessible object.
    static void send(QAccessibleInterface* accessible, const QString& state, bool on);
};

} // namespace corvale
