#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <string>

namespace orvia::db {
class Connection;
class Recordset;
} // namespace orvia::db

namespace orvia::db::testing {

// What a read gives: the names of its columns and its rows, each value as
// the file stores it (see storageValue), or the failure's text.
struct ReadResult
{
    QStringList names;
    QList<QVariantList> rows;
    QString failure;

    // Empty when both give the same names and the same values in the same
    // order (numbers compared by value: 5 and 5.0 are one number, 0.0 and
    // -0.0 are two), or fail both; otherwise what differs first.
    std::string differenceFrom(const ReadResult &other) const;
};

// The statement read straight through the engine, on the connection's own
// handle (its transaction and its view of the file), prepared anew: no layer
// between.
ReadResult readStraight(Connection &connection, const QString &sql, const QVariantList &params = {});

// Every record of a recordset as its fields give them, from the first.
ReadResult readThrough(Recordset &recordset);

} // namespace orvia::db::testing
