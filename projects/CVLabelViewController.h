// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The colour entry of a menu: a title and the row of seven label buttons (no
// colour and the six colours) for the project shown. A click on an enabled
// button marks it, closes the menu and gives the project that colour; while
// "All Timers" is shown every button is disabled and a click does nothing.
// The same seven colours are also checkable actions, for a menu of their own:
// the way to a colour with the keyboard alone and with a screen reader, which
// sees a row of buttons inside a menu as one unnamed entry.

#include "projects/LabelViewControlling.h"

#include <QWidget>
#include <array>

class QAction;
class QLabel;

namespace corvale {

class CVLabelButton;

class CVLabelViewController : public QWidget, public LabelViewControlling
{
    Q_OBJECT

public:
    static constexpr int kButtonCount = 7;

    // The menu entry (usually a QWidgetAction) whose widget this is; its
    // menus close when a colour is chosen. Not owned.
    explicit CVLabelViewController(QAction* menuItem = nullptr, QWidget* parent = nullptr);

    const std::array<CVLabelButton*, kButtonCount>& labels() const { return m_labels; }
    CVLabelButton* buttonForTag(int tag) const;
    // The colours as exclusive checkable actions, in the buttons' order.
    const std::array<QAction*, kButtonCount>& colourActions() const { return m_actions; }
    // The colour's name, as its button and its action say it.
    static QString colourName(int tag);
    // Hands the keyboard to the next (1) or previous (-1) button, round the row.
    void focusNeighbour(CVLabelButton* from, int step);
    QLabel& mainLabel() const { return *m_mainLabel; }
    QAction* menuItem() const { return m_menuItem; }

    // A button was clicked: it alone is marked, the menu closes, the project
    // takes its colour.
    void setColoring(CVLabelButton* button);

    // --- LabelViewControlling ---------------------------------------------------
    void setProjectController(CVProjectController* controller) override { m_projectController = controller; }
    void setSelectedTag(int tag) override;

protected:
    // Clicks on disabled buttons end here, so the menu stays open.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void closeMenus();

    QAction* m_menuItem = nullptr;
    QLabel* m_mainLabel = nullptr;
    std::array<CVLabelButton*, kButtonCount> m_labels{};
    std::array<QAction*, kButtonCount> m_actions{};
    CVProjectController* m_projectController = nullptr;
};

} // namespace corvale
