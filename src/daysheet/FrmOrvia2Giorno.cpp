// The diet sheet's load and resize, the day loading, the date box, the
// member views, the balancing, the grams edit, the print buttons and the
// help line.

#include "daysheet/FrmOrvia2.h"

#include "daysheet/AdattaQuantita.h"
#include "daysheet/AggiustaAutomatico.h"
#include "daysheet/GiornoScheda.h"
#include "daysheet/KcalRiga.h"
#include "daysheet/PiattiGiorno.h"
#include "daysheet/ReportGiornaliero.h"
#include "data/AppContext.h"
#include "db/ColumnType.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "foods/RegolaKcal.h"
#include "platform/BusyCursor.h"
#include "platform/FileError.h"
#include "platform/Formats.h"
#include "recordform/ErrorLogger.h"
#include "recordform/ErrorRecord.h"
#include "widgets/DataCombo.h"
#include "widgets/LeavingFocus.h"
#include "widgets/RecordsetGrid.h"
#include "widgets/RecordsetModel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <utility>

namespace orvia {

namespace {

const QString AiutoCheck =
    QStringLiteral("Se il check è selezionato, ogni volta che ricerchi un menu giornaliero, provvede in automatico a "
                   "sincronizzare i vari elementi di ogni menu al valore dei KCal giornalieri di default");
const QString AiutoSincronizza =
    QStringLiteral("RICALCOLA LE QUANTITA DI OGNI ELEMENTO RIPORTANDO IL TOTALE CALORIE A ");
const QString AiutoInserisci = QStringLiteral("Seleziona la Data, il tipo ( pranzo/colazione/spuntino, seleziona ) e "
                                              "il Piatto e premi ''INSERISCI PIATTO''");

} // namespace

// ---------------------------------------------------------------- errors

void FrmOrvia2::mostraErrore(const std::exception &error, const QString &label, const QString &premessa)
{
    platform::BusyCursor::restore();
    ScriviLogErrore(label, error);
    // A dish whose grams no row may take: its text says all, and nothing
    // reached the database.
    if (const auto *negativa = dynamic_cast<const QuantitaNegativa *>(&error)) {
        avvisa(negativa->testo(), platform::Icon::Critical);
        return;
    }
    const ErrorInfo info = errorInfo(error);
    boxErrore(info, premessa);
    if (info.number == db::Error::RowChanged)
        showFileAfterEvent();
}

void FrmOrvia2::boxErrore(const ErrorInfo &info, const QString &premessa)
{
    const QString lead = premessa.isEmpty() ? QString() : premessa + QStringLiteral("\r\n");
    avvisa(lead + errorText(info.number, info.description), platform::Icon::Critical);
}

template<class Step>
void FrmOrvia2::passoCaricamento(Step &&step)
{
    try {
        step();
    } catch (const std::exception &error) {
        mostraErrore(error, QStringLiteral("Form_Load "));
    }
}

bool FrmOrvia2::conferma(const QString &title, const QString &text, platform::Icon icon, bool yesDefault)
{
    platform::MessageBoxSpec box;
    box.title = title;
    box.text = text;
    box.icon = icon;
    box.buttons = platform::Buttons::YesNo;
    box.defaultButton = yesDefault ? 1 : 2;
    box.parent = this;
    return context().services.dialogs.messageBox(box) == platform::Answer::Yes;
}

// ---------------------------------------------------------------- load

void FrmOrvia2::Form_Load()
{
    m_caricamento = true;
    platform::BusyCursor busy;
    AppContext &ctx = context();
    const QString oggi = platform::Formats::date(ctx.services.clock.today());

    m_dataCombo2->setCurrentText(oggi);
    // Every opening starts from the design's choices.
    m_combo1->setCurrentText(QStringLiteral("Colazione"));
    m_option1[0]->setChecked(true);
    Option1_Click(0);
    // No mode until the first edit or save: a row box whose text the user
    // changes is stored upper-cased with its accents folded, as in an edit,
    // while the keys work as in view mode.
    setRecordMode(QString());
    m_avvisato[0] = m_avvisato[1] = false;
    appendProgressDot();
    passoCaricamento([&] {
        if (Datprimaryrs)
            Datprimaryrs->removeListener(this);
        Datprimaryrs = db::Recordset::open(ctx.CnAzienda, queryPiattiIniziali());
        Datprimaryrs->addListener(this);
        recordsetSql = Datprimaryrs->Source();
    });
    appendProgressDot();
    MyGriglia()->hide();
    passoCaricamento([&] {
        RsDataDB = giorniScheda(*ctx.CnAzienda);
        const QSignalBlocker quiet(m_dataCombo2);
        m_dataCombo2->setDays(RsDataDB);
        m_dataCombo2->setCurrentText(oggi);
    });
    m_membro = 1;
    m_command6Tag = QStringLiteral("TF");
    // No day is shown until the load shows one.
    m_giornoMostrato.clear();
    passoCaricamento([&] { CercaSchedaPranzo(giornoScelto()); });
    passoCaricamento([&] {
        m_dataCombo1->setRowSource(Datprimaryrs, QStringLiteral("piatto"), QStringLiteral("piatto"));
        m_dataCombo1->setCurrentIndex(Datprimaryrs && Datprimaryrs->RecordCount() > 0 ? 0 : -1);
    });
    ctx.sfondo.setMessageLine(QStringLiteral("Procedura ") + config().windowName + QStringLiteral(" in esecuzione"));
    setWindowTitle(config().designCaption + QString(10, QLatin1Char(' ')) + QLatin1Char('(') + config().windowName
                   + QLatin1Char(')'));
    m_text1->setText(oggi);
    {
        const QSignalBlocker quiet(m_check1);
        m_check1->setChecked(false);
    }
    if (AggiustaAutomatico::attivo(ctx.services.folder))
        m_check1->setChecked(true);
    m_combo2->clear();
    m_frame2->hide();
    m_label5->hide();
    for (int i : {9, 11, 13})
        LbLabel(i)->setText((i == 9 ? QStringLiteral("KCal ") : i == 11 ? QStringLiteral("Quantità ")
                                                                        : QStringLiteral("Totale "))
                            + ctx.Nome1);
    m_command6->setText(QStringLiteral("Sincronizza  a ") + ctx.KcalGiornaliere1);
    m_command12->setText(ctx.Nome1);
    if (ctx.dueMembri()) {
        m_command13->setText(ctx.Nome2);
        m_command12->show();
        m_command13->show();
        m_frame3->setTitle(QString());
    } else {
        m_command13->hide();
        m_command12->hide();
        m_frame3->setTitle(ctx.Nome1);
    }
    m_text2->show();
    m_text3->hide();
}

void FrmOrvia2::caricaFigure()
{
    const platform::ProgramFolder &folder = context().services.folder;
    const auto carica = [&](QLabel *label, const QString &name) {
        const QString relative = platform::ProgramFolder::Picture + QLatin1Char('/') + name;
        if (label && folder.exists(relative))
            label->setPixmap(QPixmap(folder.path(relative)));
    };
    carica(m_logoEmail, QStringLiteral("EmailVerticalejpg.jpg"));
    carica(ImgFerlo(), QStringLiteral("MENU.jpg"));
}

FrmOrvia2::Scelte FrmOrvia2::scelte() const
{
    Scelte scelte{m_text1->text(), m_dataCombo1->currentText(), std::nullopt};
    try {
        if (const std::optional<RigaCorrente> riga = rigaCorrente())
            scelte.riga = riga->id;
    } catch (const std::exception &) {
        // A row that cannot be read is not kept.
    }
    return scelte;
}

void FrmOrvia2::ripristina(const Scelte &scelte)
{
    m_text1->setText(scelte.giorno);
    const int piatto = m_dataCombo1->findText(scelte.piatto, Qt::MatchExactly);
    try {
        if (piatto >= 0 && Datprimaryrs)
            Datprimaryrs->setAbsolutePosition(piatto + 1);
        else
            m_dataCombo1->setCurrentText(scelte.piatto);
        tornaAllaRiga(scelte.riga);
    } catch (const std::exception &error) {
        ScriviLogErrore(QStringLiteral("Form_Resize"), error);
    }
}

void FrmOrvia2::tornaAllaRiga(std::optional<qint64> riga)
{
    if (riga && Datsecondaryrs && Datsecondaryrs->RecordCount() > 0) {
        Datsecondaryrs->MoveFirst();
        if (!Datsecondaryrs->Find({QStringLiteral("ID"), db::Criterion::Op::Equal, *riga}))
            Datsecondaryrs->MoveFirst();
    }
}

void FrmOrvia2::Form_Resize()
{
    // After the first display a resize keeps what the user chose: the day
    // field, the dish and the current row come back after the day is loaded
    // again.
    const std::optional<Scelte> tenute = m_caricamento ? std::nullopt : std::optional<Scelte>(scelte());
    caricaFigure();
    m_label1->setText(QStringLiteral("Totale Kcal ") + context().Nome1);
    {
        platform::BusyCursor busy;
        const std::pair<const char *, const char *> tips[] = {
            {"cmdFirst", "Va all'inizio del RecordSet"},
            {"cmdNext", "Va avanti di un Record"},
            {"cmdPrevious", "Va Indietro di un Record"},
            {"cmdLast", "Va all'ultimo record del RecordSet"},
        };
        for (const auto &[name, tip] : tips) {
            if (auto *navigation = picStatBox()->findChild<QPushButton *>(QString::fromLatin1(name)))
                navigation->setToolTip(QString::fromUtf8(tip));
        }
        try {
            const int count = Datprimaryrs ? Datprimaryrs->RecordCount() : 0;
            if (count >= 1) {
                cmdFirst_Click();
                lblStatus()->setText(positionText(PositionFormat::RecordPrefix, Datprimaryrs->AbsolutePosition(),
                                                  count));
            } else {
                lblStatus()->setText(EmptyText::Plain);
            }
        } catch (const std::exception &error) {
            ScriviLogErrore(QStringLiteral("Form_Resize"), error);
        }
    }
    m_caricamento = false;
    Combo1_Change();
    if (tenute)
        ripristina(*tenute);
}

// ---------------------------------------------------------------- day loading

void FrmOrvia2::bindRowBoxes()
{
    widgets::FieldBinding &binding = fieldBinding();
    for (int index : txtFieldIndexes()) {
        QString column = dataFieldOf(index);
        if (index == 6)
            column = colonnaKcNominale(m_membro);
        else if (index == 8)
            column = colonnaQuantita(m_membro);
        else if (index == 10)
            column = colonnaTotale(m_membro);
        binding.bind(TxtFields(index), column);
    }
}

void FrmOrvia2::applyGridColumns()
{
    m_model2->setColumns({
        {QStringLiteral("PranzoCenaSpuntino"), QStringLiteral("Tipo")},
        {QStringLiteral("Alimento"), QStringLiteral("Alimento")},
        {QStringLiteral("KC100gr"), QStringLiteral("Kcal")},
        {colonnaQuantita(m_membro), QStringLiteral("Gr.")},
    });
}

void FrmOrvia2::mostraRighe(std::shared_ptr<db::Recordset> righe)
{
    if (Datsecondaryrs)
        Datsecondaryrs->removeListener(this);
    Datsecondaryrs = std::move(righe);
    Datsecondaryrs->addListener(this);
    m_model2->setRecordset(Datsecondaryrs);
    applyGridColumns();
    fieldBinding().setRecordset(Datsecondaryrs);
    bindRowBoxes();
    aggiornaCaptions();
    // Other rows on show: the label names the row the grid and boxes show.
    writePositionLabel(config().navigationFormat, config().moveEmptyText);
}

void FrmOrvia2::riempiPannello(const QList<PastoGiorno> &pasti)
{
    // Pairs a day does not fill are cleared, so no meal of another day
    // stays on show.
    for (int i = 0; i < 4; ++i) {
        const bool filled = i < pasti.size();
        LbLabel(MealNameLabels[i])->setText(filled ? pasti[i].pasto : QString());
        LbLabel(MealKcalLabels[i])->setText(filled ? testoKcal(pasti[i].kcal(m_membro)) : QString());
    }
}

void FrmOrvia2::CercaSchedaPranzo(const QString &day)
{
    // Grams typed and not stored yet (a resize reloads the day) go in first.
    // A value the row refuses keeps the day shown as it is, with the value
    // typed; a store the database refused has dropped the change, and the
    // day loads.
    if (!salvaRiga(QStringLiteral("CercaSchedaPranzo ")) && rigaInSospeso()) {
        nominaGiornoMostrato();
        return;
    }
    // Read whole before anything is shown: a day the file refuses leaves
    // the day shown as it was, rows, totals and meals.
    GiornoScheda giorno;
    try {
        giorno = orvia::CercaSchedaPranzo(context().CnAzienda, day);
    } catch (const std::exception &) {
        nominaGiornoMostrato();
        throw;
    }
    m_giornoMostrato = day;
    nominaGiornoMostrato();
    m_text1->setText(day);
    mostraRighe(giorno.righe);
    mostraTotali(giorno.totali);
    riempiPannello(giorno.pasti);
}

void FrmOrvia2::nominaGiornoMostrato()
{
    m_dataCombo2->showDay(m_giornoMostrato);
    setMenuCaption(QStringLiteral("mnucancellagiorno"), QStringLiteral("Cancella menu del ") + m_giornoMostrato);
}

void FrmOrvia2::Totali()
{
    mostraTotali(orvia::Totali(*context().CnAzienda, m_giornoMostrato));
}

void FrmOrvia2::mostraTotali(const TotaliGiorno &totali)
{
    m_text2->setText(totali.testo1());
    m_text3->setText(totali.testo2());
}

// ---------------------------------------------------------------- row captions

void FrmOrvia2::setMenuCaption(const QString &name, const QString &caption)
{
    QAction *action = menuItem(name);
    if (!action)
        return;
    const int tab = action->text().indexOf(QLatin1Char('\t'));
    action->setText(caption + (tab >= 0 ? action->text().mid(tab) : QString()));
}

std::optional<FrmOrvia2::RigaCorrente> FrmOrvia2::rigaCorrente() const
{
    if (!Datsecondaryrs || Datsecondaryrs->RecordCount() < 1 || Datsecondaryrs->isBOF() || Datsecondaryrs->isEOF()
        || Datsecondaryrs->isCurrentDeleted())
        return std::nullopt;
    db::Recordset &rs = *Datsecondaryrs;
    const auto testo = [&rs](const QString &name) {
        return db::TextAsRead::fromStored(rs.field(name).StoredValue());
    };
    RigaCorrente riga;
    riga.id = rs.field(QStringLiteral("ID")).Value().toLongLong();
    riga.giorno = testo(QStringLiteral("dataInserimento"));
    riga.pasto = testo(QStringLiteral("PranzoCenaSpuntino"));
    riga.piatto = testo(QStringLiteral("Piatto"));
    riga.alimento = testo(QStringLiteral("Alimento"));
    return riga;
}

void FrmOrvia2::aggiornaCaptions()
{
    std::optional<RigaCorrente> riga;
    try {
        riga = rigaCorrente();
    } catch (const std::exception &) {
        // A row that cannot be read names nothing.
    }
    setMenuCaption(QStringLiteral("MnuDelete"),
                   QStringLiteral("Cancella Gruppo ") + (riga ? riga->pasto.shown : QString()));
    setMenuCaption(QStringLiteral("mnuSostituisci"),
                   QStringLiteral("Sostituisci Alimento ") + (riga ? riga->alimento.shown : QString()));
    setMenuCaption(QStringLiteral("mnuPiatto"),
                   QStringLiteral("Sostituisci Piatto ") + (riga ? riga->piatto.shown : QString()));
}

void FrmOrvia2::moveComplete(db::Recordset &recordset)
{
    if (Datsecondaryrs && &recordset == Datsecondaryrs.get()) {
        aggiornaCaptions();
        // The label names the row the grid and the boxes show, also when the
        // grid chose it; a move refused leaves all three where they were.
        writePositionLabel(config().navigationFormat, config().moveEmptyText);
        return;
    }
    if (Datprimaryrs && &recordset == Datprimaryrs.get() && !Datprimaryrs->isBOF() && !Datprimaryrs->isEOF()) {
        const QSignalBlocker quiet(m_dataCombo1);
        m_dataCombo1->setCurrentIndex(Datprimaryrs->AbsolutePosition() - 1);
    }
}

void FrmOrvia2::fieldChanged(db::Recordset &recordset, int field)
{
    if (m_ricalcolo || !Datsecondaryrs || &recordset != Datsecondaryrs.get())
        return;
    const bool kc100 = field == recordset.fieldIndex(QStringLiteral("KC100gr"));
    if (!kc100 && field != recordset.fieldIndex(colonnaQuantita(m_membro)))
        return;
    m_ricalcolo = true;
    try {
        const bool kc100Scritte = fieldBinding().isChanged(TxtFields(5));
        const std::optional<double> perCento = numeroDi(recordset.field(QStringLiteral("KC100gr")).Value());
        for (int membro : {1, 2}) {
            const int totale = recordset.fieldIndex(colonnaTotale(membro));
            if (!kc100Scritte && !(membro == m_membro && fieldBinding().isChanged(TxtFields(8)))) {
                // Grams and kcal per 100 g typed back to what the row showed
                // take back its kcal.
                recordset.restoreField(totale);
            } else {
                const std::optional<double> kcal =
                    kcalRiga(perCento, numeroDi(recordset.field(colonnaQuantita(membro)).Value()));
                recordset.field(totale).setValue(valoreDi(kcal));
            }
        }
    } catch (const std::exception &) {
        // A row that takes no kcal (read only) took no grams either.
    }
    m_ricalcolo = false;
}

void FrmOrvia2::recordChanged(db::Recordset &recordset)
{
    if (m_giornoDaRicaricare || !Datsecondaryrs || &recordset != Datsecondaryrs.get()
        || recordset.editMode() != db::Recordset::EditMode::None)
        return;
    const QVariant giorno = valoreRiga(QStringLiteral("dataInserimento"));
    if (giorno.isNull() || giorno.toString().compare(m_giornoMostrato, Qt::CaseInsensitive) == 0)
        return;
    // Not here: a move may be storing the row, and goes on with these rows.
    m_giornoDaRicaricare = true;
    QMetaObject::invokeMethod(this, [this] { ricaricaGiornoMostrato(); }, Qt::QueuedConnection);
}

void FrmOrvia2::ricaricaGiornoMostrato()
{
    m_giornoDaRicaricare = false;
    // A sheet closed since stored the row on its way out.
    if (!isFormLoaded())
        return;
    const QString label = QStringLiteral("CercaSchedaPranzo ");
    std::optional<qint64> riga;
    try {
        if (const std::optional<RigaCorrente> corrente = rigaCorrente())
            riga = corrente->id;
        CercaSchedaPranzo(m_giornoMostrato);
        tornaAllaRiga(riga);
    } catch (const std::exception &error) {
        mostraErrore(error, label, QStringLiteral("Impossibile caricare il giorno."));
    }
}

// ---------------------------------------------------------------- date box

void FrmOrvia2::DataCombo2_Change()
{
    if (m_caricamento)
        return;
    cercaGiornoScelto();
    // The choice that follows in the same event (an item of the list, a
    // wheel turn) asks for nothing more: the day is loaded, or its failure
    // told, once. Cleared once the event is over, after any box raised here.
    m_giornoAppenaChiesto = true;
    QTimer::singleShot(0, this, [this] { m_giornoAppenaChiesto = false; });
}

void FrmOrvia2::cercaGiornoScelto()
{
    const QString day = giornoScelto();
    try {
        CercaSchedaPranzo(day);
    } catch (const std::exception &error) {
        mostraErrore(error, QStringLiteral("DataCombo2_Change "), QStringLiteral("Impossibile caricare il giorno."));
        return;
    }
    // A day refused stays unshown, and unbalanced.
    if (m_check1->isChecked() && m_giornoMostrato == day)
        aggiustaGiorno();
}

void FrmOrvia2::DataCombo2_Click()
{
    if (m_caricamento || std::exchange(m_giornoAppenaChiesto, false))
        return;
    try {
        CercaSchedaPranzo(giornoScelto());
    } catch (const std::exception &error) {
        mostraErrore(error, QStringLiteral("DataCombo2_Click "), QStringLiteral("Impossibile caricare il giorno."));
    }
}

// ---------------------------------------------------------------- member views

void FrmOrvia2::vistaMembro(int member)
{
    AppContext &ctx = context();
    try {
        const GiornoScheda giorno = vistaMembroGiorno(ctx.CnAzienda, m_giornoMostrato, member);
        m_membro = member;
        m_command6Tag = member == 2 ? QStringLiteral("FT") : QStringLiteral("TF");
        m_command6->setText(QStringLiteral("Sincronizza a ")
                            + (member == 2 ? ctx.KcalGiornaliere2 : ctx.KcalGiornaliere1));
        mostraRighe(giorno.righe);
        riempiPannello(giorno.pasti);
    } catch (const std::exception &error) {
        // A view that cannot be read leaves the view shown, its member with
        // it: the row boxes keep the columns they show under the captions
        // that name them, so grams typed next go to the member named.
        mostraErrore(error, member == 2 ? QStringLiteral("Command13_Click ") : QStringLiteral("Command12_Click "),
                     QStringLiteral("Impossibile caricare il giorno."));
        return;
    }
    m_text2->setVisible(member == 1);
    m_text3->setVisible(member == 2);
    const QString nome = member == 2 ? ctx.Nome2 : ctx.Nome1;
    LbLabel(9)->setText(QStringLiteral("KCal ") + nome);
    LbLabel(11)->setText(QStringLiteral("Quantità ") + nome);
    LbLabel(13)->setText(QStringLiteral("Totale ") + nome);
}

void FrmOrvia2::Command12_Click()
{
    if (salvaRiga(QStringLiteral("Command12_Click ")))
        vistaMembro(1);
}

void FrmOrvia2::Command13_Click()
{
    if (salvaRiga(QStringLiteral("Command13_Click ")))
        vistaMembro(2);
}

// ---------------------------------------------------------------- balancing

void FrmOrvia2::avvisa(const QString &text, platform::Icon icon)
{
    platform::MessageBoxSpec box;
    box.title = QStringLiteral("Orvia");
    box.text = text;
    box.icon = icon;
    box.parent = this;
    context().services.dialogs.messageBox(box);
}

bool FrmOrvia2::bilancia(int membro)
{
    if (!salvaRiga(QStringLiteral("Command6_Click ")))
        return false;
    AppContext &ctx = context();
    const QString day = m_giornoMostrato;
    RisultatoAdatta risultato;
    {
        platform::BusyCursor busy;
        try {
            risultato = AdattaQuantita(ctx, day, membro == 1, membro == 2, m_avanza);
        } catch (const std::exception &error) {
            mostraErrore(error, QStringLiteral("AdattaQuantita "), ScritturaRifiutata);
            return false;
        }
    }
    const QString nome = membro == 1 ? ctx.Nome1 : ctx.Nome2;
    const QString kcal = membro == 1 ? ctx.KcalGiornaliere1 : ctx.KcalGiornaliere2;
    const EsitoMembro esito = membro == 1 ? risultato.membro1 : risultato.membro2;
    if (esito == EsitoMembro::Irraggiungibile) {
        avvisa(QStringLiteral("Le KCal giornaliere di %1 (%2) non si possono raggiungere nel giorno %3: le sue "
                              "quantità sono rimaste come erano.")
                   .arg(nome, kcal, day));
    } else if (esito == EsitoMembro::ObiettivoNonValido && !m_avvisato[membro - 1]) {
        // Said once per opening: every other day chosen would say it again.
        m_avvisato[membro - 1] = true;
        avvisa(nome.trimmed().isEmpty()
                   ? QStringLiteral("Il membro %1 non ha un nome nell'anagrafica: le sue quantità non sono state "
                                    "cambiate.")
                         .arg(membro)
                   : QStringLiteral("Le KCal giornaliere di %1 (%2) non sono un numero da %3 a %4: le sue "
                                    "quantità non sono state cambiate. Correggile nell'anagrafica.")
                         .arg(nome, db::quotedValue(kcal), platform::Formats::number(Bilanciamento::KcalMinime),
                              platform::Formats::number(Bilanciamento::KcalMassime)));
    }
    return true;
}

bool FrmOrvia2::sincronizza(int membro)
{
    if (!bilancia(membro))
        return false;
    try {
        CercaSchedaPranzo(m_giornoMostrato);
    } catch (const std::exception &error) {
        mostraErrore(error, QStringLiteral("Command6_Click "), QStringLiteral("Impossibile caricare il giorno."));
        return false;
    }
    platform::BusyCursor::restore();
    vistaMembro(m_membro);
    return true;
}

void FrmOrvia2::Command6_Click()
{
    sincronizza(m_command6Tag.startsWith(QLatin1Char('T')) ? 1 : 2);
}

void FrmOrvia2::SincronizzaSecondo()
{
    if (!bilancia(2))
        return;
    try {
        CercaSchedaPranzo(m_giornoMostrato);
    } catch (const std::exception &error) {
        mostraErrore(error, QStringLiteral("SincronizzaSecondo "), QStringLiteral("Impossibile caricare il giorno."));
        return;
    }
    platform::BusyCursor::restore();
    if (Datsecondaryrs && Datsecondaryrs->RecordCount() > 0)
        Datsecondaryrs->MoveFirst();
}

void FrmOrvia2::aggiustaGiorno()
{
    // Member 1 first, then member 2 when there is one, whichever is shown.
    if (sincronizza(1) && context().dueMembri())
        SincronizzaSecondo();
}

void FrmOrvia2::Check1_Click()
{
    const bool on = m_check1->isChecked();
    try {
        AggiustaAutomatico::imposta(context().services.folder, on);
    } catch (const platform::FileError &error) {
        // The box shows what the file says.
        const QSignalBlocker quiet(m_check1);
        m_check1->setChecked(!on);
        avvisa(QStringLiteral("Impossibile cambiare l'aggiustamento automatico:\n") + error.message(),
               platform::Icon::Critical);
    }
}

// ---------------------------------------------------------------- grams edit

bool FrmOrvia2::salvaRiga(const QString &label)
{
    return storeTyped(label) == StoreOutcome::Stored;
}

bool FrmOrvia2::rigaInSospeso()
{
    const auto righe = fieldBinding().recordset();
    return fieldBinding().hasRefusedText() || (righe && righe->editMode() != db::Recordset::EditMode::None);
}

QString FrmOrvia2::databaseRefusalText(const ErrorInfo &refusal) const
{
    // The kcal follow the grams by themselves: naming the fields changed
    // would name one the user never typed into.
    return storeRefusalText(refusal);
}

void FrmOrvia2::dropRefusedChange()
{
    RecordForm::dropRefusedChange();
    writePositionLabel(config().navigationFormat, config().moveEmptyText);
}

void FrmOrvia2::showFile()
{
    ricaricaGiornoMostrato();
}

void FrmOrvia2::TxtFields_LostFocus(int index)
{
    // Leaving a box because the window closes or goes stores nothing more.
    if (m_salvando || !isFormLoaded())
        return;
    // A box left as the row showed it writes nothing: moving through a row
    // never rewrites it, nor computes its kcal again.
    if (QLineEdit *box = TxtFields(index); !box || !fieldBinding().isChanged(box))
        return;
    m_salvando = true;
    RecordForm::TxtFields_LostFocus(index);
    // The kcal have followed the grams typed, key by key.
    const QString label = QStringLiteral("txtFields_LostFocus ");
    try {
        if (rigaCorrente() && salvaRiga(label))
            Totali();
    } catch (const std::exception &error) {
        mostraErrore(error, label);
    }
    m_salvando = false;
}

// ---------------------------------------------------------------- print

void FrmOrvia2::Option1_Click(int index)
{
    m_command2->setVisible(index == 0);
    m_command14->setVisible(index != 0);
}

void FrmOrvia2::Command2_Click()
{
    if (salvaRiga(QStringLiteral("Command2_Click ")))
        ReportGiornaliero(context()).scriviHtml(m_giornoMostrato, this);
}

void FrmOrvia2::Command14_Click()
{
    if (salvaRiga(QStringLiteral("Command14_Click ")))
        ReportGiornaliero(context()).scriviTesto(m_giornoMostrato, this);
}

// ---------------------------------------------------------------- help line and keys

void FrmOrvia2::mostraAiuto(const QString &text)
{
    m_label5->setText(text);
    m_label5->repaint();
    m_label5->show();
}

void FrmOrvia2::MnuHelp_Click()
{
    // The Enter goes to the focused control as a typed key would, after
    // this handler: in a row box it moves the focus on.
    if (QWidget *focused = QApplication::focusWidget(); focused && focused->window() == this)
        QCoreApplication::postEvent(focused, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier,
                                                           QStringLiteral("\r")));
}

bool FrmOrvia2::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Enter || (type == QEvent::MouseMove && watched->isWidgetType())) {
        if (watched == m_check1)
            mostraAiuto(AiutoCheck);
        else if (watched == m_command6)
            mostraAiuto(AiutoSincronizza + context().KcalGiornaliere1);
        else if (watched == m_command1)
            mostraAiuto(AiutoInserisci);
        else if (watched == m_frame1)
            m_label5->hide();
    } else if (type == QEvent::MouseButtonDblClick && watched == m_frame2) {
        Command4_Click();
        return true;
    } else if (type == QEvent::FocusOut && !m_caricamento && isFormLoaded()
               && widgets::leavesForAnotherControl(event)) {
        // Left for another control: a menu, the menu bar, the box's own list
        // or a box taking the focus (the one its own failed load raised)
        // leave it the box the user is in, and load nothing, so that no
        // action brings a second box.
        if (watched == m_combo1)
            Combo1_Change();
        else if (watched == m_dataCombo2)
            DataCombo2_Click();
    } else if (type == QEvent::KeyPress && watched->isWidgetType()
               && static_cast<QWidget *>(watched)->window() == this && isFormLoaded()) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F1) {
            MnuHelp_Click();
            return true;
        }
    }
    return RecordForm::eventFilter(watched, event);
}

void FrmOrvia2::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        context().PiattoSostituto = {};
    RecordForm::keyPressEvent(event);
}

void FrmOrvia2::mouseMoveEvent(QMouseEvent *event)
{
    m_label5->hide();
    RecordForm::mouseMoveEvent(event);
}

} // namespace orvia
