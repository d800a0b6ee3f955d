#pragma once

#include <QString>
#include <QVariant>

namespace orvia::db {

// ADO type numbers of the fields, from the declared types of the schema.
namespace AdoType {
constexpr int SmallInt = 2;         // SHORT
constexpr int Integer = 3;          // LONG, COUNTER (autonumber)
constexpr int Single = 4;           // SINGLE
constexpr int Double = 5;           // DOUBLE
constexpr int Currency = 6;         // CURRENCY
constexpr int Date = 7;             // DATETIME
constexpr int Boolean = 11;         // YESNO
constexpr int UnsignedTinyInt = 17; // BYTE
constexpr int BigInt = 20;          // an integer expression too large for LONG
constexpr int VarWChar = 202;       // VARCHAR(n)
constexpr int LongVarWChar = 203;   // MEMO
constexpr int LongVarBinary = 205;  // BLOB
} // namespace AdoType

// The defined size of a MEMO field.
constexpr int MemoSize = 536870910;

// What a column is: its ADO type and defined size, read from the declared
// type. The autonumber is either declared COUNTER or is the table's
// "INTEGER PRIMARY KEY" (SQLite's row id), which maps to LONG.
struct ColumnType
{
    int type = AdoType::VarWChar;
    int definedSize = 255;
    bool autoNumber = false;

    // From a declared type such as "VARCHAR(50)", "DOUBLE", "COUNTER".
    static ColumnType fromDeclared(const QString &declared);
};

// True for the Null value (an invalid or null QVariant).
bool isNullValue(const QVariant &value);

// True for the ADO types of text: a short text or a memo.
bool isTextType(int adoType);

// Converts a value assigned to a column of this type into the value the
// column holds (QString, int, double, bool, QDate or QDateTime, or Null; a
// RawText given to a text column is kept, to be stored as its bytes);
// throws Error::ValueRefused with a message naming the field when it does
// not fit. An empty text into a non-text column gives Null. Dates are read as
// dd/MM/yyyy or ISO yyyy-MM-dd, each with an optional time.
QVariant convertForColumn(const ColumnType &column, const QString &fieldName, const QVariant &value);

// A refusal of convertForColumn read back from its description ("Valore non
// ammesso nel campo X: why"): the field it names and why. Any other
// description names no field, and is its own reason.
struct ValueRefusal
{
    QString field;
    QString reason;
};
ValueRefusal readValueRefusal(const QString &description);

// A value typed by the user as a refusal quotes it: in double quotes, and at
// most one line of it (QuotedLength characters, up to its first line break),
// a longer text cut with "…", so that the box telling it always fits the
// screen, whatever was pasted into the box.
inline constexpr int QuotedLength = 60;
QString quotedValue(const QString &value);

// The value as the file stores it: dates as ISO text ("yyyy-MM-dd", with
// " HH:mm:ss" when there is a time), booleans as 0/1.
QVariant storageValue(const QVariant &value);

// The value read from the file, typed by the column (a DATETIME text turns
// into a QDate or a QDateTime, a YESNO into a bool, an integer into int).
// Taken by value: a value that keeps its type is moved through, not copied.
QVariant valueFromStorage(const ColumnType &column, QVariant stored);

} // namespace orvia::db
