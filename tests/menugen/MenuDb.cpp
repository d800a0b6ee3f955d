/*
 * Wraps a fixture database and fills its catalogue (Sostituisci), ingredient (Piatti), calendar
 * (Menu) and sheet (SchedaPranzo) tables with parameterised inserts, then reads those tables back
 * for assertions. Every helper goes through connection(), which dereferences the fixture's shared
 * connection, so all writes and reads share one database and see each other at once. The writers
 * can be called in any order, and none of them checks that a dish named in a menu day or sheet row
 * is in the catalogue.
 */
#include "MenuDb.h"

#include "db/Connection.h"
#include "menugen/DateRange.h"

namespace orvia {

MenuDb::MenuDb() = default;

db::Connection &MenuDb::connection()
{
    // Assumes the fixture holds a connection; the reference stays valid only while the fixture
    // keeps that pointer.
    return *m_fixture.connection();
}

const std::shared_ptr<db::Connection> &MenuDb::shared()
{
    return m_fixture.connection();
}

qint64 MenuDb::addDish(const QString &piatto, const QString &tipo, const QString &categoria, bool preferito,
                       const QVariant &ordine)
{
    // An empty categoria is stored as NULL and preferito as 0 or 1, with both kcal columns zero;
    // lastInsertRowId then answers the new row's ID.
    connection().execute(
        QStringLiteral("INSERT INTO Sostituisci (Piatto, KCalSelvira, KCalTobrin, tipo, Categoria, Preferito, Ordine) "
                       "VALUES (?, 0, 0, ?, ?, ?, ?)"),
        {piatto, tipo, categoria.isEmpty() ? QVariant() : QVariant(categoria), preferito ? 1 : 0, ordine});
    return connection().lastInsertRowId();
}

QStringList MenuDb::addMenuDishes(const QString &prefix, const QString &categoria, int count)
{
    QStringList names;
    // Names run from prefix1 to prefix+count, each of tipo "Menu": "P" with count 3 gives P1, P2,
    // P3, and a count of 0 or less adds nothing.
    for (int i = 1; i <= count; ++i) {
        names << prefix + QString::number(i);
        addDish(names.last(), QStringLiteral("Menu"), categoria);
    }
    return names;
}

void MenuDb::addIngredient(const QString &piatto, const QString &alimento, double kc100, double grams1,
                           double grams2)
{
    // Each total is kc100 / 100 * grams: 340 kcal per 100 g at 100 g gives 340, and at 120 g gives
    // 408.
    connection().execute(
        QStringLiteral("INSERT INTO Piatti (Piatto, Alimento, KC100gr, quantita, KcNominale, quantita2, KcNominale2, "
                       "Totale1, Totale2) VALUES (?, ?, ?, ?, 1111, ?, 2222, ?, ?)"),
        {piatto, alimento, kc100, grams1, grams2, kc100 / 100 * grams1, kc100 / 100 * grams2});
}

void MenuDb::addMenuDay(const QDate &day, const QStringList &dishes)
{
    // The ten meal columns take the dishes in order, and missing or empty entries become NULL:
    // {"Vecchio"} fills Colazione only.
    QVariantList values{columnText(day)};
    for (int i = 0; i < 10; ++i)
        values << (i < dishes.size() && !dishes[i].isEmpty() ? QVariant(dishes[i]) : QVariant());
    connection().execute(QStringLiteral("INSERT INTO Menu (DataMenu, Colazione, Spuntino1, Pranzo, pane1, Contorno1, "
                                        "Spuntino2, Cena, Contorno2, pane2, Spuntino3) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         values);
}

void MenuDb::addSheetRow(const QString &day, const QString &piatto)
{
    // Only the day and the dish vary; the day is stored as the text given, not through columnText.
    connection().execute(QStringLiteral("INSERT INTO SchedaPranzo (dataInserimento, PranzoCenaSpuntino, Piatto, "
                                        "Alimento, KC100gr, quantita, Totale1) VALUES (?, 'Pranzo', ?, 'Pane', 250, "
                                        "100, 250)"),
                         {day, piatto});
}

QStringList MenuDb::menuColumn(const QString &column)
{
    QStringList values;
    // The column name is spliced into the SQL. DataMenu is stored as text such as "2024-01-01", so
    // this order is by date, and NULL cells read as empty strings.
    for (const QVariantList &row :
         connection().query(QStringLiteral("SELECT %1 FROM Menu ORDER BY DataMenu").arg(column)))
        values << row.value(0).toString();
    return values;
}

QList<QDate> MenuDb::menuDates()
{
    QList<QDate> dates;
    for (const QString &text : menuColumn(QStringLiteral("DataMenu")))
        dates << dateFromColumn(text);
    return dates;
}

QVariant MenuDb::ordineOf(const QString &piatto)
{
    return connection().scalar(QStringLiteral("SELECT Ordine FROM Sostituisci WHERE Piatto = ?"), {piatto});
}

QList<QVariantList> MenuDb::sheetRows(const QString &day, const QString &columns)
{
    // The day is matched as text, so it must take the form that addSheetRow received, such as
    // "04/03/2024".
    return connection().query(
        QStringLiteral("SELECT %1 FROM SchedaPranzo WHERE dataInserimento = ? ORDER BY ID").arg(columns), {day});
}

int MenuDb::count(const QString &table)
{
    // The table name is spliced into the SQL as given.
    return connection().scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt();
}

} // namespace orvia
