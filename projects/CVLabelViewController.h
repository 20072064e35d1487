// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The colour entry of a menu: a title and the row of seven label buttons (no
// colour and the six colours) for the project shown. A click on an enabled
// button marks it, closes the menu and gives the project that colour; while
// "All Timers" is shown every button is disabled and a click does nothing.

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
    CVProjectController* m_projectController = nullptr;
};

} // namespace corvale
