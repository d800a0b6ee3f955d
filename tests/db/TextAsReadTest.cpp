// Texts as a recordset read them, each kept as the file holds it where its
// bytes would store back as others, compared as the engine compares a text
// column's values (COLLATE NOCASE): names another program wrote in Latin-1
// that show alike are two, the same bytes in other ASCII letter case one.
#include "TestDatabase.h"

#include "db/Recordset.h"
#include "db/TextAsRead.h"
#include "fixtures/OutsideConnection.h"

#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

using namespace orvia::db;
using orvia::OutsideConnection;
using orvia::db::testing::TestDatabase;

namespace {

TEST(TextAsRead, textsReadCompareWithoutRegardToCase_asTheEngineComparesTheirBytes)
{
    const QByteArray texts[] = {
        QByteArray("Caff\xE8"),       QByteArray("CAFF\xE8"),         QByteArray("Caff\xE9"),
        QByteArray("Caff\xEF\xBF\xBD"), QByteArray("Caff\xC3\xA8"),   QByteArray("CAFF\xC3\xA8"),
        QByteArray("Caff\xC3\x88"),   QByteArray("\xEF\xBB\xBFnota"), QByteArray("NOTA"),
        QByteArray("Pasta"),          QByteArray("pasta"),            QByteArray(""),
    };
    TestDatabase db;
    {
        OutsideConnection outside(db.path());
        for (const QByteArray &text : texts)
            ASSERT_EQ(outside.run(QStringLiteral("INSERT INTO SchedaPranzo (Piatto) VALUES (?)"), {text}), SQLITE_DONE);
    }
    auto rs = Recordset::open(db.connection(), QStringLiteral("SELECT ID, Piatto FROM SchedaPranzo ORDER BY ID"));
    ASSERT_EQ(rs->RecordCount(), int(std::size(texts)));
    for (int a = 0; a < rs->RecordCount(); ++a) {
        const TextAsRead left = TextAsRead::fromStored(rs->storedValueAt(a, 1));
        EXPECT_EQ(left.shown, rs->valueAt(a, 1).toString()) << "shown as the field reads it";
        EXPECT_EQ(TextAsRead::fromBytes(texts[a]), left) << "the bytes as the engine reads them back";
        for (int b = 0; b < rs->RecordCount(); ++b) {
            SCOPED_TRACE(texts[a].toHex().toStdString() + " and " + texts[b].toHex().toStdString());
            const TextAsRead right = TextAsRead::fromStored(rs->storedValueAt(b, 1));
            const bool engine = db.connection()
                                    ->scalar(QStringLiteral("SELECT a.Piatto = b.Piatto FROM SchedaPranzo a, "
                                                            "SchedaPranzo b WHERE a.ID = ? AND b.ID = ?"),
                                             {rs->valueAt(a, 0), rs->valueAt(b, 0)})
                                    .toBool();
            EXPECT_EQ(equalNoCase(left, right), engine);
            EXPECT_EQ(left == right, texts[a] == texts[b]) << "equal as the same bytes";
            // Bound back, each finds the rows the engine finds equal to it.
            EXPECT_EQ(db.connection()
                          ->scalar(QStringLiteral("SELECT count(*) FROM SchedaPranzo WHERE ID = ? AND Piatto = ?"),
                                   {rs->valueAt(b, 0), left.held})
                          .toBool(),
                      engine);
        }
    }
}

} // namespace
