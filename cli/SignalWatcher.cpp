// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "cli/SignalWatcher.h"

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace corvale {

namespace {

// SIGHUP: the terminal went away, which ends the run as cleanly as an interrupt.
constexpr std::array<int, 3> kWatchedSignals{SIGINT, SIGTERM, SIGHUP};

volatile std::sig_atomic_t g_writeEnd = -1;
std::array<struct sigaction, kWatchedSignals.size()> g_previous{};

extern "C" void writeSignalToPipe(int signalNumber)
{
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // Non-blocking: with the pipe full a signal is already pending anyway.
    [[maybe_unused]] const ssize_t written = ::write(g_writeEnd, &byte, 1);
    errno = savedErrno;
}

} // namespace

SignalWatcher::SignalWatcher(Handler handler) : m_handler(std::move(handler))
{
    if (::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    g_writeEnd = m_pipe[1];
    m_notifier = std::make_unique<QSocketNotifier>(m_pipe[0], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(),
                     [this] { readSignals(); });
    struct sigaction action = {};
    action.sa_handler = &writeSignalToPipe;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    m_watching = true;
    for (std::size_t i = 0; i < kWatchedSignals.size(); ++i) {
        if (::sigaction(kWatchedSignals[i], &action, &g_previous[i]) != 0)
            m_watching = false;
    }
}

SignalWatcher::~SignalWatcher()
{
    if (m_pipe[1] >= 0) {
        for (std::size_t i = 0; i < kWatchedSignals.size(); ++i)
            ::sigaction(kWatchedSignals[i], &g_previous[i], nullptr);
        g_writeEnd = -1;
    }
    m_notifier.reset();
    for (int fd : m_pipe) {
        if (fd >= 0)
            ::close(fd);
    }
}

void SignalWatcher::readSignals()
{
    unsigned char byte = 0;
    while (::read(m_pipe[0], &byte, 1) == 1) {
        if (m_handler)
            m_handler(byte);
    }
}

} // namespace corvale
