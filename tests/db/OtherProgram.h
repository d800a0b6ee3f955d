#pragma once

#include "fixtures/LineProgram.h"

#include <QString>

namespace orvia::db::testing {

// Another program on a database file, a process of its own beside the test
// (tests/db/storing): it opens the file as it is told and does, one line at
// a time, what the test asks, until it is closed.
class OtherProgram
{
public:
    enum class Opening {
        AsOrvia,     // as the program opens its database
        WithTheLog,  // with the engine alone, in write-ahead-log mode
        WithNothing, // with the engine alone, setting nothing
    };

    // Starts the program and waits for it to open the file; a program that
    // could not open it fails the test.
    OtherProgram(Opening opening, const QString &path);

    // The answer to one command (see StoringProgram.cpp): "stored Mela",
    // "refused 1032 ...", "read 3", "check ok", ...
    QString ask(const QString &command) { return m_program.ask(command); }
    QString store(const QString &food) { return ask(QStringLiteral("store ") + food); }
    // Closes the file and waits for the program to end.
    void close() { m_program.close(); }

private:
    orvia::testing::LineProgram m_program;
};

} // namespace orvia::db::testing
