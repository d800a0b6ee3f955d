/*
 * Tests the food card's search: F4 or the "MnuRicerca" item asks for a prefix in an input box and
 * moves the recordset to the first food from the top that starts with it, and F7 or
 * "MnuSuccessivo" looks for the next match after the current food. A search that finds nothing
 * shows an extended box and leaves the position where it was. The fixture seeds six names and
 * opens the card at a chosen position, then the tests compare the recordset position, the status
 * label and the dialogs that were recorded. The criterion stays with the card, so a later F7, even
 * after the card is closed and reopened, goes on with the last non-empty prefix.
 */
#include "FoodCardFixture.h"

#include <QLabel>
#include <QTest>
#include <optional>

namespace orvia::testing {
namespace {

class FoodCardSearch : public FoodCardFixture
{
protected:
    // The names as the card stores them, in the table's order.
    void seedNames()
    {
        // IDs run from 1 to 6 in this order, so each name's index plus one is its
        // AbsolutePosition; the accented, typographic-apostrophe and percent names test how the
        // typed text is matched.
        const QStringList names = {QStringLiteral("Mela"),  QStringLiteral("Pera"),        QStringLiteral("Melanzana"),
                                   QStringLiteral("CAFFÈ"), QStringLiteral("PANE D’ORZO"), QStringLiteral("Zucca %")};
        for (int i = 0; i < names.size(); ++i)
            database().execute(QStringLiteral("INSERT INTO Categorie (ID, Alimento) VALUES (?, ?)"), {i + 1, names.at(i)});
    }

    // MoveFirst followed by a relative Move(position - 1) makes the argument 1-based, the same as
    // AbsolutePosition; 1 stays on the first row.
    FrmCategorie &openAt(int position)
    {
        FrmCategorie &form = open();
        form.Datprimaryrs->MoveFirst();
        form.Datprimaryrs->Move(position - 1);
        return form;
    }

    // Queues a Yes answer for the not-found box, so it has to be called before the action that
    // shows that box.
    void expectNotFound()
    {
        t.dialogs.expectExtendedBox(platform::Answer::Yes, {QStringLiteral("RICERCA ...K.O!!")});
    }

    // The doubled backslash puts one backslash in the text, so position 3 gives "Record: 3\6" out
    // of six rows.
    static QString label(int position) { return QStringLiteral("F1 Help     *    Record: %1\\6").arg(position); }
};

struct SearchCase
{
    const char *name;
    int start;
    std::optional<QString> typed; // nullopt: Cancel
    int found;                    // the position afterwards
    // When set, the not-found box also appears, so two dialogs are recorded instead of one.
    bool notFound;
};

TEST_F(FoodCardSearch, search_fromTheTop_byLiteralPrefix)
{
    seedNames();
    // Every search starts from the top: "mel" from position 3 lands on 1, and "lanz" from 2 stays
    // at 2 because only the beginning of a name matches.
    const SearchCase cases[] = {
        {"match above the current food", 3, QStringLiteral("mel"), 1, false},
        {"current is the first match", 1, QStringLiteral("mel"), 1, false},
        {"only the beginning counts", 2, QStringLiteral("lanz"), 2, true},
        {"e and apostrophe is È", 5, QStringLiteral("caffe'"), 4, false},
        {"apostrophe inside is the typographic one", 1, QStringLiteral("pane d'o"), 5, false},
        {"percent is a plain character", 2, QStringLiteral("zucca %"), 6, false},
        {"no wildcards", 2, QStringLiteral("zu%"), 2, true},
        {"leading blank belongs to the prefix", 3, QStringLiteral(" mela"), 3, true},
        {"cancel moves nothing", 4, std::nullopt, 4, false},
        {"empty answer moves nothing", 4, QString(), 4, false},
    };
    for (const SearchCase &c : cases) {
        FrmCategorie &form = openAt(c.start);
        // Dialog counts are taken relative to this, because the recorder keeps every case's
        // dialogs.
        const size_t before = t.dialogs.records().size();
        t.dialogs.expectInput(c.typed, {QStringLiteral("RICERCA")});
        if (c.notFound)
            expectNotFound();
        QTest::keyClick(form.TxtFields(2), Qt::Key_F4);
        EXPECT_EQ(form.Datprimaryrs->AbsolutePosition(), c.found) << c.name;
        EXPECT_EQ(form.lblStatus()->text(), label(c.found)) << c.name;
        // The input box is always recorded, and a failed search adds the not-found box to it.
        EXPECT_EQ(t.dialogs.records().size() - before, c.notFound ? 2u : 1u) << c.name;
        if (c.notFound) {
            EXPECT_EQ(t.dialogs.last().text, QStringLiteral("ELEMENTO non trovato!!")) << c.name;
            EXPECT_EQ(t.dialogs.last().iconNumber, 36) << c.name;
        }
        // Only a non-empty answer is kept as the criterion, while Cancel or empty text leaves it
        // empty.
        EXPECT_EQ(form.CriterioRicerca.isEmpty(), !c.typed || c.typed->isEmpty()) << c.name;
        // Unloading lets the next case open a fresh card at its own start position.
        form.unload();
    }
}

TEST_F(FoodCardSearch, inputBox_asksForTheFood)
{
    seedNames();
    FrmCategorie &form = open();
    t.dialogs.expectInput(QStringLiteral("pera"));
    form.menuItem(QStringLiteral("MnuRicerca"))->trigger();
    EXPECT_EQ(t.dialogs.last().text, QStringLiteral("Inserisci l'Alimento da ricercare"));
    EXPECT_EQ(t.dialogs.last().title, QStringLiteral("RICERCA"));
    EXPECT_EQ(t.dialogs.last().defaultText, QString());
    EXPECT_EQ(form.TxtFields(2)->text(), QStringLiteral("Pera"));
}

// Tracing it: "MEL" goes to 1 (Mela), F7 goes to 3 (Melanzana), and the next search finds nothing
// and stays at 3; after reopening, the card is at 1 and F7 reuses "MEL" to reach 3 again.
TEST_F(FoodCardSearch, findNext_goesOn_neverWraps_andKeepsItsCriterionAcrossReopening)
{
    seedNames();
    FrmCategorie &form = open();
    t.dialogs.expectInput(QStringLiteral("MEL"));
    QTest::keyClick(form.TxtFields(2), Qt::Key_F4);
    ASSERT_EQ(form.Datprimaryrs->AbsolutePosition(), 1);

    QTest::keyClick(form.TxtFields(2), Qt::Key_F7);
    EXPECT_EQ(form.Datprimaryrs->AbsolutePosition(), 3);
    EXPECT_EQ(form.lblStatus()->text(), label(3));

    expectNotFound();
    form.menuItem(QStringLiteral("MnuSuccessivo"))->trigger();
    EXPECT_EQ(form.Datprimaryrs->AbsolutePosition(), 3);
    EXPECT_EQ(form.lblStatus()->text(), label(3));

    form.MnuClose_Click();
    FrmCategorie &again = open();
    ASSERT_EQ(again.Datprimaryrs->AbsolutePosition(), 1);
    QTest::keyClick(again.TxtFields(2), Qt::Key_F7);
    EXPECT_EQ(again.Datprimaryrs->AbsolutePosition(), 3);
}

// When the match is on the last row, find-next does not wrap to the top; it shows the not-found
// box and the card stays at 6.
TEST_F(FoodCardSearch, findNextOnTheLastFood_returnsThere)
{
    seedNames();
    FrmCategorie &form = open();
    t.dialogs.expectInput(QStringLiteral("zucca"));
    form.MnuRicerca_Click();
    ASSERT_EQ(form.Datprimaryrs->AbsolutePosition(), 6);
    expectNotFound();
    form.MnuSuccessivo_Click();
    EXPECT_EQ(form.Datprimaryrs->AbsolutePosition(), 6);
    EXPECT_EQ(form.lblStatus()->text(), label(6));
}

// Without a criterion, find-next shows no box and does not move, both before the search and after
// a cancelled one; the only dialog recorded is the input box.
TEST_F(FoodCardSearch, findNextWithoutCriterion_onlyWritesTheLabel)
{
    seedNames();
    FrmCategorie &form = openAt(2);
    form.MnuSuccessivo_Click();
    t.dialogs.expectInput(std::nullopt);
    form.MnuRicerca_Click();
    form.MnuSuccessivo_Click();
    EXPECT_EQ(form.Datprimaryrs->AbsolutePosition(), 2);
    EXPECT_EQ(form.lblStatus()->text(), label(2));
    EXPECT_EQ(t.dialogs.records().size(), 1u);
}

// With no rows the search still shows the not-found box, and the label switches to its
// empty-recordset text.
TEST_F(FoodCardSearch, emptyTable_saysNotFound_andShowsTheEmptyLabel)
{
    FrmCategorie &form = open();
    t.dialogs.expectInput(QStringLiteral("mela"));
    expectNotFound();
    form.MnuRicerca_Click();
    EXPECT_EQ(form.lblStatus()->text(), QStringLiteral("F1 Help     *    RecordSet Vuoto!!"));
}

} // namespace
} // namespace orvia::testing
