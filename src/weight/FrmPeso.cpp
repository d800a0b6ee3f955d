/*
 * Builds and runs the body-weight diary for one or two household members. Its controls sit at
 * fixed twip positions, with one grid, one record set and one ID binding per member, plus an entry
 * band that adds weighings and a grouping menu for the charts. formLoad opens both members' record
 * sets and reads the summaries inside one read transaction through readShown. Adding re-reads
 * through readWeighings, and deleting re-reads the summaries through QuantoPesa; both relay the
 * window for one member when only one exists. Database errors go through showDatabaseError, some
 * only after the current event, and an application-wide filter turns Esc into closing the window.
 */
#include "weight/FrmPeso.h"

#include "data/AppContext.h"
#include "data/NonRiuscito.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "db/ReadTransaction.h"
#include "db/Recordset.h"
#include "platform/DeliveredFiles.h"
#include "platform/Formats.h"
#include "platform/IconList.h"
#include "platform/Twips.h"
#include "weight/PesiQueries.h"
#include "weight/WeighingInput.h"
#include "weight/WeighingMarkers.h"
#include "weight/WeightChartWriter.h"
#include "widgets/FieldBinding.h"
#include "widgets/RecordsetGrid.h"
#include "widgets/RecordsetModel.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvia {

// The layout is drawn in twips.
namespace Twips = platform::Twips;

namespace {

// Where each member's controls stand when the household has two members.
struct MemberPlaces
{
    // The grid rectangle also holds the caption bar; applyDesignLayout splits it, giving
    // CaptionHeight pixels to the caption and the rest to the table.
    QRect grid;
    QRect chartButton;
    QRect idBox;
    QRect summary;
    QRect option;
};

// Index 0 is the left (first) member and index 1 the right one. When only one member exists, the
// first member's chart button takes places[1]'s left edge.
const MemberPlaces places[2] = {
    {Twips::toPixels(1170, 120, 4815, 5535), Twips::toPixels(6090, 120, 765, 585), Twips::toPixels(1350, 2190, 735, 495),
     Twips::toPixels(1200, 6030, 5250, 1410), Twips::toPixels(5610, 8190, 2235, 480)},
    {Twips::toPixels(7710, 120, 4815, 5535), Twips::toPixels(12630, 120, 765, 585), Twips::toPixels(7920, 2250, 855, 375),
     Twips::toPixels(7770, 6000, 5250, 1590), Twips::toPixels(8100, 8190, 2265, 480)},
};

// The grid's caption bar takes the top of its place, the table the rest.
constexpr int CaptionHeight = 22;

// Object names are indexed by member, in step with places and with the per-member widget arrays.
const char *const gridNames[2] = {"TDBGrid2", "TDBGrid3"};
const char *const idBoxNames[2] = {"Text3", "Text4"};
const char *const summaryNames[2] = {"Label10", "Label11"};

} // namespace

// buildMenu must come after buildControls, because it puts the bar into layout(), which is null
// until buildControls creates the QVBoxLayout.
FrmPeso::FrmPeso(AppContext &ctx, QWidget *parent) : platform::Form(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("FrmPeso"));
    setWindowTitle(QStringLiteral("Agenda Peso corporeo"));
    buildControls();
    buildMenu();
    applyDesignLayout();
}

FrmPeso::~FrmPeso()
{
    // Pairs with the qApp->installEventFilter call at the end of buildControls.
    qApp->removeEventFilter(this);
}

void FrmPeso::buildControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // SetFixedSize keeps the window at the size the fixed frame and the menu bar ask for, so the
    // user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("Frame5"));
    m_frame->setFixedSize(Twips::toPixels(ClientWidth), Twips::toPixels(ClientHeight));
    layout->addWidget(m_frame);

    // Created first, so it stays behind every other control.
    m_picture = new QLabel(m_frame);
    m_picture->setObjectName(QStringLiteral("Image5"));
    m_picture->setGeometry(0, 0, Twips::toPixels(ClientWidth), Twips::toPixels(ClientHeight));
    m_picture->setStyleSheet(QStringLiteral(
        "QLabel#Image5 { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #e8f1f8, stop:1 #c9dcec); }"));

    for (int m = 0; m < 2; ++m) {
        // The ID boxes lie behind the grids, out of sight: no key reaches
        // them, and they take no typing.
        m_idBoxes[m] = new QLineEdit(m_frame);
        m_idBoxes[m]->setObjectName(QString::fromLatin1(idBoxNames[m]));
        m_idBoxes[m]->setText(QStringLiteral("ID"));
        m_idBoxes[m]->setReadOnly(true);
        m_idBoxes[m]->setFocusPolicy(Qt::NoFocus);
        // One binding per member, left without a record set until bindMember attaches it to the ID
        // column.
        m_idBindings[m] = new widgets::FieldBinding(this);
    }
    for (int m = 0; m < 2; ++m) {
        m_gridCaptions[m] = new QLabel(m_frame);
        m_gridCaptions[m]->setObjectName(QString::fromLatin1(gridNames[m]) + QStringLiteral("Caption"));
        m_gridCaptions[m]->setAlignment(Qt::AlignCenter);
        m_gridCaptions[m]->setStyleSheet(QStringLiteral("background: #2b4f76; color: white; font-weight: bold;"));

        m_grids[m] = new widgets::RecordsetGrid(m_frame);
        m_grids[m]->setObjectName(QString::fromLatin1(gridNames[m]));
        m_grids[m]->horizontalHeader()->setStretchLastSection(true);
        // The model starts without a record set; bindMember gives it one together with its two
        // columns.
        m_models[m] = new widgets::RecordsetModel(nullptr, this);
        m_grids[m]->setRecordsetModel(m_models[m]);
        // A double click deletes, so cells are edited by typing or F2 only: a
        // click on the selected row would otherwise start an editor under the
        // double click.
        m_grids[m]->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
        // A cell edit refused is told once the key or click that left the
        // cell has been handled, the grid then taking the keys again.
        connect(m_models[m], &widgets::RecordsetModel::refused, this,
                [this, m](long number, const QString &description) {
                    // A row another program changed is shown again after the event; showFile
                    // re-reads both grids and the summaries.
                    if (number == db::Error::RowChanged)
                        showFileAfterEvent();
                    tellAfterEvent(
                        [this, number, description] {
                            showDatabaseError(QStringLiteral("Modifica del peso"), db::Error(number, description));
                        },
                        m_grids[m]);
                });
        // A double click on a row leads to its deletion through gridDoubleClicked, which receives
        // the member and the row.
        connect(m_grids[m], &QAbstractItemView::doubleClicked, this,
                [this, m](const QModelIndex &index) { gridDoubleClicked(m, index.row()); });

        m_chartButtons[m] = new QToolButton(m_frame);
        m_chartButtons[m]->setObjectName(QStringLiteral("Command2(%1)").arg(m));
        m_chartButtons[m]->setIcon(QIcon(platform::IconList::icon(8)));
        m_chartButtons[m]->setIconSize(QSize(32, 32));
        // m is captured by value, so each button charts its own member.
        connect(m_chartButtons[m], &QToolButton::clicked, this, [this, m] { Command2_Click(m); });

        m_summaryLabels[m] = new QLabel(m_frame);
        m_summaryLabels[m]->setObjectName(QString::fromLatin1(summaryNames[m]));
        m_summaryLabels[m]->setWordWrap(true);
        m_summaryLabels[m]->setAlignment(Qt::AlignLeft | Qt::AlignTop);

        m_lines[m] = new QFrame(m_frame);
        m_lines[m]->setObjectName(QStringLiteral("Line1(%1)").arg(m));
        m_lines[m]->setFrameShape(QFrame::HLine);
        m_lines[m]->setLineWidth(2);
        m_lines[m]->setGeometry(0, Twips::toPixels(m == 0 ? 7260 : 7710), Twips::toPixels(ClientWidth), 2);
    }

    m_bandTitle = new QLabel(QStringLiteral("Inserimento peso "), m_frame);
    m_bandTitle->setObjectName(QStringLiteral("Label1"));
    m_bandTitle->setAlignment(Qt::AlignCenter);
    m_bandTitle->setGeometry(Twips::toPixels(30, 7290, 13470, 390));

    m_boxTitles[0] = new QLabel(QStringLiteral("Data"), m_frame);
    m_boxTitles[0]->setGeometry(Twips::toPixels(810, 7800, 630, 360));
    m_boxTitles[1] = new QLabel(QStringLiteral("Peso "), m_frame);
    m_boxTitles[1]->setGeometry(Twips::toPixels(2790, 7800, 810, 360));
    for (int i = 0; i < 2; ++i)
        m_boxTitles[i]->setObjectName(QStringLiteral("Label9(%1)").arg(i));

    m_dateBox = new QLineEdit(m_frame);
    m_dateBox->setObjectName(QStringLiteral("Text1"));
    m_dateBox->setGeometry(Twips::toPixels(810, 8190, 1575, 480));
    m_weightBox = new QLineEdit(m_frame);
    m_weightBox->setObjectName(QStringLiteral("Text2"));
    m_weightBox->setGeometry(Twips::toPixels(2790, 8190, 1575, 480));

    // A QButtonGroup is exclusive by default, so only one member option is checked at a time; the
    // ids 0 and 1 equal the member index.
    auto *options = new QButtonGroup(this);
    for (int m = 0; m < 2; ++m) {
        m_options[m] = new QRadioButton(m_frame);
        m_options[m]->setObjectName(QStringLiteral("Option2(%1)").arg(m));
        options->addButton(m_options[m], m);
    }

    auto *insert = new QPushButton(QStringLiteral("Inserisci"), m_frame);
    insert->setObjectName(QStringLiteral("Command9"));
    insert->setGeometry(Twips::toPixels(11190, 8190, 2055, 540));
    // Not auto-default, so Enter in the band's boxes does not press Inserisci as the dialog's
    // default button.
    insert->setAutoDefault(false);
    connect(insert, &QPushButton::clicked, this, &FrmPeso::Command9_Click);

    // The window sees Esc before the focused control, an editing grid cell
    // included (its editor would otherwise take Esc to cancel the edit).
    qApp->installEventFilter(this);
}

// Esc pressed on any widget of this window, except the menu bar, closes the window once the form
// is loaded. Returning true consumes the key, so the focused control never sees it.
bool FrmPeso::eventFilter(QObject *watched, QEvent *event)
{
    // Esc at the menu bar is the bar's: after a lone Alt it gives the keys
    // back to the window; with no title highlighted, the bar's MenuBarKeys
    // gives them back and hands the Esc on to the control that has them.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() && !qobject_cast<QMenuBar *>(watched)
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape
        && static_cast<QWidget *>(watched)->window() == this && isFormLoaded()) {
        reject();
        return true;
    }
    // Every other event goes on to the base form's filter.
    return platform::Form::eventFilter(watched, event);
}

void FrmPeso::buildMenu()
{
    auto *bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("MenuBar"));
    // The layout places the bar above the fixed frame, outside the frame's size.
    layout()->setMenuBar(bar);

    // The title starts as InitialCaption, which matches what caption() returns before any choice
    // is made.
    m_groupingMenu = bar->addMenu(ChartGroupingMenu::InitialCaption);
    m_groupingMenu->setObjectName(QStringLiteral("mnug"));
    QAction *ungrouped = m_groupingMenu->addAction(QStringLiteral("Non Raggruppato"));
    ungrouped->setObjectName(QStringLiteral("mnuraggrut"));
    m_weeks = m_groupingMenu->addAction(QStringLiteral("Raggruppa in Settimane"));
    m_weeks->setObjectName(QStringLiteral("mnuSettimane"));
    m_weeks->setCheckable(true);
    m_months = m_groupingMenu->addAction(QStringLiteral("Raggruppa in mesi"));
    m_months->setObjectName(QStringLiteral("mnumesi"));
    m_months->setCheckable(true);
    connect(ungrouped, &QAction::triggered, this, &FrmPeso::mnuraggrut_Click);
    connect(m_weeks, &QAction::triggered, this, &FrmPeso::mnuSettimane_Click);
    connect(m_months, &QAction::triggered, this, &FrmPeso::mnumesi_Click);

    QAction *exit = bar->addAction(QStringLiteral("Esci"));
    exit->setObjectName(QStringLiteral("mnuEsci"));
    // Esci closes the window the same way Esc does.
    connect(exit, &QAction::triggered, this, &QDialog::reject);
}

void FrmPeso::applyDesignLayout()
{
    // Every member's controls are put back at their two-member places and made visible. Because
    // this runs at construction and at each formLoad, a window earlier rearranged for one member
    // starts from the two-member layout again.
    for (int m = 0; m < 2; ++m) {
        const QRect grid = places[m].grid;
        m_gridCaptions[m]->setGeometry(grid.left(), grid.top(), grid.width(), CaptionHeight);
        m_grids[m]->setGeometry(grid.adjusted(0, CaptionHeight, 0, 0));
        m_chartButtons[m]->setGeometry(places[m].chartButton);
        m_idBoxes[m]->setGeometry(places[m].idBox);
        m_summaryLabels[m]->setGeometry(places[m].summary);
        m_options[m]->setGeometry(places[m].option);
        for (QWidget *w : {static_cast<QWidget *>(m_gridCaptions[m]), static_cast<QWidget *>(m_grids[m]),
                           static_cast<QWidget *>(m_chartButtons[m]), static_cast<QWidget *>(m_summaryLabels[m]),
                           static_cast<QWidget *>(m_options[m]), static_cast<QWidget *>(m_idBoxes[m])})
            w->setVisible(true);
    }
}

// Hides the second member's controls, takes the first member's chart button to the right-hand
// button's x, and centres the first grid horizontally. The y positions are kept, and repeated
// calls give the same positions.
void FrmPeso::applyOneMemberLayout()
{
    for (QWidget *w : {static_cast<QWidget *>(m_chartButtons[1]), static_cast<QWidget *>(m_grids[1]),
                       static_cast<QWidget *>(m_gridCaptions[1]), static_cast<QWidget *>(m_summaryLabels[1]),
                       static_cast<QWidget *>(m_options[1]), static_cast<QWidget *>(m_idBoxes[1])})
        w->setVisible(false);
    m_chartButtons[0]->move(places[1].chartButton.left(), m_chartButtons[0]->y());
    // The grid's left is also used for its caption, its summary and its ID box, so they stay
    // aligned with it. For example, a 900-pixel frame with a 320-pixel grid gives left = 290.
    const int left = (m_frame->width() - m_grids[0]->width()) / 2;
    m_grids[0]->move(left, m_grids[0]->y());
    m_gridCaptions[0]->move(left, m_gridCaptions[0]->y());
    m_summaryLabels[0]->move(left, m_summaryLabels[0]->y());
    m_idBoxes[0]->move(left, m_idBoxes[0]->y());
}

void FrmPeso::bindMember(int member, const QString &name)
{
    // The member's name is the query parameter; m_rsPesi, the model and the ID binding then share
    // the same record set.
    auto recordset = db::Recordset::open(m_ctx.CnAzienda, PesiQueries::memberWeighingsSql(), {name});
    m_rsPesi[member] = recordset;
    m_models[member]->setRecordset(recordset);
    m_models[member]->setColumns({{QStringLiteral("Giorno"), QStringLiteral("Giorno")},
                                  {QStringLiteral("Peso"), QStringLiteral("Peso")}});
    m_idBindings[member]->setRecordset(recordset);
    // The ID box follows the current row, and gridDoubleClicked quotes its text in the delete
    // question.
    m_idBindings[member]->bind(m_idBoxes[member], QStringLiteral("ID"));
}

void FrmPeso::formLoad()
{
    applyDesignLayout();
    // The grouping is reset at every load, so a grouping chosen before forgets itself, and the
    // menu texts are refreshed to match.
    m_grouping = ChartGroupingMenu();
    showGroupingTexts();
    // The date box starts at today's date from the clock service, and the weight box starts empty.
    m_dateBox->setText(platform::Formats::date(m_ctx.services.clock.today()));
    m_weightBox->clear();
    m_gridCaptions[0]->setText(QStringLiteral("Registro Peso ") + m_ctx.Nome1);
    m_gridCaptions[1]->setText(QStringLiteral("Registro Peso ") + m_ctx.Nome2);
    m_options[0]->setText(m_ctx.Nome1);
    m_options[1]->setText(m_ctx.Nome2);
    // The first member is chosen by default, so the band names a member from the start.
    m_options[0]->setChecked(true);
    readShown([this] {
        bindMember(0, m_ctx.Nome1);
        // Member 2's recordset is opened also for a blank name: it then
        // simply holds no weighing.
        bindMember(1, m_ctx.Nome2);
    });
}

void FrmPeso::formUnload()
{
    // The binding and the model are detached before the window's own handle is dropped, so no
    // widget keeps referring to a released record set.
    for (int m = 0; m < 2; ++m) {
        m_idBindings[m]->setRecordset(nullptr);
        m_models[m]->setRecordset(nullptr);
        m_rsPesi[m].reset();
    }
    // The stored weights go with the window; the next load finds them again.
    m_summary = {};
}

void FrmPeso::QuantoPesa()
{
    // Re-reads only the summaries and relabels; the grids are not queried again.
    readShown({});
}

void FrmPeso::readShown(const std::function<void()> &readGrids)
{
    std::optional<db::Error> gridsFailed;
    std::optional<db::Error> summariesFailed;
    {
        // What the diary shows at once, read as one state of the file.
        const db::ReadTransaction reading(*m_ctx.CnAzienda);
        if (readGrids) {
            try {
                readGrids();
            } catch (const db::Error &error) {
                // Only db::Error is caught and kept here; reading then goes on to the summaries,
                // so a grid failure still leaves the summaries read.
                gridsFailed = error;
            }
        }
        summariesFailed = readSummaries();
    }
    // Told once the reading is over: no box waits while the file is held.
    if (gridsFailed)
        showDatabaseError(QStringLiteral("Lettura delle pesate"), *gridsFailed);
    if (summariesFailed)
        showDatabaseError(QStringLiteral("Calcolo del peso perso"), *summariesFailed);
    const QString names[2] = {m_ctx.Nome1, m_ctx.Nome2};
    const QString starts[2] = {m_ctx.DataInizio1, m_ctx.DataInizio2};
    const QString startWeights[2] = {m_ctx.PesoInizio1, m_ctx.PesoInizio2};
    // With a single member, only the first summary label is written and the one-member layout is
    // applied after every read.
    const int members = m_ctx.dueMembri() ? 2 : 1;
    for (int m = 0; m < members; ++m) {
        m_summaryLabels[m]->setText(summaryLine(m, names[m], starts[m], startWeights[m], m_summary[m]));
        m_summaryLabels[m]->repaint();
    }
    if (members == 1)
        applyOneMemberLayout();
}

// Each member's summary comes from weightRange passed through summarize. A member whose read fails
// gets a default summary, so its label and chart show empty values; only the first error is
// returned.
std::optional<db::Error> FrmPeso::readSummaries()
{
    const QString names[2] = {m_ctx.Nome1, m_ctx.Nome2};
    const int members = m_ctx.dueMembri() ? 2 : 1;
    // A file that cannot be read is told once, not once for each member.
    std::optional<db::Error> failed;
    for (int m = 0; m < members; ++m) {
        try {
            m_summary[m] = summarize(PesiQueries::weightRange(*m_ctx.CnAzienda, names[m]));
        } catch (const db::Error &error) {
            if (!failed)
                failed = error;
            m_summary[m] = {};
        }
    }
    return failed;
}

void FrmPeso::Command9_Click()
{
    WeighingInput input;
    input.dateText = m_dateBox->text();
    // Gives -1 when neither option is checked, and leaves that case to checkWeighing.
    input.member = m_options[0]->isChecked() ? 0 : m_options[1]->isChecked() ? 1 : -1;
    input.weightText = m_weightBox->text();
    const WeighingCheck check = checkWeighing(input, m_ctx.Nome1, m_ctx.Nome2);
    if (!check.weighing) {
        // The refusal spec is copied so that this window can be set as its parent. Focus goes back
        // to the date box only when the date was the reason for the refusal.
        platform::MessageBoxSpec refusal = check.refusal;
        refusal.parent = this;
        m_ctx.services.dialogs.messageBox(refusal);
        if (check.dateRefused)
            m_dateBox->setFocus();
        return;
    }
    const NewWeighing &weighing = *check.weighing;
    const QString name = weighing.member == 0 ? m_ctx.Nome1 : m_ctx.Nome2;
    const std::shared_ptr<db::Recordset> &recordset = m_rsPesi[weighing.member];
    // Without an open record set for the member, the click does nothing and shows nothing.
    if (!recordset)
        return;
    try {
        const WeighingMarkers markers = markersFor(weighing.day);
        recordset->AddNew();
        recordset->field(QStringLiteral("Giorno")).setValue(weighing.day);
        recordset->field(QStringLiteral("Nome")).setValue(name);
        recordset->field(QStringLiteral("Peso")).setValue(weighing.weight);
        // A marker is written only when true; the column default is false.
        if (markers.week)
            recordset->field(QStringLiteral("settimana")).setValue(true);
        if (markers.month)
            recordset->field(QStringLiteral("Mese")).setValue(true);
        recordset->Update();
    } catch (const db::Error &error) {
        // CancelUpdate runs only while an add is still pending, which takes the record set out of
        // add mode after a failed AddNew or Update.
        if (recordset->editMode() != db::Recordset::EditMode::None)
            recordset->CancelUpdate();
        // Told once the click is over; the band keeps what was typed.
        tellAfterEvent([this, error] { showDatabaseError(QStringLiteral("Inserimento del peso"), error); });
        return;
    }
    // Only after a stored weighing are both grids and the summaries read again.
    readWeighings();
}

void FrmPeso::readWeighings()
{
    // Neither grid holds a change pending here (a cell's edit is stored or
    // dropped as it is made, a weighing's too), so reading them again
    // stores nothing inside the read.
    readShown([this] {
        if (m_rsPesi[1])
            m_rsPesi[1]->Requery();
        if (m_rsPesi[0])
            m_rsPesi[0]->Requery();
    });
}

void FrmPeso::showFile()
{
    readWeighings();
}

// row is the grid's 0-based row and the record set's position is 1-based: row 0 becomes position
// 1. A row outside 0 to RecordCount − 1 is ignored.
void FrmPeso::gridDoubleClicked(int member, int row)
{
    const std::shared_ptr<db::Recordset> &recordset = m_rsPesi[member];
    if (!recordset || row < 0 || row >= recordset->RecordCount())
        return;
    try {
        // Moving first makes the ID binding show that row's ID, which the question below quotes.
        recordset->setAbsolutePosition(row + 1);
    } catch (const db::Error &error) {
        showDatabaseError(QStringLiteral("Cancellazione del peso"), error);
        return;
    }
    platform::MessageBoxSpec question;
    question.text = QStringLiteral("vuoi dancellare il record selezionato (ID") + m_idBoxes[member]->text()
                    + QStringLiteral(" ?");
    question.title = QStringLiteral("Cancellazione in corso");
    question.icon = platform::Icon::Critical;
    question.buttons = platform::Buttons::YesNo;
    question.defaultButton = 1;
    question.parent = this;
    const int Risposta = m_ctx.services.dialogs.messageBox(question);
    // Only Yes deletes. Any other answer goes straight on to the summary re-read below.
    if (Risposta == platform::Answer::Yes) {
        try {
            recordset->Delete();
            // Leave a live record current, so the ID box and a later
            // double click never meet the deleted one.
            recordset->MoveNext();
            // When the deleted row was the last one, MoveNext reaches EOF and MoveLast steps back.
            // When no rows remain, the record set stays at EOF.
            if (recordset->isEOF() && recordset->RecordCount() > 0)
                recordset->MoveLast();
        } catch (const db::Error &error) {
            // Nothing was deleted: the summary stands as it is, and the
            // refusal is the one box of the double click.
            if (error.number() == db::Error::RowChanged)
                showFileAfterEvent();
            showDatabaseError(QStringLiteral("Cancellazione del peso"), error);
            return;
        }
    }
    // The summaries are re-read whether or not a row was deleted; a refused delete returns
    // earlier.
    QuantoPesa();
}

// The chart takes the member's maximum and loss from the stored summary, and its weighings from a
// fresh query for the current grouping. When that query fails, no chart is written.
void FrmPeso::Command2_Click(int index)
{
    const QString name = index == 0 ? m_ctx.Nome1 : m_ctx.Nome2;
    WeightChartContent content;
    content.name = name;
    content.start = index == 0 ? m_ctx.DataInizio1 : m_ctx.DataInizio2;
    content.max = m_summary[index].maxText;
    content.lost = m_summary[index].lost;
    try {
        content.weighings = PesiQueries::chartWeighings(*m_ctx.CnAzienda, name, m_grouping.grouping());
    } catch (const db::Error &error) {
        showDatabaseError(QStringLiteral("Grafico del peso"), error);
        return;
    }
    // The chart is written under the shared data folder and then opened.
    WeightChartWriter(m_ctx.services, platform::DeliveredFiles::shareDir()).writeAndOpen(content, this);
}

void FrmPeso::mnumesi_Click()
{
    m_grouping.chooseMonths();
    showGroupingTexts();
}

void FrmPeso::mnuSettimane_Click()
{
    m_grouping.chooseWeeks();
    showGroupingTexts();
}

void FrmPeso::mnuraggrut_Click()
{
    m_grouping.chooseUngrouped();
    showGroupingTexts();
}

// The checks are set from the grouping rather than left as the actions toggled them. For example,
// choosing weeks while months is checked unchecks months, and choosing weeks again unchecks both.
void FrmPeso::showGroupingTexts()
{
    m_months->setChecked(m_grouping.monthsChecked());
    m_weeks->setChecked(m_grouping.weeksChecked());
    m_groupingMenu->setTitle(m_grouping.caption());
    for (QToolButton *button : m_chartButtons)
        button->setToolTip(m_grouping.tooltip());
}

// The box text is nonRiuscito(what), a colon and a line break, then the error number, " * " and
// its description; boxOwner() chooses the parent.
void FrmPeso::showDatabaseError(const QString &what, const db::Error &error)
{
    platform::MessageBoxSpec box;
    box.text = nonRiuscito(what) + QStringLiteral(":\n") + QString::number(error.number()) + QStringLiteral(" * ")
               + error.description();
    box.title = QStringLiteral("Errore Database");
    box.icon = platform::Icon::Critical;
    box.parent = boxOwner();
    m_ctx.services.dialogs.messageBox(box);
}

} // namespace orvia
