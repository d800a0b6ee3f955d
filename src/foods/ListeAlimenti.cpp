#include "foods/ListeAlimenti.h"

#include "db/Connection.h"
#include "widgets/CellText.h"

namespace orvia::ListeAlimenti {

namespace {

// At most this many characters of kcal are taken from an ingredient item.
constexpr int LunghezzaKcal = 20;

} // namespace

QStringList vociIngredienti(db::Connection &connection)
{
    const QList<QVariantList> rows = connection.query(QStringLiteral(
        "SELECT trim(Alimento) COLLATE NOCASE AS Piatto, KC100gr FROM Piatti "
        "GROUP BY trim(Alimento) COLLATE NOCASE, KC100gr ORDER BY trim(Alimento) COLLATE NOCASE, KC100gr"));
    QStringList items;
    for (const QVariantList &row : rows)
        items << row.at(0).toString() + SeparatoreIngredienti + widgets::cellText(row.at(1));
    return items;
}

QStringList vociTabella(db::Connection &connection)
{
    const QList<QVariantList> rows = connection.query(QStringLiteral(
        "SELECT TIPO, trim(Alimento) COLLATE NOCASE AS Alimento, min(Kcal) AS Kcal FROM Categorie "
        "GROUP BY TIPO, trim(Alimento) COLLATE NOCASE HAVING TIPO <> 999 "
        "ORDER BY trim(Alimento) COLLATE NOCASE, TIPO"));
    QStringList items;
    for (const QVariantList &row : rows)
        items << row.at(1).toString() + SeparatoreTabella + widgets::cellText(row.at(2));
    return items;
}

std::optional<Voce> leggiVoceIngredienti(const QString &text)
{
    // The last separator: a food name may hold a "/" of its own.
    const int at = text.lastIndexOf(SeparatoreIngredienti);
    if (at < 0)
        return std::nullopt;
    const int kcalFrom = at + SeparatoreIngredienti.size() - 1;
    return Voce{text.left(at), text.mid(kcalFrom, LunghezzaKcal)};
}

std::optional<Voce> leggiVoceTabella(const QString &text)
{
    const int at = text.lastIndexOf(SeparatoreTabella);
    if (at < 0)
        return std::nullopt;
    return Voce{text.left(at).trimmed(), text.mid(at + 2)};
}

} // namespace orvia::ListeAlimenti
