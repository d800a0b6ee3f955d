/*
 * Builds and drives the menu generation window. The constructor lays out, in twips converted to
 * pixels, two frames on the same rectangle: the settings panel (Frame1) and the review panel
 * (Frame2). mostraPannello shows one of them and hides the other. formLoad resets the controls,
 * opens the dish pools, fills the dates and restores the saved settings, and formUnload releases
 * the grid's recordset and the pools. The generation range boxes (Text1, Text2) and the review
 * range boxes (Text3, Text4) mirror each other through Text12_Change and Text34_Change, with
 * m_copiaIntervallo stopping the echo. The progress helpers size a green label inside its box.
 */
#include "menugen/GeneraMenu.h"

#include "data/AppContext.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "menugen/CheckLog.h"
#include "menugen/Course.h"
#include "menugen/DateRange.h"
#include "menugen/MenuGenerator.h"
#include "menugen/Period.h"
#include "platform/FileError.h"
#include "platform/Formats.h"
#include "platform/Twips.h"
#include "widgets/RecordsetGrid.h"
#include "widgets/RecordsetModel.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace orvia {

namespace {

using platform::Twips::toPixels;

// The client area, in twips; both panels fill it.
constexpr int ClientWidth = 10500;
constexpr int ClientHeight = 6600;

// Sets the object name as well as the geometry, so stylesheets keyed on `#name` (as picture and
// Picture1 use) find the widget.
template<class W>
W *place(W *widget, const char *name, int left, int top, int width, int height)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(toPixels(left, top, width, height));
    return widget;
}

// Unlike place, gives the caption no object name; a caller that needs one sets it afterwards, as
// the frequency captions do.
QLabel *label(QWidget *parent, const QString &text, int left, int top, int width, int height)
{
    auto *caption = new QLabel(text, parent);
    caption->setGeometry(toPixels(left, top, width, height));
    return caption;
}

// The panels' decorative picture: a soft band of colour.
void picture(QWidget *parent, const char *name, int left, int top, int width, int height)
{
    // The stylesheet selector is built from the same name the widget receives, so the gradient
    // applies to this label only.
    auto *image = place(new QLabel(parent), name, left, top, width, height);
    image->setStyleSheet(QStringLiteral("QLabel#%1 { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, "
                                        "stop:0 #fdf3d8, stop:1 #e7c98a); border: 1px solid #b89a5a; }")
                             .arg(QString::fromLatin1(name)));
}

// The course rows of the settings panel, top to bottom.
constexpr std::array<Course, 5> CourseRows{Course::PiattoUnico, Course::PaninoPizza, Course::PastaMinestra,
                                           Course::Pesce, Course::Carne};
// The frequency each row's boxes hold at every load.
const std::array<QString, 5> FrequencyAtLoad{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("7"),
                                             QStringLiteral("1"), QStringLiteral("1")};

Meal mealOf(int meal)
{
    // Index 0 is lunch; any other index is dinner.
    return meal == 0 ? Meal::Lunch : Meal::Dinner;
}

// Sets the text only when it differs, so a box being typed in keeps its
// cursor and no change is announced for nothing.
void setTextIfDifferent(QLineEdit *box, const QString &text)
{
    if (box->text() != text)
        box->setText(text);
}

} // namespace

GeneraMenu::GeneraMenu(AppContext &ctx, std::function<void()> apriAnagrafica, QWidget *parent)
    : platform::Form(parent), m_ctx(ctx), m_apriAnagrafica(std::move(apriAnagrafica))
{
    setObjectName(QStringLiteral("GeneraMenu"));
    setWindowTitle(Titolo);

    // A fixed-size layout around a fixed-size area pins the window to the client area plus its
    // menu bar, so it cannot be resized.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto *area = new QWidget(this);
    area->setFixedSize(toPixels(ClientWidth), toPixels(ClientHeight));
    layout->addWidget(area);

    // Both frames cover the whole client area at the origin and are stacked; only visibility
    // decides which one the user sees.
    m_frame1 = place(new QFrame(area), "Frame1", 0, 0, ClientWidth, ClientHeight);
    m_frame2 = place(new QFrame(area), "Frame2", 0, 0, ClientWidth, ClientHeight);
    for (QFrame *frame : {m_frame1, m_frame2})
        frame->setFrameShape(QFrame::StyledPanel);
    // The menu is built after the panels and relies on the layout created above, which setMenuBar
    // needs.
    buildSettingsPanel();
    buildReviewPanel();
    buildMenu();
    // The settings panel is the one left showing when the window first appears.
    m_frame2->hide();
}

void GeneraMenu::buildSettingsPanel()
{
    QFrame *f = m_frame1;
    picture(f, "Image1", 8640, 120, 1680, 1560);

    label(f, QStringLiteral("Genero nuovi menu a partire dalla data"), 240, 120, 3900, 255);
    m_text1 = place(new QLineEdit(f), "Text1", 240, 390, 1500, 315);
    label(f, QStringLiteral("A finire con la data"), 240, 810, 3900, 255);
    m_text2 = place(new QLineEdit(f), "Text2", 240, 1080, 1500, 315);
    // Both boxes share one handler, so every keystroke in either range box is mirrored into the
    // review range.
    connect(m_text1, &QLineEdit::textChanged, this, &GeneraMenu::Text12_Change);
    connect(m_text2, &QLineEdit::textChanged, this, &GeneraMenu::Text12_Change);

    const QString periods[3] = {QStringLiteral("Settimana"), QStringLiteral("Mensile"), QStringLiteral("Annuale")};
    for (int i = 0; i < 3; ++i) {
        m_periodo[i] = new QRadioButton(periods[i], f);
        m_periodo[i]->setObjectName(QStringLiteral("Periodo(%1)").arg(i));
        m_periodo[i]->setGeometry(toPixels(4320, 240 + i * 390, 1800, 300));
        // The button's index is passed as is and cast to Period, so the order of the three
        // captions decides which period each one selects.
        connect(m_periodo[i], &QRadioButton::clicked, this, [this, i] { Periodo_Click(i); });
    }

    m_check10 = place(new QCheckBox(QStringLiteral("Solo Preferiti"), f), "Check10", 6360, 240, 2160, 300);
    m_check10->setToolTip(QStringLiteral("Verra creato un menu solamente con i piatti preferiti"));

    const int columnLeft[2] = {240, 5040};
    label(f, QStringLiteral("A pranzo vuoi mangiare"), columnLeft[0], 1800, 2700, 255);
    label(f, QStringLiteral("A Cena vuoi mangiare"), columnLeft[1], 1800, 2700, 255);
    for (int meal = 0; meal < 2; ++meal) {
        QLabel *frequency = label(f, QStringLiteral("Frequenza"), columnLeft[meal] + 2880, 1800, 1200, 255);
        frequency->setObjectName(QStringLiteral("LabelFrequenza(%1)").arg(meal));
        frequency->setToolTip(QStringLiteral("Frequenza settimanale"));
        for (int row = 0; row < 5; ++row) {
            const int top = 2130 + row * 405;
            const Course course = CourseRows[static_cast<size_t>(row)];
            auto *box = new QCheckBox(courseCaption(course), f);
            // The name joins "Check" with the code of the meal and course, so each of the ten
            // boxes gets its own name.
            box->setObjectName(QStringLiteral("Check") + courseCode(mealOf(meal), course));
            box->setGeometry(toPixels(columnLeft[meal], top, 2700, 300));
            // The box itself is captured, so courseToggled can find which meal's row it belongs
            // to.
            connect(box, &QCheckBox::toggled, this, [this, box](bool ticked) { courseToggled(box, ticked); });
            m_courses[meal][row] = box;

            // Frequency boxes are numbered meal by meal: dinner (1) with Pesce (row 3) is Freq(8).
            const int index = meal * 5 + row;
            m_freq[index] = new QLineEdit(f);
            m_freq[index]->setObjectName(QStringLiteral("Freq(%1)").arg(index));
            m_freq[index]->setGeometry(toPixels(columnLeft[meal] + 2880, top, 600, 300));
        }
    }

    m_check12 = place(new QCheckBox(QStringLiteral("Sincronizza sempre le eccedenze delle  Kcal dei menu, dopo la "
                                                   "creazione dei Menu "),
                                    f),
                      "Check12", 240, 4260, 9600, 300);

    auto *command1 =
        place(new QPushButton(QStringLiteral("Crea Menu provvisori"), f), "Command1", 240, 4800, 3000, 495);
    // With auto-default off, Enter typed in a date box does not press this button in the dialog.
    command1->setAutoDefault(false);
    command1->setToolTip(QStringLiteral("Tabelle 'SOSTITUISCI', 'MENU', 'SCHEDAPRANZO', 'PIATTI' "));
    connect(command1, &QPushButton::clicked, this, &GeneraMenu::Command1_Click);

    label(f, QStringLiteral("Inserisce nella tabella MENU i dati relativi ai menu giornalieri creati"), 240, 5700,
          9600, 255);
}

void GeneraMenu::buildReviewPanel()
{
    QFrame *f = m_frame2;
    label(f, QStringLiteral("Visualizza dalla data :"), 240, 165, 2040, 255);
    m_text3 = place(new QLineEdit(f), "Text3", 2280, 120, 1440, 315);
    label(f, QStringLiteral("a"), 3840, 165, 240, 255);
    m_text4 = place(new QLineEdit(f), "Text4", 4140, 120, 1440, 315);
    connect(m_text3, &QLineEdit::textChanged, this, &GeneraMenu::Text34_Change);
    connect(m_text4, &QLineEdit::textChanged, this, &GeneraMenu::Text34_Change);

    m_command2 = place(new QPushButton(f), "Command2", 5760, 75, 4560, 405);
    m_command2->setAutoDefault(false);
    connect(m_command2, &QPushButton::clicked, this, &GeneraMenu::Command2_Click);

    auto *grid = place(new widgets::RecordsetGrid(f), "TDBGrid1", 240, 600, 10080, 5280);
    // Edits are refused both by the grid and, at 491, by its model.
    grid->setAllowUpdate(false);
    // The model starts with no recordset; bindGrid gives it one.
    m_model = new widgets::RecordsetModel(nullptr, this);
    m_model->setReadOnly(true);
    grid->setRecordsetModel(m_model);

    // The box is LarghezzaBox (4905) twips wide, and the bar inside it starts at 105. Because the
    // bar is a child of the box, any overshoot is clipped.
    m_picture1 = place(new QFrame(f), "Picture1", 240, 6060, LarghezzaBox, 195);
    m_picture1->setStyleSheet(QStringLiteral("QFrame#Picture1 { background: white; border: 1px solid gray; }"));
    m_label5 = place(new QLabel(m_picture1), "Label5", 0, 0, LarghezzaInizialeBarra, 195);
    m_label5->setStyleSheet(QStringLiteral("background: #00c000;"));
    // The box and its bar stay hidden until compiling starts.
    mostraProgresso(false);

    picture(f, "Image2", 8640, 5940, 1680, 480);
}

void GeneraMenu::buildMenu()
{
    auto *bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("MenuBar"));
    // Handing the bar to the layout places it above the client area without shrinking that area.
    layout()->setMenuBar(bar);

    QMenu *elabora = bar->addMenu(QStringLiteral("Elaborazione Orvia"));
    elabora->setObjectName(QStringLiteral("mnuElabora"));
    // Adds one item to the Elaborazione menu, named for lookup, with its handler bound to this
    // window.
    auto item = [&](const char *name, const QString &caption, auto handler) {
        QAction *action = elabora->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, handler);
    };
    // An empty opener leaves the item doing nothing.
    item("mnuAnagrafica", QStringLiteral("Anagrafica"), [this] {
        if (m_apriAnagrafica)
            m_apriAnagrafica();
    });
    elabora->addSeparator();
    item("mnuCrea", QStringLiteral("Crea Menu  (Setta Valori Default)"), [this] { mnuCrea_Click(); });
    elabora->addSeparator();
    item("mnuVisualizza", QStringLiteral("Visualizza Menu generati"), [this] { mnuVisualizza_Click(); });
    item("mnuGenera", QStringLiteral("Genera nuovo calendario di Menu"), [this] { mnuGenera_Click(); });
    item("MnukcCalcolo", QStringLiteral("Calcolo KCal in HTML"), [this] { MnukcCalcolo_Click(); });
    elabora->addSeparator();
    item("mnuPreferiti", QStringLiteral("Preferiti"), [this] { mnuPreferiti_Click(); });

    QAction *exit = bar->addAction(QStringLiteral("Esci"));
    exit->setObjectName(QStringLiteral("mnuEsci"));
    // Esci closes the window as a rejected dialog.
    connect(exit, &QAction::triggered, this, &QDialog::reject);
}

void GeneraMenu::formLoad()
{
    // Every control starts as drawn; the pools, dates and settings are read anew.
    setWindowTitle(Titolo);
    mostraProgresso(false);
    setLarghezzaBarra(LarghezzaInizialeBarra);
    m_check10->setChecked(false);
    // `i % 5` gives the row, so both meals get the same defaults: 7 for Pasta - Minestra and 1 for
    // every other course.
    for (int i = 0; i < 10; ++i)
        m_freq[i]->setText(FrequencyAtLoad[static_cast<size_t>(i % 5)]);

    // The pools are read before the dates, so a database failure is reported once, before any date
    // handling.
    leggiPool();

    // Filling the start date fires Text12_Change, which copies it into the review range.
    m_text1->setText(platform::Formats::date(m_ctx.services.clock.today()));
    m_periodo[0]->setChecked(true);
    // A programmatic setChecked does not emit clicked, so the handler is called directly to fill
    // the end date for the weekly period.
    Periodo_Click(0);
    // The review range follows even when the dates were already there.
    Text12_Change();

    // Runs after the frequency defaults are set, and clears the course boxes itself before ticking
    // the saved ones.
    restoreSettings();
    mostraPannello(m_frame1, m_frame2);
}

void GeneraMenu::leggiPool()
{
    // DishPools::open returns only once every pool is open, so after a throw m_pools would still
    // hold whatever it had before. Hence the explicit reset to empty pools at 561.
    try {
        m_pools = DishPools::open(*m_ctx.CnAzienda);
    } catch (const db::Error &error) {
        m_pools = {};
        avvisoDatabase(QStringLiteral("Lettura dei piatti"), error);
    }
}

void GeneraMenu::formUnload()
{
    // Unbinding lets the model drop its hold on the last recordset before the pools are emptied.
    bindGrid(nullptr);
    m_pools = {};
}

void GeneraMenu::restoreSettings()
{
    // Every box starts unticked, so when the settings file cannot be read, no course is chosen and
    // Check12 stays off.
    for (const auto &meal : m_courses) {
        for (QCheckBox *box : meal)
            box->setChecked(false);
    }
    m_check12->setChecked(false);
    MenuSettings settings;
    try {
        settings = CheckLog::read(m_ctx.services.folder);
    } catch (const platform::FileError &error) {
        avviso(QStringLiteral("Impostazioni dei menu non lette, restano quelle di partenza: %1").arg(error.message()));
        return;
    }
    const Course courses[2] = {settings.lunch, settings.dinner};
    for (int meal = 0; meal < 2; ++meal) {
        for (size_t row = 0; row < CourseRows.size(); ++row) {
            // Only a saved course that matches one of the five rows ticks a box, so Course::None
            // ticks nothing. Each tick runs courseToggled, which clears the rest of that meal.
            if (CourseRows[row] == courses[meal])
                m_courses[meal][row]->setChecked(true);
        }
    }
    m_check12->setChecked(settings.synchronise);
}

void GeneraMenu::nascondiPannelli()
{
    m_frame1->hide();
    m_frame2->hide();
}

void GeneraMenu::mostraPannello(QFrame *shown, QFrame *hidden)
{
    // The shown frame is moved back to the origin, then shown, and the other one is hidden.
    shown->move(0, 0);
    shown->show();
    hidden->hide();
}

void GeneraMenu::mnuCrea_Click()
{
    mostraPannello(m_frame1, m_frame2);
}

void GeneraMenu::Periodo_Click(int index)
{
    // A start that reads as a date fills the end box with the period's end, which in turn fires
    // Text12_Change.
    if (const auto end = periodEnd(static_cast<Period>(index), m_text1->text())) {
        m_text2->setText(*end);
        return;
    }
    // Not a date: say so in the words the range reader uses for a start.
    const auto parsed = DateRange::parse(m_text1->text(), m_text1->text());
    if (const auto *error = std::get_if<QString>(&parsed))
        avviso(*error);
}

void GeneraMenu::courseToggled(QCheckBox *box, bool ticked)
{
    // Unticking does nothing, so a meal may be left with no course; the others' own unticks also
    // return here, so nothing recurses.
    if (!ticked)
        return;
    for (const auto &meal : m_courses) {
        // Only the meal that holds the ticked box is touched; the other meal's choice stays as it
        // is.
        if (std::find(meal.begin(), meal.end(), box) == meal.end())
            continue;
        for (QCheckBox *other : meal) {
            if (other != box)
                other->setChecked(false);
        }
    }
}

MealRequest GeneraMenu::mealRequest(int meal) const
{
    // The first ticked row wins, paired with its frequency box at `meal * 5 + row`. With no row
    // ticked, a default MealRequest is returned.
    for (size_t row = 0; row < CourseRows.size(); ++row) {
        if (m_courses[meal][row]->isChecked())
            return {CourseRows[row], m_freq[meal * CourseRows.size() + row]->text()};
    }
    return {};
}

void GeneraMenu::Text12_Change()
{
    // While the flag is set, the textChanged signals raised by writing Text3 and Text4 reach
    // Text34_Change and return at once, so nothing is copied back and no review runs.
    m_copiaIntervallo = true;
    setTextIfDifferent(m_text3, m_text1->text());
    setTextIfDifferent(m_text4, m_text2->text());
    // The delete button's caption names the range it will delete: "Cancella Blocco", the start
    // text, " al ", the end text.
    m_command2->setText(QStringLiteral("Cancella Blocco ") + m_text1->text() + QStringLiteral(" al ")
                        + m_text2->text());
    m_copiaIntervallo = false;
}

void GeneraMenu::Text34_Change()
{
    // Returns during Text12_Change's copy. A user edit is copied back into the generation boxes,
    // where setTextIfDifferent keeps the echo from rewriting the review boxes, and then the range
    // is reviewed.
    if (m_copiaIntervallo)
        return;
    setTextIfDifferent(m_text1, m_text3->text());
    setTextIfDifferent(m_text2, m_text4->text());
    mnuVisualizza_Click();
}

void GeneraMenu::bindGrid(const std::shared_ptr<db::Recordset> &recordset)
{
    // A null recordset clears the grid.
    m_model->setRecordset(recordset);
}

void GeneraMenu::mostraProgresso(bool visible)
{
    m_label5->setVisible(visible);
    m_picture1->setVisible(visible);
}

void GeneraMenu::setLarghezzaBarra(int twips)
{
    m_larghezzaBarra = twips;
    // Keeps the label's height and changes only its width, converted from twips.
    m_label5->resize(toPixels(twips), m_label5->height());
}

void GeneraMenu::avanzaProgresso()
{
    // From 105 the bar grows by 350 until it reaches or passes the box's 4905: 4655 becomes 5005
    // (clipped by the box), and the next step restarts it at 200.
    setLarghezzaBarra(m_larghezzaBarra < LarghezzaBox ? m_larghezzaBarra + PassoBarra : RipartenzaBarra);
    // No event loop runs while the work goes on: paint the step now.
    if (m_label5->isVisible())
        m_label5->repaint();
}

} // namespace orvia
