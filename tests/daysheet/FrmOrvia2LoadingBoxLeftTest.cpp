// The sheet's two boxes that load a day when they are left, the meal type
// "Tipo" and the date box "Ricerca per data", load it when left for another
// control of the sheet or when an item is chosen from their list; their own
// list opened, a menu opened, the menu bar taken with Alt, or the box their
// own failed load raised leave them the box the user is in, and load
// nothing. With a day whose rows the file refuses to give (another program
// renamed the sheet's table under it), each action brings at most the one
// box of its own load.
#include "FrmOrvia2Fixture.h"
#include "fixtures/MenuBarGestures.h"

#include <QComboBox>
#include <QTest>

#include <functional>
#include <tuple>

namespace orvia::testing {
namespace {

// A box that loads the day when left, and an item of its list: for the date
// box the day shown, which its click loads again.
struct LoadingBox
{
    const char *name;
    std::function<QComboBox *(FrmOrvia2 &)> box;
    const char *item;
};

void PrintTo(const LoadingBox &box, std::ostream *out)
{
    *out << box.name;
}

struct Press
{
    const char *name;
    std::function<void(FrmOrvia2 &, QComboBox *, const QString &item)> press;
    // The boxes "Impossibile caricare il giorno." it brings.
    size_t boxes;
};

void PrintTo(const Press &press, std::ostream *out)
{
    *out << press.name;
}

class FrmOrvia2LoadingBoxLeft : public FrmOrvia2Fixture,
                                public ::testing::WithParamInterface<std::tuple<LoadingBox, Press>>
{
public:
    using FrmOrvia2Fixture::clickInTheList;

protected:
    FrmOrvia2LoadingBoxLeft() { altroProgramma = db.openConnection(); }

    std::shared_ptr<db::Connection> altroProgramma;
};

TEST_P(FrmOrvia2LoadingBoxLeft, loadsTheDayOnlyWhenLeftForAnotherControlOrChosen)
{
    const auto &[loading, press] = GetParam();
    giornata();
    FrmOrvia2 &form = apri();
    scegli(form, Giorno);
    QComboBox *box = loading.box(form);
    attiva(form, box);
    altroProgramma->execute("ALTER TABLE SchedaPranzo RENAME TO SchedaAltrove");
    for (size_t i = 0; i < press.boxes; ++i)
        t.dialogs.expectMessageBox(platform::Answer::Ok,
                                   {QStringLiteral("Orvia"), QStringLiteral("Impossibile caricare il giorno.")});
    press.press(form, box, QString::fromLatin1(loading.item));
    QCoreApplication::processEvents();
    EXPECT_EQ(t.dialogs.records().size(), press.boxes) << "the boxes of the day's load";
    EXPECT_EQ(form.text1()->text().toStdString(), Giorno) << "the day shown stays";
    altroProgramma->execute("ALTER TABLE SchedaAltrove RENAME TO SchedaPranzo");
}

const LoadingBox loadingBoxes[] = {
    {"Tipo", [](FrmOrvia2 &form) { return form.Combo1(); }, "Pranzo"},
    {"RicercaPerData", [](FrmOrvia2 &form) -> QComboBox * { return form.DataCombo2(); }, "07/03/2021"},
};

const Press presses[] = {
    {"AnItemChosenFromItsList",
     [](FrmOrvia2 &, QComboBox *box, const QString &item) { FrmOrvia2LoadingBoxLeft::clickInTheList(box, item); },
     1},
    {"ItsListOpenedThenEsc",
     [](FrmOrvia2 &, QComboBox *box, const QString &) {
         box->showPopup();
         ASSERT_TRUE(box->view()->isVisible()) << "the list opens";
         QTest::keyClick(box->view(), Qt::Key_Escape);
     },
     0},
    {"LeftWithTab", [](FrmOrvia2 &, QComboBox *box, const QString &) { QTest::keyClick(box, Qt::Key_Tab); }, 1},
    {"MenuClickedThenEsc",
     [](FrmOrvia2 &form, QComboBox *, const QString &) {
         perform(form, MenuGesture::ClickTitle);
         perform(form, MenuGesture::Esc);
     },
     0},
    {"AltThenEsc",
     [](FrmOrvia2 &form, QComboBox *, const QString &) {
         perform(form, MenuGesture::Alt);
         perform(form, MenuGesture::Esc);
     },
     0},
};

INSTANTIATE_TEST_SUITE_P(Keys, FrmOrvia2LoadingBoxLeft,
                         ::testing::Combine(::testing::ValuesIn(loadingBoxes), ::testing::ValuesIn(presses)),
                         [](const ::testing::TestParamInfo<std::tuple<LoadingBox, Press>> &info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

} // namespace
} // namespace orvia::testing
