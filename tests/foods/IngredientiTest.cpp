/*
 * Drives the recipe window through its widgets and checks what reaches the Piatti table and what
 * the window shows. Each case opens the window on a dish, acts through clicks, keys and menu
 * actions, and reads the rows back with SQL. The window's message boxes are queued beforehand with
 * `t.dialogs.expectMessageBox`, so each answer is ready before the action that raises it. The rule
 * checked throughout is: kcal of a member = kcal per 100 g / 100 × that member's grams. Cases
 * cover adding and saving a row, refused input and refused writes, stored totals corrected on
 * display, deletes, bringing in a food, and commands given with no dish shown.
 */
#include "RicetteFixture.h"

#include "db/Recordset.h"
#include "fixtures/FullDisk.h"
#include "foods/FrmRicette.h"
#include "platform/Formats.h"
#include "widgets/DataCombo.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <optional>
#include <vector>
#include <utility>

namespace orvia::testing {
namespace {

namespace Answer = platform::Answer;
using platform::testing::BoxMatch;

// Fixture whose constructor seeds the same data for every case, with helpers that reach the
// window's widgets by object name or `TxtFields` index. As the cases use them, box 0 holds the
// date, 2 the dish, 3 the food, 5 the kcal per 100 g, 6 the nominal kcal, 8 and 9 each member's
// grams, and 10 and 4 each member's kcal.
class IngredientiTest : public RicetteFixture
{
protected:
    // Seeds "Pasta al sugo" with a Pasta row (350 kcal per 100 g, 80 g and 100 g) and a Pomodoro
    // row, and "Mela cotta" with one Mela row. That is why "Mela" has exactly one stored row
    // before any add, and two once a row of it is saved into "Pasta al sugo".
    IngredientiTest()
    {
        riga(QStringLiteral("Pasta al sugo"), QStringLiteral("Pasta"), 350, 80, 100);
        riga(QStringLiteral("Pasta al sugo"), QStringLiteral("Pomodoro"), 20, 50, 60);
        scheda(QStringLiteral("Pasta al sugo"), QStringLiteral("Menu"), QStringLiteral("Pasta - Minestra"));
        riga(QStringLiteral("Mela cotta"), QStringLiteral("Mela"), 45, 200, 200);
        scheda(QStringLiteral("Mela cotta"), QStringLiteral("Spuntino"), QStringLiteral("Frutta"));
    }

    // Gets the window from `ctx`, shows it and types the dish into the picker. The cases rely on
    // that text change loading the dish's rows into the boxes and grid.
    FrmRicette &open(const QString &dish = QStringLiteral("Pasta al sugo"))
    {
        FrmRicette &window = FrmRicette::ref(ctx);
        window.show();
        window.DataCombo1()->setEditText(dish);
        return window;
    }

    QLineEdit *box(FrmRicette &w, int index) { return w.TxtFields(index); }
    QString label1(FrmRicette &w) { return child<QLabel>(w, QStringLiteral("Label1"))->text(); }
    // Label1 serves as the add/save button: while it reads "  Inserisci altro Alimento  " a click
    // starts a new row, and while it reads "Salva" a click stores that row.
    void clickLabel1(FrmRicette &w) { QTest::mouseClick(child<QLabel>(w, QStringLiteral("Label1")), Qt::LeftButton); }
    void type(FrmRicette &w, int index, const QString &text) { QTest::keyClicks(box(w, index), text); }
    // A text put into a box without raising its change, as if left from before.
    void put(FrmRicette &w, int index, const QString &text)
    {
        // Blocks the box's signals only for this scope, so `setText` emits no change. The window
        // then recomputes no total and writes nothing, and the text sits in the box as if typed
        // long before.
        const QSignalBlocker quiet(box(w, index));
        box(w, index)->setText(text);
    }
    // Combo2 is the food picker shown only while adding. Its text "name /Kcal n" fills box 3 with
    // the name and box 5 with the kcal, as the add-row case checks for "Mela /Kcal 45".
    void chooseFood(FrmRicette &w, const QString &item)
    {
        child<QComboBox>(w, QStringLiteral("Combo2"))->setEditText(item);
    }
    // The editor on "Pasta al sugo", adding a row of "Mela".
    FrmRicette &addingMela()
    {
        FrmRicette &w = open();
        clickLabel1(w);
        chooseFood(w, QStringLiteral("Mela /Kcal 45"));
        return w;
    }
    // "Inserisci Alimento al Piatto", the food-table item, "Inserisci Alimento".
    void bringIn(FrmRicette &w, const QString &item)
    {
        child<QAction>(w, QStringLiteral("mnuInserisciNew"))->trigger();
        child<QComboBox>(w, QStringLiteral("Combo3"))->setEditText(item);
        QTest::mouseClick(child<QWidget>(w, QStringLiteral("Command6")), Qt::LeftButton);
    }

    // Returns a food's rows ordered by ID, so `last()` is the newest. The columns come as 0
    // Piatto, 1 DataInserimento, 2 KC100gr, 3 quantita, 4 quantita2, 5 KcNominale, 6 KcNominale2,
    // 7 Totale1 and 8 Totale2; the indexes used by the cases follow this order.
    QList<QVariantList> righe(const QString &alimento)
    {
        return dati().query(QStringLiteral("SELECT Piatto, DataInserimento, KC100gr, quantita, quantita2, KcNominale, "
                                           "KcNominale2, Totale1, Totale2 FROM Piatti WHERE Alimento = ? ORDER BY ID"),
                            {alimento});
    }
};

// Adds a Mela row with and without a second member and checks every stored column. With no second
// member, both that member's grams and kcal are stored as null.
TEST_F(IngredientiTest, addRow_savesGramsAndTotalsForEachMember)
{
    struct Case
    {
        const char *nome2;
        const char *grams2;
        QVariant quantita2;
        QVariant totale2;
    };
    // With 100 g for the second member, the total is 45 / 100 × 100 = 45. In the empty case no
    // grams are typed, and both values are expected to be null QVariants.
    const Case cases[] = {{"Bruno", "100", 100.0, 45.0}, {"", "", QVariant(), QVariant()}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nome2);
        // Removes any Mela row a previous case stored into "Pasta al sugo", so each case starts
        // with only the Mela cotta row.
        dati().execute(QStringLiteral("DELETE FROM Piatti WHERE Piatto = 'Pasta al sugo' AND Alimento = 'Mela'"));
        ctx.Nome2 = QString::fromLatin1(c.nome2);
        // No second member means no daily kcal for one either. The window then has nothing to
        // store as the second nominal value.
        ctx.KcalGiornaliere2 = ctx.Nome2.isEmpty() ? QString() : QStringLiteral("2500");
        FrmRicette &w = open();
        clickLabel1(w);
        EXPECT_EQ(label1(w), QStringLiteral("Salva"));
        EXPECT_TRUE(w.inInserimento());
        EXPECT_TRUE(child<QComboBox>(w, QStringLiteral("Combo2"))->isVisible());
        EXPECT_FALSE(box(w, 3)->isVisible());
        EXPECT_FALSE(child<QTableView>(w, QStringLiteral("TDBGrid1"))->isEnabled());
        // The date is shown as day/month/year and stored as year-month-day, as the read-back
        // further down checks.
        EXPECT_EQ(box(w, 0)->text(), QStringLiteral("20/05/2024"));
        EXPECT_EQ(box(w, 2)->text(), QStringLiteral("Pasta al sugo"));
        EXPECT_EQ(box(w, 6)->text(), QStringLiteral("1800"));
        chooseFood(w, QStringLiteral("Mela /Kcal 45"));
        EXPECT_EQ(box(w, 3)->text(), QStringLiteral("Mela"));
        EXPECT_EQ(box(w, 5)->text(), QStringLiteral("45"));
        // Grams typed through key clicks, so each keystroke raises the box's change. Worked: 45 /
        // 100 × 150 = 67.5, shown as "67,5" with the comma mark.
        type(w, 8, QStringLiteral("150"));
        // The total follows the grams in the new row, which stays unstored
        // until "Salva".
        EXPECT_EQ(box(w, 10)->text(), QStringLiteral("67,5"));
        // The row being added is not in the table yet; only the click on "Salva" stores it.
        ASSERT_EQ(righe(QStringLiteral("Mela")).size(), 1);
        type(w, 9, QString::fromLatin1(c.grams2));
        clickLabel1(w);
        // A successful save ends adding: the picker hides again, and the food box and the grid
        // come back.
        EXPECT_EQ(label1(w), QStringLiteral("  Inserisci altro Alimento  "));
        EXPECT_FALSE(child<QComboBox>(w, QStringLiteral("Combo2"))->isVisible());
        EXPECT_TRUE(box(w, 3)->isVisible());
        EXPECT_TRUE(child<QTableView>(w, QStringLiteral("TDBGrid1"))->isEnabled());
        const QVariantList row = righe(QStringLiteral("Mela")).last();
        EXPECT_EQ(row.at(0).toString(), QStringLiteral("Pasta al sugo"));
        EXPECT_EQ(row.at(1).toString(), QStringLiteral("2024-05-20"));
        EXPECT_EQ(row.at(2).toDouble(), 45.0);
        EXPECT_EQ(row.at(3).toDouble(), 150.0);
        EXPECT_EQ(row.at(4), c.quantita2);
        EXPECT_EQ(row.at(5).toDouble(), 1800.0);
        EXPECT_EQ(row.at(7).toDouble(), 67.5);
        EXPECT_EQ(row.at(8), c.totale2);
        // Closes the window so the next case reopens it and starts adding from scratch.
        w.reject();
    }
}

// Each case leaves blank, zero, negative or non-numeric grams in one member's box and checks that
// "Salva" refuses. The refusal box names the member whose grams are unusable; member 1 is checked
// first, and member 2 only once member 1's grams are valid.
TEST_F(IngredientiTest, saveWithoutUsableGrams_isRefusedAndStaysAdding)
{
    struct Case
    {
        const char *grams1;
        const char *grams2;
        const char *nome;
    };
    // Grams are a number above zero, with a comma or a point as the mark.
    const Case cases[] = {
        {"", "10", "Anna"},    {"   ", "10", "Anna"},  {"0", "10", "Anna"},     {"0,0", "10", "Anna"},
        {"abc", "10", "Anna"}, {"-50", "10", "Anna"}, {"12abc", "10", "Anna"}, {"1.2.3", "10", "Anna"},
        {"10", "0", "Bruno"},  {"10", "", "Bruno"},    {"10", "-1", "Bruno"},   {"10", "5 g", "Bruno"},
    };
    // One window serves every case: a refused save keeps adding, so the same new row is tried
    // again each time.
    FrmRicette &w = addingMela();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.grams1) + " / " + c.grams2);
        // Texts are put with signals blocked, so only the save-time check sees them and no
        // per-keystroke handling runs first.
        put(w, 8, QString::fromLatin1(c.grams1));
        put(w, 9, QString::fromLatin1(c.grams2));
        t.dialogs.expectMessageBox(Answer::Ok, {QStringLiteral("Inserisci Quantita")});
        clickLabel1(w);
        EXPECT_EQ(t.dialogs.last().text, QStringLiteral("Quantità per ") + QString::fromLatin1(c.nome)
                                             + QStringLiteral(" non puo essere vuota o essere impostato a ZERO"));
        EXPECT_EQ(t.dialogs.last().icon, platform::Icon::Critical);
        EXPECT_EQ(label1(w), QStringLiteral("Salva"));
        // Still one Mela row: nothing was stored by the refused save.
        EXPECT_EQ(righe(QStringLiteral("Mela")).size(), 1);
    }
}

// Fractional grams with either mark, surrounding spaces or a trailing point are accepted. Both
// grams and totals are stored, and EXPECT_DOUBLE_EQ absorbs rounding in the product. Worked: 45 /
// 100 × 0.5 = 0.225.
TEST_F(IngredientiTest, fractionalGrams_areStoredAsReadWithTheirTotals)
{
    struct Case
    {
        const char *grams1;
        const char *grams2;
        double quantita;
        double quantita2;
    };
    const Case cases[] = {{"0,5", "1.5", 0.5, 1.5}, {" 12,25 ", "3", 12.25, 3}, {"200.", "7", 200, 7}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.grams1);
        dati().execute(QStringLiteral("DELETE FROM Piatti WHERE Piatto = 'Pasta al sugo' AND Alimento = 'Mela'"));
        FrmRicette &w = open();
        clickLabel1(w);
        chooseFood(w, QStringLiteral("Mela /Kcal 45"));
        type(w, 8, QString::fromLatin1(c.grams1));
        type(w, 9, QString::fromLatin1(c.grams2));
        clickLabel1(w);
        EXPECT_EQ(label1(w), QStringLiteral("  Inserisci altro Alimento  "));
        const QList<QVariantList> stored = righe(QStringLiteral("Mela"));
        ASSERT_EQ(stored.size(), 2);
        EXPECT_EQ(stored.last().at(3).toDouble(), c.quantita);
        EXPECT_EQ(stored.last().at(4).toDouble(), c.quantita2);
        EXPECT_DOUBLE_EQ(stored.last().at(7).toDouble(), 45.0 / 100 * c.quantita);
        EXPECT_DOUBLE_EQ(stored.last().at(8).toDouble(), 45.0 / 100 * c.quantita2);
        w.reject();
    }
}

TEST_F(IngredientiTest, confirmation_askedWithYesDefault_andNoStoresNothing)
{
    // An empty file named "conferma" in the test folder is created before the window opens. With
    // it present, the cases below expect the save to ask for confirmation first.
    QFile marker(t.folder.path(QStringLiteral("conferma")));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    // "No" must still end adding while storing nothing; "Yes" stores the row as usual.
    for (const int answer : {Answer::No, Answer::Yes}) {
        SCOPED_TRACE(answer);
        dati().execute(QStringLiteral("DELETE FROM Piatti WHERE Piatto = 'Pasta al sugo' AND Alimento = 'Mela'"));
        FrmRicette &w = open();
        clickLabel1(w);
        chooseFood(w, QStringLiteral("Mela /Kcal 45"));
        type(w, 8, QStringLiteral("100"));
        type(w, 9, QStringLiteral("40"));
        t.dialogs.expectMessageBox(answer, {QStringLiteral("Salvataggio in corso ...")});
        clickLabel1(w);
        const auto &box = t.dialogs.last();
        EXPECT_EQ(box.text, QStringLiteral("Vuoi salvare inserimento di \r\n\r\nPasta al sugo  ?"));
        EXPECT_EQ(box.buttons, platform::Buttons::YesNo);
        // Default button 1 here, while the delete questions further down expect 2 with the same
        // YesNo buttons.
        EXPECT_EQ(box.defaultButton, 1);
        EXPECT_EQ(box.icon, platform::Icon::Information);
        EXPECT_EQ(label1(w), QStringLiteral("  Inserisci altro Alimento  "));
        EXPECT_FALSE(w.inInserimento());
        const QList<QVariantList> stored = righe(QStringLiteral("Mela"));
        if (answer == Answer::No) {
            EXPECT_EQ(stored.size(), 1);
            // After "No" the shown rows are back to the dish's two stored rows; the unsaved row is
            // gone from the recordset too.
            EXPECT_EQ(w.IngredientiRs()->RecordCount(), 2);
        } else {
            ASSERT_EQ(stored.size(), 2);
            EXPECT_EQ(stored.last().at(3).toDouble(), 100.0);
            // Worked: 45 kcal per 100 g × 40 g / 100 = 18 for the second member.
            EXPECT_EQ(stored.last().at(8).toDouble(), 18.0);
        }
        w.reject();
    }
}

TEST_F(IngredientiTest, typingGrams_savesTheTotalAtEveryKeystroke)
{
    riga(QStringLiteral("Torta"), QStringLiteral("Burro"), 250, 10, 10);
    FrmRicette &w = open(QStringLiteral("Torta"));
    // The log table and trigger are created after the window has opened, so they record only the
    // updates caused by typing. Each update of Piatti appends the row's new Totale1.
    dati().execute(QStringLiteral("CREATE TABLE Registro (totale DOUBLE)"));
    dati().execute(QStringLiteral("CREATE TRIGGER registra AFTER UPDATE ON Piatti BEGIN "
                                  "INSERT INTO Registro VALUES (NEW.Totale1); END"));
    // Clearing the box is itself a change and writes one update with null grams and a null total.
    // That is the first entry expected in the log.
    box(w, 8)->clear();
    type(w, 8, QStringLiteral("150"));
    QVariantList saved;
    for (const QVariantList &row : dati().query(QStringLiteral("SELECT totale FROM Registro ORDER BY rowid")))
        saved << row.at(0);
    // The emptied box stores no grams and so no kcal.
    EXPECT_EQ(saved, (QVariantList{QVariant(), 2.5, 37.5, 375.0}));
    EXPECT_EQ(box(w, 10)->text(), QStringLiteral("375"));
}

// Grams typed into a "Dose" box, then Tab: the row read back from the file
// has the kcal of its grams by the rule, for either member; an emptied box
// stores neither, and the dish total counts nothing for the row; negative
// grams, or a text that is no number, are told in one box naming the box
// and the value, nothing stored, and the window still closes.
TEST_F(IngredientiTest, gramsTypedIntoADoseBox_storeTheirKcal_emptiedNeither_negativeNothing)
{
    // Each member's grams box, its caption as named in the refusal text, its kcal column, and the
    // box that shows the dish total for that member.
    struct Member
    {
        int box;
        const char *caption;
        const char *kcal;
        const char *total; // the dish total's box
    };
    const Member members[] = {{8, "Dose Anna", "Totale1", "Text2"}, {9, "Dose Bruno", "Totale2", "Text3"}};
    // Keys types character by character; Emptied deletes the selected text; Pasted inserts the
    // whole text in a single change from the clipboard.
    enum class How { Keys, Emptied, Pasted };
    struct Case
    {
        const char *name;
        How how;
        const char *text;
        QVariant grams; // what the file holds after; nothing stored when the box refuses
        const char *refused = nullptr; // the value the box names, or none
        const char *reason = nullptr;
    };
    const Case cases[] = {
        {"25", How::Keys, "25", 25.0},
        {"emptied", How::Emptied, "", QVariant()},
        // The box comes at "-"; the keys behind it are dropped.
        {"-5 typed", How::Keys, "-5", {}, "-", "non è un numero."},
        {"-5 pasted", How::Pasted, "-5", {}, "-5", "non può essere negativa."},
        {"0", How::Keys, "0", 0.0},
        {"1,5", How::Keys, "1,5", 1.5},
    };
    // Puts Pasta's grams and totals back before each case. The totals agree with the rule: 350 /
    // 100 × 80 = 280 and 350 / 100 × 100 = 350.
    const QString reset = QStringLiteral(
        "UPDATE Piatti SET quantita = 80, quantita2 = 100, Totale1 = 280, Totale2 = 350 WHERE Alimento = 'Pasta'");
    const QString pasta = QStringLiteral(
        "SELECT quantita, Totale1, quantita2, Totale2 FROM Piatti WHERE Alimento = 'Pasta'");
    for (const Member &m : members) {
        SCOPED_TRACE(m.caption);
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            dati().execute(reset);
            // Snapshot of Pasta's row before the edit. A refused case must leave the table exactly
            // at this state.
            const QVariantList before = dati().query(pasta).value(0);
            FrmRicette &w = open();
            ASSERT_EQ(box(w, 3)->text(), QStringLiteral("Pasta"));
            QLineEdit *dose = box(w, m.box);
            QTest::mouseClick(dose, Qt::LeftButton);
            // Selects the box's whole text, so what follows replaces the old grams rather than
            // adding to them.
            QTest::keyClick(dose, Qt::Key_A, Qt::ControlModifier);
            if (c.refused) {
                const QString named = QString::fromLatin1(m.caption) + QStringLiteral(": \"")
                                      + QString::fromLatin1(c.refused) + QLatin1Char('"');
                // Queued before the keys, since the refusal may come at the first refused
                // keystroke and not only on Tab.
                t.dialogs.expectMessageBox(Answer::Ok, {QString(), named});
            }
            // Number of boxes shown so far. The case then expects exactly one more if the input is
            // refused and none otherwise, even on closing.
            const size_t boxes = t.dialogs.records().size();
            switch (c.how) {
            case How::Keys:
                QTest::keyClicks(dose, QString::fromLatin1(c.text));
                break;
            case How::Emptied:
                QTest::keyClick(dose, Qt::Key_Delete);
                break;
            case How::Pasted:
                QGuiApplication::clipboard()->setText(QString::fromLatin1(c.text));
                QTest::keyClick(dose, Qt::Key_V, Qt::ControlModifier);
                break;
            }
            // Tab leaves the box; processing events lets any handling queued by the keys or the
            // focus change run before the checks.
            QTest::keyClick(dose, Qt::Key_Tab);
            QCoreApplication::processEvents();
            ASSERT_EQ(t.dialogs.records().size(), boxes + (c.refused ? 1 : 0));
            if (c.refused) {
                const QString told = t.dialogs.last().text;
                EXPECT_TRUE(told.endsWith(QString::fromUtf8(c.reason))) << told.toStdString();
            }
            QVariantList expected = before;
            if (!c.refused) {
                // Member 1's grams and kcal sit at columns 0 and 1 of the query, member 2's at 2
                // and 3. Worked: 25 g gives 350 / 100 × 25 = 87.5, and an emptied box stores null
                // for both.
                const int at = m.box == 8 ? 0 : 2;
                expected[at] = c.grams;
                expected[at + 1] = c.grams.isValid() ? QVariant(350.0 / 100 * c.grams.toDouble()) : QVariant();
            }
            EXPECT_EQ(dati().query(pasta).value(0), expected) << "the file";
            // The exit action must close the window even after a refused value, and without
            // raising another box.
            child<QAction>(w, QStringLiteral("mnuEsci"))->trigger();
            QCoreApplication::processEvents();
            EXPECT_FALSE(w.isFormLoaded()) << "the window closes";
            EXPECT_EQ(t.dialogs.records().size(), boxes + (c.refused ? 1 : 0)) << "closing tells nothing more";
            // Shown again, the dish total is the sum of the kcal the file holds.
            FrmRicette &again = open();
            const double others = dati().scalar(QStringLiteral("SELECT %1 FROM Piatti WHERE Alimento = 'Pomodoro'")
                                                    .arg(QString::fromLatin1(m.kcal)))
                                      .toDouble();
            const QVariant own = dati().scalar(QStringLiteral("SELECT %1 FROM Piatti WHERE Alimento = 'Pasta'")
                                                   .arg(QString::fromLatin1(m.kcal)));
            EXPECT_EQ(child<QLineEdit>(again, QString::fromLatin1(m.total))->text(),
                      platform::Formats::number(others + own.toDouble()));
            again.reject();
        }
    }
}

// "Kcal 100 gr./ml" typed into the row of Pasta (350 kcal per 100 g, 80 g
// and 100 g), then Tab: the kcal per 100 g and both members' kcal by the
// rule are stored together, read back through another connection; typed
// back, nothing is written; below 0 it is refused in one box naming the box
// and the value, nothing stored, and the window still closes. Neither kcal
// box takes typing.
TEST_F(IngredientiTest, kcalPer100gTypedThenTab_storeBothMembersKcalByTheRule_andTheKcalBoxesTakeNoTyping)
{
    // Each case names the box typed over, the texts typed there in turn, the KC100gr expected
    // afterward, and whether a refusal box is expected.
    const struct
    {
        const char *name;
        int box;
        std::vector<QString> typed; // each typed over the box in turn; "" empties it
        // Unset means the file must not be written at all. This is checked through the data
        // version, not just the row's values.
        std::optional<QVariant> kc100; // what the file holds after; unset: nothing written
        bool refused;
    } cases[] = {
        {"400", 5, {QStringLiteral("400")}, 400.0, false},
        {"0", 5, {QStringLiteral("0")}, 0.0, false},
        {"1,5", 5, {QStringLiteral("1,5")}, 1.5, false},
        {"emptied", 5, {QString()}, QVariant(), false},
        {"typed back", 5, {QStringLiteral("400"), QStringLiteral("350")}, std::nullopt, false},
        {"-5", 5, {QStringLiteral("-5")}, std::nullopt, true},
        {"over member 1's kcal", 10, {QStringLiteral("999")}, std::nullopt, false},
        {"over member 2's kcal", 4, {QStringLiteral("999")}, std::nullopt, false},
    };
    const QString pasta =
        QStringLiteral("SELECT KC100gr, quantita, Totale1, quantita2, Totale2 FROM Piatti WHERE Alimento = 'Pasta'");
    // A null kcal per 100 g gives null totals. Otherwise, for example, 400 / 100 × 80 = 320 and
    // 400 / 100 × 100 = 400.
    const auto kcal = [](const QVariant &kc100, double grams) {
        return kc100.isNull() ? QVariant() : QVariant(kc100.toDouble() / 100 * grams);
    };
    // A second connection reads back only what the window's connection has stored. SQLite changes
    // its `data_version` whenever another connection commits a change, which lets the test detect
    // any write.
    const auto witness = database.openConnection();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dati().execute(QStringLiteral("UPDATE Piatti SET KC100gr = 350, quantita = 80, quantita2 = 100, "
                                      "Totale1 = 280, Totale2 = 350 WHERE Alimento = 'Pasta'"));
        const QVariantList before = witness->query(pasta).value(0);
        FrmRicette &w = open();
        ASSERT_EQ(box(w, 3)->text(), QStringLiteral("Pasta"));
        // Active, so that Tab moves the focus as it does for a user.
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        // Taken after the window has opened, so any writes made while loading the dish don't count
        // as writes from the typing.
        const qlonglong version = witness->scalar(QStringLiteral("PRAGMA data_version")).toLongLong();
        QLineEdit *typed = box(w, c.box);
        // The kcal boxes' text before typing, to show afterward that typing changed nothing there.
        const QString shown = typed->text();
        QTest::mouseClick(typed, Qt::LeftButton);
        for (const QString &text : c.typed) {
            QTest::keyClick(typed, Qt::Key_A, Qt::ControlModifier);
            if (text.isEmpty())
                QTest::keyClick(typed, Qt::Key_Delete);
            else
                QTest::keyClicks(typed, text);
        }
        const QString told = QStringLiteral("Kcal 100 gr./ml: \"-5\" non può essere negativa.");
        if (c.refused)
            t.dialogs.expectMessageBox(Answer::Ok, {std::nullopt, told});
        const size_t boxes = t.dialogs.records().size();
        QTest::keyClick(typed, Qt::Key_Tab);
        QCoreApplication::processEvents();
        ASSERT_EQ(t.dialogs.records().size(), boxes + (c.refused ? 1 : 0));
        QVariantList expected = before;
        // Setting KC100gr rewrites both totals from the unchanged 80 g and 100 g. The "typed back"
        // case ends on the stored 350, so nothing is expected to change.
        if (c.kc100)
            expected = {*c.kc100, 80.0, kcal(*c.kc100, 80), 100.0, kcal(*c.kc100, 100)};
        EXPECT_EQ(witness->query(pasta).value(0), expected) << "the file";
        if (!c.kc100)
            EXPECT_EQ(witness->scalar(QStringLiteral("PRAGMA data_version")).toLongLong(), version)
                << "nothing written";
        if (c.refused) {
            // After the refusal the focus returns to the box, and the refused text stays in it.
            EXPECT_EQ(QApplication::focusWidget(), typed) << "back in the box refused";
            EXPECT_EQ(typed->text(), c.typed.back());
            // Grams typed while it stays take no kcal from it.
            t.dialogs.expectMessageBox(Answer::Ok, {QString(), QStringLiteral("Valore non ammesso\r") + told});
            QTest::keyClick(box(w, 8), Qt::Key_9);
            QCoreApplication::processEvents();
            EXPECT_EQ(witness->query(pasta).value(0), expected) << "grams typed beside the value refused";
        } else if (c.box != 5) {
            EXPECT_EQ(typed->text(), shown) << "nothing typed into a kcal box";
        }
        if (c.refused)
            t.dialogs.expectMessageBox(Answer::Ok, {std::nullopt, told});
        child<QAction>(w, QStringLiteral("mnuEsci"))->trigger();
        QCoreApplication::processEvents();
        EXPECT_FALSE(w.isFormLoaded()) << "the window closes";
        EXPECT_EQ(t.dialogs.pendingAnswers(), 0);
        EXPECT_EQ(witness->query(pasta).value(0), expected) << "the file after closing";
    }
}

TEST_F(IngredientiTest, showingARow_correctsStaleTotalsWhenItsGramsTextDiffers)
{
    // Three rows of "Torta" stored with wrong totals of 999. Burro is first and is shown on
    // opening, so its totals are corrected to 250 / 100 × 10 = 25 and 250 / 100 × 20 = 50.
    riga(QStringLiteral("Torta"), QStringLiteral("Burro"), 250, 10, 20, 999, 999);
    riga(QStringLiteral("Torta"), QStringLiteral("Farina"), 340, 100, 20, 999, 999);
    riga(QStringLiteral("Torta"), QStringLiteral("Zucchero"), 400, 100, 20, 999, 999);
    FrmRicette &w = open(QStringLiteral("Torta"));
    auto totals = [&](const QString &food) {
        return dati()
            .query(QStringLiteral("SELECT Totale1, Totale2 FROM Piatti WHERE Alimento = ?"), {food})
            .first();
    };
    EXPECT_EQ(totals(QStringLiteral("Burro")), (QVariantList{25.0, 50.0}));
    EXPECT_EQ(totals(QStringLiteral("Farina")), (QVariantList{999.0, 999.0}));
    auto *grid = child<QTableView>(w, QStringLiteral("TDBGrid1"));
    // Moving to Farina changes member 1's grams text from 10 to 100, so Totale1 becomes 340 / 100
    // × 100 = 340. Member 2's text stays "20", so Totale2 keeps 999.
    grid->setCurrentIndex(grid->model()->index(1, 3));
    // Member 1's grams differ from the row before, member 2's do not.
    EXPECT_EQ(totals(QStringLiteral("Farina")), (QVariantList{340.0, 999.0}));
    // Zucchero has the same grams texts as Farina, so no grams box changes and both wrong totals
    // stay.
    grid->setCurrentIndex(grid->model()->index(2, 3));
    EXPECT_EQ(totals(QStringLiteral("Zucchero")), (QVariantList{999.0, 999.0}));
}

// Showing a row writes a total only where the one its grams give is not
// the stored one as the window shows numbers, to 15 significant digits:
// a total that differs only further on is left as it is, one that differs
// at the 15th digit is corrected.
TEST_F(IngredientiTest, showingARow_correctsATotalOnlyWhereItDiffersWithin15Digits)
{
    struct Case
    {
        double kc100;
        double grams; // each differs from the one before, so showing the row changes the grams boxes
        double stored;
        bool corrected;
    };
    const Case cases[] = {
        {110, 170, 187, false},                // the rule gives 187.00000000000003
        {110, 130, 143.000000000001, true},    // the rule gives 143
        {7, 3, 0.21, false},                   // the rule gives 0.21000000000000002
        {110, 170, 187.000000000001, true},
        {110, 130, 143.0000000000001, false},  // 16 digits
    };
    QStringList dishes;
    for (const Case &c : cases) {
        // One dish per case, named "Caso 1" to "Caso 5" in list order, so `cmdNext` walks through
        // them in the order of the cases.
        dishes << QStringLiteral("Caso %1").arg(dishes.size() + 1);
        riga(dishes.last(), QStringLiteral("Vitellone"), c.kc100, c.grams, c.grams, c.stored, c.stored);
    }
    FrmRicette &w = open(dishes.first());
    for (int i = 0; i < dishes.size(); ++i) {
        SCOPED_TRACE(dishes[i].toStdString());
        if (i > 0)
            QTest::mouseClick(child<QToolButton>(w, QStringLiteral("cmdNext")), Qt::LeftButton);
        ASSERT_EQ(w.DataCombo1()->currentText(), dishes[i]);
        const Case &c = cases[i];
        // A corrected total is expected to equal the rule's product exactly; an uncorrected one
        // keeps the stored value.
        const double expected = c.corrected ? c.kc100 / 100 * c.grams : c.stored;
        const QVariantList totals =
            dati().query(QStringLiteral("SELECT Totale1, Totale2 FROM Piatti WHERE Piatto = ?"), {dishes[i]}).value(0);
        EXPECT_EQ(totals.value(0).toDouble(), expected);
        EXPECT_EQ(totals.value(1).toDouble(), expected);
    }
}

// "Salva" stores the new row with its totals in one store: a write of the
// totals refused after the row would find nothing left to write, and a
// store refused leaves the file and the grid without the row, the box
// saying that nothing was stored.
TEST_F(IngredientiTest, salva_storesTheRowWithItsTotalsTogetherOrNothing)
{
    // The window writes through a disk that may fill up.
    FullDisk disk;
    // The window's connection, on which the refusals below act. The refused case must leave both
    // file and grid without the new row.
    ctx.CnAzienda = database.openConnection();
    enum class Refusal { LaterWrites, Lock, FullAtCommit };
    struct Case
    {
        const char *name;
        Refusal refusal;
        const char *told; // the reason the box gives, none when stored
    };
    const Case cases[] = {
        {"every later write of a row refused", Refusal::LaterWrites, nullptr},
        {"another program's write lock", Refusal::Lock, "è in uso da un altro programma, che lo sta modificando: riprovare tra qualche istante"},
        {"the disk full at the commit", Refusal::FullAtCommit, "database or disk is full"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const bool stored = !c.told;
        dati().execute(QStringLiteral("DELETE FROM Piatti WHERE Piatto = 'Pasta al sugo' AND Alimento = 'Mela'"));
        FrmRicette &w = addingMela();
        type(w, 8, QStringLiteral("100"));
        type(w, 9, QStringLiteral("20"));
        std::shared_ptr<db::Connection> other;
        switch (c.refusal) {
        case Refusal::LaterWrites:
            // Updates of Piatti are refused from here on. The store is still expected to succeed,
            // since the row goes in with its totals in one step. The direct UPDATE just after
            // confirms the refusal is in force.
            rifiutaScritture(QStringLiteral("Piatti"), QStringLiteral("UPDATE"));
            EXPECT_ANY_THROW(dati().execute(QStringLiteral("UPDATE Piatti SET Totale1 = 1 WHERE Alimento = 'Mela'")));
            break;
        case Refusal::Lock:
            other = database.openConnection();
            // A second connection takes SQLite's write lock, so the window's store meets a busy
            // database.
            other->execute(QStringLiteral("BEGIN IMMEDIATE"));
            break;
        case Refusal::FullAtCommit:
            disk.fillAtCommit();
            break;
        }
        if (!stored)
            t.dialogs.expectMessageBox(Answer::Ok, {QStringLiteral("Errore Database"),
                                                    QStringLiteral("Salvataggio dell'alimento non riuscito")});
        const size_t boxes = t.dialogs.records().size();
        clickLabel1(w);
        QCoreApplication::processEvents();
        // Lock released and room made after the click, so the next case and the read-back are not
        // affected.
        if (other) {
            other->execute(QStringLiteral("ROLLBACK"));
            other->close();
        }
        disk.makeRoom();
        // Adding ends whether the row was stored or refused.
        EXPECT_FALSE(w.inInserimento());
        if (stored) {
            EXPECT_EQ(t.dialogs.records().size(), boxes) << "no refusal told";
            // Accepts updates again so the following cases write normally.
            accettaScritture(QStringLiteral("Piatti"), QStringLiteral("UPDATE"));
        } else {
            ASSERT_EQ(t.dialogs.records().size(), boxes + 1);
            EXPECT_TRUE(t.dialogs.last().text.contains(QString::fromUtf8(c.told))) << t.dialogs.last().text.toStdString();
            EXPECT_TRUE(t.dialogs.last().text.contains(QStringLiteral("Nessuna modifica è stata registrata.")));
        }
        const QList<QVariantList> inFile = righe(QStringLiteral("Mela"));
        ASSERT_EQ(inFile.size(), stored ? 2 : 1) << "the file";
        if (stored) {
            // Worked totals: 45 / 100 × 100 = 45 and 45 / 100 × 20 = 9.
            EXPECT_EQ(inFile.last().mid(3, 2), (QVariantList{100.0, 20.0}));
            EXPECT_EQ(inFile.last().mid(7, 2), (QVariantList{45.0, 9.0}));
        }
        auto *grid = child<QTableView>(w, QStringLiteral("TDBGrid1"));
        QStringList shown;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            shown << grid->model()->index(row, 3).data().toString() + QLatin1Char(' ')
                         + grid->model()->index(row, 9).data().toString();
        shown.sort();
        EXPECT_EQ(shown, stored ? (QStringList{QStringLiteral("Mela 45"), QStringLiteral("Pasta 280"),
                                               QStringLiteral("Pomodoro 10")})
                                : (QStringList{QStringLiteral("Pasta 280"), QStringLiteral("Pomodoro 10")}))
            << "the grid";
        w.reject();
    }
    // The disk refused at least one write, showing that the full-disk case really reached the
    // commit.
    EXPECT_GT(disk.refusedWrites(), 0);
}

TEST_F(IngredientiTest, anotherDishWhileAdding_dropsTheUnsavedRowAndEndsAdding)
{
    FrmRicette &w = addingMela();
    // Going to the first dish while adding drops the unsaved row without storing it and brings the
    // button back.
    QTest::mouseClick(child<QToolButton>(w, QStringLiteral("cmdFirst")), Qt::LeftButton);
    EXPECT_EQ(w.DataCombo1()->currentText(), QStringLiteral("Mela cotta"));
    EXPECT_FALSE(w.inInserimento());
    EXPECT_EQ(label1(w), QStringLiteral("  Inserisci altro Alimento  "));
    EXPECT_EQ(righe(QStringLiteral("Mela")).size(), 1);
}

TEST_F(IngredientiTest, closingWhileAdding_dropsTheUnsavedRow_andReopensPlain)
{
    FrmRicette &w = addingMela();
    // Closing while adding also drops the row. The reopened window starts with the food box, not
    // the picker.
    w.reject();
    EXPECT_EQ(righe(QStringLiteral("Mela")).size(), 1);
    FrmRicette &again = open();
    EXPECT_FALSE(again.inInserimento());
    EXPECT_TRUE(box(again, 3)->isVisible());
    EXPECT_FALSE(child<QComboBox>(again, QStringLiteral("Combo2"))->isVisible());
}

// Adding without choosing a food leaves the kcal box empty. The first grams keystroke is then
// refused, the box naming the empty kcal value, and the table keeps its three seeded rows.
TEST_F(IngredientiTest, gramsWithoutKcal_saysTypeMismatchAndSavesNothing)
{
    FrmRicette &w = open();
    clickLabel1(w);
    t.dialogs.expectMessageBox(Answer::Ok, {QString(), QStringLiteral("Tipo non corrispondente")});
    type(w, 8, QStringLiteral("5"));
    QCoreApplication::processEvents();
    EXPECT_EQ(t.dialogs.last().icon, platform::Icon::Information);
    // The box named is the one without a number.
    EXPECT_EQ(t.dialogs.last().text,
              QStringLiteral("Tipo non corrispondente\rKcal 100 gr./ml: \"\" non è un numero."));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM Piatti")), 3);
}

TEST_F(IngredientiTest, lettersWhereANumberBelongs_areToldAndKeepTheRowCurrent)
{
    FrmRicette &w = open();
    box(w, 5)->clear();
    type(w, 5, QStringLiteral("abc"));
    // Return tries to store the row with "abc" as kcal, and the database refuses it.
    t.dialogs.expectMessageBox(Answer::Ok, {QStringLiteral("Errore Database"), QStringLiteral("Modifica della riga")});
    QTest::keyClick(box(w, 5), Qt::Key_Return);
    QCoreApplication::processEvents();
    auto *grid = child<QTableView>(w, QStringLiteral("TDBGrid1"));
    // Moving the grid must also be refused while the row holds "abc". The row, its text and the
    // stored 350 all stay.
    t.dialogs.expectMessageBox(Answer::Ok, {QStringLiteral("Errore Database"), QStringLiteral("Spostamento")});
    grid->setCurrentIndex(grid->model()->index(1, 3));
    QCoreApplication::processEvents();
    EXPECT_EQ(box(w, 3)->text(), QStringLiteral("Pasta"));
    EXPECT_EQ(box(w, 5)->text(), QStringLiteral("abc"));
    EXPECT_EQ(dati().scalar(QStringLiteral("SELECT KC100gr FROM Piatti WHERE Alimento = 'Pasta'")).toDouble(), 350.0);
    // Corrected, the row is stored as the grid leaves it.
    box(w, 5)->clear();
    type(w, 5, QStringLiteral("360"));
    grid->setCurrentIndex(grid->model()->index(1, 3));
    EXPECT_EQ(box(w, 3)->text(), QStringLiteral("Pomodoro"));
    EXPECT_EQ(dati().scalar(QStringLiteral("SELECT KC100gr FROM Piatti WHERE Alimento = 'Pasta'")).toDouble(), 360.0);
}

TEST_F(IngredientiTest, deleteRow_asksWithNoDefault)
{
    for (const int answer : {Answer::No, Answer::Yes}) {
        FrmRicette &w = open();
        t.dialogs.expectMessageBox(answer, {QStringLiteral("Cancellazione Record")});
        // Double-clicking Label6 asks to delete the current row. "Yes" removes Pasta and shows the
        // next row, Pomodoro; "No" keeps both rows.
        QTest::mouseDClick(child<QLabel>(w, QStringLiteral("Label6")), Qt::LeftButton);
        const auto &question = t.dialogs.last();
        EXPECT_EQ(question.text,
                  QStringLiteral("Vuoi cancellare l'alimento 'Pasta' relativo al piatto 'Pasta al sugo' ??"));
        EXPECT_EQ(question.defaultButton, 2);
        EXPECT_EQ(question.buttons, platform::Buttons::YesNo);
        EXPECT_EQ(question.icon, platform::Icon::Information);
        const int left = conta(QStringLiteral("SELECT count(*) FROM Piatti WHERE Piatto = 'Pasta al sugo'"));
        EXPECT_EQ(left, answer == Answer::Yes ? 1 : 2);
        EXPECT_EQ(box(w, 3)->text(), answer == Answer::Yes ? QStringLiteral("Pomodoro") : QStringLiteral("Pasta"));
        w.reject();
    }
}

TEST_F(IngredientiTest, deleteRowWhileAdding_dropsOnlyTheUnsavedRow)
{
    FrmRicette &w = addingMela();
    type(w, 8, QStringLiteral("100"));
    t.dialogs.expectMessageBox(Answer::Yes, {QStringLiteral("Cancellazione Record"), QStringLiteral("'Mela'")});
    // The row named in the question is the unsaved Mela row. Only it goes, and the two stored rows
    // of the dish stay.
    QTest::mouseDClick(child<QLabel>(w, QStringLiteral("Label6")), Qt::LeftButton);
    EXPECT_FALSE(w.inInserimento());
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM Piatti WHERE Piatto = 'Pasta al sugo'")), 2);
    EXPECT_EQ(righe(QStringLiteral("Mela")).size(), 1);
}

TEST_F(IngredientiTest, bringInFood_addsZeroRowOnlyForFoodsNoDishUses)
{
    // Two food-table entries: Riso, used by no dish, and Mela, already used by "Mela cotta".
    cibo(1, 1, QStringLiteral("Riso"), 130);
    cibo(2, 1, QStringLiteral("Mela"), 52);
    struct Case
    {
        const char *item;
        const char *kcal2;
        int added;
        bool frameStays;
    };
    const Case cases[] = {
        {"Riso / 130", "2500", 1, false},
        {"Mela / 52", "2500", 0, false}, // another dish uses it already
        {"Riso 130", "2500", 0, true},   // no " / ": nothing happens
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        dati().execute(QStringLiteral("DELETE FROM Piatti WHERE Alimento = 'Riso'"));
        ctx.KcalGiornaliere2 = QString::fromLatin1(c.kcal2);
        FrmRicette &w = open();
        const int before = conta(QStringLiteral("SELECT count(*) FROM Piatti"));
        child<QAction>(w, QStringLiteral("mnuInserisciNew"))->trigger();
        auto *frame = child<QWidget>(w, QStringLiteral("Frame3"));
        EXPECT_TRUE(frame->isVisible());
        child<QComboBox>(w, QStringLiteral("Combo3"))->setEditText(QString::fromLatin1(c.item));
        QTest::mouseClick(child<QWidget>(w, QStringLiteral("Command6")), Qt::LeftButton);
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM Piatti")), before + c.added);
        EXPECT_EQ(frame->isVisible(), c.frameStays);
        // The two rows of "Pasta al sugo" stay the rows shown after bringing in a food.
        EXPECT_EQ(w.IngredientiRs()->RecordCount(), 2);
        w.reject();
    }
    const QList<QVariantList> stored = dati().query(QStringLiteral(
        "SELECT Piatto, KC100gr, KcNominale, KcNominale2, quantita, Totale1, quantita2, Totale2, DataInserimento "
        "FROM Piatti WHERE Alimento = 'Riso'"));
    EXPECT_TRUE(stored.isEmpty());
    // With no daily kcal for the second member, the row is added with a null second nominal value.
    ctx.KcalGiornaliere2.clear();
    FrmRicette &w = open();
    bringIn(w, QStringLiteral("Riso / 130"));
    const QVariantList row = dati().query(QStringLiteral(
        "SELECT Piatto, KC100gr, KcNominale, KcNominale2, quantita, Totale1, quantita2, Totale2, DataInserimento "
        "FROM Piatti WHERE Alimento = 'Riso'")).value(0);
    // The brought-in row holds the food's kcal, the dish's 1800 nominal, zero grams and zero
    // totals, and no date.
    EXPECT_EQ(row, (QVariantList{QStringLiteral("Pasta al sugo"), 130.0, 1800.0, QVariant(), 0.0, 0.0, 0.0, 0.0,
                                 QVariant()}));
}

TEST_F(IngredientiTest, bringInFood_annullaPutsTheFrameAway)
{
    FrmRicette &w = open();
    child<QAction>(w, QStringLiteral("mnuInserisciNew"))->trigger();
    QTest::mouseClick(child<QWidget>(w, QStringLiteral("Command5")), Qt::LeftButton);
    EXPECT_FALSE(child<QWidget>(w, QStringLiteral("Frame3"))->isVisible());
}

TEST_F(IngredientiTest, deleteDish_removesRowsRecordsAndPairsBothWays)
{
    const QString dish = QStringLiteral("Pasta all'uovo");
    riga(dish, QStringLiteral("Uova"), 150, 50, 60);
    scheda(dish, QStringLiteral("Menu"), QStringLiteral("Pasta - Minestra"));
    // Both spellings of the dish must go. The per-dish Sostituisci counts below count the
    // upper-case record under the same dish name.
    scheda(QStringLiteral("PASTA ALL'UOVO"), QStringLiteral("Menu"), QStringLiteral("Pasta - Minestra"));
    // Three pairs: two name the dish on either side and go with it; the pair between "Mela cotta"
    // and "Pasta al sugo" must stay.
    coppia(dish, QStringLiteral("Mela cotta"));
    coppia(QStringLiteral("Mela cotta"), dish);
    coppia(QStringLiteral("Mela cotta"), QStringLiteral("Pasta al sugo"));
    const QString others = QStringLiteral("SELECT count(*) FROM Piatti WHERE Piatto <> ?");
    const int otherRows = conta(others, {dish});
    for (const int answer : {Answer::No, Answer::Yes}) {
        FrmRicette &w = FrmRicette::ref(ctx);
        w.show();
        // The dish list's current dish becomes the one deleted.
        QTest::mouseClick(child<QToolButton>(w, QStringLiteral("cmdLast")), Qt::LeftButton);
        ASSERT_EQ(w.DataCombo1()->currentText(), dish);
        t.dialogs.expectMessageBox(answer, {QStringLiteral("Cancellazione Record")});
        child<QAction>(w, QStringLiteral("MnuDelete"))->trigger();
        EXPECT_EQ(t.dialogs.last().text, QStringLiteral("Vuoi cancellare l'intero piatto 'Pasta all'uovo' ??"));
        EXPECT_EQ(t.dialogs.last().defaultButton, 2);
        const bool gone = answer == Answer::Yes;
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM Piatti WHERE Piatto = ?"), {dish}), gone ? 0 : 1);
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM Sostituisci WHERE Piatto = ?"), {dish}), gone ? 0 : 2);
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM GruppoPiattiSostituiti")), gone ? 1 : 3);
        // Exactly that dish: the other dishes keep their rows, records and pair.
        EXPECT_EQ(conta(others, {dish}), otherRows);
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM Sostituisci WHERE Piatto <> ?"), {dish}), 2);
        if (gone) {
            EXPECT_EQ(w.DataCombo1()->currentText(), dish);
            // After the delete, the picker still names the dish, but no rows, no date and a dish
            // total of "0" are shown.
            EXPECT_EQ(w.IngredientiRs()->RecordCount(), 0);
            EXPECT_EQ(w.TxtFields(0)->text(), QString());
            EXPECT_EQ(child<QLineEdit>(w, QStringLiteral("Text2"))->text(), QStringLiteral("0"));
            EXPECT_EQ(w.DataCombo1()->count(), 3);
        }
        w.reject();
    }
}

TEST_F(IngredientiTest, refusedSave_saysSoKeepsAddingAndSavesLater)
{
    FrmRicette &w = addingMela();
    // Inserts into Piatti are refused, so the save fails while typing alone stores nothing.
    rifiutaScritture(QStringLiteral("Piatti"), QStringLiteral("INSERT"));
    // Typing tries no store: only "Salva" does.
    type(w, 8, QStringLiteral("100"));
    type(w, 9, QStringLiteral("20"));
    t.dialogs.expectMessageBox(Answer::Ok, {QStringLiteral("Errore Database"), QStringLiteral("scrittura rifiutata")});
    clickLabel1(w);
    QCoreApplication::processEvents();
    // A refused save keeps adding, with the typed grams still in place. Once writes are accepted,
    // the same click stores the row with totals 45 and 9.
    EXPECT_EQ(label1(w), QStringLiteral("Salva"));
    EXPECT_EQ(box(w, 8)->text(), QStringLiteral("100"));
    accettaScritture(QStringLiteral("Piatti"), QStringLiteral("INSERT"));
    clickLabel1(w);
    EXPECT_EQ(label1(w), QStringLiteral("  Inserisci altro Alimento  "));
    const QVariantList row = righe(QStringLiteral("Mela")).last();
    EXPECT_EQ(row.at(0).toString(), QStringLiteral("Pasta al sugo"));
    EXPECT_EQ(row.at(3).toDouble(), 100.0);
    EXPECT_EQ(row.at(4).toDouble(), 20.0);
    EXPECT_EQ(row.at(7).toDouble(), 45.0);
    EXPECT_EQ(row.at(8).toDouble(), 9.0);
}

TEST_F(IngredientiTest, noDishShown_editingCommandsSayWhatIsMissingAndStoreNothing)
{
    cibo(1, 1, QStringLiteral("Riso"), 130);
    enum class Comando { InserisciAltro, InserisciAlimento, CancellaPiatto };
    struct Case
    {
        const char *name;
        bool emptyList;
        Comando comando;
        const char *title;
        const char *text;
    };
    const char *const scelta = "Nessun piatto mostrato: scegli un piatto dall'elenco, o creane uno con "
                               "\"New Ricetta\", prima di inserire un alimento.";
    const char *const cancella = "Nessun piatto mostrato: non c'è un piatto da cancellare.";
    const Case cases[] = {
        {"empty list, add row", true, Comando::InserisciAltro, "Inserisci altro Alimento", scelta},
        {"empty list, bring in food", true, Comando::InserisciAlimento, "Inserisci Alimento", scelta},
        {"empty list, delete dish", true, Comando::CancellaPiatto, "Cancella Piatto", cancella},
        {"blank picker, add row", false, Comando::InserisciAltro, "Inserisci altro Alimento", scelta},
        {"blank picker, bring in food", false, Comando::InserisciAlimento, "Inserisci Alimento", scelta},
        {"blank picker, delete dish", false, Comando::CancellaPiatto, "Cancella Piatto", cancella},
    };
    const QList<QVariantList> before = dati().query(QStringLiteral("SELECT * FROM Piatti ORDER BY ID"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The dish list is read when the window opens: with the rows set
        // aside then, it stays empty while the rows are back.
        if (c.emptyList)
            dati().executeScript(QStringLiteral("CREATE TEMP TABLE Riserva AS SELECT * FROM Piatti; DELETE FROM Piatti;"));
        FrmRicette &w = FrmRicette::ref(ctx);
        w.show();
        if (c.emptyList) {
            ASSERT_EQ(w.DataCombo1()->count(), 0);
            dati().executeScript(QStringLiteral("INSERT INTO Piatti SELECT * FROM Riserva; DROP TABLE Riserva;"));
        } else {
            // Spaces alone in the picker count as no dish shown.
            w.DataCombo1()->setEditText(QStringLiteral("   "));
        }
        t.dialogs.expectMessageBox(Answer::Ok, {QString::fromUtf8(c.title)});
        switch (c.comando) {
        case Comando::InserisciAltro:
            clickLabel1(w);
            EXPECT_FALSE(w.inInserimento());
            break;
        case Comando::InserisciAlimento:
            bringIn(w, QStringLiteral("Riso / 130"));
            break;
        case Comando::CancellaPiatto:
            child<QAction>(w, QStringLiteral("MnuDelete"))->trigger();
            break;
        }
        EXPECT_EQ(t.dialogs.last().text, QString::fromUtf8(c.text));
        EXPECT_EQ(t.dialogs.last().title, QString::fromUtf8(c.title));
        // Every command is refused with a box titled after it. Piatti and the two Sostituisci
        // records stay exactly as before.
        EXPECT_EQ(dati().query(QStringLiteral("SELECT * FROM Piatti ORDER BY ID")), before);
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM Sostituisci")), 2);
        w.reject();
    }
}

// The dish box names the dish a row belongs to: it takes no typing, and a
// new row is saved with the dish chosen in the picker.
TEST_F(IngredientiTest, newRowsDishBox_takesNoTyping_andTheRowIsSavedWithThePickersDish)
{
    FrmRicette &w = addingMela();
    type(w, 8, QStringLiteral("100"));
    type(w, 9, QStringLiteral("20"));
    box(w, 2)->selectAll();
    QTest::keyClick(box(w, 2), Qt::Key_Backspace);
    // The dish box ignores both the Backspace and the typed text. The saved row takes the picker's
    // dish.
    type(w, 2, QStringLiteral("Mela cotta"));
    EXPECT_EQ(box(w, 2)->text(), QStringLiteral("Pasta al sugo"));
    clickLabel1(w);
    EXPECT_FALSE(w.inInserimento());
    const QList<QVariantList> mele = righe(QStringLiteral("Mela"));
    ASSERT_EQ(mele.size(), 2);
    EXPECT_EQ(mele.last().at(0).toString(), QStringLiteral("Pasta al sugo"));
}

TEST_F(IngredientiTest, storedRowsDishBox_emptiedByKeys_staysAsTheGridLeavesIt_andTheRowKeepsItsDish)
{
    FrmRicette &w = open();
    box(w, 2)->selectAll();
    // Backspace on the selected dish name leaves the box unchanged. Moving to Pomodoro then stores
    // no blank dish for Pasta.
    QTest::keyClick(box(w, 2), Qt::Key_Backspace);
    EXPECT_EQ(box(w, 2)->text(), QStringLiteral("Pasta al sugo"));
    auto *grid = child<QTableView>(w, QStringLiteral("TDBGrid1"));
    grid->setCurrentIndex(grid->model()->index(1, 3));
    QCoreApplication::processEvents();
    EXPECT_EQ(box(w, 3)->text(), QStringLiteral("Pomodoro"));
    EXPECT_EQ(dati().scalar(QStringLiteral("SELECT Piatto FROM Piatti WHERE Alimento = 'Pasta'")).toString(),
              QStringLiteral("Pasta al sugo"));
    // Closed, nothing is told: nothing was typed.
    w.close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(t.dialogs.records().empty());
    EXPECT_EQ(dati().scalar(QStringLiteral("SELECT count(*) FROM Piatti WHERE Piatto = 'Pasta al sugo'")).toInt(), 2);
    EXPECT_EQ(dati().scalar(QStringLiteral("SELECT count(*) FROM Piatti WHERE trim(Piatto) = ''")).toInt(), 0);
}

// A change its row refuses (kcal per 100 g that are no number) keeps the
// dish shown whichever way another dish is asked for: the picker and the
// position still name it, and the rows shown are its own.
TEST_F(IngredientiTest, aChangeTheRowRefuses_keepsItsDishShown_andThePickerNamesIt)
{
    FrmRicette &w = open();
    // With two dishes listed, the last is "Pasta al sugo". The status label's position is kept to
    // check it after each refused move.
    QTest::mouseClick(child<QToolButton>(w, QStringLiteral("cmdLast")), Qt::LeftButton);
    ASSERT_EQ(w.DataCombo1()->currentText(), QStringLiteral("Pasta al sugo"));
    const QString position = child<QLabel>(w, QStringLiteral("lblStatus"))->text();
    box(w, 5)->selectAll();
    type(w, 5, QStringLiteral("abc"));
    // Every way of leaving triggers the same refusal, naming the kcal box and the "abc" typed into
    // it.
    const BoxMatch refused{QStringLiteral("Errore Database"), QStringLiteral("Kcal 100 gr./ml: \"abc\"")};
    const std::pair<const char *, std::function<void()>> ways[] = {
        {"next dish", [&] { QTest::mouseClick(child<QToolButton>(w, QStringLiteral("cmdNext")), Qt::LeftButton); }},
        {"a dish chosen in the picker", [&] { w.DataCombo1()->setCurrentIndex(0); }},
        {"a dish typed in the picker", [&] { w.DataCombo1()->setEditText(QStringLiteral("Mela cotta")); }},
    };
    // For each way, after the refusal the picker and status still name the dish. The recordset
    // still holds its two rows, and box 5 keeps "abc".
    for (const auto &[how, leave] : ways) {
        SCOPED_TRACE(how);
        t.dialogs.expectMessageBox(Answer::Ok, refused);
        leave();
        QCoreApplication::processEvents();
        EXPECT_EQ(w.DataCombo1()->currentText(), QStringLiteral("Pasta al sugo"));
        EXPECT_EQ(child<QLabel>(w, QStringLiteral("lblStatus"))->text(), position);
        ASSERT_EQ(w.IngredientiRs()->RecordCount(), 2);
        EXPECT_EQ(w.IngredientiRs()->valueAt(1, w.IngredientiRs()->fieldIndex(QStringLiteral("Piatto"))).toString(),
                  QStringLiteral("Pasta al sugo"));
        EXPECT_EQ(box(w, 3)->text(), QStringLiteral("Pasta"));
        EXPECT_EQ(box(w, 5)->text(), QStringLiteral("abc"));
    }
    // Closing raises the refusal once more, and afterward the table still holds Pasta's 350 kcal
    // per 100 g.
    t.dialogs.expectMessageBox(Answer::Ok, refused);
    w.close();
    QCoreApplication::processEvents();
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM Piatti WHERE Piatto = 'Pasta al sugo'")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM Piatti WHERE KC100gr = 350")), 1);
}

TEST_F(IngredientiTest, refusedDeletes_sayHowAndLoseNothing)
{
    coppia(QStringLiteral("Pasta al sugo"), QStringLiteral("Mela cotta"));
    FrmRicette &w = open();
    // Pair deletes are refused. The dish delete, answered "Yes", then fails, and the dish's rows
    // and record all stay.
    rifiutaScritture(QStringLiteral("GruppoPiattiSostituiti"), QStringLiteral("DELETE"));
    t.dialogs.expectMessageBox(Answer::Yes).expectMessageBox(Answer::Ok, {QStringLiteral("Errore Database")});
    child<QAction>(w, QStringLiteral("MnuDelete"))->trigger();
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM Piatti WHERE Piatto = 'Pasta al sugo'")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM Sostituisci WHERE Piatto = 'Pasta al sugo'")), 1);
    EXPECT_EQ(w.IngredientiRs()->RecordCount(), 2);

    // Then a row delete fails the same way once Piatti deletes are refused.
    rifiutaScritture(QStringLiteral("Piatti"), QStringLiteral("DELETE"));
    t.dialogs.expectMessageBox(Answer::Yes).expectMessageBox(Answer::Ok, {QStringLiteral("Errore Database")});
    QTest::mouseDClick(child<QLabel>(w, QStringLiteral("Label6")), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM Piatti WHERE Piatto = 'Pasta al sugo'")), 2);

    // Then bringing in Riso fails on the insert, and the frame stays open.
    rifiutaScritture(QStringLiteral("Piatti"), QStringLiteral("INSERT"));
    cibo(1, 1, QStringLiteral("Riso"), 130);
    t.dialogs.expectMessageBox(Answer::Ok, {QStringLiteral("Errore Database")});
    bringIn(w, QStringLiteral("Riso / 130"));
    EXPECT_TRUE(child<QWidget>(w, QStringLiteral("Frame3"))->isVisible());
}

} // namespace
} // namespace orvia::testing
