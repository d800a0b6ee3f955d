/*
 * Watches a time source and emits minuteChanged whenever the time truncated to the minute differs
 * from the last one seen. A single-shot timer re-armed by look at every tick drives the checks,
 * and the source can be replaced so that tests control the time.
 */
#include "platform/Clock.h"

#include <algorithm>

namespace orvia::platform {

QDateTime toTheMinute(const QDateTime &time)
{
    const QTime clock = time.time();
    return QDateTime(time.date(), QTime(clock.hour(), clock.minute()), time.timeSpec());
}

SystemClock::SystemClock() : SystemClock([] { return QDateTime::currentDateTime(); }) {}

SystemClock::SystemClock(std::function<QDateTime()> source)
    : m_source(std::move(source))
    , m_minute(toTheMinute(now()))
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &SystemClock::look);
    // m_minute was already set from the current time, so this first look emits nothing and only
    // arms the timer.
    look();
}

void SystemClock::look()
{
    const QDateTime time = now();
    const QDateTime minute = toTheMinute(time);
    if (minute != m_minute) {
        m_minute = minute;
        emit minuteChanged();
    }
    const qint64 toNextMinute = time.msecsTo(minute.addSecs(60));
    // At 10:00:59.400 the wait is 600 ms; at 10:00:05 the 55000 ms are cut to 1000, so a clock
    // changed by hand is noticed within a second.
    m_timer.start(int(std::clamp<qint64>(toNextMinute, 1, 1000)));
}

} // namespace orvia::platform
