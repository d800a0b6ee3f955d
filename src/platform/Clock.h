#pragma once

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <functional>

namespace orvia::platform {

// Today's date and the time of day, and word of each new minute for what
// shows them.
class Clock : public QObject
{
    Q_OBJECT

public:
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }

signals:
    // The time read to the minute is no longer the one last told: a new
    // minute (at midnight, a new day too), or the clock was put forward or
    // back.
    void minuteChanged();
};

// The system's clock. It looks at the time at each new minute, and at least
// once a second, so that a clock set by hand or a machine waking from sleep
// shows at once.
class SystemClock : public Clock
{
    Q_OBJECT

public:
    SystemClock();
    // The time read from source instead of the system's clock: a source the
    // tests can set back and forward while the clock runs in real time.
    explicit SystemClock(std::function<QDateTime()> source);

    QDateTime now() const override { return m_source(); }

private:
    void look();

    std::function<QDateTime()> m_source;
    QTimer m_timer;
    QDateTime m_minute;
};

// The time to the minute: seconds and milliseconds dropped.
QDateTime toTheMinute(const QDateTime &time);

} // namespace orvia::platform
