/*
 * Gathers the row ids that the connection's own statements update in watched tables, and hands
 * them to the watchers of each table when told to. watch files a watcher under its table's name.
 * rowWritten appends updated row ids for a watched table and sets the waiting flag. tell takes
 * each table's gathered ids, sorts them, removes repeats, and calls every watcher still watching
 * except the one a live Storing names. Storing objects nest: each one restores the storing watcher
 * that was set before it.
 */
#include "db/OwnUpdates.h"

#include <QtGlobal>

#include <algorithm>
#include <utility>

namespace orvia::db {

void OwnUpdates::watch(OwnUpdateWatcher *watcher)
{
    const QByteArray name = watcher->watchedTable().toUtf8();
    // Names are matched without regard to case, so "Foods" and "foods" share one entry.
    auto table = std::find_if(m_tables.begin(), m_tables.end(),
                              [&](const Table &known) { return qstricmp(known.name, name) == 0; });
    if (table == m_tables.end())
        table = m_tables.insert(m_tables.end(), Table{name, {}, {}});
    // A watcher watched twice is listed once, so it is told once.
    if (std::find(table->watchers.begin(), table->watchers.end(), watcher) == table->watchers.end())
        table->watchers.push_back(watcher);
}

void OwnUpdates::unwatch(OwnUpdateWatcher *watcher)
{
    for (auto table = m_tables.begin(); table != m_tables.end();) {
        std::erase(table->watchers, watcher);
        // A table left with no watchers is removed, along with any rows still gathered for it.
        table = table->watchers.empty() ? m_tables.erase(table) : table + 1;
    }
    if (m_storing == watcher)
        m_storing = nullptr;
}

bool OwnUpdates::isWatching(OwnUpdateWatcher *watcher) const
{
    return std::any_of(m_tables.begin(), m_tables.end(), [&](const Table &table) {
        return std::find(table.watchers.begin(), table.watchers.end(), watcher) != table.watchers.end();
    });
}

void OwnUpdates::rowWritten(bool update, const char *table, qint64 rowId)
{
    // Inserts and deletes are ignored, and with nothing watched the hook returns at once.
    if (!update || m_tables.empty())
        return;
    for (Table &watched : m_tables) {
        if (qstricmp(watched.name.constData(), table) == 0) {
            watched.updated.append(rowId);
            m_waiting = true;
            return;
        }
    }
}

void OwnUpdates::tell()
{
    // A tell called from inside a watcher's call returns at once; the rows gathered meanwhile keep
    // m_waiting set, so a later tell picks them up.
    if (m_telling || !m_waiting)
        return;
    m_telling = true;
    m_waiting = false;
    // Taken out first: a watcher reads the file again, and may be made or
    // destroyed while it is told.
    std::vector<std::pair<std::vector<OwnUpdateWatcher *>, QList<qint64>>> told;
    for (Table &table : m_tables) {
        if (!table.updated.isEmpty())
            told.emplace_back(table.watchers, std::exchange(table.updated, {}));
    }
    for (auto &[watchers, rows] : told) {
        std::sort(rows.begin(), rows.end());
        // For example, updates of rows 7, 3 and 7 are told as 3, 7: sorted so that a watcher can
        // binary_search them.
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        for (OwnUpdateWatcher *watcher : watchers) {
            // Checked at each call, since an earlier watcher's call may have unwatched this one.
            if (watcher == m_storing || !isWatching(watcher))
                continue;
            try {
                watcher->ownRowsUpdated(rows);
            } catch (...) {
                // Rows that cannot be read again now stay as they were read;
                // the stores already made are not undone by it.
            }
        }
    }
    m_telling = false;
}

OwnUpdates::Storing::Storing(OwnUpdates &updates, OwnUpdateWatcher *watcher)
    : m_updates(updates)
    , m_before(std::exchange(updates.m_storing, watcher))
{
}

OwnUpdates::Storing::~Storing()
{
    m_updates.m_storing = m_before;
}

} // namespace orvia::db
