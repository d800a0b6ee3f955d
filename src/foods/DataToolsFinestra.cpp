/*
 * Reports the data tools to the desktop user. Titles go to the callback given, messages go to
 * boxes of platform::Dialogs over the parent widget, and written files go to the launcher to be
 * opened as text.
 */
#include "foods/DataToolsFinestra.h"

#include "platform/Dialogs.h"
#include "platform/LauncherNotice.h"

namespace orvia {

DataToolsFinestra::DataToolsFinestra(platform::Dialogs &dialogs, platform::Launcher &launcher,
                                     std::function<void(const QString &)> titolo, QWidget *parent)
    : m_dialogs(dialogs), m_launcher(launcher), m_titolo(std::move(titolo)), m_parent(parent)
{
}

void DataToolsFinestra::titolo(const QString &testo)
{
    // An empty callback is allowed; titles are then dropped.
    if (m_titolo)
        m_titolo(testo);
}

void DataToolsFinestra::avviso(const QString &testo)
{
    m_dialogs.messageBox({testo, QStringLiteral("Orvia"), platform::Icon::None, platform::Buttons::Ok, 1, m_parent});
}

void DataToolsFinestra::fallito(const QString &testo)
{
    m_dialogs.messageBox({testo, QStringLiteral("KO"), platform::Icon::Critical, platform::Buttons::Ok, 1, m_parent});
}

void DataToolsFinestra::apri(const QString &path)
{
    platform::openOrTell(m_launcher, m_dialogs, path, platform::OpenAs::Text, m_parent);
}

} // namespace orvia
