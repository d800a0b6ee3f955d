#include "platform/testing/UnexpectedWindows.h"

#include "platform/testing/ScriptedDialogs.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

namespace orvia::platform::testing {

namespace {

// The loop level at which a modal window was shown: its own loop, when it
// runs one, is deeper.
constexpr char ShownAtLevel[] = "orviaShownAtLoopLevel";
// Told once: the window is on its way out.
constexpr char Told[] = "orviaToldUnexpected";

} // namespace

UnexpectedWindows::UnexpectedWindows(QApplication &app)
    : QObject(&app)
{
    app.installEventFilter(this);
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &UnexpectedWindows::beforeWaiting);
}

bool UnexpectedWindows::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto *window = static_cast<QWidget *>(watched);
        if (window->isWindow() && window->isModal()) {
            window->setProperty(ShownAtLevel, QThread::currentThread()->loopLevel());
            window->setProperty(Told, false);
        }
    }
    return QObject::eventFilter(watched, event);
}

void UnexpectedWindows::beforeWaiting()
{
    QWidget *window = QApplication::activeModalWidget();
    if (!window || !window->isVisible() || window->objectName() == ScriptedDialogs::WaitingWindow
        || window->property(Told).toBool())
        return;
    const QVariant shownAt = window->property(ShownAtLevel);
    if (!shownAt.isValid() || QThread::currentThread()->loopLevel() <= shownAt.toInt())
        return;
    window->setProperty(Told, true);
    const QString named = window->objectName().isEmpty() ? QString() : window->objectName() + QLatin1Char(' ');
    ADD_FAILURE() << "unexpected window waiting for the user: "
                  << (named + QLatin1Char('"') + window->windowTitle() + QLatin1Char('"')).toStdString()
                  << "; a test answers the windows it expects through ScriptedModals";
    // Closed by the loop it waits in, as Esc closes it, or hidden when it
    // refuses to close: either ends that loop.
    QMetaObject::invokeMethod(
        this,
        [window = QPointer<QWidget>(window)] {
            if (auto *dialog = qobject_cast<QDialog *>(window.data()))
                dialog->reject();
            if (window && window->isVisible())
                window->hide();
        },
        Qt::QueuedConnection);
}

} // namespace orvia::platform::testing
