/*
 * Tests FileImpostazioni: the fourteen lines it builds for the paths file, how it joins a folder
 * and a file name, and that creaCartellaIni writes the style file only when it creates the INI
 * folder.
 */
#include "data/FileImpostazioni.h"

#include "data/TestContext.h"

#include <QFile>
#include <gtest/gtest.h>

namespace orvia {
namespace {

using testing::bytesOf;

TEST(FileImpostazioni, pathsFileHoldsTheFourteenLinesWithOneSeparator)
{
    const QStringList lines =
        FileImpostazioni::righeGestioneRete(QStringLiteral("/home/anna/diete"), QStringLiteral("Orvia.db"));
    const QString hashes(53, u'#');
    const QStringList expected = {
        QStringLiteral("[Gestione database]"),
        QString(),
        QStringLiteral("[Gestione database Aziendale]"),
        QStringLiteral("/home/anna/diete/Orvia.db"),
        QStringLiteral("Orvia.db"),
        QString(),
        hashes,
        QStringLiteral("Se non si riesce ad avere la connessione con il database selezionato"),
        QStringLiteral("1) Eseguire Mdac_Typ.exe"),
        QStringLiteral("2) Provare a togliere uno dei due slasc che appaiono nell'indirizzo.."),
        QStringLiteral(R"(   esempio: da e:\\Collegato\Rete correggi in e:\Collegato\Rete )"),
        QStringLiteral("   e salva il file GestioneRete.ini"),
        lines.value(12),
        hashes,
    };
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(lines.value(12).startsWith(QStringLiteral("3) ")));
}

TEST(FileImpostazioni, aDatabaseAtTheRootGetsASingleSeparator)
{
    // "/" plus "x.db" gives "/x.db", and a folder ending in a slash gains no second one.
    EXPECT_EQ(FileImpostazioni::righeGestioneRete(QStringLiteral("/"), QStringLiteral("x.db")).value(3),
              QStringLiteral("/x.db"));
    EXPECT_EQ(FileImpostazioni::unisciPercorso(QStringLiteral("/media/usb/"), QStringLiteral("x.db")),
              QStringLiteral("/media/usb/x.db"));
}

TEST(FileImpostazioni, styleFileIsWrittenOnlyWhenTheIniFolderIsCreated)
{
    testing::TestContext t;
    const platform::ProgramFolder &folder = t.t.folder;
    FileImpostazioni::creaCartellaIni(folder);
    const QString style = folder.path(FileImpostazioni::SdiForm);
    // Written with CR LF endings, including after the last line.
    EXPECT_EQ(bytesOf(style), QByteArray("[Stile]\r\nStileMenu = 0\r\n"));

    // After the style file is removed, a second call finds the folder present and writes nothing.
    QFile::remove(style);
    FileImpostazioni::creaCartellaIni(folder);
    EXPECT_FALSE(QFile::exists(style)) << "an existing INI folder is left as it is";
}

} // namespace
} // namespace orvia
