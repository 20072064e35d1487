// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The compositor's list of toplevel windows as its events describe them, and
// what the tracker asks of it: the front application and the windows, front
// first. Sources feed complete window states (after their "done") and settle
// once per dispatched batch, so that the moment between one window losing the
// activated state and the next gaining it is never seen.

#include "platform/DesktopPlatform.h"

#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace corvale {

class DesktopEntryNames;

struct Toplevel
{
    std::uint64_t id = 0; // ours, stable for the window's lifetime
    QString appId;        // app_id, or the X11 class of an Xwayland window
    QString title;
    bool activated = false;
    std::int64_t processId = 0; // 0 when the source does not tell
    QString executablePath;     // empty when unknown

    bool operator==(const Toplevel&) const = default;
};

class ToplevelList
{
public:
    // Names the programs from their desktop entries when names is given (not owned).
    explicit ToplevelList(DesktopEntryNames* names = nullptr) : m_names(names) {}

    void update(const Toplevel& toplevel);
    void remove(std::uint64_t id);
    void clear();

    // Recomputes the front and the window list from the states fed since the
    // last call. True when what the tracker sees changed.
    bool settle();

    ActiveApplication frontApplication() const;
    const std::vector<WindowRecord>& windows() const { return m_records; }
    bool hasFront() const { return m_front.has_value(); }

private:
    // Sources that give no process id still need one per application, so that
    // an application's windows are found under its front record: a negative
    // number per app id, which no real process has.
    std::int64_t processIdFor(const Toplevel& toplevel);
    // The entry's name for the app id, else the app id.
    QString programName(const QString& appId) const;

    struct Entry
    {
        Toplevel state;
        std::uint64_t lastActivated = 0; // order of activation, 0 never
    };
    DesktopEntryNames* m_names;
    std::map<std::uint64_t, Entry> m_entries;
    std::map<QString, std::int64_t> m_syntheticIds;
    std::uint64_t m_activations = 0;
    bool m_dirty = false;
    std::optional<Toplevel> m_front;
    std::vector<WindowRecord> m_records;
};

} // namespace corvale
