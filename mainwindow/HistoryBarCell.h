// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Draws a name cell of the history's lists: the colour the chart gives the
// row as a disc, the name, and under it a bar as long as the row's share of
// the largest. A window row draws its bar in its application's colour,
// lighter, without the disc. The colour and the share come from the
// HistoryListRoles of the model.

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

namespace corvale {

class HistoryBarCell : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit HistoryBarCell(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static constexpr int kBarHeight = 4;

private:
    // The name shortened to the width, laid out once for the font.
    const QStaticText& staticText(const QString& text, const QFont& font, int width) const;

    mutable QHash<QString, QStaticText> m_texts;
    mutable QFont m_font;
};

} // namespace corvale
