// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "mainwindow/FocusedSelection.h"

#include <QApplication>
#include <QStyleOptionViewItem>
#include <QWidget>

namespace corvale {

void FocusedSelection::apply(QStyleOptionViewItem& option)
{
    const QWidget* view = option.widget;
    if (!view || !option.state.testFlag(QStyle::State_Selected))
        return;
    const QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == view || view->isAncestorOf(focus)))
        return;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const QColor highlight = option.palette.color(group, QPalette::Highlight);
        const QColor base = option.palette.color(group, QPalette::Base);
        // About a third of the highlight over the background.
        const auto mix = [](float a, float b) { return a * 0.35f + b * 0.65f; };
        option.palette.setColor(group, QPalette::Highlight,
                                QColor::fromRgbF(mix(highlight.redF(), base.redF()),
                                                 mix(highlight.greenF(), base.greenF()),
                                                 mix(highlight.blueF(), base.blueF())));
        option.palette.setColor(group, QPalette::HighlightedText,
                                option.palette.color(group, QPalette::Text));
    }
}

} // namespace corvale
