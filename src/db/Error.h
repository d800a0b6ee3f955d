#pragma once

#include <QString>
#include <stdexcept>

namespace orvia::db {

// A failure of the database layer: a number the caller can test and a
// description fit to show to the user ("number * description").
class Error : public std::runtime_error
{
public:
    // A missing or refused database key (the file is encrypted).
    static constexpr long PasswordRefused = -2147217843;
    // The file is missing, is not a database or is not one of ours.
    static constexpr long NotADatabase = -2147467259;
    // A value that does not fit the column it is assigned to.
    static constexpr long ValueRefused = -2147217887;
    // The stored row was changed or deleted since the recordset read it.
    static constexpr long RowChanged = -2147217864;
    // The current record has been deleted.
    static constexpr long RowDeleted = -2147217885;
    // BOF or EOF is true: the operation needs a current record.
    static constexpr long NoCurrentRecord = 3021;
    // The recordset is read-only (grouped, joined, without a key, a view).
    static constexpr long ReadOnly = 3251;
    // No field of that name or index.
    static constexpr long FieldNotFound = 3265;
    // The operation is not allowed in the recordset's present state.
    static constexpr long InvalidOperation = 3219;
    // The file at the database's path is no longer the one opened: another
    // program deleted, moved or replaced it. Nothing can be stored into the
    // file opened any more. (The engine's own number for it.)
    static constexpr long FileMoved = 1032;
    // Any other failure of the engine carries the engine's extended result
    // code (a positive number) and its text.

    Error(long number, const QString &description);
    // The failure FileMoved of the database file at that path.
    static Error fileMoved(const QString &path);
    // A store refused (RowChanged) because another program changed a column
    // it writes since the row was read, or deleted the row: nothing of it
    // was stored.
    static Error rowChangedElsewhere();
    static Error rowDeletedElsewhere();
    // A failure of the engine on the database file at that path, with its
    // extended result code and its own text. Where the user would see only
    // the engine's English text, it is told in the user's words, with the
    // cause and what to do, and the number stays: the file in use by another
    // program (busy, locked), damaged (malformed, not a database), or not
    // openable; a file beside it, the rollback journal or the write-ahead
    // log's, that this user may not write (left by another user, or by a
    // session that could only read) fails as refused by permissions
    // (isPermissionRefused), naming it, its owner and what to do. A write
    // to a file that may only be read says why, and one to a file no longer
    // at its path fails as FileMoved.
    static Error fromEngine(long number, const QString &path, const QString &engineText);

    long number() const { return m_number; }
    QString description() const { return m_description; }

    // True when the file is a database that cannot be reached now: locked or
    // busy past the wait, an input/output failure. The same file may open
    // another time; a missing file, one that is not a database, a refused key
    // or a file that its permissions refuse is not transient.
    bool isTransient() const;
    // True when the file system's permissions refuse the file (the message
    // names it): it opens only once they are changed.
    bool isPermissionRefused() const;

    // True for a store the database refuses whatever the values: the file
    // may only be read (FileMoved, a file no longer the one at the
    // database's path, is the engine's own such refusal), cannot be reached
    // now (as isTransient), is damaged, its permissions refuse it, or the row
    // written was changed or deleted since it was read. Storing
    // the same change again fails the same way for now. A value that the
    // column, a constraint or a trigger refuses is not such a refusal.
    static bool isDatabaseRefusal(long number);

private:
    long m_number;
    QString m_description;
};

} // namespace orvia::db
