// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The question on return in the main window, with no notification server:
// the banner shows while asked, with the same answers, in the window above its
// content; its buttons answer, and it is readable in light and dark palettes
// (CORVALE_SCREENSHOT_DIR keeps the screenshots for a person to look at).

#include "history/ReturnQuestion.h"
#include "mainwindow/CVWindow.h"
#include "mainwindow/ReturnBanner.h"
#include "window_test_support.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace corvale;
using namespace corvale::testing;

namespace {

class ReturnBannerTest : public ::testing::Test
{
protected:
    ReturnBannerTest()
    {
        qputenv("TZ", "UTC");
        rig.defaults.setInteger(SettingsKeys::askAfterIdleMinutes, 10);
        CorvaleDocument& document = rig.launch();
        question = std::make_unique<ReturnQuestion>(
            document.tracker(), rig.defaults, nullptr,
            [this](const TimeAmender::Request& request) -> Result<HistoryAmend> {
                amended.push_back(request);
                return HistoryAmend{};
            },
            [this](std::int64_t from, std::int64_t to) {
                opened = {from, to};
            });
        banner = new ReturnBanner(*question);
        window.addBanner(banner);
        window.resize(900, 420);
        window.show();
        QApplication::processEvents();
    }
    void away(const char* from, const char* to)
    {
        const auto at = [](const char* time) {
            return QDateTime(QDate(2026, 3, 10), QTime::fromString(QString::fromLatin1(time)), Qt::UTC)
                .toMSecsSinceEpoch();
        };
        question->didReturnFromIdle(
            {at(from), at(to), QStringLiteral("Writer"), QStringLiteral("report.odt")});
        QApplication::processEvents();
    }
    QToolBar& bar() { return *window.findChild<QToolBar*>(QStringLiteral("bannerBar")); }

    DocumentRig rig;
    std::unique_ptr<ReturnQuestion> question;
    CVWindow window; // with the banner, goes before the question
    ReturnBanner* banner = nullptr;
    std::vector<TimeAmender::Request> amended;
    std::optional<std::pair<std::int64_t, std::int64_t>> opened;
};

} // namespace

TEST_F(ReturnBannerTest, ShowsWhileAskedAndEachButtonAnswers)
{
    EXPECT_FALSE(bar().isVisible()) << "nothing asked: no banner";
    struct Case
    {
        const char* what;
        std::function<QPushButton&()> button;
        std::size_t amends;
        bool opens;
    };
    const Case cases[] = {
        {"Keep as Idle", [&]() -> QPushButton& { return banner->keepButton(); }, 0, false},
        {"Count for", [&]() -> QPushButton& { return banner->countButton(); }, 2, false},
        {"Choose…", [&]() -> QPushButton& { return banner->chooseButton(); }, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        amended.clear();
        opened.reset();
        away("14:02", "14:25");
        away("14:40", "15:05");
        ASSERT_TRUE(bar().isVisible());
        ASSERT_TRUE(banner->isVisible());
        EXPECT_TRUE(banner->text().text().contains(QStringLiteral("Away 14:02–14:25 and 14:40–15:05")))
            << banner->text().text().toStdString();
        EXPECT_EQ(banner->countButton().text(), QStringLiteral("Count for Writer — report.odt"));
        EXPECT_TRUE(banner->chooseButton().isVisible());
        // Above the content, never over it.
        EXPECT_LE(bar().geometry().bottom(), window.centralWidget()->geometry().top());
        QTest::mouseClick(&c.button(), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_FALSE(bar().isVisible());
        EXPECT_EQ(amended.size(), c.amends);
        EXPECT_EQ(opened.has_value(), c.opens);
    }
}

TEST_F(ReturnBannerTest, ReadsInTheLightAndTheDarkPalette)
{
    const QString folder = qEnvironmentVariable("CORVALE_SCREENSHOT_DIR");
    away("14:02", "14:25");
    const QPalette light = QApplication::palette();
    for (const auto& [name, palette] : {std::pair{"light", light}, std::pair{"dark", darkPalette()}}) {
        QApplication::setPalette(palette);
        QApplication::processEvents();
        const QImage shot = window.grab().toImage();
        if (!folder.isEmpty())
            shot.save(folder + QStringLiteral("/banner-%1.png").arg(QLatin1String(name)));
        // The words stand apart from the banner's own background.
        const QRect words(banner->text().mapTo(&window, QPoint(0, 0)), banner->text().size());
        double darkest = 1.0;
        double lightest = 0.0;
        for (int y = words.top(); y <= words.bottom(); ++y) {
            for (int x = words.left(); x <= words.right(); ++x) {
                const double l = shot.pixelColor(x, y).lightnessF();
                darkest = std::min(darkest, l);
                lightest = std::max(lightest, l);
            }
        }
        EXPECT_GT(lightest - darkest, 0.5) << name;
    }
    QApplication::setPalette(light);
}
