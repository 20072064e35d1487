// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The desktop shells' sources over a private D-Bus daemon on which the test
// plays KWin (its scripting interface, then the loaded script's calls), GNOME
// Shell with our extension, and Mutter's idle monitor.

#include "platform/wayland/BusFrontWindowSource.h"
#include "platform/wayland/MutterIdleWatcher.h"
#include "platform/wayland/SourceSelector.h"
#include "tests/support/EventLoop.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

using namespace corvale;
using corvale::test::application;
using corvale::test::waitUntil;

namespace {

// Answers every call at and below its path with a handler of the test's. It
// lives on a thread of its own: the sources make blocking calls at start-up.
class FakeService : public QDBusVirtualObject
{
public:
    QStringList seen() const
    {
        QMutexLocker locker(&m_mutex);
        return calls;
    }

    std::function<QVariantList(const QDBusMessage&)> handler;
    std::function<bool(const QDBusMessage&)> refuses; // calls answered with an error
    QStringList calls;                                // "path member"

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        {
            QMutexLocker locker(&m_mutex);
            calls << message.path() + QLatin1Char(' ') + message.member();
        }
        if (message.member() == QLatin1String("Introspect"))
            return false;
        if (refuses && refuses(message)) {
            connection.send(
                message.createErrorReply(QDBusError::UnknownObject, QStringLiteral("no such object")));
            return true;
        }
        connection.send(message.createReply(handler ? handler(message) : QVariantList{}));
        return true;
    }
    QString introspect(const QString&) const override { return {}; }

private:
    mutable QMutex m_mutex;
};

class BusSources : public ::testing::Test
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
        const QString address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        shell = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(address, QStringLiteral("shell")));
        stranger = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(address, QStringLiteral("stranger")));
        ours =
            std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, QStringLiteral("ours")));
        ASSERT_TRUE(shell->isConnected() && stranger->isConnected() && ours->isConnected());
    }
    void TearDown() override
    {
        source.reset();
        mutter.reset();
        m_fakeThread.quit();
        m_fakeThread.wait();
        for (const char* name : {"shell", "stranger", "ours"})
            QDBusConnection::disconnectFromBus(QString::fromLatin1(name));
        m_daemon.kill();
        m_daemon.waitForFinished();
    }

    void serve(const QString& service, const QString& path)
    {
        ASSERT_TRUE(shell->registerVirtualObject(path, &fake, QDBusConnection::SubPath));
        ASSERT_TRUE(shell->registerService(service));
        fake.moveToThread(&m_fakeThread);
        m_fakeThread.start();
    }
    void emitFrom(QDBusConnection& bus, const QString& member, const QVariantList& arguments)
    {
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/corvale/FrontWindow"),
                                                         QStringLiteral("org.corvale.FrontWindow"), member);
        signal.setArguments(arguments);
        ASSERT_TRUE(bus.send(signal));
    }
    void makeSource()
    {
        source = std::make_unique<BusFrontWindowSource>(*ours, list, [this] { ++changes; });
    }

    FakeService fake;
    ToplevelList list;
    int changes = 0;
    std::unique_ptr<BusFrontWindowSource> source;
    std::unique_ptr<MutterIdleWatcher> mutter;
    std::unique_ptr<QDBusConnection> shell, stranger, ours;

private:
    QProcess m_daemon;
    QThread m_fakeThread;
};

TEST_F(BusSources, kwinLoadsAndRunsTheScriptWhichThenReportsTheFrontWindow)
{
    fake.handler = [](const QDBusMessage& m) -> QVariantList {
        if (m.member() == QLatin1String("loadScript"))
            return {7};
        if (m.member() == QLatin1String("isScriptLoaded") || m.member() == QLatin1String("unloadScript"))
            return {false};
        return {};
    };
    // KWin 5 puts the script at /<id>: nothing answers at KWin 6's /Scripting/Script<id>.
    fake.refuses = [](const QDBusMessage& m) {
        return m.path().startsWith(QLatin1String("/Scripting/Script"));
    };
    serve(QStringLiteral("org.kde.KWin"), QStringLiteral("/"));
    ASSERT_TRUE(BusFrontWindowSource::kwinScriptingOffered(*ours));
    makeSource();
    QString error;
    ASSERT_TRUE(source->startKWin(QStringLiteral("/tmp/script.js"), &error)) << error.toStdString();
    EXPECT_TRUE(fake.seen().contains(QStringLiteral("/Scripting loadScript")));
    EXPECT_TRUE(fake.seen().contains(QStringLiteral("/7 run")))
        << fake.seen().join(QLatin1Char(',')).toStdString();

    // What the script sends: the process id as text, as KWin's engine gives it.
    QDBusMessage call = QDBusMessage::createMethodCall(
        ours->baseService(), QStringLiteral("/org/corvale/FrontWindow"),
        QStringLiteral("org.corvale.FrontWindow"), QStringLiteral("FrontWindow"));
    call.setArguments({QStringLiteral("org.kde.konsole"), QStringLiteral("~ : bash"),
                       QStringLiteral("{uuid-1}"), QString::number(QCoreApplication::applicationPid())});
    const QDBusMessage reply = stranger->call(call, QDBus::BlockWithGui, 3000);
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    const ActiveApplication front = list.frontApplication();
    EXPECT_EQ(front.name, QStringLiteral("org.kde.konsole"));
    EXPECT_EQ(front.processId, QCoreApplication::applicationPid());
    EXPECT_FALSE(front.path.isEmpty()) << "the executable of a known process";
    ASSERT_EQ(list.windows().size(), 1u);
    EXPECT_EQ(list.windows()[0].title, QStringLiteral("~ : bash"));

    // A caption change of the same window keeps its number; nothing in front empties the list.
    const auto number = list.windows()[0].windowNumber;
    source->report(
        {QStringLiteral("org.kde.konsole"), QStringLiteral("~ : vim"), QStringLiteral("{uuid-1}"), 0.0});
    EXPECT_EQ(list.windows()[0].windowNumber, number);
    source->report({QString(), QString(), QString(), QStringLiteral("0")});
    EXPECT_FALSE(list.hasFront());
    EXPECT_TRUE(list.windows().empty());
}

TEST_F(BusSources, gnomeExtensionSignalsAreTakenFromTheShellOnlyAndGoneMeansUnknown)
{
    fake.handler = [](const QDBusMessage&) -> QVariantList {
        return {QStringLiteral("org.gnome.TextEditor"), QStringLiteral("notes.txt"), QStringLiteral("11"),
                qlonglong(0)};
    };
    serve(QStringLiteral("org.gnome.Shell"), QStringLiteral("/org/corvale/FrontWindow"));
    ASSERT_TRUE(BusFrontWindowSource::gnomeExtensionAnswers(*ours));
    makeSource();
    QString error;
    ASSERT_TRUE(source->startGnome(&error)) << error.toStdString();
    EXPECT_EQ(list.frontApplication().name, QStringLiteral("org.gnome.TextEditor"))
        << "the window at the start";

    emitFrom(*shell, QStringLiteral("FrontWindow"),
             {QStringLiteral("firefox"), QStringLiteral("News"), QStringLiteral("12"), qlonglong(0)});
    ASSERT_TRUE(waitUntil([&] { return list.frontApplication().name == QStringLiteral("firefox"); }));
    emitFrom(*stranger, QStringLiteral("FrontWindow"),
             {QStringLiteral("impostor"), QStringLiteral("x"), QStringLiteral("13"), qlonglong(0)});
    emitFrom(*shell, QStringLiteral("FrontWindow"),
             {QStringLiteral("firefox"), QStringLiteral("News 2"), QStringLiteral("12"), qlonglong(0)});
    ASSERT_TRUE(waitUntil(
        [&] { return !list.windows().empty() && list.windows()[0].title == QStringLiteral("News 2"); }));
    EXPECT_EQ(list.frontApplication().name, QStringLiteral("firefox"))
        << "a stranger cannot speak for the shell";

    emitFrom(*shell, QStringLiteral("Gone"), {});
    ASSERT_TRUE(waitUntil([&] { return !source->known(); }));
    EXPECT_FALSE(list.hasFront()) << "while the extension is away (locked) nothing is known to be in front";
}

TEST_F(BusSources, gnomeWithoutTheExtensionIsNotOffered)
{
    ASSERT_TRUE(shell->registerService(QStringLiteral("org.gnome.Shell")));
    EXPECT_FALSE(BusFrontWindowSource::gnomeExtensionAnswers(*ours));
    EXPECT_FALSE(BusFrontWindowSource::kwinScriptingOffered(*ours));
}

TEST_F(BusSources, gnomeShellsRecordOfTheExtensionIsSaidInWordsWithWhatMendsIt)
{
    EXPECT_EQ(BusFrontWindowSource::gnomeExtensionProblem(*ours), QString())
        << "no GNOME Shell: nothing to say";

    QVariantMap info;
    fake.handler = [&info](const QDBusMessage& m) -> QVariantList {
        if (m.member() == QLatin1String("GetExtensionInfo"))
            return {info};
        if (m.member() == QLatin1String("Get"))
            return {QVariant::fromValue(QDBusVariant(QStringLiteral("46.2")))};
        return {};
    };
    serve(QStringLiteral("org.gnome.Shell"), QStringLiteral("/org/gnome/Shell"));
    struct Case
    {
        QVariantMap info; // as GNOME Shell sends it: the state is a double
        std::vector<const char*> said;
    };
    const QString uuid = QStringLiteral("corvale-front-window@corvale.org");
    const Case cases[] = {
        {{}, {"is not installed", "scripts/install-desktop-integration"}},
        {{{QStringLiteral("uuid"), uuid}, {QStringLiteral("state"), 2.0}},
         {"is disabled", "gnome-extensions enable corvale-front-window@corvale.org"}},
        {{{QStringLiteral("uuid"), uuid}, {QStringLiteral("state"), 4.0}},
         {"refused as out of date for GNOME Shell 46.2", "scripts/install-desktop-integration"}},
        {{{QStringLiteral("uuid"), uuid},
          {QStringLiteral("state"), 3.0},
          {QStringLiteral("error"), QStringLiteral("TypeError: global.foo is undefined")}},
         {"failed with the error \"TypeError: global.foo is undefined\"",
          "scripts/install-desktop-integration"}},
    };
    for (const Case& c : cases) {
        info = c.info;
        const QString problem = BusFrontWindowSource::gnomeExtensionProblem(*ours);
        for (const char* words : c.said)
            EXPECT_TRUE(problem.contains(QString::fromUtf8(words))) << problem.toStdString();
        EXPECT_TRUE(fake.seen().contains(QStringLiteral("/org/gnome/Shell GetExtensionInfo")));
        // What the tracker then says: the problem alone, not KWin's or wlroots'.
        SessionOffer offer;
        offer.waylandDisplay = true;
        offer.gnomeExtensionProblem = problem;
        EXPECT_EQ(chooseSources(offer).notWatched.value(0),
                  QStringLiteral("the front window cannot be followed: ") + problem);
    }
}

TEST_F(BusSources, mutterIdleWatchesFeedTheIdleTime)
{
    std::uint64_t now = 1000000000000;
    fake.handler = [](const QDBusMessage& m) -> QVariantList {
        if (m.member() == QLatin1String("AddIdleWatch"))
            return {5u};
        if (m.member() == QLatin1String("AddUserActiveWatch"))
            return {6u};
        if (m.member() == QLatin1String("GetIdletime"))
            return {qulonglong(100)};
        return {};
    };
    serve(QStringLiteral("org.gnome.Mutter.IdleMonitor"), QStringLiteral("/org/gnome/Mutter/IdleMonitor"));
    ASSERT_TRUE(MutterIdleWatcher::offered(*ours));
    IdleEstimate idle(2000000000);
    mutter = std::make_unique<MutterIdleWatcher>(*ours, idle, [&] { return now; });
    ASSERT_TRUE(mutter->start());
    EXPECT_FALSE(idle.idle()) << "100 ms idle is below the watch";

    auto fired = [&](QDBusConnection& from, std::uint32_t id) {
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core"),
                                                         QStringLiteral("org.gnome.Mutter.IdleMonitor"),
                                                         QStringLiteral("WatchFired"));
        signal.setArguments({id});
        from.send(signal);
    };
    fired(*stranger, 5);
    fired(*shell, 5);
    ASSERT_TRUE(waitUntil([&] { return idle.idle(); }));
    EXPECT_EQ(idle.idleNanoseconds(now + 1000000000), 3000000000u);
    EXPECT_TRUE(
        fake.seen().contains(QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core AddUserActiveWatch")));
    fired(*shell, 6);
    ASSERT_TRUE(waitUntil([&] { return !idle.idle(); }));
}

TEST_F(BusSources, mutterAlreadyIdleAtTheStartResumesOnItsFirstActiveWatch)
{
    std::uint32_t nextWatch = 10;
    fake.handler = [&nextWatch](const QDBusMessage& m) -> QVariantList {
        if (m.member() == QLatin1String("GetIdletime"))
            return {qulonglong(60000)};
        if (m.member().startsWith(QLatin1String("Add")))
            return {nextWatch++};
        return {};
    };
    serve(QStringLiteral("org.gnome.Mutter.IdleMonitor"), QStringLiteral("/org/gnome/Mutter/IdleMonitor"));
    const std::uint64_t now = 1000000000000;
    IdleEstimate idle(2000000000);
    mutter = std::make_unique<MutterIdleWatcher>(*ours, idle, [&] { return now; });
    ASSERT_TRUE(mutter->start()); // idle watch 10, user-active watch 11
    EXPECT_EQ(idle.idleNanoseconds(now), 60000000000u) << "idle for the minute Mutter counted";

    // Mutter fires an idle watch that is already past at once; then input comes.
    for (const std::uint32_t id : {10u, 11u}) {
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core"),
                                                         QStringLiteral("org.gnome.Mutter.IdleMonitor"),
                                                         QStringLiteral("WatchFired"));
        signal.setArguments({id});
        shell->send(signal);
    }
    ASSERT_TRUE(waitUntil([&] { return !idle.idle(); })) << "the first user-active watch ends the idle spell";
}

} // namespace
