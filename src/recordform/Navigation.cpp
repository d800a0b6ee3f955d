/*
 * Moves a RecordCursor one step, wrapping at either end and reporting when it wrapped.
 */
#include "recordform/Navigation.h"

namespace orvia {

bool navigate(RecordCursor &cursor, NavigationMove move)
{
    switch (move) {
    case NavigationMove::First:
        // An empty set neither moves nor beeps.
        if (cursor.recordCount() > 0)
            cursor.moveFirst();
        return false;
    case NavigationMove::Last:
        if (cursor.recordCount() > 0)
            cursor.moveLast();
        return false;
    case NavigationMove::Next:
        if (!cursor.isEof())
            cursor.moveNext();
        // From the last record, moveNext reaches EOF, then moveFirst wraps and the move beeps. A
        // cursor already at EOF skips moveNext and wraps the same way.
        if (cursor.recordCount() > 0 && cursor.isEof()) {
            cursor.moveFirst();
            return true;
        }
        return false;
    case NavigationMove::Previous:
        if (!cursor.isBof())
            cursor.movePrevious();
        if (cursor.recordCount() > 0 && cursor.isBof()) {
            cursor.moveLast();
            return true;
        }
        return false;
    }
    return false;
}

} // namespace orvia
