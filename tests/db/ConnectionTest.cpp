/*
 * Checks the database connection layer against real files: opening encrypted and plain databases
 * with and without a key, refusing bad files without creating anything, creating databases,
 * binding statement parameters, waiting on a locked database, rolling back nested transactions,
 * and keeping prepared statements in a cache of limited size. Most tests build a throwaway
 * database through TestDatabase and talk to it through its connection, while a few open a second
 * connection on the same file. The helper openFailure turns a refused open into the Error number,
 * so each table of cases can check what kind of refusal it got.
 */
#include "TestDatabase.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/Transaction.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <future>
#include <thread>

using namespace orvia::db;
using orvia::db::testing::TestDatabase;

namespace {

// Returns the number of the Error that opening throws, after checking that the error also carries
// a description. A successful open is itself a test failure and returns 0, which no refusal is
// expected to use, so callers can test for 0 to catch an open that went through.
long openFailure(const QString &path, const QString &key = {})
{
    try {
        Connection::open(path, key);
    } catch (const Error &error) {
        EXPECT_FALSE(error.description().isEmpty());
        return error.number();
    }
    // ADD_FAILURE does not stop the test, so the remaining cases in a caller's loop still run.
    ADD_FAILURE() << "opened " << path.toStdString();
    return 0;
}

// An ASSERT inside a void helper returns only from the helper, so a file that cannot be written
// ends this call and the calling test goes on to fail on its own checks.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(ConnectionKey, encryptedDatabase_opensWithItsKeyOnly)
{
    QString path;
    // The temporary folder outlives the TestDatabase in the block below, so the copy survives
    // after the test database's own file goes away.
    QTemporaryDir keep;
    {
        TestDatabase db(QStringLiteral("segreta"));
        db.addDishes({QStringLiteral("Mela")});
        // The connection is closed before copying, so the copy is taken from the file as the
        // closed connection left it.
        db.connection()->close();
        path = keep.filePath(QStringLiteral("Cifrato.db"));
        ASSERT_TRUE(QFile::copy(db.path(), path));
    }
    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    // A plain SQLite file starts with the text "SQLite format 3", so an encrypted one must not
    // start with it.
    EXPECT_FALSE(raw.read(16).startsWith("SQLite format 3")) << "the file must be encrypted";
    raw.close();

    // Both a missing key and a wrong key must be reported as PasswordRefused and not as some other
    // error, so the program can tell the user to retry the password.
    struct Case { const char *name; QString key; } refused[] = {
        {"no key", QString()},
        {"wrong key", QStringLiteral("sbagliata")},
    };
    for (const auto &c : refused)
        EXPECT_EQ(openFailure(path, c.key), Error::PasswordRefused) << c.name;

    auto connection = Connection::open(path, QStringLiteral("segreta"));
    EXPECT_EQ(connection->scalar(QStringLiteral("SELECT Piatto FROM SchedaPranzo")).toString(), QStringLiteral("Mela"));
}

TEST(ConnectionKey, engineIsSqlCipher)
{
    // The test expects a non-empty cipher version from the engine the program is linked with.
    EXPECT_FALSE(Connection::cipherVersion().isEmpty());
}

TEST(ConnectionKey, plainDatabase_opensWithOrWithoutKey)
{
    TestDatabase db;
    db.addDishes({QStringLiteral("Pera")});
    // The null key and a non-empty key are tried in turn; with a plain file the key is expected to
    // be ignored, and the one dish is counted each time.
    for (const QString &key : {QString(), QStringLiteral("inutile")}) {
        auto connection = Connection::open(db.path(), key);
        EXPECT_EQ(connection->scalar(QStringLiteral("SELECT count(*) FROM SchedaPranzo")).toInt(), 1);
    }
}

TEST(ConnectionOpen, badFiles_failWithoutCreatingAnything)
{
    QTemporaryDir dir;
    const QString textFile = dir.filePath(QStringLiteral("Testo.db"));
    writeFile(textFile, "Questo non è un database\r\nseconda riga\r\n");
    const QString blockOfText = dir.filePath(QStringLiteral("Blocco.db"));
    writeFile(blockOfText, QByteArray(1024, 'x'));
    const QString emptyFile = dir.filePath(QStringLiteral("Vuoto.db"));
    writeFile(emptyFile, QByteArray());
    const QString otherDatabase = dir.filePath(QStringLiteral("Altro.db"));
    // A valid database that has only a table named Altro, so that only the check for the program's
    // own tables can refuse it.
    Connection::createDatabase(otherDatabase, {}, QStringLiteral("CREATE TABLE Altro (ID INTEGER PRIMARY KEY);"));

    struct Case { const char *name; QString path; } cases[] = {
        {"text file renamed .db", textFile},
        {"1 KB of text", blockOfText},
        {"empty file", emptyFile},
        {"database without the program's tables", otherDatabase},
        {"missing file", dir.filePath(QStringLiteral("Manca.db"))},
        {"missing folder", dir.filePath(QStringLiteral("manca/Manca.db"))},
        {"folder", dir.path()},
        {"empty path", QString()},
    };
    // The folder listing is taken before the opens, so that any file or folder left behind by a
    // refused open, such as a new empty database at a missing path, shows up as a difference at
    // the end.
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const auto &c : cases) {
        const long number = openFailure(c.path);
        // No bad file may be mistaken for a wrong password, and 0 would mean the file was opened.
        EXPECT_NE(number, Error::PasswordRefused) << c.name;
        EXPECT_NE(number, 0) << c.name;
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    // Opening an empty file must not turn it into a new database, so its size must still be zero.
    QFile empty(emptyFile);
    EXPECT_EQ(empty.size(), 0) << "a refused empty file stays untouched";
}

TEST(ConnectionOpen, otherDatabase_opensWhenAnyDatabaseIsExpected)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("NetServer.db"));
    Connection::createDatabase(path, {}, QStringLiteral("CREATE TABLE Altro (ID INTEGER PRIMARY KEY);"));
    // Expect::AnyDatabase lets through the same kind of file that the previous test refuses with
    // the default expectation.
    auto connection = Connection::open(path, {}, Connection::Expect::AnyDatabase);
    EXPECT_TRUE(connection->isOpen());
}

TEST(ConnectionOpen, setsTheRollbackJournalAndFullSync)
{
    TestDatabase db;
    // The expected journal mode is the rollback journal ("delete"), and synchronous 2 is SQLite's
    // FULL level.
    EXPECT_EQ(db.connection()->scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
    EXPECT_EQ(db.connection()->scalar(QStringLiteral("PRAGMA synchronous")).toInt(), 2);
}

TEST(ConnectionCreate, existingPath_isRefusedAndKept)
{
    TestDatabase db;
    db.addDishes({QStringLiteral("Mela")});
    EXPECT_THROW(Connection::createDatabase(db.path(), {}, QString::fromUtf8(TestDatabase::schema())), Error);
    EXPECT_EQ(db.storedDishes(), QStringList{QStringLiteral("Mela")});
}

TEST(ConnectionCreate, failingScript_leavesNoFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Rotto.db"));
    // The script fails to parse, so creation must throw and must not leave a half-made file at the
    // path.
    EXPECT_THROW(Connection::createDatabase(path, {}, QStringLiteral("CREATE TABLE (;")), Error);
    EXPECT_FALSE(QFile::exists(path));
}

TEST(ConnectionStatements, parametersAreBoundNeverPasted)
{
    TestDatabase db;
    // The text closes a quote and adds a second statement; getting it back exactly as written
    // shows that it was bound as a value and not pasted into the SQL.
    const QString hostile = QStringLiteral("x'); DROP TABLE SchedaPranzo; --");
    db.addDishes({hostile});
    EXPECT_EQ(db.storedDishes(), QStringList{hostile});
    // One placeholder with no values must be refused and not run with a null in its place.
    EXPECT_THROW(db.connection()->execute(QStringLiteral("SELECT ?"), {}), Error) << "parameter count is checked";
    // A text that holds two statements must be refused as a whole, so that the second statement
    // cannot run unnoticed.
    EXPECT_THROW(db.connection()->execute(QStringLiteral("DELETE FROM SchedaPranzo; DELETE FROM Contatori")), Error)
        << "one statement at a time";
}

TEST(ConnectionLocking, lockedDatabase_waitsForTheOtherWriter)
{
    TestDatabase db;
    // The promise makes the main thread wait until the other connection's insert is in, so its
    // write transaction is open before the main insert starts.
    std::promise<void> locked;
    std::thread other([&] {
        auto second = Connection::open(db.path());
        Transaction transaction(*second);
        second->execute(QStringLiteral("INSERT INTO SchedaPranzo (Piatto) VALUES ('Primo')"));
        locked.set_value();
        // The other connection holds its transaction open for 200 ms; the main insert has to wait
        // that out instead of failing at once.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        transaction.commit();
    });
    locked.get_future().wait();
    QElapsedTimer timer;
    timer.start();
    // The insert must succeed after the other writer commits, and at least 100 ms must pass, half
    // the hold, which leaves room for timing slack.
    EXPECT_NO_THROW(db.connection()->execute(QStringLiteral("INSERT INTO SchedaPranzo (Piatto) VALUES ('Secondo')")));
    EXPECT_GE(timer.elapsed(), 100);
    // The EXPECTs above do not return early, so the thread is always joined before db and locked,
    // which it uses by reference, go away.
    other.join();
    EXPECT_EQ(db.storedDishes(), (QStringList{QStringLiteral("Primo"), QStringLiteral("Secondo")}));
}

TEST(ConnectionTransaction, failedMultiRowWrite_leavesDatabaseAsItWas)
{
    TestDatabase db;
    db.addDishes({QStringLiteral("Mela")});
    auto connection = db.connection();
    // The third insert's Kcal of -1 is expected to be refused and throw. The transaction is then
    // destroyed without a commit, and it must undo the update and the first insert along with the
    // refused row.
    EXPECT_THROW(
        {
            Transaction transaction(*connection);
            connection->execute(QStringLiteral("UPDATE SchedaPranzo SET Piatto = 'Pera'"));
            connection->execute(QStringLiteral("INSERT INTO SchedaPranzo (Piatto, Kcal) VALUES ('Uva', 10)"));
            connection->execute(QStringLiteral("INSERT INTO SchedaPranzo (Piatto, Kcal) VALUES ('Fico', -1)"));
            transaction.commit();
        },
        Error);
    // The failed transaction must not leave the connection inside a transaction.
    EXPECT_FALSE(connection->inTransaction());
    EXPECT_EQ(db.storedDishes(), QStringList{QStringLiteral("Mela")});
}

TEST(ConnectionTransaction, nestedTransaction_rollsBackOnlyItsOwnWrites)
{
    TestDatabase db;
    auto connection = db.connection();
    {
        Transaction outer(*connection);
        connection->execute(QStringLiteral("INSERT INTO SchedaPranzo (Piatto) VALUES ('Esterno')"));
        {
            // The inner transaction ends without commit, so only the row 'Interno' is rolled back,
            // and the outer commit keeps 'Esterno'.
            Transaction inner(*connection);
            connection->execute(QStringLiteral("INSERT INTO SchedaPranzo (Piatto) VALUES ('Interno')"));
        }
        outer.commit();
    }
    EXPECT_EQ(db.storedDishes(), QStringList{QStringLiteral("Esterno")});
}

// Savepoints nested three deep, ended each way in turn at each depth, and
// the same nesting again: each keeps exactly its own writes, and the texts
// of the second round are all prepared already.
TEST(ConnectionTransaction, savepointsNestedAndEndedEachWay_keepTheirOwnWritesAndTheirTextsStayPrepared)
{
    TestDatabase db;
    auto connection = db.connection();
    // The text is the same for every dish and only the bound value changes, so both rounds use the
    // same statement texts.
    const auto insert = [&](const QString &dish) {
        connection->execute(QStringLiteral("INSERT INTO SchedaPranzo (Piatto) VALUES (?)"), {dish});
    };
    const auto round = [&](const QString &tag) {
        Transaction outer(*connection);
        insert(tag + "esterno");
        {
            Transaction kept(*connection);
            insert(tag + "tenuto");
            {
                // Ends without commit, so its row is dropped, while its parent kept goes on and
                // later commits.
                Transaction dropped(*connection);
                insert(tag + "scartato dentro un tenuto");
            }
            {
                Transaction keptInside(*connection);
                insert(tag + "tenuto dentro un tenuto");
                keptInside.commit();
            }
            kept.commit();
        }
        {
            Transaction dropped(*connection);
            insert(tag + "scartato");
            {
                Transaction keptInside(*connection);
                insert(tag + "tenuto dentro uno scartato");
                keptInside.commit();
            }
            dropped.rollback();
        }
        outer.commit();
    };
    round(QStringLiteral("1 "));
    // Prepared count after the first round; the second round runs the same texts and must add
    // none.
    const int prepared = connection->preparedStatements();
    round(QStringLiteral("2 "));

    EXPECT_EQ(connection->preparedStatements(), prepared);
    EXPECT_FALSE(connection->inTransaction());
    QStringList expected;
    // Only esterno, tenuto and tenuto dentro un tenuto survive in each round, in the order they
    // were inserted.
    for (const char *tag : {"1 ", "2 "})
        for (const char *dish : {"esterno", "tenuto", "tenuto dentro un tenuto"})
            expected << QString::fromLatin1(tag) + QString::fromLatin1(dish);
    EXPECT_EQ(db.storedDishes(), expected);
}

// Statements used at every turn of a long loop (a balancing's two writes)
// stay prepared while more distinct texts than the connection keeps come and
// go beside them: each of those is prepared once, the two never again.
TEST(ConnectionStatements, statementsUsedAtEveryTurn_stayPreparedWhileOthersComeAndGo)
{
    TestDatabase db;
    db.addDishes({QStringLiteral("Mela")});
    auto connection = db.connection();
    const QString everyTurn[] = {QStringLiteral("SELECT count(*) FROM SchedaPranzo WHERE Kcal > ?"),
                                 QStringLiteral("SELECT count(*) FROM SchedaPranzo WHERE Kcal < ?")};
    // The two texts are run once before counting, so their own preparation is not counted.
    for (const QString &sql : everyTurn)
        connection->scalar(sql, {0});
    const int prepared = connection->preparedStatements();
    constexpr int Turns = 1000;
    for (int i = 0; i < Turns; ++i) {
        // Each turn runs a new text, numbered i, next to the one dish, so it must give i + 1 and
        // be prepared once. The two texts in everyTurn were just used, so they are never the
        // oldest entry the cache drops.
        ASSERT_EQ(connection->scalar(QStringLiteral("SELECT count(*) + %1 FROM SchedaPranzo").arg(i)).toInt(), i + 1);
        for (const QString &sql : everyTurn)
            connection->scalar(sql, {i});
    }
    // 1000 new texts give exactly 1000 preparations; any extra would mean one of the two texts was
    // dropped and prepared again.
    EXPECT_EQ(connection->preparedStatements(), prepared + Turns);
}

// The connection keeps 64 prepared statements; a full one makes room for a
// new text by dropping the one used longest ago, never a newer one, nor the
// new text itself. Each step runs texts and says how many of them had to be
// prepared.
TEST(ConnectionStatements, aFullCache_dropsTheStatementUsedLongestAgo)
{
    TestDatabase db;
    auto connection = db.connection();
    const auto text = [](int n) { return QStringLiteral("SELECT count(*) + %1 FROM SchedaPranzo").arg(n); };
    // Texts from, from+1, … to, both ends included, for example texts(3, 64) gives 62 texts.
    const auto texts = [&](int from, int to) {
        QStringList range;
        for (int n = from; n <= to; ++n)
            range << text(n);
        return range;
    };
    const struct
    {
        const char *what;
        QStringList run;
        int prepared;
    } steps[] = {
        // What the opening kept is used longer ago than any of them.
        {"64 new texts fill the cache", texts(1, 64), 64},
        {"the first of them is still kept, and now the one used last", {text(1)}, 0},
        {"a 65th makes room by dropping the one used longest ago, the second", {text(65)}, 1},
        {"the others stay", QStringList{text(1)} + texts(3, 64), 0},
        {"and so does the 65th", {text(65)}, 0},
        {"the second comes back prepared anew", {text(2)}, 1},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.what);
        // The count is measured as a difference, so statements prepared when the database was
        // opened do not affect it.
        const int before = connection->preparedStatements();
        for (const QString &sql : step.run)
            connection->scalar(sql);
        EXPECT_EQ(connection->preparedStatements() - before, step.prepared);
    }
}

TEST(ConnectionStatements, manyDistinctStatements_keepGivingTheirResults)
{
    TestDatabase db;
    db.addDishes({QStringLiteral("Mela"), QStringLiteral("Pera")});
    auto connection = db.connection();
    // More distinct texts than the connection keeps prepared, twice over, so
    // that kept statements are dropped and prepared again.
    for (int round = 0; round < 2; ++round) {
        // With 150 texts a round and 64 kept, the second round meets texts that were dropped, and
        // each result carries its own number i, so a statement reused for the wrong text would
        // give the wrong count.
        for (int i = 0; i < 150; ++i) {
            const QString sql = QStringLiteral("SELECT count(*) + %1 FROM SchedaPranzo WHERE Kcal > ?").arg(i);
            ASSERT_EQ(connection->scalar(sql, {150.0}).toInt(), i + 1) << sql.toStdString();
        }
    }
}

TEST(ConnectionStatements, textsOfAColumn_areTheTextsOfItsValues)
{
    TestDatabase db;
    auto connection = db.connection();
    connection->execute(QStringLiteral("CREATE TABLE Misti (n INTEGER PRIMARY KEY, v)"));
    // The values mix text with accents, null, an integer, a whole and small doubles, large and
    // tiny exponents, a blob and an empty string, so that every storage type is turned into text.
    const QVariantList values = {QStringLiteral("07/03/2021"), QString::fromUtf8("àèì ’"), QVariant(), 20210307,
                                 3.0, 0.1, 1e20, -2.5e-7, QByteArray("abc"), QString(QLatin1String(""))};
    for (const QVariant &value : values)
        connection->execute(QStringLiteral("INSERT INTO Misti (v) VALUES (?)"), {value});
    const QString sql = QStringLiteral("SELECT v FROM Misti WHERE n > ? ORDER BY n");
    QStringList expected;
    // The reference texts come from QVariant::toString on the rows of query, and queryTexts must
    // match them exactly.
    for (const QVariantList &row : connection->query(sql, {0}))
        expected << row.value(0).toString();
    const TextList texts = connection->queryTexts(sql, {0});
    EXPECT_EQ(texts.toList(), expected);
    ASSERT_EQ(texts.size(), values.size());
    for (qsizetype i = 0; i < texts.size(); ++i)
        EXPECT_EQ(texts.at(i), expected.at(i)) << "at " << i;
    // Position 2 holds the QVariant() that was inserted, and position 9 the empty string, so the
    // two must stay different: null and empty.
    EXPECT_TRUE(texts.at(2).isNull()) << "Null stays a null text";
    EXPECT_FALSE(texts.at(9).isNull()) << "an empty text stays one";
}
