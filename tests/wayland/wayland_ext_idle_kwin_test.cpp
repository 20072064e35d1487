// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// ext_idle_notify_v1 of a real headless KWin (started by
// tests/e2e/support/with_kwin.py), which sway 1.7 does not offer: the
// compositor tells us once no input came for our timeout, and input (KWin's
// fake input, which with_kwin.py grants this test) ends the idle spell.

#include "platform/wayland/WaylandConnection.h"
#include "platform/wayland/WaylandIdleSource.h"
#include "protocols/fake-input-client.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <chrono>
#include <gtest/gtest.h>

using namespace corvale;

namespace {

std::uint64_t steadyNanoseconds()
{
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

TEST(KWinIdle, extIdleNotifyTellsOfIdleAfterTheTimeoutAndOfInput)
{
    int argc = 1;
    char name[] = "wayland_ext_idle_kwin_test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    QString error;
    auto connection = WaylandConnection::open(&error);
    ASSERT_TRUE(connection) << error.toStdString();
    ASSERT_TRUE(connection->global(WaylandIdleSource::kExtInterface)) << "KWin offers ext_idle_notifier_v1";

    IdleEstimate idle(300000000);
    auto source = WaylandIdleSource::bind(*connection, idle, steadyNanoseconds);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->protocol(), QString::fromLatin1(WaylandIdleSource::kExtInterface))
        << "preferred over KDE's";
    connection->startDispatching({}, {});
    const std::uint64_t started = steadyNanoseconds();
    QElapsedTimer timer;
    timer.start();
    while (!idle.idle() && timer.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    ASSERT_TRUE(idle.idle()) << "no idle notice within 5 s";
    EXPECT_GE(steadyNanoseconds() - started, 250000000u) << "not before the timeout";
    EXPECT_GE(idle.idleNanoseconds(steadyNanoseconds()), 300000000u);

    const auto fakeGlobal = connection->global("org_kde_kwin_fake_input");
    ASSERT_TRUE(fakeGlobal) << "KWin grants fake input to this test (with_kwin.py names it)";
    auto* fake = static_cast<org_kde_kwin_fake_input*>(
        connection->bind(*fakeGlobal, &org_kde_kwin_fake_input_interface, 1));
    org_kde_kwin_fake_input_authenticate(fake, "corvale tests", "idle detection");
    org_kde_kwin_fake_input_pointer_motion(fake, wl_fixed_from_int(5), wl_fixed_from_int(5));
    connection->flush();
    timer.restart();
    while (idle.idle() && timer.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    EXPECT_FALSE(idle.idle()) << "input ends the idle spell";
    org_kde_kwin_fake_input_destroy(fake);
}

} // namespace
