#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

#include <sqlcipher/sqlite3.h>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace orvia::bench {

// Runs statements on a connection of the engine's own interface; throws with
// the engine's reason when one fails.
inline void rawExecute(sqlite3 *db, const char *sql)
{
    char *message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string reason = message ? message : sqlite3_errmsg(db);
        sqlite3_free(message);
        throw std::runtime_error(reason + " (" + sql + ")");
    }
}

// A value as the plainest program holds it.
using RawValue = std::variant<std::monostate, sqlite3_int64, double, std::string>;
using RawRows = std::vector<std::vector<RawValue>>;

// Every row of a prepared statement read into memory, each value by the
// type the engine stores it with; the statement is reset, its bindings kept.
inline RawRows readIntoMemory(sqlite3_stmt *statement)
{
    RawRows rows;
    const int columns = sqlite3_column_count(statement);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        std::vector<RawValue> row(static_cast<size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(statement, c)) {
            case SQLITE_INTEGER:
                row[static_cast<size_t>(c)] = sqlite3_column_int64(statement, c);
                break;
            case SQLITE_FLOAT:
                row[static_cast<size_t>(c)] = sqlite3_column_double(statement, c);
                break;
            case SQLITE_TEXT:
                row[static_cast<size_t>(c)] =
                    std::string(reinterpret_cast<const char *>(sqlite3_column_text(statement, c)),
                                size_t(sqlite3_column_bytes(statement, c)));
                break;
            default:
                break;
            }
        }
        rows.push_back(std::move(row));
    }
    sqlite3_reset(statement);
    return rows;
}

// A connection through the engine's own interface, opened on an existing
// file as the program opens its own (src/db): without the engine's lock
// around every call, with the same wait on a busy file, with the rollback
// journal and writing synchronously.
inline sqlite3 *openAsTheProgram(const QString &path)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr)
        != SQLITE_OK) {
        const std::string reason = sqlite3_errmsg(db);
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + path.toStdString() + ": " + reason);
    }
    sqlite3_busy_timeout(db, 5000);
    rawExecute(db, "PRAGMA journal_mode = DELETE");
    rawExecute(db, "PRAGMA synchronous = FULL");
    return db;
}

// A copy of the database file at copyPath, page by page through the engine:
// the same tables, collations, indexes, triggers and rows.
inline void copyDatabase(const QString &path, const QString &copyPath)
{
    sqlite3 *source = nullptr;
    sqlite3 *copy = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &source, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_open_v2(QFile::encodeName(copyPath).constData(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                    nullptr);
    sqlite3_backup *backup = sqlite3_backup_init(copy, "main", source, "main");
    const bool copied = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
    sqlite3_backup_finish(backup);
    sqlite3_close(source);
    sqlite3_close(copy);
    if (!copied)
        throw std::runtime_error("cannot copy " + path.toStdString());
}

// A copy of the database file at copyPath whose diet sheet has no triggers:
// the sheet as the plainest program would store it, its columns, collations,
// indexes and rows unchanged.
inline void copyWithoutSheetTriggers(const QString &path, const QString &copyPath)
{
    copyDatabase(path, copyPath);
    sqlite3 *copy = nullptr;
    sqlite3_open_v2(QFile::encodeName(copyPath).constData(), &copy, SQLITE_OPEN_READWRITE, nullptr);
    QStringList triggers;
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(copy, "SELECT name FROM sqlite_master WHERE type = 'trigger' AND tbl_name = 'SchedaPranzo'",
                       -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW)
        triggers << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    try {
        if (triggers.isEmpty())
            throw std::runtime_error("the sheet of " + path.toStdString() + " has no triggers");
        for (const QString &trigger : triggers)
            rawExecute(copy, ("DROP TRIGGER \"" + trigger.toUtf8() + "\"").constData());
    } catch (...) {
        sqlite3_close(copy);
        throw;
    }
    sqlite3_close(copy);
}

} // namespace orvia::bench
