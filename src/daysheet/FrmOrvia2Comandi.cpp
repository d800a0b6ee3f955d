// The diet sheet's commands that change a day: the dish list by meal type
// and the insertion of a dish, the dish and food substitutions, the three
// deletions; the windows it opens and its whole-table grid.

#include "daysheet/FrmOrvia2.h"

#include "daysheet/AlimentoSostituto.h"
#include "daysheet/CancellazioniGiorno.h"
#include "daysheet/MyBrowse.h"
#include "daysheet/PiattiGiorno.h"
#include "daysheet/RigheMostrate.h"
#include "data/AppContext.h"
#include "db/ColumnType.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "foods/ListeAlimenti.h"
#include "foods/PiattiKCAL.h"
#include "foods/RegolaKcal.h"
#include "foods/RicetteDb.h"
#include "foods/Sostituti.h"
#include "platform/Formats.h"
#include "widgets/DataCombo.h"
#include "widgets/KeyBar.h"
#include "widgets/RecordsetGrid.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace orvia {

namespace {

// Lead line for error boxes when reloading the day fails. ScritturaRifiutata is used instead when
// the write itself fails, so the user can tell whether the change was stored.
const QString GiornoNonCaricato = QStringLiteral("Impossibile caricare il giorno.");

} // namespace

// Single gate before any change to a row. It first stores grams typed and not yet stored, and
// returns nothing, without a beep, if that store is not completed. Otherwise it reads the current
// row and beeps when there is none. A row is missing when the rows are empty, at BOF/EOF, deleted,
// or cannot be read.
std::optional<FrmOrvia2::RigaCorrente> FrmOrvia2::rigaDaCambiare(const QString &label)
{
    if (!salvaRiga(label))
        return std::nullopt;
    std::optional<RigaCorrente> riga;
    try {
        riga = rigaCorrente();
    } catch (const std::exception &) {
        // A row that cannot be read is no row to change.
    }
    if (!riga)
        context().services.feedback.beep();
    return riga;
}

// ---------------------------------------------------------------- dish list and insertion

void FrmOrvia2::Combo1_Change()
{
    try {
        // The old dish list stops reporting moves to this form before it is replaced, so
        // moveComplete only ever hears the list the combo shows.
        if (Datprimaryrs)
            Datprimaryrs->removeListener(this);
        Datprimaryrs = db::Recordset::open(context().CnAzienda, queryPiattiPerTipo(m_combo1->currentText()));
        Datprimaryrs->addListener(this);
        m_dataCombo1->setRowSource(Datprimaryrs, QStringLiteral("piatto"), QStringLiteral("piatto"));
        // Index 0 selects the first dish; -1 leaves an empty list with no dish chosen.
        m_dataCombo1->setCurrentIndex(Datprimaryrs->RecordCount() > 0 ? 0 : -1);
        // The day is reloaded only when the date box names one.
        if (!giornoScelto().isEmpty())
            CercaSchedaPranzo(giornoScelto());
    } catch (const std::exception &error) {
        mostraErrore(error, QStringLiteral("Combo1_Change "), GiornoNonCaricato);
    }
}

void FrmOrvia2::Command1_Click()
{
    const db::TextAsRead scelto = m_dataCombo1->textAsRead();
    const QString &piatto = scelto.shown;
    // The date is checked before the typed grams are stored. A wrong date therefore returns
    // without storing or writing anything.
    const std::optional<QDate> data = platform::Formats::parseDate(m_text1->text());
    if (!data) {
        platform::MessageBoxSpec box;
        box.title = QStringLiteral("Nuovo inserimento del ") + m_text1->text();
        box.text = QStringLiteral("%1 non è una data (gg/mm/aaaa): nessun piatto è stato inserito.")
                       .arg(db::quotedValue(m_text1->text()));
        box.icon = platform::Icon::Critical;
        box.parent = this;
        context().services.dialogs.messageBox(box);
        return;
    }
    // Days are kept and compared as dd/MM/yyyy text: 7/3/2021 goes in as
    // 07/03/2021, the day the sheet shows.
    const QString giorno = platform::Formats::date(*data);
    // Grams still being typed are stored before the insert, so the new dish is written beside rows
    // as they stand.
    if (!salvaRiga(QStringLiteral("Command1_Click ")))
        return;
    db::Connection &cn = *context().CnAzienda;
    try {
        // piattoDaInserire is given the day as normalised text, the meal type from Combo1, and the
        // dish as read. Its ingredient list alone decides whether anything is inserted.
        const PiattoDaInserire daInserire = piattoDaInserire(cn, giorno, m_combo1->currentText(), scelto);
        if (daInserire.ingredienti.isEmpty()) {
            // A dish with no foods, or a name typed that is no dish, inserts
            // nothing; a dish of the list another program deleted since the
            // list showed it is told gone.
            if (m_dataCombo1->findText(piatto, Qt::MatchFixedString) >= 0)
                RicetteDb::richiediPiatto(cn, scelto);
            return;
        }
        // Called before the confirmation. An exception from it, from the question or from the
        // insert lands in the catch below under the ScritturaRifiutata lead, and nothing further
        // runs.
        verificaGrammi(piatto, daInserire.ingredienti);
        if (!conferma(QStringLiteral("Nuovo inserimento del ") + m_text1->text(),
                      domandaInserimento(daInserire.ingredienti), platform::Icon::Information, true))
            return;
        inserisciPiatto(cn, daInserire);
    } catch (const std::exception &error) {
        mostraErrore(error, QStringLiteral("Command1_Click "), ScritturaRifiutata);
        return;
    }
    {
        // The blocker keeps setting the date from firing the date box's own change handler. The
        // handler is called once, explicitly, just below.
        const QSignalBlocker quiet(m_dataCombo2);
        m_dataCombo2->setCurrentText(giorno);
    }
    // As a day chosen in the date box: loaded, and balanced when automatic
    // adjustment is on.
    DataCombo2_Change();
    // After the inserted day is loaded, the row cursor goes back to the first row.
    cmdFirst_Click();
}

// ---------------------------------------------------------------- substitutions

void FrmOrvia2::mnuPiatto_Click()
{
    const std::optional<RigaCorrente> riga = rigaDaCambiare(QStringLiteral("mnuPiatto_Click "));
    if (!riga)
        return;
    AppContext &ctx = context();
    // The group is taken from the rows shown before the modal chooser opens. It is the group of
    // the row that was current when the command was given.
    const GruppoScheda gruppo = gruppoMostrato(*Datsecondaryrs, *riga);
    // PiattoSostituto carries the current dish into the chooser and the chosen dish back out.
    // Shown text that is empty after the dialog means nothing was chosen.
    ctx.PiattoSostituto = riga->piatto;
    Sostituti &chooser = Sostituti::ref(ctx);
    chooser.DataCombo1()->hide();
    chooser.Label6()->setText(QStringLiteral("Sostituisci Menu ") + riga->piatto.shown + QStringLiteral(" di cui "));
    chooser.Label6()->show();
    ctx.showModal(chooser);
    const db::TextAsRead sostituto = ctx.PiattoSostituto;
    if (sostituto.shown.isEmpty())
        return;
    try {
        // A refused write returns at once. Only a write that went through reaches the reload
        // below, whose failure has its own lead.
        sostituisciPiatto(*ctx.CnAzienda, gruppo, sostituto);
    } catch (const std::exception &error) {
        mostraErrore(error, QStringLiteral("mnuPiatto_Click "), ScritturaRifiutata);
        return;
    }
    // The day as it is now, totals and meals included.
    try {
        CercaSchedaPranzo(riga->giorno.shown);
    } catch (const std::exception &error) {
        mostraErrore(error, QStringLiteral("mnuPiatto_Click "), GiornoNonCaricato);
    }
}

void FrmOrvia2::mnuSostituisci_Click()
{
    // The food list is read only while Combo2 is empty. Form_Load clears it, so it is read at most
    // once per opening unless that read fails.
    if (m_combo2->count() == 0) {
        try {
            const QList<ListeAlimenti::VoceElenco> voci = ListeAlimenti::vociTabella(*context().CnAzienda);
            m_combo2->clear();
            ListeAlimenti::aggiungiVoci(*m_combo2, voci);
            if (!voci.isEmpty())
                m_combo2->setCurrentIndex(0);
        } catch (const std::exception &error) {
            mostraErrore(error, QStringLiteral("mnuSostituisci_Click "));
            return;
        }
    }
    // Frame2 is the food-substitution panel. Command3 applies the chosen item, while Command4 or a
    // double click on the frame hides it.
    m_frame2->show();
}

void FrmOrvia2::Command3_Click()
{
    const QString voce = m_combo2->currentText();
    // An item that voceMostrata cannot split into its parts ends the command silently.
    const std::optional<ListeAlimenti::Voce> parti =
        ListeAlimenti::voceMostrata(*m_combo2, ListeAlimenti::leggiVoceTabella);
    if (!parti)
        return;
    // Kcal per 100 g no row may hold are refused before anything is
    // written; the item stays in the list for the user to correct.
    if (const QString why = kc100TestoRifiutate(parti->kcal); !why.isEmpty()) {
        platform::MessageBoxSpec box;
        box.title = QStringLiteral("Sostituisci alimento");
        box.text = QStringLiteral("Sostituisci alimento %1: nessun alimento è stato sostituito.\r%2: %3")
                       .arg(db::quotedValue(voce), captionOf(5), why);
        box.icon = platform::Icon::Critical;
        box.parent = this;
        context().services.dialogs.messageBox(box);
        return;
    }
    // The row gate comes after the kcal check, so a refused kcal value stores no typed grams
    // either.
    const std::optional<RigaCorrente> riga = rigaDaCambiare(QStringLiteral("Command3_Click "));
    if (!riga)
        return;
    AppContext &ctx = context();
    try {
        // Both members' daily kcal targets go with the substitution.
        sostituisciAlimento(*ctx.CnAzienda, *riga, *parti, {ctx.KcalGiornaliere1, ctx.KcalGiornaliere2});
    } catch (const std::exception &error) {
        mostraErrore(error, QStringLiteral("Command3_Click "), ScritturaRifiutata);
        return;
    }
    // The panel is hidden only after a successful write. On failure it stays open so another item
    // can be chosen.
    m_frame2->hide();
    try {
        // Totals are recomputed for the day shown, not for the day in the date box.
        Totali();
        // The rows read again; the row just changed stays current.
        const int position = Datsecondaryrs->AbsolutePosition();
        Datsecondaryrs->Requery();
        if (position >= 1 && position <= Datsecondaryrs->RecordCount())
            Datsecondaryrs->setAbsolutePosition(position);
    } catch (const std::exception &error) {
        mostraErrore(error, QStringLiteral("Command3_Click "), GiornoNonCaricato);
    }
}

void FrmOrvia2::Command4_Click()
{
    m_frame2->hide();
}

// ---------------------------------------------------------------- deletions

void FrmOrvia2::MnuDelete_Click()
{
    const std::optional<RigaCorrente> riga = rigaDaCambiare(QStringLiteral("MnuDelete_Click "));
    if (!riga)
        return;
    // As with the dish substitution, the group is fixed before the question is asked.
    const GruppoScheda gruppo = gruppoMostrato(*Datsecondaryrs, *riga);
    if (!conferma(QStringLiteral("Cancellazione gruppo"),
                  QStringLiteral("Vuoi cancellare tutto il gruppo ") + riga->pasto.shown
                      + QStringLiteral(" - Piatto ") + riga->piatto.shown,
                  platform::Icon::Critical, true))
        return;
    try {
        // The delete and the reload share one catch, so either failure is shown under the
        // ScritturaRifiutata lead.
        cancellaGruppo(*context().CnAzienda, gruppo);
        CercaSchedaPranzo(riga->giorno.shown);
    } catch (const std::exception &error) {
        mostraErrore(error, QStringLiteral("MnuDelete_Click "), ScritturaRifiutata);
    }
}

void FrmOrvia2::mnuCancellaAlimento_Click()
{
    const std::optional<RigaCorrente> riga = rigaDaCambiare(QStringLiteral("mnuCancellaAlimento_Click "));
    if (!riga)
        return;
    const QString crlf = QStringLiteral("\r\n");
    if (!conferma(QStringLiteral("Cancellazione Record"),
                  QStringLiteral("Vuoi cancellare presente Record ") + crlf + QStringLiteral(" - ") + riga->pasto.shown
                      + crlf + QStringLiteral(" - Piatto ") + riga->piatto.shown + crlf + QStringLiteral(" - Alimento ")
                      + riga->alimento.shown + crlf,
                  platform::Icon::Critical, true))
        return;
    try {
        cancellaRiga(*context().CnAzienda, *riga);
        CercaSchedaPranzo(riga->giorno.shown);
    } catch (const std::exception &error) {
        mostraErrore(error, QStringLiteral("mnuCancellaAlimento_Click "), ScritturaRifiutata);
    }
}

void FrmOrvia2::mnucancellagiorno_Click()
{
    // This command does not pass through rigaDaCambiare. It also works on a day with no current
    // row, once typed grams are stored.
    if (!salvaRiga(QStringLiteral("mnucancellagiorno_Click ")))
        return;
    // The day deleted is the day shown, which can differ from the date box after a load that was
    // refused.
    const QString giorno = m_giornoMostrato;
    // The IDs of the rows on show go with the delete. The list is empty when no rows are bound.
    const QList<qint64> mostrate = Datsecondaryrs ? righeMostrate(*Datsecondaryrs, giorno) : QList<qint64>();
    // The last argument makes No the default button, unlike the other deletions.
    if (!conferma(QStringLiteral("Cancello menu ") + giorno,
                  QStringLiteral("Sei sicuro di voler cancellare il menu del giorno ") + giorno,
                  platform::Icon::Information, false))
        return;
    try {
        cancellaGiorno(*context().CnAzienda, giorno, mostrate);
        // The emptied day, with its totals and meals, rather than the
        // figures of the rows just deleted.
        CercaSchedaPranzo(giorno);
    } catch (const std::exception &error) {
        mostraErrore(error, QStringLiteral("mnucancellagiorno_Click "), ScritturaRifiutata);
    }
}

// ---------------------------------------------------------------- other windows

void FrmOrvia2::mnuPiattiKcal_Click()
{
    // The dish-kcal window opens only after typed grams are stored, whereas the archive window
    // below opens without storing.
    if (salvaRiga(QStringLiteral("mnuPiattiKcal_Click ")))
        context().showModal(PiattiKCAL::ref(context()));
}

void FrmOrvia2::mnuarchivio_Click()
{
    context().showModal(MyBrowse::ref(context()));
}

// ---------------------------------------------------------------- whole-table grid

void FrmOrvia2::mnuGriglia_Click()
{
    // The same command shows and hides the whole-table grid.
    widgets::RecordsetGrid *grid = MyGriglia();
    if (grid->isVisible()) {
        grid->hide();
        try {
            // Hiding the grid reloads the day named in the date box, not the day last shown.
            CercaSchedaPranzo(giornoScelto());
        } catch (const std::exception &error) {
            mostraErrore(error, QStringLiteral("mnuGriglia_Click "), GiornoNonCaricato);
        }
        return;
    }
    // Typed grams are stored before the whole table is read, so the grid shows them.
    if (!salvaRiga(QStringLiteral("mnuGriglia_Click ")))
        return;
    try {
        // Every row of the table, newest insertion date first. If the query fails, the grid stays
        // hidden.
        RsGriglia = db::Recordset::open(
            context().CnAzienda, QStringLiteral("SELECT  * FROM SchedaPranzo ORDER BY SchedaPranzo.dataInserimento DESC;"));
    } catch (const std::exception &error) {
        mostraErrore(error, QStringLiteral("mnuGriglia_Click "));
        return;
    }
    // Between the key bar and the navigation box, over the body.
    const int top = StatusBar1()->geometry().top() + StatusBar1()->height();
    grid->setGeometry(0, top, width(), picStatBox()->geometry().top() - top);
    bindGrid(RsGriglia);
    grid->raise();
    grid->show();
}

} // namespace orvia
