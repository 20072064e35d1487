// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "cli/LiveStatusLine.h"

#include "platform/Clock.h"
#include "shell/StatusLineText.h"

#include <cerrno>
#include <sys/ioctl.h>
#include <unistd.h>

namespace corvale {

namespace {

constexpr int kFallbackColumns = 80;
// Back to the start of the line, the text, then clear what an older, longer
// line left to the right.
constexpr char kReturn = '\r';
const QByteArray kClearToEnd = QByteArrayLiteral("\x1b[K");

} // namespace

LiveStatusLine::LiveStatusLine(const TimeTracker& tracker, const Clock& clock, int fd)
    : m_tracker(tracker), m_clock(clock), m_fd(fd)
{}

LiveStatusLine::~LiveStatusLine()
{
    if (m_lineOpen)
        write(QByteArrayLiteral("\n"));
}

bool LiveStatusLine::isTerminal(int fd)
{
    return ::isatty(fd) == 1;
}

void LiveStatusLine::refreshTimeSum()
{
    // Ten ticks a second: a comparison of doubles is all most of them cost.
    const double now = m_clock.steadySeconds();
    if (m_lastShown && now - *m_lastShown < kMinimumIntervalSeconds)
        return;
    show();
}

void LiveStatusLine::show()
{
    m_lastShown = m_clock.steadySeconds();
    // One column spare: a line that fills the terminal would wrap the cursor.
    const QString text = StatusLineText::composeToFit(m_tracker, terminalColumns() - 1);
    if (m_lineOpen && text == m_lastText)
        return;
    m_lastText = text;
    QByteArray bytes;
    bytes += kReturn;
    bytes += text.toUtf8();
    bytes += kClearToEnd;
    write(bytes);
    m_lineOpen = true;
}

int LiveStatusLine::terminalColumns() const
{
    winsize size{};
    if (::ioctl(m_fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return kFallbackColumns;
}

void LiveStatusLine::write(const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return; // a closed terminal: the line is lost, tracking goes on
        done += n;
    }
}

} // namespace corvale
