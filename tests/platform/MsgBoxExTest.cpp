/*
 * Drives MsgBoxEx, a modal box built from an ExtendedBoxSpec, by clicking, pressing keys or
 * closing it, then reads result() for the number that each way of leaving answers. Buttons are
 * found by object names of the form Button(index), and the text and icon labels by the names Text
 * and Icon. With no escapeAnswer set, Esc and the close box answer like the last button.
 */
#include "platform/MsgBoxEx.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using orvia::platform::ExtendedBoxSpec;
using orvia::platform::MsgBoxEx;

namespace {

// Builds a spec whose captions are the first buttons of the three captions (2 gives Sì and No),
// with a text split by a lone carriage return.
ExtendedBoxSpec boxWith(int buttons, int defaultIndex = 0)
{
    const QStringList captions{QStringLiteral("Sì"), QStringLiteral("No"), QStringLiteral("Annulla")};
    ExtendedBoxSpec boxSpec;
    boxSpec.title = QStringLiteral("Titolo");
    boxSpec.text = QStringLiteral("Prima riga\rSeconda riga");
    boxSpec.captions = captions.mid(0, buttons);
    boxSpec.defaultIndex = defaultIndex;
    boxSpec.icon = 19;
    return boxSpec;
}

QPushButton *button(MsgBoxEx &box, int index)
{
    return box.findChild<QPushButton *>(QStringLiteral("Button(%1)").arg(index));
}

// One click: how many buttons the box has, which index is clicked, and the result expected.
struct ClickCase
{
    int buttons;
    int clicked;
    int answer;
};

} // namespace

TEST(MsgBoxExTest, eachButtonAnswersSixSevenOrTwo)
{
    const ClickCase cases[] = {
        {1, 0, 6}, {2, 0, 6}, {2, 1, 7}, {3, 0, 6}, {3, 1, 7}, {3, 2, 2},
    };
    for (const auto &c : cases) {
        MsgBoxEx box(boxWith(c.buttons));
        box.show();
        ASSERT_EQ(box.buttonCount(), c.buttons);
        ASSERT_NE(button(box, c.clicked), nullptr);
        // No button exists past the last index, so a box with two buttons has no Button(2).
        EXPECT_EQ(button(box, c.buttons), nullptr);
        QTest::mouseClick(button(box, c.clicked), Qt::LeftButton);
        EXPECT_EQ(box.result(), c.answer) << c.buttons << " buttons, clicked " << c.clicked;
        EXPECT_FALSE(box.isVisible());
    }
}

TEST(MsgBoxExTest, escapeAndTheCloseBoxAnswerLikeTheLastButton)
{
    // Indexed by button count. Index 0 is never read, because the loop starts at 1. The rest are
    // the last button's answers, so a box with 3 buttons answers 2 on Esc.
    const int lastAnswer[] = {0, 6, 7, 2};
    for (int buttons = 1; buttons <= 3; ++buttons) {
        MsgBoxEx escaped(boxWith(buttons));
        escaped.show();
        QTest::keyClick(&escaped, Qt::Key_Escape);
        EXPECT_EQ(escaped.result(), lastAnswer[buttons]) << buttons << " buttons, Esc";

        MsgBoxEx closed(boxWith(buttons));
        closed.show();
        closed.close();
        EXPECT_EQ(closed.result(), lastAnswer[buttons]) << buttons << " buttons, close box";
    }
}

// A question whose last button must be chosen on purpose: Esc and the close
// box answer what the box says, and each button still its own answer.
TEST(MsgBoxExTest, aBoxWithItsOwnEscapeAnswer_givesItForEscAndTheCloseBox)
{
    ExtendedBoxSpec withEsc = boxWith(2, 1);
    // escapeAnswer replaces the last button's answer only for Esc and the close box. Clicking
    // button 1 below still gives 7.
    withEsc.escapeAnswer = 2;
    MsgBoxEx escaped(withEsc);
    escaped.show();
    QTest::keyClick(&escaped, Qt::Key_Escape);
    EXPECT_EQ(escaped.result(), 2);

    MsgBoxEx closed(withEsc);
    closed.show();
    closed.close();
    EXPECT_EQ(closed.result(), 2);

    MsgBoxEx clicked(withEsc);
    clicked.show();
    QTest::mouseClick(button(clicked, 1), Qt::LeftButton);
    EXPECT_EQ(clicked.result(), 7);
}

TEST(MsgBoxExTest, defaultButtonAnswersReturn)
{
    const int answers[] = {6, 7, 2};
    for (int defaultIndex = 0; defaultIndex < 3; ++defaultIndex) {
        MsgBoxEx box(boxWith(3, defaultIndex));
        box.show();
        // The button at defaultIndex is the default, and Return answers what that button answers.
        EXPECT_TRUE(button(box, defaultIndex)->isDefault());
        QTest::keyClick(&box, Qt::Key_Return);
        EXPECT_EQ(box.result(), answers[defaultIndex]) << "default " << defaultIndex;
    }
}

TEST(MsgBoxExTest, showsTitleCaptionsIconAndTextBrokenAtCarriageReturns)
{
    MsgBoxEx box(boxWith(2));
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Titolo"));
    EXPECT_EQ(button(box, 0)->text(), QStringLiteral("Sì"));
    EXPECT_EQ(button(box, 1)->text(), QStringLiteral("No"));
    // The carriage return in the spec text shows as a newline in the label.
    EXPECT_EQ(box.findChild<QLabel *>(QStringLiteral("Text"))->text(), QStringLiteral("Prima riga\nSeconda riga"));
    EXPECT_FALSE(box.findChild<QLabel *>(QStringLiteral("Icon"))->pixmap().isNull());
    EXPECT_TRUE(box.isModal());
}
