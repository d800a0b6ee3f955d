// The database file damaged under the open diet sheet (a copy broken off
// half way, a disk that failed): a day asked for is told once, with the
// engine's number and its cause in the user's words (the file is damaged, a
// backup restores it), never the engine's English text, and the date box is
// given back the day shown. On a real database file.
#include "FrmOrvia2Fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTest>

namespace orvia::testing {
namespace {

namespace Answer = platform::Answer;

// Another program writes garbage over every page of the file but the first
// and, as any writer does, counts a change in the first page's header.
void damage(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    const int pageSize = (uchar(bytes.at(16)) << 8) | uchar(bytes.at(17));
    ASSERT_GT(bytes.size(), pageSize);
    for (qsizetype at = pageSize; at < bytes.size(); ++at)
        bytes[at] = char(0xA5);
    bytes[27] = char(bytes.at(27) + 1); // the change counter's last byte
    ASSERT_TRUE(file.seek(0));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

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

    damage(db.path());
    const size_t boxes = t.dialogs.records().size();
    t.dialogs.expectMessageBox(Answer::Ok, {QStringLiteral("Orvia"), QStringLiteral("Impossibile caricare il giorno.")});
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
    form.close();
}

} // namespace
} // namespace orvia::testing
