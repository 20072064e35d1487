// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// Mutter's idle monitor of a real headless GNOME Shell (started by
// tests/e2e/support/with_gnome_shell.py): the idle watch fires without input,
// and the reset of the idle time (Mutter's debug stand-in for input) ends it.

#include "platform/wayland/MutterIdleWatcher.h"
#include "tests/support/EventLoop.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QThread>
#include <chrono>
#include <gtest/gtest.h>

using namespace corvale;
using corvale::test::application;
using corvale::test::waitUntil;

namespace {

std::uint64_t steadyNanoseconds()
{
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

TEST(MutterIdle, theWatchesOfARealShellFeedTheIdleTime)
{
    int argc = 1;
    char name[] = "wayland_mutter_idle_gnome_test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(MutterIdleWatcher::offered(bus)) << "run under with_gnome_shell.py";

    IdleEstimate idle(300000000);
    MutterIdleWatcher watcher(bus, idle, steadyNanoseconds);
    ASSERT_TRUE(watcher.start());
    // The shell has had no input at all: the watch fires at once or after 300 ms.
    ASSERT_TRUE(waitUntil([&] { return idle.idle(); }));
    EXPECT_GE(idle.idleNanoseconds(steadyNanoseconds()), 300000000u);

    QDBusMessage reset = QDBusMessage::createMethodCall(
        QStringLiteral("org.gnome.Mutter.IdleMonitor"), QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core"),
        QStringLiteral("org.gnome.Mutter.IdleMonitor"), QStringLiteral("ResetIdletime"));
    const QDBusMessage reply = bus.call(reset);
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    ASSERT_TRUE(waitUntil([&] { return !idle.idle(); })) << "activity ends the idle spell";
    ASSERT_TRUE(waitUntil([&] { return idle.idle(); })) << "and the next one is seen too";
}

} // namespace
