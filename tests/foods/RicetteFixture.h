#pragma once

#include "data/AppContext.h"
#include "data/SharedControls.h"
#include "db/Connection.h"
#include "fixtures/FixtureDb.h"
#include "platform/testing/TestServices.h"

#include <QString>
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

    // Declared first so the database outlives the windows that read it.
    FixtureDb database;
    platform::testing::TestServices t;
    SharedControls sfondo{t.dialogs, t.printing};
    AppContext ctx{t.services, sfondo};
};

} // namespace orvia::testing
