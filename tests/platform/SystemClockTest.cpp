// The system's clock tells each new minute, and a clock set back or put
// forward, within about a second of real time, and nothing while the minute
// stays. Its time comes from a source that runs with the system's clock and
// that the test sets as a user sets the system's.
#include "platform/Clock.h"

#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

namespace orvia::platform {
namespace {

TEST(SystemClock, tellsEachNewMinute_andAClockSetBackOrForward_withinAboutASecond)
{
    qint64 offset = 0; // from the system's clock, in milliseconds
    const auto setTo = [&](const QDateTime &time) { offset = QDateTime::currentDateTime().msecsTo(time); };
    const QDate day(2024, 3, 15);
    setTo(QDateTime(day, QTime(10, 29, 59, 500)));
    SystemClock clock([&] { return QDateTime::currentDateTime().addMSecs(offset); });
    QSignalSpy told(&clock, &Clock::minuteChanged);

    const struct
    {
        const char *what;
        std::function<void()> move;
        QDateTime minute;
    } steps[] = {
        {"the next minute comes", [] {}, QDateTime(day, QTime(10, 30))},
        {"the clock set back an hour", [&] { offset -= 3600 * 1000; }, QDateTime(day, QTime(9, 30))},
        {"the clock put forward to the next morning", [&] { setTo(QDateTime(day.addDays(1), QTime(8, 0, 5))); },
         QDateTime(day.addDays(1), QTime(8, 0))},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.what);
        told.clear();
        step.move();
        ASSERT_TRUE(told.wait(5000)) << "not told within five seconds";
        EXPECT_EQ(told.count(), 1);
        EXPECT_EQ(toTheMinute(clock.now()), step.minute);
    }
    // The clock looks at least once a second; the next minute is most of a
    // minute away.
    told.clear();
    EXPECT_FALSE(told.wait(1500)) << "told while the minute stays";
}

} // namespace
} // namespace orvia::platform
