// Another program on a database file, for the tests of two processes on one
// file. It opens the file as it is told, then does what each line of its
// input says and answers each with one line:
//   store <name>  a sheet row for that food, one store: "stored <name>" once
//                 told as done, "refused <number> <description>" otherwise
//   read          "read <rows>": the sheet's rows, or "refused ..."
//   mode          "mode <journal mode>", or "refused ..."
//   check         "check <answer of the engine's integrity check>"
//   close         closes the file, answers "closed" and ends
// The first line it writes is "opened", or "failed <number> <description>"
// before it ends.
//   orvia <path>  opens the file as the program does (db::Connection::open)
//   wal <path>    opens it with the engine alone in write-ahead-log mode, as
//                 an earlier version of the program or another tool does
//   plain <path>  opens it with the engine alone, setting nothing, as the
//                 engine's own shell does
#include "db/Connection.h"
#include "db/Error.h"

#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <iostream>
#include <memory>
#include <sqlcipher/sqlite3.h>
#include <string>

namespace {

const char *const storeSql =
    "INSERT INTO SchedaPranzo (dataInserimento, PranzoCenaSpuntino, Alimento, quantita) VALUES ('07/03/2021', "
    "'Pranzo', ?, 100)";

void answer(const std::string &line)
{
    std::cout << line << std::endl;
}

std::string refusal(long number, const QString &description)
{
    return "refused " + std::to_string(number) + " " + description.toStdString();
}

// The file through one way of opening it.
class Database
{
public:
    virtual ~Database() = default;
    virtual std::string store(const std::string &name) = 0;
    virtual std::string query(const char *sql) = 0;
    virtual void close() = 0;
};

class ThroughTheProgram : public Database
{
public:
    explicit ThroughTheProgram(const QString &path) : m_connection(orvia::db::Connection::open(path)) {}

    std::string store(const std::string &name) override
    {
        try {
            m_connection->execute(QString::fromLatin1(storeSql), {QString::fromStdString(name)});
            return "stored " + name;
        } catch (const orvia::db::Error &error) {
            return refusal(error.number(), error.description());
        }
    }
    std::string query(const char *sql) override
    {
        try {
            return m_connection->scalar(QString::fromLatin1(sql)).toString().toStdString();
        } catch (const orvia::db::Error &error) {
            return refusal(error.number(), error.description());
        }
    }
    void close() override { m_connection->close(); }

private:
    std::shared_ptr<orvia::db::Connection> m_connection;
};

class ThroughTheEngine : public Database
{
public:
    ThroughTheEngine(const QString &path, bool log)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw orvia::db::Error(sqlite3_errcode(m_db), QString::fromUtf8(sqlite3_errmsg(m_db)));
        sqlite3_busy_timeout(m_db, 5000);
        if (log && query("PRAGMA journal_mode = WAL") != "wal")
            throw orvia::db::Error(sqlite3_errcode(m_db), QStringLiteral("no write-ahead log"));
    }
    ~ThroughTheEngine() override { close(); }

    std::string store(const std::string &name) override
    {
        sqlite3_stmt *statement = nullptr;
        int rc = sqlite3_prepare_v2(m_db, storeSql, -1, &statement, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_bind_text(statement, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            rc = sqlite3_step(statement);
        }
        sqlite3_finalize(statement);
        return rc == SQLITE_DONE ? "stored " + name : refusal(sqlite3_extended_errcode(m_db), sqlite3_errmsg(m_db));
    }
    std::string query(const char *sql) override
    {
        sqlite3_stmt *statement = nullptr;
        int rc = sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr);
        std::string value;
        if (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW)
            value = reinterpret_cast<const char *>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
        return rc == SQLITE_ROW ? value : refusal(sqlite3_extended_errcode(m_db), sqlite3_errmsg(m_db));
    }
    void close() override
    {
        sqlite3_close(m_db);
        m_db = nullptr;
    }

private:
    sqlite3 *m_db = nullptr;
};

std::unique_ptr<Database> open(const QString &how, const QString &path)
{
    if (how == QLatin1String("orvia"))
        return std::make_unique<ThroughTheProgram>(path);
    if (how == QLatin1String("wal") || how == QLatin1String("plain"))
        return std::make_unique<ThroughTheEngine>(path, how == QLatin1String("wal"));
    throw orvia::db::Error(orvia::db::Error::InvalidOperation, QStringLiteral("usage: orvia|wal|plain <path>"));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    std::unique_ptr<Database> database;
    try {
        database = open(arguments.value(1), arguments.value(2));
    } catch (const orvia::db::Error &error) {
        answer("failed " + std::to_string(error.number()) + " " + error.description().toStdString());
        return 1;
    }
    answer("opened");
    for (std::string line; std::getline(std::cin, line);) {
        if (line.rfind("store ", 0) == 0) {
            answer(database->store(line.substr(6)));
        } else if (line == "read") {
            const std::string rows = database->query("SELECT count(*) FROM SchedaPranzo");
            answer(rows.rfind("refused", 0) == 0 ? rows : "read " + rows);
        } else if (line == "mode") {
            const std::string mode = database->query("PRAGMA journal_mode");
            answer(mode.rfind("refused", 0) == 0 ? mode : "mode " + mode);
        } else if (line == "check") {
            answer("check " + database->query("PRAGMA integrity_check"));
        } else if (line == "close") {
            break;
        } else {
            answer("unknown " + line);
        }
    }
    database->close();
    answer("closed");
    return 0;
}
