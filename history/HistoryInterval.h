// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// One stretch of booked time between two changes of front application,
// window or idle state, with the names its nodes had then. Moments are
// milliseconds since the epoch, UTC.

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace corvale {

struct HistoryNode
{
    QByteArray uuid;   // empty: none (an application without a window)
    QString name;      // the recorded name
    QString shownName; // what the outline showed: the user's name, else the recorded one

    bool isNone() const { return uuid.isEmpty() && name.isEmpty(); }
    bool operator==(const HistoryNode&) const = default;
};

struct HistoryInterval
{
    std::int64_t id = 0;
    std::int64_t startMs = 0;
    std::int64_t endMs = 0;
    HistoryNode app;
    HistoryNode window;
    bool idle = false;

    std::int64_t durationMs() const { return endMs > startMs ? endMs - startMs : 0; }
    // The same application, window and idle state.
    bool sameStretchAs(const HistoryInterval& other) const
    {
        return app == other.app && window == other.window && idle == other.idle;
    }
};

} // namespace corvale
