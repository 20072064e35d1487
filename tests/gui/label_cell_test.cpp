// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The name cell: where its pieces go for the cases a row can be in, and that
// the delegate really draws them (marks, discs, artwork at 1x and 2x).

#include "mainwindow/ArtworkImages.h"
#include "mainwindow/CVTableLabelCell.h"
#include "mainwindow/LabelCellLayout.h"
#include "mainwindow/LabelCellRoles.h"

#include <QPainter>
#include <QStandardItemModel>
#include <gtest/gtest.h>

using namespace corvale;

namespace {

const LabelCellImages kImages{QSizeF(16, 16), QSizeF(16, 16), QSizeF(14, 16), QSizeF(14, 16)};
const QRectF kFrame(10, 40, 200, 20); // right edge 210

struct CellCase
{
    const char* what;
    LabelCellState state;
    QRectF text;
    QString rightImage;
    std::vector<std::pair<int, QPointF>> discs; // tag, top-left
};

class LabelCellLayoutTest : public ::testing::TestWithParam<CellCase>
{
};

TEST_P(LabelCellLayoutTest, PutsEachPieceInItsPlace)
{
    const CellCase& c = GetParam();
    const LabelCellLayout cell = LabelCellLayout::layout(kFrame, c.state, kImages);
    EXPECT_EQ(cell.text, c.text) << c.what;
    EXPECT_EQ(cell.rightImageName, c.rightImage) << c.what;
    if (!c.rightImage.isEmpty())
        EXPECT_EQ(cell.rightImage, QRectF(196, 42, 14, 16))
            << c.what << ": right edge at the cell's, centred";
    ASSERT_EQ(cell.discs.size(), c.discs.size()) << c.what;
    for (std::size_t i = 0; i < c.discs.size(); ++i) {
        EXPECT_EQ(cell.discs[i].tag, c.discs[i].first) << c.what;
        EXPECT_EQ(cell.discs[i].square, QRectF(c.discs[i].second, QSizeF(12, 12))) << c.what;
    }
}

LabelCellState state(const std::function<void(LabelCellState&)>& set)
{
    LabelCellState s;
    set(s);
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LabelCellLayoutTest,
    ::testing::Values(CellCase{"a plain row", {}, kFrame, {}, {}},
                      CellCase{"two projects' discs take one room of 18",
                               state([](auto& s) {
                                   s.tags = std::vector<int>{5, 2};
                               }),
                               QRectF(10, 40, 182, 20),
                               {},
                               {{2, QPointF(193, 44)}, {5, QPointF(178, 44)}}},
                      CellCase{"a frozen row keeps its mark and puts the discs left of it",
                               state([](auto& s) {
                                   s.frozen = true;
                                   s.tags = std::vector<int>{2};
                               }),
                               QRectF(10, 40, 200 - 18 - 17, 20),
                               LabelCellLayout::kFrozenMarkImage,
                               {{2, QPointF(196 - 17, 44)}}},
                      CellCase{"the hover row of a node that can be frozen shows the freeze action",
                               state([](auto& s) {
                                   s.onHoverRow = true;
                                   s.supportsFreeze = true;
                               }),
                               QRectF(10, 40, 183, 20),
                               LabelCellLayout::kFreezeActionImage,
                               {}},
                      CellCase{"a pruned application row never shows the freeze action",
                               state([](auto& s) { s.onHoverRow = true; }),
                               kFrame,
                               {},
                               {}},
                      CellCase{"a frozen hover row shows the mark, not the action",
                               state([](auto& s) {
                                   s.frozen = true;
                                   s.onHoverRow = true;
                                   s.supportsFreeze = true;
                               }),
                               QRectF(10, 40, 183, 20),
                               LabelCellLayout::kFrozenMarkImage,
                               {}},
                      CellCase{"a window row: icon first, the text keeps its right edge",
                               state([](auto& s) { s.showWindowIcon = true; }),
                               QRectF(29, 40, 181, 20),
                               {},
                               {}},
                      CellCase{"a project of tag 0 reserves no room",
                               state([](auto& s) { s.tags = std::vector<int>{0}; }),
                               kFrame,
                               {},
                               {{0, QPointF(193, 44)}}},
                      CellCase{"an empty tag set still reserves the room",
                               state([](auto& s) { s.tags = std::vector<int>{}; }),
                               QRectF(10, 40, 182, 20),
                               {},
                               {}},
                      CellCase{"a project row: its icon 6 in, the text 7 after it",
                               state([](auto& s) { s.iconType = 2; }),
                               QRectF(39, 40, 171, 20),
                               {},
                               {}}));

TEST(LabelCellListIconTest, SelectedRowsTakeTheSelectedVariant)
{
    const std::vector<std::tuple<int, bool, QString>> cases = {
        {1, false, "sidebar_alltimers"},
        {1, true, "sidebar_alltimers_selected"},
        {2, false, "sidebar_project"},
        {2, true, "sidebar_project_selected"},
        {0, true, ""},
        {3, false, ""},
    };
    for (const auto& [type, selected, image] : cases) {
        LabelCellState s;
        s.iconType = type;
        s.selected = selected;
        EXPECT_EQ(LabelCellLayout::layout(kFrame, s, kImages).listIconName, image) << type << selected;
    }
}

TEST(ArtworkTest, EveryNamedImageExistsAndIsCrispAtTwiceTheSize)
{
    const QStringList names = {"CellSubtimer",
                               "CellStopToBookmark",
                               "CellFrozenBookmark",
                               "sidebar_alltimers",
                               "sidebar_alltimers_selected",
                               "sidebar_project",
                               "sidebar_project_selected",
                               "sidebar-time-total",
                               "sidebar-time-project",
                               "sidebar-time-selection",
                               "sidebar-time-found",
                               "sidebar-time-foundselection",
                               "ToolbarStart",
                               "ToolbarPause",
                               "MenuBar-Active",
                               "MenuBar-Idle",
                               "MenuBar-Pressed",
                               "Display-Both",
                               "Display-Dock",
                               "Display-Dock-Hide",
                               "Display-Dock-Show",
                               "Display-Menubar",
                               "Display-Menubar-Hide",
                               "Display-Menubar-Show",
                               "SmartMenu-NoLabel"};
    for (const QString& name : names) {
        const QSizeF size = ArtworkImages::size(name);
        ASSERT_FALSE(size.isEmpty()) << name.toStdString();
        const QPixmap twice = ArtworkImages::pixmap(name, 2.0, Qt::black);
        EXPECT_EQ(twice.size(), (size * 2).toSize()) << name.toStdString() << ": rendered, not scaled up";
        EXPECT_EQ(twice.devicePixelRatio(), 2.0);
    }
    EXPECT_FALSE(ArtworkImages::applicationIcon().pixmap(256).isNull());
}

TEST(LabelCellPaintTest, DrawsTheFrozenMarkAndTheDiscsOfTheRowsProjects)
{
    QStandardItemModel items(1, 1);
    const QModelIndex index = items.index(0, 0);
    items.setData(index, QStringLiteral("Report"), Qt::DisplayRole);
    items.setData(index, true, LabelCellRoles::FrozenRole);
    items.setData(index, true, LabelCellRoles::HasColorTagsRole);
    items.setData(index, QVariant::fromValue(QList<int>{2}), LabelCellRoles::ColorTagsRole);

    for (const qreal ratio : {1.0, 2.0}) {
        QImage image((QSize(200, 20) * ratio), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 200, 20);
        option.state = QStyle::State_Enabled;
        option.palette = QPalette(Qt::black, Qt::white);
        {
            QPainter painter(&image);
            CVTableLabelCell().paint(&painter, option, index);
        }
        const LabelCellLayout cell = CVTableLabelCell::layoutFor(option, index);
        const auto at = [&](QPointF p) { return image.pixelColor((p * ratio).toPoint()); };
        const QColor mark =
            at(cell.rightImage.topLeft() + QPointF(5, 2.5)); // the ribbon, above its snowflake
        EXPECT_GT(mark.blue(), mark.red() + 60) << "the frozen mark is blue, at " << ratio << "x";
        ASSERT_EQ(cell.discs.size(), 1u);
        const QColor disc = at(cell.discs[0].square.center());
        EXPECT_GT(disc.red(), disc.blue() + 100) << "the tag 2 disc is orange, at " << ratio << "x";
    }
}

} // namespace

namespace {

// The darkest pixel of the text drawn for a row, on white.
int darkestTextPixel(QStandardItemModel& items)
{
    QImage image(QSize(200, 20), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 200, 20);
    option.state = QStyle::State_Enabled;
    option.palette = QPalette(Qt::black, Qt::white);
    {
        QPainter painter(&image);
        CVTableLabelCell().paint(&painter, option, items.index(0, 0));
    }
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    return darkest;
}

TEST(LabelCellPaintTest, OnlyTheRecordedNameOfARenamedRowIsGrey)
{
    QStandardItemModel items(1, 1);
    items.setData(items.index(0, 0), QStringLiteral("All Timers"), Qt::DisplayRole);
    EXPECT_LT(darkestTextPixel(items), 60) << "a row without a recorded name is drawn in the text colour";

    items.setData(items.index(0, 0), QStringLiteral("W – Writer"), Qt::DisplayRole);
    items.setData(items.index(0, 0), 0, LabelCellRoles::OriginalSuffixRole);
    EXPECT_GT(darkestTextPixel(items), 90) << "everything from the shown name's end on is grey";
}

} // namespace
