// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The sum of times below the outline, with the icon of what is summed. A
// click, Return or Space clears the outline's selection, so the sum returns
// to the whole view; its menu (right-click, the Menu key, Shift+F10) and
// Ctrl+C while it has the keyboard copy the sum. It draws its icon and text
// itself, so that a screen reader meets one button named with the sum in
// words, which reads anew at most once a minute, and no label renamed every
// second.

#include "Classes/SumOfTimes.h"
#include "mainwindow/ClockTextMetrics.h"

#include <QWidget>

namespace corvale {

class SumOfTimesLabel : public QWidget, public SumOfTimesView
{
    Q_OBJECT

public:
    explicit SumOfTimesLabel(QWidget* parent = nullptr);

    // SumOfTimesView
    void setSumText(const QString& text) override;
    void setSumIcon(const QString& imageName) override;
    void setSpokenSum(const QString& text) override;

    QString sumText() const { return m_text; }
    const QString& sumIconName() const { return m_iconName; }

    // What a click does: announces clicked().
    void activate();
    // The menu with "Copy Sum of Times", at a point of the screen.
    void showMenu(const QPoint& globalPosition);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    void clicked();
    void copyRequested();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QRect textRect() const;

    QString m_text;
    QString m_iconName;
    QPixmap m_icon;
    int m_textWidth = 0;
    ClockTextMetrics m_textWidths;
};

} // namespace corvale
