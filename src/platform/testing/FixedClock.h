#pragma once

#include "platform/Clock.h"

namespace orvia::platform::testing {

// A clock that stands still until told otherwise.
class FixedClock : public Clock
{
public:
    explicit FixedClock(QDateTime now = QDateTime(QDate(2024, 3, 15), QTime(10, 30)))
        : m_now(std::move(now))
    {
    }

    QDateTime now() const override { return m_now; }
    void set(const QDateTime &now) { m_now = now; }
    void setDate(const QDate &date) { m_now.setDate(date); }
    void advanceSeconds(qint64 seconds) { m_now = m_now.addSecs(seconds); }

private:
    QDateTime m_now;
};

} // namespace orvia::platform::testing
