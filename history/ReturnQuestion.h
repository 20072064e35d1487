// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The one question on return after being away: "Away 14:02–14:25" with
// "Keep as Idle" (the answer when it expires or is closed too), "Count for
// Writer — report.odt" (what was in front before the spell) and, where there
// is a window to open, "Choose…". It asks only after a spell of at least
// "askAfterIdleMinutes" (0: never), and never twice at once: a new spell
// while it is open joins it ("Away 14:02–14:25 and 14:40–15:05"). It goes
// to the desktop's notifications and to whoever shows it in a window (the
// main window's banner). Asking books nothing: the spells stay Idle until an
// answer amends them (see TimeAmender).

#include "Classes/IdleSpellListener.h"
#include "base/Result.h"
#include "history/TimeAmender.h"
#include "platform/QuestionNotifier.h"

#include <QCoreApplication>
#include <QString>
#include <functional>
#include <vector>

namespace corvale {

class TimeTracker;
class UserDefaults;

class ReturnQuestion : public IdleSpellListener
{
    Q_DECLARE_TR_FUNCTIONS(ReturnQuestion)

public:
    using Amend = std::function<Result<HistoryAmend>(const TimeAmender::Request&)>;
    // Opens the window on the span (Choose…); none where there is no window.
    using OpenOn = std::function<void(std::int64_t fromMs, std::int64_t toMs)>;

    ReturnQuestion(TimeTracker& tracker, UserDefaults& defaults, QuestionNotifier* notifier, Amend amend,
                   OpenOn openOn = {});
    ~ReturnQuestion() override;
    ReturnQuestion(const ReturnQuestion&) = delete;
    ReturnQuestion& operator=(const ReturnQuestion&) = delete;

    void didReturnFromIdle(const IdleSpell& spell) override;

    bool isOpen() const { return !m_spells.empty(); }
    const std::vector<IdleSpell>& spells() const { return m_spells; }
    // "Away 14:02–14:25 and 14:40–15:05"
    QString summary() const;
    QString body() const;
    // "Count for Writer — report.odt"; empty when nothing was in front.
    QString countLabel() const;
    bool canCount() const { return !m_spells.empty() && !m_spells.front().appName.isEmpty(); }
    bool canChoose() const { return bool(m_openOn); }
    // How the desktop shows it (NoServer until it has said).
    QuestionNotifier::Shown shownAs() const { return m_shownAs; }

    // The answers, from the notification or the banner; each ends the question.
    void keepAsIdle();
    // Amends every spell to what was in front before the first; the error
    // when the history could not be written (the question stays open).
    Status countForBefore();
    void choose();

    // Called on every change (asked, joined, answered): the banner follows.
    void setChanged(std::function<void()> changed) { m_changed = std::move(changed); }

    static inline const QString kKeep = QStringLiteral("default");
    static inline const QString kCount = QStringLiteral("count");
    static inline const QString kChoose = QStringLiteral("choose");

private:
    void ask();
    void close();
    void answered(const QString& key);

    TimeTracker& m_tracker;
    UserDefaults& m_defaults;
    QuestionNotifier* m_notifier;
    Amend m_amend;
    OpenOn m_openOn;
    std::vector<IdleSpell> m_spells;
    QuestionNotifier::Shown m_shownAs = QuestionNotifier::Shown::NoServer;
    std::function<void()> m_changed;
};

} // namespace corvale
