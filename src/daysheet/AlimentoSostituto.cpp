#include "daysheet/AlimentoSostituto.h"

#include "daysheet/KcalRiga.h"
#include "daysheet/RigheMostrate.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "foods/RegolaKcal.h"
#include "foods/RicetteDb.h"
#include "platform/Formats.h"

namespace orvia {

namespace {

QVariant numeroOppureNullo(const QString &text)
{
    return valoreDi(platform::Formats::parseNumber(text.trimmed()));
}

} // namespace

bool sostituisciAlimento(db::Connection &connection, const RigaScheda &riga, const ListeAlimenti::Voce &voce,
                         const NominaliAlimento &nominali)
{
    if (!kc100TestoRifiutate(voce.kcal).isEmpty())
        return false;
    const db::TextAsRead &alimento = voce.alimento;
    const QVariant kcal = numeroOppureNullo(voce.kcal);

    db::Transaction transaction(connection);
    // The row as the sheet showed it: another program's food, dish or day
    // there is not overwritten unseen.
    richiediRiga(connection, riga);
    const QString primo = QStringLiteral("SELECT KC100gr, KcNominale, quantita, KcNominale2, quantita2, Alimento, "
                                         "Piatto FROM Piatti WHERE Alimento = ? ORDER BY ID LIMIT 1");
    // The food as the file holds it: the row found names it so, and the
    // sheet row takes that name.
    QList<QVariantList> rows = connection.queryAsHeld(primo, {alimento.held});
    if (rows.isEmpty()) {
        // An ingredient row goes only into a dish that is there: one without
        // its dish would bring back a dish deleted whole, by another program
        // since the day was shown or before.
        RicetteDb::richiediPiatto(connection, riga.piatto,
                                  QStringLiteral("Il piatto \"%1\" non c'è più tra i piatti: l'alimento \"%2\" non vi "
                                                 "può essere aggiunto. Nessuna modifica è stata registrata.")
                                      .arg(riga.piatto.shown, alimento.shown));
        const QVariant nominale2 =
            nominali.kcal2.trimmed().isEmpty() ? QVariant() : numeroOppureNullo(nominali.kcal2);
        RicetteDb::aggiungiAlimentoVuoto(connection,
                                         {riga.piatto.held, alimento.held, kcal, numeroOppureNullo(nominali.kcal1),
                                          nominale2});
        rows = connection.queryAsHeld(primo, {alimento.held});
    }
    const QVariantList &r = rows.first();
    // The grams of that ingredient row, the kcal by the rule.
    const QString alimentoTrovato = db::TextAsRead::fromStored(r.value(5)).shown;
    const QString piattoTrovato = db::TextAsRead::fromStored(r.value(6)).shown;
    const GrammiKcal membro1 = grammiDaCopiare(piattoTrovato, alimentoTrovato, r.value(0), r.value(2));
    const GrammiKcal membro2 = grammiDaCopiare(piattoTrovato, alimentoTrovato, r.value(0), r.value(4));
    connection.execute(QStringLiteral("UPDATE SchedaPranzo SET Alimento = ?, KC100gr = ?, KcNominale = ?, "
                                      "quantita = ?, Totale1 = ?, KcNominale2 = coalesce(?, KcNominale2), "
                                      "quantita2 = ?, Totale2 = ? WHERE ID = ?"),
                       {r.value(5), r.value(0), r.value(1), membro1.grammi, membro1.kcal, r.value(3),
                        membro2.grammi, membro2.kcal, riga.id});
    transaction.commit();
    return true;
}

} // namespace orvia
