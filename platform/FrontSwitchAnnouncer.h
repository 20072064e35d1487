// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Announces the front-application switches of a desktop that learns of them
// from events. A switch is a change of the front application's name, path or
// process. It is announced from the event loop, never from inside a poll the
// engine is making, and once however many events came in the same turn: at
// once when the desktop says it is handling the loop's own call (all the
// turn's events read), else on the loop's next turn.

#include "platform/DesktopPlatform.h"

#include <QObject>
#include <functional>

namespace corvale {

class FrontSwitchAnnouncer
{
public:
    explicit FrontSwitchAnnouncer(std::function<void()> announce) : m_announce(std::move(announce)) {}

    // The front application as it is now, taken without an announcement.
    void reset(const ActiveApplication& front) { m_last = front; }
    // Whether the front application differs from the one last taken.
    bool differs(const ActiveApplication& front) const;
    enum class Announce
    {
        NextTurn, // from anywhere, a poll of the engine's included
        Now,      // from the event loop's call, with the turn's events read
    };
    // Takes the front application; a change is announced once someone observes.
    void frontMayHaveChanged(const ActiveApplication& front, Announce when = Announce::NextTurn);
    void startObserving() { m_observing = true; }

private:
    QObject m_context; // owns the queued announcement, and ends it with us
    std::function<void()> m_announce;
    ActiveApplication m_last;
    bool m_observing = false;
    bool m_pending = false;
};

} // namespace corvale
