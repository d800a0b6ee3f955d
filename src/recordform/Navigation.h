#pragma once

namespace orvia {

// What the navigation needs of a record set: its size, its two ends and the
// four moves. A move may throw when the record left behind cannot be stored;
// the cursor then stays where it was.
class RecordCursor
{
public:
    virtual ~RecordCursor() = default;
    virtual int recordCount() const = 0;
    virtual int position() const = 0; // 1-based; undefined at either end
    virtual bool isBof() const = 0;
    virtual bool isEof() const = 0;
    virtual void moveFirst() = 0;
    virtual void moveLast() = 0;
    virtual void moveNext() = 0;
    virtual void movePrevious() = 0;
};

enum class NavigationMove { First, Previous, Next, Last };

// One step of the navigation with wrap-around: next past the last record
// shows the first, previous before the first shows the last, each with a
// beep. An empty record set never moves. Answers whether to beep; a refused
// move propagates its exception before anything else happens.
bool navigate(RecordCursor &cursor, NavigationMove move);

} // namespace orvia
