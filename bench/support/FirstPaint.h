#pragma once

#include "support/SideBySide.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace orvia::bench {

// Shows a window and lets the event loop run until it has painted itself for
// the first time, as the user first sees it; false when it has not painted
// within ten seconds.
inline bool showUntilPainted(QWidget &window)
{
    class PaintWatch : public QObject
    {
    public:
        explicit PaintWatch(QWidget &window) : m_window(window) {}
        bool painted = false;

    protected:
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint && watched->isWidgetType()
                && static_cast<QWidget *>(watched)->window() == &m_window)
                painted = true;
            return false;
        }

    private:
        QWidget &m_window;
    };
    PaintWatch watch(window);
    qApp->installEventFilter(&watch);
    window.show();
    const Stopwatch patience;
    // The whole paint runs inside one round of events: once it is seen, the
    // window has been painted and flushed.
    while (!watch.painted && patience.seconds() < 10)
        QCoreApplication::processEvents();
    qApp->removeEventFilter(&watch);
    return watch.painted;
}

} // namespace orvia::bench
