#pragma once

#include <QDate>
#include <QDateTime>

namespace orvia::platform {

// Today's date and the time of day.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
};

class SystemClock : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

} // namespace orvia::platform
