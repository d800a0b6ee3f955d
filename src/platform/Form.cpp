#include "platform/Form.h"

#include <QCloseEvent>

namespace orvia::platform {

Form::Form(QWidget *parent) : QDialog(parent) {}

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

} // namespace orvia::platform
