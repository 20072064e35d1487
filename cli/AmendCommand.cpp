// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "cli/AmendCommand.h"

#include "cli/CliDocument.h"
#include "cli/CliHistory.h"
#include "cli/CommandTable.h"
#include "cli/Console.h"
#include "cli/DatabaseArguments.h"
#include "cli/HistoryRangeOptions.h"
#include "cli/SingleInstanceLock.h"
#include "history/HistoryRecorder.h"
#include "history/HistoryRecovery.h"
#include "history/HistoryStore.h"
#include "history/TimeAmender.h"
#include "platform/Clock.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTime>
#include <cmath>

namespace corvale {

namespace {

const QString kUsage = QStringLiteral(
    "amend --from HH:MM --to HH:MM [--day DATE] (--to-app NAME [--window TITLE] | --idle | --remove) "
    "[--db FILE]");

// The value after the option, taken out of the arguments with it. An empty
// optional when the option is not there; `missing` is set when it has no value.
std::optional<QString> takeValue(QStringList& arguments, const QString& option, bool& missing)
{
    const qsizetype at = arguments.indexOf(option);
    if (at < 0)
        return std::nullopt;
    if (at + 1 >= arguments.size() || arguments[at + 1].startsWith(QLatin1String("--"))) {
        missing = true;
        arguments.removeAt(at);
        return std::nullopt;
    }
    const QString value = arguments[at + 1];
    arguments.remove(at, 2);
    return value;
}

bool takeFlag(QStringList& arguments, const QString& option)
{
    return arguments.removeAll(option) > 0;
}

QString moment(const QDateTime& time, const QDateTime& other)
{
    return time.date() == other.date() ? time.toString(QStringLiteral("HH:mm"))
                                       : time.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// HH:MM, or HH:MM:SS for a script that works to the second.
QTime timeOfDay(const QString& text)
{
    const QTime minutes = QTime::fromString(text, QStringLiteral("H:mm"));
    return minutes.isValid() ? minutes : QTime::fromString(text, QStringLiteral("H:mm:ss"));
}

int usage(const QString& message)
{
    Console::error(message + QStringLiteral("\nusage: corvale ") + kUsage);
    return ExitStatus::Usage;
}

} // namespace

QString AmendCommand::details()
{
    return tr("Counts the time booked from --from to --to (local time, HH:MM or HH:MM:SS, on\n"
              "--day DATE or today; a --to before --from is on the next day) for the\n"
              "application NAME as the timers show it (and its window TITLE), for Idle, or\n"
              "removes it (counted nowhere: the timers then no longer add up to the time that\n"
              "passed). The history and the timers change together, and the history keeps a\n"
              "record of the change; time before the last reset changes in the history only.\n"
              "Time that was booked nowhere (the timer was not running) stays so. A span in\n"
              "the future is refused, and so is one that reaches the stretch a running tracker\n"
              "is booking now; the running tracker takes the change into its timers within\n"
              "half a minute.\n"
              "Exit status 1 when it is refused or a file could not be written, 2 for a wrong\n"
              "command line.\n");
}

int AmendCommand::run(const QStringList& arguments)
{
    QStringList rest = arguments;
    bool missing = false;
    const std::optional<QString> fromText = takeValue(rest, QStringLiteral("--from"), missing);
    const std::optional<QString> toText = takeValue(rest, QStringLiteral("--to"), missing);
    const std::optional<QString> dayText = takeValue(rest, QStringLiteral("--day"), missing);
    const std::optional<QString> appName = takeValue(rest, QStringLiteral("--to-app"), missing);
    const std::optional<QString> windowTitle = takeValue(rest, QStringLiteral("--window"), missing);
    const bool toIdle = takeFlag(rest, QStringLiteral("--idle"));
    const bool remove = takeFlag(rest, QStringLiteral("--remove"));
    if (missing)
        return usage(tr("an option is missing its value"));
    if (!fromText || !toText)
        return usage(tr("--from and --to are needed"));
    if (int(appName.has_value()) + int(toIdle) + int(remove) != 1)
        return usage(tr("give one of --to-app NAME, --idle and --remove"));
    if (windowTitle && !appName)
        return usage(tr("--window goes with --to-app"));
    const QTime fromTime = timeOfDay(*fromText);
    const QTime toTime = timeOfDay(*toText);
    if (!fromTime.isValid() || !toTime.isValid())
        return usage(tr("--from and --to need a time of day (HH:MM), not '%1'")
                         .arg(!fromTime.isValid() ? *fromText : *toText));
    const QDateTime now = systemClock().now().toLocalTime();
    QDate day = now.date();
    if (dayText) {
        const std::optional<QDate> parsed = HistoryRangeOptions::parseDate(*dayText);
        if (!parsed)
            return usage(tr("--day needs a date (YYYY-MM-DD), not '%1'").arg(*dayText));
        day = *parsed;
    }
    if (fromTime == toTime)
        return usage(tr("the span from %1 to %2 is empty").arg(*fromText, *toText));
    const QDateTime from(day, fromTime);
    const QDateTime to(toTime < fromTime ? day.addDays(1) : day, toTime);

    const std::optional<DatabaseArguments> parsed =
        DatabaseArguments::parse(rest, DatabaseArguments::Database, 0, kUsage);
    if (!parsed)
        return ExitStatus::Usage;
    if (to > now) {
        Console::error(tr("the span ends at %1, which is still to come: only booked time can be put right")
                           .arg(moment(to, now)));
        return ExitStatus::Failure;
    }

    CliDocument document(*parsed);
    const QString databasePath = document.controller().mainStoreURL();
    const QString historyPath = CliHistory::pathFor(document);
    if (!QFileInfo::exists(historyPath)) {
        Console::error(
            tr("there is no history beside %1 yet: nothing was booked to put right").arg(databasePath));
        return ExitStatus::Failure;
    }
    // Without a tracker, none may start while the database is written here.
    std::optional<qint64> tracker = SingleInstanceLock::holderOf(databasePath);
    std::unique_ptr<SingleInstanceLock> lock;
    if (!tracker) {
        Result<std::unique_ptr<SingleInstanceLock>> acquired = SingleInstanceLock::acquire(databasePath);
        if (!acquired) {
            tracker = SingleInstanceLock::holderOf(databasePath);
            if (!tracker) {
                Console::error(acquired.error());
                return ExitStatus::Failure;
            }
        } else {
            lock = std::move(*acquired);
        }
    }
    if (const std::optional<int> stop =
            document.loadMainDatabase(CliDocument::Unreadable::Refuse, CliDocument::Missing::RefuseGivenOne))
        return *stop;
    Result<std::unique_ptr<HistoryStore>> store = HistoryStore::open(historyPath);
    if (!store) {
        Console::error(tr("cannot open the history: %1").arg(store.error()));
        return ExitStatus::Failure;
    }

    TimeAmender::Request request;
    request.fromMs = from.toMSecsSinceEpoch();
    request.toMs = to.toMSecsSinceEpoch();
    request.madeMs = now.toMSecsSinceEpoch();
    TimeTracker& timers = document.tracker();
    if (appName)
        request.target = TimeAmender::applicationTarget(timers, *appName, windowTitle);
    else if (toIdle)
        request.target = TimeAmender::idleTarget(timers);

    Result<HistoryAmend> amended = Error{QString()};
    if (tracker) {
        // The stretch the tracker is booking now may still grow in the file.
        const std::optional<std::int64_t> booking = (*store)->latestStart();
        if (booking && request.toMs > *booking) {
            Console::error(tr("a tracker is running (process %1) and is booking the time from %2 on, which "
                              "the history does not hold yet: amend up to %2, or once it has moved on")
                               .arg(*tracker)
                               .arg(moment(QDateTime::fromMSecsSinceEpoch(*booking), now)));
            return ExitStatus::Failure;
        }
        amended = TimeAmender::amendHistory(**store, request);
    } else {
        // As a tracker starts: the file gets what the history holds beyond it.
        const std::optional<QDateTime> resetDate = CliHistory::resetDateOf(document);
        const Result<double> recovered =
            HistoryRecovery::recoverInto(**store, timers, databasePath, resetDate);
        if (!recovered) {
            Console::error(tr("the history could not be read: %1").arg(recovered.error()));
            return ExitStatus::Failure;
        }
        if (Status settled = HistoryRecovery::settle(**store, databasePath); !settled.ok()) {
            Console::error(tr("the history could not be written: %1").arg(settled.error()));
            return ExitStatus::Failure;
        }
        HistoryRecorder recorder(std::move(*store), timers.clock(), [](const QString&) {});
        amended = recorder.amend(timers, request);
        if (amended) {
            document.controller().setSaveObserver(&recorder);
            const int saved = document.saveMainDatabase();
            document.controller().setSaveObserver(nullptr);
            if (saved != ExitStatus::Success)
                return saved; // the history has it: the next start writes it
        }
    }
    if (!amended) {
        Console::error(tr("nothing was changed: %1").arg(amended.error()));
        return ExitStatus::Failure;
    }

    double booked = 0;
    for (const HistoryInterval& piece : amended->before)
        booked += double(piece.durationMs()) / 1000.0;
    const QString span = QStringLiteral("%1–%2").arg(moment(from, now), moment(to, from));
    const long long whole = std::llround(booked / 60.0);
    const QString minutes = whole == 1 ? tr("1 minute booked") : tr("%1 minutes booked").arg(whole);
    QString said;
    if (remove)
        said = tr("removed %1 (%2) from the history; the timers no longer add up to the time that passed")
                   .arg(span, minutes);
    else if (toIdle)
        said = tr("counted %1 (%2) as Idle").arg(span, minutes);
    else
        said = tr("counted %1 (%2) for %3")
                   .arg(span, minutes,
                        windowTitle ? QStringLiteral("%1 — %2").arg(*appName, *windowTitle) : *appName);
    Console::out() << said << '\n';
    if (tracker)
        Console::out() << tr("the running tracker (process %1) takes it into its timers within half a minute")
                              .arg(*tracker)
                       << '\n';
    return ExitStatus::Success;
}

} // namespace corvale
