// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The question on return inside the main window, above its content: what
// the desktop's notification asks ("Away 14:02–14:25"), with the same
// answers as buttons, for a desktop without a notification server and for
// whoever opens the window. Hidden while nothing is asked.

#include <QFrame>

class QLabel;
class QPushButton;

namespace corvale {

class ReturnQuestion;

class ReturnBanner : public QFrame
{
    Q_OBJECT

public:
    explicit ReturnBanner(ReturnQuestion& question, QWidget* parent = nullptr);
    ~ReturnBanner() override;

    QLabel& text() const { return *m_text; }
    QPushButton& keepButton() const { return *m_keep; }
    QPushButton& countButton() const { return *m_count; }
    QPushButton& chooseButton() const { return *m_choose; }

    // Shows the question as it is now.
    void refresh();

Q_SIGNALS:
    // The banner has a question to show, or none any more.
    void wanted(bool shown);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ReturnQuestion& m_question;
    QLabel* m_text;
    QPushButton* m_keep;
    QPushButton* m_count;
    QPushButton* m_choose;
};

} // namespace corvale
