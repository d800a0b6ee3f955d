// A value a box refuses, told once the key or click that left the box has
// been handled: after the box the focus is back in the box refused, with
// the text typed, for the user to correct it, wherever the key or the click
// had sent it.
#include "app/FrmAnagrafica.h"
#include "daysheet/FrmOrvia2.h"
#include "data/TestContext.h"
#include "db/Connection.h"
#include "fixtures/FixtureDb.h"
#include "fixtures/WindowSweep.h"
#include "foods/FrmRicette.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <string>
#include <tuple>
#include <gtest/gtest.h>

namespace orvia {
namespace {

// A household of two over a scratch database holding a dish of two foods,
// served on today's sheet, 15/01/2024.
class RefusedBoxFocus : public ::testing::Test
{
public:
    RefusedBoxFocus()
    {
        t.ctx.CnAzienda = database.connection();
        t.ctx.Nome1 = QStringLiteral("Selvira");
        t.ctx.Nome2 = QStringLiteral("Tobrin");
        t.ctx.KcalGiornaliere1 = QStringLiteral("1800");
        t.ctx.KcalGiornaliere2 = QStringLiteral("2200");
        t.t.clock.setDate(QDate(2024, 1, 15));
        db::Connection &cn = *database.connection();
        for (const auto &[alimento, kc100, q1, q2] :
             {std::tuple{"Pasta", 353.0, 80.0, 110.0}, std::tuple{"Pomodoro", 20.0, 100.0, 120.0}}) {
            const QVariantList values{alimento, kc100, q1, kc100 / 100 * q1, q2, kc100 / 100 * q2};
            cn.execute(QStringLiteral("INSERT INTO Piatti (Piatto, Alimento, KC100gr, quantita, KcNominale, Totale1, "
                                      "quantita2, KcNominale2, Totale2) "
                                      "VALUES ('Pasta al pomodoro', ?, ?, ?, 1800, ?, ?, 2200, ?)"),
                       values);
            cn.execute(QStringLiteral("INSERT INTO SchedaPranzo (dataInserimento, PranzoCenaSpuntino, Piatto, "
                                      "Alimento, KC100gr, quantita, KcNominale, Totale1, quantita2, KcNominale2, "
                                      "Totale2) VALUES ('15/01/2024', 'Pranzo', 'Pasta al pomodoro', ?, ?, ?, "
                                      "1800, ?, ?, 2200, ?)"),
                       values);
        }
        cn.execute(QStringLiteral("INSERT INTO Sostituisci (Piatto, tipo, Categoria, KCalSelvira, KCalTobrin, "
                                  "Preferito) VALUES ('Pasta al pomodoro', 'Menu', 'Pasta - Minestra', 0, 0, 0)"));
    }

    // Declared first, so the database outlives the windows that read it.
    FixtureDb database;
    testing::TestContext t;
};

struct FocusCase
{
    const char *name;
    // The window, shown as its command shows it.
    std::function<platform::Form &(RefusedBoxFocus &)> open;
    const char *box;
    const char *typed;
    // Leaves the box: a key or a click that sends the focus elsewhere.
    std::function<void(platform::Form &, QLineEdit *)> leave;
    // A piece of the box's text.
    const char *told;
};

void PrintTo(const FocusCase &c, std::ostream *out)
{
    *out << c.name;
}

class EveryRefusal : public RefusedBoxFocus, public ::testing::WithParamInterface<FocusCase>
{
};

TEST_P(EveryRefusal, givesTheFocusBackToTheBoxRefused_afterItsBox)
{
    const FocusCase &c = GetParam();
    platform::Form &window = c.open(*this);
    testing::showActive(window);
    auto *box = window.findChild<QLineEdit *>(QString::fromLatin1(c.box));
    ASSERT_NE(box, nullptr);
    const QString shown = box->text();
    testing::typeOver(box, QString::fromUtf8(c.typed));

    t.t.dialogs.expectMessageBox(platform::Answer::Ok, {std::nullopt, QString::fromUtf8(c.told)});
    c.leave(window, box);
    ASSERT_NE(QApplication::focusWidget(), box) << "the key or the click took the focus elsewhere";
    testing::settle();
    EXPECT_EQ(t.t.dialogs.pendingAnswers(), 0) << "the refusal was told";
    EXPECT_EQ(QApplication::focusWidget(), box) << "the focus is back in the box refused";
    EXPECT_EQ(box->text(), QString::fromUtf8(c.typed)) << "the text stays for the user to correct it";

    // Given back what it showed, the box leaves nothing to store or tell.
    testing::typeOver(box, shown);
    window.reject();
    testing::settle();
}

void click(platform::Form &window, const char *name)
{
    QTest::mouseClick(window.findChild<QWidget *>(QString::fromLatin1(name)), Qt::LeftButton);
}

void tab(platform::Form &, QLineEdit *box)
{
    QTest::keyClick(box, Qt::Key_Tab);
}

void backtab(platform::Form &, QLineEdit *box)
{
    QTest::keyClick(box, Qt::Key_Backtab);
}

platform::Form &scheda(RefusedBoxFocus &f)
{
    return FrmOrvia2::ref(f.t.ctx, [] {});
}

platform::Form &ricette(RefusedBoxFocus &f)
{
    return FrmRicette::ref(f.t.ctx);
}

platform::Form &anagrafica(RefusedBoxFocus &f)
{
    return FrmAnagrafica::ref(f.t.ctx);
}

const FocusCase focusCases[] = {
    // The sheet stores a row's box when it is left, its text upper-cased.
    {"DietSheetGramsTab", scheda, "TxtFields(8)", "ABC", tab, "Quantità Selvira: \"ABC\" non è un numero."},
    {"DietSheetGramsShiftTab", scheda, "TxtFields(8)", "ABC", backtab, "Quantità Selvira: \"ABC\" non è un numero."},
    {"DietSheetKcalClickOnAnotherBox", scheda, "TxtFields(5)", "ABC",
     [](platform::Form &w, QLineEdit *) { click(w, "TxtFields(8)"); }, "non è un numero."},
    {"DietSheetDayTab", scheda, "TxtFields(0)", "31/02/2026", tab,
     "Data: \"31/02/2026\" non è una data (gg/mm/aaaa)."},
    // The dish editor stores its row when a bound box is left.
    {"DishEditorTab", ricette, "TxtFields(5)", "abc", tab, "Modifica della riga non riuscita"},
    // The profile window checks its boxes at "Registra nuovi dati".
    {"ProfileRegistraClicked", anagrafica, "Text7", "mille",
     [](platform::Form &w, QLineEdit *) { click(w, "Command3"); }, "Kcal Giornaliere"},
};

INSTANTIATE_TEST_SUITE_P(Windows, EveryRefusal, ::testing::ValuesIn(focusCases),
                         [](const ::testing::TestParamInfo<FocusCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace orvia
