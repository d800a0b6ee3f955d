// Edit mode, add, duplicate, modify and restore, save and cancel of the
// generic data form.

#include "recordform/RecordForm.h"

#include "data/AppContext.h"
#include "data/ModNetServer.h"
#include "db/Error.h"
#include "db/RawText.h"
#include "db/Recordset.h"
#include "db/TextAsRead.h"
#include "platform/BusyCursor.h"
#include "recordform/ErrorRecord.h"
#include "widgets/KeyBar.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>

namespace orvia {

namespace {

const QString F10Panel = QStringLiteral("F10 Annulla");
const QString F12Panel = QStringLiteral("F12 Salva");

bool isEditPanel(const QString &text)
{
    return text == F10Panel || text == F12Panel;
}

void setItemEnabled(QAction *item, bool enabled)
{
    if (item)
        item->setEnabled(enabled);
}

} // namespace

void RecordForm::notice(const QString &title, const QString &text, const QString &button, int icon)
{
    platform::ExtendedBoxSpec box;
    box.title = title;
    box.text = text;
    box.captions = {button};
    box.icon = icon;
    box.parent = this;
    m_context.sfondo.msgBoxEx(box);
}

int RecordForm::question(const QString &title, const QString &text, const QString &first, const QString &second,
                         int icon, std::optional<int> escapeAnswer)
{
    platform::ExtendedBoxSpec box;
    box.title = title;
    box.text = text;
    box.captions = {first, second};
    box.defaultIndex = 1;
    box.icon = icon;
    box.parent = this;
    box.escapeAnswer = escapeAnswer;
    return m_context.sfondo.msgBoxEx(box);
}

void RecordForm::plainBox(const QString &title, const QString &text, platform::Icon icon)
{
    platform::MessageBoxSpec box;
    box.title = title;
    box.text = text;
    box.icon = icon;
    box.parent = boxOwner();
    m_context.services.dialogs.messageBox(box);
}

bool RecordForm::boxesShowPrimary() const
{
    return Datprimaryrs && m_binding.recordset() == Datprimaryrs;
}

// ---------------------------------------------------------------- display

void RecordForm::MnuDisabilita()
{
    if (!m_config.editModeTogglesPanels) {
        for (const char *name : {"MnuAnnulla", "MnuSalva"}) {
            if (QAction *item = menuItem(QString::fromLatin1(name)))
                item->setVisible(true);
        }
    }
    setItemEnabled(menuItem(QStringLiteral("MnuView")), false);
    setItemEnabled(menuItem(QStringLiteral("MnuEsci")), false);
    if (m_config.editModeTogglesPanels) {
        for (int i = 0; i < m_statusBar->count(); ++i)
            m_statusBar->setPanelVisible(i, isEditPanel(m_statusBar->text(i)));
    }
    m_picStatBox->setEnabled(false);
}

void RecordForm::mnuAbilita()
{
    setItemEnabled(menuItem(QStringLiteral("MnuView")), true);
    setItemEnabled(menuItem(QStringLiteral("MnuEsci")), true);
    for (int i = 0; i < m_statusBar->count(); ++i)
        m_statusBar->setPanelVisible(i, !isEditPanel(m_statusBar->text(i)));
    m_picStatBox->setEnabled(true);
}

// ---------------------------------------------------------------- add, duplicate

void RecordForm::MnuAdd_Click()
{
    const QString procedura = QStringLiteral("Procedura ") + m_config.windowName;
    try {
        m_context.sfondo.setErrorImageVisible(false);
        m_context.sfondo.setErrorImageToolTip(procedura);
        m_context.sfondo.setMessageLine(procedura + QStringLiteral(" Inserimento Nuovo Record"));
        if (!Datprimaryrs)
            throw db::Error(91, QStringLiteral("Recordset Datprimaryrs non aperto"));
        // A change typed into the record shown is stored before the new one
        // starts; when it is refused, that is told once and no record starts.
        if (boxesShowPrimary() && storeTyped(QStringLiteral("MnuAdd_Click ")) != StoreOutcome::Stored)
            return;
        Datprimaryrs->AddNew();
        m_typedInRecord = false;
        if (!m_config.idTable.isEmpty())
            Datprimaryrs->field(QStringLiteral("ID")).setValue(NuovoId(m_context.CnAzienda.get(), m_config.idTable));
        Datprimaryrs->field(QStringLiteral("DataInserimento")).setValue(m_context.DataAvvio);
        m_recordMode = QStringLiteral("I");
        m_cancelFlag = false;
        MnuDisabilita();
    } catch (const std::exception &error) {
        const ErrorInfo info = errorInfo(error);
        notice(QStringLiteral("Errore Generico"), info.description, QStringLiteral("#@!? ... Errore!"), 3);
        platform::BusyCursor::restore();
        ScriviLogErrore(QStringLiteral("MnuAdd_Click "), info.number, info.description);
    }
}

void RecordForm::mnuDuplica_Click()
{
    if (!Datprimaryrs || Datprimaryrs->isBOF() || Datprimaryrs->isEOF() || Datprimaryrs->RecordCount() < 1) {
        m_context.services.feedback.beep();
        return;
    }
    // The record shown is copied as stored: a change typed into it is stored
    // first; when it is refused, that is told once and nothing is copied.
    // A text whose bytes are not UTF-8 (a name another program wrote in
    // Latin-1) is copied as those bytes, so that the copy names what the
    // record names.
    if (boxesShowPrimary() && storeTyped(QStringLiteral("mnuDuplica_Click ")) != StoreOutcome::Stored)
        return;
    try {
        std::vector<std::pair<QString, QVariant>> values;
        for (int i = 0; i < Datprimaryrs->fieldCount(); ++i) {
            db::Field field = Datprimaryrs->field(i);
            const QVariant stored = field.StoredValue();
            const QVariant value = db::rawTextOf(stored) ? stored : field.Value();
            if (db::TextAsRead::fromStored(value).shown.trimmed().isEmpty())
                continue;
            if (field.Name().compare(QLatin1String("ID"), Qt::CaseInsensitive) != 0)
                values.emplace_back(field.Name(), value);
        }
        Datprimaryrs->AddNew();
        try {
            if (!m_config.idTable.isEmpty())
                Datprimaryrs->field(QStringLiteral("ID")).setValue(NuovoId(m_context.CnAzienda.get(), m_config.idTable));
            for (const auto &[name, value] : values)
                Datprimaryrs->field(name).setValue(value);
            Datprimaryrs->Update();
        } catch (...) {
            // A copy the database refuses is dropped whole: the record that
            // was shown is current again.
            Datprimaryrs->CancelUpdate();
            throw;
        }
    } catch (const std::exception &error) {
        const ErrorInfo info = errorInfo(error);
        notice(QStringLiteral("Errore Generico"), info.description, QStringLiteral("#@!? ... Errore!"), 3);
        platform::BusyCursor::restore();
        ScriviLogErrore(QStringLiteral("mnuDuplica_Click "), info.number, info.description);
        return;
    }
    writePositionLabel(PositionFormat::F1HelpPrefix, EmptyText::F1Help);
    if (m_context.sfondo.errorImageVisible())
        m_context.sfondo.setErrorImageVisible(false);
}

// ---------------------------------------------------------------- modify, restore

void RecordForm::mnuModifica_Click()
{
    const QString label = QStringLiteral("mnuModifica_Click ");
    bool positioned = false;
    try {
        positioned = Datprimaryrs && Datprimaryrs->RecordCount() > 0 && !Datprimaryrs->isBOF()
                     && !Datprimaryrs->isEOF();
    } catch (const std::exception &error) {
        platform::BusyCursor::restore();
        ScriviLogErrore(label, error);
    }
    if (!positioned) {
        plainBox(QStringLiteral("Recordset non posizionato"),
                 QStringLiteral("Modifica non effettuabile in quanto\r\nil database non è posizionato in\r\nalcun record"),
                 platform::Icon::Critical);
        return;
    }
    bool managed = true;
    try {
        managed = Datprimaryrs->field(QStringLiteral("predefinito")).Value().toBool();
    } catch (const std::exception &error) {
        platform::BusyCursor::restore();
        ScriviLogErrore(label, error);
    }
    if (managed) {
        notice(QStringLiteral("Operazione NON consentita"),
               QStringLiteral("Il contenuto del Record è gestito dalla Procedura\r"
                              "Non è possibile apportare alcuna Modifica / Cancellazione"),
               QStringLiteral("OK!"), 36);
        return;
    }
    if (m_cancelFlag) {
        restore();
        return;
    }
    m_snapshot.clear();
    for (int i = 0; i < Datprimaryrs->fieldCount(); ++i)
        m_snapshot.append(Datprimaryrs->field(i).Value());
    m_recordMode = QStringLiteral("M");
    MnuDisabilita();
}

void RecordForm::restore()
{
    const QString label = QStringLiteral("mnuModifica_Click ");
    m_cancelFlag = false;
    const auto guarded = [&](const auto &step) {
        try {
            step();
        } catch (const std::exception &error) {
            platform::BusyCursor::restore();
            ScriviLogErrore(label, error);
        }
    };
    if (Datprimaryrs) {
        guarded([&] {
            Datprimaryrs->CancelUpdate();
            if (boxesShowPrimary())
                m_binding.refresh();
        });
        if (m_recordMode == QLatin1String("M")) {
            // Every value goes back as it was, Null included; the key stays.
            for (int i = 0; i < m_snapshot.size() && i < Datprimaryrs->fieldCount(); ++i) {
                guarded([&] {
                    db::Field field = Datprimaryrs->field(i);
                    if (field.Name().compare(QLatin1String("ID"), Qt::CaseInsensitive) != 0)
                        field.setValue(m_snapshot.at(i));
                });
            }
            guarded([&] { Datprimaryrs->Update(); });
            m_context.sfondo.setMessageLine(QStringLiteral("Record ripristinato allo stato originale"));
        }
    }
    m_recordMode = QStringLiteral("V");
    mnuAbilita();
}

// ---------------------------------------------------------------- save

void RecordForm::MnuUpdate_Click()
{
    m_saveFlag = false;
    // A value refused keeps the window in its edit mode with what was typed,
    // and says why; a store the database refuses is told and dropped, and the
    // save ends as one that stored.
    if (storeRecord(Datprimaryrs, QStringLiteral("MnuUpdate_Click ")) == StoreOutcome::Kept)
        return;
    writePositionLabel(PositionFormat::F1HelpPrefix, EmptyText::F1Help);
    m_saveFlag = true;
    m_recordMode = QStringLiteral("V");
    mnuAbilita();
}

void RecordForm::MnuSalva_Click()
{
    MnuUpdate_Click();
    if (m_saveFlag)
        mnuAbilita();
}

void RecordForm::MnuSalva2_Click()
{
    MnuSalva_Click();
}

// ---------------------------------------------------------------- cancel

void RecordForm::MnuAnnulla_Click()
{
    try {
        // Esc and the close box answer like "ANNULLA": nothing is discarded.
        if (question(QStringLiteral("Annullo Movimento"),
                     QStringLiteral("Confermi l'annullameto delle modifiche apportate \ral record corrente?"),
                     QStringLiteral("OK"), QStringLiteral("ANNULLA"), 5)
            == platform::Answer::No)
            return;
        m_cancelFlag = true;
        if (m_config.offersModify)
            mnuModifica_Click();
        else
            restore();
        mnuAbilita();
        writePositionLabel(m_config.cancelFormat, m_config.cancelFormat == PositionFormat::F1HelpPrefix
                                                      ? EmptyText::F1Help
                                                      : EmptyText::Plain);
    } catch (const std::exception &) {
        // The cancel ends silently on any failure.
    }
}

void RecordForm::MnuAnnulla2_Click()
{
    MnuAnnulla_Click();
}

// ---------------------------------------------------------------- field clean-up

void RecordForm::TxtFields_LostFocus(int index)
{
    if (m_recordMode == QLatin1String("V"))
        return;
    QLineEdit *box = TxtFields(index);
    // Only what the user changed is cleaned: a box left as its record showed
    // it keeps the stored text, letter case and apostrophes included.
    if (!box || !m_binding.isChanged(box))
        return;
    try {
        const QString cleaned = ConvertiAccenti(box->text().toUpper());
        if (cleaned == box->text())
            return;
        box->setText(cleaned);
        // Into the field as if typed, so a refusal is kept like a typed one.
        emit box->textEdited(cleaned);
    } catch (const std::exception &error) {
        platform::BusyCursor::restore();
        ScriviLogErrore(QStringLiteral("txtFields_LostFocus "), error);
    }
}

} // namespace orvia
