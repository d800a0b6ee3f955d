/*
 * Checks the two ways of ending the program: a recording one whose end() runs the registered
 * callbacks and then throws ProgramEnded, and ProcessEnd, which leaves the process.
 */
#include "platform/testing/RecordingProgramEnd.h"

#include <QStringList>
#include <cstdio>
#include <gtest/gtest.h>

using orvia::platform::testing::ProgramEnded;
using orvia::platform::testing::RecordingProgramEnd;

TEST(ProgramEndTest, end_runsTheCloseCallbacksInOrderOnce_thenThrows)
{
    RecordingProgramEnd programEnd;
    QStringList ran;
    programEnd.atEnd([&] { ran << QStringLiteral("db"); });
    // A throwing callback does not stop the ones after it, so "log" still runs.
    programEnd.atEnd([&] { throw std::runtime_error("chiusura fallita"); });
    programEnd.atEnd([&] { ran << QStringLiteral("log"); });

    EXPECT_THROW(programEnd.end(), ProgramEnded);
    EXPECT_EQ(ran, (QStringList{QStringLiteral("db"), QStringLiteral("log")}));
    // A second end() throws again but runs no callback, and ends() counts both calls.
    EXPECT_THROW(programEnd.end(), ProgramEnded);
    EXPECT_EQ(ran.size(), 2);
    EXPECT_EQ(programEnd.ends(), 2);
}

TEST(ProgramEndTest, processEnd_runsTheCallbacksThenLeavesTheProcessWithSuccess)
{
    // EXPECT_EXIT runs the block in a child process and checks for exit code 0 and for the
    // callback's text on stderr.
    EXPECT_EXIT(
        {
            orvia::platform::ProcessEnd programEnd;
            programEnd.atEnd([] { std::fputs("connessione chiusa\n", stderr); });
            programEnd.end();
        },
        ::testing::ExitedWithCode(0), "connessione chiusa");
}
