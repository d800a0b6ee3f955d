#include "ScratchDb.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "db/TextList.h"
#include "widgets/DataCombo.h"

#include <QAbstractItemModelTester>
#include <QCompleter>
#include <QLineEdit>

#include <QDate>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using orvia::db::Error;
using orvia::db::Recordset;
using orvia::widgets::DataCombo;

// The foods' group combo: list field "categorie", bound column "ID", data
// field "TIPO" of the foods.
class DataComboTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        foods = db.foods();
        groups = db.open(QStringLiteral("SELECT * FROM Gruppi ORDER BY ID"));
        combo.setRowSource(groups, QStringLiteral("categorie"), QStringLiteral("ID"));
        combo.setDataSource(foods, QStringLiteral("TIPO"));
    }

    ScratchDb db{4};
    std::shared_ptr<Recordset> foods;
    std::shared_ptr<Recordset> groups;
    DataCombo combo;
};

TEST_F(DataComboTest, listShowsTheListFieldOfEveryRow)
{
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("Cereali"));
    EXPECT_EQ(combo.itemText(2), QStringLiteral("Frutta"));
    EXPECT_EQ(groups->AbsolutePosition(), 1); // the row source is back where it was
}

TEST_F(DataComboTest, everyMoveShowsTheItemOfTheDataField)
{
    const char *expected[] = {"Cereali", "Verdure", "Frutta", "Cereali"};
    for (const char *text : expected) {
        EXPECT_EQ(combo.currentText(), QString::fromLatin1(text));
        foods->MoveNext();
    }
    EXPECT_EQ(combo.currentIndex(), -1); // EOF
    db.connection()->execute(QStringLiteral("UPDATE Cibi SET TIPO = 99 WHERE ID = 2"));
    db.connection()->execute(QStringLiteral("UPDATE Cibi SET TIPO = NULL WHERE ID = 3"));
    foods->Requery();
    foods->MoveNext();
    EXPECT_EQ(combo.currentIndex(), -1); // no such group
    foods->MoveNext();
    EXPECT_EQ(combo.currentIndex(), -1); // Null
}

TEST_F(DataComboTest, choosingAnItemWritesTheBoundColumnIntoTheDataField)
{
    combo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&combo));
    combo.setFocus();
    QTest::keyClick(&combo, Qt::Key_Down); // Cereali -> Verdure, as the user picks it
    EXPECT_EQ(combo.currentText(), QStringLiteral("Verdure"));
    EXPECT_EQ(foods->field(QStringLiteral("TIPO")).Value().toInt(), 2);
    EXPECT_EQ(db.stored(QStringLiteral("TIPO"), 1).toInt(), 1); // pending until the move
    foods->MoveNext();
    EXPECT_EQ(db.stored(QStringLiteral("TIPO"), 1).toInt(), 2);
    foods->MovePrevious();
    EXPECT_EQ(combo.currentText(), QStringLiteral("Verdure"));
}

TEST_F(DataComboTest, boundValueCanBeSetFromCode)
{
    combo.setBoundValue(3);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Frutta"));
    EXPECT_EQ(combo.boundValue().toInt(), 3);
    EXPECT_EQ(foods->field(QStringLiteral("TIPO")).Value().toInt(), 3);
}

TEST_F(DataComboTest, aValueTheFieldRefusesLeavesTheFieldAndTheItem)
{
    auto limited = db.open(QStringLiteral("SELECT * FROM Cibi ORDER BY ID"));
    DataCombo names;
    // A list whose bound column is text, bound to a number field.
    names.setRowSource(db.open(QStringLiteral("SELECT * FROM Gruppi ORDER BY ID")), QStringLiteral("ID"),
                       QStringLiteral("categorie"));
    names.setDataSource(limited, QStringLiteral("Kcal"));
    QSignalSpy refusals(&names, &DataCombo::valueRefused);
    EXPECT_THROW(names.setBoundValue(QStringLiteral("Cereali")), Error);
    EXPECT_EQ(limited->field(QStringLiteral("Kcal")).Value().toDouble(), 1.5);
    emit names.activated(1);
    EXPECT_EQ(refusals.count(), 1);
    EXPECT_EQ(names.currentIndex(), -1);
    EXPECT_EQ(limited->editMode(), Recordset::EditMode::None);
}

TEST_F(DataComboTest, refillReadsARequeriedRowSource)
{
    db.connection()->execute(QStringLiteral("INSERT INTO Gruppi VALUES (4, 'Dolci')"));
    groups->Requery();
    combo.refill();
    ASSERT_EQ(combo.count(), 4);
    EXPECT_EQ(combo.itemText(3), QStringLiteral("Dolci"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("Cereali"));
}

namespace {

orvia::db::TextList textList(const QStringList &texts)
{
    orvia::db::TextList list;
    for (const QString &text : texts)
        list.append(text);
    return list;
}

} // namespace

// The diet sheet's date box holds a day of every day of ten years: its size
// must fit a day text whatever the list holds, without measuring the list.
TEST(DayComboTest, sizeFitsADayTextWhateverTheListHolds)
{
    using orvia::widgets::DayCombo;
    QComboBox sizedToOneDay;
    sizedToOneDay.setEditable(true);
    sizedToOneDay.addItem(QStringLiteral("28/08/2008"));

    QStringList tenYears;
    for (QDate day(2015, 1, 1); day.year() < 2025; day = day.addDays(1))
        tenYears << day.toString(QStringLiteral("dd/MM/yyyy"));
    struct Case
    {
        const char *name;
        QStringList items;
    } cases[] = {
        {"empty list", {}},
        {"one day", {QStringLiteral("01/01/2015")}},
        {"ten years of days", tenYears},
        {"a text longer than a day", {QStringLiteral("questo non è un giorno ma una frase lunga")}},
    };
    QSize first;
    for (const Case &c : cases) {
        DayCombo box;
        box.setEditable(true);
        box.setDays(textList(c.items));
        ASSERT_EQ(box.count(), c.items.size()) << c.name;
        const QSize size = box.sizeHint();
        EXPECT_GE(size.width(), sizedToOneDay.sizeHint().width()) << c.name;
        EXPECT_EQ(size.height(), sizedToOneDay.sizeHint().height()) << c.name;
        EXPECT_EQ(box.minimumSizeHint(), size) << c.name;
        if (first.isEmpty())
            first = size;
        EXPECT_EQ(size, first) << c.name;
    }
}

// The date box lists the days it is given, in their order, as items a user
// chooses, finds and completes by typing; a new list replaces the old one.
TEST(DayComboTest, listsTheDaysGivenInTheirOrder_andCompletesATypedDay)
{
    using orvia::widgets::DayCombo;
    DayCombo box;
    box.setEditable(true);
    QAbstractItemModelTester tester(box.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QStringList days = {QStringLiteral("02/03/2024"), QStringLiteral("01/03/2024"),
                              QString::fromUtf8("giorno è"), QStringLiteral("15/02/2024")};
    box.setDays(textList(days));
    ASSERT_EQ(box.count(), days.size());
    for (int i = 0; i < days.size(); ++i)
        EXPECT_EQ(box.itemText(i), days.at(i));
    EXPECT_EQ(box.findText(QStringLiteral("15/02/2024")), 3);
    EXPECT_EQ(box.currentText(), days.first());

    box.setCurrentIndex(2);
    EXPECT_EQ(box.currentText(), QString::fromUtf8("giorno è"));
    box.lineEdit()->clear();
    box.completer()->setCompletionPrefix(QStringLiteral("01/"));
    EXPECT_EQ(box.completer()->currentCompletion(), QStringLiteral("01/03/2024"));

    box.setDays(textList({QStringLiteral("31/12/2024")}));
    ASSERT_EQ(box.count(), 1);
    EXPECT_EQ(box.itemText(0), QStringLiteral("31/12/2024"));
    box.setDays({});
    EXPECT_EQ(box.count(), 0);
}

namespace {

QStringList g_warnings;

void keepWarning(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_warnings << message;
}

} // namespace

// A day typed that the list does not hold leaves no day current: the box
// shows the typed text and its list stays quiet, with no warning on the
// console at every such day.
TEST(DayComboTest, aDayTheListDoesNotHold_isShownWithoutWarnings)
{
    using orvia::widgets::DayCombo;
    DayCombo box;
    box.setEditable(true);
    g_warnings.clear();
    const QtMessageHandler earlier = qInstallMessageHandler(keepWarning);
    box.setDays(textList({QStringLiteral("02/03/2024"), QStringLiteral("01/03/2024")}));
    box.setCurrentText(QStringLiteral("31/12/2024"));
    box.setCurrentIndex(-1);
    box.setEditText(QStringLiteral("31/12/2024"));
    const QString shown = box.currentText();
    const QVariant none = box.itemData(-1, Qt::DisplayRole);
    qInstallMessageHandler(earlier);
    EXPECT_EQ(shown, QStringLiteral("31/12/2024"));
    EXPECT_FALSE(none.isValid());
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_TRUE(g_warnings.isEmpty()) << g_warnings.join(QLatin1Char('\n')).toStdString();
}
