// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Idle and active again from the compositor: ext_idle_notify_v1 where it is
// offered, else KDE's org_kde_kwin_idle (sway 1.7, KWin). Both tell us when no
// input came for our timeout, and when input comes again.

#include "platform/wayland/IdleEstimate.h"

#include <QString>
#include <functional>
#include <memory>

struct wl_seat;

namespace corvale {

class WaylandConnection;

class WaylandIdleSource
{
public:
    static constexpr const char* kExtInterface = "ext_idle_notifier_v1";
    static constexpr const char* kKdeInterface = "org_kde_kwin_idle";

    // Null when neither protocol (or no seat) is offered. now() reads the steady clock in nanoseconds.
    static std::unique_ptr<WaylandIdleSource> bind(WaylandConnection& connection, IdleEstimate& estimate,
                                                   std::function<std::uint64_t()> now);
    ~WaylandIdleSource();
    WaylandIdleSource(const WaylandIdleSource&) = delete;
    WaylandIdleSource& operator=(const WaylandIdleSource&) = delete;

    // The protocol in use, for the start-up line.
    QString protocol() const;
    // From the protocol listeners.
    void changed(bool idle);

private:
    struct Proxies;
    WaylandIdleSource(IdleEstimate& estimate, std::function<std::uint64_t()> now);

    IdleEstimate& m_estimate;
    std::function<std::uint64_t()> m_now;
    std::unique_ptr<Proxies> m_proxies;
};

} // namespace corvale
