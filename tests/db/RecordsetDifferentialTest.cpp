// Large reads through the recordset against the same reads straight through
// the engine, while this connection writes, opens and ends transactions and
// savepoints, saves through recordsets, and a second connection changes rows
// and the table's columns (added, dropped, the table rebuilt in another
// order). Seeded: ORVIA_DIFFERENTIAL_SEED and ORVIA_DIFFERENTIAL_STEPS in the
// environment run another sequence, or a longer one.
#include "EngineRead.h"

#include "db/ColumnType.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "db/SqlShape.h"
#include "db/Transaction.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace orvia::db::testing {
namespace {

// Names in Nome and Note compare without case. Altri gives the join query its second table, and
// Vista lets a query read every column of Cibi through a view, whatever columns Cibi has at the
// time.
const char *schema = R"sql(
CREATE TABLE Cibi (
    ID INTEGER PRIMARY KEY,
    Nome VARCHAR(40) COLLATE NOCASE,
    Kcal DOUBLE,
    Grammi LONG,
    Note MEMO COLLATE NOCASE,
    Preferito YESNO NOT NULL DEFAULT 0
);
CREATE TABLE Altri (Codice INTEGER PRIMARY KEY, Testo VARCHAR(20) COLLATE NOCASE);
CREATE VIEW Vista AS SELECT * FROM Cibi;
)sql";

// Every column the table may have besides its key, with its declaration.
struct ColumnKind
{
    const char *name;
    const char *declaration;
};
// kindOf looks up each column of Cibi here by name, without case, so a column of the table missing
// from this list would end the run with a logic_error. Porzioni and Codice start outside the table
// and only enter it through changeColumns.
const ColumnKind columnKinds[] = {
    {"Nome", "VARCHAR(40) COLLATE NOCASE"},    {"Kcal", "DOUBLE"},
    {"Grammi", "LONG"},                        {"Note", "MEMO COLLATE NOCASE"},
    {"Preferito", "YESNO NOT NULL DEFAULT 0"}, {"Porzioni", "SHORT DEFAULT 1"},
    {"Codice", "VARCHAR(10) COLLATE NOCASE"},
};
// The table keeps its key and at least this many other columns, and about
// this many rows: every whole read stays above the size of results kept.
constexpr int fewestColumns = 4;
// The constructor inserts this many rows, and changeRows starts deleting once the count reaches
// it, so the table stays near this size for the whole run.
constexpr int rowsAbout = 2100;

// The key ID is never passed here: valueColumnsOf removes it, and changeColumns declares it apart.
const ColumnKind &kindOf(const QString &name)
{
    for (const ColumnKind &kind : columnKinds)
        if (name.compare(QLatin1String(kind.name), Qt::CaseInsensitive) == 0)
            return kind;
    throw std::logic_error("unknown column");
}

struct Query
{
    QString sql;
    int parameters = 0; // how many values its one parameter takes (0: none)
    int step = 1;       // the values are 0, step, 2 × step, ...
};
// A query with parameters is read with one value out of parameters values. The third takes 0, 1 or
// 2, and the last 0, 500 or 1000.
const Query queries[] = {
    {QStringLiteral("SELECT * FROM Cibi")},
    {QStringLiteral("SELECT * FROM Cibi ORDER BY ID DESC")},
    {QStringLiteral("SELECT * FROM Cibi WHERE ID % 3 = ?"), 3},
    {QStringLiteral("SELECT *, ID * 2 AS Doppio FROM Cibi ORDER BY ID")},
    {QStringLiteral("SELECT * FROM Vista")},
    {QStringLiteral("SELECT c.*, a.Testo FROM Cibi c LEFT JOIN Altri a ON a.Codice = c.ID % 50")},
    {QStringLiteral("SELECT * FROM Cibi WHERE ID > ?"), 3, 500},
};

// Drives a seeded random sequence of reads, writes, transactions and schema changes over two
// connections to one file, and counts every read through a recordset that differs from the
// engine's own read.
class RandomRun
{
public:
    RandomRun(unsigned seed, int steps) : m_random(seed), m_steps(steps)
    {
        m_path = m_folder.filePath(QStringLiteral("Prova.db"));
        Connection::createDatabase(m_path, {}, QString::fromLatin1(schema));
        m_main = Connection::open(m_path, {}, Connection::Expect::AnyDatabase);
        m_other = Connection::open(m_path, {}, Connection::Expect::AnyDatabase);
        // Every seed row goes in under one transaction committed at the end. The 50 rows of Altri
        // take codes 0 to 49, which the join query reaches through ID % 50.
        Transaction transaction(*m_main);
        for (int i = 0; i < rowsAbout; ++i)
            insertRow(*m_main);
        for (int i = 0; i < 50; ++i)
            m_main->execute(QStringLiteral("INSERT INTO Altri (Codice, Testo) VALUES (?, ?)"), {i, text(20)});
        transaction.commit();
    }

    void go()
    {
        // Each step first may end the innermost open transaction (one chance in five, commit or
        // rollback at even odds). It then picks one action out of 100 by these weights: reads 40,
        // requeries 7, writes here 13, new transactions 5, saves 5, writes there 14, and column
        // changes 11 through other() and 5 through this connection.
        for (m_step = 0; m_step < m_steps; ++m_step) {
            // A transaction lasts a few steps.
            if (!m_transactions.empty() && number(5) == 0)
                endTransaction(number(2) == 0);
            const int pick = number(100);
            if (pick < 40)
                readAndCompare();
            else if (pick < 47)
                requeryAHeldOne();
            else if (pick < 60)
                writeHere();
            else if (pick < 65)
                beginTransaction();
            else if (pick < 70)
                saveThroughARecordset();
            else if (pick < 84)
                writeThere();
            else if (pick < 95)
                changeColumns(*other());
            else
                changeColumns(*m_main);
        }
        // Transactions still open are ended before the last read, so that read sees the file as
        // committed or rolled back.
        while (!m_transactions.empty())
            endTransaction(number(2) == 0);
        readAndCompare();
    }

    int differences() const { return m_differences; }
    const QStringList &told() const { return m_told; }
    int reads() const { return m_reads; }
    // Reads for which a result was kept: handed back, or dropped and read.
    int offeredKept() const { return m_offeredKept; }

private:
    // Gives an integer from 0 to below - 1. below must be at least 1.
    int number(int below) { return std::uniform_int_distribution<int>(0, below - 1)(m_random); }

    QString text(int longest)
    {
        static const QString letters = QStringLiteral("abcdefghilmnoprstuvzàèéìòù ");
        QString value;
        // The length runs from 1 to longest, never 0. The letters include accented ones and a
        // space.
        for (int i = 1 + number(longest); i > 0; --i)
            value += letters.at(number(int(letters.size())));
        return value;
    }

    // A value that fits a column of that declaration.
    QVariant valueFor(const QString &declaration)
    {
        // One value in ten is null, and only where the declaration lets the column be null.
        const bool nullable = !declaration.contains(QLatin1String("NOT NULL"));
        if (nullable && number(10) == 0)
            return {};
        if (declaration.startsWith(QLatin1String("VARCHAR(40)")))
            return text(40);
        if (declaration.startsWith(QLatin1String("VARCHAR(10)")))
            return text(10);
        if (declaration.startsWith(QLatin1String("MEMO")))
            return text(120);
        // Quarter steps from 0 to 24999.75, each one held exactly by a double.
        if (declaration.startsWith(QLatin1String("DOUBLE")))
            return number(100000) / 4.0;
        if (declaration.startsWith(QLatin1String("LONG")))
            return number(2000000) - 1000000;
        // From -30000 to 29999, within the 16-bit range of SHORT. The last line, which YESNO
        // reaches, gives 0 or 1.
        if (declaration.startsWith(QLatin1String("SHORT")))
            return number(60000) - 30000;
        return number(2);
    }

    // The table's columns in their order, the key among them.
    QStringList columnsOf(Connection &connection)
    {
        QStringList names;
        for (const QVariantList &info : connection.query(QStringLiteral("PRAGMA table_info(Cibi)")))
            names << info.at(1).toString();
        return names;
    }

    // The columns besides the key.
    QStringList valueColumnsOf(Connection &connection)
    {
        QStringList names = columnsOf(connection);
        names.removeAll(QStringLiteral("ID"));
        return names;
    }

    // Every column besides the key takes a value that fits its declaration, so a rebuilt table
    // still takes inserts.
    void insertRow(Connection &connection)
    {
        const QStringList columns = valueColumnsOf(connection);
        QVariantList values;
        QStringList marks;
        for (const QString &column : columns) {
            values << valueFor(QString::fromLatin1(kindOf(column).declaration));
            marks << QStringLiteral("?");
        }
        connection.execute(QStringLiteral("INSERT INTO Cibi (%1) VALUES (%2)")
                               .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                           values);
    }

    void changeRows(Connection &connection)
    {
        // The count is taken before any insert of case 0. A table at or above rowsAbout falls
        // through to case 1 after its 1 to 5 inserts, and loses 1 to 5 random rows.
        const int rows = connection.scalar(QStringLiteral("SELECT count(*) FROM Cibi")).toInt();
        switch (number(4)) {
        case 0:
            for (int i = number(5); i >= 0; --i)
                insertRow(connection);
            if (rows < rowsAbout)
                return;
            [[fallthrough]];
        case 1:
            connection.execute(QStringLiteral("DELETE FROM Cibi WHERE ID IN (SELECT ID FROM Cibi ORDER BY random() LIMIT ?)"),
                               {1 + number(5)});
            return;
        case 2: {
            const QStringList columns = valueColumnsOf(connection);
            const QString column = columns.at(number(int(columns.size())));
            // Updates one random value column on the rows whose ID gives remainder 0 to 4 when
            // divided by 5 to 44. For example, 12 and 3 touch IDs 3, 15, 27 and so on.
            connection.execute(QStringLiteral("UPDATE Cibi SET %1 = ? WHERE ID % ? = ?").arg(quotedName(column)),
                               {valueFor(QString::fromLatin1(kindOf(column).declaration)), 5 + number(40), number(5)});
            return;
        }
        default:
            // Rows of Altri change too, which only the join query reads.
            connection.execute(QStringLiteral("UPDATE Altri SET Testo = ? WHERE Codice = ?"), {text(20), number(50)});
            return;
        }
    }

    // A run of writes of this connection, in the transaction open if any.
    void writeHere()
    {
        for (int i = 1 + number(3); i > 0; --i)
            changeRows(*m_main);
    }

    // Another connection's writes, committed at once: only while this one
    // has no transaction open, which it would otherwise wait for.
    void writeThere()
    {
        // With a transaction open here, the second connection would wait on it, so this step does
        // nothing.
        if (m_main->inTransaction())
            return;
        Transaction transaction(*other());
        for (int i = 1 + number(3); i > 0; --i)
            changeRows(*other());
        transaction.commit();
    }

    // While this connection holds a transaction, schema changes meant for the second connection
    // run on this one instead, inside that transaction. Otherwise they would wait on it.
    Connection *other() { return m_main->inTransaction() ? m_main.get() : m_other.get(); }

    // A column added, or the table made anew with its columns in another
    // order, perhaps without one of them.
    void changeColumns(Connection &connection)
    {
        // Column kinds not in the table are the ones that can be added.
        const QStringList columns = columnsOf(connection);
        QStringList missing;
        for (const ColumnKind &kind : columnKinds)
            if (!columns.contains(QLatin1String(kind.name), Qt::CaseInsensitive))
                missing << QString::fromLatin1(kind.name);
        // Half the time a missing column is added at the end. ALTER TABLE ADD COLUMN takes
        // Preferito only because it has a non-null default.
        if (!missing.isEmpty() && number(2) == 0) {
            const QString column = missing.at(number(int(missing.size())));
            connection.execute(QStringLiteral("ALTER TABLE Cibi ADD COLUMN %1 %2")
                                   .arg(column, QString::fromLatin1(kindOf(column).declaration)));
            return;
        }
        QStringList kept = columns;
        // The key is shuffled with the rest, so ID can land anywhere in the rebuilt table.
        std::shuffle(kept.begin(), kept.end(), m_random);
        const QStringList values = valueColumnsOf(connection);
        // A column is dropped only while more than fewestColumns value columns remain, so at least
        // that many are left after the drop.
        if (values.size() > fewestColumns && number(2) == 0)
            kept.removeAll(values.at(number(int(values.size()))));
        QStringList declared;
        for (const QString &column : std::as_const(kept))
            declared << column + QLatin1Char(' ')
                            + (column == QLatin1String("ID") ? QStringLiteral("INTEGER PRIMARY KEY")
                                                             : QString::fromLatin1(kindOf(column).declaration));
        const QString list = kept.join(QStringLiteral(", "));
        // Create, copy, drop and rename run in one transaction, so no other reader sees the table
        // missing. On this connection with a transaction already open, it nests inside that one.
        Transaction transaction(connection);
        connection.execute(QStringLiteral("CREATE TABLE Nuova (%1)").arg(declared.join(QStringLiteral(", "))));
        connection.execute(QStringLiteral("INSERT INTO Nuova (%1) SELECT %1 FROM Cibi").arg(list));
        connection.execute(QStringLiteral("DROP TABLE Cibi"));
        connection.execute(QStringLiteral("ALTER TABLE Nuova RENAME TO Cibi"));
        transaction.commit();
    }

    // A transaction, or a savepoint inside the one open.
    void beginTransaction()
    {
        // At most three are nested: one transaction and up to two savepoints inside it.
        if (m_transactions.size() < 3)
            m_transactions.push_back(std::make_unique<Transaction>(*m_main));
    }

    // Always ends the innermost. The caller checks that one is open.
    void endTransaction(bool commit)
    {
        if (commit)
            m_transactions.back()->commit();
        else
            m_transactions.back()->rollback();
        m_transactions.pop_back();
    }

    // Every difference is counted, but only the first ten are kept as text for the failure
    // message.
    void tell(const QString &what, const std::string &difference)
    {
        ++m_differences;
        if (m_told.size() < 10)
            m_told << QStringLiteral("step %1, %2: %3").arg(m_step).arg(what, QString::fromStdString(difference));
    }

    // A recordset kept for a later Requery, with the query and parameters that opened it, so the
    // engine can read the same statement again.
    struct Held
    {
        std::shared_ptr<Recordset> recordset;
        Query query;
        QVariantList params;
    };

    // A query read, and often read again at once, as a window closed and
    // opened again reads it.
    void readAndCompare()
    {
        const Query &query = queries[number(int(std::size(queries)))];
        // The parameter is the same on both passes of the loop below. For the last query,
        // number(3) = 2 gives 2 × 500 = 1000.
        const QVariantList params =
            query.parameters ? QVariantList{number(query.parameters) * query.step} : QVariantList{};
        // A second pass right after the first lets it find the result the first one kept.
        for (int again = number(2); again >= 0; --again)
            readAndCompare(query, params);
    }

    void readAndCompare(const Query &query, const QVariantList &params)
    {
        ReadResult through;
        std::shared_ptr<Recordset> recordset;
        ++m_reads;
        // Counts the reads that readMemo already holds a result for, before the open. The test
        // needs more than a tenth of all reads to be such reads.
        m_offeredKept += m_main->readMemo().holds(query.sql, params) ? 1 : 0;
        try {
            recordset = Recordset::open(m_main, query.sql, params);
            through = readThrough(*recordset);
        } catch (const Error &error) {
            // A refused open is kept as failure text, so it is compared with the engine's read
            // like any result.
            through.failure = error.description();
        }
        const std::string difference = through.differenceFrom(readStraight(*m_main, query.sql, params));
        if (!difference.empty())
            tell(query.sql, difference);
        // One recordset in four is kept. With three already kept, one of them, chosen at random,
        // makes room.
        if (recordset && number(4) == 0) {
            if (m_held.size() >= 3)
                m_held.erase(m_held.begin() + number(3));
            m_held.push_back({recordset, query, params});
        }
    }

    // A recordset opened earlier read again: under its own columns when the
    // statement still returns them, otherwise refused and left as it was.
    void requeryAHeldOne()
    {
        if (m_held.empty())
            return;
        Held &held = m_held.at(size_t(number(int(m_held.size()))));
        // Read before the Requery, so a refused Requery can be checked for having left the
        // recordset as it was.
        const ReadResult before = readThrough(*held.recordset);
        const ReadResult engine = readStraight(*m_main, held.query.sql, held.params);
        try {
            held.recordset->Requery();
        } catch (const Error &error) {
            // A refusal is expected only when the engine now gives other column names, or fails
            // itself. Any other refusal counts as a difference.
            const bool otherColumns = engine.failure.isEmpty() && engine.names != before.names;
            if (!otherColumns && engine.failure.isEmpty())
                tell(QStringLiteral("requery of ") + held.query.sql, error.description().toStdString());
            // Refused or not as expected, the recordset must read exactly as it did before the
            // call.
            const std::string kept = readThrough(*held.recordset).differenceFrom(before);
            if (!kept.empty())
                tell(QStringLiteral("refused requery of ") + held.query.sql, kept);
            return;
        }
        const std::string difference = readThrough(*held.recordset).differenceFrom(engine);
        if (!difference.empty())
            tell(QStringLiteral("requery of ") + held.query.sql, difference);
    }

    // A field of a row saved through an updatable recordset lands in the
    // column of its name.
    void saveThroughARecordset()
    {
        try {
            saveAField();
        } catch (const Error &error) {
            tell(QStringLiteral("save"), error.description().toStdString());
        }
    }

    void saveAField()
    {
        auto rs = Recordset::open(m_main, QStringLiteral("SELECT * FROM Cibi"));
        // Cibi keeps its key and about rowsAbout rows, so an empty or read-only result here is
        // told as a difference.
        if (rs->RecordCount() == 0 || !rs->isUpdatable())
            return tell(QStringLiteral("save"), "no updatable record");
        // Positions run from 1, so this picks any row from the first to the last.
        rs->setAbsolutePosition(1 + number(rs->RecordCount()));
        const QStringList columns = valueColumnsOf(*m_main);
        Field field = rs->field(columns.at(number(int(columns.size()))));
        const QVariant id = rs->field(QStringLiteral("ID")).Value();
        field.setValue(valueFor(QString::fromLatin1(kindOf(field.Name()).declaration)));
        // The value compared is the field's value after setValue, as storageValue gives it, taken
        // before Update can change the field.
        const QVariant saved = storageValue(field.Value());
        rs->Update();
        const ReadResult stored = readStraight(
            *m_main, QStringLiteral("SELECT %1 FROM Cibi WHERE ID = ?").arg(quotedName(field.Name())), {id});
        // The expected read has one column, named for the field, with one row holding the saved
        // value and no failure.
        const std::string difference = ReadResult{{field.Name()}, {{saved}}, {}}.differenceFrom(stored);
        if (!difference.empty())
            tell(QStringLiteral("save of ") + field.Name(), difference);
    }

    // Declared first, so it is destroyed last: the folder and its file outlive the connections,
    // transactions and held recordsets declared after it.
    QTemporaryDir m_folder;
    QString m_path;
    std::mt19937 m_random;
    int m_steps;
    int m_step = 0;
    std::shared_ptr<Connection> m_main;
    std::shared_ptr<Connection> m_other;
    std::vector<std::unique_ptr<Transaction>> m_transactions;
    std::vector<Held> m_held;
    int m_differences = 0;
    int m_reads = 0;
    int m_offeredKept = 0;
    QStringList m_told;
};

TEST(RecordsetDifferential, largeReadsGiveWhatTheEngineReads_whateverBothConnectionsDoToRowsAndColumns)
{
    // The seed and the step count come from the environment when set. Otherwise a fixed seed and
    // 2000 steps repeat the same sequence on every run.
    const unsigned seed = qEnvironmentVariableIsSet("ORVIA_DIFFERENTIAL_SEED")
                              ? unsigned(qEnvironmentVariableIntValue("ORVIA_DIFFERENTIAL_SEED"))
                              : 20240530u;
    const int steps = qEnvironmentVariableIsSet("ORVIA_DIFFERENTIAL_STEPS")
                          ? qEnvironmentVariableIntValue("ORVIA_DIFFERENTIAL_STEPS")
                          : 2000;
    RandomRun run(seed, steps);
    run.go();
    // The message starts with the seed, so a failing sequence can be run again by setting
    // ORVIA_DIFFERENTIAL_SEED.
    EXPECT_EQ(run.differences(), 0) << "seed " << seed << ":\n" << run.told().join(QLatin1Char('\n')).toStdString();
    // The run must have gone through the kept results, not around them.
    EXPECT_GT(run.offeredKept(), run.reads() / 10) << run.offeredKept() << " of " << run.reads();
}

} // namespace
} // namespace orvia::db::testing
