// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// One of the seven buttons that pick a project's colour: no colour (the
// "SmartMenu-NoLabel" image) or one of the six label discs. A frame marks
// the project's own colour and, fainter, the button under the mouse; a
// disabled button ("All Timers" shown) draws at half strength, shows neither
// frame and ignores clicks. Tab and the arrow keys reach the buttons, a ring
// marks the one with the keyboard, Space or Return picks it; a screen reader
// meets a checkable button, checked for the project's colour.

#include <QAbstractButton>
#include <array>

namespace corvale {

class CVLabelViewController;

class CVLabelButton : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int kSide = 20;
    static constexpr qreal kSelectedFrameAlpha = 0.3;
    static constexpr qreal kHoverFrameAlpha = 0.75;

    explicit CVLabelButton(QWidget* parent = nullptr);

    CVLabelViewController* labelViewController() const { return m_labelViewController; }
    void setLabelViewController(CVLabelViewController* controller) { m_labelViewController = controller; }

    int colorTag() const { return m_colorTag; }
    void setColorTag(int tag);
    // Ignored while disabled.
    void setSelectedColor(bool selected);
    bool selectedColor() const { return m_selectedColor; }
    // Clears the selection and the hover mark, then enables or disables.
    void setLabelEnabled(bool enabled);

    // The frame's alpha as drawn now (0: no frame) and the content's strength.
    qreal frameAlpha() const;
    qreal strength() const { return isEnabled() ? 1.0 : 0.5; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // The controller marks the chosen button; a click alone checks nothing.
    void nextCheckState() override {}

private:
    CVLabelViewController* m_labelViewController = nullptr;
    int m_colorTag = 0;
    std::array<qreal, 4> m_colorComps{0, 0, 0, 0};
    bool m_mouseOver = false;
    bool m_selectedColor = false;
};

} // namespace corvale
