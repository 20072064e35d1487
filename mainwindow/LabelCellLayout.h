// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Where the name cell of a row puts its pieces: the list icon (project list),
// the window icon, the text, the freeze action or frozen mark at the right
// end, and the colour discs of the row's projects right to left from there.
// Pure geometry in device-independent pixels, so the table of cases is
// checked without drawing.

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>
#include <vector>

namespace corvale {

struct LabelCellState
{
    int iconType = 0; // 0 none, 1 "All Timers", 2 a project
    bool selected = false;
    bool showWindowIcon = false;
    bool frozen = false;
    bool supportsFreeze = false;
    bool onHoverRow = false;
    // Absent: the row carries no tag set (a project view, or no project lists the node).
    std::optional<std::vector<int>> tags;
};

// The image sizes the layout works with.
struct LabelCellImages
{
    QSizeF listIcon;
    QSizeF windowIcon;
    QSizeF freezeAction;
    QSizeF frozenMark;

    // The sizes of the program's own images.
    static LabelCellImages artwork();
};

struct LabelCellLayout
{
    static inline const QString kWindowIconImage = QStringLiteral("CellSubtimer");
    static inline const QString kFreezeActionImage = QStringLiteral("CellStopToBookmark");
    static inline const QString kFrozenMarkImage = QStringLiteral("CellFrozenBookmark");
    static constexpr qreal kDiscSize = 12.0;

    QString listIconName; // empty: none
    QRectF listIcon;
    QRectF windowIcon; // null: none
    QRectF text;
    QString rightImageName; // the freeze action, the frozen mark, or empty
    QRectF rightImage;
    struct Disc
    {
        int tag;
        QRectF square;
    };
    std::vector<Disc> discs;

    static LabelCellLayout layout(const QRectF& frame, const LabelCellState& state,
                                  const LabelCellImages& images = LabelCellImages::artwork());
    static QString imageForListIcon(int iconType, bool selected);
};

} // namespace corvale
