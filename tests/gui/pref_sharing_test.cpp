// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The sharing of the history on the page "General": turned on by choosing a
// folder and off again, the machine's name, and what the page tells of the
// publishing and of the folder: the other machines, a failure, another
// machine under this one's id (and the new id that mends it).

#include "history/HistoryPublisher.h"
#include "history/HistoryStore.h"
#include "history/SharedHistoryFolder.h"
#include "shell/PrefGeneralPage.h"
#include "shell/PrefWindow.h"
#include "tests/gui/PrefsTestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace corvale;
using namespace corvale::testing;

namespace {

class PrefSharing : public ::testing::Test
{
protected:
    PrefSharing()
    {
        qputenv("CORVALE_MACHINE_ID", "desk");
        QDir().mkpath(sync());
        history = rig.document.dir.filePath(QStringLiteral("History.sqlite"));
        HistoryStore::open(history);
        publisher = std::make_unique<HistoryPublisher>(
            history, [] { return QDateTime::currentMSecsSinceEpoch(); }, [](const QString&) {});
        rig.setup.reset();
        rig.setup = std::make_unique<CVSetupController>(
            SetupServices{*rig.defaults, *rig.database, {}, nullptr, true, publisher.get()});
        page = rig.setup->prefWindow()->generalPage();
    }
    ~PrefSharing() override
    {
        rig.setup.reset();
        qunsetenv("CORVALE_MACHINE_ID");
    }
    QString sync() const { return rig.document.dir.filePath(QStringLiteral("Sync")); }
    QString machines() const { return SharedHistoryFolder::machinesFolder(sync()); }
    QString stateText() const
    {
        return page->sharingState()->isVisibleTo(page) ? page->sharingState()->text() : QString();
    }

    PrefsRig rig;
    QString history;
    std::unique_ptr<HistoryPublisher> publisher;
    PrefGeneralPage* page = nullptr;
};

TEST_F(PrefSharing, IsTurnedOnByChoosingAFolderAndOffAgain)
{
    UserDefaults& defaults = *rig.defaults;
    EXPECT_FALSE(page->shareHistory()->isChecked());
    EXPECT_FALSE(page->machineName()->isEnabled());
    EXPECT_TRUE(stateText().isEmpty());
    EXPECT_FALSE(page->newMachineId()->isVisibleTo(page));

    // Cancelled: nothing is shared.
    page->shareHistory()->click();
    EXPECT_FALSE(page->shareHistory()->isChecked());
    EXPECT_TRUE(defaults.stringForKey(SettingsKeys::syncFolder).isEmpty());
    ASSERT_EQ(rig.document.ui.openPanels.size(), 1u);
    EXPECT_TRUE(rig.document.ui.openPanels.back().chooseDirectories);

    rig.document.ui.openPanelAnswers.push_back(sync());
    page->shareHistory()->click();
    EXPECT_TRUE(page->shareHistory()->isChecked());
    EXPECT_EQ(defaults.stringForKey(SettingsKeys::syncFolder), sync());
    EXPECT_EQ(page->syncFolder()->toolTip(), sync());
    EXPECT_TRUE(page->machineName()->isEnabled());
    EXPECT_TRUE(stateText().contains(QLatin1String("No other machine"))) << stateText().toStdString();

    page->shareHistory()->click();
    EXPECT_TRUE(defaults.stringForKey(SettingsKeys::syncFolder).isEmpty());
    EXPECT_FALSE(page->machineName()->isEnabled());
    EXPECT_EQ(page->syncFolder()->text(), sync()) << "the folder stays in sight, to be shared again";
    page->shareHistory()->click();
    EXPECT_EQ(defaults.stringForKey(SettingsKeys::syncFolder), sync());
    EXPECT_EQ(rig.document.ui.openPanels.size(), 2u) << "the same folder again, without asking";

    // The name: typed here, or set elsewhere; empty is the host name.
    page->machineName()->setFocus();
    page->machineName()->setText(QStringLiteral("Desk"));
    QTest::keyClick(page->machineName(), Qt::Key_Return);
    EXPECT_EQ(defaults.stringForKey(SettingsKeys::machineName), QStringLiteral("Desk"));
    page->machineName()->clear();
    QTest::keyClick(page->machineName(), Qt::Key_Return);
    EXPECT_FALSE(defaults.isStored(SettingsKeys::machineName));
    page->machineName()->clearFocus();
    defaults.setObject(SettingsKeys::machineName, PlistValue(QStringLiteral("Study")));
    EXPECT_EQ(page->machineName()->text(), QStringLiteral("Study"));
}

TEST_F(PrefSharing, TellsThePublishingTheOtherMachinesAndASharedId)
{
    UserDefaults& defaults = *rig.defaults;
    defaults.setObject(SettingsKeys::syncFolder, PlistValue(sync()));
    rig.setup->showPrefWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(rig.setup->prefWindow()));
    publisher->setDestination({sync(), MachineIdentity{QStringLiteral("desk"), QStringLiteral("Desk")}});
    publisher->publishNow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return stateText().contains(QLatin1String("Published at")); }))
        << stateText().toStdString();

    {
        const QString laptop = rig.document.dir.filePath(QStringLiteral("laptop.sqlite"));
        auto store = HistoryStore::open(laptop);
        ASSERT_TRUE(
            HistoryPublisher::publish(**store, sync(), MachineIdentity{"laptop", "Laptop"}, "l", 0).ok());
    }
    page->showSharingState();
    EXPECT_TRUE(stateText().contains(QLatin1String("Other machines in the folder: Laptop.")))
        << stateText().toStdString();
    EXPECT_FALSE(page->newMachineId()->isVisibleTo(page));

    // A sync engine's conflict copy of this machine's snapshot: two machines write it.
    ASSERT_TRUE(
        QFile::copy(SharedHistoryFolder::snapshotPath(machines(), "desk"),
                    QDir(machines()).filePath("desk.history.sync-conflict-20260327-101010-ABC.sqlite")));
    page->showSharingState();
    EXPECT_TRUE(stateText().contains(QLatin1String("under this machine's id"))) << stateText().toStdString();
    ASSERT_TRUE(page->newMachineId()->isVisibleTo(page));
    defaults.setObject(SettingsKeys::machineSalt, PlistValue(QStringLiteral("0123")));
    page->newMachineId()->click();
    EXPECT_FALSE(defaults.isStored(SettingsKeys::machineSalt)) << "the next publishing makes a new one";

    // A failure, told as it happens.
    ASSERT_TRUE(QDir(sync()).removeRecursively());
    {
        auto store = HistoryStore::open(history);
        (*store)->begin();
        HistoryInterval interval;
        interval.id = 1;
        interval.startMs = 1000;
        interval.endMs = 2000;
        interval.app = {QByteArray("a"), QStringLiteral("A"), QStringLiteral("A")};
        (*store)->put(interval);
        (*store)->commit();
    }
    publisher->request();
    ASSERT_TRUE(QTest::qWaitFor([&] { return stateText().contains(QLatin1String("Not published")); }))
        << stateText().toStdString();
    EXPECT_TRUE(stateText().contains(QLatin1String("not synced yet"))) << stateText().toStdString();
}

} // namespace
