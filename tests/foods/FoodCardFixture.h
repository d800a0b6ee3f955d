#pragma once

#include "data/AppContext.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "fixtures/FixtureDb.h"
#include "foods/FrmCategorie.h"
#include "platform/testing/TestServices.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QString>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

namespace orvia::testing {

// A food card over a scratch database, with every service a test double.
class FoodCardFixture : public ::testing::Test
{
protected:
    // The schema's table definition with one column's declared type changed,
    // e.g. redefine("Categorie", "Alimento VARCHAR(255)", "Alimento VARCHAR(50)").
    void redefine(const QString &table, const QString &from, const QString &to)
    {
        redefine(table, {{from, to}});
    }
    // The same with several columns changed, each from its text to another.
    void redefine(const QString &table, const QList<std::pair<QString, QString>> &changes)
    {
        const QString schema = FixtureDb::schemaSql();
        const int start = schema.indexOf(QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" ("));
        ASSERT_GE(start, 0) << table.toStdString();
        const int end = schema.indexOf(QStringLiteral(");"), start) + 2;
        QString create = schema.mid(start, end - start);
        for (const auto &[from, to] : changes) {
            ASSERT_TRUE(create.contains(from)) << from.toStdString();
            create.replace(from, to);
        }
        database().execute(QStringLiteral("DROP TABLE ") + table);
        database().execute(create);
    }

    void useFoods(bool catalogue = false)
    {
        m_db = std::make_unique<FixtureDb>(FixtureDb::Options{catalogue, {}});
        ctx.CnAzienda = m_db->connection();
    }

    db::Connection &database()
    {
        if (!m_db)
            useFoods();
        return *m_db->connection();
    }

    // Foods 1 .. n named "Cibo i" with i * 10 kcal, category 1 or 2.
    void seedFoods(int count)
    {
        database().execute(QStringLiteral("INSERT INTO CategorieMaster (ID, categorie) VALUES (1, 'Frutta'), (2, 'Verdura')"));
        for (int i = 1; i <= count; ++i)
            database().execute(QStringLiteral("INSERT INTO Categorie (ID, TIPO, Alimento, Kcal) VALUES (?, ?, ?, ?)"),
                               {i, 1 + i % 2, QStringLiteral("Cibo %1").arg(i), i * 10});
    }

    FrmCategorie &open()
    {
        database();
        FrmCategorie &form = t.forms.ref<FrmCategorie>([this] { return new FrmCategorie(ctx); });
        form.show();
        return form;
    }

    // The card active, as a user working in it has it: its menu letters work.
    FrmCategorie &openActive()
    {
        FrmCategorie &form = open();
        form.activateWindow();
        QApplication::setActiveWindow(&form);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        return form;
    }

    // The navigation box's ▶ clicked as a user clicks it, and the click let
    // end: a box the store raises comes once the click has been handled.
    static void clickNext(FrmCategorie &form)
    {
        QTest::mouseClick(form.picStatBox()->findChild<QWidget *>(QStringLiteral("cmdNext")), Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    // Opens "Record" by its letter and clicks the item in it, as the user
    // does.
    static void fromMenuRecord(FrmCategorie &form, const QString &item)
    {
        QTest::keyClick(&form, Qt::Key_R, Qt::AltModifier);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "Alt+R opens the menu";
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(form.menuItem(item)).center());
    }

    QVariant stored(const QString &column, int id)
    {
        return database().scalar(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM Categorie WHERE ID = ?"),
                                 {id});
    }

    std::unique_ptr<FixtureDb> m_db;
    platform::testing::TestServices t;
    SharedControls sfondo{t.dialogs, t.printing};
    AppContext ctx{t.services, sfondo};
};

} // namespace orvia::testing
