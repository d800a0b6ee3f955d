// A column the file works out from other columns of the row (deriveOnStore):
// a store that changes one of its inputs, or the column itself, sets it from
// the values the file holds once the store has written, another program's
// values stored since the read included; a store that changes neither
// leaves it as the file holds it; an added row always takes it. A store
// refused at the derived column leaves the file and the edit as they were.
#include "TestDatabase.h"

#include "db/Error.h"
#include "db/Recordset.h"

#include <QVariantMap>
#include <optional>
#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

namespace orvia::db::testing {
namespace {

// Totale = Prezzo × Pezzi; a total below 0 is refused by the file. Each
// statement that writes a row notes the total it left.
const char *const Tabella = "CREATE TABLE Righe (ID INTEGER PRIMARY KEY AUTOINCREMENT, Prezzo DOUBLE, "
                            "Pezzi DOUBLE DEFAULT 1, Totale DOUBLE CHECK (Totale IS NULL OR Totale >= 0), "
                            "Nota VARCHAR(20));"
                            "CREATE TABLE Scritture (Totale DOUBLE);"
                            "CREATE TRIGGER Aggiunta AFTER INSERT ON Righe BEGIN "
                            "INSERT INTO Scritture VALUES (NEW.Totale); END;"
                            "CREATE TRIGGER Modifica AFTER UPDATE ON Righe BEGIN "
                            "INSERT INTO Scritture VALUES (NEW.Totale); END;";
const QString Regola = QStringLiteral("%1 * %2");

struct Caso
{
    const char *name;
    const char *fields;     // what the recordset reads
    const char *otherWrite; // another program's write after the read, or nullptr
    QVariantMap edit;       // fields given a value
    bool add;               // the edit is a row added
    // The row of the file afterwards (the row edited, or the one added):
    // Prezzo, Pezzi, Totale, Nota.
    QVariantList expected;
    std::optional<long> refused; // the store refused with this error, the file as it was
};

void PrintTo(const Caso &c, std::ostream *os)
{
    *os << c.name;
}

const QVariant Null;

// A row as text, one value after another, for messages that read.
std::string testo(const QVariantList &row)
{
    QStringList values;
    for (const QVariant &value : row)
        values << (value.isNull() ? QStringLiteral("NULL") : value.toString());
    return values.join(QStringLiteral(" | ")).toStdString();
}

// Row 1 is (3, 2, 6.5 — off the rule, "a").
const Caso Casi[] = {
    {"the price only", "*", nullptr, {{"Prezzo", 5.0}}, false, {5.0, 2.0, 10.0, "a"}},
    {"the pieces only", "*", nullptr, {{"Pezzi", 4.0}}, false, {3.0, 4.0, 12.0, "a"}},
    {"both inputs", "*", nullptr, {{"Prezzo", 5.0}, {"Pezzi", 4.0}}, false, {5.0, 4.0, 20.0, "a"}},
    {"neither: the total untouched", "*", nullptr, {{"Nota", "b"}}, false, {3.0, 2.0, 6.5, "b"}},
    {"the total itself: worked out, not stored as given", "*", nullptr, {{"Totale", 99.0}}, false,
     {3.0, 2.0, 6.0, "a"}},
    {"the price, the pieces changed since by another program", "*",
     "UPDATE Righe SET Pezzi = 7, Totale = 21 WHERE ID = 1", {{"Prezzo", 5.0}}, false, {5.0, 7.0, 35.0, "a"}},
    {"the pieces, the price changed since by another program", "*",
     "UPDATE Righe SET Prezzo = 10, Totale = 20 WHERE ID = 1", {{"Pezzi", 4.0}}, false, {10.0, 4.0, 40.0, "a"}},
    {"neither, the pieces changed since by another program", "*",
     "UPDATE Righe SET Pezzi = 7, Totale = 21 WHERE ID = 1", {{"Nota", "b"}}, false, {3.0, 7.0, 21.0, "b"}},
    {"a recordset without the pieces", "ID, Prezzo, Totale, Nota",
     "UPDATE Righe SET Pezzi = 7, Totale = 21 WHERE ID = 1", {{"Prezzo", 5.0}}, false, {5.0, 7.0, 35.0, "a"}},
    {"a recordset without the total", "ID, Prezzo, Pezzi, Nota", nullptr, {{"Pezzi", 4.0}}, false,
     {3.0, 4.0, 12.0, "a"}},
    {"a row added", "*", nullptr, {{"Prezzo", 2.5}, {"Pezzi", 4.0}, {"Totale", 1.0}}, true, {2.5, 4.0, 10.0, "z"}},
    {"a row added without the pieces: their default", "*", nullptr, {{"Prezzo", 2.5}}, true, {2.5, 1.0, 2.5, "z"}},
    {"a row added without inputs", "*", nullptr, {}, true, {Null, 1.0, Null, "z"}},
    {"a total the file refuses", "*", nullptr, {{"Prezzo", -1.0}}, false, {3.0, 2.0, 6.5, "a"},
     long(SQLITE_CONSTRAINT_CHECK)},
    {"the total only, the row deleted since by another program", "*", "DELETE FROM Righe WHERE ID = 1",
     {{"Totale", 1.0}}, false, {}, Error::RowChanged},
};

// Every row of the table as text, by ID.
std::vector<std::string> tabella(Connection &cn, const QVariant &without = {})
{
    std::vector<std::string> rows;
    for (const QVariantList &row : cn.query(QStringLiteral("SELECT * FROM Righe ORDER BY ID")))
        if (row.first() != without)
            rows.push_back(testo(row));
    return rows;
}

class RecordsetDerived : public ::testing::TestWithParam<Caso>
{
};

TEST_P(RecordsetDerived, theDerivedColumnFollowsTheFilesValuesAtTheStore)
{
    const Caso &c = GetParam();
    TestDatabase db;
    Connection &cn = *db.connection();
    cn.executeScript(QString::fromLatin1(Tabella));
    cn.execute(QStringLiteral("INSERT INTO Righe (Prezzo, Pezzi, Totale, Nota) VALUES (3, 2, 6.5, 'a'), "
                              "(1, 1, 1, 'altra')"));
    const QString fileRow = QStringLiteral("SELECT Prezzo, Pezzi, Totale, Nota FROM Righe WHERE ID = ?");
    auto rs = Recordset::open(db.connection(),
                              QStringLiteral("SELECT %1 FROM Righe ORDER BY ID").arg(QString::fromLatin1(c.fields)));
    rs->deriveOnStore(QStringLiteral("Totale"), Regola, {QStringLiteral("Prezzo"), QStringLiteral("Pezzi")});
    const size_t before = tabella(cn).size();

    const auto scritture = [&cn] { return cn.query(QStringLiteral("SELECT Totale FROM Scritture ORDER BY rowid")); };
    if (c.otherWrite) {
        auto other = Connection::open(db.path());
        other->execute(QString::fromLatin1(c.otherWrite));
    }
    const std::vector<std::string> afterOther = tabella(cn);
    const qsizetype written = scritture().size();
    if (c.add) {
        rs->AddNew();
        rs->field(QStringLiteral("Nota")).setValue(QStringLiteral("z"));
    }
    for (auto it = c.edit.cbegin(); it != c.edit.cend(); ++it)
        rs->field(it.key()).setValue(it.value());

    if (c.refused) {
        try {
            rs->Update();
            ADD_FAILURE() << "stored";
        } catch (const Error &error) {
            EXPECT_EQ(error.number(), *c.refused) << error.description().toStdString();
        }
        EXPECT_EQ(tabella(cn), afterOther) << "the file as it was";
        // A row another program deleted can never take the edit: it goes.
        EXPECT_EQ(rs->editMode() != Recordset::EditMode::None, *c.refused != Error::RowChanged)
            << "the edit pending only while it may yet be stored";
        EXPECT_FALSE(cn.inTransaction());
        return;
    }
    rs->Update();
    const QVariant id = rs->field(QStringLiteral("ID")).Value();
    const QList<QVariantList> stored = cn.query(fileRow, {id});
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(testo(stored.first()), testo(c.expected));
    // One statement wrote the row, leaving the total it holds.
    EXPECT_EQ(testo(scritture().mid(written).value(0)), testo({c.expected[2]}));
    EXPECT_EQ(scritture().size(), written + 1);
    // The recordset holds the row as the file does.
    const QStringList names{QStringLiteral("Prezzo"), QStringLiteral("Pezzi"), QStringLiteral("Totale"),
                            QStringLiteral("Nota")};
    for (int i = 0; i < names.size(); ++i) {
        if (rs->fieldIndex(names[i]) >= 0)
            EXPECT_EQ(testo({rs->field(names[i]).Value()}), testo({c.expected[i]})) << names[i].toStdString();
    }
    // No other row changed.
    std::vector<std::string> others;
    for (const std::string &row : afterOther)
        if (row.rfind(id.toString().toStdString() + " |", 0) != 0)
            others.push_back(row);
    EXPECT_EQ(tabella(cn, id), others);
    EXPECT_EQ(tabella(cn).size(), before + (c.add ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Casi, RecordsetDerived, ::testing::ValuesIn(Casi));

// The rule names only declared columns of the table of an updatable
// recordset.
TEST(RecordsetDerivedRule, namesOnlyColumnsOfAnUpdatableRecordsetsTable)
{
    TestDatabase db;
    db.connection()->executeScript(QString::fromLatin1(Tabella));
    auto rs = Recordset::open(db.connection(), QStringLiteral("SELECT * FROM Righe"));
    const auto number = [](const auto &call) {
        try {
            call();
        } catch (const Error &error) {
            return error.number();
        }
        return 0L;
    };
    EXPECT_EQ(number([&] { rs->deriveOnStore(QStringLiteral("Somma"), Regola, {QStringLiteral("Prezzo")}); }),
              Error::FieldNotFound);
    EXPECT_EQ(number([&] { rs->deriveOnStore(QStringLiteral("Totale"), Regola, {QStringLiteral("Sconto")}); }),
              Error::FieldNotFound);
    auto grouped = Recordset::open(db.connection(), QStringLiteral("SELECT Nota, count(*) FROM Righe GROUP BY Nota"));
    EXPECT_EQ(number([&] { grouped->deriveOnStore(QStringLiteral("Totale"), Regola, {QStringLiteral("Prezzo")}); }),
              Error::ReadOnly);
}

} // namespace
} // namespace orvia::db::testing
