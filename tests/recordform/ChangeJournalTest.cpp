/*
 * Tests RegistraFileModificato, which records a window's source file in FileModificati.log when
 * that file was changed on the clock's day. Missing files and files changed earlier leave no
 * journal. Records written on the same day go under one date header, and each path appears once. A
 * new day adds a new header.
 */
#include "recordform/ChangeJournal.h"

#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"
#include "platform/testing/FixedClock.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace orvia {
namespace {

class ChangeJournal : public ::testing::Test
{
protected:
    // A window source file last changed on that day.
    QString source(const QString &window, const QDate &changed)
    {
        // Creates the file if it is missing and stamps it with the given day.
        const QString path = formSourcePath(folder, window);
        touch(path, changed);
        return path;
    }

    // Append mode creates the file without truncating it. The function is void because gtest's
    // ASSERT macros must return from a void function.
    static void touch(const QString &path, const QDate &changed)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        ASSERT_TRUE(file.setFileTime(QDateTime(changed, QTime(9, 0)), QFileDevice::FileModificationTime));
    }

    void record(const QString &path, const QDate &today)
    {
        // The time is set to 18:00, after the 9:00 stamp, so only the date decides whether the
        // file counts as changed today.
        clock.set(QDateTime(today, QTime(18, 0)));
        RegistraFileModificato(folder, clock, path);
    }

    QStringList journal() const
    {
        const QString path = folder.path(QStringLiteral("FileModificati.log"));
        return QFile::exists(path) ? platform::TextFile::readLines(path) : QStringList{QStringLiteral("<none>")};
    }

    QTemporaryDir dir;
    // dir is declared before folder, so it exists by the time folder reads its path.
    platform::ProgramFolder folder{dir.path()};
    platform::testing::FixedClock clock;
    const QDate day{2024, 3, 15};
};

TEST_F(ChangeJournal, missingOrOlderSource_touchesNothing)
{
    record(formSourcePath(folder, QStringLiteral("FrmCategorie")), day);
    record(source(QStringLiteral("Sfondo"), day.addDays(-1)), day);
    EXPECT_EQ(journal(), QStringList{QStringLiteral("<none>")});
}

TEST_F(ChangeJournal, sameDay_recordsEachWindowOnceUnderOneHeader)
{
    const QString card = source(QStringLiteral("FrmCategorie"), day);
    const QString setup = source(QStringLiteral("GestioneRete"), day);
    record(card, day);
    EXPECT_EQ(journal(), (QStringList{QStringLiteral("[15/03/2024]"), card}));
    record(card, day);
    record(setup, day);
    EXPECT_EQ(journal(), (QStringList{QStringLiteral("[15/03/2024]"), card, setup}));
}

TEST_F(ChangeJournal, nextDay_addsAHeaderAndRecordsAgain)
{
    const QString card = source(QStringLiteral("FrmCategorie"), day);
    record(card, day);
    touch(card, day.addDays(1));
    record(card, day.addDays(1));
    EXPECT_EQ(journal(), (QStringList{QStringLiteral("[15/03/2024]"), card, QStringLiteral("[16/03/2024]"), card}));
}

} // namespace
} // namespace orvia
