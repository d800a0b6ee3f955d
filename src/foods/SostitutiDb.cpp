/*
 * Opens the three recordsets the substitute chooser reads, each through db::Recordset::open: the
 * whole dish list for its picker, the alternatives of one dish with their kcal, and the ingredient
 * rows of one dish. A dish name reaches the SQL only as a bound parameter.
 */
#include "foods/SostitutiDb.h"

#include "db/Recordset.h"

namespace orvia::SostitutiDb {

std::shared_ptr<db::Recordset> elencoPiatti(const std::shared_ptr<db::Connection> &connection)
{
    // Ordering by Piatto and then ID keeps records with the same name in one fixed order.
    return db::Recordset::open(connection,
                               QStringLiteral("SELECT Piatto, ID, KCalSelvira, KCalTobrin, tipo, Categoria, "
                                              "Preferito, Ordine FROM Sostituisci ORDER BY Piatto, ID"));
}

std::shared_ptr<db::Recordset> alternative(const std::shared_ptr<db::Connection> &connection,
                                           const QVariant &piatto)
{
    // The inner join leaves out any alternative without a Sostituisci record. The GROUP BY covers
    // every selected column plus alimento, so a pair stored twice gives one row. Alimento is fixed
    // by the WHERE, so the order is by alternative name.
    return db::Recordset::open(
        connection,
        QStringLiteral("SELECT GruppoPiattiSostituiti.sostituisci, Sostituisci.KCalSelvira, Sostituisci.KCalTobrin, "
                       "Sostituisci.Categoria, Sostituisci.tipo AS Tipo "
                       "FROM GruppoPiattiSostituiti INNER JOIN Sostituisci "
                       "ON GruppoPiattiSostituiti.sostituisci = Sostituisci.Piatto "
                       "WHERE GruppoPiattiSostituiti.alimento = ? "
                       "GROUP BY GruppoPiattiSostituiti.sostituisci, Sostituisci.KCalSelvira, Sostituisci.KCalTobrin, "
                       "Sostituisci.Categoria, Sostituisci.tipo, GruppoPiattiSostituiti.alimento "
                       "ORDER BY GruppoPiattiSostituiti.alimento, GruppoPiattiSostituiti.sostituisci"),
        {piatto});
}

std::shared_ptr<db::Recordset> composizione(const std::shared_ptr<db::Connection> &connection,
                                            const QVariant &piatto)
{
    return db::Recordset::open(connection,
                               QStringLiteral("SELECT Alimento, KC100gr, Totale1, Totale2 FROM Piatti "
                                              "WHERE Piatto = ? ORDER BY Alimento"),
                               {piatto});
}

} // namespace orvia::SostitutiDb
