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
    if (!m_loaded) {
        QDialog::closeEvent(event);
        return;
    }
    if (!formQueryUnload()) {
        event->ignore();
        return;
    }
    // A shown dialog closes through reject(), which unloads in done(); a
    // window loaded unseen is unloaded here.
    QDialog::closeEvent(event);
    if (event->isAccepted())
        unload();
}

} // namespace orvia::platform
