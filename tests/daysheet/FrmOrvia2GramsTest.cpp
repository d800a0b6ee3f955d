// Grams typed into "Quantità <member>", or kcal per 100 g into "Kcal 100
// gr./ml", and Tab, on a real database file, the rows read back through
// another connection: the kcal are stored with them by the kcal rule (kcal
// per 100 g / 100 × grams), an emptied box stores no kcal, negative values
// are refused as letters are, naming the box and the value, with nothing
// stored, and the kcal box is the program's to write.
#include "FrmOrvia2Fixture.h"

#include "data/ScriptedModals.h"
#include "platform/testing/Typing.h"
#include "widgets/DataCombo.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <functional>

#include <optional>
#include <string>
#include <vector>

namespace orvia::testing {
namespace {

namespace Answer = platform::Answer;
using platform::testing::BoxMatch;

class FrmOrvia2Grams : public FrmOrvia2Fixture
{
protected:
    // The day on the file; the sheet over a connection of its own, the file
    // read through another.
    FrmOrvia2Grams()
    {
        giornata();
        ctx.CnAzienda = db.openConnection();
        witness = db.openConnection();
    }

    // Every row of the file, one line each: its ID, its kcal per 100 g, then
    // each member's grams and kcal.
    std::vector<std::string> fileRows()
    {
        std::vector<std::string> rows;
        for (const QVariantList &row : witness->query(
                 "SELECT ID, KC100gr, quantita, Totale1, quantita2, Totale2 FROM SchedaPranzo ORDER BY ID"))
            rows.push_back(line(row.value(0).toString(), row.mid(1)));
        return rows;
    }

    // The expected rows: those before, the row of that ID as given.
    static std::vector<std::string> conRiga(std::vector<std::string> rows, const QString &id,
                                            const QVariantList &values)
    {
        for (std::string &row : rows)
            if (row.rfind(id.toStdString() + ' ', 0) == 0)
                row = line(id, values);
        return rows;
    }

    // The sheet active on the day's second row, in the member's view.
    FrmOrvia2 &secondaRiga(int member)
    {
        FrmOrvia2 &form = apri();
        scegli(form, Giorno);
        attiva(form, form.TxtFields(3));
        if (member == 2)
            form.Command13()->click();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        EXPECT_EQ(mostrata(form), riga(2));
        return form;
    }

    // The member's day total shown is the file's; closing the sheet closes
    // it, telling once that a value refused was not stored.
    void totaleEChiusura(FrmOrvia2 &form, int member, bool refused)
    {
        QLineEdit *total = member == 2 ? form.Text3() : form.Text2();
        EXPECT_EQ(total->text().toStdString(), totaleDelFile(*witness, Giorno, member).toStdString());
        if (refused)
            t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{QString("Orvia"), QString("non è stato salvato")});
        form.MnuClose_Click();
        QCoreApplication::processEvents();
        EXPECT_FALSE(form.isFormLoaded());
    }

    static std::string line(const QString &id, const QVariantList &values)
    {
        QStringList parts{id};
        for (const QVariant &value : values)
            parts << (value.isNull() ? QStringLiteral("NULL") : QString::number(value.toDouble(), 'g', 17));
        return parts.join(' ').toStdString();
    }

    std::shared_ptr<db::Connection> witness;
};

// Row 2 of the day: Pasta di semola, 353 kcal per 100 g, 80 g and 110 g.
TEST_F(FrmOrvia2Grams, gramsTypedThenTab_storeTheMembersKcalByTheRule_orAreRefusedAsLettersAre)
{
    const double kc100 = 353;
    const struct
    {
        const char *typed; // empty: the box emptied with Delete
        std::optional<double> grams;
        bool refused;
    } cases[] = {
        {"25", 25.0, false}, {"", std::nullopt, false}, {"-5", std::nullopt, true},
        {"0", 0.0, false},   {"1,5", 1.5, false},
    };
    for (int member : {1, 2}) {
        const QString nome = member == 2 ? "Tobrin" : "Selvira";
        for (const auto &c : cases) {
            SCOPED_TRACE(::testing::Message() << "member " << member << ", \"" << c.typed << '"');
            FrmOrvia2 &form = secondaRiga(member);
            const QString id = riga(2).id;
            const std::vector<std::string> before = fileRows();

            QLineEdit *grams = form.TxtFields(8);
            grams->setFocus();
            grams->selectAll();
            if (*c.typed)
                platform::testing::typeText(grams, c.typed);
            else
                QTest::keyClick(grams, Qt::Key_Delete);
            if (c.refused) {
                const QString told = QString("Le modifiche della riga corrente non possono essere salvate:\r"
                                             "Quantità %1: \"%2\" non può essere negativa.")
                                         .arg(nome, c.typed);
                t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{QString("Orvia"), told});
            }
            QTest::keyClick(grams, Qt::Key_Tab);
            QCoreApplication::processEvents();
            EXPECT_EQ(t.dialogs.pendingAnswers(), 0);

            std::vector<std::string> expected = before;
            if (c.refused) {
                EXPECT_EQ(QApplication::focusWidget(), grams) << "back in the box refused";
                EXPECT_EQ(grams->text().toStdString(), c.typed);
            } else {
                QVariantList values{kc100, 80.0, kc100 / 100 * 80, 110.0, kc100 / 100 * 110};
                values[member == 2 ? 3 : 1] = c.grams ? QVariant(*c.grams) : QVariant();
                values[member == 2 ? 4 : 2] = c.grams ? QVariant(kc100 / 100 * *c.grams) : QVariant();
                expected = conRiga(before, id, values);
            }
            EXPECT_EQ(fileRows(), expected);
            totaleEChiusura(form, member, c.refused);
            EXPECT_EQ(fileRows(), expected);
            witness->execute("DELETE FROM SchedaPranzo");
            giornata();
        }
    }
}

// "Kcal 100 gr./ml" typed then Tab on row 2 (Pasta di semola, 353 kcal per
// 100 g, 80 g and 110 g, its kcal stored a little off the rule), in either
// member's view: both members' kcal follow by the rule, the member not shown
// too; typed back, the row keeps its own kcal; below 0 it is refused naming
// the box and the value, the file unchanged, and the sheet still closes. The
// kcal box takes no typing.
TEST_F(FrmOrvia2Grams, kcalPer100gTypedThenTab_storeBothMembersKcalByTheRule_andTheKcalBoxTakesNoTyping)
{
    const struct
    {
        const char *name;
        int box;
        std::vector<QString> typed; // each typed over the box in turn; "" empties it
        std::optional<QVariant> kc100; // what the file holds after; unset: the file unchanged
        bool refused;
    } cases[] = {
        {"400", 5, {"400"}, 400.0, false},
        {"0", 5, {"0"}, 0.0, false},
        {"1,5", 5, {"1,5"}, 1.5, false},
        {"emptied", 5, {""}, QVariant(), false},
        {"typed back", 5, {"400", "353"}, std::nullopt, false},
        {"-5", 5, {"-5"}, std::nullopt, true},
        {"over the kcal box", 10, {"999"}, std::nullopt, false},
    };
    const auto kcal = [](const QVariant &kc100, double grams) {
        return kc100.isNull() ? QVariant() : QVariant(kc100.toDouble() / 100 * grams);
    };
    for (int member : {1, 2}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(::testing::Message() << "member " << member << ", " << c.name);
            witness->execute("DELETE FROM SchedaPranzo");
            giornata();
            const QString id = riga(2).id;
            witness->execute("UPDATE SchedaPranzo SET Totale1 = 282.5, Totale2 = 388 WHERE ID = ?", {id});
            FrmOrvia2 &form = secondaRiga(member);
            const std::vector<std::string> before = fileRows();

            QLineEdit *box = form.TxtFields(c.box);
            const QString shown = box->text();
            box->setFocus();
            for (const QString &typed : c.typed) {
                box->selectAll();
                if (typed.isEmpty())
                    QTest::keyClick(box, Qt::Key_Delete);
                else
                    platform::testing::typeText(box, typed);
            }
            if (c.refused)
                t.dialogs.expectMessageBox(
                    Answer::Ok, BoxMatch{QString("Orvia"), "Le modifiche della riga corrente non possono essere "
                                                           "salvate:\rKcal 100 gr./ml: \"" + c.typed.back()
                                                               + "\" non può essere negativa."});
            QTest::keyClick(box, Qt::Key_Tab);
            QCoreApplication::processEvents();
            EXPECT_EQ(t.dialogs.pendingAnswers(), 0);

            const std::vector<std::string> expected =
                c.kc100 ? conRiga(before, id, {*c.kc100, 80.0, kcal(*c.kc100, 80), 110.0, kcal(*c.kc100, 110)})
                        : before;
            EXPECT_EQ(fileRows(), expected);
            if (c.refused) {
                EXPECT_EQ(QApplication::focusWidget(), box) << "back in the box refused";
                EXPECT_EQ(box->text(), c.typed.back());
            } else if (c.box == 10) {
                EXPECT_EQ(box->text(), shown) << "nothing typed into the kcal box";
            }
            totaleEChiusura(form, member, c.refused);
            EXPECT_EQ(fileRows(), expected);
        }
    }
}

// Rows the sheet copies from a dish: inserted with it, put in by a dish
// substituted for another, or by its food substituted for another food. The
// grams come as the dish holds them and the kcal follow them by the rule,
// also where the dish's own kcal do not (empty grams: no kcal). A dish with
// negative grams is refused with one box naming it and the food, and the
// file keeps every row as it was.
TEST_F(FrmOrvia2Grams, rowsCopiedFromADish_takeTheKcalOfTheirGrams_andNegativeGramsAreRefused)
{
    cn().execute("INSERT INTO Sostituisci (Piatto, tipo, Categoria, KCalSelvira, KCalTobrin) VALUES "
                 "('Minestra', 'Menu', 'Pasta - Minestra', 0, 0), ('Farro', 'Menu', 'Pasta - Minestra', 0, 0)");
    // Brodo's kcal disagree with its grams; member 2 has no grams of it.
    cn().execute("INSERT INTO Piatti (Piatto, Alimento, KC100gr, quantita, Totale1, quantita2, Totale2) VALUES "
                 "('Minestra', 'Brodo', 10, 200, 999, NULL, 55), ('Minestra', 'Ceci', 316, 30, 94.8, 40, 126.4), "
                 "('Farro', 'Farro', 335, 60, 201, -5, 0)");
    cn().execute("INSERT INTO Categorie (ID, TIPO, Alimento, Kcal) VALUES (10, 2, 'Brodo', 10), (11, 2, 'Farro', 335)");
    const std::string brodo = line("Brodo", {200.0, 20.0, QVariant(), QVariant()});
    const std::string ceci = line("Ceci", {30.0, 316.0 / 100 * 30, 40.0, 316.0 / 100 * 40});
    const QString negativo =
        "La quantità di Farro nel piatto \"Farro\" è negativa (-5 g): nulla è stato scritto nel diario.";

    // Each way in from the day's first row, Pomodoro of the lunch's pasta.
    using Via = std::function<void(FrmOrvia2 &, const QString &dish)>;
    const Via inserisci = [this](FrmOrvia2 &form, const QString &dish) {
        form.Combo1()->setCurrentText("Pranzo");
        form.Combo1_Change();
        form.DataCombo1()->setCurrentText(dish);
        form.text1()->setText(Giorno);
        if (dish == "Minestra")
            t.dialogs.expectMessageBox(Answer::Yes, BoxMatch{"Nuovo inserimento del " + QString(Giorno), QString()});
        QTest::mouseClick(form.Command1(), Qt::LeftButton);
    };
    const Via sostituisciPiatto = [this](FrmOrvia2 &form, const QString &dish) {
        // The substitute chooser, and no other window, answers with the dish.
        ScriptedModals modals;
        modals.install(ctx);
        modals.expect(QStringLiteral("Sostituti"), [this, dish](platform::Form &window) {
            ctx.PiattoSostituto = dish;
            window.done(QDialog::Accepted);
        });
        dalMenuRecord(form, "mnuPiatto");
    };
    const Via sostituisciAlimento = [](FrmOrvia2 &form, const QString &dish) {
        dalMenuRecord(form, "mnuSostituisci");
        form.Combo2()->setCurrentText(dish == "Minestra" ? "Brodo / 10" : "Farro / 335");
        QTest::mouseClick(form.Command3(), Qt::LeftButton);
    };
    const struct
    {
        const char *name;
        Via via;
        std::vector<std::string> added; // the rows of the dish's foods the day gains
    } cases[] = {
        {"a dish inserted", inserisci, {brodo, ceci}},
        {"a dish substituted", sostituisciPiatto, {brodo, ceci}},
        {"a food substituted", sostituisciAlimento, {brodo}},
    };
    // The day's rows of the dish's foods: the food, then each member's grams
    // and kcal.
    const auto copiedRows = [this] {
        std::vector<std::string> rows;
        for (const QVariantList &row :
             witness->query("SELECT Alimento, quantita, Totale1, quantita2, Totale2 FROM SchedaPranzo "
                            "WHERE dataInserimento = ? AND Alimento IN ('Brodo', 'Ceci') ORDER BY ID",
                            {Giorno}))
            rows.push_back(line(row.value(0).toString(), row.mid(1)));
        return rows;
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString dish : {"Farro", "Minestra"}) {
            SCOPED_TRACE(dish.toStdString());
            witness->execute("DELETE FROM SchedaPranzo");
            giornata();
            const std::vector<std::string> before = fileRows();
            FrmOrvia2 &form = apri();
            scegli(form, Giorno);
            if (dish == "Farro")
                t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{QString("Orvia"), negativo});
            c.via(form, dish);
            QCoreApplication::processEvents();
            EXPECT_EQ(t.dialogs.pendingAnswers(), 0);
            if (dish == "Farro")
                EXPECT_EQ(fileRows(), before);
            else
                EXPECT_EQ(copiedRows(), c.added);
            form.MnuClose_Click();
        }
    }
}

} // namespace
} // namespace orvia::testing
