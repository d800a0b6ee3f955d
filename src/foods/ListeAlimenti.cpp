#include "foods/ListeAlimenti.h"

#include "db/Connection.h"
#include "widgets/CellText.h"
#include "widgets/ItemShown.h"

#include <QComboBox>

namespace orvia::ListeAlimenti {

namespace {

// At most this many characters of kcal are taken from an ingredient item.
constexpr int LunghezzaKcal = 20;

// The items of rows holding a food name and its kcal: the name trimmed by
// the engine, on the bytes as they stand, so that a name another program
// wrote in other bytes keeps them.
QList<VoceElenco> voci(const QList<QVariantList> &rows, int alimento, const QString &separatore)
{
    QList<VoceElenco> items;
    items.reserve(rows.size());
    for (const QVariantList &row : rows) {
        db::TextAsRead nome = db::TextAsRead::fromStored(row.at(alimento));
        items.append({nome.shown + separatore + widgets::cellText(row.at(alimento + 1)), std::move(nome)});
    }
    return items;
}

} // namespace

QList<VoceElenco> vociIngredienti(db::Connection &connection)
{
    return voci(connection.queryAsHeld(QStringLiteral(
                    "SELECT trim(Alimento) COLLATE NOCASE AS Piatto, KC100gr FROM Piatti "
                    "GROUP BY trim(Alimento) COLLATE NOCASE, KC100gr ORDER BY trim(Alimento) COLLATE NOCASE, KC100gr")),
                0, SeparatoreIngredienti);
}

QList<VoceElenco> vociTabella(db::Connection &connection)
{
    return voci(connection.queryAsHeld(QStringLiteral(
                    "SELECT TIPO, trim(Alimento) COLLATE NOCASE AS Alimento, min(Kcal) AS Kcal FROM Categorie "
                    "GROUP BY TIPO, trim(Alimento) COLLATE NOCASE HAVING TIPO <> 999 "
                    "ORDER BY trim(Alimento) COLLATE NOCASE, TIPO")),
                1, SeparatoreTabella);
}

void aggiungiVoci(QComboBox &combo, const QList<VoceElenco> &voci)
{
    for (const VoceElenco &voce : voci)
        combo.addItem(voce.testo, voce.alimento.held);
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

std::optional<Voce> voceMostrata(const QComboBox &combo, std::optional<Voce> (*leggi)(const QString &text))
{
    std::optional<Voce> voce = leggi(combo.currentText());
    const int item = widgets::itemShown(combo);
    if (voce && item >= 0) {
        // The name the item's text gives is the item's food as read.
        voce->alimento = db::TextAsRead::fromStored(combo.itemData(item)).ifShowing(voce->alimento.shown);
    }
    return voce;
}

} // namespace orvia::ListeAlimenti
