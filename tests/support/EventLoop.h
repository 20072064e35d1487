// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The event loop of tests that talk to a real display server or bus: the
// application object, and waiting on the loop until something holds.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <functional>

namespace corvale::test {

inline QCoreApplication& application()
{
    static int argc = 1;
    static char name[] = "corvale_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// Runs the event loop until the condition holds; false on time-out. The
// default is generous: a server's first start on a new machine can take
// seconds (the first xterm builds the font cache).
inline bool waitUntil(const std::function<bool()>& condition, int milliseconds = 30000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return true;
}

// Runs the event loop for a while.
inline void settle(int milliseconds)
{
    waitUntil([] { return false; }, milliseconds);
}

} // namespace corvale::test
