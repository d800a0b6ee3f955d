/*
 * Holds the state of the shared message line and error image, announcing each change by signal,
 * and forwards the extended box and the printer set-up to the platform services.
 */
#include "data/SharedControls.h"

#include "platform/Printing.h"

namespace orvia {

SharedControls::SharedControls(platform::Dialogs &dialogs, platform::Printing &printing)
    : m_dialogs(dialogs), m_printing(printing)
{
}

void SharedControls::setMessageLine(const QString &text)
{
    m_message = text;
    emit messageLineChanged(text);
}

void SharedControls::setErrorImageVisible(bool visible)
{
    m_errorVisible = visible;
    // Both setters send visibility and tooltip together, so a listener always gets the whole image
    // state.
    emit errorImageChanged(m_errorVisible, m_errorToolTip);
}

void SharedControls::setErrorImageToolTip(const QString &text)
{
    m_errorToolTip = text;
    emit errorImageChanged(m_errorVisible, m_errorToolTip);
}

int SharedControls::msgBoxEx(const platform::ExtendedBoxSpec &boxSpec)
{
    return m_dialogs.extendedBox(boxSpec);
}

bool SharedControls::printerSetup(QWidget *parent)
{
    return m_printing.setup(parent);
}

} // namespace orvia
