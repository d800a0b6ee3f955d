#pragma once

#include "foods/DataTools.h"

#include <functional>

class QWidget;

namespace orvia::platform {
class Dialogs;
class Launcher;
}

namespace orvia {

// How the main window reports its data tools: the dish or count worked on
// as its title, the closing word in a box titled "Orvia", a failure in a
// critical box titled "KO", the files written in the desktop's text program.
class DataToolsFinestra : public DataTools::Resoconto
{
public:
    DataToolsFinestra(platform::Dialogs &dialogs, platform::Launcher &launcher,
                      std::function<void(const QString &)> titolo, QWidget *parent = nullptr);

    void titolo(const QString &testo) override;
    void avviso(const QString &testo) override;
    void fallito(const QString &testo) override;
    void apri(const QString &path) override;

private:
    platform::Dialogs &m_dialogs;
    platform::Launcher &m_launcher;
    std::function<void(const QString &)> m_titolo;
    QWidget *m_parent;
};

} // namespace orvia
