#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <vector>

namespace orvia::db {

// Holds rows of one table as they were read, and wants to know when the
// program itself changes them, so that a later store of its own compares
// against what the file holds after those changes, not against what it read
// before them.
class OwnUpdateWatcher
{
public:
    virtual ~OwnUpdateWatcher() = default;
    // The table whose rows it holds, as the schema names it.
    virtual QString watchedTable() const = 0;
    // Rows of that table (by row id) that statements of the connection
    // updated, told once their transaction has ended, committed or rolled
    // back: what the file holds of them is then to be read again.
    virtual void ownRowsUpdated(const QList<qint64> &rowIds) = 0;
};

// The rows a connection's own statements update in the tables its watchers
// hold, gathered from the engine's update hook while a transaction runs and
// told to the watchers when it ends. Inserted rows are in no watcher's rows
// and deleted ones are told by the store that meets them, so only updates
// are gathered.
class OwnUpdates
{
public:
    void watch(OwnUpdateWatcher *watcher);
    void unwatch(OwnUpdateWatcher *watcher);

    // From the engine's update hook: cheap, for it runs at every row written.
    void rowWritten(bool update, const char *table, qint64 rowId);
    // Whether rows are waiting to be told.
    bool waiting() const { return m_waiting; }
    // Tells each watcher the rows of its table updated since the last
    // telling, but the watcher storing now: it reads its row back itself.
    void tell();

    // While one lives, the watcher storing is not told of its own store.
    class Storing
    {
    public:
        Storing(OwnUpdates &updates, OwnUpdateWatcher *watcher);
        ~Storing();
        Storing(const Storing &) = delete;
        Storing &operator=(const Storing &) = delete;

    private:
        OwnUpdates &m_updates;
        OwnUpdateWatcher *m_before;
    };

private:
    struct Table
    {
        QByteArray name;
        std::vector<OwnUpdateWatcher *> watchers;
        QList<qint64> updated;
    };
    bool isWatching(OwnUpdateWatcher *watcher) const;

    std::vector<Table> m_tables;
    OwnUpdateWatcher *m_storing = nullptr;
    bool m_waiting = false;
    bool m_telling = false;
};

} // namespace orvia::db
