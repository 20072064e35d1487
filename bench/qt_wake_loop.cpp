// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The floor under a tracker that ticks on Qt's event loop: a 100 ms timer
// whose callback does nothing. scripts/bench-track measures it beside the C
// loop and `corvale track`, to tell what the event loop costs from what a
// tick does. Runs until it is ended by a signal.

#include <QCoreApplication>
#include <QTimer>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QTimer timer;
    timer.setInterval(100);
    QObject::connect(&timer, &QTimer::timeout, [] {});
    timer.start();
    return QCoreApplication::exec();
}
