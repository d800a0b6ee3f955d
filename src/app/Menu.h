#pragma once

#include "platform/Form.h"

#include <functional>

class QAction;
class QLabel;
class QMenu;

namespace orvia {

struct AppContext;
struct ShellLink;
class Sfondo;

// The main window "Applicazione per la Gestione Orvia": the household banner,
// the resize counter in the caption, the background switch and the menus
// from which every other window opens. Closing it, Esc and "Uscita " end the
// program.
class Menu : public platform::Form
{
    Q_OBJECT

public:
    static inline const QString Titolo = QStringLiteral("Applicazione per la Gestione Orvia");
    static inline const QString MarcatoreSfondo = QStringLiteral("Sfondo");

    Menu(AppContext &ctx, Sfondo &sfondo, ShellLink &shell, QWidget *parent = nullptr);

    // The window through the registry (its factory is registered at start-up).
    static Menu &ref(AppContext &ctx);

    // Panel 1 of the second status bar `sb`: the main database path.
    void scriviPercorsoDatabase(const QString &path);
    // Reads ini/Anagrafica.txt into the profile strings and fills the banner.
    void aggiornaBanner();

    // A menu command that opens a window of its own: enabled once set. With
    // `refreshBanner` the banner is read again when the window has closed.
    void setComando(const QString &itemName, std::function<void()> open, bool refreshBanner = false);
    // Called on a first run to hide the menu generation window's panels
    // (loading that window unseen).
    void setNascondiPannelliGeneraMenu(std::function<void()> hide) { m_nascondiPannelli = std::move(hide); }

    // Closing the main window unloads it and ends the program.
    void done(int result) override;

protected:
    void formLoad() override;
    void formUnload() override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildUi();
    QAction *azione(QMenu *menu, const QString &name, const QString &caption);
    // Runs the resize work once for all the resize events queued so far.
    void accodaResize();
    void Form_Resize();
    void primoAvvio();
    void mostraSfondo(bool visible);
    void mnuVisualizza_Click();
    void mnuRegistrazione_Click();
    void mnuDatabase_Click();
    // StatusBar1's date and time panels, from the clock at each new minute.
    void mostraDataOra();

    AppContext &m_ctx;
    Sfondo &m_sfondo;
    ShellLink &m_shell;
    QLabel *m_label3 = nullptr;
    QLabel *m_label4 = nullptr;
    QLabel *m_sbPanel1 = nullptr;
    QLabel *m_statusBar1Data = nullptr;
    QLabel *m_statusBar1Ora = nullptr;
    QAction *m_mnuVisualizza = nullptr;
    bool m_resizeAccodato = false;
    bool m_inPrimoAvvio = false;
    std::function<void()> m_nascondiPannelli;
};

} // namespace orvia
