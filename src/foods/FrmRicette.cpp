/*
 * Runs the dish window: a picker of dishes, a read-only grid of the chosen dish's ingredient rows,
 * boxes bound to the current row, totals for one or two members, and frames for creating a dish
 * and inserting a food. Editing the picker, navigating and creating a dish all end in Forma. Forma
 * first stores or drops pending work on the shown dish, then reads the new dish's rows, record and
 * totals in one read transaction and binds them. The rows recordset is shared by the field
 * binding, the grid model and GrammiListener, and legaIngredienti and rilasciaIngredienti attach
 * and release all three together.
 */
#include "foods/FrmRicette.h"

#include "data/AppContext.h"
#include "db/ColumnType.h"
#include "db/Error.h"
#include "db/ReadTransaction.h"
#include "db/Recordset.h"
#include "db/RecordsetListener.h"
#include "foods/AvvisoDatabase.h"
#include "foods/BarraNavigazione.h"
#include "foods/CreaGruppoFrame.h"
#include "foods/RicetteDb.h"
#include "foods/Sostituti.h"
#include "platform/BusyCursor.h"
#include "platform/FileError.h"
#include "platform/Formats.h"
#include "platform/IconList.h"
#include "platform/TextFile.h"
#include "platform/Twips.h"
#include "recordform/Navigation.h"
#include "recordform/PositionLabel.h"
#include "recordform/RecordsetCursor.h"
#include "widgets/CellText.h"
#include "widgets/DataCombo.h"
#include "widgets/FieldBinding.h"
#include "widgets/LeavingFocus.h"
#include "widgets/RecordsetGrid.h"
#include "widgets/RecordsetModel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia {

namespace {

// The row boxes: index, column, label index (-1 for none), label caption.
// The captions of the member labels are set at every load.
struct RicetteBox
{
    int index;
    const char *column;
    int label;
    const char *caption;
};

// Box 1 (ID) has no label and no cell and is placed on its own beside the date. The table uses
// label indexes 3 to 14 except 4 and 7; labels 0 and 1 belong to the totals row.
const RicetteBox ricetteBoxes[] = {
    {0, "DataInserimento", 3, "Data"},   {1, "ID", -1, ""},
    {2, "Piatto", 5, "Piatto"},          {3, "Alimento", 6, "alimento"},
    {5, "KC100gr", 8, "Kcal 100 gr./ml"}, {6, "KcNominale", 9, "KCal."},
    {8, "quantita", 11, "Dose "},        {10, "Totale1", 13, "Totale "},
    {7, "KcNominale2", 10, "KCal."},     {9, "quantita2", 12, "Dose "},
    {4, "Totale2", 14, "Totale "},
};

// Where each box and its label stand in the row frame: row, column pair.
struct RicetteCell
{
    int index;
    int row;
    int pair;
};
// Column pair p puts the label at grid column 2p and the box at 2p + 1. For example, box 7 is at
// row 2, columns 2 and 3. Member 1's boxes stand in pair 0 and member 2's in pair 1.
const RicetteCell ricetteCells[] = {{0, 0, 0}, {2, 0, 1}, {3, 1, 0}, {5, 1, 1}, {6, 2, 0},
                                    {7, 2, 1}, {8, 3, 0}, {9, 3, 1}, {10, 4, 0}, {4, 4, 1}};

// Member 2's boxes and labels, and what stands in for them with one member.
const int ricetteBoxesMembro2[] = {7, 9, 4};
const int ricetteLabelsMembro2[] = {10, 12, 14};

} // namespace

// Shows member 1's and member 2's grams of the current row in their boxes
// after every change of the row, once the other boxes show it too (it
// listens after the binding), so that the change of a grams box computes
// with the kcal of the same row.
class FrmRicette::GrammiListener : public db::RecordsetListener
{
public:
    explicit GrammiListener(FrmRicette &window) : m_window(window) {}

    void moveComplete(db::Recordset &) override { m_window.mostraGrammi(); }
    void recordChanged(db::Recordset &) override { m_window.mostraGrammi(); }
    // Field names are matched case-insensitively. A change to KC100gr goes to kc100Cambiate, and a
    // change to any other field does nothing here.
    void fieldChanged(db::Recordset &recordset, int field) override
    {
        const QString name = recordset.field(field).Name();
        if (name.compare(QStringLiteral("quantita"), Qt::CaseInsensitive) == 0
            || name.compare(QStringLiteral("quantita2"), Qt::CaseInsensitive) == 0)
            m_window.mostraGrammi();
        else if (name.compare(QStringLiteral("KC100gr"), Qt::CaseInsensitive) == 0)
            m_window.kc100Cambiate();
    }

private:
    FrmRicette &m_window;
};

// buildUi must run before buildMenu, because buildMenu puts the menu bar on the layout that
// buildUi creates.
FrmRicette::FrmRicette(AppContext &ctx, QWidget *parent)
    : platform::Form(parent), m_ctx(ctx), m_grammi(std::make_unique<GrammiListener>(*this))
{
    setObjectName(QStringLiteral("FrmRicette"));
    setWindowTitle(Titolo);
    setWindowFlag(Qt::WindowMinMaxButtonsHint);
    buildUi();
    buildMenu();
}

// The rows recordset is shared and may outlive the window, so the listener, which refers back to
// this window, is taken off it first.
FrmRicette::~FrmRicette()
{
    if (m_ingredientiRs)
        m_ingredientiRs->removeListener(m_grammi.get());
}

FrmRicette &FrmRicette::ref(AppContext &ctx)
{
    return ctx.services.forms.ref<FrmRicette>([&ctx] { return new FrmRicette(ctx); });
}

QLineEdit *FrmRicette::TxtFields(int index) const
{
    return index >= 0 && index < m_txtFields.size() ? m_txtFields.at(index) : nullptr;
}

// Box 1, an index not in the table (such as -1 from indexOf), or any other index without a label
// gives an empty string.
QString FrmRicette::didascalia(int index) const
{
    for (const RicetteBox &box : ricetteBoxes)
        if (box.index == index && box.label >= 0)
            return m_lbLabels[box.label]->text();
    return QString();
}

void FrmRicette::buildUi()
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildTop());

    // The grid model is read-only and the grid allows no update, so rows change only through the
    // boxes.
    m_model = new widgets::RecordsetModel(nullptr, this);
    m_model->setReadOnly(true);
    // Typed texts of the row boxes go into the row before the grid leaves it.
    m_binding = new widgets::FieldBinding(this);
    m_model->setMoveGuard([this] { m_binding->commit(); });
    connect(m_model, &widgets::RecordsetModel::refused, this, [this](long number, const QString &description) {
        // The grid stays on the row it left, whose change is dropped when
        // the database refuses it.
        salvataggioFallito(QStringLiteral("Spostamento sulla riga"), db::Error(number, description));
    });
    connect(m_binding, &widgets::FieldBinding::valueRefused, this,
            [this](QLineEdit *, long number, const QString &description) {
                erroreDatabase(QStringLiteral("Modifica della riga"), db::Error(number, description));
            });
    m_grid = new widgets::RecordsetGrid(this);
    m_grid->setObjectName(QStringLiteral("TDBGrid1"));
    m_grid->setAllowUpdate(false);
    m_grid->setRecordsetModel(m_model);
    layout->addWidget(m_grid, 1);

    auto *totals = new QHBoxLayout;
    // There are fifteen label slots, 0 to 14. buildFrame1 fills those the box table names, so it
    // must run after this resize; slots 2, 4 and 7 stay null.
    m_lbLabels.resize(15);
    m_lbLabels[0] = new QLabel(this);
    m_text2 = new QLineEdit(this);
    m_text2->setObjectName(QStringLiteral("Text2"));
    m_lbLabels[1] = new QLabel(this);
    m_text3 = new QLineEdit(this);
    m_text3->setObjectName(QStringLiteral("Text3"));
    // The dish totals are shown, never typed.
    for (QLineEdit *box : {m_text2, m_text3})
        box->setReadOnly(true);
    totals->addWidget(m_lbLabels[0]);
    totals->addWidget(m_text2);
    totals->addWidget(m_lbLabels[1]);
    totals->addWidget(m_text3);
    totals->addStretch(1);
    layout->addLayout(totals);

    layout->addWidget(buildFrame1());
    layout->addWidget(buildFrame3());
    m_frame2 = new CreaGruppoFrame(m_ctx, this);
    m_frame2->setAncheAssociato(true);
    m_frame2->Text1()->installEventFilter(this);
    // The picker's text is set with its signals blocked, so the change does not run Forma by
    // itself; Forma then runs once, explicitly, for the new dish.
    connect(m_frame2, &CreaGruppoFrame::piattoInserito, this, [this](const QString &nome) {
        {
            const QSignalBlocker quiet(m_picker);
            m_picker->setEditText(nome);
        }
        Forma();
        m_frame2->hide();
    });
    connect(m_frame2, &CreaGruppoFrame::piattoNonInserito, m_frame2, &QWidget::hide);
    connect(m_frame2, &CreaGruppoFrame::annulla, m_frame2, &QWidget::hide);
    layout->addWidget(m_frame2);

    // The null slots 2, 4 and 7 are skipped.
    for (int i = 0; i < m_lbLabels.size(); ++i)
        if (m_lbLabels[i])
            m_lbLabels[i]->setObjectName(QStringLiteral("LbLabel(%1)").arg(i));
    resize(1000, 700);
}

QWidget *FrmRicette::buildTop()
{
    auto *top = new QWidget(this);
    auto *row = new QHBoxLayout(top);
    row->setContentsMargins(0, 0, 0, 0);

    m_picker = new widgets::DataCombo(top);
    m_picker->setObjectName(QStringLiteral("DataCombo1"));
    m_picker->setEditable(true);
    m_picker->setInsertPolicy(QComboBox::NoInsert);
    // What is typed is the dish asked for, never a completion of it.
    m_picker->setCompleter(nullptr);
    m_picker->setMinimumContentsLength(35);
    // Every edit of the picker's text, whether typed or set with signals on, runs Forma. Code that
    // only sets the text for display therefore blocks the picker's signals first.
    connect(m_picker, &QComboBox::editTextChanged, this, &FrmRicette::DataCombo1_Change);

    auto *picStatBox = new BarraNavigazione(top);
    m_lblStatus = picStatBox->lblStatus();
    connect(picStatBox, &BarraNavigazione::mossa, this, &FrmRicette::navigazione);

    m_label5 = new QLabel(top);
    m_label5->setObjectName(QStringLiteral("Label5"));

    auto *logoEmail = new QLabel(top);
    logoEmail->setObjectName(QStringLiteral("LogoEmail"));
    logoEmail->setPixmap(platform::IconList::icon(20));
    auto *imgFerlo = new QLabel(top);
    imgFerlo->setObjectName(QStringLiteral("ImgFerlo"));
    imgFerlo->setPixmap(platform::IconList::logo());

    row->addWidget(m_picker);
    row->addWidget(picStatBox);
    row->addWidget(m_label5, 1);
    row->addWidget(logoEmail);
    row->addWidget(imgFerlo);
    return top;
}

QGroupBox *FrmRicette::buildFrame1()
{
    auto *frame = new QGroupBox(QStringLiteral("Kc100gr"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *grid = new QGridLayout(frame);

    m_txtFields.resize(11);
    // Eleven boxes, 0 to 10, are created before regolaKc100 and the layout use them.
    for (int i = 0; i < 11; ++i) {
        m_txtFields[i] = new QLineEdit(frame);
        m_txtFields[i]->setObjectName(QStringLiteral("TxtFields(%1)").arg(i));
    }
    // The identity and the totals are the program's to write. The dish is
    // what ties a row to its dish: chosen in the picker, never typed, so that
    // no slip moves a row to another dish.
    for (int i : {1, 2, 4, 10})
        m_txtFields[i]->setReadOnly(true);
    regolaKc100();
    for (const RicetteBox &box : ricetteBoxes)
        if (box.label >= 0)
            m_lbLabels[box.label] = new QLabel(QString::fromUtf8(box.caption), frame);
    for (const RicetteCell &cell : ricetteCells) {
        // Every cell's box is in the table with a label, so find_if always finds it.
        const int label = std::find_if(std::begin(ricetteBoxes), std::end(ricetteBoxes),
                                       [&](const RicetteBox &b) { return b.index == cell.index; })
                              ->label;
        grid->addWidget(m_lbLabels[label], cell.row, cell.pair * 2);
        grid->addWidget(m_txtFields[cell.index], cell.row, cell.pair * 2 + 1);
    }
    // Box 1, which has no label, sits narrow at grid column 4 of the date's row.
    m_txtFields[1]->setMaximumWidth(90);
    grid->addWidget(m_txtFields[1], 0, 4);

    // Combo2 is hidden when built and shares box 3's cell at row 1, column 1.
    m_combo2 = new QComboBox(frame);
    m_combo2->setObjectName(QStringLiteral("Combo2"));
    m_combo2->setEditable(true);
    m_combo2->setInsertPolicy(QComboBox::NoInsert);
    m_combo2->hide();
    m_combo2->installEventFilter(this);
    grid->addWidget(m_combo2, 1, 1);
    connect(m_combo2, &QComboBox::editTextChanged, this, &FrmRicette::Combo2_Change);
    // An item chosen from the list is accepted at once; typed text is accepted when focus leaves
    // the combo, through eventFilter.
    connect(m_combo2, &QComboBox::activated, this, [this] {
        Combo2_Change();
        voceIngredienteAccettata();
    });

    for (int i = 0; i < 3; ++i) {
        auto *stand = new QLineEdit(QStringLiteral("NON Identificato"), frame);
        stand->setObjectName(QStringLiteral("Text%1").arg(4 + i));
        stand->setReadOnly(true);
        stand->hide();
        m_nonIdentificato << stand;
        auto *label = new QLabel(QStringLiteral("NO Identificato"), frame);
        label->setObjectName(QStringLiteral("NoId(%1)").arg(i));
        label->hide();
        m_noId << label;
        grid->addWidget(label, 2 + i, 2);
        grid->addWidget(stand, 2 + i, 3);
    }

    m_label1 = new QLabel(CaptionInserisci, frame);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label6 = new QLabel(QStringLiteral("Cancella Alimento "), frame);
    m_label6->setObjectName(QStringLiteral("Label6"));
    // Label1 and Label6 act as buttons, and their clicks arrive through eventFilter.
    for (QLabel *label : {m_label1, m_label6}) {
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Raised);
        label->setAutoFillBackground(true);
        label->setToolTip(QStringLiteral("Tabella PIATTI"));
        label->installEventFilter(this);
    }
    m_check1 = new QCheckBox(QStringLiteral("Conferma Inserimento"), frame);
    m_check1->setObjectName(QStringLiteral("Check1"));
    // setChecked does not emit clicked, so the revert inside Check1_Click does not run this
    // handler again.
    connect(m_check1, &QCheckBox::clicked, this, &FrmRicette::Check1_Click);
    grid->addWidget(m_label1, 5, 0, 1, 2);
    grid->addWidget(m_label6, 5, 2);
    grid->addWidget(m_check1, 5, 3);

    // Boxes 8 and 9 hold the grams and are left unbound in legaIngredienti. Their edits reach
    // TxtFields_Change, which is told which of the two boxes changed.
    for (int grams : {8, 9})
        connect(m_txtFields[grams], &QLineEdit::textChanged, this, [this, grams] { TxtFields_Change(grams); });
    return frame;
}

QGroupBox *FrmRicette::buildFrame3()
{
    m_frame3 = new QGroupBox(QStringLiteral("  **  Inserisci alimento  ** "), this);
    m_frame3->setObjectName(QStringLiteral("Frame3"));
    auto *row = new QHBoxLayout(m_frame3);
    m_combo3 = new QComboBox(m_frame3);
    m_combo3->setObjectName(QStringLiteral("Combo3"));
    m_combo3->setEditable(true);
    m_combo3->setInsertPolicy(QComboBox::NoInsert);
    auto *command6 = new QPushButton(QStringLiteral("Inserisci Alimento"), m_frame3);
    command6->setObjectName(QStringLiteral("Command6"));
    auto *command5 = new QPushButton(QStringLiteral("Annulla"), m_frame3);
    command5->setObjectName(QStringLiteral("Command5"));
    // With autoDefault off, neither button becomes the dialog's default, so pressing Enter in
    // Combo3 presses neither.
    for (QPushButton *button : {command6, command5})
        button->setAutoDefault(false);
    connect(command6, &QPushButton::clicked, this, &FrmRicette::Command6_Click);
    // Nothing to undo: "Annulla" only puts the frame away.
    connect(command5, &QPushButton::clicked, m_frame3, &QWidget::hide);
    row->addWidget(m_combo3, 1);
    row->addWidget(command6);
    row->addWidget(command5);
    m_frame3->hide();
    return m_frame3;
}

void FrmRicette::buildMenu()
{
    auto *bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("MenuBar"));
    layout()->setMenuBar(bar);
    QMenu *opzioni = bar->addMenu(QStringLiteral("Opzioni"));
    opzioni->setObjectName(QStringLiteral("mnuO"));
    auto add = [opzioni](const QString &name, const QString &caption) {
        QAction *action = opzioni->addAction(caption);
        action->setObjectName(name);
        return action;
    };
    connect(add(QStringLiteral("mnuNewRicetta"), QStringLiteral("New Ricetta")), &QAction::triggered, this,
            &FrmRicette::mnuNewRicetta_Click);
    opzioni->addSeparator();
    connect(add(QStringLiteral("mnuInserisciNew"), QStringLiteral("Inserisci Alimento al Piatto")),
            &QAction::triggered, this, &FrmRicette::mnuInserisciNew_Click);
    connect(add(QStringLiteral("mnuSostituisci"), QStringLiteral("Sostituisci Alimento")), &QAction::triggered, this,
            &FrmRicette::mnuSostituisci_Click);
    opzioni->addSeparator();
    connect(add(QStringLiteral("MnuDelete"), QStringLiteral("Cancella Piatto")), &QAction::triggered, this,
            &FrmRicette::MnuDelete_Click);
    QAction *esci = bar->addAction(QStringLiteral("Esci"));
    esci->setObjectName(QStringLiteral("mnuEsci"));
    // Esci rejects the dialog.
    connect(esci, &QAction::triggered, this, &QDialog::reject);
}

bool FrmRicette::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == m_label1 && type == QEvent::MouseButtonRelease)
        Label1_Click();
    else if (watched == m_label6 && type == QEvent::MouseButtonDblClick)
        Label6_DblClick();
    else if (watched == m_combo2 && widgets::leavesForAnotherControl(event)) {
        // (Its own list opened is no leaving: an item chosen there is told
        // as it is chosen.)
        Combo2_Change();
        voceIngredienteAccettata();
    }
    else if (watched == m_txtFields[5] && widgets::leavesForAnotherControl(event))
        salvaKc100();
    else if (m_frame2 && watched == m_frame2->Text1() && widgets::leavesForAnotherControl(event)
             && m_frame2->isVisible())
        m_frame2->ComboTipo()->setFocus();
    // Handled events still go on to the base filter, so the watched widget receives them too.
    return platform::Form::eventFilter(watched, event);
}

void FrmRicette::formLoad()
{
    platform::BusyCursor busy;
    const QString &nome1 = m_ctx.Nome1;
    const QString &nome2 = m_ctx.Nome2;
    // The member captions are rebuilt on each load from Nome1 and Nome2; label 9, for example,
    // becomes "KCal." followed by Nome1.
    m_lbLabels[9]->setText(QStringLiteral("KCal.") + nome1);
    m_lbLabels[11]->setText(QStringLiteral("Dose ") + nome1);
    m_lbLabels[13]->setText(QStringLiteral("Totale ") + nome1);
    m_lbLabels[0]->setText(QStringLiteral("Kcal tot.  piatto  - ") + nome1);
    m_lbLabels[10]->setText(QStringLiteral("KCal.") + nome2);
    m_lbLabels[12]->setText(QStringLiteral("Dose ") + nome2);
    m_lbLabels[14]->setText(QStringLiteral("Totale ") + nome2);
    m_lbLabels[1]->setText(QStringLiteral(" -  ") + nome2);

    // Every opening starts from the window as designed.
    m_label5->clear();
    m_lblStatus->clear();
    m_text2->clear();
    m_text3->clear();
    // Text3 is shown again here because mostraTotali may have hidden it when there was one member.
    m_text3->show();
    m_frame3->hide();
    m_frame2->hide();
    m_frame2->Text1()->clear();
    m_frame2->ComboTipo()->setCurrentIndex(0);
    m_frame2->ComboCategoria()->setCurrentIndex(0);
    m_frame2->DataCombo2()->setRowSource(nullptr, {}, {});
    chiudiInserimento();

    // The checkbox reflects whether the marker file exists in the folder.
    m_check1->setChecked(m_ctx.services.folder.exists(MarcatoreConferma));
    riempiListeAlimenti();

    try {
        m_piattiRs = RicetteDb::elencoPiatti(m_ctx.CnAzienda);
        m_picker->setRowSource(m_piattiRs, QStringLiteral("Piatto"), QStringLiteral("Piatto"));
        // The dish list's current dish is put into the picker with its signals blocked, and Forma
        // runs once at the end. An empty list leaves the picker empty.
        const QSignalBlocker quiet(m_picker);
        m_picker->setEditText(m_piattiRs->RecordCount() > 0 ? m_piattiRs->field(QStringLiteral("Piatto")).Value().toString()
                                                            : QString());
    } catch (const db::Error &error) {
        platform::BusyCursor::restore();
        // A failed read skips Forma, so no dish rows are bound.
        avvisoDatabase(m_ctx, this, QStringLiteral("Lettura dei piatti"), error);
        return;
    }
    Forma();
}

void FrmRicette::formUnload()
{
    // A row being added and not saved with "Salva", and a change the row
    // refuses (told already), go with the window.
    lasciaPiatto();
    chiudiInserimento();
    rilasciaIngredienti();
    m_piattoMostrato = {};
    m_picker->setRowSource(nullptr, {}, {});
    m_piattiRs.reset();
    // The food lists are read anew at the next opening.
    m_combo2->clear();
    m_combo3->clear();
}

void FrmRicette::DataCombo1_Change()
{
    Forma();
}

void FrmRicette::Forma()
{
    // Only db::Error is caught here; whatever formaPassi had shown before it threw stays shown.
    try {
        formaPassi();
    } catch (const db::Error &error) {
        platform::BusyCursor::restore();
        m_ctx.services.dialogs.messageBox({error.description(), QStringLiteral("KO - Forma"),
                                           platform::Icon::Information, platform::Buttons::Ok, 1, this});
    }
}

void FrmRicette::formaPassi()
{
    if (!lasciaPiatto()) {
        // The rows keep a change their row refuses: their dish stays shown,
        // and the picker names it again.
        const QSignalBlocker quiet(m_picker);
        m_picker->setEditText(m_piattoMostrato.shown);
        return;
    }
    // Reached only after lasciaPiatto succeeds, so the old rows are released before the new dish's
    // rows are read.
    rilasciaIngredienti();
    // The dish as its list holds it: a name another program wrote in
    // Latin-1 finds its rows.
    const db::TextAsRead piatto = m_picker->textAsRead();
    // With an empty picker, the list's current dish is put in the picker with signals on. That
    // change runs Forma again to show the dish, so this call returns.
    if (piatto.shown.isEmpty() && m_piattiRs && !m_piattiRs->isBOF() && !m_piattiRs->isEOF()) {
        const QString corrente = m_piattiRs->field(QStringLiteral("Piatto")).Value().toString();
        if (!corrente.isEmpty()) {
            // The change of the picker shows that dish.
            m_picker->setEditText(corrente);
            return;
        }
    }
    // The dish's rows, its record and its totals are read as one state of
    // the file, before anything is shown: showing a row may store a total
    // that disagrees with its grams, and no write goes into a read. A read
    // that fails stops Forma at its own step, what comes before it shown.
    std::shared_ptr<db::Recordset> righe;
    std::optional<RicetteDb::SchedaPiatto> scheda;
    std::optional<RicetteDb::TotaliPiatto> totali;
    std::optional<db::Error> fallita;
    bool schedaLetta = false;
    {
        const db::ReadTransaction lettura(*m_ctx.CnAzienda);
        // The listing of rows is outside the try, so its failure leaves through Forma's catch,
        // with the old rows already released.
        righe = RicetteDb::ingredienti(m_ctx.CnAzienda, piatto.held);
        try {
            // The dish's record is read only when the dish has rows. With no rows, schedaLetta is
            // still set to true, so nothing is thrown for the record later.
            if (righe->RecordCount() > 0)
                scheda = RicetteDb::schedaPiatto(*m_ctx.CnAzienda, piatto.held);
            schedaLetta = true;
            totali = RicetteDb::totaliPiatto(*m_ctx.CnAzienda, piatto.held);
        } catch (const db::Error &error) {
            fallita = error;
        }
    }
    m_ingredientiRs = righe;
    m_piattoMostrato = piatto;
    m_totaleCorretto = false;
    legaIngredienti();
    // A total corrected as the first row was shown changed the dish's sums.
    if (m_totaleCorretto && !fallita)
        totali = RicetteDb::totaliPiatto(*m_ctx.CnAzienda, piatto.held);

    // For example, a dish with rows whose record read failed throws here, before the grid and
    // layout are set. A failure of the totals read alone is thrown after them, so the rows stay
    // shown and the totals are left as they were. With no rows, Label5 keeps its previous text.
    if (m_ingredientiRs->RecordCount() > 0) {
        if (!schedaLetta)
            throw *fallita;
        if (!scheda) {
            // The dish has rows but no matching record, so a beep sounds and Label5 says so.
            m_ctx.services.feedback.beep();
            m_label5->setText(QStringLiteral("Elemento non trovato nella tabella Sostituisci"));
        } else {
            m_label5->setText(QStringLiteral("Tipologia '") + scheda->tipo + QStringLiteral("' - Categoria '")
                              + scheda->categoria + QStringLiteral("'"));
        }
    }
    impostaGriglia();
    applicaLayoutMembri();
    if (fallita)
        throw *fallita;
    mostraTotali(totali);
}

bool FrmRicette::lasciaPiatto()
{
    // Another dish ends the adding of a row; a row not saved yet is dropped.
    if (inInserimento()) {
        if (m_ingredientiRs && m_ingredientiRs->editMode() == db::Recordset::EditMode::Add)
            m_ingredientiRs->CancelUpdate();
        chiudiInserimento();
    }
    // An edit typed into the row boxes is stored before the rows go.
    return salvaRiga(QStringLiteral("Salvataggio della riga"));
}

void FrmRicette::rilasciaIngredienti()
{
    if (!m_ingredientiRs)
        return;
    m_ingredientiRs->removeListener(m_grammi.get());
    m_binding->setRecordset(nullptr);
    m_model->setRecordset(nullptr);
    m_ingredientiRs.reset();
}

void FrmRicette::legaIngredienti()
{
    m_binding->setRecordset(m_ingredientiRs);
    for (const RicetteBox &box : ricetteBoxes)
        if (box.index != 8 && box.index != 9)
            m_binding->bind(m_txtFields[box.index], QString::fromLatin1(box.column));
    // After the binding, so that the grams change with the row's kcal shown.
    m_ingredientiRs->addListener(m_grammi.get());
    m_model->setRecordset(m_ingredientiRs);
    mostraGrammi();
}

void FrmRicette::impostaGriglia()
{
    using Column = widgets::RecordsetModel::Column;
    using platform::Twips::toPixels;
    // With one member, member 2's columns are hidden. ID, date and dish are always hidden, and the
    // dish is named by the picker. Widths are given in twips and converted to pixels.
    const bool uno = !m_ctx.dueMembri();
    const QString &n1 = m_ctx.Nome1;
    const QString &n2 = m_ctx.Nome2;
    m_model->setColumns({
        Column{QStringLiteral("ID"), {}, 0, {}, true},
        Column{QStringLiteral("DataInserimento"), {}, 0, {}, true},
        Column{QStringLiteral("Piatto"), {}, 0, {}, true},
        Column{QStringLiteral("Alimento"), {}, toPixels(6250)},
        Column{QStringLiteral("KC100gr"), {}, toPixels(1250)},
        Column{QStringLiteral("quantita"), QStringLiteral("Quant. ") + n1, toPixels(1000)},
        Column{QStringLiteral("KcNominale"), QStringLiteral("KCal. ") + n1, toPixels(2000)},
        Column{QStringLiteral("quantita2"), QStringLiteral("Quant. ") + n2, toPixels(1000), {}, uno},
        Column{QStringLiteral("KcNominale2"), QStringLiteral("KCal. ") + n2, toPixels(2500), {}, uno},
        Column{QStringLiteral("Totale1"), QStringLiteral("Tot. ") + n1, toPixels(1900)},
        Column{QStringLiteral("Totale2"), QStringLiteral("Tot. ") + n2, toPixels(1900), {}, uno},
    });
}

void FrmRicette::applicaLayoutMembri()
{
    const bool due = m_ctx.dueMembri();
    for (int i = 0; i < 3; ++i) {
        m_txtFields[ricetteBoxesMembro2[i]]->setVisible(due);
        m_lbLabels[ricetteLabelsMembro2[i]]->setVisible(due);
        m_nonIdentificato[i]->setVisible(!due);
        m_noId[i]->setVisible(!due);
    }
}

void FrmRicette::mostraTotali(const std::optional<RicetteDb::TotaliPiatto> &totali)
{
    if (totali) {
        m_text2->setText(widgets::cellText(totali->SommaDiTotale1));
        // Every Totale2 empty: member 2's total keeps what it showed.
        if (!db::isNullValue(totali->SommaDiTotale2))
            m_text3->setText(widgets::cellText(totali->SommaDiTotale2));
        return;
    }
    // When no totals were read, member 1 shows 0. Member 2 shows 0 with two members; with one
    // member its box is hidden until the next formLoad shows it again.
    m_text2->setText(QStringLiteral("0"));
    if (m_ctx.dueMembri())
        m_text3->setText(QStringLiteral("0"));
    else
        m_text3->hide();
}

void FrmRicette::navigazione(NavigationMove move)
{
    // Moving to the next dish also hides the background's error image.
    if (move == NavigationMove::Next && m_ctx.sfondo.errorImageVisible())
        m_ctx.sfondo.setErrorImageVisible(false);
    // Without a dish list there is nothing to move through.
    if (!m_piattiRs)
        return;
    // The list moves only once the rows shown have nothing left to store,
    // so the picker and the rows always name the same dish.
    if (!lasciaPiatto())
        return;
    try {
        RecordsetCursor cursor(*m_piattiRs);
        // A beep sounds when navigate returns true; the status label is updated either way.
        if (navigate(cursor, move))
            m_ctx.services.feedback.beep();
        // The First move uses its own empty text; the label shows the list's absolute position and
        // record count.
        const QString &empty = move == NavigationMove::First ? EmptyText::PlainFirst : EmptyText::Plain;
        m_lblStatus->setText(positionLabel(PositionFormat::Plain, m_piattiRs->AbsolutePosition(),
                                           m_piattiRs->RecordCount(), empty));
        const QString piatto = m_piattiRs->field(QStringLiteral("Piatto")).Value().toString();
        {
            // The picker's signals are blocked so that Forma runs only once, explicitly, for the
            // dish reached.
            const QSignalBlocker quiet(m_picker);
            m_picker->setEditText(piatto);
        }
        Forma();
    } catch (const db::Error &) {
        // An empty dish list leaves the status text and nothing else.
        platform::BusyCursor::restore();
    }
}

void FrmRicette::Check1_Click()
{
    // Checking writes one empty line to create the marker. Unchecking deletes the marker only if
    // it exists, so a missing file is not a failure.
    const QString path = m_ctx.services.folder.path(MarcatoreConferma);
    QString failure;
    if (m_check1->isChecked()) {
        try {
            platform::TextFile::writeLines(path, {QString()});
        } catch (const platform::FileError &error) {
            failure = error.message();
        }
    } else if (QFile::exists(path) && !QFile::remove(path)) {
        failure = path + QStringLiteral(": il file non si può cancellare");
    }
    if (failure.isEmpty())
        return;
    // The box shows the setting the marker file really holds.
    m_check1->setChecked(!m_check1->isChecked());
    m_ctx.services.dialogs.messageBox({QStringLiteral("Impostazione di Conferma Inserimento non salvata:\r\n") + failure,
                                       QStringLiteral("Conferma Inserimento"), platform::Icon::Critical,
                                       platform::Buttons::Ok, 1, this});
}

void FrmRicette::mnuSostituisci_Click()
{
    // The chooser opens on the picker's current text, which may differ from the dish whose rows
    // are shown.
    const QString piatto = m_picker->currentText();
    Sostituti &chooser = Sostituti::ref(m_ctx);
    chooser.DataCombo1()->setEditText(piatto);
    m_ctx.showModal(chooser);
}

void FrmRicette::mnuNewRicetta_Click()
{
    m_frame2->show();
    m_frame2->Text1()->setFocus();
}

void FrmRicette::erroreDatabase(const QString &what, const db::Error &error)
{
    const QList<widgets::FieldBinding::RefusedText> refused = m_binding->refusedTexts();
    // Only the first refused box is named; if there is none, box is null.
    QLineEdit *box = refused.isEmpty() ? nullptr : refused.first().box;
    // A value a box refuses is named by the caption beside the box, as the
    // user sees it.
    const db::Error told = box && error.number() == db::Error::ValueRefused
                               ? db::Error(error.number(), didascalia(m_txtFields.indexOf(box)) + QStringLiteral(": ")
                                                               + db::readValueRefusal(error.description()).reason)
                               : error;
    // The notice is deferred through tellAfterEvent, with the refused box passed along, or null
    // when there is none.
    tellAfterEvent([this, what, told] { avvisoDatabase(m_ctx, boxOwner(), what, told); }, box);
}

} // namespace orvia
