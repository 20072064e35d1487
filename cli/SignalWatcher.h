// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Turns SIGINT, SIGTERM and SIGHUP into a call on the main loop. The handler only
// writes the signal's number into a pipe (all a handler may safely do); a
// socket notifier reads it on the main thread.

#include <functional>
#include <memory>

class QSocketNotifier;

namespace corvale {

class SignalWatcher
{
public:
    using Handler = std::function<void(int signalNumber)>;

    // One watcher at a time. The previous handlers return when it is destroyed.
    explicit SignalWatcher(Handler handler);
    ~SignalWatcher();
    SignalWatcher(const SignalWatcher&) = delete;
    SignalWatcher& operator=(const SignalWatcher&) = delete;

    // False when the pipe or the handlers could not be set up.
    bool isWatching() const { return m_watching; }

private:
    void readSignals();

    Handler m_handler;
    int m_pipe[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> m_notifier;
    bool m_watching = false;
};

} // namespace corvale
