/*
 * A dialog for choosing the dish that replaces another. The editable combo lists the dishes, and
 * Forma reads the chosen dish's alternatives and kcal totals. The upper grid shows the
 * alternatives; the lower frame shows the composition of the alternative under the cursor. The
 * alternatives recordset m_datsecondaryrs is shared by the upper grid's model, the field binding
 * that fills Text2, and the navigation bar, and a change to Text2 reloads the composition. Label1
 * or a grid double-click swaps the frames. Sostituisci stores the shown alternative in
 * PiattoSostituto; any other exit clears it.
 */
#include "foods/Sostituti.h"

#include "data/AppContext.h"
#include "db/ColumnType.h"
#include "db/Error.h"
#include "db/ReadTransaction.h"
#include "db/Recordset.h"
#include "foods/AvvisoDatabase.h"
#include "foods/BarraNavigazione.h"
#include "foods/RicetteDb.h"
#include "foods/SostitutiDb.h"
#include "platform/BusyCursor.h"
#include "platform/Formats.h"
#include "platform/IconList.h"
#include "recordform/Navigation.h"
#include "recordform/PositionLabel.h"
#include "recordform/RecordsetCursor.h"
#include "widgets/CellText.h"
#include "widgets/DataCombo.h"
#include "widgets/FieldBinding.h"
#include "widgets/LeavingFocus.h"
#include "widgets/RecordsetGrid.h"
#include "widgets/RecordsetModel.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia {

namespace {

// Prefix of Label3; DataCombo1_Change appends the dish name, and formLoad puts it back bare.
const QString sostitutiLabel3 = QStringLiteral("Piatto o pietanza che sostituirà ");

} // namespace

Sostituti::Sostituti(AppContext &ctx, QWidget *parent) : platform::Form(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("Sostituti"));
    setWindowTitle(Titolo);
    buildUi();
}

Sostituti::~Sostituti() = default;

Sostituti &Sostituti::ref(AppContext &ctx)
{
    // The factory given to the forms service builds the window over this context.
    return ctx.services.forms.ref<Sostituti>([&ctx] { return new Sostituti(ctx); });
}

void Sostituti::buildUi()
{
    auto *layout = new QVBoxLayout(this);

    auto *head = new QGridLayout;
    m_label6 = new QLabel(this);
    m_label6->setObjectName(QStringLiteral("Label6"));
    m_label6->hide();
    auto *label2 = new QLabel(QStringLiteral("Piatto da sostituire"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    m_text1 = new QLineEdit(this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setReadOnly(true);
    m_picker = new widgets::DataCombo(this);
    m_picker->setObjectName(QStringLiteral("DataCombo1"));
    m_picker->setEditable(true);
    // With NoInsert and no completer, typing never adds an item to the list.
    m_picker->setInsertPolicy(QComboBox::NoInsert);
    m_picker->setCompleter(nullptr);
    m_picker->setMinimumContentsLength(35);
    // The filter lets eventFilter rerun Forma when focus leaves the combo for another control.
    m_picker->installEventFilter(this);
    // Fires on every change of the edit text, typed or set, so Forma runs for each; m_caricamento
    // silences it while the form loads.
    connect(m_picker, &QComboBox::editTextChanged, this, &Sostituti::DataCombo1_Change);
    m_label3 = new QLabel(sostitutiLabel3, this);
    m_label3->setObjectName(QStringLiteral("Label3"));
    auto *logoEmail = new QLabel(this);
    logoEmail->setObjectName(QStringLiteral("LogoEmail"));
    logoEmail->setPixmap(platform::IconList::icon(20));
    auto *imgFerlo = new QLabel(this);
    imgFerlo->setObjectName(QStringLiteral("ImgFerlo"));
    imgFerlo->setPixmap(platform::IconList::logo());
    head->addWidget(m_label6, 0, 0, 1, 3);
    head->addWidget(label2, 1, 0);
    head->addWidget(m_text1, 1, 1);
    head->addWidget(m_picker, 1, 2);
    head->addWidget(logoEmail, 0, 3, 2, 1);
    head->addWidget(imgFerlo, 0, 4, 2, 1);
    head->addWidget(m_label3, 2, 0, 1, 5);
    layout->addLayout(head);

    // The two frames share one place; one is shown at a time.
    auto *frames = new QGridLayout;
    m_frame1 = new QGroupBox(this);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    auto *frame1Layout = new QVBoxLayout(m_frame1);
    // No recordset yet: Forma attaches the alternatives on each read.
    m_model1 = new widgets::RecordsetModel(nullptr, this);
    m_model1->setReadOnly(true);
    m_grid1 = new widgets::RecordsetGrid(m_frame1);
    m_grid1->setObjectName(QStringLiteral("TDBGrid1"));
    m_grid1->setAllowUpdate(false);
    m_grid1->setRecordsetModel(m_model1);
    frame1Layout->addWidget(m_grid1);

    m_frame2 = new QGroupBox(QStringLiteral("Composizione piatto  "), this);
    m_frame2->setObjectName(QStringLiteral("Frame2"));
    auto *frame2Layout = new QVBoxLayout(m_frame2);
    m_text2 = new QLineEdit(m_frame2);
    m_text2->setObjectName(QStringLiteral("Text2"));
    // Bound in Forma to the sostituisci column of the alternatives, so moving through them changes
    // Text2 and so triggers Text2_Change.
    m_binding = new widgets::FieldBinding(this);
    connect(m_text2, &QLineEdit::textChanged, this, &Sostituti::Text2_Change);
    m_model2 = new widgets::RecordsetModel(nullptr, this);
    m_model2->setReadOnly(true);
    m_grid2 = new widgets::RecordsetGrid(m_frame2);
    m_grid2->setObjectName(QStringLiteral("TDBGrid2"));
    m_grid2->setAllowUpdate(false);
    m_grid2->setRecordsetModel(m_model2);
    frame2Layout->addWidget(m_text2);
    frame2Layout->addWidget(m_grid2);
    frames->addWidget(m_frame1, 0, 0);
    // Same cell as Frame1; formLoad hides Frame2, so the alternatives show first.
    frames->addWidget(m_frame2, 0, 0);
    layout->addLayout(frames, 1);
    connect(m_grid1, &QAbstractItemView::doubleClicked, this, &Sostituti::scambiaFrame);
    // Double-clicking either grid swaps which frame is shown.
    connect(m_grid2, &QAbstractItemView::doubleClicked, this, &Sostituti::scambiaFrame);

    auto *foot = new QGridLayout;
    m_label1 = new QLabel(QStringLiteral(" * Composizione Piatto * "), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setFrameShape(QFrame::Panel);
    m_label1->setFrameShadow(QFrame::Raised);
    // Label1 acts as a button: its mouse release swaps the frames.
    m_label1->installEventFilter(this);
    m_text3 = new QLineEdit(this);
    m_text3->setObjectName(QStringLiteral("Text3"));
    m_text3->setReadOnly(true);
    auto *label4 = new QLabel(QStringLiteral("KCal Selvira       KCal  Tobrin    "), this);
    label4->setObjectName(QStringLiteral("Label4"));
    m_label5 = new QLabel(this);
    m_label5->setObjectName(QStringLiteral("Label5"));
    m_label7 = new QLabel(this);
    m_label7->setObjectName(QStringLiteral("Label7"));
    auto *bar = new BarraNavigazione(this);
    m_lblStatus = bar->lblStatus();
    m_lblStatus->setToolTip(QStringLiteral("Tabella SOSTITUISCI, GRUPPOPIATTISOSTITUITI, PIATTI"));
    connect(bar, &BarraNavigazione::mossa, this, &Sostituti::navigazione);
    auto *command1 = new QPushButton(QStringLiteral("Sostituisci"), this);
    command1->setObjectName(QStringLiteral("Command1"));
    auto *command2 = new QPushButton(QStringLiteral("Annulla"), this);
    command2->setObjectName(QStringLiteral("Command2"));
    // Neither button is auto-default, so Enter in the combo presses neither Sostituisci nor
    // Annulla.
    for (QPushButton *button : {command1, command2})
        button->setAutoDefault(false);
    connect(command1, &QPushButton::clicked, this, &Sostituti::Command1_Click);
    // reject goes through done, which clears PiattoSostituto.
    connect(command2, &QPushButton::clicked, this, &QDialog::reject);

    auto *totals = new QHBoxLayout;
    totals->addWidget(m_label5);
    totals->addWidget(m_label7);
    foot->addWidget(m_label1, 0, 0);
    foot->addWidget(m_text3, 0, 1);
    foot->addWidget(label4, 0, 2);
    foot->addWidget(bar, 1, 0, 1, 2);
    foot->addLayout(totals, 1, 2);
    foot->addWidget(command1, 2, 1);
    foot->addWidget(command2, 2, 2);
    layout->addLayout(foot);
    resize(820, 520);
}

void Sostituti::formLoad()
{
    // Holds the busy cursor for the whole load, until the guard goes out of scope.
    platform::BusyCursor busy;
    // Every opening starts from the window as designed.
    m_picker->show();
    m_label6->hide();
    m_label6->clear();
    m_label3->setText(sostitutiLabel3);
    m_frame1->show();
    m_frame2->hide();
    m_label5->clear();
    m_label7->clear();
    m_text1->clear();

    // While this is true, the edit-text changes caused by setRowSource and setEditText reach Forma
    // and return at once; a single Forma runs afterwards.
    m_caricamento = true;
    try {
        m_elenco = SostitutiDb::elencoPiatti(m_ctx.CnAzienda);
        m_picker->setRowSource(m_elenco, QStringLiteral("Piatto"), QStringLiteral("Piatto"));
    } catch (const db::Error &error) {
        // After a failed read the combo may hold no items, so the edit text below falls back to
        // empty.
        m_elenco.reset();
        avvisoDatabase(m_ctx, this, QStringLiteral("Lettura dei piatti"), error);
    }
    const QString first = m_picker->count() > 0 ? m_picker->itemText(0) : QString();
    // Example: a previous choice shown as "Pasta" is put back; with no previous choice, the first
    // dish of the list is proposed.
    m_picker->setEditText(m_ctx.PiattoSostituto.shown.isEmpty() ? first : m_ctx.PiattoSostituto.shown);
    // The views let go of the old alternatives before the shared pointer is reset.
    m_binding->setRecordset(nullptr);
    m_model1->setRecordset(nullptr);
    m_datsecondaryrs.reset();
    m_caricamento = false;
    Forma();
    navigazione(NavigationMove::First);
}

void Sostituti::formUnload()
{
    // The views drop their recordsets before the pointers are reset and the combo loses its row
    // source.
    m_binding->setRecordset(nullptr);
    m_model1->setRecordset(nullptr);
    m_model2->setRecordset(nullptr);
    m_datsecondaryrs.reset();
    m_picker->setRowSource(nullptr, {}, {});
    m_elenco.reset();
}

void Sostituti::done(int result)
{
    // Every way out but a confirmed choice answers with an empty text.
    if (result != QDialog::Accepted)
        m_ctx.PiattoSostituto = {};
    platform::Form::done(result);
}

bool Sostituti::eventFilter(QObject *watched, QEvent *event)
{
    // Either way, the event goes on to the base class filter.
    if (watched == m_label1 && event->type() == QEvent::MouseButtonRelease)
        scambiaFrame();
    else if (watched == m_picker && isFormLoaded() && widgets::leavesForAnotherControl(event))
        Forma();
    return platform::Form::eventFilter(watched, event);
}

void Sostituti::DataCombo1_Change()
{
    // repaint draws the new label at once, before Forma's database reads run.
    m_label3->setText(sostitutiLabel3 + m_picker->currentText());
    m_label3->repaint();
    Forma();
}

void Sostituti::Forma()
{
    if (m_caricamento)
        return;
    // Detached first, so after a failed read the grid, Text2 and the bar show no alternatives
    // rather than the previous dish's.
    m_binding->setRecordset(nullptr);
    m_model1->setRecordset(nullptr);
    m_datsecondaryrs.reset();
    // The dish as its list holds it: a name another program wrote in
    // Latin-1 finds its alternatives.
    const db::TextAsRead piatto = m_picker->textAsRead();
    try {
        // The alternatives and the dish's totals as one state of the file,
        // read before anything is shown, so no box waits while it is held.
        std::shared_ptr<db::Recordset> alternative;
        std::optional<RicetteDb::TotaliPiatto> totali;
        {
            const db::ReadTransaction lettura(*m_ctx.CnAzienda);
            // Both reads use piatto.held; the recordset is kept only after both succeed, so a
            // failure leaves m_datsecondaryrs empty.
            alternative = SostitutiDb::alternative(m_ctx.CnAzienda, piatto.held);
            totali = RicetteDb::totaliPiatto(*m_ctx.CnAzienda, piatto.held);
        }
        m_datsecondaryrs = std::move(alternative);
        m_model1->setRecordset(m_datsecondaryrs);
        // The kcal column headers take the members' names from the context.
        m_model1->setColumns({{QStringLiteral("sostituisci"), QStringLiteral("Sostituisci con piatto "), 260},
                              {QStringLiteral("KCalSelvira"), QStringLiteral("KCal ") + m_ctx.Nome1},
                              {QStringLiteral("KCalTobrin"), QStringLiteral("KCal ") + m_ctx.Nome2},
                              {QStringLiteral("Tipo"), QStringLiteral("Tipo")},
                              {QStringLiteral("Categoria"), QStringLiteral("Categoria")}});
        m_binding->setRecordset(m_datsecondaryrs);
        m_binding->bind(m_text2, QStringLiteral("sostituisci"));
        m_text1->setText(piatto.shown);
        // Without ingredient rows, totaliPiatto gives nullopt and the labels keep their current
        // text.
        if (totali) {
            m_label5->setText(widgets::cellText(totali->SommaDiTotale1));
            m_label5->repaint();
            m_label7->setText(widgets::cellText(totali->SommaDiTotale2));
            m_label7->repaint();
        }
    } catch (const db::Error &error) {
        avvisoDatabase(m_ctx, this, QStringLiteral("Lettura delle alternative"), error);
    }
    // Runs even after a read error; the null recordset then makes the bar show only the help text.
    navigazione(NavigationMove::First);
}

// The alternative under the cursor, as the file holds it, paired through ifShowing with Text2's
// text. With no set, no records, or the cursor off either end, only Text2's text is used.
db::TextAsRead Sostituti::alternativaMostrata() const
{
    const QString testo = m_text2->text();
    if (!m_datsecondaryrs || m_datsecondaryrs->RecordCount() < 1 || m_datsecondaryrs->isBOF()
        || m_datsecondaryrs->isEOF())
        return testo;
    return db::TextAsRead::fromStored(m_datsecondaryrs->field(QStringLiteral("sostituisci")).StoredValue())
        .ifShowing(testo);
}

void Sostituti::Text2_Change()
{
    // Runs on every change of Text2's text, typed or set through the binding, and reads the
    // composition of that alternative.
    const db::TextAsRead piatto = alternativaMostrata();
    try {
        // Its schema and its rows as one state of the file.
        std::shared_ptr<db::Recordset> composizione;
        {
            const db::ReadTransaction lettura(*m_ctx.CnAzienda);
            composizione = SostitutiDb::composizione(m_ctx.CnAzienda, piatto.held);
        }
        m_model2->setRecordset(composizione);
        m_model2->setColumns({{QStringLiteral("Alimento"), QStringLiteral("Alimento")},
                              {QStringLiteral("KC100gr"), QStringLiteral("KCal.")},
                              {QStringLiteral("Totale1"), QStringLiteral("Kcal Selvira")},
                              {QStringLiteral("Totale2"), QStringLiteral("Kcal Tobrin")}});
    } catch (const db::Error &error) {
        // After a failed read the lower grid is emptied; Text3 still shows the name.
        m_model2->setRecordset(nullptr);
        avvisoDatabase(m_ctx, this, QStringLiteral("Lettura della composizione"), error);
    }
    m_text3->setText(piatto.shown);
}

void Sostituti::scambiaFrame()
{
    // isHidden reports an explicit hide, so the swap also works before the window is shown; a
    // visible Frame2 means the composition is up.
    const bool composizione = !m_frame2->isHidden();
    m_frame1->setVisible(composizione);
    m_frame2->setVisible(!composizione);
}

void Sostituti::navigazione(NavigationMove move)
{
    // Without alternatives, the bar shows only the help text.
    if (!m_datsecondaryrs) {
        m_lblStatus->setText(EmptyText::F1Help);
        return;
    }
    try {
        db::Recordset &rs = *m_datsecondaryrs;
        bool beep = false;
        // Previous wraps: from the first of 3 records, MovePrevious reaches BOF and MoveLast lands
        // on record 3. Already at BOF or with no records, nothing moves and nothing beeps.
        if (move == NavigationMove::Previous) {
            // Every press beeps, not only the one that wraps to the last.
            if (rs.RecordCount() > 0 && !rs.isBOF()) {
                beep = true;
                rs.MovePrevious();
                if (rs.isBOF())
                    rs.MoveLast();
            }
        } else {
            RecordsetCursor cursor(rs);
            // Every other move goes through navigate, which answers whether to beep.
            beep = navigate(cursor, move);
        }
        if (beep)
            m_ctx.services.feedback.beep();
        // Built from AbsolutePosition and RecordCount with the F1 help prefix, or the help text
        // alone for an empty set.
        m_lblStatus->setText(
            positionLabel(PositionFormat::F1HelpPrefix, rs.AbsolutePosition(), rs.RecordCount(), EmptyText::F1Help));
    } catch (const db::Error &) {
        platform::BusyCursor::restore();
    }
}

void Sostituti::Command1_Click()
{
    // The question names both dishes as the text boxes show them.
    const int Risposta = m_ctx.services.dialogs.messageBox(
        {QStringLiteral("Sostituisce ") + m_text1->text() + QStringLiteral(" con ") + m_text2->text(),
         QStringLiteral("OK"), platform::Icon::Information, platform::Buttons::YesNo, 1, this});
    if (Risposta == platform::Answer::Yes) {
        // The choice is stored as the file holds it, so the caller can match the name as it is
        // written there.
        m_ctx.PiattoSostituto = alternativaMostrata();
        accept();
    } else {
        // No also closes the window, and done then clears PiattoSostituto.
        reject();
    }
}

} // namespace orvia
