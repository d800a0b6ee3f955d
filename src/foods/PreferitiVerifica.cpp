/*
 * Checks that the favourite dishes cover the three menu types and reports the result in a message
 * box. verificaPreferiti reads the distinct types of the favourite records and builds the verdict
 * without showing anything. VerificaPreferiti runs it, turns a read failure into a failed verdict,
 * shows the box over the given parent and returns the verdict's ok flag.
 */
#include "foods/PreferitiVerifica.h"

#include "db/Connection.h"
#include "db/Error.h"

namespace orvia {

VerdettoPreferiti verificaPreferiti(db::Connection &connection)
{
    const QList<QVariantList> tipi = connection.query(QStringLiteral(
        "SELECT Tipo FROM Sostituisci WHERE Preferito = 1 GROUP BY Tipo ORDER BY Tipo"));
    const int n = int(tipi.size());
    const QString crlf = QStringLiteral("\r\n");
    VerdettoPreferiti verdetto;
    // No favourite at all: a critical box, with ok left false.
    if (n == 0) {
        verdetto.box = {QStringLiteral("Non sono stati selezionati nessun preferito nelle categorie Colazione, Menu, "
                                       "Spuntino ")
                            + crlf + QStringLiteral("- Seleziona dal menu generale ' Modifica menu Preferiti '"),
                        QStringLiteral("Verifica KO!!"), platform::Icon::Critical};
        return verdetto;
    }
    // One line per type, each led by a space and ended by CRLF, in the type order of the query.
    QString elenco = crlf;
    for (const QVariantList &tipo : tipi)
        elenco += QLatin1Char(' ') + tipo.at(0).toString() + crlf;
    if (n == 3) {
        verdetto.ok = true;
        verdetto.box = {QStringLiteral("Ci sono tutti ") + elenco + QStringLiteral(" Verifica OK!"),
                        QStringLiteral("Verifica OK"), platform::Icon::Information};
        return verdetto;
    }
    // Example: favourites only under Colazione and Menu give n = 2; both are listed, followed by
    // "ne mancano 1".
    verdetto.box = {QStringLiteral("I tipi di Menu sono COLAZIONE - MENU - SPUNTINO ") + crlf + crlf
                        + QStringLiteral(" Ci sono solo ") + crlf + elenco + crlf
                        + QStringLiteral(" Verifica ne mancano ") + QString::number(3 - n) + QStringLiteral("  !!!"),
                    QStringLiteral("Verifica KO"), platform::Icon::Information};
    return verdetto;
}

bool VerificaPreferiti(db::Connection &connection, platform::Dialogs &dialogs, QWidget *parent)
{
    VerdettoPreferiti verdetto;
    try {
        verdetto = verificaPreferiti(connection);
    } catch (const db::Error &error) {
        verdetto.box = {QStringLiteral("Impossibile leggere i piatti preferiti:\r\n") + QString::number(error.number())
                            + QStringLiteral(" * ") + error.description(),
                        QStringLiteral("Verifica KO!!"), platform::Icon::Critical};
    }
    // Set after the try, so the verdict box and the error box both open over the parent.
    verdetto.box.parent = parent;
    dialogs.messageBox(verdetto.box);
    return verdetto.ok;
}

} // namespace orvia
