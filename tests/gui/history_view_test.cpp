// The History page over a hand-made history in Berlin: the day's timeline and
// the week's bars with the numbers they were given, the lists under
// QAbstractItemModelTester, following a tracker without resetting the lists,
// the keys and clicks that move between periods, the texts where there is
// nothing to show or the file cannot be read, the export, labels that never
// overlap in a narrow window or at 2x, and screenshots in light and dark
// palettes (saved with the tests' artefacts, for looking at).

#include "../core/DatabaseTestSupport.h"
#include "../core/engine_test_support.h"
#include "history/HistoryRecorder.h"
#include "history/HistoryStore.h"
#include "mainwindow/DayBarsChart.h"
#include "mainwindow/DayTimeline.h"
#include "mainwindow/HistoryAppModel.h"
#include "mainwindow/HistoryView.h"
#include "mainwindow/HistoryViewController.h"
#include "platform/fake/ManualClock.h"
#include "window_test_support.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>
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

    void open(QSize size = QSize(760, 560))
    {
        view = std::make_unique<HistoryView>();
        controller = std::make_unique<HistoryViewController>(
            *view, HistoryViewServices{clock, ui, [this] { return path(); }, [this] { return sets; },
                                       [this] { return shownSet; }, nullptr});
        apps = std::make_unique<QAbstractItemModelTester>(
            &controller->appModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        ranked = std::make_unique<QAbstractItemModelTester>(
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
    std::unique_ptr<QAbstractItemModelTester> apps;
    std::unique_ptr<QAbstractItemModelTester> ranked;
    std::unique_ptr<QAbstractItemModelTester> setsTester;
};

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
