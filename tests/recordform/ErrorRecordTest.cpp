/*
 * Checks errorRecordLines, which gives the rule, the "Log errore" line with the dd/MM/yyyy
 * hh:mm:ss time, the rule again, the label, the text and a final empty line; it also checks
 * errorSummary's layout.
 */
#include "recordform/ErrorRecord.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

TEST(ErrorRecord, sixLines_withDateTimeLabelAndText)
{
    const QString rule(98, QLatin1Char('-'));
    const QStringList lines = errorRecordLines(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3)),
                                               QStringLiteral("cmdNext_Click "), errorText(3021, QStringLiteral("Nessun record")));
    EXPECT_EQ(lines, (QStringList{rule, QStringLiteral("Log errore  05/03/2024 09:07:03"), rule,
                                  QStringLiteral("Procedura : cmdNext_Click "), QStringLiteral("3021 * Nessun record"),
                                  QString()}));
}

TEST(ErrorRecord, summary_hasTwoBlanksBeforeDashWithUsualLabel)
{
    // The label's trailing blank plus the blank before the dash gives two blanks; without the
    // trailing blank there is one.
    EXPECT_EQ(errorSummary(QStringLiteral("MnuStampa_Click "), -2147217887),
              QStringLiteral("Procedura MnuStampa_Click  - Errore:-2147217887"));
    EXPECT_EQ(errorSummary(QStringLiteral("Form_Resize"), 5), QStringLiteral("Procedura Form_Resize - Errore:5"));
}

} // namespace
} // namespace orvia
