// The dish editor on real database files that refuse every store (a file
// that may only be read, another program's write lock): showing and browsing
// dishes whose rows agree writes nothing; a change the database refuses is
// told once, dropped and never stored later; the picker, the dish box and the
// grid always name the same dish; the window always closes.
#include "RicetteFixture.h"

#include "db/Recordset.h"
#include "fixtures/DatabaseFileCase.h"
#include "foods/FrmRicette.h"
#include "platform/testing/Typing.h"
#include "support/Unprivileged.h"
#include "weight/PrintQt.h"
#include "widgets/DataCombo.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace orvia::testing {
namespace {

namespace Answer = platform::Answer;
using platform::testing::BoxMatch;

const QString Agnello = QStringLiteral("Agnello al forno con patate");
const QString Arrosto = QStringLiteral("Arrosto di vitellone");
const QString Mela = QStringLiteral("Mela cotta");

class FrmRicetteRefusal : public RicetteFixture
{
protected:
    // Three dishes whose rows' totals agree with their grams, in the order
    // the picker lists them.
    void piatti()
    {
        riga(Agnello, QStringLiteral("Agnello"), 162, 120, 160);
        riga(Agnello, QStringLiteral("Patate"), 85, 150, 200);
        riga(Agnello, QStringLiteral("Olio"), 899, 10, 15);
        scheda(Agnello, QStringLiteral("Menu"), QStringLiteral("Carne"));
        riga(Arrosto, QStringLiteral("Vitellone"), 110, 130, 170);
        riga(Arrosto, QStringLiteral("Carote"), 41, 100, 150);
        scheda(Arrosto, QStringLiteral("Menu"), QStringLiteral("Carne"));
        riga(Mela, QStringLiteral("Mela"), 45, 200, 200);
        scheda(Mela, QStringLiteral("Spuntino"), QStringLiteral("Frutta"));
    }

    db::Connection &cn() { return *ctx.CnAzienda; }

    // Every column of every ingredient row, as exact SQL values.
    std::vector<std::string> righeEsatte()
    {
        QStringList columns;
        for (const QVariantList &column : cn().query(QStringLiteral("PRAGMA table_info(Piatti)")))
            columns << QStringLiteral("quote(") + column.value(1).toString() + QLatin1Char(')');
        std::vector<std::string> rows;
        for (const QVariantList &row : cn().query(QStringLiteral("SELECT ") + columns.join(QStringLiteral(" || ' | ' || "))
                                                  + QStringLiteral(" FROM Piatti ORDER BY ID")))
            rows.push_back(row.value(0).toString().toStdString());
        return rows;
    }

    static QByteArray bytesOf(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    void clickRiga(FrmRicette &w, int row)
    {
        QTableView *grid = griglia(w);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, 3)).center());
    }
    void click(FrmRicette &w, const QString &button) { QTest::mouseClick(child<QToolButton>(w, button), Qt::LeftButton); }
    static void tasto(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    // What the picker, the dish box and every row of the grid name.
    QStringList nomi(FrmRicette &w)
    {
        QStringList names{w.DataCombo1()->currentText(), w.TxtFields(2)->text()};
        QAbstractItemModel *model = griglia(w)->model();
        for (int row = 0; row < model->rowCount(); ++row)
            names << model->data(model->index(row, 2)).toString();
        return names;
    }
    // The rows the file holds of a dish, as many names as the grid should show.
    QStringList nomiAttesi(const QString &piatto)
    {
        const int rows = cn().scalar(QStringLiteral("SELECT count(*) FROM Piatti WHERE Piatto = ?"), {piatto}).toInt();
        return QStringList(rows + 2, piatto);
    }
    // The food and both members' grams and totals in the boxes, and the food,
    // grams and total the grid shows in its current row.
    QStringList mostrata(FrmRicette &w)
    {
        QAbstractItemModel *model = griglia(w)->model();
        const int row = griglia(w)->currentIndex().row();
        return {w.TxtFields(3)->text(), w.TxtFields(8)->text(), w.TxtFields(10)->text(), w.TxtFields(9)->text(),
                w.TxtFields(4)->text(), model->data(model->index(row, 3)).toString(),
                model->data(model->index(row, 5)).toString(), model->data(model->index(row, 9)).toString()};
    }

    // Opening, rows clicked, the grid's arrows and Tab, another dish: what a
    // user does to look at the dishes.
    void giro(FrmRicette &w)
    {
        clickRiga(w, 1);
        clickRiga(w, 2);
        clickRiga(w, 0);
        ASSERT_EQ(QApplication::focusWidget(), griglia(w));
        tasto(Qt::Key_Down);
        tasto(Qt::Key_Down);
        tasto(Qt::Key_Right);
        tasto(Qt::Key_Up);
        tasto(Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), griglia(w)) << "Tab leaves the grid";
        tasto(Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), griglia(w));
        click(w, QStringLiteral("cmdNext"));
        EXPECT_EQ(nomi(w), nomiAttesi(Arrosto));
        clickRiga(w, 1);
        click(w, QStringLiteral("cmdLast"));
        EXPECT_EQ(nomi(w), nomiAttesi(Mela));
        w.DataCombo1()->setCurrentIndex(0);
        EXPECT_EQ(nomi(w), nomiAttesi(Agnello));
    }
};

// ------------------------------------------------------------- writable file

// On a file that takes writes, looking at dishes whose rows agree changes no
// byte of it; a row whose stored totals disagree with its grams is still
// corrected when it is shown, and only that row.
TEST_F(FrmRicetteRefusal, browsingWritesNothing_butARowWithWrongTotalsIsCorrectedWhenShown)
{
    piatti();
    database.connection()->close();
    const QByteArray before = bytesOf(database.path());
    ctx.CnAzienda = database.openConnection();
    // Another connection sees every commit, also of values equal to those stored.
    auto witness = database.openConnection();
    const qlonglong version = witness->scalar(QStringLiteral("PRAGMA data_version")).toLongLong();
    FrmRicette &w = apri();
    giro(w);
    child<QAction>(w, QStringLiteral("mnuEsci"))->trigger();
    EXPECT_FALSE(w.isFormLoaded());
    EXPECT_EQ(witness->scalar(QStringLiteral("PRAGMA data_version")).toLongLong(), version) << "nobody wrote";
    witness->close();
    cn().close();
    EXPECT_EQ(bytesOf(database.path()), before) << "the file is unchanged, byte for byte";

    ctx.CnAzienda = database.openConnection();
    const QString stale = QStringLiteral("UPDATE Piatti SET Totale1 = 999, Totale2 = 888 WHERE Alimento = 'Vitellone'");
    cn().execute(stale);
    const std::vector<std::string> expected = righeEsatte();
    FrmRicette &again = apri();
    click(again, QStringLiteral("cmdNext"));
    ASSERT_EQ(nomi(again), nomiAttesi(Arrosto));
    EXPECT_EQ(again.TxtFields(3)->text(), QStringLiteral("Carote"));
    EXPECT_EQ(righeEsatte(), expected) << "the row shown agrees: nothing written";
    clickRiga(again, 1);
    EXPECT_EQ(again.TxtFields(3)->text(), QStringLiteral("Vitellone"));
    EXPECT_EQ(again.TxtFields(10)->text(), QStringLiteral("143"));
    EXPECT_EQ(cn().query(QStringLiteral("SELECT Totale1, Totale2 FROM Piatti WHERE Alimento = 'Vitellone'")).value(0),
              (QVariantList{110.0 / 100 * 130, 110.0 / 100 * 170}));
    clickRiga(again, 0);
    cn().execute(stale);
    EXPECT_EQ(righeEsatte(), expected) << "only the row shown was corrected, only its totals";
    child<QAction>(again, QStringLiteral("mnuEsci"))->trigger();
}

// ------------------------------------------------------- another program's lock

// Another program holds the write lock past the wait while "125" is typed
// into a grams box: the first keystroke's store is refused, one box says so,
// the boxes show the stored grams again; another dish shows whole; and once
// the lock is gone, a row clicked, the next dish and "Esci" store nothing.
TEST_F(FrmRicetteRefusal, gramsRefusedUnderAnotherProgramsLock_areToldOnceAndNeverStoredLater)
{
    piatti();
    database.connection()->close();
    ctx.CnAzienda = database.openConnection();
    const std::vector<std::string> prima = righeEsatte();
    FrmRicette &w = apri();
    const QStringList agnello = mostrata(w);
    ASSERT_EQ(agnello.value(1), QStringLiteral("120"));

    auto other = database.openConnection();
    other->execute(QStringLiteral("BEGIN IMMEDIATE"));
    const QString told = grammiRifiutati(w, QStringLiteral("125"));
    EXPECT_TRUE(told.contains(QStringLiteral("è in uso da un altro programma, che lo sta modificando: riprovare tra qualche istante"))) << told.toStdString();
    EXPECT_EQ(mostrata(w), agnello) << "the boxes and the grid show the stored row";
    EXPECT_EQ(w.IngredientiRs()->editMode(), db::Recordset::EditMode::None);

    // Still under the lock: the next dish is shown whole, and a food name
    // typed and left for another dish is refused once and dropped.
    click(w, QStringLiteral("cmdNext"));
    EXPECT_EQ(nomi(w), nomiAttesi(Arrosto));
    EXPECT_EQ(child<QLineEdit>(w, QStringLiteral("Text2"))->text(), QStringLiteral("184"));
    w.TxtFields(3)->setFocus();
    w.TxtFields(3)->selectAll();
    platform::testing::typeText(w.TxtFields(3), QStringLiteral("Vitello"));
    t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{QStringLiteral("Errore Database"),
                                                    QStringLiteral("Salvataggio della riga")});
    click(w, QStringLiteral("cmdNext"));
    QCoreApplication::processEvents();
    ASSERT_EQ(t.dialogs.records().size(), 2u) << "one box";
    EXPECT_TRUE(t.dialogs.last().text.contains(QStringLiteral("è in uso da un altro programma, che lo sta modificando: riprovare tra qualche istante")));
    EXPECT_EQ(nomi(w), nomiAttesi(Mela));
    EXPECT_EQ(child<QLineEdit>(w, QStringLiteral("Text2"))->text(), QStringLiteral("90"));

    other->execute(QStringLiteral("ROLLBACK"));
    other->close();
    w.DataCombo1()->setCurrentIndex(0);
    EXPECT_EQ(mostrata(w), agnello);
    clickRiga(w, 1);
    click(w, QStringLiteral("cmdNext"));
    child<QAction>(w, QStringLiteral("mnuEsci"))->trigger();
    EXPECT_FALSE(w.isFormLoaded()) << "closed at the first press";
    EXPECT_EQ(t.dialogs.records().size(), 2u);
    EXPECT_EQ(righeEsatte(), prima) << "nothing refused was stored later";
}

// ------------------------------------------------------------- read-only file

class FrmRicetteReadOnly : public FrmRicetteRefusal, public ::testing::WithParamInterface<DatabaseFileCase>
{
protected:
    // The dishes on a file of the case, opened as the program opens it.
    std::unique_ptr<PreparedDatabaseFile> soloLettura()
    {
        piatti();
        database.connection()->close();
        auto file = std::make_unique<PreparedDatabaseFile>(database, GetParam());
        ctx.CnAzienda = db::Connection::open(database.path());
        EXPECT_TRUE(cn().isReadOnly());
        return file;
    }
};

// Looking at the dishes of a file that may only be read shows no box, and
// "Esci" closes the window at once.
TEST_P(FrmRicetteReadOnly, browsingDishesWhoseRowsAgree_showsNoBoxAndClosesAtOnce)
{
    if (orvia::test::ranAsUnprivilegedUser())
        return;
    const auto file = soloLettura();
    FrmRicette &w = apri();
    EXPECT_EQ(nomi(w), nomiAttesi(Agnello));
    giro(w);
    child<QAction>(w, QStringLiteral("mnuEsci"))->trigger();
    EXPECT_FALSE(w.isFormLoaded()) << "closed at the first press";
    EXPECT_TRUE(t.dialogs.records().empty()) << t.dialogs.last().text.toStdString();
    cn().close();
    EXPECT_EQ(file->bytesNow(), file->bytesBefore()) << "the file is unchanged, byte for byte";
}

// Every way the editor stores, refused by a file that may only be read: one
// box says why and that nothing was stored; the change is dropped, and the
// boxes, the grid and the picker show what the file holds.
TEST_P(FrmRicetteReadOnly, eachRefusedStore_isToldOnceDroppedAndTheWindowShowsTheFile)
{
    if (orvia::test::ranAsUnprivilegedUser())
        return;
    const auto file = soloLettura();
    const QStringList agnello = {QStringLiteral("Agnello"), QStringLiteral("120"), QStringLiteral("194,4"),
                                 QStringLiteral("160"),     QStringLiteral("259,2"), QStringLiteral("Agnello"),
                                 QStringLiteral("120"),     QStringLiteral("194,4")};
    auto scriviAlimento = [](FrmRicette &w) {
        w.TxtFields(3)->setFocus();
        w.TxtFields(3)->selectAll();
        platform::testing::typeText(w.TxtFields(3), QStringLiteral("Agnellone"));
    };
    struct Case
    {
        const char *name;
        const char *what; // the box names what was refused
        std::function<void(FrmRicette &)> store;
        const char *question; // the title of a question answered Yes first
        QString dish;     // the dish shown after the refusal
        bool closes = false;
    };
    const Case cases[] = {
        {"grams typed", "Salvataggio della quantità",
         [](FrmRicette &w) {
             QTest::mouseClick(w.TxtFields(8), Qt::LeftButton);
             QTest::keyClick(w.TxtFields(8), Qt::Key_A, Qt::ControlModifier);
             platform::testing::typeAhead(w.TxtFields(8), QStringLiteral("125"));
             QCoreApplication::processEvents();
         },
         nullptr, Agnello},
        {"a row clicked", "Spostamento sulla riga",
         [&](FrmRicette &w) {
             scriviAlimento(w);
             clickRiga(w, 2);
         },
         nullptr, Agnello},
        {"next dish", "Salvataggio della riga",
         [&](FrmRicette &w) {
             scriviAlimento(w);
             click(w, QStringLiteral("cmdNext"));
         },
         nullptr, Arrosto},
        {"a dish chosen in the picker", "Salvataggio della riga",
         [&](FrmRicette &w) {
             scriviAlimento(w);
             w.DataCombo1()->setCurrentIndex(2);
         },
         nullptr, Mela},
        {"a row added", "Salvataggio dell'alimento",
         [this](FrmRicette &w) {
             QTest::mouseClick(child<QLabel>(w, QStringLiteral("Label1")), Qt::LeftButton);
             child<QComboBox>(w, QStringLiteral("Combo2"))->setEditText(QStringLiteral("Mela /Kcal 45"));
             QTest::keyClicks(w.TxtFields(8), QStringLiteral("100"));
             QTest::keyClicks(w.TxtFields(9), QStringLiteral("100"));
             QTest::mouseClick(child<QLabel>(w, QStringLiteral("Label1")), Qt::LeftButton);
         },
         nullptr, Agnello},
        {"a row deleted", "Cancellazione dell'alimento",
         [&](FrmRicette &w) {
             scriviAlimento(w);
             QTest::mouseDClick(child<QLabel>(w, QStringLiteral("Label6")), Qt::LeftButton);
         },
         "Cancellazione Record", Agnello},
        {"Esci", "Salvataggio della riga",
         [&](FrmRicette &w) {
             scriviAlimento(w);
             child<QAction>(w, QStringLiteral("mnuEsci"))->trigger();
         },
         nullptr, {}, true},
        {"the close box", "Salvataggio della riga",
         [&](FrmRicette &w) {
             scriviAlimento(w);
             w.close();
         },
         nullptr, {}, true},
        {"Esc", "Salvataggio della riga",
         [&](FrmRicette &w) {
             scriviAlimento(w);
             QTest::keyClick(w.TxtFields(3), Qt::Key_Escape);
         },
         nullptr, {}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FrmRicette &w = apri();
        ASSERT_EQ(mostrata(w), agnello);
        const size_t boxes = t.dialogs.records().size() + (c.question ? 1 : 0);
        if (c.question)
            t.dialogs.expectMessageBox(Answer::Yes, BoxMatch{QString::fromUtf8(c.question)});
        t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{QStringLiteral("Errore Database"), QString::fromUtf8(c.what)});
        c.store(w);
        // The box a store raised comes once the event that led to it is over.
        QCoreApplication::processEvents();
        ASSERT_EQ(t.dialogs.records().size(), boxes + 1) << "one box";
        const QString told = t.dialogs.last().text;
        EXPECT_TRUE(told.contains(QStringLiteral("Il database si può solo leggere"))) << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("Nessuna modifica è stata registrata."))) << told.toStdString();
        if (c.closes) {
            EXPECT_FALSE(w.isFormLoaded()) << "closed at the first press";
            continue;
        }
        EXPECT_EQ(nomi(w), nomiAttesi(c.dish));
        if (c.dish == Agnello)
            EXPECT_EQ(mostrata(w), agnello);
        EXPECT_EQ(w.IngredientiRs()->editMode(), db::Recordset::EditMode::None);
        EXPECT_FALSE(w.inInserimento());
        // Nothing is left to store: the rows move, another dish shows, and
        // "Esci" closes at the first press.
        clickRiga(w, 1);
        click(w, QStringLiteral("cmdNext"));
        child<QAction>(w, QStringLiteral("mnuEsci"))->trigger();
        EXPECT_FALSE(w.isFormLoaded());
    }
    EXPECT_EQ(t.dialogs.pendingAnswers(), 0);
    cn().close();
    EXPECT_EQ(file->bytesNow(), file->bytesBefore()) << "the file is unchanged, byte for byte";
}

INSTANTIATE_TEST_SUITE_P(Files, FrmRicetteReadOnly, ::testing::ValuesIn(readOnlyDatabaseFileCases),
                         [](const ::testing::TestParamInfo<DatabaseFileCase> &info) { return testName(info.param); });

} // namespace
} // namespace orvia::testing
