// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// A tracker's history published into the shared folder as the program wires
// it: at the start, at the five-minute mark with what was booked up to it,
// after a write of the database, and at the end; a change of the folder or
// of the machine's name applies at once. Only the main database's history
// is this machine's.

#include "app/TrackHistory.h"
#include "document_test_support.h"
#include "history/HistoryPublisher.h"
#include "history/SharedHistoryFolder.h"
#include "history/SnapshotDescription.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

using namespace corvale;
using namespace corvale::testing;

namespace {

const QString Draft = QStringLiteral("Draft");

class TrackHistoryPublishing : public ::testing::Test
{
protected:
    TrackHistoryPublishing()
    {
        qputenv("CORVALE_MACHINE_ID", "rig");
        rig.defaults.setObject(SettingsKeys::syncFolder, PlistValue(sync()));
        rig.defaults.setObject(SettingsKeys::machineName, PlistValue(QStringLiteral("Desk")));
        QDir().mkpath(sync());
        rig.bringToFront(kWriter, Draft);
    }
    ~TrackHistoryPublishing() override { qunsetenv("CORVALE_MACHINE_ID"); }

    QString sync(const QString& name = QStringLiteral("Sync")) const { return rig.dir.filePath(name); }
    std::optional<SnapshotDescription> published(const QString& folder) const
    {
        QFile file(SharedHistoryFolder::descriptionPath(SharedHistoryFolder::machinesFolder(folder), "rig"));
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return SnapshotDescription::fromJson(file.readAll());
    }
    // Waits (on the publisher's thread, at most five seconds) until what is
    // published in the folder passes the check.
    std::optional<SnapshotDescription> waitFor(const std::function<bool(const SnapshotDescription&)>& check,
                                               const QString& folder)
    {
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            std::optional<SnapshotDescription> now = published(folder);
            if ((now && check(*now)) || waited.elapsed() > 5000)
                return now;
            QThread::msleep(10);
        }
    }

    DocumentRig rig;
};

TEST_F(TrackHistoryPublishing, AtTheStartEveryFiveMinutesAfterASaveAndAtTheEnd)
{
    CorvaleDocument& document = rig.open();
    auto history = std::make_unique<TrackHistory>(document, 1e9, true);
    document.finishLaunching();
    rig.clock.runPending();
    ASSERT_NE(history->publisher(), nullptr);
    history->publisher()->publishNow();
    const auto atStart = published(sync());
    ASSERT_TRUE(atStart);
    EXPECT_EQ(atStart->name, QStringLiteral("Desk"));
    EXPECT_EQ(atStart->intervals, 0);

    rig.controller().runControl().startTimer();
    rig.clock.advance(HistoryPublisher::kPeriodSeconds - 20.0);
    EXPECT_EQ(published(sync())->totalMs, 0) << "nothing before the five minutes";
    rig.clock.advance(30.0);
    const auto periodic = waitFor([](const SnapshotDescription& d) { return d.totalMs > 0; }, sync());
    EXPECT_NEAR(double(periodic->totalMs) / 1000.0, HistoryPublisher::kPeriodSeconds, 1.0)
        << "what was booked up to the five-minute mark, committed first";

    rig.clock.advance(40.0);
    document.database().saveSettingsToDiskAtURL();
    document.database().waitForPendingWrite();
    const auto saved =
        waitFor([&](const SnapshotDescription& d) { return d.totalMs > periodic->totalMs; }, sync());
    EXPECT_NEAR(double(saved->totalMs) / 1000.0, HistoryPublisher::kPeriodSeconds + 50.0, 0.5)
        << "everything the saved file holds";

    // Another folder, another name: at once.
    QDir().mkpath(sync(QStringLiteral("Elsewhere")));
    rig.defaults.setObject(SettingsKeys::syncFolder, PlistValue(sync(QStringLiteral("Elsewhere"))));
    rig.defaults.setObject(SettingsKeys::machineName, PlistValue(QStringLiteral("Desktop")));
    rig.clock.runPending();
    const auto moved =
        waitFor([](const SnapshotDescription& d) { return d.name == QLatin1String("Desktop"); },
                sync(QStringLiteral("Elsewhere")));
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->name, QStringLiteral("Desktop"));

    rig.clock.advance(5.0);
    rig.controller().runControl().stopTimer();
    history.reset();
    const auto atEnd = published(sync(QStringLiteral("Elsewhere")));
    EXPECT_NEAR(double(atEnd->totalMs) / 1000.0, HistoryPublisher::kPeriodSeconds + 55.0, 0.5)
        << "published once more at the end, with the last bookings";
    EXPECT_EQ(published(sync())->totalMs, saved->totalMs) << "the old folder is left as it was";
}

TEST_F(TrackHistoryPublishing, NeitherAnotherDatabaseNorAnEmptyFolderPublishes)
{
    CorvaleDocument& document = rig.open(rig.dir.filePath(QStringLiteral("Other.cvd")));
    {
        TrackHistory history(document, 1e9, false);
        EXPECT_EQ(history.publisher(), nullptr);
    }
    rig.defaults.setObject(SettingsKeys::syncFolder, PlistValue(QString()));
    {
        TrackHistory history(document, 1e9, true);
        history.publisher()->publishNow();
        EXPECT_FALSE(history.publisher()->state().publishedMs);
    }
    EXPECT_FALSE(QFileInfo::exists(SharedHistoryFolder::machinesFolder(sync())));
}

} // namespace
