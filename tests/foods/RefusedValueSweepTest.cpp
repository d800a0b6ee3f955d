// The windows of dishes that are not record forms, with a value a box
// refuses typed into them, on a real database file: every key, menu letter,
// popup, button and click a user may press next, sent as real events with
// boxes that wait as real ones do. The program survives each; a press
// brings at most one box, never from inside its own events when a store
// raised it, and naming only the box typed into; every way of closing
// closes, telling once at most; the file never changes.
#include "CreaGruppoFixture.h"
#include "RicetteFixture.h"

#include "data/ScriptedModals.h"
#include "fixtures/WindowSweep.h"
#include "foods/CreaGruppo.h"
#include "foods/FrmRicette.h"
#include "foods/PiattiKCAL.h"
#include "foods/Preferiti.h"
#include "foods/Sostituti.h"
#include "platform/testing/Typing.h"
#include "widgets/DataCombo.h"
#include "widgets/RecordsetGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <vector>

namespace orvia::testing {
namespace {

using platform::testing::BoxKind;

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A press with the boxes it brings for each kind of box typed into.
template<class Window>
struct Press
{
    const char *name;
    std::function<void(Window &, QWidget *box)> press;
    std::vector<ExpectedBox> boxes;
};

// ------------------------------------------------------------- dish editor

// A box of the ingredient row: bound to its column (what it holds is
// stored with the row), or a grams box (each keystroke computes the total
// and stores the row; what is no number is told at once and never stored).
struct RicetteBox
{
    int index;
    const char *caption;
    const char *column;
    const char *typed;
    bool grams;
};

const RicetteBox ricetteBoxes[] = {
    {5, "Kcal 100 gr./ml", "KC100gr", "abc", false},   {5, "Kcal 100 gr./ml", "KC100gr", "-5", false},
    {6, "KCal.Anna", "KcNominale", "abc", false},      {7, "KCal.Bruno", "KcNominale2", "abc", false},
    {0, "Data", "DataInserimento", "32/13/2024", false}, {8, "Dose Anna", "quantita", "abc", true},
    {9, "Dose Bruno", "quantita2", "abc", true},
};

class RicetteSweep : public RicetteFixture
{
protected:
    RicetteSweep()
    {
        riga(QStringLiteral("Agnello"), QStringLiteral("Agnello"), 162, 120, 160);
        riga(QStringLiteral("Agnello"), QStringLiteral("Patate"), 85, 150, 200);
        scheda(QStringLiteral("Agnello"), QStringLiteral("Menu"), QStringLiteral("Carne"));
        riga(QStringLiteral("Arrosto"), QStringLiteral("Vitellone"), 110, 130, 170);
        scheda(QStringLiteral("Arrosto"), QStringLiteral("Menu"), QStringLiteral("Carne"));
        // The file as nobody holds it open; the window opens its own connection.
        database.connection()->close();
        before = bytesOf(database.path());
        ctx.CnAzienda = database.openConnection();
        modals.install(ctx);
    }

    // The editor on its first dish, the letters typed into the box; a
    // grams box tells them at once, after the typing.
    FrmRicette &conLettere(const RicetteBox &box)
    {
        FrmRicette &w = FrmRicette::ref(ctx);
        showActive(w);
        shown = w.TxtFields(box.index)->text();
        pressExpecting(t.dialogs, [&] { typeOver(w.TxtFields(box.index), QString::fromLatin1(box.typed)); },
                       box.grams ? std::vector<ExpectedBox>{{BoxKind::Message, QString(), QStringLiteral("Tipo non corrispondente")}}
                                 : std::vector<ExpectedBox>{},
                       altriCampi(box));
        return w;
    }

    // The captions and columns of the other boxes of the row.
    static QStringList altriCampi(const RicetteBox &own)
    {
        QStringList others;
        for (const RicetteBox &box : ricetteBoxes) {
            if (box.index != own.index)
                others << QString::fromUtf8(box.caption) << QString::fromLatin1(box.column);
        }
        return others;
    }

    // A value a bound box refuses, named by the box's caption, after the
    // lead that says what failed.
    static std::vector<ExpectedBox> rifiuto(const RicetteBox &box, const char *lead)
    {
        return {{BoxKind::Message, QStringLiteral("Errore Database"),
                 QString::fromLatin1(lead) + QStringLiteral(":\r\n-2147217887 * ")
                     + QString::fromUtf8(box.caption) + QStringLiteral(": \"") + QString::fromLatin1(box.typed)
                     + QLatin1Char('"')}};
    }

    // The box given back what it showed, by typing, so that nothing is
    // left to store: letters in a grams box were never stored.
    void ripristina(FrmRicette &w, const RicetteBox &box)
    {
        // The new-dish frame put away first, without a click that would
        // leave the box: its name box sends the focus on to the type list
        // whenever it loses it.
        if (QWidget *frame = w.findChild<QWidget *>(QStringLiteral("Frame2")))
            frame->hide();
        if (box.grams)
            return;
        QLineEdit *typed = w.TxtFields(box.index);
        typed->setFocus();
        typed->selectAll();
        QTest::keyClick(typed, Qt::Key_Delete);
        platform::testing::typeText(typed, shown);
    }

    void ricetteClosed(FrmRicette &w)
    {
        EXPECT_FALSE(w.isFormLoaded());
        EXPECT_FALSE(w.isVisible());
    }

    void fileUnchanged()
    {
        ctx.CnAzienda->close();
        EXPECT_EQ(bytesOf(database.path()), before) << "the file is unchanged, byte for byte";
    }

    QByteArray before;
    QString shown;
    // The windows a press opens, each named; each is closed at once.
    ScriptedModals modals;
};

void clickTool(QWidget &w, const char *name)
{
    QTest::mouseClick(w.findChild<QToolButton *>(QString::fromLatin1(name)), Qt::LeftButton);
}

TEST_F(RicetteSweep, everyPressWithAValueABoxRefuses_bringsAtMostOneBoxNamingIt_afterItsEvents)
{
    // What a press brings with letters in a bound box; a grams box brings
    // nothing more, its letters were told at the typing.
    enum Brings { Nothing, LeavingRefused, StoreRefused, AddRefused, AskedToDelete };
    struct RicettePress
    {
        const char *name;
        std::function<void(FrmRicette &, QWidget *)> press;
        Brings bound;
        // The window the press opens, by objectName.
        const char *opens = nullptr;
    };
    std::vector<RicettePress> presses = {
        {"Alt", [](FrmRicette &w, QWidget *) { pressAlt(w); }, Nothing},
        {"Alt+O", [](FrmRicette &w, QWidget *) { pressAltLetter(w, Qt::Key_O); }, Nothing},
        {"Opzioni by keys, Esc", [](FrmRicette &w, QWidget *) { menuByKeys(w, 0); }, Nothing},
        {"Opzioni clicked, Esc", [](FrmRicette &w, QWidget *) { menuByClick(barOf(w), QStringLiteral("mnuO")); },
         Nothing},
        {"Opzioni clicked, Inserisci Alimento al Piatto",
         [](FrmRicette &w, QWidget *) {
             menuItemByClick(barOf(w), QStringLiteral("mnuO"), QStringLiteral("mnuInserisciNew"));
         },
         Nothing},
        {"Opzioni clicked, Sostituisci Alimento (the chooser opens)",
         [](FrmRicette &w, QWidget *) {
             menuItemByClick(barOf(w), QStringLiteral("mnuO"), QStringLiteral("mnuSostituisci"));
         },
         Nothing, "Sostituti"},
        {"Opzioni clicked, Cancella Piatto answered No",
         [](FrmRicette &w, QWidget *) {
             menuItemByClick(barOf(w), QStringLiteral("mnuO"), QStringLiteral("MnuDelete"));
         },
         AskedToDelete},
        {"Opzioni by keys, New Ricetta (its frame takes the focus)",
         [](FrmRicette &w, QWidget *) { menuByKeys(w, 0, {Qt::Key_Return}); }, LeavingRefused},
        {"Tab", [](FrmRicette &, QWidget *box) { QTest::keyClick(box, Qt::Key_Tab); }, LeavingRefused},
        {"Return", [](FrmRicette &, QWidget *box) { QTest::keyClick(box, Qt::Key_Return); }, LeavingRefused},
        {"cmdFirst", [](FrmRicette &w, QWidget *) { clickTool(w, "cmdFirst"); }, StoreRefused},
        {"cmdPrevious", [](FrmRicette &w, QWidget *) { clickTool(w, "cmdPrevious"); }, StoreRefused},
        {"cmdNext", [](FrmRicette &w, QWidget *) { clickTool(w, "cmdNext"); }, StoreRefused},
        {"cmdLast", [](FrmRicette &w, QWidget *) { clickTool(w, "cmdLast"); }, StoreRefused},
        {"grid click on another row",
         [](FrmRicette &w, QWidget *) {
             auto *grid = w.findChild<widgets::RecordsetGrid *>(QStringLiteral("TDBGrid1"));
             QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                               grid->visualRect(grid->model()->index(1, 3)).center());
         },
         LeavingRefused},
        {"picker clicked",
         [](FrmRicette &w, QWidget *) { QTest::mouseClick(w.DataCombo1()->lineEdit(), Qt::LeftButton); },
         LeavingRefused},
        {"Inserisci altro Alimento clicked",
         [](FrmRicette &w, QWidget *) {
             QTest::mouseClick(w.findChild<QLabel *>(QStringLiteral("Label1")), Qt::LeftButton);
         },
         AddRefused},
    };
    for (Qt::Key key : FunctionKeys) {
        presses.push_back({"function key", [key](FrmRicette &, QWidget *box) { QTest::keyClick(box, key); }, Nothing});
    }

    for (const RicetteBox &box : ricetteBoxes) {
        SCOPED_TRACE(box.caption);
        for (const RicettePress &press : presses) {
            SCOPED_TRACE(press.name);
            FrmRicette &w = conLettere(box);
            QLineEdit *typed = w.TxtFields(box.index);
            std::vector<ExpectedBox> expected;
            if (!box.grams && press.bound == LeavingRefused)
                expected = rifiuto(box, "Modifica della riga non riuscita");
            else if (!box.grams && press.bound == StoreRefused)
                expected = rifiuto(box, "Salvataggio della riga non riuscito");
            else if (!box.grams && press.bound == AddRefused)
                expected = rifiuto(box, "Inserimento dell'alimento non riuscito");
            if (press.bound == AskedToDelete)
                expected = {{BoxKind::Message, QStringLiteral("Cancellazione Record"),
                             QStringLiteral("Vuoi cancellare l'intero piatto"), platform::Answer::No, true}};
            if (press.opens)
                modals.expect(QString::fromLatin1(press.opens));
            pressExpecting(t.dialogs, [&] { press.press(w, typed); }, expected, altriCampi(box));
            EXPECT_EQ(modals.pending(), 0) << "the window the press opens";
            ASSERT_TRUE(w.isFormLoaded());
            if (!box.grams) {
                EXPECT_EQ(typed->text(), QString::fromLatin1(box.typed)) << "the letters stay for the user to correct";
                EXPECT_EQ(w.DataCombo1()->currentText(), QStringLiteral("Agnello")) << "the dish stays";
            }
            // Back to what the box showed, nothing left to store.
            ripristina(w, box);
            w.unload();
            settle();
        }
    }
    fileUnchanged();
}

TEST_F(RicetteSweep, everyWayOfClosingWithAValueABoxRefuses_closesTellingOnceAtMost)
{
    const auto closings = closingsWithEsci<FrmRicette>();
    for (const RicetteBox &box : ricetteBoxes) {
        SCOPED_TRACE(box.caption);
        for (const auto &[name, close] : closings) {
            SCOPED_TRACE(name);
            FrmRicette &w = conLettere(box);
            pressExpecting(t.dialogs, [&] { close(w, w.TxtFields(box.index)); },
                           box.grams ? std::vector<ExpectedBox>{} : rifiuto(box, "Salvataggio della riga non riuscito"),
                           altriCampi(box));
            ricetteClosed(w);
        }
    }
    fileUnchanged();
}

// ------------------------------------------- the other windows of dishes

// What a user does in one of the smaller windows, with what it brings.
struct Pressione
{
    const char *name;
    std::function<void(platform::Form &, QWidget *box)> press;
    std::vector<ExpectedBox> boxes;
};

std::vector<Pressione> tastiFunzione()
{
    std::vector<Pressione> keys;
    for (Qt::Key key : FunctionKeys)
        keys.push_back({"function key", [key](platform::Form &, QWidget *box) { QTest::keyClick(box, key); }, {}});
    return keys;
}

void clickButton(platform::Form &w, const char *name)
{
    QTest::mouseClick(w.findChild<QAbstractButton *>(QString::fromLatin1(name)), Qt::LeftButton);
}

class DishWindowsSweep : public DishDbFixture
{
protected:
    DishWindowsSweep()
    {
        addDish(QStringLiteral("Bistecca"), QStringLiteral("Menu"), QStringLiteral("Carne"), true);
        addDish(QStringLiteral("Arrosto"), QStringLiteral("Menu"), QStringLiteral("Carne"));
        addDish(QStringLiteral("Zuppa"), QStringLiteral("Menu"), QStringLiteral("Pasta - Minestra"));
        addDish(QStringLiteral("Mela"), QStringLiteral("Spuntino"), QStringLiteral("Frutta"), true);
        addPair(QStringLiteral("Bistecca"), QStringLiteral("Arrosto"));
        addIngredient(QStringLiteral("Bistecca"), QStringLiteral("Manzo"), 150, 200, 250);
        addIngredient(QStringLiteral("Arrosto"), QStringLiteral("Vitello"), 110, 150, 200);
        db.connection()->close();
        before = bytesOf(db.path());
        ctx.CnAzienda = db.openConnection();
    }

    // Each press on a window opened afresh with the text typed into the box
    // (none: the window takes no typing), then each way of closing it: the
    // boxes each brings, the window open after a press and closed after a
    // closing; nothing written.
    void sweep(const std::function<platform::Form &()> &open, const char *box, const QString &typed,
               const std::vector<Pressione> &presses, const std::vector<Pressione> &closings)
    {
        const auto conTesto = [&]() -> std::pair<platform::Form *, QWidget *> {
            platform::Form &w = open();
            showActive(w);
            QWidget *at = box ? w.findChild<QWidget *>(QString::fromLatin1(box)) : &w;
            EXPECT_NE(at, nullptr) << box;
            if (auto *combo = qobject_cast<QComboBox *>(at))
                at = combo->lineEdit();
            if (box)
                typeOver(at, typed);
            return {&w, at};
        };
        for (const Pressione &press : presses) {
            SCOPED_TRACE(press.name);
            const auto [w, at] = conTesto();
            pressExpecting(t.dialogs, [&] { press.press(*w, at); }, press.boxes);
            ASSERT_TRUE(w->isVisible());
            w->reject();
            settle();
        }
        for (const Pressione &closing : closings) {
            SCOPED_TRACE(closing.name);
            const auto [w, at] = conTesto();
            pressExpecting(t.dialogs, [&] { closing.press(*w, at); }, closing.boxes);
            EXPECT_FALSE(w->isVisible());
            EXPECT_FALSE(w->isFormLoaded());
        }
        ctx.CnAzienda->close();
        EXPECT_EQ(bytesOf(db.path()), before) << "the file is unchanged, byte for byte";
    }

    static std::vector<Pressione> chiusure(const char *exitItem, int exitIndex)
    {
        std::vector<Pressione> closings = {
            {"Esc", [](platform::Form &, QWidget *at) { QTest::keyClick(at, Qt::Key_Escape); }, {}},
            {"close box", [](platform::Form &w, QWidget *) { w.close(); }, {}},
        };
        if (exitItem) {
            closings.push_back({"exit item clicked",
                                [exitItem](platform::Form &w, QWidget *) {
                                    menuByClick(barOf(w), QString::fromLatin1(exitItem));
                                },
                                {}});
            closings.push_back(
                {"exit item by keys", [exitIndex](platform::Form &w, QWidget *) { menuByKeys(w, exitIndex); }, {}});
        }
        return closings;
    }

    QByteArray before;
};

// Kcal per 100 g no row may hold in the dish editor's food lists: the list
// of the food table ("Inserisci Alimento al Piatto") and the ingredient list
// of a row being added ("Inserisci altro Alimento"). The command that would
// take them tells them, leaving the ingredient list tells them too; nothing
// is brought in or saved, and every way of closing closes without a word.
TEST_F(DishWindowsSweep, ricette_everyPressAndClosingWithKcalBelowZeroInAFoodList)
{
    const QString told = QStringLiteral("Kcal 100 gr./ml: \"-5\" non può essere negativa.");
    std::vector<Pressione> common = {
        {"Alt", [](platform::Form &w, QWidget *) { pressAlt(w); }, {}},
        {"Alt+O", [](platform::Form &w, QWidget *) { pressAltLetter(w, Qt::Key_O); }, {}},
        {"Opzioni by keys, Esc", [](platform::Form &w, QWidget *) { menuByKeys(w, 0); }, {}},
        {"Return", [](platform::Form &, QWidget *at) { QTest::keyClick(at, Qt::Key_Return); }, {}},
    };
    for (const Pressione &key : tastiFunzione())
        common.push_back(key);

    // Agreeing totals: showing a dish writes nothing.
    ctx.CnAzienda->execute(QStringLiteral("UPDATE Piatti SET Totale1 = KC100gr / 100 * quantita, "
                                          "Totale2 = KC100gr / 100 * quantita2"));
    ctx.CnAzienda->close();
    before = bytesOf(db.path());
    ctx.CnAzienda = db.openConnection();

    // The food table's list, shown by its menu command.
    std::vector<Pressione> presses = common;
    presses.push_back({"Tab", [](platform::Form &, QWidget *at) { QTest::keyClick(at, Qt::Key_Tab); }, {}});
    presses.push_back({"Inserisci Alimento", [](platform::Form &w, QWidget *) { clickButton(w, "Command6"); },
                       {{BoxKind::Message, QStringLiteral("Inserisci alimento"), told, platform::Answer::Ok, true}}});
    presses.push_back({"Annulla", [](platform::Form &w, QWidget *) { clickButton(w, "Command5"); }, {}});
    sweep(
        [this]() -> platform::Form & {
            FrmRicette &w = FrmRicette::ref(ctx);
            w.show();
            w.findChild<QAction *>(QStringLiteral("mnuInserisciNew"))->trigger();
            return w;
        },
        "Combo3", QStringLiteral("Manzo / -5"), presses, chiusure("mnuEsci", 1));

    // The ingredient list of a row being added.
    ctx.CnAzienda = db.openConnection();
    presses = common;
    presses.push_back({"its list opened with F4, Esc",
                       [](platform::Form &, QWidget *at) {
                           QTest::keyClick(at, Qt::Key_F4);
                           settle();
                           ASSERT_NE(QApplication::activePopupWidget(), nullptr);
                           QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
                       },
                       {}});
    const ExpectedBox rifiuto{BoxKind::Message, QString(), told};
    presses.push_back({"Tab", [](platform::Form &, QWidget *at) { QTest::keyClick(at, Qt::Key_Tab); }, {rifiuto}});
    presses.push_back({"a grams box clicked",
                       [](platform::Form &w, QWidget *) {
                           QTest::mouseClick(w.findChild<QLineEdit *>(QStringLiteral("TxtFields(8)")), Qt::LeftButton);
                       },
                       {rifiuto}});
    presses.push_back({"Salva clicked",
                       [](platform::Form &w, QWidget *) {
                           QTest::mouseClick(w.findChild<QLabel *>(QStringLiteral("Label1")), Qt::LeftButton);
                       },
                       {rifiuto}});
    sweep(
        [this]() -> platform::Form & {
            FrmRicette &w = FrmRicette::ref(ctx);
            w.show();
            QTest::mouseClick(w.findChild<QLabel *>(QStringLiteral("Label1")), Qt::LeftButton);
            return w;
        },
        "Combo2", QStringLiteral("Manzo /Kcal -5"), presses, chiusure("mnuEsci", 1));
}

// A dish name of blanks only, and a type that names no type.
TEST_F(DishWindowsSweep, creaGruppo_everyPressAndClosingWithANameOfBlanks)
{
    const ExpectedBox senzaNome{BoxKind::Message, QStringLiteral("Inserimento nuovo piatto"),
                                QStringLiteral("Inserire il nome del piatto da creare"), platform::Answer::Ok, true};
    std::vector<Pressione> presses = {
        {"Alt", [](platform::Form &w, QWidget *) { pressAlt(w); }, {}},
        {"Alt+U", [](platform::Form &w, QWidget *) { pressAltLetter(w, Qt::Key_U); }, {}},
        {"Utility by keys, Esc", [](platform::Form &w, QWidget *) { menuByKeys(w, 0); }, {}},
        {"Utility clicked, Esc", [](platform::Form &w, QWidget *) { menuByClick(barOf(w), QStringLiteral("mnuUtility")); },
         {}},
        {"Cancella Doppione",
         [](platform::Form &w, QWidget *) {
             menuItemByClick(barOf(w), QStringLiteral("mnuUtility"), QStringLiteral("mnuCancella"));
         },
         {{BoxKind::Message, QStringLiteral("OK"), QStringLiteral("Non ci sono record DOPPI"), platform::Answer::Ok,
           true}}},
        {"Tab", [](platform::Form &, QWidget *at) { QTest::keyClick(at, Qt::Key_Tab); }, {}},
        {"Return", [](platform::Form &, QWidget *at) { QTest::keyClick(at, Qt::Key_Return); }, {}},
        {"type list opened, Esc",
         [](platform::Form &w, QWidget *) {
             auto *combo = w.findChild<QComboBox *>(QStringLiteral("ComboTipo"));
             combo->showPopup();
             settle();
             QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
         },
         {}},
        {"Inserisci Nuovo piatto", [](platform::Form &w, QWidget *) { clickButton(w, "Command3"); }, {senzaNome}},
    };
    for (const Pressione &key : tastiFunzione())
        presses.push_back(key);
    std::vector<Pressione> closings = chiusure(nullptr, 0);
    closings.push_back({"Annulla", [](platform::Form &w, QWidget *) { clickButton(w, "Command4"); }, {}});
    for (const auto &[box, typed] : {std::pair{"Text1", QStringLiteral("   ")}, std::pair{"ComboTipo", QStringLiteral("Zuppe")}}) {
        SCOPED_TRACE(box);
        sweep([this]() -> platform::Form & { return CreaGruppo::ref(ctx); }, box, typed, presses, closings);
        ctx.CnAzienda = db.openConnection();
    }
}

// A type and a category that name none of the dishes.
TEST_F(DishWindowsSweep, preferiti_everyPressAndClosingWithATypeThatNamesNoDish)
{
    const ExpectedBox verifica{BoxKind::Message, QStringLiteral("Verifica KO"), QStringLiteral("Verifica ne mancano"),
                               platform::Answer::Ok, true};
    std::vector<Pressione> presses = {
        {"Alt", [](platform::Form &w, QWidget *) { pressAlt(w); }, {}},
        {"Alt+V", [](platform::Form &w, QWidget *) { pressAltLetter(w, Qt::Key_V); }, {}},
        {"Visualizza tutti i preferiti clicked",
         [](platform::Form &w, QWidget *) { menuByClick(barOf(w), QStringLiteral("mnupreferiti")); }, {verifica}},
        {"Visualizza tutti i preferiti by keys", [](platform::Form &w, QWidget *) { menuByKeys(w, 0); }, {verifica}},
        {"Tab", [](platform::Form &, QWidget *at) { QTest::keyClick(at, Qt::Key_Tab); }, {}},
        {"Scegli piatti", [](platform::Form &w, QWidget *) { clickButton(w, "Command1"); }, {}},
        {"Conta Piatti preferiti", [](platform::Form &w, QWidget *) { clickButton(w, "Command2"); },
         {{BoxKind::Message, QStringLiteral("OK"), QStringLiteral("Preferiti = "), platform::Answer::Ok, true}}},
    };
    for (const Pressione &key : tastiFunzione())
        presses.push_back(key);
    for (const char *box : {"Combo1", "Combo2"}) {
        SCOPED_TRACE(box);
        sweep([this]() -> platform::Form & { return Preferiti::ref(ctx); }, box, QStringLiteral("Zuppe"), presses,
              chiusure("mnuEsci", 1));
        ctx.CnAzienda = db.openConnection();
    }
}

// A dish name in the picker that names no dish.
TEST_F(DishWindowsSweep, sostituti_everyPressAndClosingWithADishThatIsNone)
{
    std::vector<Pressione> presses = {
        {"Alt", [](platform::Form &w, QWidget *) { pressAlt(w); }, {}},
        {"Tab", [](platform::Form &, QWidget *at) { QTest::keyClick(at, Qt::Key_Tab); }, {}},
        {"Return", [](platform::Form &, QWidget *at) { QTest::keyClick(at, Qt::Key_Return); }, {}},
        {"cmdNext", [](platform::Form &w, QWidget *) { clickTool(w, "cmdNext"); }, {}},
        {"cmdLast", [](platform::Form &w, QWidget *) { clickTool(w, "cmdLast"); }, {}},
        {"Composizione Piatto clicked",
         [](platform::Form &w, QWidget *) { QTest::mouseClick(w.findChild<QLabel *>(QStringLiteral("Label1")), Qt::LeftButton); },
         {}},
    };
    for (const Pressione &key : tastiFunzione())
        presses.push_back(key);
    std::vector<Pressione> closings = chiusure(nullptr, 0);
    closings.push_back({"Annulla", [](platform::Form &w, QWidget *) { clickButton(w, "Command2"); }, {}});
    closings.push_back({"Sostituisci answered No", [](platform::Form &w, QWidget *) { clickButton(w, "Command1"); },
                        {{BoxKind::Message, QStringLiteral("OK"), QStringLiteral("Sostituisce "), platform::Answer::No,
                          true}}});
    sweep([this]() -> platform::Form & { return Sostituti::ref(ctx); }, "DataCombo1", QStringLiteral("Zuppe"), presses,
          closings);
}

// The list takes no typing: letters typed into its grid change nothing.
TEST_F(DishWindowsSweep, piattiKcal_everyPressAndClosingWithLettersTypedIntoItsGrid)
{
    std::vector<Pressione> presses = {
        {"Alt", [](platform::Form &w, QWidget *) { pressAlt(w); }, {}},
        {"Tab", [](platform::Form &, QWidget *at) { QTest::keyClick(at, Qt::Key_Tab); }, {}},
        {"Return", [](platform::Form &, QWidget *at) { QTest::keyClick(at, Qt::Key_Return); }, {}},
        {"Down", [](platform::Form &, QWidget *at) { QTest::keyClick(at, Qt::Key_Down); }, {}},
    };
    for (const Pressione &key : tastiFunzione())
        presses.push_back(key);
    sweep([this]() -> platform::Form & { return PiattiKCAL::ref(ctx); }, "TDBGrid1", QStringLiteral("abc"), presses,
          chiusure(nullptr, 0));
}

} // namespace
} // namespace orvia::testing
