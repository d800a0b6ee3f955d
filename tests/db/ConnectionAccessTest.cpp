// Opening a database file that cannot be reached now, or that may only be
// read: each case made for real on a file of its own.
#include "OtherProgram.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/Transaction.h"
#include "fixtures/DatabaseFileCase.h"
#include "fixtures/FixtureDb.h"
#include "fixtures/MovedDatabaseFile.h"
#include "support/Unprivileged.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

using namespace orvia;
using namespace orvia::db;

namespace {

constexpr int readOnlyCode = 8; // the engine's SQLITE_READONLY

void addSheetRow(FixtureDb &fixture)
{
    auto connection = fixture.openConnection();
    connection->execute(QStringLiteral("INSERT INTO SchedaPranzo (dataInserimento, Alimento, quantita) "
                                       "VALUES ('07/03/2021', 'Pera', 100)"));
    connection->close();
}

} // namespace

TEST(ConnectionAccess, eachFileOpensForReadingOrFailsAsItShould)
{
    if (orvia::test::ranAsUnprivilegedUser())
        return;
    for (const DatabaseFileCase kind : allDatabaseFileCases) {
        SCOPED_TRACE(caseName(kind));
        FixtureDb fixture;
        addSheetRow(fixture);
        PreparedDatabaseFile file(fixture, kind);
        std::shared_ptr<Connection> connection;
        try {
            connection = Connection::open(fixture.path());
        } catch (const Error &error) {
            EXPECT_FALSE(opensForReading(kind) || opensForWriting(kind)) << error.description().toStdString();
            // Only a file held by another program may open another time.
            EXPECT_EQ(error.isTransient(), kind == DatabaseFileCase::LockedPastTheWait)
                << error.description().toStdString();
            EXPECT_EQ(error.isPermissionRefused(), refusedByPermissions(kind)) << error.description().toStdString();
            if (refusedByPermissions(kind))
                EXPECT_EQ(error.description(),
                          QStringLiteral("I permessi del file '%1' non consentono di leggerlo.").arg(fixture.path()));
            EXPECT_EQ(file.bytesNow(), file.bytesBefore());
            continue;
        }
        if (opensForWriting(kind)) {
            // What the reading session left is replaced, and the file takes
            // a write, which the next session reads.
            EXPECT_FALSE(connection->isReadOnly());
            EXPECT_EQ(connection->execute(QStringLiteral("UPDATE SchedaPranzo SET quantita = 150")), 1);
            connection->close();
            connection = Connection::open(fixture.path());
            EXPECT_FALSE(connection->isReadOnly());
            EXPECT_EQ(connection->scalar(QStringLiteral("SELECT quantita FROM SchedaPranzo")).toDouble(), 150.0);
            connection->close();
            continue;
        }
        ASSERT_TRUE(opensForReading(kind));
        EXPECT_TRUE(connection->isReadOnly());
        EXPECT_EQ(connection->scalar(QStringLiteral("SELECT quantita FROM SchedaPranzo")).toDouble(), 100.0);
        EXPECT_EQ(connection->scalar(QStringLiteral("SELECT datainserimento FROM MydataDB")).toString(),
                  QStringLiteral("07/03/2021"));

        const QString reason = folderRefusesWriting(kind)
                                   ? QStringLiteral("la cartella '%1'").arg(QFileInfo(fixture.path()).absolutePath())
                                   : QStringLiteral("il file '%1'").arg(fixture.path());
        const auto refused = [&](const char *what, const std::function<void()> &write) {
            try {
                write();
                ADD_FAILURE() << what << " was written";
            } catch (const Error &error) {
                EXPECT_EQ(error.number() & 0xff, readOnlyCode) << what;
                EXPECT_TRUE(error.description().startsWith(QStringLiteral("Il database si può solo leggere: ")))
                    << what << ": " << error.description().toStdString();
                EXPECT_TRUE(error.description().contains(reason + QStringLiteral(" non consente la scrittura")))
                    << what << ": " << error.description().toStdString();
                EXPECT_TRUE(error.description().endsWith(QStringLiteral("Nessuna modifica è stata registrata.")));
            }
        };
        refused("a grams edit", [&] {
            connection->execute(QStringLiteral("UPDATE SchedaPranzo SET quantita = 150"));
        });
        refused("a row in a transaction", [&] {
            Transaction transaction(*connection);
            connection->execute(QStringLiteral("INSERT INTO SchedaPranzo (dataInserimento) VALUES ('08/03/2021')"));
            transaction.commit();
        });
        refused("a table", [&] { connection->executeScript(QStringLiteral("CREATE TABLE Nuova (x);")); });
        EXPECT_FALSE(connection->inTransaction());
        EXPECT_EQ(connection->scalar(QStringLiteral("SELECT count(*) FROM SchedaPranzo")).toInt(), 1);
        connection->close();
        // What the first reading left beside the file does not keep a second one out.
        connection = Connection::open(fixture.path());
        EXPECT_EQ(connection->scalar(QStringLiteral("SELECT count(*) FROM SchedaPranzo")).toInt(), 1);
        connection->close();
        EXPECT_EQ(file.bytesNow(), file.bytesBefore()) << "the file is unchanged, byte for byte";
    }
}

TEST(ConnectionAccess, aFileItsPermissionsRefuse_failsNamingTheFileAndItsPermissions_notAsTransient)
{
    if (orvia::test::ranAsUnprivilegedUser())
        return;
    struct Case
    {
        const char *name;
        QFile::Permissions file;
        QFile::Permissions folder;
        const char *told;
    } cases[] = {
        {"a file the user may not read", {}, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner,
         "I permessi del file '%1' non consentono di leggerlo."},
        {"a folder the user may not search", QFile::ReadOwner | QFile::WriteOwner, QFile::ReadOwner | QFile::WriteOwner,
         "I permessi di una cartella del percorso non consentono di raggiungere il file '%1'."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FixtureDb fixture;
        const QString folder = QFileInfo(fixture.path()).absolutePath();
        QFile::setPermissions(fixture.path(), c.file);
        QFile::setPermissions(folder, c.folder);
        try {
            Connection::open(fixture.path());
            ADD_FAILURE() << "opened";
        } catch (const Error &error) {
            EXPECT_TRUE(error.isPermissionRefused()) << error.number() << " " << error.description().toStdString();
            EXPECT_FALSE(error.isTransient());
            EXPECT_EQ(error.description(), QString::fromUtf8(c.told).arg(fixture.path()));
        }
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(fixture.path(), QFile::ReadOwner | QFile::WriteOwner);
    }
}

TEST(ConnectionAccess, onlyAFileThatCannotBeReachedNowIsTransient)
{
    struct Case
    {
        long number;
        bool transient;
        bool permission = false;
    } cases[] = {
        {5, true},      {6, true},      {261, true} /* busy recovery */, {10, true}, {3850, true} /* I/O: lock */,
        {14, true},     {3, false, true} /* permission */, {26, false} /* not a database */, {11, false} /* corrupt */,
        {8, false},     {19, false},    {Error::PasswordRefused, false},  {Error::NotADatabase, false},
        {Error::NoCurrentRecord, false}, {Error::ReadOnly, false}, {Error::FieldNotFound, false},
        {Error::InvalidOperation, false}, {Error::ValueRefused, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Error(c.number, QStringLiteral("x")).isTransient(), c.transient) << c.number;
        EXPECT_EQ(Error(c.number, QStringLiteral("x")).isPermissionRefused(), c.permission) << c.number;
    }
}

namespace {

// Another process with a session open on the database for as long as it
// lives: it opens the file, reads it and waits to be let go.
class OtherSession
{
public:
    explicit OtherSession(const QString &path)
    {
        int ready[2], release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0)
            throw std::runtime_error("no pipe");
        m_child = ::fork();
        if (m_child < 0)
            throw std::runtime_error("no other process");
        if (m_child == 0) {
            // The child never returns into the test: it ends here, whatever happens.
            ::close(ready[0]);
            ::close(release[1]);
            try {
                char byte = 0;
                auto connection = Connection::open(path);
                connection->scalar(QStringLiteral("SELECT count(*) FROM SchedaPranzo"));
                (void)!::write(ready[1], &byte, 1);
                (void)!::read(release[0], &byte, 1);
                connection->close();
            } catch (...) {
                ::_exit(1);
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        m_release = release[1];
        char byte = 0;
        const bool opened = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        if (!opened)
            throw std::runtime_error("the other session did not open the file");
    }
    ~OtherSession() { end(); }

    void end()
    {
        if (m_child <= 0)
            return;
        ::close(m_release);
        int status = 0;
        ::waitpid(m_child, &status, 0);
        m_child = 0;
    }

private:
    pid_t m_child = 0;
    int m_release = -1;
};

} // namespace

// A session that could only read a file in write-ahead-log mode leaves the
// log's files beside it, as read-only as the file was: once the file may be
// written again, they are given the file's permissions and the file is
// brought back to the rollback journal, or used through its log as it stands
// while another session has it open; the database opens for reading where
// the folder may not be written.
TEST(ConnectionAccess, theLogLeftByAReadingSession_keepsNoSessionFromWritingTheFile)
{
    if (orvia::test::ranAsUnprivilegedUser())
        return;
    enum class Outcome { Writes, Reads, WritesThroughTheLog };
    const struct
    {
        const char *name;
        Outcome outcome;
    } cases[] = {
        {"nothing else in the way", Outcome::Writes},
        {"the folder may not be written", Outcome::Reads},
        {"another session still has the file open", Outcome::WritesThroughTheLog},
    };
    constexpr QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FixtureDb fixture;
        addSheetRow(fixture);
        const QString path = fixture.path();
        const QString folder = QFileInfo(path).absolutePath();
        setWalMode(path);
        QFile::setPermissions(path, readOnly);
        std::optional<OtherSession> other;
        if (c.outcome == Outcome::WritesThroughTheLog)
            other.emplace(path);
        else
            readOnce(path);
        QFile::setPermissions(path, readOnly | QFile::WriteOwner);
        ASSERT_FALSE(QFileInfo(path + QStringLiteral("-shm")).isWritable());
        if (c.outcome == Outcome::Reads)
            QFile::setPermissions(folder, readOnly | QFile::ExeOwner);

        auto connection = Connection::open(path);
        EXPECT_EQ(connection->isReadOnly(), c.outcome == Outcome::Reads);
        EXPECT_EQ(connection->scalar(QStringLiteral("SELECT quantita FROM SchedaPranzo")).toDouble(), 100.0);
        if (c.outcome != Outcome::Reads)
            EXPECT_EQ(connection->execute(QStringLiteral("UPDATE SchedaPranzo SET quantita = 150")), 1);
        if (c.outcome != Outcome::Reads)
            EXPECT_EQ(connection->scalar(QStringLiteral("PRAGMA journal_mode")).toString(),
                      c.outcome == Outcome::Writes ? QStringLiteral("delete") : QStringLiteral("wal"));
        connection->close();
        if (c.outcome == Outcome::Writes) {
            EXPECT_EQ(journalBytes(path), (std::pair{1, 1})) << "in the rollback journal";
            EXPECT_FALSE(QFile::exists(path + QStringLiteral("-shm")));
            EXPECT_FALSE(QFile::exists(path + QStringLiteral("-wal")));
        }
        if (c.outcome == Outcome::WritesThroughTheLog) {
            // Once the other session ends, the next opening finds the file
            // alone and brings it back, the write kept.
            other->end();
            connection = Connection::open(path);
            EXPECT_EQ(connection->scalar(QStringLiteral("SELECT quantita FROM SchedaPranzo")).toDouble(), 150.0);
            connection->close();
            EXPECT_EQ(journalBytes(path), (std::pair{1, 1}));
        }
        QFile::setPermissions(folder, readOnly | QFile::WriteOwner | QFile::ExeOwner);
    }
}

// A store the database refuses whatever the values (the file may only be
// read, cannot be reached now, is damaged, the row is gone) against one whose
// value a column, a constraint or a trigger refuses.
TEST(ConnectionAccess, aDatabaseRefusalIsToldApartFromARefusedValue)
{
    struct Case
    {
        long number;
        bool database;
    } cases[] = {
        {8, true} /* read-only */, {1032, true} /* read-only: database moved */, {5, true} /* busy */,
        {517, true} /* busy: snapshot */, {6, true} /* locked */, {10, true} /* I/O */, {13, true} /* full */,
        {11, true} /* corrupt */, {26, true} /* not a database */, {Error::RowChanged, true},
        {19, false} /* constraint */, {275, false} /* check */, {1811, false} /* trigger */,
        {20, false} /* mismatch */, {18, false} /* too big */, {1, false} /* SQL error */,
        {Error::ValueRefused, false}, {Error::ReadOnly, false}, {Error::RowDeleted, false},
        {Error::NoCurrentRecord, false}, {Error::FieldNotFound, false}, {Error::InvalidOperation, false},
        {Error::PasswordRefused, false}, {Error::NotADatabase, false}, {91, false} /* not open */,
    };
    for (const Case &c : cases)
        EXPECT_EQ(Error::isDatabaseRefusal(c.number), c.database) << c.number;
}

// What the engine reports in English is told in the user's words, its
// number kept; what a column or a trigger refuses keeps the engine's text,
// which names the rule.
TEST(ConnectionAccess, theEnginesFailuresAreToldInTheUsersWords_withTheirNumber)
{
    FixtureDb fixture;
    const QString path = fixture.path();
    const struct
    {
        long number;
        const char *engineText;
        QString told;
    } cases[] = {
        {5, "database is locked",
         QStringLiteral("Il database '%1' è in uso da un altro programma, che lo sta modificando: riprovare tra "
                        "qualche istante e, se il problema resta, chiudere gli altri programmi che usano il database.")
             .arg(path)},
        {261 /* busy: recovery */, "database is locked", {}},
        {6, "database table is locked", {}},
        {11, "database disk image is malformed",
         QStringLiteral("Il file del database '%1' è danneggiato: chiudere ogni Orvia e ripristinare una copia di "
                        "sicurezza del database.")
             .arg(path)},
        {26, "file is encrypted or is not a database", {}},
        {14, "unable to open database file",
         QStringLiteral("Impossibile aprire il file del database '%1': il file o la sua cartella non si possono "
                        "raggiungere ora. Controllare che il disco o la cartella di rete del database siano "
                        "collegati, poi riprovare.")
             .arg(path)},
        {275 /* check */, "CHECK constraint failed: SchedaPranzo", QStringLiteral("CHECK constraint failed: SchedaPranzo")},
    };
    QString told;
    for (const auto &c : cases) {
        // A case without a text of its own is told as the one before it.
        if (!c.told.isEmpty())
            told = c.told;
        const Error error = Error::fromEngine(c.number, path, QString::fromLatin1(c.engineText));
        EXPECT_EQ(error.number(), c.number);
        EXPECT_EQ(error.description(), told) << c.number;
    }
}

// A file an earlier version or another program left in write-ahead-log
// mode is brought back to the rollback journal at open; while another
// program has it open in that mode it is used as it stands, through its log,
// at once (the switch does not wait for the other program), and the next
// opening that finds it alone brings it back.
TEST(ConnectionAccess, aFileInWriteAheadLogMode_isBroughtBackToTheRollbackJournal_orUsedAsItStands)
{
    const auto sheetRows = [](Connection &connection) {
        return connection.scalar(QStringLiteral("SELECT count(*) FROM SchedaPranzo")).toInt();
    };
    for (const bool heldByAnotherProgram : {false, true}) {
        SCOPED_TRACE(heldByAnotherProgram ? "another program has it open" : "alone");
        FixtureDb fixture;
        addSheetRow(fixture);
        const QString path = fixture.path();
        setWalMode(path);
        ASSERT_EQ(journalBytes(path), (std::pair{2, 2}));
        std::optional<db::testing::OtherProgram> other;
        if (heldByAnotherProgram) {
            other.emplace(db::testing::OtherProgram::Opening::WithTheLog, path);
            EXPECT_EQ(other->ask(QStringLiteral("read")), QStringLiteral("read 1"));
        }

        QElapsedTimer opening;
        opening.start();
        auto connection = Connection::open(path);
        EXPECT_LT(opening.elapsed(), 4000) << "no wait for the other program";
        EXPECT_FALSE(connection->isReadOnly());
        EXPECT_EQ(connection->scalar(QStringLiteral("PRAGMA journal_mode")).toString(),
                  heldByAnotherProgram ? QStringLiteral("wal") : QStringLiteral("delete"));
        EXPECT_EQ(journalBytes(path), heldByAnotherProgram ? (std::pair{2, 2}) : (std::pair{1, 1}));
        EXPECT_EQ(connection->execute(QStringLiteral("UPDATE SchedaPranzo SET quantita = 150")), 1);
        connection->execute(QStringLiteral("INSERT INTO SchedaPranzo (dataInserimento) VALUES ('08/03/2021')"));
        EXPECT_EQ(sheetRows(*connection), 2);
        if (other) {
            EXPECT_EQ(other->ask(QStringLiteral("read")), QStringLiteral("read 2")) << "the other program reads it";
            EXPECT_EQ(other->store(QStringLiteral("Fico")), QStringLiteral("stored Fico"));
            EXPECT_EQ(sheetRows(*connection), 3);
            other->close();
        }
        connection->close();

        connection = Connection::open(path);
        EXPECT_EQ(connection->scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
        EXPECT_EQ(sheetRows(*connection), heldByAnotherProgram ? 3 : 2);
        EXPECT_EQ(connection->scalar(QStringLiteral("SELECT quantita FROM SchedaPranzo ORDER BY ID")).toDouble(),
                  150.0);
        connection->close();
        EXPECT_EQ(journalBytes(path), (std::pair{1, 1}));
        EXPECT_FALSE(QFile::exists(path + QStringLiteral("-wal")));
    }
}

// A file in write-ahead-log mode that may only be read, beside a log that
// holds pages not yet copied into it (a copy taken while another program
// had written, or its session cut off) and no index of that log: the newest
// values are in the log, so the file is read through it or not at all, never
// alone as a file that does not change, which would show without a word the
// values it held before.
TEST(ConnectionAccess, aReadOnlyFileWhoseLogHoldsPages_isReadThroughItOrNotAtAll)
{
    if (orvia::test::ranAsUnprivilegedUser())
        return;
    constexpr QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const struct
    {
        const char *name;
        bool folderReadOnly; // otherwise the file and its log are
        bool opens;          // otherwise refused, naming the folder
    } cases[] = {
        {"the folder may not be written: the log's index cannot be made", true, false},
        {"the file and its log may only be read", false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FixtureDb fixture;
        addSheetRow(fixture);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Orvia.db"));
        const QString log = path + QStringLiteral("-wal");
        {
            // The log holds the write for as long as the connection that
            // made it is open: the copy is taken then.
            auto writer = fixture.openConnection();
            writer->query(QStringLiteral("PRAGMA journal_mode = WAL"));
            writer->execute(QStringLiteral("UPDATE SchedaPranzo SET quantita = 150"));
            ASSERT_TRUE(QFile::copy(fixture.path(), path));
            ASSERT_TRUE(QFile::copy(fixture.path() + QStringLiteral("-wal"), log));
            writer->close();
        }
        ASSERT_GT(QFileInfo(log).size(), 0);
        if (c.folderReadOnly) {
            QFile::setPermissions(folder.path(), readOnly | QFile::ExeOwner);
        } else {
            QFile::setPermissions(path, readOnly);
            QFile::setPermissions(log, readOnly);
        }
        const QByteArray logBefore = fileAtPath(log).bytes;
        try {
            auto connection = Connection::open(path);
            EXPECT_TRUE(c.opens) << "opened";
            EXPECT_TRUE(connection->isReadOnly());
            EXPECT_EQ(connection->scalar(QStringLiteral("SELECT quantita FROM SchedaPranzo")).toDouble(), 150.0)
                << "read without the log's pages";
            connection->close();
        } catch (const Error &error) {
            EXPECT_FALSE(c.opens) << error.description().toStdString();
            EXPECT_TRUE(error.isPermissionRefused()) << error.description().toStdString();
            EXPECT_TRUE(error.description().contains(QStringLiteral("la cartella '%1' non consente la scrittura")
                                                         .arg(folder.path())))
                << error.description().toStdString();
        }
        EXPECT_EQ(fileAtPath(log).bytes, logBefore) << "the log is kept, byte for byte";
        QFile::setPermissions(folder.path(), readOnly | QFile::WriteOwner | QFile::ExeOwner);
    }
}
