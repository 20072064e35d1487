// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "history/ReturnQuestion.h"

#include "Classes/TimeTracker.h"
#include "platform/Clock.h"
#include "plist/SettingsKeys.h"
#include "plist/UserDefaults.h"

#include <QDateTime>
#include <QStringList>
#include <QtDebug>
#include <cmath>

namespace corvale {

namespace {

QString clock(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms).toLocalTime().toString(QStringLiteral("HH:mm"));
}

} // namespace

ReturnQuestion::ReturnQuestion(TimeTracker& tracker, UserDefaults& defaults, QuestionNotifier* notifier,
                               Amend amend, OpenOn openOn)
    : m_tracker(tracker), m_defaults(defaults), m_notifier(notifier), m_amend(std::move(amend)),
      m_openOn(std::move(openOn))
{
    if (m_notifier)
        m_notifier->setHandlers({
            [this](QuestionNotifier::Shown shown) {
                m_shownAs = shown;
                if (m_changed)
                    m_changed();
            },
            [this](const QString& key) { answered(key); },
            [this] { keepAsIdle(); }, // expired or closed: the default
        });
}

ReturnQuestion::~ReturnQuestion()
{
    if (m_notifier) {
        m_notifier->setHandlers({});
        m_notifier->withdraw();
    }
}

void ReturnQuestion::didReturnFromIdle(const IdleSpell& spell)
{
    const long long askAfter = m_defaults.integerForKey(SettingsKeys::askAfterIdleMinutes);
    if (askAfter <= 0 || spell.durationMs() < askAfter * 60000)
        return;
    m_spells.push_back(spell);
    ask();
}

QString ReturnQuestion::summary() const
{
    QStringList spans;
    for (const IdleSpell& spell : m_spells)
        spans << QStringLiteral("%1–%2").arg(clock(spell.startMs), clock(spell.endMs));
    if (spans.size() == 1)
        return tr("Away %1").arg(spans.front());
    const QString last = spans.takeLast();
    return tr("Away %1 and %2").arg(spans.join(QStringLiteral(", ")), last);
}

QString ReturnQuestion::body() const
{
    qint64 ms = 0;
    for (const IdleSpell& spell : m_spells)
        ms += spell.durationMs();
    const long long minutes = std::llround(double(ms) / 60000.0);
    QString counted = minutes == 1 ? tr("1 minute is counted as Idle.")
                                   : tr("%1 minutes are counted as Idle.").arg(minutes);
    if (!canCount())
        return counted;
    const IdleSpell& first = m_spells.front();
    const QString before = first.windowName.isEmpty()
                               ? first.appName
                               : QStringLiteral("%1 — %2").arg(first.appName, first.windowName);
    return tr("%1 Was it time for %2?").arg(counted, before);
}

QString ReturnQuestion::countLabel() const
{
    if (!canCount())
        return {};
    const IdleSpell& first = m_spells.front();
    return first.windowName.isEmpty() ? tr("Count for %1").arg(first.appName)
                                      : tr("Count for %1 — %2").arg(first.appName, first.windowName);
}

void ReturnQuestion::ask()
{
    if (m_notifier) {
        QuestionNotifier::Question question{summary(), body(), {{kKeep, tr("Keep as Idle")}}};
        if (canCount())
            question.answers.push_back({kCount, countLabel()});
        if (canChoose())
            question.answers.push_back({kChoose, tr("Choose…")});
        m_notifier->show(question);
    }
    if (m_changed)
        m_changed();
}

void ReturnQuestion::close()
{
    m_spells.clear();
    if (m_notifier)
        m_notifier->withdraw();
    if (m_changed)
        m_changed();
}

void ReturnQuestion::answered(const QString& key)
{
    if (key == kCount) {
        if (Status counted = countForBefore(); !counted.ok())
            qWarning().noquote() << tr("the time away could not be counted: %1").arg(counted.error());
    } else if (key == kChoose) {
        choose();
    } else {
        keepAsIdle();
    }
}

void ReturnQuestion::keepAsIdle()
{
    if (isOpen())
        close();
}

Status ReturnQuestion::countForBefore()
{
    if (!canCount())
        return Status::failure(tr("nothing was in front before the time away"));
    const IdleSpell first = m_spells.front();
    TimeAmender::Request request;
    request.target = TimeAmender::applicationTarget(
        m_tracker, first.appName,
        first.windowName.isEmpty() ? std::nullopt : std::optional<QString>(first.windowName));
    request.madeMs = m_tracker.clock().nowMSecsSinceEpoch();
    // The spells still unanswered stay in the question should one fail.
    while (!m_spells.empty()) {
        request.fromMs = m_spells.front().startMs;
        request.toMs = m_spells.front().endMs;
        if (const Result<HistoryAmend> amended = m_amend(request); !amended) {
            if (m_changed)
                m_changed();
            return Status::failure(amended.error());
        }
        m_spells.erase(m_spells.begin());
    }
    close();
    return Status::success();
}

void ReturnQuestion::choose()
{
    if (!isOpen())
        return;
    const std::int64_t from = m_spells.front().startMs;
    const std::int64_t to = m_spells.back().endMs;
    close();
    if (m_openOn)
        m_openOn(from, to);
}

} // namespace corvale
