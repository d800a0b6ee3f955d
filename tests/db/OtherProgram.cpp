/*
 * Runs the storing program from ORVIA_STORING_PROGRAM with two arguments, an opening word and the
 * file path, and checks that its first answer is "opened"; later commands pass through the held
 * LineProgram.
 */
#include "OtherProgram.h"

#include <gtest/gtest.h>

namespace orvia::db::testing {

namespace {

QString openingArgument(OtherProgram::Opening opening)
{
    switch (opening) {
    case OtherProgram::Opening::AsOrvia:
        return QStringLiteral("orvia");
    case OtherProgram::Opening::WithTheLog:
        return QStringLiteral("wal");
    case OtherProgram::Opening::WithNothing:
        return QStringLiteral("plain");
    }
    // Reached only for a value outside the enum, which then passes an empty argument.
    return {};
}

} // namespace

OtherProgram::OtherProgram(Opening opening, const QString &path)
    : m_program(QStringLiteral(ORVIA_STORING_PROGRAM), {openingArgument(opening), path})
{
    // EXPECT, not ASSERT: a failed opening marks the test failed, yet the object is still built.
    EXPECT_EQ(m_program.answer(), QStringLiteral("opened")) << "the other program on " << path.toStdString();
}

} // namespace orvia::db::testing
