/*
 * Checks the export formatting helpers without any form. interoRecordSetLines builds the text
 * export's header and splits the raw row text into lines, exportValue renders a single value, and
 * spreadsheetLines builds quoted CSV lines. Each test compares whole lists whose lines carry no
 * terminators.
 */
#include "recordform/RecordsetExport.h"

#include <QDate>
#include <QDateTime>
#include <gtest/gtest.h>

namespace orvia {
namespace {

const QString Banner = QStringLiteral(" **********************************************************************");

TEST(RecordsetExport, interoRecordSet_bannerNamesBlankRowsAndEmptyLast)
{
    // Each raw row ends in a carriage return, so the final one leaves an empty last line. The
    // header puts "; " after every name.
    const QStringList lines = interoRecordSetLines({QStringLiteral("ID"), QStringLiteral("Piatto")},
                                                   QStringLiteral("1;Mela\r2;\r"));
    const QStringList expected = {
        Banner,
        QStringLiteral(" Testo da importare in ExCell per Incolonnarlo o elaborarlo."),
        QStringLiteral(" Prima di Aprire Excell, Cancella queste prime 5 righe. "),
        Banner,
        QStringLiteral("ID; Piatto; "),
        QStringLiteral(" "),
        QStringLiteral("1;Mela"),
        QStringLiteral("2;"),
        QString(),
    };
    EXPECT_EQ(lines, expected);
    // The banner is a space followed by 70 asterisks.
    EXPECT_EQ(Banner.size(), 71);
}

TEST(RecordsetExport, valueHoldingLineBreaks_continuesOnNewLines)
{
    const struct
    {
        const char *raw;
        QStringList rows;
    } cases[] = {
        {"a\rb;c\r", {QStringLiteral("a"), QStringLiteral("b;c"), QString()}},
        {"a\r\nb;c\r", {QStringLiteral("a"), QStringLiteral("b;c"), QString()}},
        // A line feed alone does not end a line.
        {"a\nb;c\r", {QStringLiteral("a\nb;c"), QString()}},
        {"", {QString()}},
    };
    for (const auto &c : cases) {
        const QStringList lines = interoRecordSetLines({QStringLiteral("X")}, QString::fromLatin1(c.raw));
        // mid(6) skips the two banners, the two notice lines, the header and the blank line,
        // leaving only the row lines.
        EXPECT_EQ(lines.mid(6), c.rows) << c.raw;
    }
}

TEST(RecordsetExport, exportValue_writesNumbersDatesAndYesNoTheItalianWay)
{
    const struct
    {
        QVariant value;
        const char *text;
    } cases[] = {
        {QVariant(), ""},
        {QVariant(52.5), "52,5"},
        {QVariant(qlonglong(12)), "12"},
        {QVariant(QDate(2024, 3, 5)), "05/03/2024"},
        {QVariant(QDateTime(QDate(2024, 3, 5), QTime(7, 4, 9))), "05/03/2024 07:04:09"},
        {QVariant(true), "Vero"},
        {QVariant(false), "Falso"},
        {QVariant(QStringLiteral("x;y")), "x;y"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(exportValue(c.value), QString::fromUtf8(c.text)) << c.text;
}

TEST(RecordsetExport, spreadsheet_quotesOnlyCellsThatWouldSplit)
{
    // Only cells holding ';', a quote or a line break are wrapped in quotes, and inner quotes are
    // doubled; 0.0 prints as 0.
    const QStringList lines = spreadsheetLines(
        {QStringLiteral("ID"), QStringLiteral("Alimento"), QStringLiteral("Kcal")},
        {{1, QStringLiteral("Mela; cotta"), 52.5}, {2, QStringLiteral("Il \"pane\""), QVariant()},
         {3, QStringLiteral("riga\r\nnuova"), 0.0}});
    const QStringList expected = {
        QStringLiteral("ID;Alimento;Kcal"),
        QStringLiteral("1;\"Mela; cotta\";52,5"),
        QStringLiteral("2;\"Il \"\"pane\"\"\";"),
        QStringLiteral("3;\"riga\r\nnuova\";0"),
    };
    EXPECT_EQ(lines, expected);
}

} // namespace
} // namespace orvia
