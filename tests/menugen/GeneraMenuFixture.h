#pragma once

#include "MenuDb.h"
#include "data/AppContext.h"
#include "data/ScriptedModals.h"
#include "data/SharedControls.h"
#include "menugen/GeneraMenu.h"
#include "platform/testing/TestServices.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <functional>
#include <gtest/gtest.h>

namespace orvia {

// The menu generation window over a scratch database, a two-member
// household, scripted boxes and a clock standing on 15/01/2024.
class GeneraMenuTest : public ::testing::Test
{
protected:
    GeneraMenuTest();

    // The window through the registry: made and loaded (unseen) at the first
    // reference, as the main window's first run and the day balancing do.
    GeneraMenu &ref();
    // Referenced and shown, as the main window's command opens it.
    GeneraMenu &open();

    template<class T>
    T *child(GeneraMenu &window, const QString &name)
    {
        T *found = window.findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QLineEdit *box(GeneraMenu &window, const QString &name) { return child<QLineEdit>(window, name); }
    QCheckBox *check(GeneraMenu &window, const QString &name) { return child<QCheckBox>(window, name); }
    bool panelVisible(GeneraMenu &window, const QString &name);

    // Replaces the text of a box by typing, key by key.
    void type(GeneraMenu &window, const QString &name, const QString &text);
    // Clicks a button, a box or an option (also one already chosen).
    void click(GeneraMenu &window, const QString &name);
    void trigger(GeneraMenu &window, const QString &item);
    // Ticks or unticks a box with the mouse.
    void tick(GeneraMenu &window, const QString &name, bool ticked = true);

    // The texts of one column of the review grid, and its headers.
    QStringList gridColumn(GeneraMenu &window, int column);
    QStringList gridHeaders(GeneraMenu &window);
    // Everything the user sees of the window, as text.
    QStringList snapshot(GeneraMenu &window);

    void writeCheckLog(const QStringList &lines);
    QString checkLogPath() const;
    // A menu day per date, each with the same dishes.
    void addMenuDays(const QDate &from, const QDate &to, const QStringList &dishes = {});

    // Declared first, so the database outlives the window that reads it.
    MenuDb db;
    platform::testing::TestServices t;
    SharedControls sfondo{t.dialogs, t.printing};
    AppContext ctx{t.services, sfondo};
    int anagrafiche = 0;
    // The windows a test expects this one to show modally, each named.
    testing::ScriptedModals modals;
    // What the household profile window does while it is open.
    std::function<void()> duranteAnagrafica;
};

} // namespace orvia
