#include "platform/Form.h"

#include "platform/MenuBarKeys.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLayout>
#include <QMenuBar>
#include <QMetaObject>
#include <QPointer>

#include <algorithm>
#include <vector>

namespace orvia::platform {

namespace {

// A box tellAfterEvent holds back: its window, none once the window has
// gone without showing it, and the window's name.
struct WaitingBox
{
    const Form *window;
    QString name;
};

std::vector<WaitingBox> &waitingBoxes()
{
    static std::vector<WaitingBox> boxes;
    return boxes;
}

void boxShown(const Form *window)
{
    std::vector<WaitingBox> &boxes = waitingBoxes();
    const auto shown =
        std::find_if(boxes.begin(), boxes.end(), [window](const WaitingBox &box) { return box.window == window; });
    if (shown != boxes.end())
        boxes.erase(shown);
}

// Drops the keys and clicks meant for a window while a box waits to be shown
// after the event at hand, as the box, shown at once, would have dropped
// them: what the user typed or clicked ahead runs no command and stores
// nothing before the user has read it. A click whose press left a box is
// the action the box answers, and goes no further.
class InputHeld : public QObject
{
public:
    explicit InputHeld(QWidget *window) : QObject(window), m_window(window) { qApp->installEventFilter(this); }
    ~InputHeld() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            break;
        default:
            return false;
        }
        if (!watched->isWidgetType() || static_cast<QWidget *>(watched)->window() != m_window)
            return false;
        // Taken, so that no shortcut runs either.
        event->accept();
        return true;
    }

private:
    QWidget *m_window;
};

} // namespace

Form::Form(QWidget *parent) : QDialog(parent) {}

Form::~Form()
{
    for (WaitingBox &box : waitingBoxes()) {
        if (box.window == this) {
            box.window = nullptr;
            box.name += QStringLiteral(" (gone before showing it)");
        }
    }
}

QStringList Form::boxesWaiting()
{
    QStringList names;
    for (const WaitingBox &box : waitingBoxes())
        names << box.name;
    return names;
}

void Form::forgetBoxesWaiting()
{
    waitingBoxes().clear();
}

void Form::load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    formLoad();
}

void Form::unload()
{
    if (!m_loaded || m_unloading)
        return;
    m_unloading = true;
    formUnload();
    m_loaded = false;
    m_unloading = false;
    hide();
}

void Form::done(int result)
{
    if (m_loaded && !m_unloading && !formQueryUnload())
        return;
    QDialog::done(result);
    unload();
}

void Form::closeEvent(QCloseEvent *event)
{
    // A shown window closes through reject(), whose done() asks the window
    // and unloads it; asking here as well would ask twice.
    if (!m_loaded || isVisible()) {
        QDialog::closeEvent(event);
        return;
    }
    // A window loaded unseen has no reject() to go through.
    if (!formQueryUnload()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
    if (event->isAccepted())
        unload();
}

void Form::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (auto *bar = layout() ? qobject_cast<QMenuBar *>(layout()->menuBar()) : nullptr)
        MenuBarKeys::install(bar);
}

void Form::tellAfterEvent(std::function<void()> box, QWidget *focus)
{
    if (m_tellPending)
        return;
    m_tellPending = true;
    waitingBoxes().push_back({this, objectName()});
    auto *held = new InputHeld(this);
    QMetaObject::invokeMethod(
        this,
        [this, held, box = std::move(box), focus = QPointer<QWidget>(focus)] {
            delete held;
            boxShown(this);
            box();
            // Giving the focus back is part of telling: what it sets off (a
            // box left again on the way) adds no second box.
            if (focus && m_loaded && isVisible())
                focus->setFocus();
            m_tellPending = false;
        },
        Qt::QueuedConnection);
}

QWidget *Form::boxOwner()
{
    return isVisible() ? this : nullptr;
}

void Form::showFileAfterEvent()
{
    if (m_showFilePending)
        return;
    m_showFilePending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_showFilePending = false;
            if (m_loaded)
                showFile();
        },
        Qt::QueuedConnection);
}

} // namespace orvia::platform
