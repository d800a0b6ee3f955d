// The database file damaged under the open diet sheet (a copy broken off
// half way, a disk that failed): a day asked for is told once, with the
// engine's number and its cause in the user's words (the file is damaged, a
// backup restores it), never the engine's English text, while the file is
// free for other programs, and the date box is given back the day shown. On
// a real database file.
#include "FrmOrvia2Fixture.h"

#include "fixtures/DamagedFile.h"
#include "fixtures/FileHeld.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace orvia::testing {
namespace {

namespace Answer = platform::Answer;

using FrmOrvia2DamagedFile = FrmOrvia2Fixture;

TEST_F(FrmOrvia2DamagedFile, aDayReadFromADamagedFile_isToldInTheUsersWords)
{
    giornata();
    aggiungi(cn(), "06/03/2021", {"Pranzo", "Riso in bianco", "Riso", 332.0, 70.0, 90.0});
    FrmOrvia2 &form = apri();
    scegli(form, Giorno);
    QComboBox *dateBox = form.DataCombo2();
    attiva(form, dateBox);
    ASSERT_EQ(form.text1()->text(), Giorno);

    damageDatabaseFile(db.path());
    const size_t boxes = t.dialogs.records().size();
    // The box waits with the file free: no read transaction is left open to
    // hold back another program's commit.
    bool fileFree = false;
    bool transactionOpen = true;
    t.dialogs.expectMessageBox(Answer::Ok, {QStringLiteral("Orvia"), QStringLiteral("Impossibile caricare il giorno."),
                                            [&] {
                                                fileFree = nobodyHoldsTheFile(db.path());
                                                transactionOpen = cn().inTransaction();
                                            }});
    QApplication::clipboard()->setText(QStringLiteral("06/03/2021"));
    dateBox->lineEdit()->selectAll();
    QTest::keyClick(dateBox->lineEdit(), Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();

    ASSERT_EQ(t.dialogs.records().size() - boxes, 1u) << "one box";
    EXPECT_EQ(t.dialogs.last().text,
              "Impossibile caricare il giorno.\r\n11 * Il file del database '" + db.path()
                  + "' è danneggiato: chiudere ogni Orvia e ripristinare una copia di sicurezza del database.");
    EXPECT_EQ(dateBox->currentText().toStdString(), Giorno) << "the date box";
    EXPECT_EQ(form.text1()->text().toStdString(), Giorno) << "the day field";
    EXPECT_TRUE(fileFree) << "another program's commit would not wait for the box";
    EXPECT_FALSE(transactionOpen);
    form.close();
}

} // namespace
} // namespace orvia::testing
