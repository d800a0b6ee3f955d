#pragma once

#include "data/AppContext.h"
#include "data/SharedControls.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "fixtures/FixtureDb.h"
#include "fixtures/TableRows.h"
#include "foods/FrmRicette.h"
#include "platform/testing/TestServices.h"
#include "platform/testing/Typing.h"

#include <QApplication>
#include <QLineEdit>
#include <QString>
#include <QTableView>
#include <QTest>
#include <QVariant>
#include <QWidget>
#include <gtest/gtest.h>

namespace orvia::testing {

// The dish tables of a scratch database with every service a test double,
// for the dish editor and the substitute chooser. The household has two
// members, Anna (1800 kcal) and Bruno (2500 kcal), unless a test says else.
class RicetteFixture : public ::testing::Test
{
protected:
    // What names, in its box, a store refused because another program
    // changed or deleted what it wrote: the error's number.
    static inline const QString RigaCambiata = QString::number(db::Error::RowChanged) + QStringLiteral(" * ");

    RicetteFixture()
    {
        ctx.CnAzienda = database.connection();
        ctx.Nome1 = QStringLiteral("Anna");
        ctx.Nome2 = QStringLiteral("Bruno");
        ctx.KcalGiornaliere1 = QStringLiteral("1800");
        ctx.KcalGiornaliere2 = QStringLiteral("2500");
        t.clock.setDate(QDate(2024, 5, 20));
    }

    db::Connection &dati() { return *database.connection(); }

    // One ingredient row; totals follow the kcal rule unless given.
    void riga(const QString &piatto, const QString &alimento, double kc100, const QVariant &q1, const QVariant &q2,
              const QVariant &tot1 = QVariant(), const QVariant &tot2 = QVariant())
    {
        const QVariant t1 = tot1.isValid() ? tot1 : (q1.isValid() ? QVariant(kc100 / 100 * q1.toDouble()) : QVariant());
        const QVariant t2 = tot2.isValid() ? tot2 : (q2.isValid() ? QVariant(kc100 / 100 * q2.toDouble()) : QVariant());
        dati().execute(QStringLiteral("INSERT INTO Piatti (Piatto, Alimento, KC100gr, quantita, quantita2, KcNominale, "
                                    "KcNominale2, Totale1, Totale2) VALUES (?, ?, ?, ?, ?, 1800, 2500, ?, ?)"),
                     {piatto, alimento, kc100, q1, q2, t1, t2});
    }

    void scheda(const QString &piatto, const QString &tipo, const QString &categoria, double kcal1 = 0,
                double kcal2 = 0)
    {
        dati().execute(QStringLiteral("INSERT INTO Sostituisci (Piatto, KCalSelvira, KCalTobrin, tipo, Categoria, "
                                    "Preferito) VALUES (?, ?, ?, ?, ?, 0)"),
                     {piatto, kcal1, kcal2, tipo, categoria});
    }

    void coppia(const QString &alimento, const QString &sostituisci)
    {
        dati().execute(QStringLiteral("INSERT INTO GruppoPiattiSostituiti (alimento, sostituisci) VALUES (?, ?)"),
                     {alimento, sostituisci});
    }

    void cibo(int id, int tipo, const QString &alimento, double kcal)
    {
        dati().execute(QStringLiteral("INSERT INTO Categorie (ID, TIPO, Alimento, Kcal) VALUES (?, ?, ?, ?)"),
                     {id, tipo, alimento, kcal});
    }

    // Makes every write of that kind on the table fail, as a refused write.
    void rifiutaScritture(const QString &table, const QString &kind)
    {
        dati().execute(QStringLiteral("CREATE TRIGGER rifiuta_%1_%2 BEFORE %2 ON %1 BEGIN "
                                    "SELECT RAISE(ABORT, 'scrittura rifiutata'); END")
                         .arg(table, kind));
    }
    void accettaScritture(const QString &table, const QString &kind)
    {
        dati().execute(QStringLiteral("DROP TRIGGER rifiuta_%1_%2").arg(table, kind));
    }

    int conta(const QString &sql, const QVariantList &params = {})
    {
        return dati().scalar(sql, params).toInt();
    }

    template<class T>
    T *child(QWidget &window, const QString &name)
    {
        T *found = window.findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    // The editor shown and active on the first dish, the focus in the grid.
    FrmRicette &apri()
    {
        FrmRicette &w = FrmRicette::ref(ctx);
        w.show();
        w.activateWindow();
        QApplication::setActiveWindow(&w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        griglia(w)->setFocus();
        return w;
    }

    // The dish tables as the connection reads them from the file.
    static std::vector<std::vector<std::string>> tabellePiatti(db::Connection &connection)
    {
        return {tableRows(connection, "Piatti"), tableRows(connection, "Sostituisci"),
                tableRows(connection, "GruppoPiattiSostituiti")};
    }

    QTableView *griglia(FrmRicette &w) { return child<QTableView>(w, QStringLiteral("TDBGrid1")); }

    // Grams typed over member 1's "Dose" box whose store is refused: one
    // box, shown once the keys' events are over, saying nothing was stored.
    // Its text.
    QString grammiRifiutati(FrmRicette &w, const QString &grams)
    {
        QTest::mouseClick(w.TxtFields(8), Qt::LeftButton);
        QTest::keyClick(w.TxtFields(8), Qt::Key_A, Qt::ControlModifier);
        t.dialogs.expectMessageBox(platform::Answer::Ok,
                                   {QStringLiteral("Errore Database"), QStringLiteral("Salvataggio della quantità")});
        platform::testing::typeAhead(w.TxtFields(8), grams);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(t.dialogs.records().size(), 1u) << "one box";
        const QString told = t.dialogs.last().text;
        EXPECT_TRUE(told.contains(QStringLiteral("Nessuna modifica è stata registrata."))) << told.toStdString();
        return told;
    }

    // Declared first so the database outlives the windows that read it.
    FixtureDb database;
    platform::testing::TestServices t;
    SharedControls sfondo{t.dialogs, t.printing};
    AppContext ctx{t.services, sfondo};
};

} // namespace orvia::testing
