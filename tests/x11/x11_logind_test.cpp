// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// Power and session events through a private D-Bus daemon on which the test
// itself plays logind (and a desktop screen saver).

#include "platform/x11/X11Desktop.h"
#include "tests/x11/X11TestSupport.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QDBusVirtualObject>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

using namespace corvale;
using namespace corvale::test;

namespace {

const QString SessionPath = QStringLiteral("/org/freedesktop/login1/session/c1");

// Answers what the desktop layer asks of logind, and keeps our end of every
// inhibitor pipe: it hangs up once the desktop closes its descriptor.
class FakeLogind : public QDBusVirtualObject
{
public:
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        const QString member = message.member();
        if (member == QLatin1String("Inhibit")) {
            int ends[2];
            if (::pipe(ends) != 0)
                return false;
            connection.send(message.createReply(QVariant::fromValue(QDBusUnixFileDescriptor(ends[1]))));
            ::close(ends[1]);
            inhibitors.push_back({message.arguments().value(0).toString(), ends[0]});
            EXPECT_EQ(message.arguments().value(3).toString(), QStringLiteral("delay"));
        } else if (member == QLatin1String("GetSession") || member == QLatin1String("GetSessionByPID")) {
            connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(SessionPath))));
        } else if (member == QLatin1String("GetAll")) {
            connection.send(message.createReply(QVariant(sessionProperties)));
        } else {
            return false;
        }
        return true;
    }
    QString introspect(const QString&) const override { return {}; }

    // Inhibitors of this kind whose descriptor the desktop still holds.
    int held(const QString& what) const
    {
        int count = 0;
        for (const auto& [kind, fd] : inhibitors) {
            pollfd p{fd, POLLIN, 0};
            if (kind == what && ::poll(&p, 1, 0) == 0)
                ++count;
        }
        return count;
    }
    ~FakeLogind() override
    {
        for (const auto& inhibitor : inhibitors)
            ::close(inhibitor.second);
    }

    QVariantMap sessionProperties{{QStringLiteral("Active"), true}, {QStringLiteral("LockedHint"), false}};
    std::vector<std::pair<QString, int>> inhibitors;
};

class Recorder : public DesktopListener
{
public:
    void frontApplicationSwitched() override { ++switches; }
    void powerMessage(PowerMessage message) override
    {
        messages.push_back(message);
        if (message == PowerMessage::WillSleep) {
            heldAtSleep = desktop->holdsSleepInhibitor();
            desktop->allowPowerChange();
        }
    }
    void sessionResignedActive() override { events.push_back(QStringLiteral("resigned")); }
    void sessionBecameActive() override { events.push_back(QStringLiteral("became")); }
    void willPowerOff() override
    {
        events.push_back(QStringLiteral("power off"));
        heldAtPowerOff = desktop->holdsShutdownInhibitor();
    }

    X11Desktop* desktop = nullptr;
    int switches = 0;
    std::vector<PowerMessage> messages;
    std::vector<QString> events;
    bool heldAtSleep = false;
    bool heldAtPowerOff = false;
};

class X11Logind : public ::testing::Test
{
protected:
    void SetUp() override
    {
        application();
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
            GTEST_SKIP() << "dbus-daemon is not installed";
        m_daemon.start(
            QStringLiteral("dbus-daemon"),
            {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        ASSERT_TRUE(m_daemon.waitForReadyRead(5000));
        address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        ASSERT_FALSE(address.isEmpty());
        m_bus = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(address, QStringLiteral("fake-logind")));
        ASSERT_TRUE(m_bus->isConnected());
    }
    void TearDown() override
    {
        desktop.reset();
        if (m_bus) {
            m_bus->unregisterObject(QStringLiteral("/org/freedesktop/login1"));
            m_bus.reset();
            QDBusConnection::disconnectFromBus(QStringLiteral("fake-logind"));
        }
        m_daemon.kill();
        m_daemon.waitForFinished();
    }

    void startLogind()
    {
        ASSERT_TRUE(m_bus->registerVirtualObject(QStringLiteral("/org/freedesktop/login1"), &logind,
                                                 QDBusConnection::SubPath));
        ASSERT_TRUE(m_bus->registerService(QStringLiteral("org.freedesktop.login1")));
    }
    void connectDesktop()
    {
        QString error;
        desktop = X11Desktop::connect(&error, {address, address});
        ASSERT_TRUE(desktop) << error.toStdString();
        recorder.desktop = desktop.get();
        desktop->addListener(&recorder);
        desktop->installFrontSwitchObserver();
    }
    void emitSignal(const QString& path, const QString& interface, const QString& name,
                    const QVariantList& arguments)
    {
        QDBusMessage signal = QDBusMessage::createSignal(path, interface, name);
        signal.setArguments(arguments);
        ASSERT_TRUE(m_bus->send(signal));
    }
    void prepareFor(const char* what, bool starting)
    {
        emitSignal(QStringLiteral("/org/freedesktop/login1"),
                   QStringLiteral("org.freedesktop.login1.Manager"), QString::fromLatin1(what), {starting});
    }
    void sessionChanged(const QVariantMap& changed, const QStringList& invalidated = {})
    {
        emitSignal(SessionPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                   QStringLiteral("PropertiesChanged"),
                   {QStringLiteral("org.freedesktop.login1.Session"), changed, invalidated});
    }

    QString address;
    FakeLogind logind;
    Recorder recorder;
    std::unique_ptr<X11Desktop> desktop;

private:
    QProcess m_daemon;
    std::unique_ptr<QDBusConnection> m_bus;
};

} // namespace

TEST_F(X11Logind, WithoutLogindThereIsNoPowerRegistration)
{
    connectDesktop();
    EXPECT_FALSE(desktop->registerForSystemPower());

    QString error;
    auto unreachable =
        X11Desktop::connect(&error, {QStringLiteral("unix:path=/nonexistent/corvale-bus"), {}});
    ASSERT_TRUE(unreachable);
    EXPECT_FALSE(unreachable->registerForSystemPower());
    // Everything else goes on.
    EXPECT_TRUE(unreachable->inputIdleNanoseconds().has_value());
}

TEST_F(X11Logind, SleepIsDelayedUntilTheListenersAllowIt)
{
    startLogind();
    connectDesktop();
    ASSERT_TRUE(desktop->registerForSystemPower());
    ASSERT_TRUE(waitUntil(
        [&] { return logind.held(QStringLiteral("sleep")) == 1 && desktop->holdsSleepInhibitor(); }));

    prepareFor("PrepareForSleep", true);
    ASSERT_TRUE(waitUntil([&] { return recorder.messages.size() == 1; }));
    EXPECT_EQ(recorder.messages[0], PowerMessage::WillSleep);
    EXPECT_TRUE(recorder.heldAtSleep);
    EXPECT_TRUE(waitUntil([&] { return logind.held(QStringLiteral("sleep")) == 0; }));

    prepareFor("PrepareForSleep", false);
    ASSERT_TRUE(waitUntil([&] { return recorder.messages.size() == 2; }));
    EXPECT_EQ(recorder.messages[1], PowerMessage::HasPoweredOn);
    // Armed again for the next sleep.
    EXPECT_TRUE(waitUntil([&] { return logind.held(QStringLiteral("sleep")) == 1; }));
}

TEST_F(X11Logind, ShutdownWaitsForThePowerOffListeners)
{
    startLogind();
    connectDesktop();
    ASSERT_TRUE(desktop->registerForSystemPower());
    ASSERT_TRUE(waitUntil([&] { return logind.held(QStringLiteral("shutdown")) == 1; }));

    prepareFor("PrepareForShutdown", true);
    ASSERT_TRUE(waitUntil([&] { return !recorder.events.empty(); }));
    EXPECT_EQ(recorder.events, std::vector<QString>{QStringLiteral("power off")});
    EXPECT_TRUE(recorder.heldAtPowerOff);
    EXPECT_TRUE(waitUntil([&] { return logind.held(QStringLiteral("shutdown")) == 0; }));
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(X11Logind, UserSwitchesAndTheLockScreen)
{
    startLogind();
    connectDesktop();
    const QString front = desktop->activeApplication().name;
    settle(200); // the first reading of the session announces nothing
    ASSERT_TRUE(recorder.events.empty());

    sessionChanged({{QStringLiteral("Active"), false}});
    ASSERT_TRUE(waitUntil([&] { return recorder.events.size() == 1; }));
    sessionChanged({{QStringLiteral("Active"), true}});
    ASSERT_TRUE(waitUntil([&] { return recorder.events.size() == 2; }));
    EXPECT_EQ(recorder.events, (std::vector<QString>{QStringLiteral("resigned"), QStringLiteral("became")}));

    const int switches = recorder.switches;
    sessionChanged({{QStringLiteral("LockedHint"), true}});
    EXPECT_TRUE(
        waitUntil([&] { return desktop->activeApplication().name == QStringLiteral("loginwindow"); }));
    EXPECT_TRUE(waitUntil([&] { return recorder.switches == switches + 1; }));
    sessionChanged({{QStringLiteral("LockedHint"), false}});
    EXPECT_TRUE(waitUntil([&] { return desktop->activeApplication().name == front; }));

    // A property announced as changed without its value is read again.
    logind.sessionProperties[QStringLiteral("LockedHint")] = true;
    sessionChanged({}, {QStringLiteral("LockedHint")});
    EXPECT_TRUE(
        waitUntil([&] { return desktop->activeApplication().name == QStringLiteral("loginwindow"); }));
}

TEST_F(X11Logind, ASessionNotInFrontAtTheStartIsAnnounced)
{
    logind.sessionProperties[QStringLiteral("Active")] = false;
    startLogind();
    connectDesktop();
    ASSERT_TRUE(waitUntil([&] { return !recorder.events.empty(); }));
    EXPECT_EQ(recorder.events, std::vector<QString>{QStringLiteral("resigned")});
    sessionChanged({{QStringLiteral("Active"), true}});
    EXPECT_TRUE(waitUntil([&] { return recorder.events.size() == 2; }));
}

TEST_F(X11Logind, TheDesktopScreenSaverOnTheSessionBus)
{
    connectDesktop();
    settle(100);
    emitSignal(QStringLiteral("/org/freedesktop/ScreenSaver"), QStringLiteral("org.freedesktop.ScreenSaver"),
               QStringLiteral("ActiveChanged"), {true});
    EXPECT_TRUE(
        waitUntil([&] { return desktop->activeApplication().name == QStringLiteral("ScreenSaverEngine"); }));
    emitSignal(QStringLiteral("/org/gnome/ScreenSaver"), QStringLiteral("org.gnome.ScreenSaver"),
               QStringLiteral("ActiveChanged"), {false});
    EXPECT_TRUE(
        waitUntil([&] { return desktop->activeApplication().name != QStringLiteral("ScreenSaverEngine"); }));
}
