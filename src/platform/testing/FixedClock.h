#pragma once

#include "platform/Clock.h"

namespace orvia::platform::testing {

// A clock that stands still until told otherwise; moving it to another
// minute tells minuteChanged, as the system's clock does when its minute
// turns.
class FixedClock : public Clock
{
public:
    explicit FixedClock(QDateTime now = QDateTime(QDate(2024, 3, 15), QTime(10, 30)))
        : m_now(std::move(now))
    {
    }

    QDateTime now() const override { return m_now; }
    void set(const QDateTime &now)
    {
        const bool newMinute = toTheMinute(now) != toTheMinute(m_now);
        m_now = now;
        if (newMinute)
            emit minuteChanged();
    }
    void setDate(const QDate &date) { set(QDateTime(date, m_now.time(), m_now.timeSpec())); }
    void advanceSeconds(qint64 seconds) { set(m_now.addSecs(seconds)); }

private:
    QDateTime m_now;
};

} // namespace orvia::platform::testing
