/*
 * Checks that a BusyCursor shows the wait cursor while it lives and that, when it goes, no
 * override cursor is left at all.
 */
#include "platform/BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>
#include <gtest/gtest.h>

using orvia::platform::BusyCursor;

TEST(BusyCursorTest, showsTheHourglassWhileAlive)
{
    {
        BusyCursor busy;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(BusyCursorTest, endingClearsEveryOverride_evenNestedOrForgottenOnes)
{
    // A cross cursor set before any BusyCursor must be gone too once both nested ones end.
    QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
    {
        BusyCursor outer;
        BusyCursor inner;
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
