// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The document's start-up and its saves: the database read into the tracker,
// the timer started when the previous run asked for it, stopping, the
// 900-second save, an unreadable file kept aside, and sleep.

#include "Classes/SystemSleepObserver.h"
#include "document_test_support.h"
#include "files/DatabaseController.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

using namespace corvale;
using namespace corvale::testing;

namespace {

const QString Draft = QStringLiteral("Draft");

class DocumentStartup : public ::testing::Test
{
protected:
    DocumentStartup() { rig.bringToFront(kWriter, Draft); }

    // Runs the timer for the span and stops it (which saves).
    void track(double seconds)
    {
        rig.controller().runControl().startTimer();
        rig.clock.advance(seconds);
        rig.controller().runControl().stopTimer();
    }

    DocumentRig rig;
};

TEST_F(DocumentStartup, TheDatabaseIsReadAtStartAndStoppingWritesItBack)
{
    rig.launch();
    track(3.0);
    EXPECT_EQ(rig.savedSeconds(), (QMap<QString, double>{{"Writer", 3.0}, {"Writer/Draft", 3.0}}));

    rig.document.reset();
    CorvaleDocument& second = rig.launch();
    EXPECT_EQ(second.loadResult().outcome, DatabaseReadOutcome::Loaded);
    ASSERT_NE(second.tracker().applicationNamed(QStringLiteral("Writer")), nullptr);
    track(2.0);
    EXPECT_EQ(rig.savedSeconds(), (QMap<QString, double>{{"Writer", 5.0}, {"Writer/Draft", 5.0}}));
}

// The last run's request (a quit or power-off while counting), and the
// option to start the timer at every start.
class RestartFlag : public DocumentStartup, public ::testing::WithParamInterface<std::tuple<bool, bool>>
{
};

TEST_P(RestartFlag, TheTimerStartsAtLaunchOnlyWhenAskedAndTheRequestIsCleared)
{
    const auto [asked, everyStart] = GetParam();
    rig.defaults.setBool(SettingsKeys::startCorvaleOnNextLaunch, asked);
    rig.defaults.setBool(SettingsKeys::startTimerAtLaunch, everyStart);
    CorvaleDocument& document = rig.open();
    EXPECT_FALSE(document.controller().runControl().isRunning()); // not before the end of launch
    document.finishLaunching();
    EXPECT_EQ(document.controller().runControl().isRunning(), asked || everyStart);
    EXPECT_FALSE(rig.defaults.boolForKey(SettingsKeys::startCorvaleOnNextLaunch));
    EXPECT_EQ(rig.defaults.boolForKey(SettingsKeys::startTimerAtLaunch), everyStart) << "the option stays";
    rig.clock.advance(30.0); // two heartbeats
    EXPECT_EQ(document.controller().runControl().isRunning(), asked || everyStart);
}

INSTANTIATE_TEST_SUITE_P(StartOnNextLaunch, RestartFlag,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool()));

TEST_F(DocumentStartup, TheDatabaseIsWrittenEveryFifteenMinutesOnceLaunched)
{
    rig.open();
    rig.controller().runControl().startTimer();
    rig.clock.advance(1000.0);
    EXPECT_FALSE(QFile::exists(rig.mainPath())) << "no save timer before the end of launch";

    rig.document->finishLaunching();
    rig.clock.advance(899.0);
    EXPECT_FALSE(QFile::exists(rig.mainPath()));
    rig.clock.advance(1.0);
    EXPECT_NEAR(rig.savedSeconds().value("Writer"), 1900.0, 1e-6);
    rig.clock.advance(900.0);
    EXPECT_NEAR(rig.savedSeconds().value("Writer"), 2800.0, 1e-6);
    EXPECT_TRUE(rig.controller().runControl().isRunning()) << "saving does not stop the timer";
}

TEST_F(DocumentStartup, AnUnreadableDatabaseIsMovedAsideBeforeTheFirstWrite)
{
    QDir().mkpath(QFileInfo(rig.mainPath()).path());
    const QByteArray broken = QByteArrayLiteral("<?xml version=\"1.0\"?><plist><dict><key>Apps");
    {
        QFile file(rig.mainPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(broken);
    }
    CorvaleDocument& document = rig.launch();
    EXPECT_EQ(document.loadResult().outcome, DatabaseReadOutcome::Unreadable);
    EXPECT_EQ(rig.ui.errors.size(), 1u);
    EXPECT_EQ(fileContents(rig.mainPath()), broken) << "kept untouched until something is written";

    track(1.0);
    EXPECT_EQ(rig.savedSeconds(), (QMap<QString, double>{{"Writer", 1.0}, {"Writer/Draft", 1.0}}));
    QStringList keptAside;
    const QDir folder(QFileInfo(rig.mainPath()).path());
    for (const QString& name : folder.entryList(QDir::Files)) {
        if (fileContents(folder.filePath(name)) == broken)
            keptAside << name;
    }
    EXPECT_EQ(keptAside.size(), 1) << folder.entryList(QDir::Files).join(", ").toStdString();
}

TEST_F(DocumentStartup, TheDatabaseGivenForThisRunIsTheOneReadAndWritten)
{
    const QString path = rig.dir.filePath(QStringLiteral("elsewhere.cvd"));
    rig.launch(path);
    track(2.0);
    rig.document->database().waitForPendingWrite();
    EXPECT_EQ(DocumentRig::storedSeconds(path).value("Writer"), 2.0);
    EXPECT_FALSE(QFile::exists(rig.mainPath()));
    EXPECT_FALSE(rig.defaults.isStored(SettingsKeys::mainStorePath)) << "not recorded for later runs";
}

TEST_F(DocumentStartup, SleepIsAllowedOnlyOnceTheStopHasBeenSavedAndTheWakeStartsAgain)
{
    CorvaleDocument& document = rig.launch();
    ASSERT_TRUE(document.observesSystemSleep());
    document.controller().runControl().startTimer();
    rig.clock.advance(2.0);

    QMap<QString, double> onDiskWhenAllowed;
    rig.desktop.onAllowPowerChange = [&] { onDiskWhenAllowed = rig.storedSeconds(); };
    rig.desktop.sendPowerMessage(PowerMessage::WillSleep);
    EXPECT_EQ(rig.desktop.powerChangesAllowed(), 1);
    EXPECT_EQ(onDiskWhenAllowed.value("Writer"), 2.0);
    EXPECT_FALSE(document.controller().runControl().isRunning());

    rig.clock.suspend(3600.0);
    rig.desktop.sendPowerMessage(PowerMessage::HasPoweredOn);
    EXPECT_TRUE(document.controller().runControl().isRunning());
    rig.clock.advance(1.0);
    document.controller().runControl().stopTimer();
    EXPECT_NEAR(rig.savedSeconds().value("Writer"), 3.0, 1e-6) << "the sleep is booked nowhere";
}

TEST_F(DocumentStartup, WithoutPowerMessagesTheDocumentSaysSoAndTracksOn)
{
    rig.desktop.setPowerMessagesAvailable(false);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    CorvaleDocument& document = rig.launch();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    // Once, on standard error, in words a Linux user can act on.
    EXPECT_EQ(err.find("sleep, shutdown and session changes are not watched: "), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_FALSE(document.observesSystemSleep());
    track(1.0);
    EXPECT_EQ(rig.savedSeconds().value("Writer"), 1.0);
}

} // namespace
