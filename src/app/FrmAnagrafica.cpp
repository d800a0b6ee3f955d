/*
 * Builds and drives the household profile window: eleven numbered text boxes, two member frames
 * sharing one grid cell, and a hidden calculator frame. formLoad fills the boxes through showFile,
 * which keeps the FileAsRead that a later save writes over. salva checks the kcal targets, writes
 * the boxes in file order through BoxPerRiga and copies them into the shared profile strings; it
 * answers a Rifiuto, which Command3_Click and mnuChiudi_Click turn into a deferred message.
 * Command4_Click feeds the calculator's boxes to CalcoloKcal and hands the result to the member
 * picked in InserimentoKCal.
 */
#include "app/FrmAnagrafica.h"

#include "app/CalcoloKcal.h"
#include "app/FileAnagrafica.h"
#include "app/InserimentoKCal.h"
#include "app/PaginaCalorie.h"
#include "data/AppContext.h"
#include "platform/Formats.h"
#include "platform/IconList.h"
#include "platform/LauncherNotice.h"
#include "widgets/CommandButton.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace orvia {

namespace {

// What tells that the profile was not saved.
const QString NonSalvati = QStringLiteral("I dati non sono stati salvati:\r\n");
// Why, when another program saved the profile since the window read it.
const QString AltroProgramma = QStringLiteral("Un altro programma ha registrato l'anagrafica dopo che questa "
                                              "finestra l'aveva letta; ora la finestra la mostra com'è nel file.");

// The boxes in the order of the profile file's lines.
constexpr int BoxPerRiga[FileAnagrafica::Righe] = {3, 4, 5, 6, 1, 2, 7, 8};

// What each line's box holds, for the messages that name a field.
const QString &nomeCampo(int line)
{
    static const QString names[FileAnagrafica::Righe] = {
        QStringLiteral("Data inizio Orvia del primo componente"),
        QStringLiteral("Data inizio Orvia del secondo componente"),
        QStringLiteral("Nome del primo componente"),
        QStringLiteral("Nome del secondo componente"),
        QStringLiteral("Peso inizio Orvia del primo componente"),
        QStringLiteral("Peso inizio Orvia del secondo componente"),
        QStringLiteral("Kcal Giornaliere del primo componente"),
        QStringLiteral("Kcal Giornaliere del secondo componente"),
    };
    // Line numbers outside 1..8 fall to the nearest end: 0 names the first field and 12 names the
    // eighth.
    return names[std::clamp(line, 1, FileAnagrafica::Righe) - 1];
}

QPushButton *pulsante(const QString &name, const QString &caption, const QString &tip = {})
{
    QPushButton *button = widgets::commandButton(name, caption);
    button->setToolTip(tip);
    return button;
}

} // namespace

// Command6_Click opens outside addresses only through m_apriIndirizzo, so replacing it with
// setApriIndirizzo changes that button alone.
FrmAnagrafica::FrmAnagrafica(AppContext &ctx, QWidget *parent)
    : platform::Form(parent), m_ctx(ctx), m_apriIndirizzo([](const QUrl &url) {
          return QDesktopServices::openUrl(url);
      })
{
    setObjectName(QStringLiteral("FrmAnagrafica"));
    setWindowTitle(QStringLiteral("Anagrafica di 1 o 2 componenti nucleo familiare"));
    buildUi();
}

// The forms registry makes the window on the first call with this context and answers that same
// window afterwards.
FrmAnagrafica &FrmAnagrafica::ref(AppContext &ctx)
{
    return ctx.services.forms.ref<FrmAnagrafica>([&] { return new FrmAnagrafica(ctx); });
}

void FrmAnagrafica::buildUi()
{
    // Boxes 1 to 11 are made before any frame, because the member frames and the calculator place
    // them by number; slot 0 stays null.
    for (int n = 1; n <= 11; ++n) {
        m_text[n] = new QLineEdit;
        m_text[n]->setObjectName(QStringLiteral("Text%1").arg(n));
    }
    // Lays out one member's four fields in a single column, each label above its box, taking that
    // member's box numbers.
    const auto frame = [this](const QString &name, const QString &caption, int date, int nome, int peso,
                              int kcal) {
        auto *box = new QGroupBox(caption);
        box->setObjectName(name);
        box->setAutoFillBackground(true);
        auto *grid = new QGridLayout(box);
        const std::pair<QString, int> fields[] = {{QStringLiteral("Data inizio Orvia"), date},
                                                  {QStringLiteral("Nome"), nome},
                                                  {QStringLiteral("Peso inizio Orvia"), peso},
                                                  {QStringLiteral("Kcal Giornaliere"), kcal}};
        int row = 0;
        for (const auto &[label, box_] : fields) {
            grid->addWidget(new QLabel(label), row++, 0);
            grid->addWidget(m_text[box_], row++, 0);
        }
        return box;
    };
    // The first member uses boxes 3, 5, 1 and 7 for date, name, weight and kcal, and the second
    // uses 4, 6, 2 and 8; these are the same pairs BoxPerRiga lists per file line.
    m_frame1 = frame(QStringLiteral("Frame1"), QStringLiteral("Primo componente Famiglia    "), 3, 5, 1, 7);
    m_frame2 = frame(QStringLiteral("Frame2"), QStringLiteral("Secondo Componente Famiglia   "), 4, 6, 2, 8);

    auto *bar = new QMenuBar;
    QAction *chiudi = bar->addAction(QStringLiteral("Chiudi"));
    chiudi->setObjectName(QStringLiteral("mnuChiudi"));
    connect(chiudi, &QAction::triggered, this, &FrmAnagrafica::mnuChiudi_Click);

    QPushButton *primo = pulsante(QStringLiteral("Command1"), QStringLiteral("Primo"),
                                  QStringLiteral("Primo componente famiglia"));
    QPushButton *secondo = pulsante(QStringLiteral("Command2"), QStringLiteral("Secondo"),
                                    QStringLiteral("Secondo componente famiglia"));
    QPushButton *registra = pulsante(QStringLiteral("Command3"), QStringLiteral("Registra nuovi dati"));
    QPushButton *calcolo = pulsante(QStringLiteral("Command5"), QStringLiteral("Calcolo Orvia"));
    QPushButton *html = pulsante(QStringLiteral("Command6"), QStringLiteral("Consulta Calcolo HTML"));
    connect(primo, &QPushButton::clicked, this, [this] { mostraMembro(1); });
    connect(secondo, &QPushButton::clicked, this, [this] { mostraMembro(2); });
    connect(registra, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(calcolo, &QPushButton::clicked, this, &FrmAnagrafica::Command5_Click);
    connect(html, &QPushButton::clicked, this, &FrmAnagrafica::Command6_Click);

    auto *container = new QWidget;
    container->setObjectName(QStringLiteral("Frame3"));
    auto *grid = new QGridLayout(container);
    auto *picture = new QLabel;
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(platform::IconList::icon(21));
    grid->addWidget(picture, 0, 0, 2, 1, Qt::AlignTop);
    // Both member frames take the same cell; mostraMembro shows one and hides the other, so only
    // one is seen at a time.
    grid->addWidget(m_frame1, 0, 1, 2, 1);
    grid->addWidget(m_frame2, 0, 1, 2, 1);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *button : {primo, secondo, registra, calcolo, html})
        buttons->addWidget(button);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 2, 2, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(bar);
    layout->addWidget(container);

    // The calculator is a child of the window itself and sits outside every layout, so
    // Command5_Click can place it over the other widgets by hand.
    m_frame4 = qobject_cast<QGroupBox *>(buildFrame4());
    m_frame4->setParent(this);
    m_frame4->hide();
    // Room for the calculator centred below the menu bar.
    const QSize calcolatore = m_frame4->sizeHint();
    // Example: a calculator hint of 300 by 260 with a 25-pixel menu bar gives a minimum size of
    // 340 by 330.
    setMinimumSize(calcolatore.width() + 40, calcolatore.height() + 2 * bar->sizeHint().height() + 20);
}

QWidget *FrmAnagrafica::buildFrame4()
{
    auto *box = new QGroupBox(QStringLiteral("Calcolo KCal  "));
    box->setObjectName(QStringLiteral("Frame4"));
    box->setAutoFillBackground(true);
    auto *grid = new QGridLayout(box);
    m_maschio = new QRadioButton(QStringLiteral("Maschio "));
    m_maschio->setObjectName(QStringLiteral("Option1(0)"));
    m_femmina = new QRadioButton(QStringLiteral("Femmina"));
    m_femmina->setObjectName(QStringLiteral("Option1(1)"));
    grid->addWidget(m_maschio, 0, 0);
    grid->addWidget(m_femmina, 0, 1);
    // Age, height and weight go in boxes 9, 10 and 11, the indices Command4_Click reads back.
    const std::pair<QString, int> fields[] = {{QStringLiteral("Eta in anni"), 9},
                                              {QStringLiteral("Altezza in cm."), 10},
                                              {QStringLiteral("Peso in Kg"), 11}};
    int row = 1;
    for (const auto &[label, n] : fields) {
        grid->addWidget(new QLabel(label), row, 0);
        grid->addWidget(m_text[n], row++, 1);
    }
    const QString activities[4] = {QStringLiteral("Attivita fisica Leggera"),
                                   QStringLiteral("Attivita fisica media"),
                                   QStringLiteral("Attivita fisica pesante"),
                                   QStringLiteral("Estremamente pesante")};
    for (int i = 0; i < 4; ++i) {
        m_attivita[i] = new QCheckBox(activities[i]);
        // Check box i pairs with FattoriAttivita[i], lightest first.
        m_attivita[i]->setObjectName(QStringLiteral("Check1(%1)").arg(i));
        grid->addWidget(m_attivita[i], row++, 0, 1, 2);
    }
    QPushButton *calcola = pulsante(QStringLiteral("Command4"), QStringLiteral("** Calcola le tue Kcal per la orvia **"));
    QPushButton *chiudi = pulsante(QStringLiteral("Command7"), QStringLiteral("X"));
    connect(calcola, &QPushButton::clicked, this, &FrmAnagrafica::Command4_Click);
    // The X button only hides the frame; what was typed into it stays for the next time it is
    // shown.
    connect(chiudi, &QPushButton::clicked, box, &QWidget::hide);
    grid->addWidget(calcola, row, 0);
    grid->addWidget(chiudi, row, 1);
    box->adjustSize();
    return box;
}

void FrmAnagrafica::formLoad()
{
    // The calculator is reset to male, no activity and zeroes on every load, while the member
    // boxes come from the file through showFile.
    mostraMembro(1);
    m_frame4->hide();
    m_maschio->setChecked(true);
    for (QCheckBox *check : m_attivita)
        check->setChecked(false);
    for (int n : {9, 10, 11})
        m_text[n]->setText(QStringLiteral("0"));
    showFile();
    // The selector names each frame, so the colour applies to the group box itself and not to the
    // labels and boxes inside it.
    m_frame1->setStyleSheet(QStringLiteral("QGroupBox#Frame1 { background-color: rgb(235, 216, 237); }"));
    m_frame2->setStyleSheet(QStringLiteral("QGroupBox#Frame2 { background-color: rgb(183, 232, 240); }"));
}

void FrmAnagrafica::showFile()
{
    // The read is kept whether or not the file had lines, because salva later writes over this
    // very read.
    m_profiloLetto = FileAnagrafica::leggiFile(m_ctx.services.folder);
    const std::optional<QStringList> righe = m_profiloLetto->lines();
    if (righe) {
        FileAnagrafica::applica(m_ctx, *righe);
        // A short file fills the boxes it has; the rest stay empty.
        for (int line = 0; line < FileAnagrafica::Righe; ++line)
            m_text[BoxPerRiga[line]]->setText(righe->value(line));
    } else {
        // With no readable file, names, weights and kcal are cleared and both start dates default
        // to today's date in the program's date format.
        for (int n : {5, 6, 1, 2, 7, 8})
            m_text[n]->clear();
        const QString today = platform::Formats::date(m_ctx.services.clock.today());
        m_text[3]->setText(today);
        m_text[4]->setText(today);
    }
}

void FrmAnagrafica::mostraMembro(int member)
{
    // Any number other than 1 or 2 hides both frames.
    m_frame1->setVisible(member == 1);
    m_frame2->setVisible(member == 2);
}

bool FrmAnagrafica::avvisa(const QString &text, const QString &title)
{
    // Shows a critical message with a single OK button and answers false whatever the user does.
    m_ctx.services.dialogs.messageBox(
        {text, title, platform::Icon::Critical, platform::Buttons::Ok, 1, boxOwner()});
    return false;
}

// Checks come before the write: a refused kcal value leaves both the file and the shared strings
// as they were.
FrmAnagrafica::Rifiuto FrmAnagrafica::salva()
{
    // A target read as 1.5 from "1.500" would crush every gram of a balanced day.
    const auto kcalValido = [](const QString &text) {
        const std::optional<double> value = platform::Formats::parseNumber(text);
        return value && *value >= 500 && *value <= 10000;
    };
    // The first member's target is always required, but the second's only when the second name box
    // holds more than blanks; 450, 12000 or text that does not parse is refused.
    if (!kcalValido(m_text[7]->text()))
        return {nomeCampo(7) + QStringLiteral(": inserire un numero da 500 a 10000."), m_text[7]};
    if (!m_text[6]->text().trimmed().isEmpty() && !kcalValido(m_text[8]->text()))
        return {nomeCampo(8) + QStringLiteral(": inserire un numero da 500 a 10000."), m_text[8]};

    // Boxes are collected in file order, so righe[0] comes from box 3 and righe[4] from box 1.
    QStringList righe;
    for (int box : BoxPerRiga)
        righe << m_text[box]->text();
    try {
        // value() relies on a load having run first; the write goes over the file exactly as that
        // load read it.
        FileAnagrafica::scrivi(m_ctx.services.folder, righe, m_profiloLetto.value());
    } catch (const platform::FileChangedElsewhere &) {
        // There is no box to return to, and the flag makes avvisaRifiuto reload the boxes from the
        // file.
        return {AltroProgramma, nullptr, true};
    } catch (const platform::EncodingError &error) {
        const char32_t character = error.character();
        // The reported line is clamped into 1..8 before it picks both the field name and, through
        // BoxPerRiga, the box to return to.
        const int line = std::clamp(int(error.line()), 1, FileAnagrafica::Righe);
        // The character is rebuilt from its UCS-4 code, so a character outside the basic plane is
        // shown whole.
        return {nomeCampo(line) + QStringLiteral(": il carattere \"") + QString::fromUcs4(&character, 1)
                    + QStringLiteral("\" non può essere registrato."),
                m_text[BoxPerRiga[line - 1]]};
    } catch (const platform::FileError &error) {
        // Any other file failure carries only its own message and no box.
        return {error.message(), nullptr};
    }
    // The shared strings change only after the write has succeeded.
    FileAnagrafica::applica(m_ctx, righe);
    return {};
}

bool FrmAnagrafica::Command3_Click()
{
    const Rifiuto rifiuto = salva();
    // An empty motivo is the only sign of success; the other fields matter only on a refusal.
    if (rifiuto.motivo.isEmpty())
        return true;
    // The focus then goes back to the box refused; a file that could not be
    // written says that nothing was saved.
    avvisaRifiuto(rifiuto, rifiuto.casella ? rifiuto.motivo : NonSalvati + rifiuto.motivo);
    return false;
}

void FrmAnagrafica::avvisaRifiuto(const Rifiuto &rifiuto, const QString &text)
{
    // After another program's save the boxes show the file before the box
    // says why.
    if (rifiuto.altroProgramma)
        showFileAfterEvent();
    // The message is deferred through tellAfterEvent together with the refused box, or with null
    // when the file itself was at fault.
    tellAfterEvent([this, text] { avvisa(text); }, rifiuto.casella);
}

void FrmAnagrafica::mnuChiudi_Click()
{
    // Answering No skips the save altogether and closes the window at once.
    const int answer = m_ctx.services.dialogs.messageBox(
        {QStringLiteral("Vuoi salvare i dati inseriti?"), QStringLiteral("Salvataggio dati"),
         platform::Icon::Information, platform::Buttons::YesNo, 1, this});
    if (answer == platform::Answer::Yes) {
        const Rifiuto rifiuto = salva();
        if (!rifiuto.motivo.isEmpty())
            avvisaRifiuto(rifiuto, NonSalvati + rifiuto.motivo);
        // The window stays on the profile the other program saved, for the
        // user to see what their save would have overwritten.
        if (rifiuto.altroProgramma)
            return;
    }
    // Otherwise it closes whatever the save came to: what could not be saved
    // is told once, after the menu's event, and goes with the window.
    accept();
}

void FrmAnagrafica::Command4_Click()
{
    // Sized like m_text so that each value sits at its box number; only slots 9 to 11 are filled.
    double values[12] = {};
    for (int n : {9, 10, 11}) {
        const std::optional<double> value = platform::Formats::parseNumber(m_text[n]->text());
        if (!value) {
            // n - 9 maps boxes 9, 10 and 11 to age, height and weight; the first box that does not
            // parse stops the calculation with its own message.
            static const QString names[] = {QStringLiteral("Eta in anni"), QStringLiteral("Altezza in cm."),
                                            QStringLiteral("Peso in Kg")};
            avvisa(names[n - 9] + QStringLiteral(": inserire un numero."), QStringLiteral("Calcolo KCal"));
            return;
        }
        values[n] = *value;
    }
    // With neither option checked, Nessuno makes fabbisogno answer 0, so the result is 0 whatever
    // factor is chosen.
    const CalcoloKcal::Sesso sesso = m_maschio->isChecked()   ? CalcoloKcal::Sesso::Maschio
                                     : m_femmina->isChecked() ? CalcoloKcal::Sesso::Femmina
                                                              : CalcoloKcal::Sesso::Nessuno;
    std::array<bool, 4> ticked{};
    for (size_t i = 0; i < ticked.size(); ++i)
        ticked[i] = m_attivita[i]->isChecked();
    // Example: male, 30 years, 175 cm and 70 kg with medium activity ticked gives (700 + 1093.75 -
    // 150 + 5) × 1.55 = 1648.75 × 1.55 ≈ 2555.6.
    const double kcal = CalcoloKcal::fabbisogno(sesso, values[11], values[10], values[9]) *
                        CalcoloKcal::fattoreAttivita(ticked);
    const QString result = platform::Formats::number(kcal);

    // The members as their name boxes hold them now, saved or not.
    InserimentoKCal &chooser =
        InserimentoKCal::conDomanda(m_ctx, QStringLiteral("A chi devo inserire il valore di '") + result +
                                               QStringLiteral("' KCal?"),
                                    m_text[5]->text(), m_text[6]->text());
    m_ctx.showModal(chooser);
    // Any answer other than 1 or 2 leaves both kcal boxes as they were; the value goes into a box
    // only and reaches the file only through a later save.
    if (chooser.membroScelto() == 1)
        m_text[7]->setText(result);
    else if (chooser.membroScelto() == 2)
        m_text[8]->setText(result);
}

void FrmAnagrafica::Command5_Click()
{
    // The button toggles the calculator: if it is shown, it is hidden.
    if (!m_frame4->isHidden()) {
        m_frame4->hide();
        return;
    }
    m_frame4->adjustSize();
    // Centred over the whole window on every show; a 500 by 400 window and a 340 by 300 frame put
    // its corner at 80, 50.
    m_frame4->move((width() - m_frame4->width()) / 2, (height() - m_frame4->height()) / 2);
    // raise() keeps it above the member frames and buttons, which were added to the window before
    // it.
    m_frame4->raise();
    m_frame4->show();
}

void FrmAnagrafica::Command6_Click()
{
    const platform::ProgramFolder &folder = m_ctx.services.folder;
    const QString titolo = QStringLiteral("Consulta Calcolo HTML");
    // Without INI/Calorie.ini in the program folder, the outside page is opened instead of the
    // local one.
    if (!folder.exists(InterruttoreCalorie)) {
        // The outside page is the installer's setting (a default otherwise).
        const QString &indirizzo = m_ctx.impostazioni.indirizzoCalcoloEsterno;
        // A false answer from the opener is the only failure reported on this path.
        if (!m_apriIndirizzo(QUrl(indirizzo)))
            avvisa(QStringLiteral("Impossibile aprire la pagina ") + indirizzo, titolo);
        return;
    }
    QString page;
    try {
        // A FileError from assicura is reported to the user and nothing is opened.
        page = PaginaCalorie::assicura(folder);
    } catch (const platform::FileError &error) {
        avvisa(QStringLiteral("La pagina di calcolo non è disponibile:\r\n") + error.message(), titolo);
        return;
    }
    platform::openOrTell(m_ctx.services.launcher, m_ctx.services.dialogs, page, platform::OpenAs::Document, this);
}

} // namespace orvia
