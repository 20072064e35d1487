// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The real clock and the scheduler on the Qt event loop.

#include "platform/Clock.h"

#include <QBasicTimer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QTimerEvent>
#include <cmath>

namespace corvale {
namespace {

class SystemClock final : public Clock
{
public:
    SystemClock() { m_elapsed.start(); }
    double steadySeconds() const override { return static_cast<double>(m_elapsed.nsecsElapsed()) / 1e9; }
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    // No time-zone conversion: a clock read and nothing more.
    qint64 nowMSecsSinceEpoch() const override { return QDateTime::currentMSecsSinceEpoch(); }

private:
    QElapsedTimer m_elapsed; // monotonic
};

// A timer event goes straight to the object that asked for it: no signal, no
// slot object, little to bring into the cache on each of ten wake-ups a second.
class TimerTarget final : public QObject
{
public:
    TimerTarget(bool repeating, std::function<void()> callback)
        : m_repeating(repeating), m_callback(std::move(callback))
    {}

    void start(int intervalMs, Qt::TimerType type) { m_timer.start(intervalMs, type, this); }
    void stop() { m_timer.stop(); }
    bool isActive() const { return m_timer.isActive(); }
    // Called no more. The object, and the callback with it, goes at once, or
    // when the callback returns if it is running right now. Not deleteLater():
    // a posted deletion wakes the event loop once more, and a resting tracker
    // retires a timer at nearly every wake-up.
    void retire()
    {
        m_timer.stop();
        if (m_running > 0)
            m_retired = true;
        else
            delete this;
    }

protected:
    void timerEvent(QTimerEvent* event) override
    {
        if (event->timerId() != m_timer.timerId())
            return QObject::timerEvent(event);
        if (!m_repeating)
            m_timer.stop();
        if (!m_callback)
            return;
        // Counted, not flagged: the callback may run a nested event loop in
        // which a repeating timer fires again.
        ++m_running;
        m_callback(); // may retire us
        if (--m_running == 0 && m_retired)
            delete this; // nothing touches the object after its timer event, as after a deferred deletion
    }

private:
    QBasicTimer m_timer;
    bool m_repeating;
    bool m_retired = false;
    int m_running = 0;
    std::function<void()> m_callback;
};

class QtScheduledTimer final : public ScheduledTimer
{
public:
    QtScheduledTimer(double intervalSeconds, double toleranceSeconds, bool repeating,
                     std::function<void()> callback)
        : m_target(new TimerTarget(repeating, std::move(callback)))
    {
        const double intervalMs = std::max(0.0, intervalSeconds * 1000.0);
        // Qt's coarse timers may fire up to 5% off; a tolerance at least that
        // large lets the system batch our wake-ups with others.
        const bool coarse = toleranceSeconds > 0.0 && toleranceSeconds >= 0.05 * intervalSeconds;
        m_target->start(static_cast<int>(std::min(intervalMs, 2147483647.0)),
                        coarse ? Qt::CoarseTimer : Qt::PreciseTimer);
    }

    // The callback may be the one destroying us, from inside the timer's own
    // event: the event loop frees the target.
    ~QtScheduledTimer() override { m_target->retire(); }

    void stop() override { m_target->stop(); }
    bool isActive() const override { return m_target->isActive(); }

private:
    TimerTarget* m_target;
};

class QtScheduler final : public Scheduler
{
public:
    std::unique_ptr<ScheduledTimer> schedule(double intervalSeconds, double toleranceSeconds, bool repeating,
                                             std::function<void()> callback) override
    {
        return std::make_unique<QtScheduledTimer>(intervalSeconds, toleranceSeconds, repeating,
                                                  std::move(callback));
    }

    void post(std::function<void()> callback) override
    {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app) {
            qWarning("No event loop to run a posted task on; it is dropped"); // not translated: a fault of
                                                                              // the program
            return;
        }
        QMetaObject::invokeMethod(app, std::move(callback), Qt::QueuedConnection);
    }
};

} // namespace

Clock& systemClock()
{
    static SystemClock clock;
    return clock;
}

Scheduler& qtScheduler()
{
    static QtScheduler scheduler;
    return scheduler;
}

} // namespace corvale
