/*
 * Tests Impostazioni::leggi, which reads three optional settings from Impostazioni.ini: a mail
 * address under [Posta] Indirizzo, an outside calculation address under [Calcolo] IndirizzoEsterno
 * and a calculator program under [Calcolatrice] Programma. Each case starts a fresh TestServices
 * root, optionally adds a folder and a file, reads the settings and checks the three values. It
 * then checks that the file's bytes are unchanged and that no folder was added.
 */
#include "data/Impostazioni.h"

#include "data/TestContext.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace orvia {
namespace {

using testing::bytesOf;

// The outside address falls back to this default; the other two fall back to empty.
const QString predefinito = Impostazioni::IndirizzoCalcoloEsternoPredefinito;

struct Case
{
    const char *name;
    // The folder holding the file, as someone made it; none when null.
    const char *cartella;
    // The file's bytes; no file when null.
    const char *contenuto;
    QString posta;
    QString calcoloEsterno;
    QString calcolatrice;
};

TEST(Impostazioni, eachKeyIsReadAndAnythingMissingOrUnreadableKeepsTheDefault)
{
    // A lower-case "ini" folder is found too, and an unquoted comma keeps the whole value. Blank
    // values, spaces only included, keep the defaults, and keys under other groups are ignored. An
    // unterminated group header makes the whole file give defaults, even the well-formed group
    // after it.
    const Case cases[] = {
        {"no folder", nullptr, nullptr, {}, predefinito, {}},
        {"no file", "INI", nullptr, {}, predefinito, {}},
        {"mail only", "INI", "[Posta]\nIndirizzo=dieta@example.org\n", QStringLiteral("dieta@example.org"),
         predefinito, {}},
        {"outside page only", "INI", "[Calcolo]\r\nIndirizzoEsterno = https://example.org/bmr\r\n", {},
         QStringLiteral("https://example.org/bmr"), {}},
        {"calculator only", "INI", "[Calcolatrice]\nProgramma=/usr/bin/galculator\n", {}, predefinito,
         QStringLiteral("/usr/bin/galculator")},
        {"all three in a lower-case folder", "ini",
         "[Posta]\nIndirizzo=a@x.it\n[Calcolo]\nIndirizzoEsterno=https://example.org/c\n"
         "[Calcolatrice]\nProgramma=kcalc\n",
         QStringLiteral("a@x.it"), QStringLiteral("https://example.org/c"), QStringLiteral("kcalc")},
        {"two addresses with an unquoted comma", "INI", "[Posta]\nIndirizzo=a@x.it, b@y.it\n",
         QStringLiteral("a@x.it, b@y.it"), predefinito, {}},
        {"blank values", "INI", "[Posta]\nIndirizzo=\n[Calcolo]\nIndirizzoEsterno=   \n[Calcolatrice]\nProgramma=\n",
         {}, predefinito, {}},
        {"keys in other groups", "INI", "[Generale]\nIndirizzo=a@x.it\nProgramma=kcalc\n", {}, predefinito, {}},
        {"unterminated group header", "INI", "[Posta\nIndirizzo=a@x.it\n[Calcolatrice]\nProgramma=kcalc\n", {},
         predefinito, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        platform::testing::TestServices t;
        if (c.cartella)
            ASSERT_TRUE(QDir(t.folder.root()).mkpath(QLatin1String(c.cartella)));
        // The path is only used when contenuto is set, and every such case also sets cartella.
        const QString path = t.folder.root() + u'/' + QLatin1String(c.cartella) + QStringLiteral("/Impostazioni.ini");
        if (c.contenuto) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.contenuto);
        }
        const Impostazioni letto = Impostazioni::leggi(t.folder);
        EXPECT_EQ(letto.indirizzoPosta, c.posta);
        EXPECT_EQ(letto.indirizzoCalcoloEsterno, c.calcoloEsterno);
        EXPECT_EQ(letto.programmaCalcolatrice, c.calcolatrice);
        if (c.contenuto)
            EXPECT_EQ(bytesOf(path), QByteArray(c.contenuto)) << "the program never writes the file";
        // Counting folders proves leggi creates none when there is none, and no second one beside
        // a lower-case one.
        EXPECT_EQ(QDir(t.folder.root()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), c.cartella ? 1 : 0);
    }
}

TEST(Impostazioni, aFolderInPlaceOfTheFileKeepsTheDefaults)
{
    platform::testing::TestServices t;
    // A folder at the file's own path makes the file unreadable, so all three defaults must hold.
    ASSERT_TRUE(QDir(t.folder.root()).mkpath(Impostazioni::Percorso));
    const Impostazioni letto = Impostazioni::leggi(t.folder);
    EXPECT_TRUE(letto.indirizzoPosta.isEmpty());
    EXPECT_EQ(letto.indirizzoCalcoloEsterno, predefinito);
    EXPECT_TRUE(letto.programmaCalcolatrice.isEmpty());
}

} // namespace
} // namespace orvia
