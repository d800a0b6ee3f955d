#include "db/ReadMemo.h"

#include <QRegularExpression>

#include <algorithm>

namespace orvia::db {

bool ReadMemo::repeatable(const QString &sql)
{
    static const QRegularExpression changing(
        QStringLiteral(R"(random|'now'|"now"|current_(date|time|timestamp)|changes\s*\(|last_insert_rowid)"),
        QRegularExpression::CaseInsensitiveOption);
    return !changing.match(sql).hasMatch();
}

std::deque<ReadMemo::Entry>::const_iterator ReadMemo::entryOf(const QString &sql, const QVariantList &params) const
{
    return std::find_if(m_entries.begin(), m_entries.end(),
                        [&](const Entry &entry) { return entry.sql == sql && entry.params == params; });
}

bool ReadMemo::holds(const QString &sql, const QVariantList &params) const
{
    return entryOf(sql, params) != m_entries.end();
}

const ReadMemo::Rows *ReadMemo::find(const QString &sql, const QVariantList &params, const Stamp &stamp)
{
    const auto entry = entryOf(sql, params);
    if (entry == m_entries.end())
        return nullptr;
    if (entry->stamp == stamp)
        return &entry->rows;
    m_values -= entry->values;
    m_entries.erase(entry);
    return nullptr;
}

void ReadMemo::keep(const QString &sql, const QVariantList &params, const Stamp &stamp, Rows rows, qsizetype values)
{
    if (const auto earlier = entryOf(sql, params); earlier != m_entries.end()) {
        m_values -= earlier->values;
        m_entries.erase(earlier);
    }
    if (values < smallestKept || values > mostKept)
        return;
    while (m_values + values > mostKept) {
        m_values -= m_entries.front().values;
        m_entries.pop_front();
    }
    m_entries.push_back({sql, params, stamp, std::move(rows), values});
    m_values += values;
}

} // namespace orvia::db
