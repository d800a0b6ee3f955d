/*
 * Tests for the Sfondo background window. One test paints its gradient at three sizes and checks
 * the corner colours and that no row is left unpainted. Others check that its status bar text and
 * error image follow the shared controls in the test context, both before and after the window is
 * shown, and that disabling the window does not dim its pictures or label text. Another checks
 * that building it appends a journal entry only when the form's source file was modified on the
 * clock's day, and tolerates an unwritable journal. The last checks that closing it ends the
 * program.
 */
#include "app/Sfondo.h"

#include "data/TestContext.h"
#include "platform/TextFile.h"
#include "recordform/ChangeJournal.h"

#include <QDir>
#include <QFile>

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QStatusBar>
#include <gtest/gtest.h>

namespace orvia {
namespace {

TEST(Sfondo, gradientFillsEveryHeightFromOrangeToPinkLilac)
{
    // Wide, tall and small sizes, so the gradient has to fit heights both larger and smaller than
    // 256 rows.
    for (const QSize size : {QSize(300, 256), QSize(120, 700), QSize(50, 90)}) {
        QImage image(size, QImage::Format_RGB32);
        // Black is the sentinel: any row the gradient fails to paint stays black and trips the
        // loop below.
        image.fill(Qt::black);
        QPainter painter(&image);
        Sfondo::disegnaSfumatura(painter, size);
        // Ends painting before pixels are read, so the image holds everything that was drawn.
        painter.end();
        EXPECT_EQ(image.pixelColor(0, 0), QColor(255, 175, 0));
        // The start colour sits top-left and the end colour bottom-right, so both ends of the
        // gradient reach the image edges.
        EXPECT_EQ(image.pixelColor(size.width() - 1, size.height() - 1), QColor(255, 175, 255));
        for (int y = 0; y < size.height(); ++y)
            ASSERT_NE(image.pixelColor(size.width() / 2, y), QColor(Qt::black)) << "row " << y;
    }
}

TEST(Sfondo, sharedControlsShowWhetherTheWindowIsVisibleOrNot)
{
    testing::TestContext t;
    Sfondo window(t.ctx);
    auto *panel4 = window.findChild<QStatusBar *>(QStringLiteral("StatusBar1"))->findChild<QLabel *>(QStringLiteral("Panel4"));
    EXPECT_EQ(panel4->text(), QStringLiteral("Procedura in attesa di comandi"));
    // The controls are set before show(), so the window has to take up the current state when it
    // is shown, not only on later changes.
    t.controls.setMessageLine(QStringLiteral("Procedura FrmCategorie in esecuzione"));
    t.controls.setErrorImageVisible(true);
    window.show();
    EXPECT_EQ(panel4->text(), QStringLiteral("Procedura FrmCategorie in esecuzione"));
    EXPECT_TRUE(window.findChild<QLabel *>(QStringLiteral("ImgErrore"))->isVisible());
    // A change made after show() must reach the label at once, with no further show or refresh.
    t.controls.setErrorImageVisible(false);
    EXPECT_FALSE(window.findChild<QLabel *>(QStringLiteral("ImgErrore"))->isVisible());
    // Checks only that the label exists; its content is not checked.
    EXPECT_TRUE(window.findChild<QLabel *>(QStringLiteral("Image1(47)")));
}

TEST(Sfondo, aDisabledBackgroundShowsItsPicturesAndTextsUndimmed)
{
    testing::TestContext t;
    Sfondo window(t.ctx);
    window.show();
    auto *logo = window.findChild<QLabel *>(QStringLiteral("ImgFerlo"));
    auto *panel3 = window.findChild<QLabel *>(QStringLiteral("Panel3"));
    // The logo is grabbed while enabled and compared pixel for pixel after disabling, so any
    // greying of disabled widgets would fail the test.
    const QImage before = logo->grab().toImage();
    window.setEnabled(false);
    EXPECT_EQ(logo->grab().toImage(), before);
    EXPECT_EQ(panel3->palette().color(QPalette::Disabled, QPalette::WindowText),
              panel3->palette().color(QPalette::Active, QPalette::WindowText));
}

TEST(Sfondo, loadRecordsItsSourceFileChangedTodayAndPassesOverAJournalItCannotWrite)
{
    testing::TestContext t;
    const QString journal = t.t.folder.path(QStringLiteral("FileModificati.log"));
    { Sfondo window(t.ctx); }
    EXPECT_FALSE(QFile::exists(journal)) << "no source file, no journal";

    const QString source = formSourcePath(t.t.folder, QStringLiteral("Sfondo"));
    platform::TextFile::writeLines(source, {QStringLiteral("form")});
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Moves the source file's modification time to the test clock's now, making it a file changed
    // today.
    ASSERT_TRUE(file.setFileTime(t.t.clock.now(), QFileDevice::FileModificationTime));
    file.close();
    { Sfondo window(t.ctx); }
    // The journal holds a bracketed date line followed by the source file's full path.
    EXPECT_EQ(platform::TextFile::readLines(journal), (QStringList{QStringLiteral("[15/03/2024]"), source}));

    ASSERT_TRUE(QFile::remove(journal));
    // A directory now stands at the journal path, so it cannot be opened as a file; construction
    // must still not throw.
    ASSERT_TRUE(QDir().mkpath(journal));
    EXPECT_NO_THROW(Sfondo window(t.ctx));
}

TEST(Sfondo, closingTheBackgroundEndsTheProgram)
{
    testing::TestContext t;
    Sfondo window(t.ctx);
    window.show();
    // The test platform reports the program's end as the ProgramEnded exception, so closing the
    // shown background must reach that path.
    EXPECT_THROW(window.close(), platform::testing::ProgramEnded);
}

} // namespace
} // namespace orvia
