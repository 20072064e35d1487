// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The History page over a hand-made history in Berlin: the day's timeline and
// the week's bars with the numbers they were given, the lists under
// QAbstractItemModelTester, following a tracker without resetting the lists,
// reading a changed history and another machine's again,
// the keys and clicks that move between periods, the texts where there is
// nothing to show or the file cannot be read, the export, labels that never
// overlap in a narrow window or at 2x, and screenshots in light and dark
// palettes (saved with the tests' artefacts, for looking at).

#include "../core/DatabaseTestSupport.h"
#include "../core/engine_test_support.h"
#include "history/HistoryPublisher.h"
#include "history/HistoryRecorder.h"
#include "history/HistoryStore.h"
#include "history/MachineOverlap.h"
#include "history/SharedHistoryFolder.h"
#include "mainwindow/DayBarsChart.h"
#include "mainwindow/DayTimeline.h"
#include "mainwindow/ElidedLabel.h"
#include "mainwindow/HistoryAppModel.h"
#include "mainwindow/HistoryListRoles.h"
#include "mainwindow/HistoryView.h"
#include "mainwindow/HistoryViewController.h"
#include "platform/fake/ManualClock.h"
#include "plist/SettingsKeys.h"
#include "plist/UserDefaults.h"
#include "window_test_support.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QTreeView>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <time.h>

using namespace corvale;
using namespace corvale::testing;

namespace {

const QString kWriter = QStringLiteral("Writer");
const QString kBrowser = QStringLiteral("Browser");
const QString kMail = QStringLiteral("Mail");
const QString kTerminal = QStringLiteral("Terminal");
const QDate kDay(2026, 3, 4); // a Wednesday

std::int64_t at(QDate date, int hour, int minute)
{
    return QDateTime(date, QTime(hour, minute)).toMSecsSinceEpoch();
}

HistoryInterval interval(std::int64_t id, std::int64_t start, std::int64_t end, const QString& app,
                         const QString& window = QString(), bool idle = false)
{
    HistoryInterval made;
    made.id = id;
    made.startMs = start;
    made.endMs = end;
    made.app = {app.toUtf8(), app, app};
    if (!window.isEmpty())
        made.window = {(app + QLatin1Char('/') + window).toUtf8(), window, window};
    made.idle = idle;
    return made;
}

// Where the screenshots go, beside the other tests' output.
QString artefact(const QString& name)
{
    QDir folder(QStringLiteral(CORVALE_ARTEFACTS));
    folder.mkpath(QStringLiteral("history"));
    return folder.filePath(QStringLiteral("history/") + name + QStringLiteral(".png"));
}

void shoot(QWidget& widget, const QString& name, qreal scale = 1.0)
{
    QPixmap pixmap(widget.size() * scale);
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(widget.palette().color(QPalette::Window));
    widget.render(&pixmap);
    EXPECT_TRUE(pixmap.save(artefact(name))) << name.toStdString();
}

// No two of the labels overlap, and each lies within the widget.
template <typename Labels> void expectApart(const Labels& labels, const QWidget& widget, const char* what)
{
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const QRectF a = labels[i].rect;
        EXPECT_GE(a.left(), -0.5) << what << " " << i;
        EXPECT_LE(a.right(), widget.width() + 0.5) << what << " " << i;
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            EXPECT_FALSE(a.intersects(labels[j].rect)) << what << " " << i << " and " << j;
    }
}

class HistoryPage : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        qputenv("TZ", "Europe/Berlin");
        tzset();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    }

    HistoryPage() : clock(QDateTime(kDay, QTime(15, 30)).toUTC()) {}
    ~HistoryPage() override
    {
        controller.reset();
        view.reset();
    }

    QString path() const { return dir.filePath(HistoryStore::kFileName); }

    void write(const std::vector<HistoryInterval>& intervals)
    {
        auto store = HistoryStore::open(path());
        ASSERT_TRUE(store.ok()) << store.error().toStdString();
        ASSERT_TRUE((*store)->begin().ok());
        for (const HistoryInterval& made : intervals)
            ASSERT_TRUE((*store)->put(made).ok());
        ASSERT_TRUE((*store)->commit().ok());
    }

    // A working day: Writer most, Browser with a title that needs escaping,
    // a quarter of an hour idle, Mail, Terminal; lunch unrecorded.
    void writeDay(QDate date, std::int64_t firstId = 1)
    {
        std::int64_t id = firstId;
        write({
            interval(id++, at(date, 8, 58), at(date, 9, 40), kWriter, QStringLiteral("report.odt")),
            interval(id++, at(date, 9, 40), at(date, 10, 5), kBrowser, QStringLiteral("Docs <&> \"quoted\"")),
            interval(id++, at(date, 10, 5), at(date, 10, 20), QStringLiteral("Idle"), QString(), true),
            interval(id++, at(date, 10, 20), at(date, 11, 45), kWriter, QStringLiteral("report.odt")),
            interval(id++, at(date, 11, 45), at(date, 12, 10), kMail, QStringLiteral("Inbox")),
            interval(id++, at(date, 13, 0), at(date, 14, 30), kWriter, QStringLiteral("letter.odt")),
            interval(id++, at(date, 14, 30), at(date, 15, 10), kTerminal, QStringLiteral("build")),
            interval(id++, at(date, 15, 10), at(date, 15, 25), kBrowser, QStringLiteral("News")),
        });
    }

    void open(QSize size = QSize(760, 560), UserDefaults* defaults = nullptr)
    {
        view = std::make_unique<HistoryView>();
        controller = std::make_unique<HistoryViewController>(
            *view, HistoryViewServices{clock, ui, [this] { return path(); }, [this] { return sets; },
                                       [this] { return shownSet; }, defaults});
        appsTester = std::make_unique<QAbstractItemModelTester>(
            &controller->appModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        rankedTester = std::make_unique<QAbstractItemModelTester>(
            &controller->rankedApps(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        setsTester = std::make_unique<QAbstractItemModelTester>(
            &controller->setModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        view->resize(size);
        view->show();
        controller->setShown(true);
        QApplication::processEvents();
    }

    QTemporaryDir dir;
    ManualClock clock;
    FakeDocumentUI ui;
    std::vector<HistoryTimerSet> sets;
    std::optional<std::size_t> shownSet;
    std::unique_ptr<HistoryView> view;
    std::unique_ptr<HistoryViewController> controller;
    std::unique_ptr<QAbstractItemModelTester> appsTester;
    std::unique_ptr<QAbstractItemModelTester> rankedTester;
    std::unique_ptr<QAbstractItemModelTester> setsTester;
};

TEST_F(HistoryPage, TheDayShowsItsStretchesInOrderAndTheListRanksTheApplications)
{
    writeDay(kDay);
    open();
    EXPECT_EQ(view->title(), QStringLiteral("Wednesday, 4 March 2026"));
    const DayTimeline& timeline = view->timeline();
    ASSERT_EQ(timeline.stretches().size(), 8u);
    for (std::size_t i = 0; i + 1 < timeline.stretches().size(); ++i)
        EXPECT_LE(timeline.stretches()[i].endMs, timeline.stretches()[i + 1].startMs) << i;
    EXPECT_TRUE(timeline.stretches()[2].idle);
    // The band from the hour of the first activity to the one after the last
    // (or now, while it is today).
    EXPECT_EQ(timeline.span().startMs, at(kDay, 8, 0));
    EXPECT_EQ(timeline.span().endMs, at(kDay, 16, 0));

    QAbstractItemModel& ranked = controller->rankedApps();
    ASSERT_EQ(ranked.rowCount(), 4);
    EXPECT_EQ(ranked.index(0, 0).data().toString(), kWriter);
    EXPECT_EQ(ranked.index(0, 1).data().toString(), QStringLiteral("03:37:00"));
    const double writerBar = ranked.index(0, 0).data(HistoryAppModel::FractionRole).toDouble();
    EXPECT_NEAR(writerBar, 1.0, 0.02) << "the largest's bar is full, to a fiftieth";
    EXPECT_EQ(ranked.index(3, 0).data().toString(), kMail);
    EXPECT_DOUBLE_EQ(ranked.index(3, 0).data(HistoryAppModel::FractionRole).toDouble() / writerBar,
                     25.0 / 217.0);
    EXPECT_EQ(ranked.rowCount(ranked.index(0, 0)), 2) << "Writer's two documents";
    EXPECT_EQ(view->totals().text(), QStringLiteral("Active 05:22:00 · Idle 00:15:00"));
    EXPECT_FALSE(view->setList().isVisible()) << "no timer sets, no list of them";
    EXPECT_FALSE(view->timeline().accessibleName().isEmpty());
    EXPECT_TRUE(view->timeline().accessibleDescription().contains(QStringLiteral("Stretches: 8")));
}

TEST_F(HistoryPage, HoveringTellsAStretchAClickSelectsItsWindowBelowAndADragARange)
{
    writeDay(kDay);
    open();
    DayTimeline& timeline = view->timeline();
    const auto pointOf = [&](std::size_t stretch) {
        const HistorySummary::Stretch& s = timeline.stretches()[stretch];
        return QPoint(int(timeline.xOf((s.startMs + s.endMs) / 2)), int(timeline.bandRect().center().y()));
    };
    QHelpEvent help(QEvent::ToolTip, pointOf(1), timeline.mapToGlobal(pointOf(1)));
    QApplication::sendEvent(&timeline, &help);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("09:40–10:05 · Browser — Docs <&> \"quoted\" · 25 min"));

    QTest::mouseClick(&timeline, Qt::LeftButton, {}, pointOf(3));
    ASSERT_EQ(timeline.selectedStretch(), std::optional<std::size_t>(3));
    const QModelIndex current = view->appList().currentIndex();
    EXPECT_EQ(current.data().toString(), QStringLiteral("report.odt"));
    EXPECT_EQ(current.parent().data().toString(), kWriter);
    EXPECT_TRUE(view->appList().isExpanded(current.parent()));

    // A press, a move and a release over the band select the time between.
    const QPoint from(int(timeline.xOf(at(kDay, 13, 0))), pointOf(0).y());
    const QPoint to(int(timeline.xOf(at(kDay, 14, 0))), pointOf(0).y());
    QTest::mousePress(&timeline, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), timeline.mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&timeline, &move);
    QTest::mouseRelease(&timeline, Qt::LeftButton, {}, to);
    ASSERT_TRUE(timeline.selectedRange());
    EXPECT_NEAR(double(timeline.selectedRange()->first - at(kDay, 13, 0)), 0.0, 60000.0);
    EXPECT_NEAR(double(timeline.selectedRange()->second - at(kDay, 14, 0)), 0.0, 60000.0);
    EXPECT_FALSE(timeline.selectedStretch()) << "a range replaces the stretch";
    EXPECT_EQ(timeline.contextMenuPolicy(), Qt::ActionsContextMenu)
        << "actions on the selection come as its menu";
}

TEST_F(HistoryPage, TheWeekHasABarADayAndAClickOnOneOpensThatDay)
{
    writeDay(kDay.addDays(-2), 100);
    writeDay(kDay, 200);
    open();
    controller->showKind(HistoryPeriod::Kind::Week);
    EXPECT_EQ(controller->period(), HistoryPeriod::week(kDay, HistoryViewController::firstDayOfWeek()));
    QApplication::processEvents();
    const DayBarsChart& bars = view->bars();
    ASSERT_EQ(bars.bars().size(), 7u);
    std::size_t monday = 0;
    while (bars.bars()[monday].date != kDay.addDays(-2))
        ++monday;
    EXPECT_DOUBLE_EQ(bars.bars()[monday].activeSeconds, 5 * 3600 + 22 * 60);
    EXPECT_DOUBLE_EQ(bars.bars()[monday].idleSeconds, 15 * 60);
    double parts = 0;
    for (const DayBarsChart::Part& part : bars.bars()[monday].parts)
        parts += part.seconds;
    EXPECT_DOUBLE_EQ(parts, bars.bars()[monday].activeSeconds);
    EXPECT_EQ(bars.bars()[monday].parts.front().name, kWriter) << "the largest at the bottom";
    EXPECT_DOUBLE_EQ(bars.bars()[monday + 1].activeSeconds, 0.0);
    EXPECT_EQ(controller->rankedApps().index(0, 1).data().toString(), QStringLiteral("07:14:00"));

    const QRectF bar = view->bars().barRect(monday);
    QTest::mouseClick(&view->bars(), Qt::LeftButton, {}, bar.center().toPoint());
    EXPECT_EQ(controller->period(), HistoryPeriod::day(kDay.addDays(-2)));
    EXPECT_FALSE(view->showsMessage());
}

TEST_F(HistoryPage, KeysAndButtonsMoveByAPeriodAndTodayComesBack)
{
    writeDay(kDay);
    open();
    QTest::keyClick(view.get(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(controller->period(), HistoryPeriod::day(kDay.addDays(-1)));
    view->timeline().setFocus();
    QTest::keyClick(&view->timeline(), Qt::Key_Left);
    EXPECT_EQ(controller->period(), HistoryPeriod::day(kDay.addDays(-2)));
    QTest::keyClick(&view->appList(), Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(controller->period(), HistoryPeriod::day(kDay.addDays(-1)));
    controller->showKind(HistoryPeriod::Kind::Month);
    EXPECT_EQ(controller->period(), HistoryPeriod::month(kDay.addDays(-1)));
    QTest::keyClick(view.get(), Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(controller->period(), HistoryPeriod::month(QDate(2026, 4, 1)));
    controller->showToday();
    EXPECT_EQ(controller->period(), HistoryPeriod::month(kDay));
    controller->showKind(HistoryPeriod::Kind::Day);
    EXPECT_EQ(controller->period(), HistoryPeriod::day(kDay)) << "the day of today, the month held it";
}

TEST_F(HistoryPage, ADayWithoutHistorySaysSoAndAnUnreadableFileGivesItsReasonAndIsLeftAsItIs)
{
    writeDay(kDay);
    open();
    controller->showPeriod(HistoryPeriod::day(kDay.addDays(-1)));
    EXPECT_TRUE(view->showsMessage());
    EXPECT_EQ(view->message(), QStringLiteral("Nothing was recorded on Tuesday, 3 March."));
    controller->showPeriod(HistoryPeriod::week(kDay.addDays(-7), Qt::Monday));
    EXPECT_EQ(view->message(), QStringLiteral("Nothing was recorded from 23/02/2026 to 01/03/2026."));

    controller.reset();
    view.reset();
    QFile::remove(path() + QStringLiteral("-wal"));
    QFile::remove(path() + QStringLiteral("-shm"));
    {
        QFile broken(path());
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        broken.write(QByteArray(4096, 'x'));
    }
    open();
    EXPECT_TRUE(view->message().startsWith(QStringLiteral("The history cannot be read: ")))
        << view->message().toStdString();
    EXPECT_TRUE(view->message().contains(path()));
    EXPECT_EQ(fileContents(path()), QByteArray(4096, 'x')) << "the file is left as it is";
}

TEST_F(HistoryPage, TheExportWritesThePageOrTheRowsOfWhatIsShown)
{
    writeDay(kDay);
    open();
    const QString html = dir.filePath(QStringLiteral("day.html"));
    const QString csv = dir.filePath(QStringLiteral("day.csv"));
    ui.savePanelAnswers = {html, csv};
    controller->exportShown(QStringLiteral("html"));
    controller->exportShown(QStringLiteral("csv"));
    ASSERT_EQ(ui.savePanels.size(), 2u);
    EXPECT_EQ(ui.savePanels[0].allowedSuffixes, QStringList{QStringLiteral("html")});
    const QString page = QString::fromUtf8(fileContents(html));
    EXPECT_TRUE(page.startsWith(QStringLiteral("<!DOCTYPE html>")));
    EXPECT_TRUE(page.contains(QStringLiteral("id=\"active\" data-seconds=\"19320.000\"")));
    EXPECT_TRUE(page.contains(QStringLiteral("Docs &lt;&amp;&gt; &quot;quoted&quot;")));
    const QStringList rows =
        QString::fromUtf8(fileContents(csv)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    EXPECT_EQ(rows.first(), QStringLiteral("Date,Application,Window,Seconds,Duration"));
    EXPECT_TRUE(rows.contains(QStringLiteral("2026-03-04,Writer,report.odt,7620,02:07:00")));
    EXPECT_TRUE(ui.errors.empty());
}

TEST_F(HistoryPage, ATimerSetLimitsThePageAndColoursTheBarsBySet)
{
    writeDay(kDay);
    sets = {{QStringLiteral("Client A"), {kWriter.toUtf8()}, 0x5959ff},
            {QStringLiteral("Research"), {(kBrowser + QStringLiteral("/News")).toUtf8()}, std::nullopt}};
    open();
    ASSERT_EQ(controller->setModel().rowCount(), 2);
    EXPECT_EQ(controller->setModel().index(0, 1).data().toString(), QStringLiteral("03:37:00"));
    EXPECT_EQ(controller->setModel().index(1, 1).data().toString(), QStringLiteral("00:15:00"));
    EXPECT_EQ(controller->setModel().index(0, 0).data(HistoryListRoles::ColorRole).value<QColor>().blue(),
              0xff)
        << "a set has its label colour";

    shownSet = 1;
    controller->timerSetsChanged();
    ASSERT_EQ(controller->rankedApps().rowCount(), 1);
    EXPECT_EQ(controller->rankedApps().index(0, 1).data().toString(), QStringLiteral("00:15:00"));
    EXPECT_TRUE(view->totals().text().endsWith(QStringLiteral("Timer set “Research”")));

    shownSet.reset();
    controller->timerSetsChanged();
    controller->showKind(HistoryPeriod::Kind::Week);
    view->colorBySet().setChecked(true);
    std::vector<QString> names;
    for (const DayBarsChart::Bar& bar : view->bars().bars()) {
        for (const DayBarsChart::Part& part : bar.parts)
            names.push_back(part.name);
    }
    EXPECT_EQ(names, (std::vector<QString>{QStringLiteral("Client A"), QStringLiteral("Research"),
                                           QStringLiteral("In no timer set")}));
}

TEST_F(HistoryPage, LabelsThatWouldTouchAreLeftOutAtAnyWidth)
{
    // A day of 25 hours with two hours of two, a week, a month and a quarter.
    const QDate autumn(2026, 10, 25);
    write({interval(1, at(autumn, 0, 10), at(autumn, 23, 50), kWriter, QStringLiteral("all day"))});
    writeDay(kDay, 10);
    open();
    for (int width : {260, 420, 760, 1400}) {
        SCOPED_TRACE(width);
        view->resize(width, 560);
        controller->showPeriod(HistoryPeriod::day(autumn));
        QApplication::processEvents();
        std::vector<DayBarsChart::Label> hours;
        for (const auto& [text, rect] : view->timeline().hourLabels())
            hours.push_back({text, rect});
        EXPECT_GE(hours.size(), 2u);
        expectApart(hours, view->timeline(), "hour");
        for (const HistoryPeriod& period : {HistoryPeriod::week(kDay, Qt::Monday), HistoryPeriod::month(kDay),
                                            HistoryPeriod::range(kDay.addDays(-89), kDay)}) {
            controller->showPeriod(period);
            QApplication::processEvents();
            const DayBarsChart& bars = view->bars();
            expectApart(bars.dayLabels(), bars, "day");
            expectApart(bars.totalLabels(), bars, "total");
            expectApart(bars.scaleLabels(), bars, "scale");
            EXPECT_FALSE(bars.dayLabels().empty());
        }
    }
}

// A view of today on a tracker that counts: each tick moves the times on,
// each write of the history is read again, and the lists keep their rows,
// selection, open rows and scroll position throughout.
// A change to a past day, and another machine's history, are read again at
// once; without them the page is as it was.
TEST_F(HistoryPage, AChangedHistoryAndAnotherMachinesAreReadAgain)
{
    const QDate yesterday = kDay.addDays(-1);
    writeDay(yesterday);
    open();
    controller->showPeriod(HistoryPeriod::day(yesterday));
    const QString before = view->totals().text();
    EXPECT_EQ(before, QStringLiteral("Active 05:22:00 · Idle 00:15:00"));
    write({interval(100, at(yesterday, 17, 0), at(yesterday, 17, 30), kMail, QStringLiteral("Inbox"))});
    controller->historyChanged();
    EXPECT_EQ(view->totals().text(), QStringLiteral("Active 05:52:00 · Idle 00:15:00"));

    QTemporaryDir otherDir;
    const QString otherPath = otherDir.filePath(QStringLiteral("other.sqlite"));
    {
        auto store = HistoryStore::open(otherPath);
        ASSERT_TRUE(store.ok());
        ASSERT_TRUE((*store)->begin().ok());
        ASSERT_TRUE((*store)
                        ->put(interval(1, at(yesterday, 20, 0), at(yesterday, 21, 0), kTerminal,
                                       QStringLiteral("laptop")))
                        .ok());
        ASSERT_TRUE((*store)->commit().ok());
    }
    auto other = HistoryStore::open(otherPath, HistoryStore::Mode::ReadOnly);
    ASSERT_TRUE(other.ok());
    controller->setOtherHistories({std::shared_ptr<HistoryStore>(std::move(*other))});
    EXPECT_EQ(view->totals().text(), QStringLiteral("Active 06:52:00 · Idle 00:15:00 · 2 machines"));
    EXPECT_EQ(view->timeline().stretches().back().window, QStringLiteral("laptop"));
    controller->setOtherHistories({});
    EXPECT_EQ(view->totals().text(), QStringLiteral("Active 05:52:00 · Idle 00:15:00"));
}

// This machine's day and two other machines' snapshots in a shared folder:
// "All machines", offered once they are found, sums them as `corvale report
// --all-machines` does, gives each machine a lane of the day with the time
// two were in use at once marked, and follows a new snapshot without
// resetting the lists.
class AllMachinesPage : public HistoryPage
{
protected:
    QString sync() const { return dir.filePath(QStringLiteral("Sync")); }

    void publish(const QString& id, const QString& name, const std::vector<HistoryInterval>& intervals)
    {
        const QString path = dir.filePath(id + QStringLiteral(".sqlite"));
        {
            auto store = HistoryStore::open(path);
            ASSERT_TRUE(store.ok()) << store.error().toStdString();
            ASSERT_TRUE((*store)->begin().ok());
            for (const HistoryInterval& made : intervals)
                ASSERT_TRUE((*store)->put(made).ok());
            ASSERT_TRUE((*store)->commit().ok());
        }
        auto store = HistoryStore::open(path, HistoryStore::Mode::ReadOnly);
        ASSERT_TRUE(store.ok());
        ASSERT_TRUE(HistoryPublisher::publish(**store, sync(), MachineIdentity{id, name}, QStringLiteral("w"),
                                              clock.nowMSecsSinceEpoch())
                        .ok());
    }

    // Until the condition holds, the page's events handled; false after ten seconds.
    static bool waitFor(const std::function<bool()>& condition)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > until)
                return false;
            QApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

#ifdef CORVALE_CLI
    // `corvale report … --all-machines --format json` of the day, on the same folder and history.
    QJsonObject reportOfAllMachines(QDate day)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("cli/config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("cli/data")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), dir.filePath(QStringLiteral("cli/cache")));
        environment.insert(QStringLiteral("CORVALE_MACHINE_ID"), QStringLiteral("desk"));
        environment.insert(QStringLiteral("TZ"), QStringLiteral("Europe/Berlin"));
        const auto corvale = [&](const QStringList& arguments) {
            QProcess process;
            process.setProcessEnvironment(environment);
            process.start(QStringLiteral(CORVALE_CLI), arguments);
            EXPECT_TRUE(process.waitForFinished(20000));
            EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
            return process.readAllStandardOutput();
        };
        corvale({QStringLiteral("settings"), QStringLiteral("syncFolder"), sync()});
        const QString date = day.toString(Qt::ISODate);
        return QJsonDocument::fromJson(
                   corvale({QStringLiteral("report"), QStringLiteral("--since"), date,
                            QStringLiteral("--until"), date, QStringLiteral("--db"),
                            dir.filePath(QStringLiteral("Corvale.cvd")), QStringLiteral("--all-machines"),
                            QStringLiteral("--format"), QStringLiteral("json")}))
            .object();
    }
#endif

    void SetUp() override
    {
        qputenv("CORVALE_MACHINE_ID", "desk");
        qputenv("XDG_CACHE_HOME", QFile::encodeName(dir.filePath(QStringLiteral("cache"))));
        ASSERT_TRUE(QDir().mkpath(sync()));
        defaults.setObject(SettingsKeys::syncFolder, PlistValue(sync()));
        defaults.setObject(SettingsKeys::machineName, PlistValue(QStringLiteral("Desk")));
    }
    void TearDown() override
    {
        if (controller && controller->machinesWatch())
            EXPECT_TRUE(waitFor([this] { return !controller->machinesWatch()->isLooking(); }));
        // Before the settings it reads go.
        controller.reset();
        view.reset();
        qunsetenv("CORVALE_MACHINE_ID");
        qunsetenv("XDG_CACHE_HOME");
    }

    UserDefaults defaults;
};

TEST_F(AllMachinesPage, SumsEveryMachineAsTheReportDoesAndFollowsNewSnapshots)
{
    writeDay(kDay);
    open(QSize(760, 560), &defaults);
    EXPECT_TRUE(view->allMachines().isHidden()) << "no other machine yet";
    // Half an hour on the laptop while this machine was in use, and an hour alone;
    // the work machine over lunch, and twenty minutes beside this one.
    publish(QStringLiteral("laptop"), QStringLiteral("Laptop"),
            {interval(1, at(kDay, 9, 0), at(kDay, 9, 30), kBrowser, QStringLiteral("Docs <&> \"quoted\"")),
             interval(2, at(kDay, 19, 0), at(kDay, 20, 0), kTerminal, QStringLiteral("laptop"))});
    publish(QStringLiteral("work"), QStringLiteral("Work"),
            {interval(1, at(kDay, 12, 30), at(kDay, 13, 0), kMail, QStringLiteral("Inbox")),
             interval(2, at(kDay, 14, 0), at(kDay, 14, 20), kWriter, QStringLiteral("letter.odt"))});
    controller->machinesWatch()->lookNow();
    ASSERT_TRUE(waitFor([this] { return !view->allMachines().isHidden(); }));
    EXPECT_EQ(view->totals().text(), QStringLiteral("Active 05:22:00 · Idle 00:15:00"))
        << "off: this machine";
    EXPECT_EQ(view->timeline().machines(), QStringList());

    view->allMachines().setChecked(true);
    EXPECT_TRUE(defaults.boolForKey(SettingsKeys::historyAllMachines));
    EXPECT_EQ(view->timeline().machines(),
              (QStringList{QStringLiteral("Desk"), QStringLiteral("Laptop"), QStringLiteral("Work")}));
    const HistorySummary& summary = controller->summary();
    EXPECT_DOUBLE_EQ(summary.activeSeconds, (5 * 60 + 22 + 30 + 60 + 30 + 20) * 60.0);
    EXPECT_EQ(view->totals().text(),
              QStringLiteral("Active 07:42:00 · Idle 00:15:00 · 3 machines · 00:50:00 on two at once"));
    ASSERT_EQ(view->timeline().overlaps().size(), 2u);
    EXPECT_EQ(view->timeline().overlaps()[0], std::make_pair(at(kDay, 9, 0), at(kDay, 9, 30)));
    EXPECT_EQ(view->timeline().overlaps()[1], std::make_pair(at(kDay, 14, 0), at(kDay, 14, 20)));
    // Each machine's stretches in its own lane, none of them joined with another machine's.
    std::map<int, int> perLane;
    for (const HistorySummary::Stretch& stretch : view->timeline().stretches()) {
        ++perLane[stretch.machine];
        const QRectF lane = view->timeline().laneRect(stretch.machine);
        const QPointF middle((view->timeline().xOf(stretch.startMs) + view->timeline().xOf(stretch.endMs)) /
                                 2,
                             lane.center().y());
        EXPECT_EQ(view->timeline().stretchAt(middle).value_or(999),
                  std::size_t(&stretch - view->timeline().stretches().data()));
    }
    EXPECT_EQ(perLane, (std::map<int, int>{{0, 8}, {1, 2}, {2, 2}}));

#ifdef CORVALE_CLI
    // The numbers are those of the command's report of all machines.
    const QJsonObject report = reportOfAllMachines(kDay);
    ASSERT_FALSE(report.isEmpty());
    EXPECT_DOUBLE_EQ(report.value(QStringLiteral("overlapSeconds")).toDouble(),
                     double(MachineOverlap::totalMs(view->timeline().overlaps())) / 1000.0);
    EXPECT_EQ(report.value(QStringLiteral("machines")).toArray().size(), 3);
    QAbstractItemModel& ranked = controller->rankedApps();
    int compared = 0;
    const QJsonArray apps = report.value(QStringLiteral("apps")).toArray();
    for (const QJsonValue app : apps) {
        const QString name = app.toObject().value(QStringLiteral("name")).toString();
        const double seconds = app.toObject().value(QStringLiteral("seconds")).toDouble();
        for (int row = 0; row < ranked.rowCount(); ++row) {
            if (ranked.index(row, 0).data().toString() != name)
                continue;
            ++compared;
            EXPECT_DOUBLE_EQ(ranked.index(row, 0).data(HistoryAppModel::SecondsRole).toDouble(), seconds)
                << name.toStdString();
        }
    }
    EXPECT_EQ(compared, ranked.rowCount()) << "every application listed is in the report";
#endif

    // The week's bar of the day sums all three.
    controller->showPeriod(HistoryPeriod::week(kDay, Qt::Monday));
    const auto day = std::find_if(summary.days.begin(), summary.days.end(),
                                  [](const HistorySummary::Day& each) { return each.date == kDay; });
    ASSERT_NE(day, summary.days.end());
    EXPECT_DOUBLE_EQ(day->activeSeconds, (5 * 60 + 22 + 30 + 60 + 30 + 20) * 60.0);

    // A new snapshot of the laptop comes: read as it arrives, the lists updated in place.
    controller->showPeriod(HistoryPeriod::day(kDay));
    QTreeView& list = view->appList();
    list.selectionModel()->setCurrentIndex(controller->rankedApps().index(0, 0),
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QSignalSpy resets(&controller->rankedApps(), &QAbstractItemModel::modelReset);
    QSignalSpy sourceResets(&controller->appModel(), &QAbstractItemModel::modelReset);
    publish(QStringLiteral("laptop"), QStringLiteral("Laptop"),
            {interval(3, at(kDay, 20, 0), at(kDay, 20, 30), kTerminal, QStringLiteral("laptop"))});
    ASSERT_TRUE(waitFor([this] {
        return controller->appModel().indexOf(kTerminal).data(HistoryAppModel::SecondsRole).toDouble() ==
               (40 + 60 + 30) * 60.0;
    })) << "the folder's change is followed";
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(sourceResets.count(), 0);
    EXPECT_EQ(list.currentIndex().data().toString(), kWriter) << "the selection stays";

    for (const auto& [palette, tone] :
         {std::pair{QPalette(), QStringLiteral("light")}, std::pair{darkPalette(), QStringLiteral("dark")}}) {
        view->setPalette(palette);
        QApplication::processEvents();
        shoot(*view, QStringLiteral("machines-day-") + tone);
        shoot(*view, QStringLiteral("machines-day-") + tone + QStringLiteral("-2x"), 2.0);
    }
    view->setPalette(QPalette());
    view->resize(360, 520);
    QApplication::processEvents();
    shoot(*view, QStringLiteral("machines-day-narrow"));

    // Off again: this machine alone, in one band.
    view->allMachines().setChecked(false);
    EXPECT_EQ(view->totals().text(), QStringLiteral("Active 05:22:00 · Idle 00:15:00"));
    EXPECT_EQ(view->timeline().machines(), QStringList());
    // No shared folder: the switch goes.
    defaults.setObject(SettingsKeys::syncFolder, PlistValue(QString()));
    controller->machinesWatch()->lookNow();
    EXPECT_TRUE(view->allMachines().isHidden());
}

TEST_F(HistoryPage, AViewOfTodayFollowsTheTrackerWithoutResettingItsLists)
{
    writeDay(kDay);
    EngineRig rig;
    rig.clock.jumpWallClock(double(clock.now().toMSecsSinceEpoch() - rig.clock.now().toMSecsSinceEpoch()) /
                            1000.0);
    rig.desktop.followClock(rig.clock);
    auto store = HistoryStore::open(path());
    ASSERT_TRUE(store.ok());
    auto recorder = std::make_unique<HistoryRecorder>(
        std::move(*store), rig.clock, [](const QString&) {}, 30.0);
    rig.tracker->setBookingListener(recorder.get());

    view = std::make_unique<HistoryView>();
    controller = std::make_unique<HistoryViewController>(
        *view, HistoryViewServices{rig.clock, ui, [this] { return path(); },
                                   [] { return std::vector<HistoryTimerSet>{}; },
                                   [] { return std::optional<std::size_t>(); }, nullptr});
    QAbstractItemModelTester tester(&controller->rankedApps(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    controller->setRecorder(recorder.get());
    view->resize(640, 300);
    view->show();
    controller->setShown(true);
    ASSERT_TRUE(controller->isLive());

    QTreeView& list = view->appList();
    const QModelIndex writer = controller->rankedApps().index(0, 0);
    list.expand(writer);
    list.selectionModel()->setCurrentIndex(controller->rankedApps().index(1, 0, writer),
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QApplication::processEvents();
    list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum());
    const int scrolled = list.verticalScrollBar()->value();
    QSignalSpy resets(&controller->rankedApps(), &QAbstractItemModel::modelReset);
    QSignalSpy sourceResets(&controller->appModel(), &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&controller->rankedApps(), &QAbstractItemModel::rowsInserted);

    rig.bringToFront(kEditor, QStringLiteral("Draft"));
    rig.makeController().runControl().startTimer();
    double before = 0;
    for (int second = 0; second < 75; ++second) {
        rig.wait(1.0);
        controller->tick();
        QApplication::processEvents(); // the history's writes, read again
        const QModelIndex editor = controller->appModel().indexOf(kEditor.name);
        ASSERT_TRUE(editor.isValid()) << second;
        const double seconds = editor.data(HistoryAppModel::SecondsRole).toDouble();
        EXPECT_NEAR(seconds, second + 1.0, 0.15) << "one tick's worth a second, at " << second;
        EXPECT_GE(seconds, before);
        before = seconds;
    }
    recorder->flush();
    QApplication::processEvents();
    controller->historyWritten();
    EXPECT_NEAR(controller->appModel().indexOf(kEditor.name).data(HistoryAppModel::SecondsRole).toDouble(),
                75.0, 0.15)
        << "what was written and what was not, each once";
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(sourceResets.count(), 0);
    EXPECT_EQ(inserted.count(), 1) << "the new application's row, once";
    EXPECT_EQ(list.currentIndex().data().toString(), QStringLiteral("letter.odt")) << "the selection stays";
    EXPECT_TRUE(list.isExpanded(list.currentIndex().parent()));
    EXPECT_EQ(list.verticalScrollBar()->value(), scrolled) << "so does the scroll position";
    EXPECT_EQ(view->timeline().stretches().back().app, kEditor.name);
    ASSERT_TRUE(view->timeline().span().endMs >= rig.clock.nowMSecsSinceEpoch());

    controller.reset();
    rig.tracker->setBookingListener(nullptr);
}

TEST_F(HistoryPage, ScreenshotsOfTheDayAndTheWeekInLightAndDarkAndAtTwiceTheScale)
{
    writeDay(kDay);
    writeDay(kDay.addDays(-2), 100);
    writeDay(kDay.addDays(-1), 200);
    sets = {{QStringLiteral("Client A"), {kWriter.toUtf8()}, 0x5959ff},
            {QStringLiteral("Research"), {(kBrowser + QStringLiteral("/News")).toUtf8()}, std::nullopt}};
    open();
    for (const auto& [palette, tone] :
         {std::pair{QPalette(), QStringLiteral("light")}, std::pair{darkPalette(), QStringLiteral("dark")}}) {
        view->setPalette(palette);
        controller->showPeriod(HistoryPeriod::day(kDay));
        QApplication::processEvents();
        shoot(*view, QStringLiteral("day-") + tone);
        shoot(*view, QStringLiteral("day-") + tone + QStringLiteral("-2x"), 2.0);
        controller->showPeriod(HistoryPeriod::week(kDay, Qt::Monday));
        QApplication::processEvents();
        shoot(*view, QStringLiteral("week-") + tone);
        shoot(*view, QStringLiteral("week-") + tone + QStringLiteral("-2x"), 2.0);
        controller->showPeriod(HistoryPeriod::month(kDay));
        QApplication::processEvents();
        shoot(*view, QStringLiteral("month-") + tone);
    }
    view->setPalette(QPalette());
    view->resize(360, 520);
    controller->showPeriod(HistoryPeriod::day(kDay));
    QApplication::processEvents();
    shoot(*view, QStringLiteral("day-narrow"));
    controller->showPeriod(HistoryPeriod::month(kDay));
    QApplication::processEvents();
    shoot(*view, QStringLiteral("month-narrow"));
}

} // namespace
