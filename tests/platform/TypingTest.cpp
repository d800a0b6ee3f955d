/*
 * Checks that typeText puts accented letters, curly quotes, the euro sign and ASCII into a
 * QLineEdit unchanged, and that a newline becomes a Return press rather than text.
 */
#include "platform/testing/Typing.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <gtest/gtest.h>

using orvia::platform::testing::typeText;

TEST(TypingTest, typesAccentsApostrophesAndAsciiIntoALineEdit)
{
    QLineEdit edit;
    const QString text = QStringLiteral("Però l’ora è già “qui” €5 Ñ");
    typeText(&edit, text);
    EXPECT_EQ(edit.text(), text);
}

TEST(TypingTest, newlinePressesReturn)
{
    QLineEdit edit;
    QSignalSpy returned(&edit, &QLineEdit::returnPressed);
    typeText(&edit, QStringLiteral("ok\n"));
    EXPECT_EQ(edit.text(), QStringLiteral("ok"));
    // The newline emits returnPressed once and adds no character to the text.
    EXPECT_EQ(returned.count(), 1);
}
