// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// A one-line label that shortens its text with an ellipsis to the width it
// is given instead of asking for the width of the whole text, so that a
// long title never widens a narrow window, and a new text (a time that
// counts on) is drawn again without laying the window out again. The whole
// text is its tooltip and its accessible name.

#include <QWidget>

namespace corvale {

class ElidedLabel : public QWidget
{
    Q_OBJECT

public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    void setText(const QString& text);
    const QString& text() const { return m_text; }
    // The text as drawn at the present width.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString m_text;
    QString m_shown; // shortened to the width
};

} // namespace corvale
