// Search, find next and deletion of the generic data form.

#include "recordform/RecordForm.h"

#include "data/AppContext.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "platform/BusyCursor.h"
#include "recordform/PositionLabel.h"
#include "recordform/SearchCriterion.h"

#include <QLabel>

namespace orvia {

namespace {

// Runs one step; a failure is logged under the label and the caller goes on.
template<class Step>
void guardedStep(RecordForm &form, const QString &label, Step &&step)
{
    try {
        step();
    } catch (const std::exception &error) {
        platform::BusyCursor::restore();
        form.ScriviLogErrore(label, error);
    }
}

} // namespace

// With no record set, both count and position are 0, so the label shows whatever positionLabel
// makes of an empty set together with emptyText.
void RecordForm::writePrimaryLabel(PositionFormat format, const QString &emptyText)
{
    const int count = Datprimaryrs ? Datprimaryrs->RecordCount() : 0;
    const int position = Datprimaryrs ? Datprimaryrs->AbsolutePosition() : 0;
    m_lblStatus->setText(positionLabel(format, position, count, emptyText));
}

void RecordForm::searchNoticeBox()
{
    notice(QStringLiteral("Contattare il programmatore della procedura"),
           QStringLiteral("Il programmatore deve contribuire all'attivazione della modalità di Ricerca, disattivando i "
                          "commenti del codice."),
           QStringLiteral("OK!"), 27);
}

// Goes back to a 1-based position by moving to the first record and then stepping position − 1
// forward. For example, position 5 is MoveFirst followed by Move(4).
void RecordForm::returnTo(int position, const QString &label)
{
    // A position below 1, which is 0 when it could not be read, leaves the record set where it is.
    if (position < 1)
        return;
    guardedStep(*this, label, [&] {
        Datprimaryrs->MoveFirst();
        Datprimaryrs->Move(position - 1);
    });
}

// Find searches from the current record, which is why each caller places the record set first: at
// the top for a new search, and one past the current record for find next. A failure inside Find
// is logged and leaves found false, so it ends in the not-found notice and the return.
void RecordForm::findOrReturn(int returnPosition, const QString &label)
{
    bool found = false;
    guardedStep(*this, label,
                [&] { found = Datprimaryrs->Find(searchCriterion(m_config.searchColumn, CriterioRicerca)); });
    if (found)
        return;
    notice(QStringLiteral("RICERCA ...K.O!!"), QStringLiteral("ELEMENTO non trovato!!"), QStringLiteral("OK!"), 36);
    returnTo(returnPosition, label);
}

void RecordForm::MnuRicerca_Click()
{
    const QString label = QStringLiteral("mnuRicerca_Click ");
    // A change typed into the record shown is stored before the search moves;
    // a refusal is told, and nothing else is shown: the search does not
    // start.
    if (storeTyped(label) != StoreOutcome::Stored)
        return;
    if (m_config.searchNotice)
        searchNoticeBox();
    // returnPosition stays 0 when there is no record set or the position cannot be read, and
    // returnTo then does not move.
    int returnPosition = 0;
    guardedStep(*this, label, [&] {
        if (Datprimaryrs)
            returnPosition = Datprimaryrs->AbsolutePosition();
    });
    // A cancelled input box gives no value, and value_or turns that into an empty text.
    const QString typed = m_context.services.dialogs.inputBox(m_config.searchPrompt, QStringLiteral("RICERCA"), {}, false, this)
                              .value_or(QString());
    // The criterion is cleared before the empty test, so an empty or cancelled search also ends
    // any pending find next: MnuSuccessivo then only rewrites the label.
    CriterioRicerca.clear();
    if (!typed.isEmpty() && Datprimaryrs) {
        CriterioRicerca = searchText(typed);
        // A new search always starts from the first record.
        guardedStep(*this, label, [&] { Datprimaryrs->MoveFirst(); });
        findOrReturn(returnPosition, label);
    }
    writePrimaryLabel(PositionFormat::F1HelpPrefix, EmptyText::F1Help);
}

void RecordForm::MnuSuccessivo_Click()
{
    const QString label = QStringLiteral("mnuSuccessivo_Click ");
    // Typed changes are stored only when a find will actually move the record set; with no
    // criterion, nothing is stored here.
    const bool searching = !CriterioRicerca.isEmpty() && Datprimaryrs;
    if (searching && storeTyped(label) != StoreOutcome::Stored)
        return;
    if (m_config.searchNotice)
        searchNoticeBox();
    if (searching) {
        int returnPosition = 0;
        guardedStep(*this, label, [&] {
            // The position is read before MoveNext, so a failed find returns to the record the
            // find started from, not the one after it.
            returnPosition = Datprimaryrs->AbsolutePosition();
            Datprimaryrs->MoveNext();
        });
        // Find next never starts again from the top.
        findOrReturn(returnPosition, label);
    }
    writePrimaryLabel(PositionFormat::F1HelpPrefix, EmptyText::F1Help);
}

// ---------------------------------------------------------------- deletion

bool RecordForm::ConfermaCancellazione()
{
    // Only the first button, CANCELLA, answers Yes; every other answer counts as not confirmed and
    // nothing is deleted.
    return question(QStringLiteral("Cancellazione Record ..."),
                    QStringLiteral("Questo Record potrebbe essere \rrelazionato ad altri movimenti.\rSei sicuro di "
                                   "voler cancellare?"),
                    QStringLiteral("CANCELLA"), QStringLiteral("ANNULLA"), 23)
           == platform::Answer::Yes;
}

void RecordForm::MnuDelete_Click()
{
    // Nothing can be deleted when there is no record set, it is empty, or it stands past its end;
    // the only feedback is a beep.
    if (!Datprimaryrs || Datprimaryrs->RecordCount() < 1 || Datprimaryrs->isEOF()) {
        m_context.services.feedback.beep();
        return;
    }
    if (m_context.LivelloUtente < 6) {
        notice(QStringLiteral("Operazione NON consentita"),
               QStringLiteral("Il contenuto del Record è gestito dalla Procedura\r"
                              "Non è possibile apportare alcuna Modifica / Cancellazione\r"
                              "se non con abilitazione dell'Amministratore di Sistema"),
               QStringLiteral("OK!"), 36);
        return;
    }
    try {
        // The question is inside the try, so an exception raised while asking is shown and logged
        // like a failed Delete.
        if (!ConfermaCancellazione())
            return;
        // After a successful Delete, the code below moves off the deleted row. At EOF, which
        // happens when the last row was deleted, it goes to the new last row through
        // cmdLast_Click; otherwise, while rows remain, it goes to the following one through
        // cmdNext_Click.
        Datprimaryrs->Delete();
    } catch (const std::exception &error) {
        // A refused delete keeps the window open on the same record; one
        // another program changed or deleted since it was shown is then
        // shown as the file holds it.
        const ErrorInfo info = errorInfo(error);
        if (info.number == db::Error::RowChanged)
            showFileAfterEvent();
        notice(QStringLiteral("Errore Generico"), info.description, QStringLiteral("#@!? ... Errore!"), 3);
        platform::BusyCursor::restore();
        ScriviLogErrore(QStringLiteral("MnuDelete_Click "), info.number, info.description);
        return;
    }
    // The grid follows the record set by itself.
    if (Datprimaryrs->isEOF())
        cmdLast_Click();
    else if (Datprimaryrs->RecordCount() > 0)
        cmdNext_Click();
    // The label is written with the record prefix here, whereas the search handlers write it with
    // the F1 help prefix.
    writePrimaryLabel(PositionFormat::RecordPrefix, EmptyText::Plain);
}

} // namespace orvia
