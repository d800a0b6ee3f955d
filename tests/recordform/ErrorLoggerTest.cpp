/*
 * Tests ErrorLogger::ScriviLogErrore and the error file viewer. Each error appends a six-line
 * record to Errori/Err<window>.txt and rewrites Errori/LogErr.Log if it is missing. Each error
 * also shows the error image and sends the summary, then the description, to the shared message
 * line. If the folder cannot be written, the image and message still appear. The viewer opens only
 * this logger's own file, and shows a notice box when that file does not exist.
 */
#include "recordform/ErrorLogger.h"

#include "data/AppContext.h"
#include "platform/TextFile.h"
#include "platform/testing/TestServices.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace orvia {
namespace {

using platform::testing::TestServices;

class ErrorLoggerTest : public ::testing::Test
{
protected:
    // Pinned to 10:30:05, so the first record's date line is fixed.
    ErrorLoggerTest() { t.clock.set(QDateTime(QDate(2024, 3, 15), QTime(10, 30, 5))); }

    QByteArray fileBytes(const QString &relative) const
    {
        QFile file(t.folder.path(relative));
        // An unreadable or missing file gives empty bytes, and the comparison then fails.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static QByteArray record(const QString &date, const QString &label, const QString &text)
    {
        const QByteArray rule(98, '-');
        // Builds the bytes errorRecordLines gives once written with CRLF: a 98-dash rule, the date
        // line, the rule again, the label, the text and an empty line, so each record ends in a
        // double CRLF.
        return rule + "\r\nLog errore  " + date.toLatin1() + "\r\n" + rule + "\r\nProcedura : " + label.toLatin1()
               + "\r\n" + text.toLatin1() + "\r\n\r\n";
    }

    // Members are built in declaration order, and each one uses those above it, so this order must
    // be kept.
    TestServices t;
    SharedControls sfondo{t.dialogs, t.printing};
    AppContext ctx{t.services, sfondo};
    ErrorLogger logger{ctx, QStringLiteral("FrmCategorie")};
};

TEST_F(ErrorLoggerTest, firstError_createsFolderMarkerAndOneSixLineRecord)
{
    logger.ScriviLogErrore(QStringLiteral("cmdNext_Click "), 3021, QStringLiteral("Nessun record corrente."));

    EXPECT_EQ(fileBytes(QStringLiteral("Errori/LogErr.Log")), QByteArray("Log\r\n"));
    EXPECT_EQ(fileBytes(QStringLiteral("Errori/ErrFrmCategorie.txt")),
              record(QStringLiteral("15/03/2024 10:30:05"), QStringLiteral("cmdNext_Click "),
                     QStringLiteral("3021 * Nessun record corrente.")));
    EXPECT_TRUE(sfondo.errorImageVisible());
    EXPECT_EQ(sfondo.messageLine(), QStringLiteral("Nessun record corrente."));
}

TEST_F(ErrorLoggerTest, messageLine_getsSummaryThenDescription)
{
    QStringList seen;
    QObject::connect(&sfondo, &SharedControls::messageLineChanged, [&](const QString &text) { seen << text; });
    logger.ScriviLogErrore(QStringLiteral("MnuStampa_Click "), 482, QStringLiteral("Errore della stampante"));
    // The summary comes first and the description replaces it, so the description is what
    // messageLine() holds afterwards.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Procedura MnuStampa_Click  - Errore:482"),
                                 QStringLiteral("Errore della stampante")}));
}

TEST_F(ErrorLoggerTest, twoErrors_appendTwoRecords_andMissingMarkerIsWrittenAgain)
{
    logger.ScriviLogErrore(QStringLiteral("Form_Load "), 1, QStringLiteral("uno"));
    // Removing the marker shows that the next error writes it again.
    ASSERT_TRUE(QFile::remove(t.folder.path(QStringLiteral("Errori/LogErr.Log"))));
    // Moves the time to 10:31:05, which the second record's date line must show.
    t.clock.advanceSeconds(60);
    logger.ScriviLogErrore(QStringLiteral("Form_Resize"), 2, QStringLiteral("due"));

    EXPECT_EQ(fileBytes(QStringLiteral("Errori/LogErr.Log")), QByteArray("Log\r\n"));
    EXPECT_EQ(fileBytes(QStringLiteral("Errori/ErrFrmCategorie.txt")),
              record(QStringLiteral("15/03/2024 10:30:05"), QStringLiteral("Form_Load "), QStringLiteral("1 * uno"))
                  + record(QStringLiteral("15/03/2024 10:31:05"), QStringLiteral("Form_Resize"),
                           QStringLiteral("2 * due")));
}

TEST_F(ErrorLoggerTest, unwritableFolder_stillShowsImageAndMessage)
{
    // A file where the folder should be: nothing can be written there.
    QFile blocker(t.folder.path(QStringLiteral("Errori")));
    // An empty file named Errori stops the folder from being created, so no log can be written.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The call is expected to return without throwing even though nothing can be written.
    logger.ScriviLogErrore(QStringLiteral("Form_Load "), 5, QStringLiteral("cinque"));
    EXPECT_TRUE(sfondo.errorImageVisible());
    EXPECT_EQ(sfondo.messageLine(), QStringLiteral("cinque"));
}

TEST_F(ErrorLoggerTest, viewer_withoutErrors_showsHandshakeNotice)
{
    // The scripted box answers this extended box, so no real window waits.
    t.dialogs.expectExtendedBox(6, {QStringLiteral("Procedura ancora Esente da Errori")});
    logger.showErrorFile();
    const auto &box = t.dialogs.last();
    EXPECT_EQ(box.text, QStringLiteral("Non ci sono Errori-Procedura da segnalare!!"));
    EXPECT_EQ(box.captions, QStringList{QStringLiteral("OK!")});
    EXPECT_EQ(box.iconNumber, 18);
    // With no error file, nothing is launched.
    EXPECT_TRUE(t.launcher.launches().empty());
}

TEST_F(ErrorLoggerTest, viewer_opensOwnFileOnly)
{
    ErrorLogger other(ctx, QStringLiteral("GestioneRete"));
    // Another window's error file exists, yet it does not count as an error for this logger.
    other.ScriviLogErrore(QStringLiteral("Form_DblClick "), 53, QStringLiteral("File non trovato"));
    t.dialogs.expectExtendedBox(6, {QStringLiteral("Procedura ancora Esente da Errori")});
    logger.showErrorFile();
    EXPECT_TRUE(t.launcher.launches().empty());

    logger.ScriviLogErrore(QStringLiteral("Form_Load "), 1, QStringLiteral("uno"));
    logger.showErrorFile();
    ASSERT_EQ(t.launcher.launches().size(), 1u);
    // Once its own file exists, the viewer opens that file instead of showing the notice.
    EXPECT_EQ(t.launcher.launches()[0].path, logger.errorFilePath());
    EXPECT_TRUE(logger.errorFilePath().endsWith(QStringLiteral("/Errori/ErrFrmCategorie.txt")));
}

} // namespace
} // namespace orvia
