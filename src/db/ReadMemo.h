#pragma once

#include <QString>
#include <QVariant>

#include <deque>
#include <vector>

namespace orvia::db {

// The large results a connection's recordsets read, kept while the file
// stays as it was, so that reading the same rows again (the food table, at
// every opening of the food card) is a copy instead of a read. Values are
// implicitly shared: a recordset that changes a row detaches it from here.
class ReadMemo
{
public:
    // What tells whether a file's rows may have changed: commits by any
    // other connection, this connection's own row changes (counted even when
    // rolled back) and the schema's version.
    struct Stamp
    {
        qlonglong dataVersion = -1;
        qlonglong ownChanges = -1;
        qlonglong schemaVersion = -1;
        bool operator==(const Stamp &) const = default;
    };
    using Rows = std::vector<QVariantList>;

    // Results with fewer values are read again each time: reading them is
    // about as cheap as keeping them.
    static constexpr qsizetype smallestKept = 10000;
    // The most values kept in all; the oldest results make room.
    static constexpr qsizetype mostKept = 250000;

    // Whether results of this SQL may be kept: not those of functions whose
    // answer changes while the file does not (random numbers, the clock, the
    // connection's counters).
    static bool repeatable(const QString &sql);

    // Whether rows of sql with params are kept, whatever their stamp.
    bool holds(const QString &sql, const QVariantList &params) const;
    // The rows kept for sql with params when they were read at stamp;
    // nullptr otherwise (an entry of another stamp is dropped).
    const Rows *find(const QString &sql, const QVariantList &params, const Stamp &stamp);
    // Keeps the rows that sql with params read at stamp, in place of any
    // earlier ones; results too small or too large are not kept.
    void keep(const QString &sql, const QVariantList &params, const Stamp &stamp, Rows rows, qsizetype values);

private:
    struct Entry
    {
        QString sql;
        QVariantList params;
        Stamp stamp;
        Rows rows;
        qsizetype values = 0;
    };
    std::deque<Entry>::const_iterator entryOf(const QString &sql, const QVariantList &params) const;

    std::deque<Entry> m_entries; // oldest first
    qsizetype m_values = 0;
};

} // namespace orvia::db
