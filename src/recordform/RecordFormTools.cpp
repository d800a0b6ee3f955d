// Text export, notes file and window tools of the generic data form.

#include "recordform/RecordForm.h"

#include "data/AppContext.h"
#include "data/NoteProcedura.h"
#include "db/Error.h"
#include "db/RawText.h"
#include "db/Recordset.h"
#include "db/Transaction.h"
#include "platform/BusyCursor.h"
#include "platform/LauncherNotice.h"
#include "platform/TextFile.h"
#include "recordform/RecordsetExport.h"
#include "widgets/TableWindow.h"

#include <QLabel>
#include <QMouseEvent>

namespace orvia {

namespace {

// The error number a printer failure is shown and logged with.
constexpr long PrinterError = 482;

// Each export writes under the same fixed name in the program folder, resolved through
// folder.path.
const QString ExportFile = QStringLiteral("InteroRecordSet.txt");
const QString SpreadsheetFile = QStringLiteral("Altro.csv");

} // namespace

// ---------------------------------------------------------------- export

void RecordForm::MnuFileTesto_Click()
{
    // Shared by the two empty cases: the form's own record set, and the freshly opened export
    // query.
    const auto noRecords = [this] {
        plainBox(QStringLiteral("Nessun Record presente"), QStringLiteral("Non ci sono record da visualizzare e stampare"),
                 platform::Icon::Information);
    };
    if (!Datprimaryrs || Datprimaryrs->RecordCount() == 0) {
        noRecords();
        return;
    }
    // Only "Excell" itself chooses the spreadsheet: Esc and the close box
    // answer like no button, which is the text export.
    const bool spreadsheet = question(QStringLiteral("Esportazione Tabella in Files Testo..."),
                                      QStringLiteral("Vuoi Esportare la tabella in un formato\rTesto o in formato Excell?"),
                                      QStringLiteral("Testo"), QStringLiteral("Excell"), 28, platform::Answer::Cancel)
                             == platform::Answer::No;
    try {
        // The export reads every row of recordsetSql anew on CnAzienda. It does not depend on
        // Datprimaryrs or its current record, which is why its count is tested again below.
        const auto result = db::Recordset::open(m_context.CnAzienda, recordsetSql);
        if (result->RecordCount() == 0) {
            noRecords();
            return;
        }
        QStringList names;
        for (int i = 0; i < result->fieldCount(); ++i)
            names << result->field(i).Name();
        const platform::ProgramFolder &folder = m_context.services.folder;
        if (spreadsheet) {
            QList<QVariantList> rows;
            // Raw values are collected row by row and column by column; formatting and quoting
            // happen later, in spreadsheetLines.
            for (int row = 0; row < result->RecordCount(); ++row) {
                QVariantList values;
                for (int column = 0; column < result->fieldCount(); ++column)
                    values << result->valueAt(row, column);
                rows << values;
            }
            const QString path = folder.path(SpreadsheetFile);
            platform::TextFile::writeLines(path, spreadsheetLines(names, rows));
            notice(QStringLiteral("File creato con successo"),
                   QStringLiteral("Creazione file di Testo \r") + path
                       + QStringLiteral("\rPer visualizzare il file apri Excell"),
                   QStringLiteral("OK!"), 20);
            // The spreadsheet file is not opened; the notice tells where it is.
            return;
        }
        // Values are joined with ";" and rows are ended with a CR, each value formatted by
        // exportValue. interoRecordSetLines then cuts this text back into lines at every CR.
        const QString raw = result->GetString(QStringLiteral(";"), QStringLiteral("\r"), {}, exportValue);
        const QString path = folder.path(ExportFile);
        platform::TextFile::writeLines(path, interoRecordSetLines(names, raw));
        // The file is written: the notice says so whatever its opening comes
        // to, which the opener tells on its own when it ends.
        platform::openOrTell(m_context.services.launcher, m_context.services.dialogs, path, platform::OpenAs::Text,
                             this);
        notice(QStringLiteral("File creato con successo"), QStringLiteral("Creazione file di Testo \r") + path,
               QStringLiteral("OK!"), 20);
    } catch (const std::exception &error) {
        // Any failure, whether opening the query, reading it or writing the file, is shown with
        // its number and description and is then logged.
        const ErrorInfo info = errorInfo(error);
        notice(QStringLiteral("Errore generico"), QString::number(info.number) + QStringLiteral(" # ") + info.description,
               QStringLiteral("OK!"), 19);
        platform::BusyCursor::restore();
        ScriviLogErrore(QStringLiteral("mnuFileTesto_Click "), info.number, info.description);
    }
}

// ---------------------------------------------------------------- notes

void RecordForm::openNotes(const QString &label)
{
    // Shared by the form's and the image's double click; a failure is only logged and no box is
    // shown.
    try {
        ApriNoteProcedura(m_context, m_config.windowName);
    } catch (const std::exception &error) {
        platform::BusyCursor::restore();
        ScriviLogErrore(label, error);
    }
}

void RecordForm::Form_DblClick()
{
    openNotes(QStringLiteral("Form_DblClick "));
}

void RecordForm::ImgFerlo_DblClick()
{
    openNotes(QStringLiteral("ImgFerlo_DblClick "));
}

void RecordForm::mouseDoubleClickEvent(QMouseEvent *event)
{
    // accept() marks the double click as handled, so it does not also reach a parent widget.
    Form_DblClick();
    event->accept();
}

// ---------------------------------------------------------------- tools

void RecordForm::MnuStampa_Click()
{
    // printWindow reports failure by returning false rather than by throwing; the notice and the
    // log, under PrinterError with printing.lastError(), follow only then.
    platform::Printing &printing = m_context.services.printing;
    if (printing.printWindow(this))
        return;
    notice(QStringLiteral("Stampante non pronta"), QStringLiteral("Impossibile stampare il form."), QStringLiteral("OK!"),
           8);
    platform::BusyCursor::restore();
    ScriviLogErrore(QStringLiteral("MnuStampa_Click "), PrinterError, printing.lastError());
}

// Any exception from the printer setup is answered with an information box and is not logged.
void RecordForm::mnuImposta_Click()
{
    try {
        // Leaving the dialog with Cancel changes nothing and says nothing.
        m_context.sfondo.printerSetup(this);
    } catch (const std::exception &) {
        plainBox(QStringLiteral("Avverti Programmatore"),
                 QStringLiteral("Il programmatore deve inserire controllo COmmondialog"), platform::Icon::Information);
    }
}

void RecordForm::MnuCalcola_Click()
{
    // The box is shown only when no calculator could be started.
    if (m_context.services.launcher.startCalculator())
        return;
    plainBox(QStringLiteral("Calcolatrice"),
             QStringLiteral("Nessuna calcolatrice installata: installarne una, per esempio gnome-calculator."),
             platform::Icon::Information);
}

void RecordForm::MnuEmail_Click()
{
    // Nothing is shown when no mail program takes the link.
    m_context.services.launcher.openMail(m_context.impostazioni.indirizzoPosta,
                                         QStringLiteral("Progetto ") + m_config.programName
                                             + QStringLiteral(" - Procedura ") + m_config.windowName);
}

void RecordForm::MnuMostraTabella_Click()
{
    // The previous table window is released before the new one opens, so at most one is held. When
    // open fails, m_tableView stays empty.
    m_tableView.reset();
    try {
        m_tableView = widgets::TableWindow::open(m_context.PercorsoReport, QStringLiteral("Amministratori"), {}, this);
        m_tableView->show();
    } catch (const std::exception &error) {
        plainBox(QStringLiteral("Errore"), errorInfo(error).description, platform::Icon::Critical);
    }
}

void RecordForm::MnuContrChar_Click()
{
    // The label is remembered before the progress text and is restored at the end on both the
    // success and the failure path, since the catch does not return.
    const QString remembered = m_lblStatus->text();
    m_lblStatus->setText(QStringLiteral("Elaborazione in corso ... Attendere prego .."));
    // repaint() paints at once, because the loop below runs without going back to the event loop.
    m_lblStatus->repaint();
    platform::BusyCursor busy;
    const auto recordset = Datprimaryrs;
    try {
        // The clean-up runs when the set reports rows or does not stand at EOF, and it walks from
        // the first row to EOF.
        if (recordset && (recordset->RecordCount() > 0 || !recordset->isEOF())) {
            if (boxesShowPrimary())
                m_binding.commit();
            // Every row or none: a failure part way leaves the table as it was.
            db::Transaction transaction(*recordset->connection());
            recordset->MoveFirst();
            while (!recordset->isEOF()) {
                for (int i = 0; i < recordset->fieldCount(); ++i) {
                    db::Field field = recordset->field(i);
                    // A text whose bytes are not UTF-8 (a name another
                    // program wrote in Latin-1) loses its apostrophes in
                    // those bytes, and keeps every other byte.
                    const QVariant stored = field.StoredValue();
                    // Raw text is edited byte by byte, and continue skips the string path, so such
                    // a value is never read as a QString.
                    if (const db::RawText *raw = db::rawTextOf(stored)) {
                        if (raw->bytes.contains('\''))
                            field.setValue(QVariant::fromValue(db::RawText{QByteArray(raw->bytes).replace('\'', ' ')}));
                        continue;
                    }
                    const QVariant value = field.Value();
                    // Only string values holding an apostrophe are written. Each apostrophe
                    // becomes a blank, keeping the length, so "l'anno" becomes "l anno".
                    if (value.typeId() == QMetaType::QString && value.toString().contains(QLatin1Char('\'')))
                        field.setValue(value.toString().replace(QLatin1Char('\''), QLatin1Char(' ')));
                }
                // Update is called for every row, changed or not, inside the one transaction.
                recordset->Update();
                recordset->MoveNext();
            }
            // The commit comes only after the last row, so any exception before it reaches the
            // catch with nothing committed.
            transaction.commit();
            recordset->MoveFirst();
        }
    } catch (const std::exception &error) {
        platform::BusyCursor::restore();
        ScriviLogErrore(QStringLiteral("MnuContrChar_Click "), error);
        const ErrorInfo info = errorInfo(error);
        notice(QStringLiteral("Errore generico"), QString::number(info.number) + QStringLiteral(" # ") + info.description,
               QStringLiteral("#@!?   OK!"), 19);
        try {
            // The rows in memory are read again to match the rolled-back file.
            if (recordset) {
                // CancelUpdate drops the edit pending on the row where the walk stopped, and
                // Requery then reads the rows again.
                recordset->CancelUpdate();
                recordset->Requery();
            }
        } catch (const std::exception &) {
            // The record set keeps what it holds; the table is unchanged.
        }
    }
    m_lblStatus->setText(remembered);
    m_lblStatus->repaint();
    platform::BusyCursor::restore();
}

} // namespace orvia
