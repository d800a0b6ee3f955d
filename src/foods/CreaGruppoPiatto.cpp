#include "foods/CreaGruppoPiatto.h"

#include "db/Connection.h"
#include "db/Transaction.h"
#include "foods/RicetteDb.h"

namespace orvia::CreaGruppoPiatto {

namespace {

const QString Select = QStringLiteral("SELECT Piatto, tipo, Categoria FROM Sostituisci WHERE ");
const QString Order = QStringLiteral(" GROUP BY Piatto, tipo, Categoria ORDER BY Piatto");

// Names go in as the file holds them, so that each pair names the dishes it
// was read from.
void aggiungiCoppia(db::Connection &connection, const QVariant &alimento, const QVariant &sostituisci)
{
    connection.execute(QStringLiteral("INSERT INTO GruppoPiattiSostituiti (alimento, sostituisci) VALUES (?, ?)"),
                       {alimento, sostituisci});
}

} // namespace

QString senzaSegnaposto(Segnaposto which, const QString &column)
{
    QStringList names;
    for (int i = 1; i <= 7; ++i) {
        if (which == Segnaposto::Tutti)
            names << QStringLiteral("'Colazione %1'").arg(i);
        names << QStringLiteral("'Spuntino %1'").arg(i);
    }
    return column + QStringLiteral(" NOT IN (") + names.join(QStringLiteral(", ")) + QLatin1Char(')');
}

Query elencoPiatti(Evento evento, const QString &tipo, const QString &categoria)
{
    const bool tipoVuoto = tipo.trimmed().isEmpty();
    const bool categoriaVuota = categoria.isEmpty();
    if (evento == Evento::Tipo && !tipoVuoto && categoriaVuota)
        return {Select + QStringLiteral("tipo = ? AND ") + senzaSegnaposto(Segnaposto::Tutti) + Order, {tipo}};
    if (evento == Evento::Categoria && tipoVuoto && !categoriaVuota)
        return {Select + QStringLiteral("Categoria = ? AND ") + senzaSegnaposto(Segnaposto::SoloSpuntini) + Order,
                {categoria}};
    return {Select + QStringLiteral("tipo = ? AND Categoria = ? AND ") + senzaSegnaposto(Segnaposto::Tutti) + Order,
            {tipo, categoria}};
}

QString domanda(const NuovoPiatto &piatto)
{
    const QString crlf = QStringLiteral("\r\n");
    const QChar quote = QLatin1Char('"');
    return QStringLiteral("Confermi l'inserimento del nuovo piatto ") + crlf + piatto.nome.toUpper() + crlf
           + QStringLiteral("Con classificazione TIPO = ") + quote + piatto.tipo + quote + crlf
           + QStringLiteral("Categoria ") + quote + piatto.categoria + quote + crlf
           + QStringLiteral("(Piatto in sostituzione ") + quote + piatto.associato.shown.toUpper() + quote
           + QLatin1Char(')');
}

int inserisci(db::Connection &connection, const NuovoPiatto &piatto, bool ancheAssociato)
{
    db::Transaction transaction(connection);
    // The associated dish as the file holds it under the write lock: one
    // another program deleted since the list showed it takes no pairs that
    // would name it, and the new dish does not go in without its group.
    if (!piatto.associato.shown.isEmpty())
        RicetteDb::richiediPiatto(connection, piatto.associato);
    connection.execute(QStringLiteral("INSERT INTO Sostituisci (Piatto, KCalSelvira, KCalTobrin, tipo, Categoria, "
                                      "Preferito) VALUES (?, 0, 0, ?, ?, 0)"),
                       {piatto.nome, piatto.tipo, piatto.categoria});
    // The group is read before any pair is added, so the new pairs are not in it.
    const QList<QVariantList> gruppo = connection.queryAsHeld(
        QStringLiteral("SELECT alimento, sostituisci FROM GruppoPiattiSostituiti WHERE alimento = ? ORDER BY ID"),
        {piatto.associato.held});
    int coppie = 0;
    if (ancheAssociato && !piatto.associato.shown.isEmpty()) {
        // The associated dish as its group rows spell it; as chosen when it
        // has none yet.
        const QVariant associato = gruppo.isEmpty() ? piatto.associato.held : gruppo.first().at(0);
        aggiungiCoppia(connection, associato, piatto.nome);
        aggiungiCoppia(connection, piatto.nome, associato);
        coppie += 2;
    }
    for (const QVariantList &riga : gruppo) {
        const QVariant &alternativa = riga.at(1);
        aggiungiCoppia(connection, alternativa, piatto.nome);
        aggiungiCoppia(connection, piatto.nome, alternativa);
        coppie += 2;
    }
    transaction.commit();
    return coppie;
}

} // namespace orvia::CreaGruppoPiatto
