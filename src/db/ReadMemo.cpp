/*
 * Keeps query results in a deque, oldest first, found by their SQL and bound values, and handed
 * back only under the same stamp and column names. keep replaces any earlier entry for the same
 * query. It admits results of between smallestKept and mostKept values from followable tables, and
 * evicts the oldest entries until the total fits. Dropped entries' rows wait in m_dropped and stay
 * counted in m_values until releaseDropped frees them. forget drops every entry that read a table
 * the connection changed.
 */
#include "db/ReadMemo.h"

#include "db/BoundValue.h"
#include "db/SqlShape.h"

#include <algorithm>

namespace orvia::db {

bool ReadMemo::repeatable(const QString &sql, const QVariantList &params, const ViewDefinitions &views)
{
    // A bound 'now' (as text or as bytes, which the engine reads as text)
    // gives a date and time function the clock.
    const bool boundNow = std::any_of(params.begin(), params.end(), [](const QVariant &value) {
        const std::optional<QString> text = boundText(value);
        // Trimmed and compared without case, so " NOW " counts too.
        return text && text->trimmed().compare(QLatin1String("now"), Qt::CaseInsensitive) == 0;
    });
    return !boundNow && !dependsOnMoreThanTheFile(sql, views);
}

bool ReadMemo::Entry::isOf(const QString &query, const QVariantList &values) const
{
    return sql == query && bindAlike(params, values);
}

std::deque<ReadMemo::Entry>::iterator ReadMemo::entryOf(const QString &sql, const QVariantList &params)
{
    return std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry &entry) { return entry.isOf(sql, params); });
}

std::deque<ReadMemo::Entry>::iterator ReadMemo::drop(std::deque<Entry>::iterator entry)
{
    // The rows are moved aside, not freed here.
    m_dropped.push_back(std::move(entry->rows));
    // The values stay counted in m_values until releaseDropped, so a drop frees no room for new
    // results by itself.
    m_droppedValues += entry->values;
    return m_entries.erase(entry);
}

bool ReadMemo::holds(const QString &sql, const QVariantList &params) const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry &entry) { return entry.isOf(sql, params); });
}

const ReadMemo::Rows *ReadMemo::find(const QString &sql, const QVariantList &params, const Stamp &stamp,
                                     const QStringList &columns)
{
    const auto entry = entryOf(sql, params);
    if (entry == m_entries.end())
        return nullptr;
    // Another stamp or other column names means the entry is stale; once it is dropped, holds
    // answers false for this query.
    if (entry->stamp == stamp && entry->columns == columns)
        return &entry->rows;
    drop(entry);
    return nullptr;
}

void ReadMemo::keep(const QString &sql, const QVariantList &params, const Stamp &stamp, const TablesRead &read,
                    const QStringList &columns, Rows rows, qsizetype values)
{
    if (const auto earlier = entryOf(sql, params); earlier != m_entries.end())
        drop(earlier);
    // The earlier entry is already dropped even when the new rows are not kept (say 9,999 or
    // 250,001 values), so stale rows are never found.
    if (values < smallestKept || values > mostKept || !read.followable())
        return;
    // Dropped rows count toward mostKept, so they are freed first.
    if (m_values + values > mostKept)
        releaseDropped();
    // With 200,000 values held and 60,000 coming, the oldest entries are freed at once until at
    // most 190,000 remain; since values never exceeds mostKept, the loop ends before the deque is
    // empty.
    while (m_values + values > mostKept) {
        m_values -= m_entries.front().values;
        m_entries.pop_front();
    }
    m_entries.push_back({sql, params, stamp, read, columns, std::move(rows), values});
    m_values += values;
}

void ReadMemo::forget(const QStringList &changedTables)
{
    for (auto entry = m_entries.begin(); entry != m_entries.end();)
        entry = entry->read.touches(changedTables) ? drop(entry) : entry + 1;
}

void ReadMemo::releaseDropped()
{
    m_dropped.clear();
    m_values -= m_droppedValues;
    m_droppedValues = 0;
}

} // namespace orvia::db
