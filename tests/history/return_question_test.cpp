// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The question on return, with python3-dbusmock's notification daemon on a
// private session bus: two spells make one notification, each answer (a
// button, the notification's expiry) does what it says to the store and the
// history, and without a server or without buttons the question waits for
// the window's banner. The times are Berlin's.

#include "Classes/TimeStoreWindow.h"
#include "engine_test_support.h"
#include "history/HistoryReport.h"
#include "history/HistoryStore.h"
#include "history/ReturnQuestion.h"
#include "platform/dbus/DesktopNotifications.h"
#include "tests/support/EventLoop.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <time.h>

using namespace corvale;
using namespace corvale::testing;

namespace {

std::int64_t at(const char* localIso)
{
    return QDateTime::fromString(QString::fromLatin1(localIso), Qt::ISODate).toMSecsSinceEpoch();
}

using test::application;
using test::waitUntil;

class ReturnQuestionOnTheBus : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        qputenv("TZ", "Europe/Berlin");
        tzset();
        application();
    }

    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty() ||
            !QFile::exists(QStringLiteral("/usr/bin/python3")))
            GTEST_SKIP() << "dbus-daemon or python3-dbusmock is not installed";
        m_daemon.start(
            QStringLiteral("dbus-daemon"),
            {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        ASSERT_TRUE(m_daemon.waitForReadyRead(5000));
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        m_bus = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(m_address, busName()));
        ASSERT_TRUE(m_bus->isConnected());

        auto opened = HistoryStore::open(m_dir.filePath(HistoryStore::kFileName));
        ASSERT_TRUE(opened.ok()) << opened.error().toStdString();
        m_store = std::move(*opened);
        rig.defaults.setInteger(SettingsKeys::askAfterIdleMinutes, 10);
        // Writing until 14:02, away until 14:25, writing again, away 14:40 to 15:05.
        book("2026-03-10T13:00", "2026-03-10T14:02", false);
        book("2026-03-10T14:02", "2026-03-10T14:25", true);
        book("2026-03-10T14:25", "2026-03-10T14:40", false);
        book("2026-03-10T14:40", "2026-03-10T15:05", true);
    }
    void TearDown() override
    {
        question.reset();
        notifier.reset();
        if (m_mock.state() != QProcess::NotRunning) {
            m_mock.kill();
            m_mock.waitForFinished();
        }
        if (m_bus) {
            m_bus.reset();
            QDBusConnection::disconnectFromBus(busName());
        }
        m_daemon.kill();
        m_daemon.waitForFinished();
    }
    static QString busName() { return QStringLiteral("return-question-test"); }

    // dbusmock's notification daemon with these capabilities, logging each call.
    void startServer(const QString& capabilities)
    {
        if (m_mock.state() != QProcess::NotRunning) {
            m_mock.kill();
            m_mock.waitForFinished();
            ASSERT_TRUE(waitUntil([&] {
                return !m_bus->interface()->isServiceRegistered(DesktopNotifications::kService).value();
            }));
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
        m_mock.setProcessEnvironment(environment);
        m_mock.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_mock.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--template"),
                      QStringLiteral("notification_daemon"), QStringLiteral("-p"),
                      QStringLiteral("{\"capabilities\": \"%1\"}").arg(capabilities), QStringLiteral("-l"),
                      logPath()});
        ASSERT_TRUE(waitUntil(
            [&] {
                return m_bus->interface()->isServiceRegistered(DesktopNotifications::kService).value() ||
                       m_mock.state() == QProcess::NotRunning;
            },
            10000));
        if (m_mock.state() == QProcess::NotRunning)
            GTEST_SKIP() << "python3-dbusmock is not installed";
    }
    QString logPath() const { return m_dir.filePath(QStringLiteral("notifications.log")); }
    // The Notify calls the server received, one line each.
    QStringList notifyCalls() const
    {
        QFile log(logPath());
        QStringList calls;
        if (log.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : log.readAll().split('\n')) {
                if (line.contains(" Notify "))
                    calls << QString::fromUtf8(line);
            }
        }
        return calls;
    }
    void emitFromServer(const char* name, const char* signature, const QVariantList& arguments)
    {
        QDBusMessage emit = QDBusMessage::createMethodCall(
            DesktopNotifications::kService, DesktopNotifications::kPath,
            QStringLiteral("org.freedesktop.DBus.Mock"), QStringLiteral("EmitSignal"));
        emit.setArguments({QStringLiteral("org.freedesktop.Notifications"), QString::fromLatin1(name),
                           QString::fromLatin1(signature), arguments});
        const QDBusMessage reply = m_bus->call(emit);
        ASSERT_NE(reply.type(), QDBusMessage::ErrorMessage) << reply.errorMessage().toStdString();
    }

    void ask()
    {
        // A question asked again lets go of its notifier before that is replaced.
        question.reset();
        notifier = std::make_unique<DesktopNotifications>(*m_bus);
        question = std::make_unique<ReturnQuestion>(
            *rig.tracker, rig.defaults, notifier.get(),
            [this](const TimeAmender::Request& request) -> Result<HistoryAmend> {
                Result<HistoryAmend> done = TimeAmender::amendHistory(*m_store, request);
                if (done)
                    TimeAmender::applyToStore(*rig.tracker, *done);
                return done;
            },
            [this](std::int64_t from, std::int64_t to) {
                opened = {from, to};
            });
        question->setChanged([this] { ++changes; });
    }
    void returnAfter(const char* from, const char* to)
    {
        question->didReturnFromIdle(
            {at(from), at(to), QStringLiteral("Writer"), QStringLiteral("report.odt")});
    }

    void book(const char* from, const char* to, bool idle)
    {
        TimeAmender::Target nodes =
            idle ? TimeAmender::idleTarget(*rig.tracker)
                 : TimeAmender::applicationTarget(*rig.tracker, QStringLiteral("Writer"),
                                                  QStringLiteral("report.odt"));
        HistoryInterval interval;
        interval.id = ++m_lastId;
        interval.startMs = at(from);
        interval.endMs = at(to);
        interval.app = nodes.app;
        interval.window = nodes.window;
        interval.idle = idle;
        ASSERT_TRUE(m_store->put(interval).ok());
        const double seconds = double(interval.durationMs()) / 1000.0;
        rig.tracker->applicationNamed(nodes.app.name)->addTimeInterval(seconds);
        if (!idle)
            rig.window(QStringLiteral("Writer"), QStringLiteral("report.odt"))->addTimeInterval(seconds);
    }
    // Minutes of the application in the store and in the history.
    std::pair<double, double> minutes(const QString& app)
    {
        const auto all = m_store->intervals(0, std::numeric_limits<std::int64_t>::max() / 2);
        double history = 0;
        for (const HistoryReport::AppTotal& total :
             HistoryReport::totals(all ? *all : std::vector<HistoryInterval>{}))
            if (total.name == app)
                history = total.seconds / 60.0;
        return {std::max(0.0, rig.appSeconds(app)) / 60.0, history};
    }
    void expectMinutes(const QString& app, double expected)
    {
        const auto [store, history] = minutes(app);
        EXPECT_NEAR(store, expected, 1e-6) << app.toStdString() << " in the store";
        EXPECT_NEAR(history, expected, 1e-6) << app.toStdString() << " in the history";
    }

    EngineRig rig;
    std::unique_ptr<DesktopNotifications> notifier;
    std::unique_ptr<ReturnQuestion> question;
    std::optional<std::pair<std::int64_t, std::int64_t>> opened;
    int changes = 0;

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QProcess m_mock;
    QString m_address;
    std::unique_ptr<QDBusConnection> m_bus;
    std::unique_ptr<HistoryStore> m_store;
    std::int64_t m_lastId = 0;
};

} // namespace

TEST_F(ReturnQuestionOnTheBus, TwoSpellsMakeOneNotificationAndCountingMovesBoth)
{
    startServer(QStringLiteral("actions body"));
    ask();
    returnAfter("2026-03-10T14:02", "2026-03-10T14:25");
    ASSERT_TRUE(waitUntil([&] { return notifyCalls().size() == 1; }));
    ASSERT_TRUE(waitUntil([&] { return question->shownAs() == QuestionNotifier::Shown::WithAnswers; }));
    returnAfter("2026-03-10T14:40", "2026-03-10T15:05");
    ASSERT_TRUE(waitUntil([&] { return notifyCalls().size() == 2; }));
    const QStringList calls = notifyCalls();
    EXPECT_TRUE(calls[0].contains(QStringLiteral("\"Corvale\" 0 "))) << calls[0].toStdString();
    // The second takes the first one's place, and names both spells.
    EXPECT_TRUE(calls[1].contains(QStringLiteral("\"Corvale\" 1 "))) << calls[1].toStdString();
    EXPECT_TRUE(calls[1].contains(QStringLiteral("Away 14:02–14:25 and 14:40–15:05")))
        << calls[1].toStdString();
    EXPECT_TRUE(calls[1].contains(QStringLiteral("Count for Writer — report.odt"))) << calls[1].toStdString();
    EXPECT_TRUE(calls[1].contains(QStringLiteral("Choose…"))) << calls[1].toStdString();
    // Asking booked nothing.
    expectMinutes(QStringLiteral("Idle"), 48);

    emitFromServer("ActionInvoked", "us", {1u, ReturnQuestion::kCount});
    ASSERT_TRUE(waitUntil([&] { return !question->isOpen(); }));
    expectMinutes(QStringLiteral("Writer"), 125);
    expectMinutes(QStringLiteral("Idle"), 0);
    EXPECT_NEAR(rig.windowSeconds(QStringLiteral("Writer"), QStringLiteral("report.odt")) / 60.0, 125, 1e-6);
}

TEST_F(ReturnQuestionOnTheBus, KeepingExpiryAndChoosingLeaveTheTimeIdle)
{
    struct Case
    {
        const char* what;
        const char* signal;
        const char* signature;
        QVariantList arguments;
        bool opensTheWindow;
    };
    const Case cases[] = {
        {"Keep as Idle", "ActionInvoked", "us", {1u, ReturnQuestion::kKeep}, false},
        {"expired", "NotificationClosed", "uu", {1u, 1u}, false},
        {"closed by the user", "NotificationClosed", "uu", {1u, 2u}, false},
        {"Choose…", "ActionInvoked", "us", {1u, ReturnQuestion::kChoose}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        opened.reset();
        ask(); // a new run: the server numbers its notification 1 again
        startServer(QStringLiteral("actions body"));
        returnAfter("2026-03-10T14:02", "2026-03-10T14:25");
        ASSERT_TRUE(waitUntil([&] { return question->shownAs() == QuestionNotifier::Shown::WithAnswers; }));
        emitFromServer(c.signal, c.signature, c.arguments);
        ASSERT_TRUE(waitUntil([&] { return !question->isOpen(); }));
        expectMinutes(QStringLiteral("Idle"), 48);
        EXPECT_EQ(opened.has_value(), c.opensTheWindow);
        if (c.opensTheWindow)
            EXPECT_EQ(*opened, std::make_pair(at("2026-03-10T14:02"), at("2026-03-10T14:25")));
    }
}

TEST_F(ReturnQuestionOnTheBus, WithoutAServerOrItsButtonsTheQuestionWaitsForTheBanner)
{
    // No server: nobody shows it, and it stays open for the window.
    ask();
    returnAfter("2026-03-10T14:02", "2026-03-10T14:25");
    QCoreApplication::processEvents();
    ASSERT_TRUE(waitUntil([&] { return changes >= 2; }));
    EXPECT_TRUE(question->isOpen());
    EXPECT_EQ(question->shownAs(), QuestionNotifier::Shown::NoServer);
    EXPECT_EQ(question->countLabel(), QStringLiteral("Count for Writer — report.odt"));
    ASSERT_TRUE(question->countForBefore().ok());
    expectMinutes(QStringLiteral("Idle"), 25);

    // A server without buttons shows the words only.
    startServer(QStringLiteral("body"));
    returnAfter("2026-03-10T14:40", "2026-03-10T15:05");
    ASSERT_TRUE(waitUntil([&] { return question->shownAs() == QuestionNotifier::Shown::WithoutAnswers; }));
    ASSERT_EQ(notifyCalls().size(), 1);
    EXPECT_FALSE(notifyCalls()[0].contains(QStringLiteral("Keep as Idle"))) << notifyCalls()[0].toStdString();
    EXPECT_TRUE(question->isOpen());
}

TEST_F(ReturnQuestionOnTheBus, ShortSpellsAndZeroMinutesAskNothing)
{
    ask();
    returnAfter("2026-03-10T14:02", "2026-03-10T14:11"); // 9 of the 10 minutes
    EXPECT_FALSE(question->isOpen());
    rig.defaults.setInteger(SettingsKeys::askAfterIdleMinutes, 0);
    returnAfter("2026-03-10T14:02", "2026-03-10T15:05");
    EXPECT_FALSE(question->isOpen());
    EXPECT_EQ(changes, 0);
}
