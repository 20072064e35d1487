// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The time since the last input, from a compositor that only says "idle for
// the timeout we asked for" and "active again". While active the answer is 0
// (the last input lies less than the timeout back); once idle it grows from
// the timeout on, so the tracker's minutes-until-idle decision sees the same
// count as from a polled idle time, give or take nothing.

#include <cstdint>
#include <functional>
#include <optional>

namespace corvale {

class IdleEstimate
{
public:
    explicit IdleEstimate(std::uint64_t timeoutNanoseconds) : m_timeout(timeoutNanoseconds) {}

    std::uint64_t timeoutNanoseconds() const { return m_timeout; }
    // Times are of one steady clock, in nanoseconds.
    void idled(std::uint64_t now) { m_idleSince = now >= m_timeout ? now - m_timeout : 0; }
    void resumed()
    {
        const bool wasIdle = idle();
        m_idleSince.reset();
        if (wasIdle && m_onResumed)
            m_onResumed();
    }
    // Told when input ends an idle spell.
    void setResumeListener(std::function<void()> listener) { m_onResumed = std::move(listener); }
    std::uint64_t idleNanoseconds(std::uint64_t now) const
    {
        return m_idleSince && now > *m_idleSince ? now - *m_idleSince : 0;
    }
    bool idle() const { return m_idleSince.has_value(); }

private:
    std::uint64_t m_timeout;
    std::optional<std::uint64_t> m_idleSince;
    std::function<void()> m_onResumed;
};

} // namespace corvale
