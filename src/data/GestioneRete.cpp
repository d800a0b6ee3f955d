/*
 * Builds and runs the set-up window that picks the main database, with further tabs for the system
 * folder and the report database. The constructor lays out the three tabs and wires the lists so
 * that a change flows from drive to folder to file list. Form_Initialize then reads the stored
 * paths into m_percorsiLetti, which Form_Resize uses on each show to preselect folders and files.
 * Conferma writes NetServer.ini and INI/GestioneRete.INI, refreshes the AppContext paths with
 * leggiPercorsi and closes the window accepted; Report stores the report database in Report.ini.
 * The window lives in the forms registry and is reached through ref.
 */
#include "data/GestioneRete.h"

#include "data/AppContext.h"
#include "data/Connessioni.h"
#include "data/FileImpostazioni.h"
#include "data/NoteProcedura.h"
#include "data/ShellLink.h"
#include "platform/IconList.h"
#include "platform/TextFile.h"
#include "widgets/CommandButton.h"
#include "widgets/DriveList.h"
#include "widgets/FileList.h"
#include "widgets/FolderList.h"
#include "widgets/WrappedLabel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orvia {

namespace {

QLabel *picture(const QString &name, const QPixmap &pixmap)
{
    // The label has no parent here; the page whose layout it ends up in takes ownership.
    auto *label = new QLabel;
    label->setObjectName(name);
    label->setPixmap(pixmap);
    return label;
}

} // namespace

GestioneRete::GestioneRete(AppContext &ctx, ShellLink &shell, QWidget *parent)
    : platform::Form(parent), m_ctx(ctx), m_shell(shell)
{
    // Nome also identifies the window to the shell hooks and to the notes opened on double click.
    setObjectName(Nome);
    setWindowTitle(QStringLiteral("Collegamento ai database di sistema"));
    // buildUi runs first because Form_Initialize only fills m_percorsiLetti, and Form_Resize later
    // needs the lists to apply it.
    buildUi();
    Form_Initialize();
}

GestioneRete &GestioneRete::ref(AppContext &ctx, ShellLink &shell)
{
    return ctx.services.forms.ref<GestioneRete>([&] { return new GestioneRete(ctx, shell); });
}

void GestioneRete::buildUi()
{
    m_tab = new QTabWidget;
    m_tab->setObjectName(QStringLiteral("SSTab1"));

    m_drive1 = new widgets::DriveList;
    m_drive1->setObjectName(QStringLiteral("Drive1"));
    m_dir1 = new widgets::FolderList;
    m_dir1->setObjectName(QStringLiteral("Dir1"));
    m_file1 = new widgets::FileList;
    m_file1->setObjectName(QStringLiteral("File1"));
    // Only NetServer.db is listed, so the handlers below take a count of exactly 1 to mean the
    // file is in the folder.
    m_file1->setPattern(QStringLiteral("NetServer.db"));
    auto *page1 = new QWidget;
    auto *grid1 = new QGridLayout(page1);
    grid1->addWidget(m_drive1, 0, 0);
    grid1->addWidget(m_dir1, 1, 0);
    grid1->addWidget(m_file1, 1, 1);
    grid1->addWidget(
        widgets::wrappedLabel(
            QStringLiteral("Label1"),
            QStringLiteral("Selezionare il percorso dove si trova il data- base di sistema NetServer.Mdb.  "
                           "Questo  fi- le gestisce il traffico di rete e tutti i permessi di accesso di "
                           "scrittura - lettura. Prosegui  successivamnte nella scelta del percorso del "
                           "database Aziendale .")),
        2, 0, 1, 2);
    m_tab->addTab(page1, QStringLiteral("Database di Sistema"));

    m_drive2 = new widgets::DriveList;
    m_drive2->setObjectName(QStringLiteral("Drive2"));
    m_dir2 = new widgets::FolderList;
    m_dir2->setObjectName(QStringLiteral("Dir2"));
    m_file2 = new widgets::FileList;
    m_file2->setObjectName(QStringLiteral("File2"));
    // Only one database at a time, since Conferma writes a single file name.
    m_file2->setSelectionMode(QAbstractItemView::SingleSelection);
    m_file2->setPattern(QStringLiteral("*.db"));
    QPushButton *esci = widgets::commandButton(QStringLiteral("Command1"), QStringLiteral("Esci"));
    m_conferma = widgets::commandButton(QStringLiteral("Command2"), QStringLiteral("Conferma"));
    QPushButton *dsn = widgets::commandButton(QStringLiteral("Command4"), QStringLiteral("Collegamento con DSN"));
    auto *page2 = new QWidget;
    auto *grid2 = new QGridLayout(page2);
    grid2->addWidget(m_drive2, 0, 0);
    grid2->addWidget(m_dir2, 1, 0);
    grid2->addWidget(m_file2, 1, 1);
    grid2->addWidget(
        widgets::wrappedLabel(
            QStringLiteral("Label2"),
            QStringLiteral("Il tasto CONFERMA provvederà alla registrazione dei percorsi dei files di "
                           "sistema. Tale operazione quindi, sarà necessaria  per la gestione di database "
                           "residenti su server remoti")),
        2, 0, 1, 2);
    grid2->addWidget(widgets::wrappedLabel(
                         QStringLiteral("Label3"),
                         QStringLiteral("1) Selezionare in questa pagina il database aziendale.\n"
                                        "2) Selezionare nella pagina precedente la cartella che "
                                        "contiene il file NetServer.")),
                     3, 0, 1, 2);
    auto *buttons2 = new QHBoxLayout;
    buttons2->addWidget(picture(QStringLiteral("Image2"), platform::IconList::icon(31)));
    buttons2->addStretch();
    buttons2->addWidget(dsn);
    buttons2->addWidget(m_conferma);
    buttons2->addWidget(esci);
    grid2->addLayout(buttons2, 4, 0, 1, 2);
    m_tab->addTab(page2, QStringLiteral("Database Aziendale"));

    QPushButton *report = widgets::commandButton(QStringLiteral("Command3"), QStringLiteral("Report"));
    auto *page3 = new QWidget;
    auto *box3 = new QVBoxLayout(page3);
    box3->addWidget(widgets::wrappedLabel(
                        QStringLiteral("Label4"),
                        QStringLiteral("Selezionare questa sezione esclusivamente se i report sono stati "
                                       "creati in un altro Database, (diverso dagli archivi di sistema)")));
    auto *row3 = new QHBoxLayout;
    row3->addWidget(picture(QStringLiteral("Image3"), platform::IconList::icon(40)));
    row3->addStretch();
    row3->addWidget(report);
    box3->addLayout(row3);
    box3->addStretch();
    m_tab->addTab(page3, QStringLiteral("Database Report"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(picture(QStringLiteral("Image1"), platform::IconList::icon(12)));
    layout->addWidget(m_tab);

    // Drive 1 moves only the system folder list; drive 2 below moves both folder lists to the new
    // root.
    connect(m_drive1, &widgets::DriveList::driveChanged, this, [this](const QString &root) {
        m_dir1->setPath(root);
    });
    connect(m_drive2, &widgets::DriveList::driveChanged, this, [this](const QString &root) {
        m_dir2->setPath(root);
        m_dir1->setPath(root);
    });
    // Refills the system file list and selects its only entry, so a folder holding NetServer.db
    // shows it chosen.
    connect(m_dir1, &widgets::FolderList::pathChanged, this, [this](const QString &path) {
        m_file1->setPath(path);
        if (m_file1->count() == 1)
            m_file1->setCurrentRow(0);
    });
    connect(m_dir2, &widgets::FolderList::pathChanged, this, [this](const QString &path) {
        m_file2->setPath(path);
        // The system folder follows the main one unless the system list shows its single file, so
        // a found NetServer.db keeps its folder.
        if (m_file1->count() != 1)
            m_dir1->setPath(path);
    });
    connect(m_conferma, &QPushButton::clicked, this, &GestioneRete::Command2_Click);
    // The DSN button runs the same handler as Conferma; the DSN-or-direct question is asked inside
    // it.
    connect(dsn, &QPushButton::clicked, this, &GestioneRete::Command2_Click);
    connect(report, &QPushButton::clicked, this, &GestioneRete::Command3_Click);
    // Esci ends the whole program, not only this window.
    connect(esci, &QPushButton::clicked, this, [this] { m_ctx.services.programEnd.end(); });

    // The lists start in the program folder, the working folder of the run.
    const QString root = m_ctx.services.folder.root();
    m_drive2->setDrive(root);
    m_dir2->setPath(root);
    m_drive1->setDrive(root);
    m_dir1->setPath(root);
}

// Splits at the last "/": "D:/Dati/Ditta.db" gives folder "D:/Dati" and file "Ditta.db"; a line
// with no "/", the empty one included, becomes the folder with an empty file.
GestioneRete::PercorsoLetto GestioneRete::tagliaPercorso(const QString &line)
{
    const qsizetype cut = line.lastIndexOf(u'/');
    if (cut < 0)
        return {line, {}};
    return {line.left(cut), line.mid(cut + 1)};
}

void GestioneRete::Form_Initialize()
{
    const platform::ProgramFolder &folder = m_ctx.services.folder;
    // From here on, relative stored paths and the QFileInfo checks in Form_Resize resolve against
    // the program folder.
    QDir::setCurrent(folder.root());
    try {
        FileImpostazioni::creaCartellaIni(folder);
    } catch (const platform::FileError &) {
        // "Conferma" says so when it needs the folder.
    }
    // Only the folders are cleared, because an empty folder makes Form_Resize skip all
    // preselection whatever the file parts hold.
    m_percorsiLetti[0].cartella.clear();
    m_percorsiLetti[1].cartella.clear();
    if (!folder.exists(FileImpostazioni::GestioneRete))
        return;
    try {
        const QStringList lines = platform::TextFile::readLines(folder.path(FileImpostazioni::GestioneRete));
        if (lines.size() >= 2)
            m_percorsiLetti[0] = tagliaPercorso(lines[1]);
        if (lines.size() >= 4)
            m_percorsiLetti[1] = tagliaPercorso(lines[3]);
    } catch (const platform::FileError &) {
        // An unreadable file leaves nothing to pre-select.
    }
}

void GestioneRete::formLoad()
{
    if (m_shell.registraFileModificato)
        m_shell.registraFileModificato(Nome);
    // Index 1 is the second tab, Database Aziendale.
    m_tab->setCurrentIndex(1);
}

void GestioneRete::showEvent(QShowEvent *event)
{
    platform::Form::showEvent(event);
    // Every show reruns the preselection from the paths read at construction.
    Form_Resize();
}

void GestioneRete::resizeEvent(QResizeEvent *event)
{
    platform::Form::resizeEvent(event);
    // Resizes before the first show, during layout, do not run it.
    if (isVisible())
        Form_Resize();
}

void GestioneRete::Form_Resize()
{
    // The pointer is restored first, so an early return below does not leave it busy.
    platform::BusyCursor::restore();
    const PercorsoLetto &sistema = m_percorsiLetti[0];
    const PercorsoLetto &aziendale = m_percorsiLetti[1];
    if (sistema.cartella.isEmpty() || !QFileInfo(sistema.cartella).isDir())
        return;
    m_dir1->setPath(sistema.cartella);
    // setPath reports whether the main folder could be shown; when it could not, no file is
    // selected in either list.
    if (!m_dir2->setPath(aziendale.cartella))
        return;
    // A file is selected only when it exists on disk and its list holds it; otherwise indexOf
    // gives a negative row.
    if (QFileInfo(FileImpostazioni::unisciPercorso(sistema.cartella, sistema.file)).isFile()) {
        const int row = m_file1->indexOf(sistema.file);
        if (row >= 0)
            m_file1->setCurrentRow(row);
    }
    if (QFileInfo(FileImpostazioni::unisciPercorso(aziendale.cartella, aziendale.file)).isFile()) {
        const int row = m_file2->indexOf(aziendale.file);
        if (row >= 0)
            m_file2->setCurrentRow(row);
    }
}

void GestioneRete::keyReleaseEvent(QKeyEvent *event)
{
    // F1 makes sure the Documenti folder exists; the key is consumed and the base class never sees
    // it.
    if (event->key() == Qt::Key_F1) {
        try {
            m_ctx.services.folder.ensureFolder(platform::ProgramFolder::Documenti);
        } catch (const platform::FileError &error) {
            mostraErroreScrittura(error);
        }
        event->accept();
        return;
    }
    platform::Form::keyReleaseEvent(event);
}

void GestioneRete::mouseDoubleClickEvent(QMouseEvent *event)
{
    platform::Form::mouseDoubleClickEvent(event);
    try {
        // Opens the procedure notes under this window's name; a file error restores the pointer
        // and goes to the optional error-log hook instead of a message.
        ApriNoteProcedura(m_ctx, Nome);
    } catch (const platform::FileError &error) {
        platform::BusyCursor::restore();
        if (m_shell.scriviLogErrore)
            m_shell.scriviLogErrore(Nome, QStringLiteral("Form_DblClick "), error);
    }
}

void GestioneRete::mostraErroreScrittura(const platform::FileError &error)
{
    QString text;
    // An encoding failure names the character that the settings file cannot hold, as a
    // one-character string built from its code point; any other file error shows its message.
    if (const auto *encoding = dynamic_cast<const platform::EncodingError *>(&error)) {
        const char32_t character = encoding->character();
        text = QStringLiteral("Il percorso contiene il carattere \"%1\", che il file delle impostazioni non "
                              "può registrare: scegliere un'altra cartella.")
                   .arg(QString::fromUcs4(&character, 1));
    } else {
        text = QStringLiteral("Impossibile registrare le impostazioni:\r\n") + error.message();
    }
    m_ctx.services.dialogs.messageBox({text, QStringLiteral("Impostazioni non registrate"),
                                       platform::Icon::Critical, platform::Buttons::Ok, 1, this});
}

void GestioneRete::Command2_Click()
{
    const platform::ProgramFolder &folder = m_ctx.services.folder;
    // The DSN question appears only when an ODBC settings file exists; without one, the direct
    // connection is written straight away.
    if (folder.exists(FileImpostazioni::GestNetOdbc) || folder.exists(FileImpostazioni::GestOdbc)) {
        platform::ExtendedBoxSpec question;
        question.title = QStringLiteral("Attenzione !!");
        question.text = QStringLiteral("La procedura deve attivare il collegamento DSN \r"
                                       "oppure la connessione Diretta al Database\r"
                                       "appena selezionato?");
        question.captions = {QStringLiteral("DSN"), QStringLiteral("Diretta"), QStringLiteral("Annulla")};
        question.icon = 21;
        question.parent = this;
        const int answer = m_ctx.sfondo.msgBoxEx(question);
        // A Yes answer removes the paths file and closes the window accepted without writing
        // NetServer.ini, so start-up finds no stored paths.
        if (answer == platform::Answer::Yes) {
            try {
                FileImpostazioni::creaCartellaIni(folder);
            } catch (const platform::FileError &) {
                // The paths file is removed below either way.
            }
            QFile::remove(folder.path(FileImpostazioni::GestioneRete));
            accept();
            return;
        }
        // No falls through to the direct connection below.
        if (answer != platform::Answer::No) {
            // The user made no choice: nothing is written and the window stays.
            m_ctx.services.dialogs.messageBox({QStringLiteral("L'operatore non ha effettuato scelta \rbye bye"),
                                               QStringLiteral("Procedura terminata!"),
                                               platform::Icon::Information, platform::Buttons::Ok, 1, this});
            return;
        }
    }

    try {
        FileImpostazioni::creaCartellaIni(folder);
        // NetServer.ini and ctx.NetProc are set to false before the selection is checked, so they
        // change even when no database has been picked.
        platform::TextFile::writeLines(folder.path(FileImpostazioni::NetServer), {QStringLiteral("NetProc = false")});
    } catch (const platform::FileError &error) {
        mostraErroreScrittura(error);
        return;
    }
    m_ctx.NetProc = false;

    const int row = m_file2->selectedRow();
    // With no main database selected, focus goes to the list, a notice is shown and the window
    // stays open with the paths file untouched.
    if (row < 0) {
        m_file2->setFocus();
        platform::ExtendedBoxSpec notice;
        notice.title = QStringLiteral("Nessuna selezione ....");
        notice.text = QStringLiteral("Non è stato selezionato nessun Database Aziendale, Riprova...");
        notice.captions = {QStringLiteral("OK!")};
        notice.icon = 2;
        notice.parent = this;
        m_ctx.sfondo.msgBoxEx(notice);
        return;
    }

    try {
        platform::TextFile::writeLines(folder.path(FileImpostazioni::GestioneRete),
                                       FileImpostazioni::righeGestioneRete(m_dir2->path(), m_file2->fileName(row)));
    } catch (const platform::FileError &error) {
        mostraErroreScrittura(error);
        return;
    }
    // Refreshes the ctx paths from the file just written, so the next opening in ApriConnessioni
    // uses them; the result is not checked.
    leggiPercorsi(m_ctx);
    accept();
}

void GestioneRete::Command3_Click()
{
    const platform::ProgramFolder &folder = m_ctx.services.folder;
    platform::Dialogs &dialogs = m_ctx.services.dialogs;
    try {
        FileImpostazioni::creaCartellaIni(folder);
    } catch (const platform::FileError &) {
        // Writing Report.ini below says what went wrong.
    }

    bool choose = true;
    // With an existing Report.ini, the stored report path is read; if it names an existing file,
    // the user is asked whether to change it, and No keeps it.
    if (folder.exists(FileImpostazioni::Report)) {
        try {
            const QStringList lines = platform::TextFile::readLines(folder.path(FileImpostazioni::Report));
            if (!lines.isEmpty())
                m_ctx.PercorsoReport = lines.value(1, lines.first());
        } catch (const platform::FileError &) {
            // An unreadable file is chosen again.
        }
        if (QFileInfo(m_ctx.PercorsoReport).isFile()) {
            const int answer = dialogs.messageBox(
                {QStringLiteral("Vuoi modificare il persorso: ") + m_ctx.PercorsoReport,
                 QStringLiteral("Modifica Percorso MDB Report?"), platform::Icon::Information,
                 platform::Buttons::YesNo, 1, this});
            choose = answer == platform::Answer::Yes;
        }
    }

    // Keeping the stored report database counts as registered, so its confirmation is shown below.
    bool registered = !choose;
    if (choose) {
        // The optional menu hook runs before the file dialog opens.
        if (m_shell.caricaMenu)
            m_shell.caricaMenu();
        QString start = m_dir2->path();
        // Without a stored main folder, the dialog starts at a file in Dir2: the selected one, or
        // the first listed when none is selected.
        if (m_ctx.CartellaAziendale.isEmpty()) {
            int row = m_file2->selectedRow();
            if (row < 0 && m_file2->count() > 0)
                row = 0;
            if (row >= 0)
                start = FileImpostazioni::unisciPercorso(start, m_file2->fileName(row));
        }
        const QString chosen = dialogs.openFile(QStringLiteral("Database Report"), start,
                                                QStringLiteral("Db Files (*.db)"), this);
        // A cancelled dialog leaves the registered report database as it was.
        if (!chosen.isEmpty()) {
            try {
                platform::TextFile::writeLines(folder.path(FileImpostazioni::Report),
                                               {QStringLiteral("[Report]"), chosen});
                m_ctx.PercorsoReport = chosen;
                registered = true;
            } catch (const platform::FileError &error) {
                mostraErroreScrittura(error);
            }
        }
    }

    // No confirmation is shown when nothing was registered or the path is empty; either way the
    // window returns to the main tab with Conferma focused.
    if (registered && !m_ctx.PercorsoReport.isEmpty()) {
        dialogs.messageBox({QStringLiteral("Database per le stampe registrato: \r") + m_ctx.PercorsoReport,
                            QStringLiteral("OK!!"), platform::Icon::Information, platform::Buttons::Ok, 1,
                            this});
    }
    m_tab->setCurrentIndex(1);
    m_conferma->setFocus();
}

} // namespace orvia
