/*
 * Checks ProgramFolder, which resolves relative paths inside a root folder in any letter case. A
 * path part found on disk keeps its spelling on disk, and a missing part gets a canonical
 * spelling. ensureFolder creates what is missing, or throws FileError with the path and an Italian
 * reason when it cannot. exists matches names in any case. Each test works in its own temporary
 * folder.
 */
#include "platform/FileError.h"
#include "platform/ProgramFolder.h"
#include "support/Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using orvia::platform::FileError;
using orvia::platform::ProgramFolder;

namespace {

// One lookup: the entry to create first, the path asked for, and the path expected relative to the
// root.
struct LookupCase
{
    const char *existing; // folders and files made first; a trailing "/" makes a folder
    const char *asked;
    const char *found;
};

} // namespace

class ProgramFolderTest : public ::testing::Test
{
protected:
    // An ASSERT inside a helper returns only from the helper, so a failed mkpath ends this call
    // and the test goes on.
    void makeDir(const QString &relative) { ASSERT_TRUE(QDir(dir.path()).mkpath(relative)); }
    // Opening for writing creates an empty file, which the QFile closes when it goes out of scope.
    void makeFile(const QString &relative)
    {
        QFile file(QDir(dir.path()).filePath(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QString abs(const QString &relative) const { return QDir(dir.path()).filePath(relative); }
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }

    QTemporaryDir dir;
    // Declared after dir, and members are initialised in declaration order, so the root path
    // already exists when folder is built.
    ProgramFolder folder{dir.path()};
};

TEST_F(ProgramFolderTest, path_findsExistingEntriesInAnyLetterCase_andSpellsMissingOnesCanonically)
{
    // For example, asking for Documenti/x.html with DOCUMENTI on disk gives DOCUMENTI/x.html. With
    // nothing on disk, ini becomes INI, documenti becomes Documenti and testi becomes TESTI, while
    // a backslash is read as a separator.
    const LookupCase cases[] = {
        {"DOCUMENTI/", "Documenti/x.html", "DOCUMENTI/x.html"},
        {"documenti/", "Documenti", "documenti"},
        {"ini/GestioneRete.ini", "INI/GestioneRete.INI", "ini/GestioneRete.ini"},
        {"ini/", "INI\\Anagrafica.txt", "ini/Anagrafica.txt"},
        {"", "ini/Anagrafica.txt", "INI/Anagrafica.txt"},
        {"", "documenti\\Log.ini", "Documenti/Log.ini"},
        {"", "testi/X.txt", "TESTI/X.txt"},
        {"cont.LOG", "Cont.log", "cont.LOG"},
        {"", "Cont.log", "Cont.log"},
        {"Picture/", "PICTURE/MENU.jpg", "Picture/MENU.jpg"},
    };
    for (const auto &c : cases) {
        // A fresh folder for each case keeps one case's entries from affecting the next.
        QTemporaryDir scratch;
        const QString existing = QString::fromUtf8(c.existing);
        if (existing.endsWith(QLatin1Char('/'))) {
            QDir(scratch.path()).mkpath(existing);
        } else if (!existing.isEmpty()) {
            // For a file, its parent folders are made first and then the empty file.
            QDir(scratch.path()).mkpath(QFileInfo(existing).path());
            QFile file(QDir(scratch.path()).filePath(existing));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        const ProgramFolder scratchFolder(scratch.path());
        EXPECT_EQ(scratchFolder.path(QString::fromUtf8(c.asked)), scratch.path() + QLatin1Char('/') + QString::fromUtf8(c.found))
            << c.existing << " asked " << c.asked;
    }
}

TEST_F(ProgramFolderTest, path_prefersTheExactSpellingWhenSeveralCasesExist)
{
    makeDir(QStringLiteral("ini"));
    makeDir(QStringLiteral("INI"));
    // When both ini and INI exist, each spelling finds its own folder.
    EXPECT_EQ(folder.path(QStringLiteral("INI/x")), abs(QStringLiteral("INI/x")));
    EXPECT_EQ(folder.path(QStringLiteral("ini/x")), abs(QStringLiteral("ini/x")));
}

TEST_F(ProgramFolderTest, ensureFolder_usesAnExistingCaseVariant_insteadOfDoublingIt)
{
    makeDir(QStringLiteral("DOCUMENTI"));
    EXPECT_EQ(folder.ensureFolder(ProgramFolder::Documenti), abs(QStringLiteral("DOCUMENTI")));
    // No second folder is made beside DOCUMENTI.
    EXPECT_EQ(entries(), QStringList{QStringLiteral("DOCUMENTI")});
}

TEST_F(ProgramFolderTest, ensureFolder_createsMissingFolderWithItsCanonicalSpelling)
{
    // errori is created as Errori, and exists still finds it in any case.
    EXPECT_EQ(folder.ensureFolder(QStringLiteral("errori")), abs(QStringLiteral("Errori")));
    EXPECT_TRUE(QFileInfo(abs(QStringLiteral("Errori"))).isDir());
    EXPECT_TRUE(folder.exists(QStringLiteral("ERRORI")));
}

TEST_F(ProgramFolderTest, ensureFolder_throughARegularFile_throwsWithPathAndReason)
{
    makeFile(QStringLiteral("HTML"));
    try {
        folder.ensureFolder(QStringLiteral("HTML/sub"));
        FAIL() << "no error";
    } catch (const FileError &error) {
        EXPECT_EQ(error.path(), abs(QStringLiteral("HTML/sub")));
        // message() joins the path and the reason with a colon and a space.
        EXPECT_EQ(error.reason(), QStringLiteral("un elemento del percorso non è una cartella"));
        EXPECT_EQ(error.message(), error.path() + QStringLiteral(": ") + error.reason());
    }
}

TEST_F(ProgramFolderTest, ensureFolder_whereAFileHasTheName_throws)
{
    makeFile(QStringLiteral("testi"));
    try {
        folder.ensureFolder(ProgramFolder::Testi);
        FAIL() << "no error";
    } catch (const FileError &error) {
        EXPECT_EQ(error.path(), abs(QStringLiteral("testi")));
        EXPECT_FALSE(error.reason().isEmpty());
    }
}

TEST_F(ProgramFolderTest, ensureFolder_underAReadOnlyFolder_throwsPermissionDenied)
{
    // When ranAsUnprivilegedUser answers true, the test ends here with nothing checked.
    if (orvia::test::ranAsUnprivilegedUser())
        return;
    makeDir(QStringLiteral("locked"));
    QFile::setPermissions(abs(QStringLiteral("locked")), QFile::ReadOwner | QFile::ExeOwner);
    try {
        folder.ensureFolder(QStringLiteral("locked/INI"));
        FAIL() << "no error";
    } catch (const FileError &error) {
        EXPECT_EQ(error.path(), abs(QStringLiteral("locked/INI")));
        EXPECT_EQ(error.reason(), QStringLiteral("permesso negato"));
    }
    // Write permission is given back so the temporary folder can be removed afterwards.
    QFile::setPermissions(abs(QStringLiteral("locked")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(ProgramFolderTest, exists_ignoresLetterCase)
{
    makeDir(QStringLiteral("ini"));
    makeFile(QStringLiteral("ini/anagrafica.TXT"));
    EXPECT_TRUE(folder.exists(QStringLiteral("INI/Anagrafica.txt")));
    EXPECT_FALSE(folder.exists(QStringLiteral("INI/Altro.txt")));
}
