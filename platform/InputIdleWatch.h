// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The time since the last input, from a source other than the desktop's own
// display: under Xwayland the X server sees only its own windows' input and
// has no screen-saver extension, while the compositor's idle notifications
// see every input. A desktop given one reads idle time from it alone.

#include <cstdint>
#include <functional>
#include <optional>

namespace corvale {

class InputIdleWatch
{
public:
    virtual ~InputIdleWatch() = default;

    // As DesktopPlatform::inputIdleNanoseconds(), watchForInput() and inputCameBack().
    virtual std::optional<std::uint64_t> idleNanoseconds() = 0;
    virtual bool watchForInput() = 0;
    virtual bool inputCameBack() = 0;

    // Told when input ends an idle spell that watchForInput() watched.
    void setInputListener(std::function<void()> listener) { m_inputListener = std::move(listener); }

protected:
    void notifyInput()
    {
        if (m_inputListener)
            m_inputListener();
    }

private:
    std::function<void()> m_inputListener;
};

} // namespace corvale
