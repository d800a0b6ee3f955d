/*
 * Checks navigate, which moves a record cursor first, last, next or previous and reports whether
 * the move should beep. It also checks positionLabel, which formats the position text. A fake
 * cursor stands in for the store, counting moves and able to throw on any move. Moves wrap around
 * the ends of the set and beep only then, and an empty set is never moved.
 */
#include "recordform/Navigation.h"
#include "recordform/PositionLabel.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace orvia {
namespace {

// A cursor over n records: position 0 is BOF, n + 1 is EOF.
class FakeCursor : public RecordCursor
{
public:
    // Positions are 1-based, and BOF and EOF are both true when the set is empty.
    FakeCursor(int count, int position) : m_count(count), m_pos(position) {}

    int recordCount() const override { return m_count; }
    int position() const override { return m_pos; }
    bool isBof() const override { return m_count == 0 || m_pos == 0; }
    bool isEof() const override { return m_count == 0 || m_pos == m_count + 1; }
    void moveFirst() override { go(1); }
    void moveLast() override { go(m_count); }
    void moveNext() override { go(m_pos + 1); }
    void movePrevious() override { go(m_pos - 1); }

    bool refuse = false;
    int moves = 0;

private:
    // Every move passes through here, so a refusing cursor throws before the position or the move
    // count changes.
    void go(int position)
    {
        if (refuse)
            throw std::runtime_error("store refused");
        ++moves;
        m_pos = position;
    }

    int m_count;
    int m_pos;
};

struct MoveCase
{
    int count;
    int from;
    NavigationMove move;
    int to;
    bool beep;
};

class NavigationMoves : public ::testing::TestWithParam<MoveCase>
{
};

TEST_P(NavigationMoves, moveLandsOnExpectedRecord_andBeepsOnlyOnWrap)
{
    const MoveCase c = GetParam();
    FakeCursor cursor(c.count, c.from);
    EXPECT_EQ(navigate(cursor, c.move), c.beep);
    // With an empty set the position means nothing, so the check is instead that no move was made.
    if (c.count > 0)
        EXPECT_EQ(cursor.position(), c.to);
    else
        EXPECT_EQ(cursor.moves, 0);
}

// Next from the last record and Previous from the first wrap to the other end and beep, and so do
// moves from BOF or EOF. With one record, Next and Previous wrap onto itself and beep, while Last
// does not.
INSTANTIATE_TEST_SUITE_P(
    EmptyOneAndMany, NavigationMoves,
    ::testing::Values(MoveCase{0, 0, NavigationMove::First, 0, false},
                      MoveCase{0, 0, NavigationMove::Next, 0, false},
                      MoveCase{0, 0, NavigationMove::Previous, 0, false},
                      MoveCase{0, 0, NavigationMove::Last, 0, false},
                      MoveCase{1, 1, NavigationMove::Next, 1, true},
                      MoveCase{1, 1, NavigationMove::Previous, 1, true},
                      MoveCase{1, 1, NavigationMove::Last, 1, false},
                      MoveCase{250, 1, NavigationMove::Next, 2, false},
                      MoveCase{250, 1, NavigationMove::Previous, 250, true},
                      MoveCase{250, 125, NavigationMove::Next, 126, false},
                      MoveCase{250, 125, NavigationMove::Previous, 124, false},
                      MoveCase{250, 125, NavigationMove::First, 1, false},
                      MoveCase{250, 125, NavigationMove::Last, 250, false},
                      MoveCase{250, 250, NavigationMove::Next, 1, true},
                      MoveCase{250, 250, NavigationMove::Previous, 249, false},
                      // From either end of the set (after a search that found nothing).
                      MoveCase{250, 251, NavigationMove::Next, 1, true},
                      MoveCase{250, 0, NavigationMove::Previous, 250, true}));

TEST(Navigation, refusedStore_propagates_andCursorStays)
{
    FakeCursor cursor(3, 2);
    cursor.refuse = true;
    // navigate lets the cursor's exception through, and the position stays at 2.
    EXPECT_THROW(navigate(cursor, NavigationMove::Next), std::runtime_error);
    EXPECT_EQ(cursor.position(), 2);
}

struct LabelCase
{
    PositionFormat format;
    int position;
    int count;
    QString empty;
    QString expected;
};

TEST(PositionLabel, threeFormats_andEmptyTexts)
{
    // With a count of 0, the EmptyText value picks the notice: PlainFirst adds a leading space and
    // F1Help keeps the prefix; position 0 or -1 gives the same notice. Otherwise position and
    // count are joined by a backslash after the format's prefix.
    const LabelCase cases[] = {
        {PositionFormat::Plain, 3, 250, EmptyText::Plain, QStringLiteral("3\\250")},
        {PositionFormat::RecordPrefix, 1, 176, EmptyText::Plain, QStringLiteral("Record: 1\\176")},
        {PositionFormat::F1HelpPrefix, 12, 12, EmptyText::F1Help, QStringLiteral("F1 Help     *    Record: 12\\12")},
        {PositionFormat::Plain, 0, 0, EmptyText::PlainFirst, QStringLiteral(" RecordSet Vuoto!!")},
        {PositionFormat::Plain, -1, 0, EmptyText::Plain, QStringLiteral("RecordSet Vuoto!!")},
        {PositionFormat::F1HelpPrefix, 0, 0, EmptyText::F1Help, QStringLiteral("F1 Help     *    RecordSet Vuoto!!")},
    };
    for (const LabelCase &c : cases)
        EXPECT_EQ(positionLabel(c.format, c.position, c.count, c.empty), c.expected) << c.expected.toStdString();
}

} // namespace
} // namespace orvia
