// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "Classes/TimeActivator.h"

#include "Classes/TimeActivatorScreenCapture.h"
#include "Classes/TimeTracker.h"

#include <QtDebug>

namespace corvale {

std::unique_ptr<TimeActivator> TimeActivator::activatorForTracker(TimeTracker* tracker,
                                                                  DesktopPlatform& desktop, Clock& clock,
                                                                  Scheduler& scheduler)
{
    return std::make_unique<TimeActivatorScreenCapture>(tracker, desktop, clock, scheduler);
}

TimeActivator::TimeActivator(TimeTracker* tracker, DesktopPlatform& desktop)
    : m_timeTracker(tracker), m_desktop(desktop)
{
    setupAppChangeNotification();
}

TimeActivator::~TimeActivator()
{
    if (m_listening)
        m_desktop.removeListener(this);
}

bool TimeActivator::setupAppChangeNotification()
{
    if (m_listening)
        return true;
    if (!m_desktop.installFrontSwitchObserver()) {
        // Application changes are then noticed by the window poll alone.
        qWarning("Could not install app change handler."); // not translated: a fault of the program
        return false;
    }
    m_desktop.addListener(this);
    m_listening = true;
    return true;
}

QString TimeActivator::buildAppNameForDictionary(const ActiveApplication& record) const
{
    if (!record.name.isEmpty())
        return record.name;
    if (record.path.isEmpty())
        return {};
    return m_desktop.bundleNameForPath(record.path);
}

ActiveApplication TimeActivator::frontApplication()
{
    ActiveApplication record = m_desktop.activeApplication();
    if (!record.name.isEmpty() || !record.path.isEmpty() || record.processId != 0)
        return record;
    // Nothing in front is ordinary on X11: the time is the desktop's, not
    // that of the application in front before (which may have quit).
    for (const WindowRecord& window : m_desktop.onScreenWindows()) {
        if (window.desktop && !window.ownerName.isEmpty())
            return {window.ownerName, {}, 0};
    }
    return {TimeTracker::kDesktopAppName, {}, 0};
}

ActiveApplication TimeActivator::appDidChange()
{
    ActiveApplication record = frontApplication();
    m_currentAppName = buildAppNameForDictionary(record);
    computeInfoWithAppDict(record);
    if (m_timeTracker)
        m_timeTracker->appDidChange();
    return record;
}

namespace {

// Marks that editors put before or after a document's name while it has
// unsaved changes ("*main.cpp - Mousepad", "● main.cpp", "main.cpp [modified]").
const QStringList& modifiedMarks()
{
    static const QStringList marks{QStringLiteral("[modified]"), QStringLiteral("(modified)"),
                                   QStringLiteral("[+]"),        QStringLiteral("*"),
                                   QStringLiteral("\u25CF"),     QStringLiteral("\u2022")};
    return marks;
}

// The separators between a window's document and the application's name.
const QStringList& partSeparators()
{
    static const QStringList separators{QStringLiteral(" - "), QStringLiteral(" \u2013 "),
                                        QStringLiteral(" \u2014 ")};
    return separators;
}

// "(3)", "(99+)", "(1,024)": the unread messages of a mail or chat window.
bool isUnreadCounter(QStringView text)
{
    if (text.size() < 3 || !text.startsWith(u'(') || !text.endsWith(u')'))
        return false;
    const QStringView inner = text.sliced(1, text.size() - 2);
    bool digit = false;
    for (qsizetype i = 0; i < inner.size(); ++i) {
        const QChar c = inner.at(i);
        if (c.isDigit())
            digit = true;
        else if (!(c == u',' || c == u'.' || (c == u'+' && i == inner.size() - 1)))
            return false;
    }
    return digit;
}

// Takes the marks and counters off the start of the text, and answers
// whether it took any.
bool stripLeading(QString& text)
{
    bool stripped = false;
    for (bool again = true; again;) {
        again = false;
        for (const QString& mark : modifiedMarks()) {
            if (text.startsWith(mark, Qt::CaseInsensitive)) {
                text = text.mid(mark.size()).trimmed();
                again = stripped = true;
            }
        }
        const qsizetype space = text.indexOf(u' ');
        if (space > 0 && isUnreadCounter(QStringView(text).first(space))) {
            text = text.mid(space).trimmed();
            again = stripped = true;
        }
    }
    return stripped;
}

// Takes the marks (and, with counters, the unread counters) off the end.
void stripTrailing(QString& text, bool counters)
{
    for (bool again = true; again;) {
        again = false;
        for (const QString& mark : modifiedMarks()) {
            if (text.size() > mark.size() && text.endsWith(mark, Qt::CaseInsensitive)) {
                text = text.chopped(mark.size()).trimmed();
                again = true;
            }
        }
        const qsizetype space = text.lastIndexOf(u' ');
        if (counters && space > 0 && isUnreadCounter(QStringView(text).sliced(space + 1))) {
            text = text.first(space).trimmed();
            again = true;
        }
    }
}

// A remark in parentheses at the very end ("Report.txt (edited)"), after a blank.
void cutTrailingRemark(QString& text)
{
    if (!text.endsWith(u')'))
        return;
    int depth = 0;
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        if (text.at(i) == u')')
            ++depth;
        else if (text.at(i) == u'(' && --depth == 0) {
            if (i == 0 || text.at(i - 1).isSpace())
                text = text.first(i).trimmed();
            return;
        }
    }
}

} // namespace

QString TimeActivator::getDocStringNameForName(const QString& title)
{
    // What windows show beside the document's name must not make separate
    // documents: an unread counter in front, an editor's mark of unsaved
    // changes at either end of the name, a remark in parentheses at the end.
    // An "@" is part of the name: terminals show "user@host: ~/src", mail
    // windows the account. Inner white space stays as it is, so that the
    // timers of earlier titles go on under their stored names.
    QString name = title.trimmed();
    stripLeading(name);
    stripTrailing(name, false);
    cutTrailingRemark(name);
    stripTrailing(name, true);
    // The end of the document's own part, before the application's name.
    qsizetype at = -1;
    for (const QString& separator : partSeparators()) {
        const qsizetype found = name.indexOf(separator);
        if (found > 0 && (at < 0 || found < at))
            at = found;
    }
    if (at > 0) {
        QString document = name.first(at);
        stripTrailing(document, true);
        if (!document.isEmpty())
            name = document + name.mid(at);
    }
    return name;
}

} // namespace corvale
