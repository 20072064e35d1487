// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The box below the project list, with the buttons that add and delete
// timer sets. Its fill follows the list's background, which changes as the
// window gains and loses focus and with the palette.

#include <QFrame>
#include <QPointer>

class QAbstractItemView;
class QToolButton;

namespace corvale {

class CVProjectFooterBox : public QFrame
{
    Q_OBJECT

public:
    explicit CVProjectFooterBox(QAbstractItemView* ovView, QWidget* parent = nullptr);

    QToolButton& addButton() const { return *m_add; }
    QToolButton& removeButton() const { return *m_remove; }
    // The list's background as it is now.
    QColor fillColor() const;
    // Takes the list's current background.
    void windowRefreshColor();

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QAbstractItemView> m_ovView;
    QToolButton* m_add = nullptr;
    QToolButton* m_remove = nullptr;
};

} // namespace corvale
