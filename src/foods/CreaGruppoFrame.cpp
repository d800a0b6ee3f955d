/*
 * Builds the new-dish frame and drives it. Choosing or leaving a type or category refills the dish
 * list from Sostituisci, and Command3 asks for confirmation, then writes the dish and its pairs
 * through CreaGruppoPiatto. The list's recordset is held in m_elenco while DataCombo2 shows it.
 * m_evento remembers which box filled the list, so a write refused for a changed row can rerun the
 * same query. The combo boxes send their events here through eventFilter, and the outcome is
 * reported only by the signals piattoInserito, piattoNonInserito and annulla.
 */
#include "foods/CreaGruppoFrame.h"

#include "data/AppContext.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "foods/AvvisoDatabase.h"
#include "foods/CreaGruppoPiatto.h"
#include "widgets/CommandButton.h"
#include "widgets/DataCombo.h"
#include "widgets/LeavingFocus.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvia {

namespace {

QLabel *etichettaFrame(const QString &name, const QString &text)
{
    auto *label = new QLabel(text);
    label->setObjectName(name);
    return label;
}

// Editable with NoInsert: a type or category typed outside the list is used as it stands and is
// not added as an item. The frame filters the box's events so that leaving it refills the dish
// list.
QComboBox *listaFrame(const QString &name, const QStringList &items, QObject *filter)
{
    auto *combo = new QComboBox;
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(items);
    combo->setCurrentIndex(0);
    combo->installEventFilter(filter);
    return combo;
}

} // namespace

CreaGruppoFrame::CreaGruppoFrame(AppContext &ctx, QWidget *parent) : QFrame(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("Frame2"));
    setFrameShape(QFrame::StyledPanel);

    m_text1 = new QLineEdit;
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_comboTipo = listaFrame(QStringLiteral("ComboTipo"), CreaGruppoPiatto::Tipi, this);
    m_comboCategoria = listaFrame(QStringLiteral("ComboCategoria"), CreaGruppoPiatto::Categorie, this);
    m_dataCombo2 = new widgets::DataCombo;
    m_dataCombo2->setObjectName(QStringLiteral("DataCombo2"));
    m_dataCombo2->setMinimumContentsLength(30);
    QPushButton *command3 =
        widgets::commandButton(QStringLiteral("Command3"), QStringLiteral("Inserisci Nuovo piatto"));
    QPushButton *command4 = widgets::commandButton(QStringLiteral("Command4"), QStringLiteral("Annulla"));

    auto *layout = new QGridLayout(this);
    layout->addWidget(etichettaFrame(QStringLiteral("Label2"), QStringLiteral("Titolo Piatto da creare")), 0, 0);
    layout->addWidget(m_text1, 0, 1, 1, 2);
    layout->addWidget(etichettaFrame(QStringLiteral("Label3(0)"), QStringLiteral("Tipologia")), 1, 0);
    layout->addWidget(m_comboTipo, 1, 1, 1, 2);
    layout->addWidget(etichettaFrame(QStringLiteral("Label4"), QStringLiteral("Categoria")), 2, 0);
    layout->addWidget(m_comboCategoria, 2, 1, 1, 2);
    layout->addWidget(etichettaFrame(QStringLiteral("Label3(1)"), QStringLiteral("Associa al piatto in sostituzione")), 3, 0);
    layout->addWidget(m_dataCombo2, 3, 1, 1, 2);
    layout->addWidget(command3, 4, 1);
    layout->addWidget(command4, 4, 2);

    connect(m_comboTipo, &QComboBox::activated, this, &CreaGruppoFrame::ComboTipo_Click);
    connect(m_comboCategoria, &QComboBox::activated, this, &CreaGruppoFrame::ComboCategoria_Click);
    connect(command3, &QPushButton::clicked, this, &CreaGruppoFrame::Command3_Click);
    connect(command4, &QPushButton::clicked, this, &CreaGruppoFrame::annulla);
}

CreaGruppoFrame::~CreaGruppoFrame() = default;

void CreaGruppoFrame::reset()
{
    m_text1->clear();
    m_comboTipo->setCurrentIndex(0);
    // setCurrentIndex(0) does nothing when the index is already 0, so text typed into an editable
    // box would stay; setting the edit text restores the first item in every case.
    m_comboTipo->setEditText(m_comboTipo->itemText(0));
    m_comboCategoria->setCurrentIndex(0);
    m_comboCategoria->setEditText(m_comboCategoria->itemText(0));
    // With no last event, a changed-row refusal after a reset does not refill the list.
    m_elenco.reset();
    m_evento.reset();
    m_dataCombo2->setRowSource(nullptr, {}, {});
}

bool CreaGruppoFrame::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving a list does what choosing from it does, also for a typed text
    // that is none of its items. Opening its own popup, taking the menu bar
    // or switching to another window is not leaving it, and keeps the dish
    // chosen.
    if (widgets::leavesForAnotherControl(event)) {
        if (watched == m_comboTipo)
            ComboTipo_Click();
        else if (watched == m_comboCategoria)
            ComboCategoria_Click();
    }
    // The event is always passed on, so the combo box still handles its own focus change.
    return QFrame::eventFilter(watched, event);
}

void CreaGruppoFrame::ComboTipo_Click()
{
    riempiElenco(CreaGruppoPiatto::Evento::Tipo);
}

void CreaGruppoFrame::ComboCategoria_Click()
{
    riempiElenco(CreaGruppoPiatto::Evento::Categoria);
}

void CreaGruppoFrame::riempiElenco(CreaGruppoPiatto::Evento evento)
{
    // Stored before the query, so the event is remembered even when the list cannot be read.
    m_evento = evento;
    // elencoPiatti picks the filter. A Tipo event with an empty category lists by type only, and a
    // Categoria event with a blank type lists by category only. Anything else lists by both; for
    // example, type "Menu" and category "Carne" after a Tipo event filter on both.
    const CreaGruppoPiatto::Query query =
        CreaGruppoPiatto::elencoPiatti(evento, m_comboTipo->currentText(), m_comboCategoria->currentText());
    // A list that cannot be read leaves the choice empty: nothing is lost,
    // and the next type or category event tries again.
    try {
        m_elenco = db::Recordset::open(m_ctx.CnAzienda, query.sql, query.params);
        m_dataCombo2->setRowSource(m_elenco, QStringLiteral("Piatto"), QStringLiteral("Piatto"));
    } catch (const db::Error &) {
        m_elenco.reset();
        m_dataCombo2->setRowSource(nullptr, {}, {});
    }
    // Selects the first dish when any was listed and none otherwise, so the association starts at
    // the top of the new list.
    m_dataCombo2->setCurrentIndex(m_dataCombo2->count() > 0 ? 0 : -1);
}

void CreaGruppoFrame::Command3_Click()
{
    CreaGruppoPiatto::NuovoPiatto piatto;
    piatto.nome = m_text1->text();
    piatto.tipo = m_comboTipo->currentText();
    piatto.categoria = m_comboCategoria->currentText();
    piatto.associato = m_dataCombo2->textAsRead();
    platform::Dialogs &dialogs = m_ctx.services.dialogs;
    // A dish without a name could be neither listed nor composed.
    if (piatto.nome.trimmed().isEmpty()) {
        dialogs.messageBox({QStringLiteral("Inserire il nome del piatto da creare"),
                            QStringLiteral("Inserimento nuovo piatto"), platform::Icon::Information,
                            platform::Buttons::Ok, 1, window()});
        m_text1->setFocus();
        return;
    }
    const int Risposta = dialogs.messageBox({CreaGruppoPiatto::domanda(piatto),
                                             QStringLiteral("Inserimento nuovo piatto"), platform::Icon::Information,
                                             platform::Buttons::YesNo, 1, window()});
    // Only an explicit Yes goes on; any other answer emits piattoNonInserito and writes nothing.
    if (Risposta != platform::Answer::Yes) {
        emit piattoNonInserito();
        return;
    }
    try {
        CreaGruppoPiatto::inserisci(*m_ctx.CnAzienda, piatto, m_ancheAssociato);
    } catch (const db::Error &error) {
        // Nothing was written; the frame keeps its texts for another try,
        // and the dishes to associate as the file holds them when another
        // program deleted the one chosen.
        avvisoDatabase(m_ctx, window(), QStringLiteral("Registrazione del nuovo piatto"), error);
        // Only a changed-row refusal refills the list, and only when an event has filled it since
        // the last reset; other errors leave the list as it is.
        if (error.number() == db::Error::RowChanged && m_evento)
            riempiElenco(*m_evento);
        return;
    }
    // The signal carries the name as typed, untrimmed, which is also what was stored.
    emit piattoInserito(piatto.nome);
}

} // namespace orvia
