// The real clock and the scheduler on the Qt event loop.

#include "platform/Clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QTimer>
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

class QtScheduledTimer final : public ScheduledTimer
{
public:
    QtScheduledTimer(double intervalSeconds, double toleranceSeconds, bool repeating,
                     std::function<void()> callback)
        : m_timer(new QTimer)
    {
        const double intervalMs = std::max(0.0, intervalSeconds * 1000.0);
        m_timer->setInterval(static_cast<int>(std::min(intervalMs, 2147483647.0)));
        m_timer->setSingleShot(!repeating);
        // Qt's coarse timers may fire up to 5% off; a tolerance at least that
        // large lets the system batch our wake-ups with others.
        const bool coarse = toleranceSeconds > 0.0 && toleranceSeconds >= 0.05 * intervalSeconds;
        m_timer->setTimerType(coarse ? Qt::CoarseTimer : Qt::PreciseTimer);
        QObject::connect(m_timer, &QTimer::timeout, m_timer, std::move(callback));
        m_timer->start();
    }

    ~QtScheduledTimer() override
    {
        m_timer->stop();
        QObject::disconnect(m_timer, nullptr, nullptr, nullptr);
        // The callback may be the one destroying us, from inside the timer's
        // own signal: let the event loop free the timer.
        m_timer->deleteLater();
    }

    void stop() override { m_timer->stop(); }
    bool isActive() const override { return m_timer->isActive(); }

private:
    QTimer* m_timer;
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
            qWarning("No event loop to run a posted task on; it is dropped");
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
