#pragma once

#include "fixtures/FixtureDb.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>

namespace orvia {

namespace db {
class Connection;
}

// A scratch main database with helpers to put dishes, menu days and sheet
// rows into it and read them back.
class MenuDb
{
public:
    MenuDb();

    db::Connection &connection();
    const std::shared_ptr<db::Connection> &shared();
    // The database file.
    QString path() const { return m_fixture.path(); }

    // A dish record of the catalogue; answers its ID.
    qint64 addDish(const QString &piatto, const QString &tipo, const QString &categoria = {},
                   bool preferito = false, const QVariant &ordine = {});
    // Several "menu" dishes of one category, named prefix + 1, 2, ...
    QStringList addMenuDishes(const QString &prefix, const QString &categoria, int count);
    // One ingredient row of a dish; the kcal follow the kcal rule.
    void addIngredient(const QString &piatto, const QString &alimento, double kc100, double grams1,
                       double grams2);
    void addMenuDay(const QDate &day, const QStringList &dishes);
    void addSheetRow(const QString &day, const QString &piatto = QStringLiteral("Vecchio"));

    // One column of every menu day, by date.
    QStringList menuColumn(const QString &column);
    QList<QDate> menuDates();
    QVariant ordineOf(const QString &piatto);
    // The sheet rows of a day: ID order, the columns asked for.
    QList<QVariantList> sheetRows(const QString &day, const QString &columns);
    int count(const QString &table);

private:
    FixtureDb m_fixture;
};

} // namespace orvia
