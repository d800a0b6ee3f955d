// Opening files through the real desktop opener (xdg-open) on a desktop made
// up for the test, whose handlers write down the arguments they were given.
#include "platform/Launcher.h"
#include "platform/LauncherNotice.h"
#include "platform/testing/MadeUpDesktop.h"
#include "platform/testing/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace orvia::platform {
namespace {

using testing::BoxMatch;
using testing::MadeUpDesktop;
using testing::ScriptedDialogs;

const QStringList textAndPages{QStringLiteral("text/plain"), QStringLiteral("text/html")};

class RealOpener : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!desktop.problem().isEmpty())
            GTEST_FAIL() << desktop.problem().toStdString();
    }

    // Waits for that many openings to end; answers each one's path and
    // outcome, in the order they ended.
    QList<std::pair<QString, bool>> ended(qsizetype count)
    {
        while (spy.size() < count) {
            if (!spy.wait(60000))
                break;
        }
        QList<std::pair<QString, bool>> outcomes;
        for (const QList<QVariant> &arguments : spy)
            outcomes.append({arguments.at(0).toString(), arguments.at(1).toBool()});
        return outcomes;
    }

    MadeUpDesktop desktop;
    ScriptedDialogs dialogs;
    DesktopLauncher launcher;
    QSignalSpy spy{&launcher, &DesktopLauncher::openingEnded};
};

TEST_F(RealOpener, handlerOfTheDesktop_receivesTheFile_andNoBoxIsShown)
{
    desktop.installHandler(QStringLiteral("registra-apertura"), textAndPages);
    struct Case
    {
        OpenAs kind;
        QString name;
        QByteArray bytes;
    };
    qsizetype openings = 0;
    for (const Case &c : {Case{OpenAs::Text, QStringLiteral("Menù del 15 01.txt"), "Colazione\r\nLatte\r\n"},
                          Case{OpenAs::Document, QStringLiteral("Pagina Orvia.html"),
                               "<!DOCTYPE html>\n<html><head><title>Orvia</title></head><body>x</body></html>\n"}}) {
        SCOPED_TRACE(c.name.toStdString());
        QFile::remove(desktop.path(QStringLiteral("ricevuto-registra-apertura")));
        const QString path = desktop.document(c.name, c.bytes);
        openOrTell(launcher, dialogs, path, c.kind);
        EXPECT_EQ(desktop.receivedBy(QStringLiteral("registra-apertura")), QStringList{path});
        EXPECT_EQ(ended(++openings).last(), std::pair(path, true));
        EXPECT_TRUE(dialogs.records().empty());
    }
}

TEST_F(RealOpener, noHandlerForTheFile_aBoxNamesTheFileAndItsFolder_andTheFileStays)
{
    const QString path = desktop.document(QStringLiteral("15012024.txt"), "Colazione\r\n");
    dialogs.expectMessageBox(Answer::Ok, BoxMatch{QStringLiteral("File non aperto"), QStringLiteral("15012024.txt")});

    openOrTell(launcher, dialogs, path, OpenAs::Text);

    EXPECT_EQ(ended(1), (QList<std::pair<QString, bool>>{{path, false}}));
    const testing::BoxRecord &box = dialogs.last();
    EXPECT_EQ(box.text, QStringLiteral("Nessun programma ha potuto aprire il file \"15012024.txt\".\n"
                                       "Il file resta nella cartella:\n")
                            + QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
    EXPECT_EQ(box.icon, Icon::Exclamation);
    EXPECT_TRUE(QFile::exists(path));
}

// Handlers that take their time: one fails after 4 s, one opens the file and
// ends after 4 s. Both openings return at once; each outcome is watched to
// its end: the failure gets its box, the slow success none, and its handler
// runs to its own end.
TEST_F(RealOpener, slowHandlers_aFailureGetsTheBox_aSlowSuccessNone)
{
    const QString closed = desktop.path(QStringLiteral("chiuso"));
    desktop.installHandler(QStringLiteral("fallisce-tardi"), {QStringLiteral("text/plain")}, "sleep 4\nexit 1\n");
    desktop.installHandler(QStringLiteral("apre-tardi"), {QStringLiteral("text/html")},
                           "sleep 4\ntouch \"" + closed.toUtf8() + "\"\n");
    const QString text = desktop.document(QStringLiteral("16012024.txt"), "Pranzo\r\n");
    const QString page = desktop.document(QStringLiteral("16012024.html"), "<html><body>pranzo</body></html>\n");
    dialogs.expectMessageBox(Answer::Ok, BoxMatch{QStringLiteral("File non aperto"), notOpenedText(text)});

    openOrTell(launcher, dialogs, text, OpenAs::Text);
    openOrTell(launcher, dialogs, page, OpenAs::Document);
    EXPECT_TRUE(spy.isEmpty());

    EXPECT_EQ(desktop.receivedBy(QStringLiteral("fallisce-tardi")), QStringList{text});
    EXPECT_EQ(desktop.receivedBy(QStringLiteral("apre-tardi")), QStringList{page});
    const auto outcomes = ended(2);
    EXPECT_TRUE(outcomes.contains(std::pair(text, false)));
    EXPECT_TRUE(outcomes.contains(std::pair(page, true)));
    ASSERT_EQ(dialogs.records().size(), 1u);
    EXPECT_EQ(dialogs.last().text, notOpenedText(text));
    EXPECT_TRUE(QFile::exists(closed)) << "the slow handler ran to its end";
    EXPECT_TRUE(QFile::exists(text));
}

} // namespace
} // namespace orvia::platform
