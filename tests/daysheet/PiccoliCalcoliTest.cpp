#include "daysheet/AggiustaAutomatico.h"
#include "daysheet/KcalRiga.h"

#include "platform/FileError.h"
#include "platform/testing/TestServices.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace orvia {
namespace {

TEST(KcalRiga, gramsEditGivesTheRowKcalWithAPointOrLeavesTheBox)
{
    struct Case
    {
        QString kc100;
        QString grams;
        std::optional<QString> kcal;
    };
    const Case cases[] = {
        {"52", "150", QString("78")},
        {"47,5", "33", QString("15.675")},
        {"47.5", "33,0", QString("15.675")},
        {"52", "0", QString("0")},
        {"boh", "0", QString("0")},
        {"52", "-10", std::nullopt},
        {"52", "dieci", std::nullopt},
        {"", "100", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(kcalDopoGrammi(c.kc100, c.grams), c.kcal) << c.kc100.toStdString() << " " << c.grams.toStdString();
}

TEST(AggiustaAutomatico, tickingWritesTheMarkerWithOneEmptyLineAndUntickingRemovesIt)
{
    platform::testing::TestServices t;
    EXPECT_FALSE(AggiustaAutomatico::attivo(t.folder));
    AggiustaAutomatico::imposta(t.folder, true);
    AggiustaAutomatico::imposta(t.folder, true);
    QFile file(t.folder.path("Aggiusta.log"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "\r\n");
    EXPECT_TRUE(AggiustaAutomatico::attivo(t.folder));
    AggiustaAutomatico::imposta(t.folder, false);
    AggiustaAutomatico::imposta(t.folder, false);
    EXPECT_FALSE(AggiustaAutomatico::attivo(t.folder));
}

TEST(AggiustaAutomatico, markerThatCannotBeWrittenIsAFileError)
{
    platform::testing::TestServices t;
    QDir(t.dir.path()).mkdir("Aggiusta.log");
    EXPECT_THROW(AggiustaAutomatico::imposta(t.folder, true), platform::FileError);
}

} // namespace
} // namespace orvia
