#include "recordform/RecordForm.h"

#include "data/AppContext.h"
#include "db/ColumnType.h"
#include "db/Connection.h"
#include "db/Criterion.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "platform/BusyCursor.h"
#include "platform/Twips.h"
#include "recordform/ErrorRecord.h"
#include "recordform/FieldFitting.h"
#include "recordform/FieldLimits.h"
#include "recordform/FieldTableInit.h"
#include "recordform/RecordsetCursor.h"
#include "widgets/KeyBar.h"
#include "widgets/LeavingFocus.h"
#include "widgets/RecordsetModel.h"
#include "widgets/StyleIcon.h"
#include "widgets/TableWindow.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace orvia {

namespace {

// Why the database layer refused a value, without the column it names: the
// caption of its box names it to the user.
QString reasonOf(const QString &description)
{
    return db::readValueRefusal(description).reason;
}

// The fitting's own failure, logged with the number of an index out of range.
constexpr long NoFieldTable = 9;
const QString NoFieldTableText = QStringLiteral("Tabella dei campi non disponibile");

const QString FitLabel = QStringLiteral("AggiustaCasini ");

// How long after its first paint a window frees the dropped kept results.
constexpr int releaseDelayMs = 100;

QPushButton *navigationButton(const QString &name, QStyle::StandardPixmap icon, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setIcon(widgets::styleIcon(*parent, icon));
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

RecordForm::RecordForm(AppContext &context, RecordFormConfig config, QWidget *parent)
    : platform::Form(parent),
      m_context(context),
      m_config(std::move(config)),
      m_logger(context, m_config.windowName),
      m_keyMap(KeyMap::recordForm())
{
    setObjectName(m_config.windowName);
    setWindowTitle(m_config.designCaption);
    buildLayout();

    setCommand(FormCommand::First, [this] { cmdFirst_Click(); });
    setCommand(FormCommand::Previous, [this] { cmdPrevious_Click(); });
    setCommand(FormCommand::Next, [this] { cmdNext_Click(); });
    setCommand(FormCommand::Last, [this] { cmdLast_Click(); });
    setCommand(FormCommand::Grid, [this] { gridPanelCommand(); });
    setCommand(FormCommand::Close, [this] { MnuClose_Click(); });
    setCommand(FormCommand::Calculator, [this] { MnuCalcola_Click(); });
    setCommand(FormCommand::Delete, [this] { MnuDelete_Click(); });
    setCommand(FormCommand::Search, [this] { MnuRicerca_Click(); });
    setCommand(FormCommand::FindNext, [this] { MnuSuccessivo_Click(); });
    setCommand(FormCommand::Add, [this] { MnuAdd_Click(); });
    setCommand(FormCommand::Print, [this] { MnuStampa_Click(); });
    setCommand(FormCommand::Cancel, [this] { MnuAnnulla_Click(); });
    setCommand(FormCommand::Save, [this] { MnuSalva_Click(); });
    if (m_config.offersModify) {
        m_keyMap.addModify();
        setCommand(FormCommand::Modify, [this] { mnuModifica_Click(); });
    }
    if (m_config.offersExport) {
        m_keyMap.addExport();
        setCommand(FormCommand::Export, [this] { MnuFileTesto_Click(); });
    }
    connectMenus();

    m_releaseTimer = new QTimer(this);
    m_releaseTimer->setSingleShot(true);
    m_releaseTimer->setInterval(releaseDelayMs);
    connect(m_releaseTimer, &QTimer::timeout, this, &RecordForm::releaseDroppedResults);

    qApp->installEventFilter(this);
}

RecordForm::~RecordForm()
{
    qApp->removeEventFilter(this);
    m_binding.setRecordset(nullptr);
}

void RecordForm::buildLayout()
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);

    m_menuBar = buildMenuBar(m_config.menus, this);
    m_layout->setMenuBar(m_menuBar);

    m_statusBar = new widgets::KeyBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    m_statusBar->setSizeGripEnabled(false);
    for (const PanelSpec &panel : m_config.panels) {
        const int index = m_statusBar->addPanel(panel.text, panel.toolTip);
        m_statusBar->setPanelVisible(index, panel.visible);
    }
    m_statusBar->setVisible(m_config.keyBarVisible);
    connect(m_statusBar, &widgets::KeyBar::panelClicked, this,
            [this](int index, const QString &) { StatusBar1_PanelClick(index); });
    m_layout->addWidget(m_statusBar);

    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("Body"));
    // Hidden under the grid, the body keeps its room: the navigation box
    // stays where the grid was placed against it.
    QSizePolicy keepsRoom = m_body->sizePolicy();
    keepsRoom.setRetainSizeWhenHidden(true);
    m_body->setSizePolicy(keepsRoom);
    m_layout->addWidget(m_body, 1);

    m_picStatBox = new QWidget(this);
    m_picStatBox->setObjectName(QStringLiteral("picStatBox"));
    auto *navigation = new QHBoxLayout(m_picStatBox);
    m_cmdFirst = navigationButton(QStringLiteral("cmdFirst"), QStyle::SP_MediaSkipBackward, m_picStatBox);
    m_cmdPrevious = navigationButton(QStringLiteral("cmdPrevious"), QStyle::SP_MediaSeekBackward, m_picStatBox);
    m_lblStatus = new QLabel(m_picStatBox);
    m_lblStatus->setObjectName(QStringLiteral("lblStatus"));
    m_lblStatus->setFrameShape(QFrame::Box);
    m_lblStatus->setAutoFillBackground(true);
    QPalette white = m_lblStatus->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_lblStatus->setPalette(white);
    m_lblStatus->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_lblStatus->setToolTip(m_config.labelToolTip);
    m_cmdNext = navigationButton(QStringLiteral("cmdNext"), QStyle::SP_MediaSeekForward, m_picStatBox);
    m_cmdLast = navigationButton(QStringLiteral("cmdLast"), QStyle::SP_MediaSkipForward, m_picStatBox);
    navigation->addWidget(m_cmdFirst);
    navigation->addWidget(m_cmdPrevious);
    navigation->addWidget(m_lblStatus, 1);
    navigation->addWidget(m_cmdNext);
    navigation->addWidget(m_cmdLast);
    m_imgFerlo = new QLabel(m_picStatBox);
    m_imgFerlo->setObjectName(QStringLiteral("ImgFerlo"));
    m_imgFerlo->setPixmap(widgets::styleIcon(*this, QStyle::SP_FileDialogDetailedView).pixmap(24, 24));
    navigation->addWidget(m_imgFerlo);
    m_layout->addWidget(m_picStatBox);
    connect(m_cmdFirst, &QPushButton::clicked, this, &RecordForm::cmdFirst_Click);
    connect(m_cmdPrevious, &QPushButton::clicked, this, &RecordForm::cmdPrevious_Click);
    connect(m_cmdNext, &QPushButton::clicked, this, &RecordForm::cmdNext_Click);
    connect(m_cmdLast, &QPushButton::clicked, this, &RecordForm::cmdLast_Click);

    // The grid floats over the body, outside the layout, hidden until asked.
    // Read-only: edits go through the boxes, so storing, fitting and the
    // clean-up always run.
    m_grid = new widgets::RecordsetGrid(this);
    m_grid->setObjectName(QStringLiteral("MyGriglia"));
    m_grid->setAllowUpdate(false);
    m_grid->hide();
    m_gridModel = new widgets::RecordsetModel(nullptr, this);
    m_gridModel->setReadOnly(true);
    // A row chosen in the grid becomes the current record: the typed texts
    // are stored first, as a navigation step stores them.
    m_gridModel->setMoveGuard([this] { m_binding.commit(); });
    m_grid->setRecordsetModel(m_gridModel);
    connect(m_gridModel, &widgets::RecordsetModel::refused, this, [this](long number, const QString &description) {
        ScriviLogErrore(QStringLiteral("MyGriglia_RowColChange "), number, description);
        m_context.sfondo.setErrorImageVisible(true);
        AggiustaCasini(databaseRefusal(db::Error(number, description)));
    });
    connect(m_grid, &QTableView::doubleClicked, this, &RecordForm::MyGriglia_DblClick);
}

void RecordForm::menuCommand(const QString &item, FormCommand command)
{
    if (QAction *action = menuItem(item))
        connect(action, &QAction::triggered, this, [this, command] { runCommand(command); });
}

void RecordForm::connectMenus()
{
    // Items whose command a key reaches too run it through the command table,
    // so a carrier that puts its own command there changes both ways in.
    menuCommand(QStringLiteral("MnuAdd"), FormCommand::Add);
    menuCommand(QStringLiteral("MnuUpdate"), FormCommand::Save);
    menuCommand(QStringLiteral("MnuSalva"), FormCommand::Save);
    menuCommand(QStringLiteral("MnuAnnulla"), FormCommand::Cancel);
    menuCommand(QStringLiteral("MnuDelete"), FormCommand::Delete);
    menuCommand(QStringLiteral("MnuRicerca"), FormCommand::Search);
    menuCommand(QStringLiteral("MnuSuccessivo"), FormCommand::FindNext);
    menuCommand(QStringLiteral("MnuStampa"), FormCommand::Print);
    menuCommand(QStringLiteral("MnuFileTesto"), FormCommand::Export);
    menuCommand(QStringLiteral("MnuCalcola"), FormCommand::Calculator);
    menuCommand(QStringLiteral("MnuClose"), FormCommand::Close);
    const std::pair<const char *, void (RecordForm::*)()> direct[] = {
        {"mnuDuplica", &RecordForm::mnuDuplica_Click},
        {"MnuSalva2", &RecordForm::MnuSalva2_Click},
        {"MnuAnnulla2", &RecordForm::MnuAnnulla2_Click},
        {"mnuImposta", &RecordForm::mnuImposta_Click},
        {"MnuMostraTabella", &RecordForm::MnuMostraTabella_Click},
        {"MnuRefresh", &RecordForm::MnuRefresh_Click},
        {"mnuGriglia", &RecordForm::mnuGriglia_Click},
        {"MnuContrChar", &RecordForm::MnuContrChar_Click},
        {"mnuLog", &RecordForm::mnuLog_Click},
        {"MnuEmail", &RecordForm::MnuEmail_Click},
        {"MnuEsci", &RecordForm::mnuEsci_Click},
    };
    for (const auto &[name, handler] : direct) {
        if (QAction *action = menuItem(QString::fromLatin1(name)))
            connect(action, &QAction::triggered, this, [this, handler = handler] { (this->*handler)(); });
    }
}

QLineEdit *RecordForm::addTxtField(int index, const QString &column)
{
    auto *box = new QLineEdit(m_body);
    box->setObjectName(QStringLiteral("TxtFields(%1)").arg(index));
    m_txtFields[index] = box;
    m_dataFields[index] = column;
    connect(box, &QLineEdit::textEdited, this, [this] { m_typedInRecord = true; });
    return box;
}

QLineEdit *RecordForm::TxtFields(int index) const
{
    const auto found = m_txtFields.find(index);
    return found == m_txtFields.end() ? nullptr : found->second;
}

QList<int> RecordForm::txtFieldIndexes() const
{
    QList<int> indexes;
    for (const auto &[index, box] : m_txtFields)
        indexes << index;
    return indexes;
}

QString RecordForm::dataFieldOf(int index) const
{
    const auto found = m_dataFields.find(index);
    return found == m_dataFields.end() ? QString() : found->second;
}

QString RecordForm::captionOf(int index) const
{
    QLineEdit *box = TxtFields(index);
    if (!box)
        return {};
    for (const QLabel *label : findChildren<QLabel *>()) {
        if (label->buddy() == box && !label->text().trimmed().isEmpty())
            return label->text().trimmed();
    }
    const QString bound = m_binding.fieldOf(box);
    return bound.isEmpty() ? dataFieldOf(index) : bound;
}

bool RecordForm::takesNoTyping(const QLineEdit *box) const
{
    return box->isReadOnly() && !m_binding.waitsForRecord(box);
}

int RecordForm::indexOf(const QLineEdit *box) const
{
    for (const auto &[index, field] : m_txtFields) {
        if (field == box)
            return index;
    }
    return -1;
}

QAction *RecordForm::menuItem(const QString &name) const
{
    return findMenuAction(m_menuBar, name);
}

int RecordForm::panelIndex(const QString &text) const
{
    return m_statusBar->indexOf(text);
}

// ---------------------------------------------------------------- life cycle

void RecordForm::formLoad()
{
    if (!m_initialised) {
        m_initialised = true;
        Form_Initialize();
    }
    // A window closed while a record was being edited opens in view mode.
    if (!m_picStatBox->isEnabled())
        mnuAbilita();
    Form_Load();
    m_releaseAfterPaint = true;
}

void RecordForm::Form_Initialize()
{
    if (m_config.usesFieldTable)
        m_fieldTable = initialiseFieldTable(m_context, m_logger, m_config.windowName, m_menuBar);
}

void RecordForm::setCaptionWithSourceName()
{
    setWindowTitle(m_config.designCaption + QString(10, QLatin1Char(' ')) + QLatin1Char('(') + m_config.windowName
                   + QStringLiteral(".frm)"));
}

void RecordForm::appendProgressDot()
{
    m_context.sfondo.setMessageLine(m_context.sfondo.messageLine() + QLatin1Char('.'));
}

void RecordForm::Form_Resize()
{
    platform::BusyCursor busy;
    const auto recordset = navigatedRecordset();
    try {
        if (recordset && recordset->RecordCount() >= 1) {
            cmdFirst_Click();
            writePositionLabel(PositionFormat::RecordPrefix, EmptyText::Plain);
        } else {
            m_lblStatus->setText(EmptyText::Plain);
        }
    } catch (const std::exception &error) {
        ScriviLogErrore(QStringLiteral("Form_Resize"), error);
    }
    if (m_config.centreLabel)
        m_lblStatus->setAlignment(Qt::AlignCenter);
}

void RecordForm::showEvent(QShowEvent *event)
{
    platform::Form::showEvent(event);
    if (!event->spontaneous())
        Form_Resize();
}

void RecordForm::paintEvent(QPaintEvent *event)
{
    platform::Form::paintEvent(event);
    if (m_releaseAfterPaint) {
        m_releaseAfterPaint = false;
        // Not within the round of events that paints the window: the user
        // sees it first.
        m_releaseTimer->start();
    }
}

void RecordForm::releaseDroppedResults()
{
    m_releaseTimer->stop();
    if (m_context.CnAzienda)
        m_context.CnAzienda->releaseDroppedResults();
}

void RecordForm::resizeEvent(QResizeEvent *event)
{
    platform::Form::resizeEvent(event);
    if (isVisible())
        Form_Resize();
}

void RecordForm::changeEvent(QEvent *event)
{
    platform::Form::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isVisible())
        Form_Resize();
}

void RecordForm::MnuRefresh_Click()
{
    const auto recordset = navigatedRecordset();
    if (!recordset)
        return;
    try {
        recordset->Requery();
    } catch (const std::exception &) {
        // The refresh goes on to the label whatever the requery met.
    }
    writePositionLabel(PositionFormat::F1HelpPrefix, EmptyText::F1Help);
}

void RecordForm::MnuClose_Click()
{
    reject();
}

void RecordForm::mnuEsci_Click()
{
    if (m_recordMode != QLatin1String("V")) {
        m_saveFlag = false;
        runCommand(FormCommand::Save);
        if (!m_saveFlag) {
            // The save has told why it did not finish; what it could not
            // store goes with the window, as the closing would drop it.
            dropRefusedChange();
            m_recordMode = QStringLiteral("V");
            mnuAbilita();
        }
    }
    MnuClose_Click();
}

bool RecordForm::formQueryUnload()
{
    // A new record nobody typed into is dropped; one with typed values is
    // stored like any pending change.
    if (Datprimaryrs && Datprimaryrs->editMode() == db::Recordset::EditMode::Add && !m_typedInRecord) {
        Datprimaryrs->CancelUpdate();
        return true;
    }
    storeOnClosing(QStringLiteral("MnuClose_Click "));
    return true;
}

void RecordForm::formUnload()
{
    // A closed window holds no rows: they are read afresh at the next
    // opening, and freeing them here keeps that opening from waiting on it.
    m_tableView.reset();
    bindGrid(nullptr);
    m_binding.release();
    Datprimaryrs.reset();
    releaseDroppedResults();
}

void RecordForm::storeOnClosing(const QString &label)
{
    const auto recordset = m_binding.recordset();
    if (!recordset)
        return;
    QStringList notStored;
    const QList<widgets::FieldBinding::RefusedText> refused = m_binding.refusedTexts();
    try {
        // A value a box refuses can never be stored: the box gives it back,
        // and what else was typed is stored as at any closing.
        for (const widgets::FieldBinding::RefusedText &text : refused) {
            ScriviLogErrore(label, text.number, text.description);
            notStored << QStringLiteral("Quanto scritto nella casella ") + captionOf(indexOf(text.box))
                             + QStringLiteral(" non è stato salvato: ") + reasonOf(text.description);
            m_binding.giveBack(text.box);
        }
        m_binding.commit();
        if (recordset->editMode() != db::Recordset::EditMode::None)
            recordset->Update();
    } catch (const std::exception &error) {
        platform::BusyCursor::restore();
        ScriviLogErrore(label, error);
        // Once told, the change is dropped: closing is never held up.
        const std::optional<ErrorInfo> refusal = databaseRefusal(error);
        notStored << (refusal ? databaseRefusalText(*refusal) : storeRefusalText(errorInfo(error)));
        dropRefusedChange();
    }
    if (!notStored.isEmpty())
        tellStoreRefusal(notStored.join(QLatin1Char('\r')));
}

RecordForm::StoreOutcome RecordForm::storeTyped(const QString &label)
{
    return storeRecord(m_binding.recordset(), label);
}

RecordForm::StoreOutcome RecordForm::storeRecord(const std::shared_ptr<db::Recordset> &recordset,
                                                 const QString &label)
{
    if (!recordset)
        return StoreOutcome::Stored;
    const bool shown = recordset == m_binding.recordset();
    try {
        if (shown)
            m_binding.commit();
        if (recordset->editMode() != db::Recordset::EditMode::None)
            recordset->Update();
        return StoreOutcome::Stored;
    } catch (const std::exception &error) {
        if (shown && tellRefusedValue(label))
            return StoreOutcome::Kept;
        platform::BusyCursor::restore();
        ScriviLogErrore(label, error);
        // A change the database refuses whatever it is cannot hold anything
        // up: once told, it is dropped and nothing of it is stored later.
        if (const std::optional<ErrorInfo> refusal = databaseRefusal(error)) {
            showDatabaseRefusal(*refusal);
            if (shown)
                dropRefusedChange();
            else
                recordset->CancelUpdate();
            return StoreOutcome::Dropped;
        }
        showStoreRefusal(error);
        return StoreOutcome::Kept;
    }
}

bool RecordForm::tellRefusedValue(const QString &label)
{
    const QList<widgets::FieldBinding::RefusedText> refused = m_binding.refusedTexts();
    if (refused.isEmpty())
        return false;
    platform::BusyCursor::restore();
    ScriviLogErrore(label, refused.first().number, refused.first().description);
    QString text = m_config.refusalLead;
    for (const widgets::FieldBinding::RefusedText &value : refused)
        text += QLatin1Char('\r') + captionOf(indexOf(value.box)) + QStringLiteral(": ") + reasonOf(value.description);
    tellStoreRefusal(text, refused.first().box);
    return true;
}

void RecordForm::tellStoreRefusal(const QString &text, QLineEdit *focus)
{
    tellAfterEvent([this, text] { plainBox(m_config.refusalTitle, text, platform::Icon::Critical); }, focus);
}

// ---------------------------------------------------------------- navigation

void RecordForm::cmdFirst_Click()
{
    navigationStep(NavigationMove::First, QStringLiteral("cmdFirst_Click "));
}

void RecordForm::cmdPrevious_Click()
{
    navigationStep(NavigationMove::Previous, QStringLiteral("cmdPrevious_Click "));
}

void RecordForm::cmdNext_Click()
{
    navigationStep(NavigationMove::Next, QStringLiteral("cmdNext_Click "));
}

void RecordForm::cmdLast_Click()
{
    navigationStep(NavigationMove::Last, QStringLiteral("cmdLast_Click "));
}

void RecordForm::navigationStep(NavigationMove move, const QString &label)
{
    SharedControls &sfondo = m_context.sfondo;
    const QString procedura = QStringLiteral("Procedura ") + m_config.windowName;
    if (m_config.navigationTouchesBackground) {
        if (move == NavigationMove::First || sfondo.errorImageVisible())
            sfondo.setErrorImageVisible(false);
        if (move != NavigationMove::Next)
            sfondo.setErrorImageToolTip(procedura);
        if (move == NavigationMove::Last || move == NavigationMove::Previous)
            sfondo.setMessageLine(QString());
    }
    try {
        const auto recordset = navigatedRecordset();
        if (recordset) {
            m_binding.commit();
            RecordsetCursor cursor(*recordset);
            if (navigate(cursor, move))
                m_context.services.feedback.beep();
        }
        writePositionLabel(m_config.navigationFormat,
                           move == NavigationMove::First ? m_config.firstEmptyText : m_config.moveEmptyText);
        if (m_config.navigationTouchesBackground && move == NavigationMove::First)
            sfondo.setMessageLine(procedura + QStringLiteral(" in esecuzione"));
    } catch (const std::exception &error) {
        platform::BusyCursor::restore();
        ScriviLogErrore(label, error);
        sfondo.setErrorImageVisible(true);
        AggiustaCasini(databaseRefusal(error));
    }
}

void RecordForm::writePositionLabel(PositionFormat format, const QString &emptyText)
{
    const auto recordset = navigatedRecordset();
    const int count = recordset ? recordset->RecordCount() : 0;
    const int position = recordset ? recordset->AbsolutePosition() : 0;
    m_lblStatus->setText(positionLabel(format, position, count, emptyText));
}

void RecordForm::Tasto(int keyCode)
{
    if (keyCode == 13)
        focusNextChild();
}

// ---------------------------------------------------------------- grid

void RecordForm::bindGrid(std::shared_ptr<db::Recordset> recordset)
{
    // A hidden grid takes its rows when it is shown: laying out the rows of
    // a grid nobody sees would only hold up the window's opening.
    m_gridRecordset = std::move(recordset);
    if (!m_gridRecordset || !m_grid->isHidden())
        m_gridModel->setRecordset(m_gridRecordset);
}

void RecordForm::placeGrid(int width)
{
    const int top = m_statusBar->geometry().top() + m_statusBar->height();
    const int height = m_picStatBox->geometry().top() - top;
    m_grid->setGeometry(0, top, width, height);
}

void RecordForm::mnuGriglia_Click()
{
    if (m_grid->isVisible()) {
        m_grid->hide();
        return;
    }
    placeGrid(width());
    bindGrid(Datprimaryrs);
    m_grid->show();
}

void RecordForm::gridPanelCommand()
{
    m_grid->raise();
    if (!KeyMap::isViewMode(m_recordMode))
        return;
    if (m_grid->isVisible()) {
        m_grid->hide();
        return;
    }
    placeGrid(width() - platform::Twips::toPixels(150));
    bindGrid(Datprimaryrs);
    m_grid->show();
    m_grid->setAllowUpdate(false);
}

void RecordForm::MyGriglia_DblClick()
{
    m_grid->hide();
}

void RecordForm::followGrid()
{
    const bool covered = !m_grid->isHidden();
    if (covered == m_body->isHidden())
        return;
    // The keys go on to the grid the user asked for, not to a control
    // hidden under it.
    if (covered && m_body->isAncestorOf(QApplication::focusWidget()))
        m_grid->setFocus(Qt::OtherFocusReason);
    m_body->setVisible(!covered);
}

// ---------------------------------------------------------------- field table

void RecordForm::SettaLenTxt()
{
    if (!m_config.usesFieldTable)
        return;
    if (!m_fieldTable) {
        ScriviLogErrore(QStringLiteral("SettaLenTxt "), NoFieldTable, NoFieldTableText);
        return;
    }
    for (const auto &[index, box] : m_txtFields) {
        // A box that takes no typing needs no limit, which would only cut
        // what its record shows.
        if (takesNoTyping(box))
            continue;
        if (const auto length = fieldTableMaxLength(*m_fieldTable, m_dataFields[index]))
            box->setMaxLength(*length);
    }
}

void RecordForm::AggiustaCasini(const std::optional<ErrorInfo> &storeRefused)
{
    const auto recordset = m_binding.recordset();
    const FieldTable *table = m_config.usesFieldTable && m_fieldTable ? &*m_fieldTable : nullptr;
    // Without a field table the walk can only give up, which would blame
    // the first box: a value a box refuses is told naming that box, and
    // stays typed for the user to correct.
    if (!table && !storeRefused && tellRefusedValue(FitLabel))
        return;
    std::vector<FitBox> boxes;
    for (const auto &[index, box] : m_txtFields) {
        // A box that takes no typing (a record's key) shows what its record
        // holds: there is nothing typed to fit, and its column is never
        // written from it.
        if (takesNoTyping(box))
            continue;
        const QString column = m_dataFields[index];
        int type = 0;
        if (recordset) {
            const int field = recordset->fieldIndex(column);
            if (field >= 0)
                type = recordset->field(field).Type();
        }
        boxes.push_back({index, column, box->text(), type});
    }
    const FitResult result = fitFields(table, boxes);
    if (result.outcome == FitResult::Outcome::GaveUp) {
        // The walk stopped at its first box for want of a table, which
        // names no box the user typed into.
        if (storeRefused)
            giveUpOnDatabase(*storeRefused);
        else
            giveUp(-1, NoFieldTable, NoFieldTableText, {});
        return;
    }
    for (const FitCut &cut : result.cuts) {
        // The field takes the cut text first, so that a refusal leaves the
        // box with all that was typed.
        try {
            if (recordset)
                recordset->field(dataFieldOf(cut.index)).setValue(cut.text);
        } catch (const std::exception &error) {
            const ErrorInfo info = errorInfo(error);
            giveUp(cut.index, info.number, info.description, reasonOf(info.description));
            return;
        }
        QLineEdit *box = TxtFields(cut.index);
        box->setMaxLength(cut.maxLength);
        box->setText(cut.text);
    }
    if (result.outcome == FitResult::Outcome::Stopped) {
        if (QLineEdit *box = TxtFields(result.boxIndex))
            box->setFocus();
        fittingNotice(FitNotice::ExcessTitle, FitNotice::ExcessText, result.icon);
        return;
    }
    if (storeRefused) {
        giveUpOnDatabase(*storeRefused);
        return;
    }
    try {
        m_binding.commit();
        if (recordset && recordset->editMode() != db::Recordset::EditMode::None)
            recordset->Update();
    } catch (const std::exception &error) {
        if (const std::optional<ErrorInfo> refusal = databaseRefusal(error)) {
            giveUpOnDatabase(*refusal);
            return;
        }
        const ErrorInfo info = errorInfo(error);
        const RefusedField refused = refusedField(info.description);
        giveUp(refused.index, info.number, info.description, refused.reason);
    }
}

void RecordForm::giveUpOnDatabase(const ErrorInfo &refusal)
{
    ScriviLogErrore(FitLabel, refusal.number, refusal.description);
    showDatabaseRefusal(refusal);
    dropRefusedChange();
    if (m_config.databaseGiveUpCloses)
        MnuClose_Click();
}

std::optional<ErrorInfo> RecordForm::databaseRefusal(const std::exception &error)
{
    const ErrorInfo info = errorInfo(error);
    if (!db::Error::isDatabaseRefusal(info.number))
        return std::nullopt;
    return info;
}

QString RecordForm::storeRefusalText(const ErrorInfo &error) const
{
    return m_config.refusalLead + QLatin1Char('\r') + errorText(error.number, error.description);
}

QString RecordForm::databaseRefusalText(const ErrorInfo &refusal) const
{
    const auto recordset = m_binding.recordset();
    const QStringList changed = recordset ? recordset->changedFields() : QStringList();
    QString text = storeRefusalText(refusal);
    if (!changed.isEmpty())
        text += (changed.size() == 1 ? QStringLiteral("\rCampo modificato: ") : QStringLiteral("\rCampi modificati: "))
                + changed.join(QStringLiteral(", "));
    return text;
}

void RecordForm::showDatabaseRefusal(const ErrorInfo &refusal)
{
    // The row another program changed or deleted is shown as the file holds
    // it before the box stands over it.
    if (refusal.number == db::Error::RowChanged)
        showFileAfterEvent();
    // The text now: the fields changed are named before the change is dropped.
    tellStoreRefusal(databaseRefusalText(refusal));
}

void RecordForm::showFile()
{
    const auto recordset = navigatedRecordset();
    if (!recordset)
        return;
    try {
        const int id = recordset->fieldIndex(QStringLiteral("ID"));
        const int position = recordset->AbsolutePosition();
        const QVariant key = id >= 0 && !recordset->isBOF() && !recordset->isEOF() && !recordset->isCurrentDeleted()
                                 ? recordset->field(id).Value()
                                 : QVariant();
        recordset->Requery();
        const int count = recordset->RecordCount();
        bool found = false;
        if (!key.isNull() && count > 0) {
            recordset->MoveFirst();
            found = recordset->Find({QStringLiteral("ID"), db::Criterion::Op::Equal, key});
        }
        if (!found && count > 0)
            recordset->setAbsolutePosition(std::clamp(position, 1, count));
    } catch (const std::exception &error) {
        // What could be read stays on show; the next move reads again.
        ScriviLogErrore(QStringLiteral("showFile "), error);
    }
    writePositionLabel(config().navigationFormat, config().moveEmptyText);
}

void RecordForm::dropRefusedChange()
{
    // The record set still holds the record as it read or last stored it,
    // which is what the file holds: reading it again would only wait on the
    // same lock.
    if (const auto recordset = m_binding.recordset())
        recordset->CancelUpdate();
    m_binding.refresh();
}

RecordForm::RefusedField RecordForm::refusedField(const QString &description) const
{
    // The box showing the column named, whichever member's column it shows
    // now; none when the refusal names no column of a box.
    const db::ValueRefusal refusal = db::readValueRefusal(description);
    if (!refusal.field.isEmpty()) {
        for (const auto &[index, box] : m_txtFields) {
            const QString bound = m_binding.fieldOf(box);
            if ((bound.isEmpty() ? m_dataFields.at(index) : bound).compare(refusal.field, Qt::CaseInsensitive) == 0)
                return {index, refusal.reason};
        }
    }
    // A window's own rule for a box (kcal below 0) names no column: the box
    // is the one whose refused text it is.
    for (const widgets::FieldBinding::RefusedText &text : m_binding.refusedTexts()) {
        if (text.description == description)
            return {indexOf(text.box), description};
    }
    return {-1, description};
}

void RecordForm::showStoreRefusal(const std::exception &error)
{
    const ErrorInfo info = errorInfo(error);
    tellStoreRefusal(storeRefusalText(info),
                     TxtFields(refusedField(info.description).index));
}

void RecordForm::fittingNotice(const QString &title, const QString &text, int icon)
{
    platform::ExtendedBoxSpec box;
    box.title = title;
    box.text = text;
    box.captions = {FitNotice::Button};
    box.icon = icon;
    tellAfterEvent([this, box]() mutable {
        box.parent = boxOwner();
        m_context.sfondo.msgBoxEx(box);
    });
}

void RecordForm::giveUp(int index, long number, const QString &description, const QString &reason)
{
    ScriviLogErrore(FitLabel, number, description);
    QString text = FitNotice::GiveUpText;
    if (index >= 0)
        text += QStringLiteral("\rCampo ") + captionOf(index) + QStringLiteral(": ") + reason;
    else if (!reason.isEmpty())
        text += QLatin1Char('\r') + reason;
    fittingNotice(FitNotice::GiveUpTitle, text, FitNotice::GiveUpIcon);
    if (QLineEdit *box = TxtFields(index))
        box->setFocus();
}

// ---------------------------------------------------------------- errors

void RecordForm::ScriviLogErrore(const QString &label, long number, const QString &description)
{
    m_logger.ScriviLogErrore(label, number, description);
}

void RecordForm::ScriviLogErrore(const QString &label, const std::exception &error)
{
    m_logger.ScriviLogErrore(label, error);
}

void RecordForm::mnuLog_Click()
{
    m_logger.showErrorFile();
}

// ---------------------------------------------------------------- keys

void RecordForm::setCommand(FormCommand command, std::function<void()> handler)
{
    m_commands[command] = std::move(handler);
}

void RecordForm::runCommand(FormCommand command)
{
    const auto found = m_commands.find(command);
    if (found != m_commands.end() && found->second)
        found->second();
}

FormState RecordForm::formState() const
{
    FormState state;
    state.mode = m_recordMode;
    state.navigationVisible = m_picStatBox->isVisibleTo(const_cast<RecordForm *>(this));
    state.panelEnabled = [this](FormCommand command) {
        QString text;
        switch (command) {
        case FormCommand::Add: text = QStringLiteral("F5 New"); break;
        case FormCommand::Delete: text = QStringLiteral("F3 Cancella"); break;
        case FormCommand::Modify: text = QStringLiteral("F6 Modifica"); break;
        default: return true;
        }
        const int index = m_statusBar->indexOf(text);
        return index >= 0 && m_statusBar->isPanelEnabled(index);
    };
    return state;
}

bool RecordForm::Form_KeyDown(int keyCode, int modifiers)
{
    return carryOut(m_keyMap.key(keyCode, modifiers, formState()), QStringLiteral("Form_KeyDown "));
}

void RecordForm::StatusBar1_PanelClick(int index)
{
    carryOut(m_keyMap.panel(m_statusBar->text(index), formState()), QStringLiteral("StatusBar1_PanelClick "));
}

bool RecordForm::carryOut(const Dispatch &dispatch, const QString &label)
{
    if (dispatch.kind == Dispatch::Kind::Nothing)
        return false;
    try {
        if (dispatch.kind == Dispatch::Kind::Beep)
            m_context.services.feedback.beep();
        else
            runCommand(dispatch.command);
    } catch (const std::exception &error) {
        platform::BusyCursor::restore();
        ScriviLogErrore(label, error);
    }
    return true;
}

bool RecordForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid) {
        switch (event->type()) {
        case QEvent::Show:
            m_gridModel->setRecordset(m_gridRecordset);
            followGrid();
            break;
        // Shown or hidden while the window is not on show, and hidden
        // before Qt moves the focus off it, so the focus lands on show.
        case QEvent::ShowToParent:
        case QEvent::Hide:
        case QEvent::HideToParent:
            followGrid();
            break;
        default:
            break;
        }
    }
    // A box under the grid given the focus (a refused value named, a box
    // the fitting stops at) is brought on show: the grid gives way, as a
    // double click hides it.
    if (event->type() == QEvent::FocusIn && !m_grid->isHidden() && watched->isWidgetType()
        && m_body->isAncestorOf(static_cast<QWidget *>(watched)))
        m_grid->hide();
    if (event->type() == QEvent::MouseButtonDblClick && watched == m_imgFerlo) {
        ImgFerlo_DblClick();
        return true;
    }
    if (event->type() == QEvent::FocusOut) {
        // Only a move to another control of the window leaves a box: a menu
        // opened, the menu bar taken with Alt or another window shown (a
        // box) keep it the box the user is in, with nothing stored.
        if (!widgets::leavesForAnotherControl(event))
            return platform::Form::eventFilter(watched, event);
        for (const auto &[index, box] : m_txtFields) {
            if (box == watched) {
                TxtFields_LostFocus(index);
                break;
            }
        }
        return platform::Form::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return platform::Form::eventFilter(watched, event);
    auto *widget = static_cast<QWidget *>(watched);
    // The keys the menu bar holds (after Alt or a title's letter) are the
    // bar's: Down opens its menu instead of moving to the next record.
    if (widget->window() != this || !isFormLoaded() || widget == m_menuBar)
        return platform::Form::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // The key map sees every key before the focused control.
    // A key the map takes is not passed on, so that it runs once however
    // far it would travel up the parents; only the whole-table grid over a
    // record set of its own (the diet sheet's) takes it too, so that its
    // arrows move its own rows as well.
    const int code = virtualKey(key->key());
    if (code != 0 && Form_KeyDown(code, modifierMask(int(key->modifiers()))))
        return !(watched == m_grid && m_gridRecordset && m_gridRecordset != navigatedRecordset());
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && watched != this) {
        for (const auto &[index, box] : m_txtFields) {
            if (box == watched) {
                Tasto(13);
                break;
            }
        }
    }
    return platform::Form::eventFilter(watched, event);
}

} // namespace orvia
