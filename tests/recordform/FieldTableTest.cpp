/*
 * Checks the field table's lookup by name and the check that lists the required columns a table
 * lacks, with the boxed text built from those lines. Lookup is by exact, case-sensitive name. The
 * column check ignores case and reports its lines in a fixed order: ID, DATAINSERIMENTO,
 * PREDEFINITO.
 */
#include "recordform/FieldTable.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

TEST(FieldTable, findMatchesExactName_firstRowCounts)
{
    FieldTable table;
    table.add({QStringLiteral("Alimento"), QStringLiteral("TT"), 50});
    // A second row with the same name is added, yet find still returns the first one, whose type
    // code is TT.
    table.add({QStringLiteral("Alimento"), QStringLiteral("NI"), 4});
    ASSERT_NE(table.find(QStringLiteral("Alimento")), nullptr);
    EXPECT_EQ(table.find(QStringLiteral("Alimento"))->typeCode, QStringLiteral("TT"));
    // Lookup is case-sensitive, so a lowercase spelling finds nothing.
    EXPECT_EQ(table.find(QStringLiteral("alimento")), nullptr);
}

TEST(TableCheck, missingColumnLines_forEachSubset)
{
    const QString id = QStringLiteral("Manca campo ID - tipo LONG");
    // The DATE and BOOLEAN lines have two spaces after "campo" and the ID line has one; the
    // expected strings keep that spacing exactly.
    const QString data = QStringLiteral("Manca campo  DATAINSERIMENTO - tipo DATE");
    const QString pred = QStringLiteral("Manca campo  PREDEFINITO - tipo BOOLEAN");
    struct Case
    {
        QStringList columns;
        QStringList missing;
    };
    // Each case gives the present columns in mixed case, in any order and with extra columns; the
    // missing lines come back in the fixed order, and an empty list lacks all three.
    const Case cases[] = {
        {{"Id", "DataInserimento", "predefinito", "Nome"}, {}},
        {{"ID", "predefinito"}, {data}},
        {{"ID", "DATAINSERIMENTO"}, {pred}},
        {{"DataInserimento", "Predefinito"}, {id}},
        {{"Nome"}, {id, data, pred}},
        {{}, {id, data, pred}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(missingRequiredColumns(c.columns), c.missing) << c.columns.join(',').toStdString();
}

TEST(TableCheck, boxText_breaksLinesWithCarriageReturnsAndRules)
{
    // The rule is 44 underscores; the header is two lines, then the rule, then two carriage
    // returns.
    const QString rule(44, QLatin1Char('_'));
    const QString head = QStringLiteral("La tabella  Amministratori non contiene\runo o più campi obligatori:\r") + rule
                         + QStringLiteral("\r\r");
    // When only the DATE line is missing, two carriage returns follow it before the closing rule;
    // the PREDEFINITO line alone, and the full list of three, end each line with one.
    EXPECT_EQ(tableCheckText(QStringLiteral("Amministratori"),
                             missingRequiredColumns({QStringLiteral("ID"), QStringLiteral("predefinito")})),
              head + QStringLiteral("Manca campo  DATAINSERIMENTO - tipo DATE\r\r") + rule);
    EXPECT_EQ(tableCheckText(QStringLiteral("Amministratori"),
                             missingRequiredColumns({QStringLiteral("ID"), QStringLiteral("DataInserimento")})),
              head + QStringLiteral("Manca campo  PREDEFINITO - tipo BOOLEAN\r") + rule);
    EXPECT_EQ(tableCheckText(QStringLiteral("Amministratori"), missingRequiredColumns({})),
              head
                  + QStringLiteral("Manca campo ID - tipo LONG\rManca campo  DATAINSERIMENTO - tipo DATE\r"
                                   "Manca campo  PREDEFINITO - tipo BOOLEAN\r")
                  + rule);
    // A 25-character table name shows cut to its first 20 characters in the header, and an empty
    // missing list still yields the header.
    EXPECT_TRUE(tableCheckText(QStringLiteral("UnNomeDiTabellaMoltoLungo"), {})
                    .startsWith(QStringLiteral("La tabella  UnNomeDiTabellaMolto non contiene")));
}

} // namespace
} // namespace orvia
