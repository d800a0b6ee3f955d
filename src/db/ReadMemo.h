#pragma once

#include "db/SqlShape.h"
#include "db/TableUse.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <deque>
#include <vector>

namespace orvia::db {

// The large results a connection's recordsets read, kept while the tables
// they read stay as they were, so that reading the same rows again (the food
// table, at every opening of the food card) is a copy instead of a read.
// Values are implicitly shared: a recordset that changes a row detaches it
// from here.
class ReadMemo
{
public:
    // What tells whether the file changed otherwise than through this
    // connection: commits by any other connection and the schema's version.
    // The connection's own changes drop the results they concern (forget).
    struct Stamp
    {
        qlonglong dataVersion = -1;
        qlonglong schemaVersion = -1;
        bool operator==(const Stamp &) const = default;
    };
    using Rows = std::vector<QVariantList>;

    // Results with fewer values are read again each time: reading them is
    // about as cheap as keeping them.
    static constexpr qsizetype smallestKept = 10000;
    // The most values kept in all, dropped ones not yet released included;
    // the oldest results make room.
    static constexpr qsizetype mostKept = 250000;

    // Whether results of this SQL with these bound values may be kept: not
    // those whose answer changes while the file does not (random numbers,
    // the connection's counters, the clock, in the SQL or in a view it
    // reads: see dependsOnMoreThanTheFile, and 'now' given as a bound value).
    static bool repeatable(const QString &sql, const QVariantList &params, const ViewDefinitions &views);

    // Results are found by their SQL and their bound values, which must
    // bind alike (see bindAlike): the same values of the same kinds.
    // Whether rows of sql with params are kept, whatever their stamp.
    bool holds(const QString &sql, const QVariantList &params) const;
    // The rows kept for sql with params when they were read at stamp under
    // these column names, in this order; nullptr otherwise (an entry of
    // another stamp, or read under other columns, is dropped).
    const Rows *find(const QString &sql, const QVariantList &params, const Stamp &stamp, const QStringList &columns);
    // Keeps the rows that sql with params read at stamp from the tables
    // read, under these column names (each row holds one value per name),
    // in place of any earlier ones. Results too small or too large are not
    // kept, nor those of tables whose changes the stamp and this
    // connection's reports may miss (see TablesRead::followable).
    void keep(const QString &sql, const QVariantList &params, const Stamp &stamp, const TablesRead &read,
              const QStringList &columns, Rows rows, qsizetype values);
    // Drops the results that read any of these tables (in lower case; none
    // named: every result), which this connection has changed.
    void forget(const QStringList &changedTables);

    // Frees the rows of the results dropped since the last call. Dropped
    // rows wait for it, so that freeing them does not hold up what the user
    // waits for (a window calls it once it has painted itself); room wanted
    // for new results frees them too.
    void releaseDropped();
    // Whether dropped rows wait to be freed.
    bool holdsDropped() const { return !m_dropped.empty(); }

private:
    struct Entry
    {
        QString sql;
        QVariantList params;
        Stamp stamp;
        TablesRead read;
        QStringList columns;
        Rows rows;
        qsizetype values = 0;

        bool isOf(const QString &query, const QVariantList &values) const;
    };
    std::deque<Entry>::iterator entryOf(const QString &sql, const QVariantList &params);
    // Takes the entry out, its rows left for releaseDropped; answers the
    // entry after it.
    std::deque<Entry>::iterator drop(std::deque<Entry>::iterator entry);

    std::deque<Entry> m_entries; // oldest first
    std::vector<Rows> m_dropped;
    qsizetype m_values = 0;        // kept and dropped
    qsizetype m_droppedValues = 0; // dropped only
};

} // namespace orvia::db
