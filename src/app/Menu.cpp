/*
 * Builds and runs the main window. buildUi lays out the menus, the banner labels over a painted
 * gradient and two status bars; most commands stay disabled until setComando enables and connects
 * them. formLoad and aggiornaBanner fill the banner from the profile file through the shared
 * context. Each show, resize and window-state change queues a single deferred Form_Resize. That
 * call syncs the background with its marker file, raises the revision counter shown in the caption
 * and, when no profile exists yet, runs the first-run prompt. Esc, "Uscita " and closing the
 * window all end the program through ProgramEnd.
 */
#include "app/Menu.h"

#include "app/ContatoreRev.h"
#include "app/FileAnagrafica.h"
#include "app/FrmAnagrafica.h"
#include "app/Sfondo.h"
#include "data/AppContext.h"
#include "data/GestioneRete.h"
#include "db/Connection.h"
#include "platform/BusyCursor.h"
#include "platform/Formats.h"
#include "platform/IconList.h"
#include "platform/TextFile.h"

#include <QAction>
#include <QFile>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <utility>

namespace orvia {

namespace {

// Soft blue light fading to white.
QPixmap immagineSfondo()
{
    // The gradient is centred on the top-left corner with radius 480: it is blue at that corner
    // and white from 480 pixels away, so the right edge is white. Image1 scales the picture over
    // the whole grid.
    QPixmap pixmap(480, 240);
    QPainter painter(&pixmap);
    QRadialGradient rays(QPointF(0, 0), 480);
    rays.setColorAt(0.0, QColor(120, 170, 230));
    rays.setColorAt(1.0, Qt::white);
    painter.fillRect(pixmap.rect(), rays);
    return pixmap;
}

// A panel given stretch 1 takes the spare width; the path panel and StatusBar1's first panel use
// this.
QLabel *pannello(QStatusBar *bar, const QString &name, const QString &text = {}, int stretch = 0)
{
    auto *label = new QLabel(text);
    label->setObjectName(name);
    bar->addWidget(label, stretch);
    return label;
}

} // namespace

Menu::Menu(AppContext &ctx, Sfondo &sfondo, ShellLink &shell, QWidget *parent)
    : platform::Form(parent), m_ctx(ctx), m_sfondo(sfondo), m_shell(shell)
{
    setObjectName(QStringLiteral("Menu"));
    setWindowTitle(Titolo);
    setWindowFlag(Qt::WindowMinMaxButtonsHint);
    // The window itself holds the keys, having no box that takes them: the
    // menu bar, once used, gives them back here (the Form's MenuBarKeys),
    // where Esc ends the program, instead of keeping them.
    setFocusPolicy(Qt::StrongFocus);
    buildUi();
}

Menu &Menu::ref(AppContext &ctx)
{
    return ctx.services.forms.ref<Menu>();
}

QAction *Menu::azione(QMenu *menu, const QString &name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

void Menu::buildUi()
{
    auto *bar = new QMenuBar;
    bar->setObjectName(QStringLiteral("MenuBar"));

    QMenu *orvia = bar->addMenu(QStringLiteral("Orvia"));
    orvia->setObjectName(QStringLiteral("mnuInserisciOrvia"));
    // Items left disabled here become enabled only through setComando, which also connects them.
    azione(orvia, QStringLiteral("mnucalcolaOrvia"), QStringLiteral("Orvia"))->setEnabled(false);
    orvia->addSeparator()->setObjectName(QStringLiteral("mnu22"));
    azione(orvia, QStringLiteral("mnumenuPiatti"), QStringLiteral("Ricette "))->setEnabled(false);
    azione(orvia, QStringLiteral("mnuPreferiti"), QStringLiteral("Piatti  Preferiti "))->setEnabled(false);
    orvia->addSeparator()->setObjectName(QStringLiteral("mnusep"));
    azione(orvia, QStringLiteral("MnugeneraMenu"), QStringLiteral("Genera nuovo programma di Orvia "))
        ->setEnabled(false);
    orvia->addSeparator()->setObjectName(QStringLiteral("mmm"));
    azione(orvia, QStringLiteral("MnuAgenda"), QStringLiteral("Agenda Peso"))->setEnabled(false);
    // Registrazione and Gestione Database are the only menu items connected directly in this
    // window.
    connect(azione(orvia, QStringLiteral("mnuRegistrazione"), QStringLiteral("Registrazione")),
            &QAction::triggered, this, &Menu::mnuRegistrazione_Click);

    QMenu *utility = bar->addMenu(QStringLiteral("Utility"));
    utility->setObjectName(QStringLiteral("mnuUtility"));
    connect(azione(utility, QStringLiteral("mnuDatabase"), QStringLiteral("Gestione Database")),
            &QAction::triggered, this, &Menu::mnuDatabase_Click);
    azione(utility, QStringLiteral("mnuHTML"), QStringLiteral("Mostra Pagina HTML per Orvia"))->setEnabled(false);
    m_mnuVisualizza = azione(utility, QStringLiteral("mnuVisualizza"), QStringLiteral("Visualizza Sfondo"));
    m_mnuVisualizza->setCheckable(true);
    connect(m_mnuVisualizza, &QAction::triggered, this, &Menu::mnuVisualizza_Click);
    utility->addSeparator()->setObjectName(QStringLiteral("mnu7"));
    QMenu *tabelle = utility->addMenu(QStringLiteral("Tabelle"));
    tabelle->setObjectName(QStringLiteral("mnuTabelle"));
    azione(tabelle, QStringLiteral("mnuAlternativi"), QStringLiteral("Crea nuove voci Menu alternativi"))
        ->setEnabled(false);
    azione(tabelle, QStringLiteral("MnuAlimenti"), QStringLiteral("Scheda Valori Chimici  Alimento "))
        ->setEnabled(false);

    QAction *esci = bar->addAction(QStringLiteral("Uscita "));
    esci->setObjectName(QStringLiteral("mnuesciRete"));
    // "Uscita " is an action placed straight on the bar, not a menu, so one click ends the
    // program.
    connect(esci, &QAction::triggered, this, [this] { m_ctx.services.programEnd.end(); });
    bar->addAction(QStringLiteral("?"))->setObjectName(QStringLiteral("MnuAbout"));

    auto *central = new QWidget;
    auto *grid = new QGridLayout(central);
    auto *image1 = new QLabel;
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setPixmap(immagineSfondo());
    image1->setScaledContents(true);
    // The image spans all 4 rows and 2 columns, so the logo and the banner labels sit on top of
    // it.
    grid->addWidget(image1, 0, 0, 4, 2);
    auto *logo = new QLabel;
    logo->setObjectName(QStringLiteral("ImgFerlo"));
    logo->setPixmap(platform::IconList::logo());
    grid->addWidget(logo, 0, 1, Qt::AlignRight | Qt::AlignTop);
    auto *label2 = new QLabel(QStringLiteral("Persone In regime dietetico :"));
    label2->setObjectName(QStringLiteral("Label2"));
    grid->addWidget(label2, 1, 0, Qt::AlignLeft);
    QFont bannerFont = font();
    bannerFont.setPointSize(bannerFont.pointSize() + 4);
    bannerFont.setBold(true);
    m_label3 = new QLabel;
    m_label3->setObjectName(QStringLiteral("Label3"));
    m_label3->setFont(bannerFont);
    grid->addWidget(m_label3, 2, 0, 1, 2, Qt::AlignCenter);
    m_label4 = new QLabel;
    m_label4->setObjectName(QStringLiteral("Label4"));
    m_label4->setFont(bannerFont);
    grid->addWidget(m_label4, 3, 0, 1, 2, Qt::AlignCenter);
    // The developer's maintenance tools of the dish data: never shown.
    const std::pair<QString, QString> strumenti[] = {
        {QStringLiteral("Command10"), QStringLiteral("No Corrispondenti")},
        {QStringLiteral("Command133"), QStringLiteral("Sostituisci")},
        {QStringLiteral("Command1t"), QStringLiteral("Totalizza totali")},
        {QStringLiteral("CommandPozzoDati"), QStringLiteral("(1) Crea Piatti.log")},
    };
    // The buttons exist as named children of central, but they are never shown or connected here.
    for (const auto &[name, caption] : strumenti) {
        auto *button = new QPushButton(caption, central);
        button->setObjectName(name);
        button->hide();
    }

    auto *sb = new QStatusBar;
    sb->setObjectName(QStringLiteral("sb"));
    sb->setSizeGripEnabled(false);
    m_sbPanel1 = pannello(sb, QStringLiteral("Panel1"), {}, 1);
    pannello(sb, QStringLiteral("Panel2"), QStringLiteral("Orvia - gestione della dieta"));

    auto *statusBar1 = new QStatusBar;
    statusBar1->setObjectName(QStringLiteral("StatusBar1"));
    pannello(statusBar1, QStringLiteral("Panel1"), {}, 1);
    m_statusBar1Data = pannello(statusBar1, QStringLiteral("Panel2"));
    m_statusBar1Ora = pannello(statusBar1, QStringLiteral("Panel3"));
    // The date and time are filled once now, because minuteChanged fires only at the next minute.
    mostraDataOra();
    connect(&m_ctx.services.clock, &platform::Clock::minuteChanged, this, &Menu::mostraDataOra);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(bar);
    layout->addWidget(central, 1);
    layout->addWidget(sb);
    layout->addWidget(statusBar1);
    resize(640, 420);
}

void Menu::mostraDataOra()
{
    const QDateTime now = m_ctx.services.clock.now();
    m_statusBar1Data->setText(platform::Formats::date(now.date()));
    m_statusBar1Ora->setText(now.time().toString(QStringLiteral("HH:mm")));
}

void Menu::setComando(const QString &itemName, std::function<void()> open, bool refreshBanner)
{
    // An unknown item name is ignored without notice. Calling setComando twice for one item
    // connects a second handler as well.
    auto *action = findChild<QAction *>(itemName);
    if (!action)
        return;
    action->setEnabled(true);
    // The banner is refreshed after open returns, which for a modal window is after it has closed.
    connect(action, &QAction::triggered, this, [this, open = std::move(open), refreshBanner] {
        open();
        if (refreshBanner)
            aggiornaBanner();
    });
}

void Menu::scriviPercorsoDatabase(const QString &path)
{
    m_sbPanel1->setText(path);
}

void Menu::formLoad()
{
    aggiornaBanner();
}

void Menu::aggiornaBanner()
{
    // Without the profile file, dashes fill both banner lines as placeholders.
    if (!FileAnagrafica::esiste(m_ctx.services.folder)) {
        m_label3->setText(QStringLiteral("-----------------------") + QStringLiteral(" - ") +
                          QStringLiteral("-----------------------"));
        m_label4->setText(QStringLiteral("----KCal--------") + QStringLiteral(" - ") +
                          QStringLiteral("--------KCal----------"));
        return;
    }
    const std::optional<QStringList> righe = FileAnagrafica::leggi(m_ctx.services.folder);
    // A short or unreadable file keeps what was read and the banner as it was.
    if (!righe || !FileAnagrafica::applica(m_ctx, *righe))
        return;
    // Two members show as "Anna - Marco" and "Kcal. 1800 -  Kcal. 2000" (two spaces after the
    // dash); one member shows only that member's name and kcal.
    if (m_ctx.dueMembri()) {
        m_label3->setText(m_ctx.Nome1 + QStringLiteral(" - ") + m_ctx.Nome2);
        m_label4->setText(QStringLiteral("Kcal. ") + m_ctx.KcalGiornaliere1 + QStringLiteral(" -  Kcal. ") +
                          m_ctx.KcalGiornaliere2);
    } else {
        m_label3->setText(m_ctx.Nome1);
        m_label4->setText(QStringLiteral("Kcal. ") + m_ctx.KcalGiornaliere1);
    }
}

void Menu::showEvent(QShowEvent *event)
{
    platform::Form::showEvent(event);
    // Each show queues the resize work, so the caption and background are set even when no resize
    // event follows.
    accodaResize();
}

void Menu::resizeEvent(QResizeEvent *event)
{
    platform::Form::resizeEvent(event);
    // Resizes before the first show are skipped, because showEvent covers them.
    if (isVisible())
        accodaResize();
}

void Menu::changeEvent(QEvent *event)
{
    platform::Form::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isVisible())
        accodaResize();
}

void Menu::accodaResize()
{
    // Events that arrive before the queue runs, such as a show followed by two resizes, collapse
    // into one Form_Resize, so the counter rises by one and not by three.
    if (m_resizeAccodato)
        return;
    m_resizeAccodato = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The flag is cleared before Form_Resize, so events raised during it, such as around
            // the first-run dialog, can queue another run.
            m_resizeAccodato = false;
            Form_Resize();
        },
        Qt::QueuedConnection);
}

void Menu::mostraSfondo(bool visible)
{
    m_mnuVisualizza->setChecked(visible);
    m_sfondo.setVisible(visible);
}

void Menu::Form_Resize()
{
    const platform::ProgramFolder &folder = m_ctx.services.folder;
    // The background follows the marker file at every resize, overriding any earlier show or hide.
    mostraSfondo(folder.exists(MarcatoreSfondo));
    // The counter rises once per Form_Resize; with a count of 42 the caption ends in "n. Rev.   :
    // 42".
    const qint64 count = ContatoreRev::incrementa(folder);
    setWindowTitle(QStringLiteral("Applicazione per la Gestione Orvia  - n. Rev.   :  ") + QString::number(count));
    // m_inPrimoAvvio keeps a resize during the first-run dialogs from opening them a second time.
    if (!FileAnagrafica::esiste(folder) && !m_inPrimoAvvio)
        primoAvvio();
}

void Menu::primoAvvio()
{
    m_inPrimoAvvio = true;
    // This is the optional hook from setNascondiPannelliGeneraMenu; an empty function is skipped.
    if (m_nascondiPannelli)
        m_nascondiPannelli();
    m_ctx.services.dialogs.messageBox({QStringLiteral("Devi inserire i dati di default per la orvia"),
                                       QStringLiteral("OK"), platform::Icon::Information, platform::Buttons::Ok,
                                       1, this});
    m_ctx.showModal(FrmAnagrafica::ref(m_ctx));
    // If the profile window closed without creating the file, the next Form_Resize prompts again.
    aggiornaBanner();
    m_inPrimoAvvio = false;
}

void Menu::mnuVisualizza_Click()
{
    const platform::ProgramFolder &folder = m_ctx.services.folder;
    // The marker file is the switch: if it is present, the background is shown. Removing the file
    // hides the background, and writing it with one empty line shows it.
    if (folder.exists(MarcatoreSfondo)) {
        mostraSfondo(false);
        QFile::remove(folder.path(MarcatoreSfondo));
        return;
    }
    m_mnuVisualizza->setChecked(true);
    m_sfondo.show();
    m_sfondo.raise();
    // Raising the background and lowering this window puts the background in front of the menu.
    lower();
    // If the marker cannot be written, the background shows now, but the next resize hides it
    // again, because the file decides.
    try {
        platform::TextFile::writeLines(folder.path(MarcatoreSfondo), {QString()});
    } catch (const platform::FileError &error) {
        m_ctx.services.dialogs.messageBox({QStringLiteral("Impossibile registrare la scelta dello sfondo:\r\n") +
                                               error.message(),
                                           QStringLiteral("Visualizza Sfondo"), platform::Icon::Critical,
                                           platform::Buttons::Ok, 1, this});
    }
}

void Menu::mnuRegistrazione_Click()
{
    m_ctx.showModal(FrmAnagrafica::ref(m_ctx));
}

void Menu::mnuDatabase_Click()
{
    m_ctx.showModal(GestioneRete::ref(m_ctx, m_shell));
}

void Menu::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        m_ctx.services.programEnd.end();
        return;
    }
    platform::Form::keyPressEvent(event);
}

void Menu::formUnload()
{
    // A failure while closing is swallowed, so the busy cursor is still restored and unloading
    // completes.
    if (m_ctx.CnAzienda) {
        try {
            m_ctx.CnAzienda->close();
        } catch (...) {
            // The program ends all the same.
        }
    }
    platform::BusyCursor::restore();
}

void Menu::done(int result)
{
    platform::Form::done(result);
    // Any result, accepted or rejected, ends the program once the Form's own done has run.
    m_ctx.services.programEnd.end();
}

} // namespace orvia
