// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Told when the user comes back after a spell the tracker booked as idle,
// with what was in front before it, for a question about what the time was
// for. Called on the main thread after the tick's booking; an implementation
// must not call back into the tracker from here.

#include <QString>
#include <QtGlobal>

namespace corvale {

struct IdleSpell
{
    qint64 startMs = 0; // wall clock: the first moment booked as idle
    qint64 endMs = 0;   // the return
    // What was in front before the spell, as the store names it; an empty
    // window for an application without one.
    QString appName;
    QString windowName;

    qint64 durationMs() const { return endMs > startMs ? endMs - startMs : 0; }
};

class IdleSpellListener
{
public:
    virtual ~IdleSpellListener() = default;
    virtual void didReturnFromIdle(const IdleSpell& spell) = 0;
};

} // namespace corvale
