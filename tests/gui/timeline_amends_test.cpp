// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// Putting time right from the History page's timeline, in Berlin: a stretch
// clicked or a range dragged, counted for another window or removed (after a
// question whose default is Cancel), the timers and the page read again
// agreeing, and Ctrl+Z taking the last change back. The "Count as…" list under
// QAbstractItemModelTester, found by any of its names; screenshots of the
// page and the list in light and dark palettes (saved with the tests'
// artefacts, for looking at).

#include "../core/DatabaseTestSupport.h"
#include "../core/engine_test_support.h"
#include "history/HistoryStore.h"
#include "mainwindow/CVWindow.h"
#include "mainwindow/CountAsDialog.h"
#include "mainwindow/DayTimeline.h"
#include "mainwindow/HistoryView.h"
#include "mainwindow/HistoryViewController.h"
#include "mainwindow/TimelineAmends.h"
#include "window_test_support.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>
#include <time.h>

using namespace corvale;
using namespace corvale::testing;

namespace {

const QDate kDay(2026, 3, 4);

std::int64_t at(int hour, int minute)
{
    return QDateTime(kDay, QTime(hour, minute)).toMSecsSinceEpoch();
}

QString artefact(const QString& name)
{
    QDir folder(QStringLiteral(CORVALE_ARTEFACTS));
    folder.mkpath(QStringLiteral("amend"));
    return folder.filePath(QStringLiteral("amend/") + name + QStringLiteral(".png"));
}

class TimelineAmending : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        qputenv("TZ", "Europe/Berlin");
        tzset();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    }

    TimelineAmending()
    {
        rig.clock.jumpWallClock(double(at(15, 30) - rig.clock.now().toMSecsSinceEpoch()) / 1000.0);
        auto opened = HistoryStore::open(dir.filePath(HistoryStore::kFileName));
        EXPECT_TRUE(opened.ok());
        store = std::move(*opened);
        // Writing, away, then reading the news.
        book(9, 0, 10, 0, QStringLiteral("Writer"), QStringLiteral("report.odt"));
        book(10, 0, 10, 30, TimeTracker::kIdleAppName, QString());
        book(10, 30, 11, 0, QStringLiteral("Browser"), QStringLiteral("News"));

        history = std::make_unique<HistoryViewController>(
            window.historyView(),
            HistoryViewServices{rig.clock, ui, [this] { return dir.filePath(HistoryStore::kFileName); },
                                [] { return std::vector<HistoryTimerSet>{}; },
                                []() -> std::optional<std::size_t> { return std::nullopt; }, nullptr});
        amends = std::make_unique<TimelineAmends>(
            window, *history, *rig.tracker,
            [this] {
                return std::vector<CountAsDialog::TimerSet>{
                    {QStringLiteral("Client A"),
                     {rig.window(QStringLiteral("Writer"), QStringLiteral("report.odt"))->uuid()}}};
            },
            [this](const TimeAmender::Request& request) -> Result<HistoryAmend> {
                Result<HistoryAmend> done = TimeAmender::amendHistory(*store, request);
                if (done)
                    TimeAmender::applyToStore(*rig.tracker, *done);
                return done;
            });
        window.resize(900, 600);
        window.show();
        window.setShowsHistory(true);
        history->setShown(true);
        history->showPeriod(HistoryPeriod::day(kDay));
        QApplication::processEvents();
    }
    ~TimelineAmending() override
    {
        amends.reset();
        history.reset();
    }

    void book(int h1, int m1, int h2, int m2, const QString& app, const QString& window)
    {
        const bool idle = app == TimeTracker::kIdleAppName;
        TimeAmender::Target nodes = idle ? TimeAmender::idleTarget(*rig.tracker)
                                         : TimeAmender::applicationTarget(*rig.tracker, app, window);
        HistoryInterval interval;
        interval.id = ++lastId;
        interval.startMs = at(h1, m1);
        interval.endMs = at(h2, m2);
        interval.app = nodes.app;
        interval.window = nodes.window;
        interval.idle = idle;
        ASSERT_TRUE(store->put(interval).ok());
        const double seconds = double(interval.durationMs()) / 1000.0;
        rig.tracker->applicationNamed(app)->addTimeInterval(seconds);
        if (!idle)
            rig.window(app, window)->addTimeInterval(seconds);
    }
    DayTimeline& timeline() { return window.historyView().timeline(); }
    std::optional<std::size_t> stretchOf(const QString& app)
    {
        for (std::size_t i = 0; i < timeline().stretches().size(); ++i) {
            if (timeline().stretches()[i].app == app)
                return i;
        }
        return std::nullopt;
    }
    double minutes(const QString& app) { return std::max(0.0, rig.appSeconds(app)) / 60.0; }
    // The page's own total for the application, read from the history again.
    double pageMinutes(const QString& app)
    {
        double seconds = 0;
        for (const HistorySummary::Stretch& stretch : timeline().stretches()) {
            if (stretch.app == app)
                seconds += double(stretch.durationMs()) / 1000.0;
        }
        return seconds / 60.0;
    }
    void expectMinutes(const QString& app, double expected, const char* what)
    {
        EXPECT_NEAR(minutes(app), expected, 1e-6) << what << ": " << app.toStdString() << " in the timers";
        EXPECT_NEAR(pageMinutes(app), expected, 1e-6) << what << ": " << app.toStdString() << " on the page";
    }
    // Presses the key on the message box that the action opens, once it shows.
    void answerNextMessageBox(Qt::Key key, bool* cancelIsDefault)
    {
        QTimer::singleShot(0, [key, cancelIsDefault] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            *cancelIsDefault =
                box->defaultButton() && box->defaultButton() == box->button(QMessageBox::Cancel);
            QTest::keyClick(box, key);
        });
    }

    EngineRig rig;
    QTemporaryDir dir;
    FakeDocumentUI ui;
    std::unique_ptr<HistoryStore> store;
    std::int64_t lastId = 0;
    CVWindow window;
    std::unique_ptr<HistoryViewController> history;
    std::unique_ptr<TimelineAmends> amends;
};

} // namespace

TEST_F(TimelineAmending, AStretchCountedForAWindowAndTakenBackWithCtrlZ)
{
    EXPECT_FALSE(amends->countAs().isEnabled()) << "nothing selected";
    EXPECT_FALSE(amends->undo().isEnabled());
    ASSERT_TRUE(stretchOf(TimeTracker::kIdleAppName));
    timeline().selectStretch(stretchOf(TimeTracker::kIdleAppName));
    ASSERT_TRUE(amends->countAs().isEnabled());
    QString asked;
    amends->setAskTarget([&](const QString& span) {
        asked = span;
        return TimeAmender::applicationTarget(*rig.tracker, QStringLiteral("Writer"),
                                              QStringLiteral("report.odt"));
    });
    amends->countAs().trigger();
    EXPECT_TRUE(asked.contains(QStringLiteral("from 10:00 to 10:30"))) << asked.toStdString();
    expectMinutes(QStringLiteral("Writer"), 90, "counted");
    expectMinutes(TimeTracker::kIdleAppName, 0, "counted");
    EXPECT_NEAR(rig.windowSeconds(QStringLiteral("Writer"), QStringLiteral("report.odt")) / 60.0, 90, 1e-6);
    ASSERT_TRUE(amends->undo().isEnabled());
    EXPECT_EQ(amends->undo().text(), QStringLiteral("&Undo Count As"));

    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    expectMinutes(QStringLiteral("Writer"), 60, "undone");
    expectMinutes(TimeTracker::kIdleAppName, 30, "undone");
    EXPECT_FALSE(amends->undo().isEnabled()) << "the session's last change only";
}

TEST_F(TimelineAmending, ADraggedRangeIsRemovedOnlyOnceTheQuestionIsAnsweredRemove)
{
    // A drag over the band from 10:45 to 11:00.
    DayTimeline& band = timeline();
    const int y = int(band.bandRect().center().y());
    QTest::mousePress(&band, Qt::LeftButton, {}, QPoint(int(band.xOf(at(10, 45))), y));
    QTest::mouseMove(&band, QPoint(int(band.xOf(at(10, 52))), y));
    QTest::mouseMove(&band, QPoint(int(band.xOf(at(11, 0))), y));
    QTest::mouseRelease(&band, Qt::LeftButton, {}, QPoint(int(band.xOf(at(11, 0))), y));
    ASSERT_TRUE(amends->selectedSpan());
    const auto [from, to] = *amends->selectedSpan();
    EXPECT_NEAR(double(from - at(10, 45)) / 60000.0, 0, 2) << "to the pixel";
    EXPECT_NEAR(double(to - at(11, 0)) / 60000.0, 0, 2);
    const double dragged = double(to - std::max(from, at(10, 30))) / 60000.0;

    bool cancelIsDefault = false;
    answerNextMessageBox(Qt::Key_Return, &cancelIsDefault); // Enter gives the default
    amends->remove().trigger();
    EXPECT_TRUE(cancelIsDefault);
    expectMinutes(QStringLiteral("Browser"), 30, "cancelled");

    answerNextMessageBox(Qt::Key_Escape, &cancelIsDefault);
    amends->remove().trigger();
    expectMinutes(QStringLiteral("Browser"), 30, "escaped");

    amends->setConfirmRemoval([](const QString&) { return true; });
    amends->remove().trigger();
    expectMinutes(QStringLiteral("Browser"), 30 - dragged, "removed");
    // Counted nowhere: the rest stays as it was.
    expectMinutes(QStringLiteral("Writer"), 60, "removed");
    expectMinutes(TimeTracker::kIdleAppName, 30, "removed");
    EXPECT_EQ(amends->undo().text(), QStringLiteral("&Undo Remove from History"));
    amends->undo().trigger();
    expectMinutes(QStringLiteral("Browser"), 30, "put back");
}

TEST_F(TimelineAmending, TheListFindsByAnyNameAndLooksRightInBothPalettes)
{
    CountAsDialog dialog(*rig.tracker,
                         {{QStringLiteral("Client A"),
                           {rig.window(QStringLiteral("Writer"), QStringLiteral("report.odt"))->uuid()}}},
                         QStringLiteral("Wednesday from 10:00 to 10:30"), &window);
    QAbstractItemModelTester tester(&dialog.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    dialog.show();
    QApplication::processEvents();
    QPushButton* count = dialog.buttons().button(QDialogButtonBox::Ok);
    EXPECT_FALSE(count->isEnabled()) << "nothing chosen yet";

    struct Case
    {
        const char* search;
        bool idle;
        const char* app;
        const char* window;
    };
    for (const Case& c :
         {Case{"idle", true, "", ""}, Case{"repo", false, "Writer", "report.odt"},
          Case{"NEWS", false, "Browser", "News"}, Case{"client", false, "Writer", "report.odt"}}) {
        SCOPED_TRACE(c.search);
        QTest::keyClicks(&dialog.search(), QString::fromLatin1(c.search));
        ASSERT_TRUE(dialog.choice());
        EXPECT_EQ(dialog.choice()->idle, c.idle);
        EXPECT_EQ(dialog.choice()->app, QString::fromLatin1(c.app));
        EXPECT_EQ(dialog.choice()->window, QString::fromLatin1(c.window));
        EXPECT_TRUE(count->isEnabled());
        dialog.search().clear();
    }

    const QPalette light = QApplication::palette();
    QTest::keyClicks(&dialog.search(), QStringLiteral("o"));
    timeline().selectStretch(stretchOf(QStringLiteral("Writer")));
    for (const auto& [name, palette] : {std::pair{"light", light}, std::pair{"dark", darkPalette()}}) {
        QApplication::setPalette(palette);
        QApplication::processEvents();
        EXPECT_TRUE(dialog.grab().save(artefact(QStringLiteral("count-as-%1").arg(QLatin1String(name)))));
        EXPECT_TRUE(window.grab().save(artefact(QStringLiteral("page-%1").arg(QLatin1String(name)))));
    }
    QApplication::setPalette(light);
}
