// The ingredient editing of the dish editor: adding, changing and deleting
// ingredient rows, bringing in a food of the food table, deleting a dish.

#include "foods/FrmRicette.h"

#include "data/AppContext.h"
#include "db/ColumnType.h"
#include "db/Connection.h"
#include "db/Criterion.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "db/Transaction.h"
#include "foods/AvvisoDatabase.h"
#include "foods/ListeAlimenti.h"
#include "foods/RegolaKcal.h"
#include "foods/RicetteDb.h"
#include "platform/Formats.h"
#include "widgets/CellText.h"
#include "widgets/DataCombo.h"
#include "widgets/FieldBinding.h"
#include "widgets/RecordsetGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>

#include <utility>

namespace orvia {

namespace {

// The light green of the adding label.
const QColor ricetteVerdeInserimento(192, 255, 192);

// What a quantity that is no number is refused with.
const QString ricetteTipoNonCorrispondente = QStringLiteral("Tipo non corrispondente");
const QString ricetteNonUnNumero = QStringLiteral("non è un numero.");
// What grams, or kcal per 100 g, that no row may hold are refused with.
const QString ricetteQuantitaNonAmmessa = QStringLiteral("Quantità non ammessa");
const QString ricetteValoreNonAmmesso = QStringLiteral("Valore non ammesso");

// Grams as a number above zero, read by the one reader of typed numbers;
// nullopt for anything else (blank, 0, "-50", "12abc").
std::optional<double> ricetteGrammi(const QString &text)
{
    const std::optional<double> grams = platform::Formats::parseNumber(text);
    if (!grams || *grams <= 0)
        return std::nullopt;
    return grams;
}

// A member's daily target as a row stores it: Null when it is no number.
QVariant ricetteKcalNominale(const AppContext &ctx, int member)
{
    return valoreDi(ctx.kcalGiornaliere(member));
}

QVariant ricetteKcalVoce(const QString &text)
{
    return valoreDi(platform::Formats::parseNumber(text));
}

bool ricetteRigaCorrente(const std::shared_ptr<db::Recordset> &recordset)
{
    return recordset && !recordset->isBOF() && !recordset->isEOF() && !recordset->isCurrentDeleted();
}

// A stored total agrees with the one its grams give when both are empty, or
// both the same number as the program shows numbers (up to 15 significant
// digits).
bool ricetteStessoTotale(const QVariant &stored, std::optional<double> totale)
{
    const std::optional<double> value = numeroDi(stored);
    if (!value || !totale)
        return db::isNullValue(stored) && !totale;
    return *value == *totale || platform::Formats::number(*value) == platform::Formats::number(*totale);
}

} // namespace

void FrmRicette::riempiListeAlimenti()
{
    try {
        if (m_combo2->count() == 0) {
            ListeAlimenti::aggiungiVoci(*m_combo2, ListeAlimenti::vociIngredienti(*m_ctx.CnAzienda));
            const QSignalBlocker quiet(m_combo2);
            m_combo2->setCurrentIndex(m_combo2->count() > 0 ? 0 : -1);
        }
        m_combo3->clear();
        ListeAlimenti::aggiungiVoci(*m_combo3, ListeAlimenti::vociTabella(*m_ctx.CnAzienda));
        m_combo3->setCurrentIndex(m_combo3->count() > 0 ? 0 : -1);
    } catch (const db::Error &error) {
        avvisoDatabase(m_ctx, this, QStringLiteral("Lettura degli alimenti"), error);
    }
}

bool FrmRicette::inInserimento() const
{
    return m_label1->text() == CaptionSalva;
}

db::TextAsRead FrmRicette::piattoMostrato() const
{
    const QString piatto = m_txtFields[2]->text();
    if (piatto.trimmed().isEmpty())
        return m_picker->textAsRead();
    // The box shows a row of the dish shown, found by the dish as the file
    // holds it.
    return m_piattoMostrato.ifShowing(piatto);
}

bool FrmRicette::piattoPresente(const QString &piatto, const QString &comando, const QString &avviso)
{
    if (!piatto.trimmed().isEmpty())
        return true;
    // A row without a dish would make a nameless dish, and there is no dish
    // to delete: the command says what is missing instead.
    m_ctx.services.dialogs.messageBox({avviso, comando,
                                       platform::Icon::Exclamation, platform::Buttons::Ok, 1, this});
    return false;
}

void FrmRicette::Label1_Click()
{
    if (inInserimento())
        salvaInserimento();
    else
        iniziaInserimento();
}

void FrmRicette::iniziaInserimento()
{
    if (!piattoPresente(m_picker->currentText(), QStringLiteral("Inserisci altro Alimento"), SceltaPiatto))
        return;
    if (!m_ingredientiRs)
        return;
    try {
        m_binding->commit();
        m_ingredientiRs->AddNew();
    } catch (const db::Error &error) {
        if (!rifiutoDatabase(QStringLiteral("Salvataggio della riga"), error))
            erroreDatabase(QStringLiteral("Inserimento dell'alimento"), error);
        return;
    }
    // Leaving the new row through the grid would store it half filled.
    m_grid->setEnabled(false);
    QPalette green = m_label1->palette();
    green.setColor(QPalette::Window, ricetteVerdeInserimento);
    m_label1->setPalette(green);
    m_txtFields[3]->hide();
    m_combo2->show();
    m_combo2->clearEditText();
    m_combo2->setFocus();
    m_label1->setText(CaptionSalva);
    try {
        m_ingredientiRs->field(QStringLiteral("DataInserimento")).setValue(m_ctx.services.clock.today());
        // The row joins the dish shown as the file holds it.
        m_ingredientiRs->field(QStringLiteral("Piatto")).setValue(m_piattoMostrato.held);
        m_ingredientiRs->field(QStringLiteral("KcNominale")).setValue(ricetteKcalNominale(m_ctx, 1));
        m_ingredientiRs->field(QStringLiteral("KcNominale2")).setValue(ricetteKcalNominale(m_ctx, 2));
    } catch (const db::Error &error) {
        erroreDatabase(QStringLiteral("Inserimento dell'alimento"), error);
    }
}

bool FrmRicette::quantitaAccettata(int box, const QString &nome)
{
    QLineEdit *grams = m_txtFields[box];
    if (ricetteGrammi(grams->text()))
        return true;
    m_ctx.services.dialogs.messageBox({QStringLiteral("Quantità per ") + nome
                                           + QStringLiteral(" non puo essere vuota o essere impostato a ZERO"),
                                       QStringLiteral("Inserisci Quantita"), platform::Icon::Critical,
                                       platform::Buttons::Ok, 1, this});
    grams->setFocus();
    return false;
}

void FrmRicette::salvaInserimento()
{
    if (!voceIngredienteAccettata())
        return;
    if (!quantitaAccettata(8, m_ctx.Nome1))
        return;
    if (m_ctx.dueMembri() && !quantitaAccettata(9, m_ctx.Nome2))
        return;
    if (m_check1->isChecked()) {
        const int Risposta = m_ctx.services.dialogs.messageBox(
            {QStringLiteral("Vuoi salvare inserimento di ") + QStringLiteral("\r\n\r\n") + m_txtFields[2]->text()
                 + QStringLiteral("  ?"),
             QStringLiteral("Salvataggio in corso ..."), platform::Icon::Information, platform::Buttons::YesNo, 1,
             this});
        if (Risposta != platform::Answer::Yes) {
            // The new row was never stored: dropping it leaves the dish as it was.
            if (m_ingredientiRs)
                m_ingredientiRs->CancelUpdate();
            chiudiInserimento();
            return;
        }
    }
    try {
        m_binding->commit();
        // The grams as the boxes show them, read as the test above read
        // them; the boxes keep the texts as typed.
        const QScopedValueRollback<bool> writing(m_scriveGrammi, true);
        m_ingredientiRs->field(QStringLiteral("quantita")).setValue(*ricetteGrammi(m_txtFields[8]->text()));
        if (m_ctx.dueMembri())
            m_ingredientiRs->field(QStringLiteral("quantita2")).setValue(*ricetteGrammi(m_txtFields[9]->text()));
        // The totals go into the row before its one store, so that the row
        // and its totals are stored together or not at all.
        scriviTotali();
        // A dish another program deleted since it was shown is not brought
        // back by a row of it: the row goes in only while the dish is there.
        db::Transaction store(*m_ctx.CnAzienda);
        RicetteDb::richiediPiatto(*m_ctx.CnAzienda, m_piattoMostrato);
        m_ingredientiRs->Update();
        try {
            store.commit();
        } catch (const db::Error &) {
            // The row the record set took for stored is not in the file.
            showFileAfterEvent();
            throw;
        }
    } catch (const db::Error &error) {
        // A row the database refuses whatever its values is dropped and the
        // adding ends; a value the row refuses keeps the adding for another
        // try, the row and what was typed as they are.
        if (salvataggioFallito(QStringLiteral("Salvataggio dell'alimento"), error))
            chiudiInserimento();
        return;
    }
    m_label1->setText(CaptionInserisci);
    chiudiInserimento();
}

void FrmRicette::chiudiInserimento()
{
    m_grid->setEnabled(true);
    m_combo2->hide();
    m_txtFields[3]->show();
    QPalette plain = m_label1->palette();
    plain.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
    m_label1->setPalette(plain);
    if (m_label1->text() == CaptionSalva)
        m_label1->setText(CaptionInserisci);
}

void FrmRicette::Combo2_Change()
{
    if (m_combo2->isHidden() || !ricetteRigaCorrente(m_ingredientiRs))
        return;
    const std::optional<ListeAlimenti::Voce> voce =
        ListeAlimenti::voceMostrata(*m_combo2, ListeAlimenti::leggiVoceIngredienti);
    // Kcal no row may hold never reach the row; they are told where the row
    // would take them (voceIngredienteAccettata).
    if (!voce || !kc100TestoRifiutate(voce->kcal).isEmpty())
        return;
    try {
        // The food as the dishes' rows name it.
        m_ingredientiRs->field(QStringLiteral("Alimento")).setValue(voce->alimento.held);
        m_ingredientiRs->field(QStringLiteral("KC100gr")).setValue(ricetteKcalVoce(voce->kcal));
    } catch (const db::Error &error) {
        erroreDatabase(QStringLiteral("Scelta dell'alimento"), error);
    }
}

bool FrmRicette::voceIngredienteAccettata()
{
    if (m_combo2->isHidden())
        return true;
    const std::optional<ListeAlimenti::Voce> voce = ListeAlimenti::leggiVoceIngredienti(m_combo2->currentText());
    const QString why = voce ? kc100TestoRifiutate(voce->kcal) : QString();
    if (why.isEmpty())
        return true;
    rifiutoValore(5, ricetteValoreNonAmmesso, why, m_combo2);
    return false;
}

void FrmRicette::mostraGrammi()
{
    if (m_scriveGrammi)
        return;
    const QScopedValueRollback<bool> showing(m_mostraGrammi, true);
    const char *const columns[] = {"quantita", "quantita2"};
    for (int member = 0; member < 2; ++member) {
        QString text;
        if (ricetteRigaCorrente(m_ingredientiRs)) {
            const db::Field field = m_ingredientiRs->field(QString::fromLatin1(columns[member]));
            text = widgets::cellText(field.Value(), field.Type());
        }
        // A text that differs raises the change, as typing it would.
        m_txtFields[8 + member]->setText(text);
    }
}

void FrmRicette::TxtFields_Change(int index)
{
    const QString text = m_txtFields[index]->text();
    if (m_scriveGrammi || m_scarta || !ricetteRigaCorrente(m_ingredientiRs))
        return;
    // An emptied box means no grams, and so no kcal.
    std::optional<double> grams;
    std::optional<double> totale;
    if (!text.trimmed().isEmpty()) {
        // Grams of a row whose food the list names with kcal no row may
        // hold: that is what the user is told.
        if (!m_mostraGrammi && !voceIngredienteAccettata())
            return;
        grams = platform::Formats::parseNumber(text);
        const std::optional<double> kcal = platform::Formats::parseNumber(m_txtFields[5]->text());
        if (!grams || !kcal) {
            valoreRifiutato(grams ? 5 : index, ricetteTipoNonCorrispondente, ricetteNonUnNumero);
            return;
        }
        // What no row may hold is never stored; a row the file holds with
        // it is shown with the kcal it gives.
        if (!m_mostraGrammi) {
            if (const QString why = kc100Rifiutate(*kcal, {}, {}); !why.isEmpty()) {
                valoreRifiutato(5, ricetteValoreNonAmmesso, why);
                return;
            }
            if (const QString why = grammiRifiutati(*kcal, *grams); !why.isEmpty()) {
                valoreRifiutato(index, ricetteQuantitaNonAmmessa, why);
                return;
            }
        }
        totale = kcalRiga(kcal, grams);
    }
    if (m_mostraGrammi) {
        correggiTotale(index, totale);
        return;
    }
    const bool member1 = index == 8;
    // A row being added is stored once, at "Salva", after its grams are
    // tested; until then what is typed stays in the row in memory.
    const bool adding = m_ingredientiRs->editMode() == db::Recordset::EditMode::Add;
    try {
        const QScopedValueRollback<bool> writing(m_scriveGrammi, true);
        m_ingredientiRs->field(member1 ? QStringLiteral("Totale1") : QStringLiteral("Totale2"))
            .setValue(valoreDi(totale));
        m_ingredientiRs->field(member1 ? QStringLiteral("quantita") : QStringLiteral("quantita2"))
            .setValue(valoreDi(grams));
        if (!adding)
            m_ingredientiRs->Update();
    } catch (const db::Error &error) {
        salvataggioFallito(QStringLiteral("Salvataggio della quantità"), error);
    }
}

void FrmRicette::scriviTotali()
{
    const std::optional<double> kc100 = numeroDi(m_ingredientiRs->field(QStringLiteral("KC100gr")).Value());
    for (const auto &[grams, total] : {std::pair{"quantita", "Totale1"}, std::pair{"quantita2", "Totale2"}}) {
        const std::optional<double> quantita = numeroDi(m_ingredientiRs->field(QString::fromLatin1(grams)).Value());
        m_ingredientiRs->field(QString::fromLatin1(total)).setValue(valoreDi(kcalRiga(kc100, quantita)));
    }
}

void FrmRicette::kc100Cambiate()
{
    if (m_scriveGrammi || m_scarta || !ricetteRigaCorrente(m_ingredientiRs))
        return;
    const QScopedValueRollback<bool> writing(m_scriveGrammi, true);
    try {
        // Typed back to what the row showed, the kcal per 100 g take back
        // the row's own totals; any other value gives both members' totals
        // by the rule, stored with it.
        if (m_ingredientiRs->editMode() != db::Recordset::EditMode::Add && !m_binding->isChanged(m_txtFields[5])) {
            for (const char *total : {"Totale1", "Totale2"})
                m_ingredientiRs->restoreField(m_ingredientiRs->fieldIndex(QString::fromLatin1(total)));
        } else {
            scriviTotali();
        }
    } catch (const db::Error &) {
        // A row that takes no totals took no kcal per 100 g either.
    }
}

void FrmRicette::regolaKc100()
{
    // Kcal per 100 g no row may hold are refused as the field's own
    // refusals are: told naming the box, kept typed, never stored.
    m_binding->setRule(m_txtFields[5], [this](const QVariant &kc100) {
        if (!ricetteRigaCorrente(m_ingredientiRs))
            return kc100Rifiutate(kc100, {}, {});
        return kc100Rifiutate(kc100, m_ingredientiRs->field(QStringLiteral("quantita")).Value(),
                              m_ingredientiRs->field(QStringLiteral("quantita2")).Value());
    });
    m_txtFields[5]->installEventFilter(this);
}

void FrmRicette::salvaKc100()
{
    // Stored as the box is left, with the totals they gave; a row being
    // added waits for "Salva", a refused text for its correction.
    if (!m_ingredientiRs || m_ingredientiRs->editMode() == db::Recordset::EditMode::Add
        || !m_binding->isChanged(m_txtFields[5]) || m_binding->hasRefusedText())
        return;
    salvaRiga(QStringLiteral("Salvataggio della riga"));
}

void FrmRicette::correggiTotale(int index, std::optional<double> totale)
{
    // The grams shown are the file's own: only a total that disagrees with
    // them is written, so browsing rows that agree never writes.
    const QString column = index == 8 ? QStringLiteral("Totale1") : QStringLiteral("Totale2");
    try {
        db::Field field = m_ingredientiRs->field(column);
        if (ricetteStessoTotale(field.Value(), totale))
            return;
        const QScopedValueRollback<bool> writing(m_scriveGrammi, true);
        field.setValue(valoreDi(totale));
        m_ingredientiRs->Update();
        m_totaleCorretto = true;
    } catch (const db::Error &error) {
        // Nobody asked for this change: it goes, whatever kept it out.
        if (!rifiutoDatabase(QStringLiteral("Correzione del totale"), error)) {
            scartaModifica();
            erroreDatabase(QStringLiteral("Correzione del totale"), error);
        }
    }
}

bool FrmRicette::salvaRiga(const QString &what)
{
    if (!m_ingredientiRs)
        return true;
    try {
        m_binding->commit();
        m_ingredientiRs->Update();
        return true;
    } catch (const db::Error &error) {
        return salvataggioFallito(what, error);
    }
}

bool FrmRicette::salvataggioFallito(const QString &what, const db::Error &error)
{
    if (rifiutoDatabase(what, error))
        return true;
    erroreDatabase(what, error);
    return false;
}

bool FrmRicette::rifiutoDatabase(const QString &what, const db::Error &error)
{
    if (!db::Error::isDatabaseRefusal(error.number()))
        return false;
    // Dropped first, so that the box stands over the row as the file holds it.
    scartaModifica();
    if (error.number() == db::Error::RowChanged)
        showFileAfterEvent();
    tellAfterEvent([this, what, error] { avvisoScrittura(m_ctx, boxOwner(), what, error); });
    return true;
}

void FrmRicette::scartaModifica()
{
    if (!m_ingredientiRs)
        return;
    const QScopedValueRollback<bool> dropping(m_scarta, true);
    const bool adding = m_ingredientiRs->editMode() == db::Recordset::EditMode::Add;
    m_ingredientiRs->CancelUpdate();
    if (adding)
        chiudiInserimento();
    // Texts the fields refused, and grams typed, give way to the row's values.
    m_binding->refresh();
    mostraGrammi();
}

void FrmRicette::showFile()
{
    try {
        std::optional<QVariant> riga;
        if (ricetteRigaCorrente(m_ingredientiRs))
            riga = m_ingredientiRs->field(QStringLiteral("ID")).Value();
        if (m_piattiRs) {
            m_piattiRs->Requery();
            const QSignalBlocker quiet(m_picker);
            const QString piatto = m_picker->currentText();
            m_picker->refill();
            m_picker->setEditText(piatto);
        }
        Forma();
        if (riga && m_ingredientiRs && m_ingredientiRs->RecordCount() > 0
            && !m_ingredientiRs->Find({QStringLiteral("ID"), db::Criterion::Op::Equal, *riga}))
            m_ingredientiRs->MoveFirst();
    } catch (const db::Error &error) {
        avvisoDatabase(m_ctx, boxOwner(), QStringLiteral("Lettura del piatto"), error);
    }
}

void FrmRicette::Label6_DblClick()
{
    if (!ricetteRigaCorrente(m_ingredientiRs)) {
        m_ctx.services.feedback.beep();
        return;
    }
    const int Risposta = m_ctx.services.dialogs.messageBox(
        {QStringLiteral("Vuoi cancellare l'alimento '") + m_txtFields[3]->text()
             + QStringLiteral("' relativo al piatto '") + m_txtFields[2]->text() + QStringLiteral("' ??"),
         QStringLiteral("Cancellazione Record"), platform::Icon::Information, platform::Buttons::YesNo, 2, this});
    if (Risposta != platform::Answer::Yes)
        return;
    try {
        const bool adding = m_ingredientiRs->editMode() == db::Recordset::EditMode::Add;
        m_ingredientiRs->Delete();
        if (adding || inInserimento())
            chiudiInserimento();
        // A live row becomes current, so the boxes never show a deleted one.
        m_ingredientiRs->MoveNext();
        if (m_ingredientiRs->isEOF() && m_ingredientiRs->RecordCount() > 0)
            m_ingredientiRs->MoveLast();
    } catch (const db::Error &error) {
        salvataggioFallito(QStringLiteral("Cancellazione dell'alimento"), error);
    }
}

void FrmRicette::mnuInserisciNew_Click()
{
    m_frame3->show();
}

void FrmRicette::Command6_Click()
{
    const std::optional<ListeAlimenti::Voce> voce =
        ListeAlimenti::voceMostrata(*m_combo3, ListeAlimenti::leggiVoceTabella);
    if (!voce)
        return;
    // Kcal no row may hold are refused before anything is written; the item
    // stays in the list for the user to correct.
    if (const QString why = kc100TestoRifiutate(voce->kcal); !why.isEmpty()) {
        m_ctx.services.dialogs.messageBox(
            {QStringLiteral("Inserisci alimento %1: nessun alimento è stato inserito.\r%2: %3")
                 .arg(db::quotedValue(m_combo3->currentText()), didascalia(5), why),
             QStringLiteral("Inserisci alimento"), platform::Icon::Critical, platform::Buttons::Ok, 1, this});
        return;
    }
    // The food as the food table holds it: found among the dishes' rows,
    // and written into the new one, as its bytes.
    const db::TextAsRead &Appoggio = voce->alimento;
    const db::TextAsRead piatto = piattoMostrato();
    if (!piattoPresente(piatto.shown, QStringLiteral("Inserisci Alimento"), SceltaPiatto))
        return;
    try {
        db::Transaction store(*m_ctx.CnAzienda);
        if (!RicetteDb::alimentoUsato(*m_ctx.CnAzienda, Appoggio.held)) {
            // A dish another program deleted since it was shown is not
            // brought back by the food.
            RicetteDb::richiediPiatto(*m_ctx.CnAzienda, piatto);
            RicetteDb::aggiungiAlimentoVuoto(*m_ctx.CnAzienda,
                                             {piatto.held, Appoggio.held, ricetteKcalVoce(voce->kcal),
                                              ricetteKcalNominale(m_ctx, 1), ricetteKcalNominale(m_ctx, 2)});
        }
        store.commit();
    } catch (const db::Error &error) {
        if (error.number() == db::Error::RowChanged)
            showFileAfterEvent();
        avvisoScrittura(m_ctx, this, QStringLiteral("Inserimento dell'alimento"), error);
        return;
    }
    m_frame3->hide();
}

void FrmRicette::MnuDelete_Click()
{
    const db::TextAsRead piatto = piattoMostrato();
    if (!piattoPresente(piatto.shown, QStringLiteral("Cancella Piatto"),
                        QStringLiteral("Nessun piatto mostrato: non c'è un piatto da cancellare.")))
        return;
    // The rows the question is asked over: the dish as shown.
    QList<qint64> righe;
    if (m_ingredientiRs) {
        const int id = m_ingredientiRs->fieldIndex(QStringLiteral("ID"));
        for (int position = 0; position < m_ingredientiRs->RecordCount(); ++position)
            if (const QVariant value = m_ingredientiRs->valueAt(position, id); !db::isNullValue(value))
                righe.append(value.toLongLong());
    }
    const int Risposta = m_ctx.services.dialogs.messageBox(
        {QStringLiteral("Vuoi cancellare l'intero piatto '") + piatto.shown + QStringLiteral("' ??"),
         QStringLiteral("Cancellazione Record"), platform::Icon::Information, platform::Buttons::YesNo, 2, this});
    if (Risposta != platform::Answer::Yes)
        return;
    try {
        RicetteDb::cancellaPiattoMostrato(*m_ctx.CnAzienda, piatto, righe);
    } catch (const db::Error &error) {
        if (error.number() == db::Error::RowChanged)
            showFileAfterEvent();
        avvisoScrittura(m_ctx, this, QStringLiteral("Cancellazione del piatto"), error);
        return;
    }
    // The rows are gone with the dish: an edit pending on them goes too.
    if (m_ingredientiRs)
        m_ingredientiRs->CancelUpdate();
    chiudiInserimento();
    rilasciaIngredienti();
    {
        const QSignalBlocker quiet(m_picker);
        m_picker->setEditText(QString());
    }
    Forma();
}

void FrmRicette::valoreRifiutato(int index, const QString &lead, const QString &reason)
{
    rifiutoValore(index, lead, db::quotedValue(m_txtFields[index]->text()) + QLatin1Char(' ') + reason);
}

void FrmRicette::rifiutoValore(int index, const QString &lead, const QString &refusal, QWidget *focus)
{
    const QString text = lead + QLatin1Char('\r') + didascalia(index) + QStringLiteral(": ") + refusal;
    tellAfterEvent(
        [this, text] {
            m_ctx.services.dialogs.messageBox(
                {text, QString(), platform::Icon::Information, platform::Buttons::Ok, 1, boxOwner()});
        },
        focus);
}

} // namespace orvia
