/*
 * Checks checkWeighing, which takes a date text, a member index and a weight text together with
 * the two member names, and returns either a weighing or a refusal box. The refusal cases show
 * that the date is judged before the weight: an empty date with an empty weight is refused for the
 * date. The accepting cases fix which date forms and decimal marks pass and what day and weight
 * they give.
 */
#include "weight/WeighingInput.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

using platform::Icon;

// One input and the box it must raise; dateRefused tells whether the refusal is put down to the
// date, and only the Data Errata cases set it.
struct RefusalCase
{
    WeighingInput input;
    const char *text;
    const char *title;
    Icon icon;
    bool dateRefused;
};

TEST(WeighingInput, refusesBadInputWithItsBox)
{
    // 31/02/2024 is well formed but refused, since February has no 31st. A weight of only spaces
    // counts as none typed. 0 and -70 fail as not greater than zero, and so does ottanta, as no
    // number. A member of -1 means none chosen.
    const RefusalCase cases[] = {
        {{"31/02/2024", 0, "80"}, "Data Errata", "KO Data", Icon::Critical, true},
        {{"ieri", 0, "80"}, "Data Errata", "KO Data", Icon::Critical, true},
        {{"", 0, ""}, "Data Errata", "KO Data", Icon::Critical, true},
        {{"01/03/2024", -1, "80"}, "Devi selezionare Selvira oppure Tobrin", "KO", Icon::Information, false},
        {{"01/03/2024", 0, ""}, "Non hai inserito il Peso da registrare ", "KO", Icon::Information, false},
        {{"01/03/2024", 1, "   "}, "Non hai inserito il Peso da registrare ", "KO", Icon::Information, false},
        {{"01/03/2024", 0, "ottanta"}, "Il Peso deve essere un numero maggiore di zero, ad esempio 76,5 ", "KO",
         Icon::Information, false},
        {{"01/03/2024", 0, "0"}, "Il Peso deve essere un numero maggiore di zero, ad esempio 76,5 ", "KO",
         Icon::Information, false},
        {{"01/03/2024", 0, "-70"}, "Il Peso deve essere un numero maggiore di zero, ad esempio 76,5 ", "KO",
         Icon::Information, false},
    };
    for (const RefusalCase &c : cases) {
        // The member names are passed in so that the refusal for a missing member can name both of
        // them.
        const WeighingCheck check = checkWeighing(c.input, QStringLiteral("Selvira"), QStringLiteral("Tobrin"));
        // what labels a failure as date|weight, for example 31/02/2024|80.
        const std::string what = (c.input.dateText + "|" + c.input.weightText).toStdString();
        EXPECT_FALSE(check.weighing) << what;
        EXPECT_EQ(check.refusal.text, QString::fromUtf8(c.text)) << what;
        EXPECT_EQ(check.refusal.title, QString::fromUtf8(c.title)) << what;
        EXPECT_EQ(check.refusal.icon, c.icon) << what;
        // Every refusal offers only Ok, whatever its icon: Critical for a date, Information for
        // the rest.
        EXPECT_EQ(check.refusal.buttons, platform::Buttons::Ok) << what;
        EXPECT_EQ(check.dateRefused, c.dateRefused) << what;
    }
}

struct AcceptCase
{
    WeighingInput input;
    QDate day;
    double weight;
};

TEST(WeighingInput, acceptsEveryDateFormAndEitherDecimalMark)
{
    // 1/3/2024 and 2024-03-01 both give 1 March. 76,5 and 76.5 both give 76.5, and the space
    // before 99,5 is tolerated.
    const AcceptCase cases[] = {
        {{"01/03/2024", 0, "80"}, QDate(2024, 3, 1), 80},
        {{"1/3/2024", 1, "76,5"}, QDate(2024, 3, 1), 76.5},
        {{"2024-03-01", 0, "76.5"}, QDate(2024, 3, 1), 76.5},
        {{"15/03/2024", 1, " 99,5"}, QDate(2024, 3, 15), 99.5},
    };
    for (const AcceptCase &c : cases) {
        const WeighingCheck check = checkWeighing(c.input, QStringLiteral("Selvira"), QStringLiteral("Tobrin"));
        // ASSERT ends the test here when weighing is empty, so the lines below never read an empty
        // result.
        ASSERT_TRUE(check.weighing) << c.input.dateText.toStdString();
        EXPECT_EQ(check.weighing->day, c.day);
        EXPECT_EQ(check.weighing->member, c.input.member);
        EXPECT_DOUBLE_EQ(check.weighing->weight, c.weight);
    }
}

} // namespace
} // namespace orvia
