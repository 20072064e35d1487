// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The time cell drawn the quick way looks as the style draws any cell: the
// same pixels in the light and the dark palette, selected or not, in a window
// in front or behind, with and without alternate rows, disabled, and with a
// column too narrow for the text (elided by the style).

#include "mainwindow/CVTimeCell.h"
#include "mainwindow/ClockTextMetrics.h"
#include "window_test_support.h"

#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace corvale;
using namespace corvale::testing;

namespace {

struct CellLook
{
    const char* what;
    const char* style;
    bool dark;
    bool focused;
    bool alternate;
    bool enabled;
    int timeColumnWidth;
};

void PrintTo(const CellLook& look, std::ostream* out)
{
    *out << look.what;
}

class TimeCellTest : public ::testing::TestWithParam<CellLook>
{
protected:
    TimeCellTest()
    {
        model.setColumnCount(2);
        const QStringList times{"00:00:07", "01:02:03", "12:34:56", "00:59:59"};
        for (int row = 0; row < times.size(); ++row) {
            auto* time = new QStandardItem(times[row]);
            time->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            model.appendRow({new QStandardItem(QStringLiteral("Program %1").arg(row)), time});
        }
        view.setModel(&model);
        view.setUniformRowHeights(true);
        view.setAllColumnsShowFocus(true);
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        view.setSelectionMode(QAbstractItemView::ExtendedSelection);
        view.resize(320, 160);
    }

    // The outline's time column as the user sees it, drawn by the delegate.
    QImage timeColumn(QAbstractItemDelegate* delegate)
    {
        view.setItemDelegateForColumn(1, delegate);
        view.viewport()->update();
        QApplication::processEvents();
        const QImage shot = view.viewport()->grab().toImage();
        return shot.copy(view.header()->sectionViewportPosition(1), 0, view.header()->sectionSize(1),
                         shot.height());
    }

    QStandardItemModel model;
    QTreeView view;
};

TEST_P(TimeCellTest, LooksAsTheStyledCell)
{
    const CellLook& look = GetParam();
    std::unique_ptr<QStyle> style(QStyleFactory::create(QLatin1String(look.style)));
    ASSERT_TRUE(style) << look.style;
    view.setStyle(style.get());
    view.setPalette(look.dark ? darkPalette() : QApplication::palette());
    view.setAlternatingRowColors(look.alternate);
    view.setEnabled(look.enabled);
    view.header()->setStretchLastSection(false);
    view.header()->resizeSection(0, 320 - 20 - look.timeColumnWidth);
    view.header()->resizeSection(1, look.timeColumnWidth);
    view.show();
    if (look.focused) {
        view.activateWindow();
        view.setFocus();
    }
    view.selectionModel()->select(model.index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view.selectionModel()->setCurrentIndex(model.index(2, 1), QItemSelectionModel::NoUpdate);
    view.selectionModel()->select(model.index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QStyledItemDelegate styled;
    CVTimeCell quick;
    const QImage expected = timeColumn(&styled);
    const QImage drawn = timeColumn(&quick);
    const QString folder = qEnvironmentVariable("CORVALE_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        expected.save(folder + QStringLiteral("/time-cell-%1-styled.png").arg(QLatin1String(look.what)));
        drawn.save(folder + QStringLiteral("/time-cell-%1-quick.png").arg(QLatin1String(look.what)));
    }
    ASSERT_EQ(drawn.size(), expected.size());
    int differing = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            differing += drawn.pixel(x, y) != expected.pixel(x, y);
    EXPECT_EQ(differing, 0) << look.what;
    view.setItemDelegateForColumn(1, nullptr);
    view.setStyle(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Looks, TimeCellTest,
    ::testing::Values(CellLook{"fusion-light", "Fusion", false, false, false, true, 100},
                      CellLook{"fusion-light-focused", "Fusion", false, true, false, true, 100},
                      CellLook{"fusion-dark", "Fusion", true, false, false, true, 100},
                      CellLook{"fusion-dark-focused-alternate", "Fusion", true, true, true, true, 100},
                      CellLook{"fusion-disabled", "Fusion", false, false, false, false, 100},
                      CellLook{"fusion-narrow", "Fusion", false, true, false, true, 40},
                      CellLook{"windows-light-focused-alternate", "Windows", false, true, true, true, 100},
                      CellLook{"windows-dark", "Windows", true, false, false, true, 100}),
    [](const ::testing::TestParamInfo<CellLook>& param) {
        return QString::fromLatin1(param.param.what)
            .replace(QLatin1Char('-'), QLatin1Char('_'))
            .toStdString();
    });

} // namespace

TEST(ClockTextMetricsTest, OnlyATextWhoseDigitsAloneChangedKeepsItsWidth)
{
    QFont font = QApplication::font();
    ClockTextMetrics widths;
    const bool oneWidth = [&] {
        const QFontMetricsF metrics(font);
        return metrics.horizontalAdvance(QStringLiteral("00:00:00")) ==
               metrics.horizontalAdvance(QStringLiteral("11:11:11"));
    }();
    struct Case
    {
        const char* before;
        const char* after;
        bool same;
    };
    for (const Case& c :
         {Case{"00:00:09", "00:00:09", true}, Case{"00:00:09", "00:00:10", oneWidth},
          Case{"99:59:59", "100:00:00", false}, Case{"total 00:00:09", "found 00:00:09", false},
          Case{"00:00:09", "00.00.09", false}})
        EXPECT_EQ(widths.sameWidth(font, QLatin1String(c.before), QLatin1String(c.after)), c.same)
            << c.before << " -> " << c.after;
}
