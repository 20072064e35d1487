// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The sum of times below the outline, with the icon of what is summed. A
// click clears the outline's selection, so the sum returns to the whole view.

#include "Classes/SumOfTimes.h"
#include "mainwindow/ClockTextMetrics.h"

#include <QLabel>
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

    QString sumText() const { return m_text->text(); }
    const QString& sumIconName() const { return m_iconName; }

Q_SIGNALS:
    void clicked();
    void copyRequested();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showIcon();

    QLabel* m_icon;
    QLabel* m_text;
    QString m_iconName;
    ClockTextMetrics m_textWidths;
};

} // namespace corvale
