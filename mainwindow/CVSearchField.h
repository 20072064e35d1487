// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The search field of the toolbar. Escape hands the keyboard to the outline
// and keeps the text.

#include <QLineEdit>

namespace corvale {

class CVSearchField : public QLineEdit
{
    Q_OBJECT

public:
    explicit CVSearchField(QWidget* parent = nullptr);

    // The outline Escape hands the focus to; not owned.
    void setOutlineView(QWidget* outline) { m_outline = outline; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* m_outline = nullptr;
};

} // namespace corvale
