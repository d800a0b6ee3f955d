/*
 * Builds the daily diet sheet window and wires it up. The constructor lays out the insert area,
 * the day area, the row and food frames and the member frame. It then attaches input rules to the
 * grams, kcal-per-100 g and day boxes and connects the form commands and menu items to handlers.
 * The builders create boxes through addTxtField and labels through addLabel and keep the widgets
 * in members. The rules read the current row of Datsecondaryrs through valoreRiga, a pick in the
 * dish combo moves Datprimaryrs, and the destructor unregisters the window from both recordsets.
 */
#include "daysheet/FrmOrvia2.h"

#include "daysheet/FrmOrvia2Design.h"
#include "data/AppContext.h"
#include "db/Recordset.h"
#include "foods/RegolaKcal.h"
#include "platform/Formats.h"
#include "widgets/CommandButton.h"
#include "widgets/DataCombo.h"
#include "widgets/FieldBinding.h"
#include "widgets/RecordsetGrid.h"
#include "widgets/RecordsetModel.h"
#include "widgets/StyleIcon.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace orvia {

namespace {

// The row boxes outside the member frame: index, column, label.
struct BoxDesign
{
    int index;
    const char *column;
    const char *label;
};
// Entry order is both the column order in the row frame and part of the Tab order; box 11 holds
// the row ID and has no caption.
constexpr BoxDesign RowBoxes[] = {
    {0, "dataInserimento", "Data"}, {1, "PranzoCenaSpuntino", "Tipo "},  {2, "Piatto", "Piatto"},
    {3, "Alimento", "alimento"},    {5, "KC100gr", "Kcal 100 gr./ml"}, {11, "ID", ""},
};

// The member's boxes: index, member 1's column, its label.
constexpr BoxDesign MemberBoxes[] = {
    {6, "KcNominale", nullptr}, {8, "quantita", nullptr}, {10, "Totale1", nullptr}};
// Paired by position with MemberBoxes: label 9 goes over box 6, label 11 over box 8, label 13 over
// box 10. These are label indices in m_labels, so label 11 and box 11 are different widgets.
constexpr int MemberLabels[] = {9, 11, 13};

// The day text (dd/MM/yyyy) of a day typed as gg/mm/aaaa, read as the day
// of "Inserisci Piatto" is; none for a text that is no real date.
std::optional<QString> testoGiorno(const QVariant &typed)
{
    // Parses and reformats through QDate, so any spelling the parser accepts comes back in the one
    // day format; a text that does not parse gives nullopt.
    const std::optional<QDate> day = platform::Formats::parseDate(typed.toString());
    return day ? std::optional<QString>(platform::Formats::date(*day)) : std::nullopt;
}

QPushButton *printButton(const QString &name, QWidget *parent)
{
    // Command2 and Command14 both come from here: no caption, a save icon from the parent's style
    // and the same tooltip.
    QPushButton *b = widgets::commandButton(name, {}, parent);
    b->setIcon(widgets::styleIcon(*parent, QStyle::SP_DialogSaveButton));
    b->setToolTip(QStringLiteral("stampa Orvia giornaliera"));
    return b;
}

} // namespace

FrmOrvia2::FrmOrvia2(AppContext &context, Avanzamento avanza, QWidget *parent)
    : RecordForm(context, FrmOrvia2Design::config(), parent), m_avanza(std::move(avanza))
{
    // buildUi comes first because the rules below name boxes 0, 5 and 8, which it creates with
    // addTxtField.
    buildUi();
    // Grams, or kcal per 100 g, the kcal cannot follow (below 0, or too
    // large) are refused as letters are: told naming the box, kept typed,
    // never stored.
    fieldBinding().setRule(TxtFields(8), [this](const QVariant &grams) {
        // Box 8 holds the grams; they are checked against the row's current KC100gr, changes typed
        // included.
        return grammiRifiutati(valoreRiga(QStringLiteral("KC100gr")), grams);
    });
    fieldBinding().setRule(TxtFields(5), [this](const QVariant &kc100) {
        // Box 5 holds KC100gr, which one row shares between both members, so a new value is
        // checked against both members' quantity columns.
        return kc100Rifiutate(kc100, valoreRiga(colonnaQuantita(1)), valoreRiga(colonnaQuantita(2)));
    });
    // The row's day is what puts it in a day: only a real day is taken, and
    // kept as the day text every query of the sheet compares (7/3/2021 as
    // 07/03/2021), so no slip sends the row to a day nobody asks for.
    fieldBinding().setRule(
        TxtFields(0),
        [](const QVariant &day) {
            // An empty string accepts the value; any other text is the refusal reason shown for
            // the box.
            return testoGiorno(day) ? QString() : QStringLiteral("non è una data (gg/mm/aaaa).");
        },
        [](const QVariant &day) { return QVariant(testoGiorno(day).value_or(QString())); });
    setMouseTracking(true);
    resize(1000, 720);

    // F5 adds to the day the dish chosen in the insert area; the dish group
    // delete is the sheet's own.
    setCommand(FormCommand::Add, [this] { Command1_Click(); });
    setCommand(FormCommand::Delete, [this] { MnuDelete_Click(); });

    // Menu items are found by object name. A name with no item is skipped, and each item found has
    // its triggered signal call its member handler.
    const std::pair<const char *, void (FrmOrvia2::*)()> items[] = {
        {"mnuPiatto", &FrmOrvia2::mnuPiatto_Click},
        {"mnuSostituisci", &FrmOrvia2::mnuSostituisci_Click},
        {"mnuCancellaAlimento", &FrmOrvia2::mnuCancellaAlimento_Click},
        {"mnucancellagiorno", &FrmOrvia2::mnucancellagiorno_Click},
        {"mnuPiattiKcal", &FrmOrvia2::mnuPiattiKcal_Click},
        {"mnuarchivio", &FrmOrvia2::mnuarchivio_Click},
        {"MnuHelp", &FrmOrvia2::MnuHelp_Click},
    };
    for (const auto &[name, handler] : items) {
        if (QAction *action = menuItem(QString::fromLatin1(name)))
            connect(action, &QAction::triggered, this, [this, handler = handler] { (this->*handler)(); });
    }
}

FrmOrvia2::~FrmOrvia2()
{
    // Both recordsets are shared pointers and can outlive the window, so it unregisters as their
    // listener before it goes; a null pointer is skipped.
    if (Datsecondaryrs)
        Datsecondaryrs->removeListener(this);
    if (Datprimaryrs)
        Datprimaryrs->removeListener(this);
}

FrmOrvia2 &FrmOrvia2::ref(AppContext &context, Avanzamento avanza)
{
    // The factory lambda runs only when the registry has no window yet, so avanza takes effect on
    // that first creation only.
    return context.services.forms.ref<FrmOrvia2>([&] { return new FrmOrvia2(context, std::move(avanza)); });
}

QRadioButton *FrmOrvia2::Option1(int index) const
{
    // Only indices 0 and 1 exist; any other index gives nullptr instead of reading outside
    // m_option1.
    return index == 0 || index == 1 ? m_option1[index] : nullptr;
}

QLabel *FrmOrvia2::LbLabel(int index) const
{
    const auto found = m_labels.find(index);
    return found == m_labels.end() ? nullptr : found->second;
}

QComboBox *FrmOrvia2::DataCombo2() const
{
    return m_dataCombo2;
}

QString FrmOrvia2::giornoScelto() const
{
    return m_dataCombo2->currentText();
}

QVariant FrmOrvia2::valoreRiga(const QString &column) const
{
    // Gives Null when there is no recordset, when the cursor is before the first or after the last
    // row, or when the row is deleted, so the rules then judge against Null.
    if (!Datsecondaryrs || Datsecondaryrs->isBOF() || Datsecondaryrs->isEOF() || Datsecondaryrs->isCurrentDeleted())
        return {};
    const int field = Datsecondaryrs->fieldIndex(column);
    return field < 0 ? QVariant() : Datsecondaryrs->field(field).Value();
}

QLabel *FrmOrvia2::addLabel(int index, const QString &caption, QWidget *parent)
{
    auto *label = new QLabel(caption, parent);
    // The object name follows the pattern LbLabel(n); adding the same index twice replaces the map
    // entry with the new label.
    label->setObjectName(QStringLiteral("LbLabel(%1)").arg(index));
    m_labels[index] = label;
    return label;
}

// ---------------------------------------------------------------- layout

void FrmOrvia2::buildUi()
{
    // From top to bottom come the insert area, the day area, the row frame beside the food frame,
    // the member frame, then Label5 and LogoEmail. The member frame's stretch of 1 gives it the
    // spare height.
    auto *layout = new QVBoxLayout(body());
    layout->addWidget(buildInsertArea());
    layout->addWidget(buildDayArea());

    auto *middle = new QHBoxLayout;
    middle->addWidget(buildRowFrame());
    // Unlike the other frame builders, buildFoodFrame does not set its member, so m_frame2 is
    // assigned here.
    m_frame2 = buildFoodFrame();
    middle->addWidget(m_frame2);
    layout->addLayout(middle);
    layout->addWidget(buildMemberFrame(), 1);

    m_label5 = new QLabel(body());
    m_label5->setObjectName(QStringLiteral("Label5"));
    m_label5->setWordWrap(true);
    m_label5->hide();
    layout->addWidget(m_label5);

    m_logoEmail = new QLabel(body());
    m_logoEmail->setObjectName(QStringLiteral("LogoEmail"));
    layout->addWidget(m_logoEmail);
    // Runs last, because the Tab chain links widgets that the builders above must already have
    // created.
    ordineTab();
}

void FrmOrvia2::ordineTab()
{
    // The chain runs through the insert area, then the day area, then the row boxes in RowBoxes
    // order, the food frame, the grid and the member boxes, then the totals and the member
    // buttons.
    QList<QWidget *> chain = {m_text1,  m_combo1,     m_dataCombo1,  m_command1, m_dataCombo2, m_command6,
                              m_check1, m_option1[0], m_option1[1], m_command2, m_command14};
    for (const BoxDesign &design : RowBoxes)
        chain << TxtFields(design.index);
    chain << m_combo2 << m_command3 << m_command4 << m_grid2;
    for (const BoxDesign &design : MemberBoxes)
        chain << TxtFields(design.index);
    chain << m_text2 << m_text3 << m_command12 << m_command13;
    // The totals and the navigation buttons take the focus from the
    // keyboard only: a click on them leaves the focus where it is.
    for (QLineEdit *total : {m_text2, m_text3})
        total->setFocusPolicy(Qt::TabFocus);
    for (const char *name : {"cmdFirst", "cmdPrevious", "cmdNext", "cmdLast"}) {
        // Each navigation button must exist in picStatBox: findChild gives nullptr for a missing
        // name, and the pointer is used at once.
        auto *navigation = picStatBox()->findChild<QPushButton *>(QString::fromLatin1(name));
        navigation->setFocusPolicy(Qt::TabFocus);
        chain << navigation;
    }
    for (int i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

QWidget *FrmOrvia2::buildInsertArea()
{
    auto *area = new QWidget(body());
    auto *grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);

    m_text1 = new QLineEdit(area);
    m_text1->setObjectName(QStringLiteral("text1"));
    m_combo1 = new QComboBox(area);
    m_combo1->setObjectName(QStringLiteral("Combo1"));
    m_combo1->setEditable(true);
    m_combo1->addItems({QStringLiteral("Colazione"), QStringLiteral("Spuntino"), QStringLiteral("Pranzo"),
                        QStringLiteral("Cena")});
    m_combo1->setCurrentText(QStringLiteral("Colazione"));
    m_dataCombo1 = new widgets::DataCombo(area);
    m_dataCombo1->setObjectName(QStringLiteral("DataCombo1"));
    m_dataCombo1->setEditable(true);
    // Text typed into the dish box is not added to its list as a new item.
    m_dataCombo1->setInsertPolicy(QComboBox::NoInsert);
    m_command1 = widgets::commandButton(QStringLiteral("Command1"), QStringLiteral("Inserisci Piatto"), area);
    m_command1->setToolTip(QStringLiteral("Inserisce un nuovo menu nel giorno prescelto"));

    const std::pair<const char *, QWidget *> fields[] = {
        {"Data Inserimento", m_text1}, {"Tipo", m_combo1}, {"Piatti \\Menu", m_dataCombo1}};
    // Captions go in row 0 over their fields in row 1. After the three fields, column is 3, so
    // Command1 sits in column 3 and the dish box in column 2 takes the spare width.
    int column = 0;
    for (const auto &[caption, field] : fields) {
        auto *label = new QLabel(QString::fromUtf8(caption), area);
        label->setBuddy(field);
        grid->addWidget(label, 0, column);
        grid->addWidget(field, 1, column);
        ++column;
    }
    grid->setColumnStretch(2, 1);
    grid->addWidget(m_command1, 1, column);

    connect(m_combo1, &QComboBox::activated, this, [this] { Combo1_Change(); });
    connect(m_command1, &QPushButton::clicked, this, &FrmOrvia2::Command1_Click);
    connect(m_dataCombo1, &QComboBox::activated, this, [this](int index) {
        // The dish list follows the dish chosen, so the search and the
        // export see it as the current dish.
        if (Datprimaryrs && index >= 0 && index < Datprimaryrs->RecordCount())
            Datprimaryrs->setAbsolutePosition(index + 1);
    });
    return area;
}

QWidget *FrmOrvia2::buildDayArea()
{
    auto *area = new QWidget(body());
    auto *row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);

    auto *label9 = new QLabel(QStringLiteral("Cambia Data"), area);
    label9->setObjectName(QStringLiteral("Label9"));
    auto *caption = new QLabel(QStringLiteral("Ricerca per data"), area);
    m_dataCombo2 = new widgets::DayCombo(area);
    m_dataCombo2->setObjectName(QStringLiteral("DataCombo2"));
    m_dataCombo2->setEditable(true);
    m_dataCombo2->setInsertPolicy(QComboBox::NoInsert);
    m_dataCombo2->setToolTip(QStringLiteral("Tabella SCHEDAPRANZO"));
    caption->setBuddy(m_dataCombo2);
    m_command6 = widgets::commandButton(QStringLiteral("Command6"), {}, area);
    m_check1 = new QCheckBox(QStringLiteral("Aggiusta Automaticamente"), area);
    m_check1->setObjectName(QStringLiteral("Check1"));
    m_option1[0] = new QRadioButton(QStringLiteral("HTML"), area);
    m_option1[0]->setObjectName(QStringLiteral("Option1(0)"));
    m_option1[0]->setToolTip(QStringLiteral("Formato Stampa in HTML"));
    m_option1[1] = new QRadioButton(QStringLiteral("TXT"), area);
    m_option1[1]->setObjectName(QStringLiteral("Option1(1)"));
    m_option1[1]->setToolTip(QStringLiteral("Formato Stampa in TXT"));
    m_option1[0]->setChecked(true);
    m_command2 = printButton(QStringLiteral("Command2"), area);
    m_command14 = printButton(QStringLiteral("Command14"), area);
    m_command14->hide();

    for (QWidget *widget : std::initializer_list<QWidget *>{label9, caption, m_dataCombo2, m_command6, m_check1,
                                                              m_option1[0], m_option1[1], m_command2, m_command14})
        row->addWidget(widget);
    row->addStretch(1);

    // Choosing a different item in the list emits both currentTextChanged and activated, so one
    // pick reaches both handlers.
    connect(m_dataCombo2, &QComboBox::currentTextChanged, this, [this] { DataCombo2_Change(); });
    connect(m_dataCombo2, &QComboBox::activated, this, [this] { DataCombo2_Click(); });
    connect(m_command6, &QPushButton::clicked, this, &FrmOrvia2::Command6_Click);
    // Unlike clicked, toggled also fires when the box is checked from code, so Check1_Click runs
    // then too.
    connect(m_check1, &QCheckBox::toggled, this, [this] { Check1_Click(); });
    for (int i = 0; i < 2; ++i)
        connect(m_option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    connect(m_command2, &QPushButton::clicked, this, &FrmOrvia2::Command2_Click);
    connect(m_command14, &QPushButton::clicked, this, &FrmOrvia2::Command14_Click);
    return area;
}

QGroupBox *FrmOrvia2::buildRowFrame()
{
    m_frame1 = new QGroupBox(QStringLiteral("Kc100gr"), body());
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    m_frame1->setMouseTracking(true);
    auto *grid = new QGridLayout(m_frame1);
    int column = 0;
    for (const BoxDesign &design : RowBoxes) {
        // Each entry becomes a caption over its box, with column k holding entry k. The box is
        // moved into the frame so that the frame's grid lays it out.
        QLineEdit *box = addTxtField(design.index, QString::fromLatin1(design.column));
        box->setParent(m_frame1);
        auto *label = new QLabel(QString::fromUtf8(design.label), m_frame1);
        label->setBuddy(box);
        grid->addWidget(label, 0, column);
        grid->addWidget(box, 1, column);
        ++column;
    }
    // The key identifies the row; it is shown, never typed.
    TxtFields(11)->setReadOnly(true);
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(3, 1);
    return m_frame1;
}

QGroupBox *FrmOrvia2::buildMemberFrame()
{
    m_frame3 = new QGroupBox(body());
    m_frame3->setObjectName(QStringLiteral("Frame3"));
    auto *grid = new QGridLayout(m_frame3);

    m_grid2 = new widgets::RecordsetGrid(m_frame3);
    m_grid2->setObjectName(QStringLiteral("TDBGrid2"));
    m_model2 = new widgets::RecordsetModel(nullptr, this);
    // Read-only both in the model and, below, in the grid, so the sheet rows cannot be edited in
    // the grid cells.
    m_model2->setReadOnly(true);
    // A row chosen in the grid becomes the current row: what was typed into
    // the boxes is taken first, as a navigation step takes it.
    m_model2->setMoveGuard([this] { fieldBinding().commit(); });
    m_grid2->setRecordsetModel(m_model2);
    m_grid2->setAllowUpdate(false);
    grid->addWidget(m_grid2, 0, 0, 6, 1);

    // Entry i pairs MemberBoxes[i] with label MemberLabels[i] in grid column 1 + i: box 6 goes
    // under label 9 in column 1, and box 10 under label 13 in column 3.
    for (int i = 0; i < 3; ++i) {
        const BoxDesign &design = MemberBoxes[i];
        QLabel *label = addLabel(MemberLabels[i], {}, m_frame3);
        QLineEdit *box = addTxtField(design.index, QString::fromLatin1(design.column));
        box->setParent(m_frame3);
        label->setBuddy(box);
        grid->addWidget(label, 0, 1 + i);
        grid->addWidget(box, 1, 1 + i);
    }
    // The kcal follow the grams and the kcal per 100 g by the kcal rule: the
    // program writes them.
    TxtFields(10)->setReadOnly(true);

    m_label1 = new QLabel(m_frame3);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_text2 = new QLineEdit(m_frame3);
    m_text2->setObjectName(QStringLiteral("Text2"));
    m_text3 = new QLineEdit(m_frame3);
    m_text3->setObjectName(QStringLiteral("Text3"));
    // Both totals are read-only and share grid cell (3,1); Text3 starts hidden, so Text2 is the
    // one on show.
    for (QLineEdit *total : {m_text2, m_text3})
        total->setReadOnly(true);
    m_text3->hide();
    grid->addWidget(m_label1, 2, 1);
    grid->addWidget(m_text2, 3, 1);
    grid->addWidget(m_text3, 3, 1);

    auto *panel = new QGridLayout;
    // The per-meal panel holds four pairs, a name label beside a kcal label: 7 with 20, 16 with
    // 21, 17 with 22 and 18 with 23. The panel spans rows 2-3 and columns 2-3 of the frame grid.
    for (int i = 0; i < 4; ++i) {
        panel->addWidget(addLabel(MealNameLabels[i], {}, m_frame3), i, 0);
        panel->addWidget(addLabel(MealKcalLabels[i], {}, m_frame3), i, 1);
    }
    grid->addLayout(panel, 2, 2, 2, 2);

    m_command12 = widgets::commandButton(QStringLiteral("Command12"), {}, m_frame3);
    m_command13 = widgets::commandButton(QStringLiteral("Command13"), {}, m_frame3);
    grid->addWidget(m_command12, 4, 1);
    grid->addWidget(m_command13, 4, 2);
    grid->setColumnStretch(0, 1);

    connect(m_command12, &QPushButton::clicked, this, &FrmOrvia2::Command12_Click);
    connect(m_command13, &QPushButton::clicked, this, &FrmOrvia2::Command13_Click);
    return m_frame3;
}

QGroupBox *FrmOrvia2::buildFoodFrame()
{
    auto *frame = new QGroupBox(QStringLiteral("  **  Sostituisci alimento  ** "), body());
    frame->setObjectName(QStringLiteral("Frame2"));
    auto *row = new QHBoxLayout(frame);
    m_combo2 = new QComboBox(frame);
    m_combo2->setObjectName(QStringLiteral("Combo2"));
    m_combo2->setEditable(true);
    m_combo2->setInsertPolicy(QComboBox::NoInsert);
    m_command3 = widgets::commandButton(QStringLiteral("Command3"), QStringLiteral("Sostituisci Alimento"), frame);
    m_command4 = widgets::commandButton(QStringLiteral("Command4"), QStringLiteral("Annulla"), frame);
    row->addWidget(m_combo2, 1);
    row->addWidget(m_command3);
    row->addWidget(m_command4);
    frame->hide();
    connect(m_command3, &QPushButton::clicked, this, &FrmOrvia2::Command3_Click);
    connect(m_command4, &QPushButton::clicked, this, &FrmOrvia2::Command4_Click);
    return frame;
}

} // namespace orvia
