/*
 * Checks what the food card offers once loaded: its menu tree, its status-bar key panels, and menu
 * items that must do nothing. walk flattens the menu bar into MenuRow values in display order, so
 * one vector comparison covers every item's place, caption, visibility and enabled state. The
 * panel test reads the KeyBar by index against a table in the same order. The last test moves to
 * the second food first, so that an unwanted move, message or beep from the inert items would
 * show.
 */
#include "FoodCardFixture.h"

#include "widgets/KeyBar.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace orvia::testing {
namespace {

// Empty subclass that only gives these tests their own suite name.
class FoodCardMenus : public FoodCardFixture
{
};

// One menu item as the user meets it: where it hangs, its caption with the
// shortcut text, and whether it shows and can be chosen after the load (a
// hidden item cannot be chosen either).
struct MenuRow
{
    QString parent;
    QString name;
    QString text;
    bool visible;
    bool enabled;

    // Memberwise equality, so comparing two vectors of rows compares them in order, field by
    // field.
    bool operator==(const MenuRow &) const = default;
};

// Printer gtest uses to show unequal rows; the two flags print as 1 or 0.
std::ostream &operator<<(std::ostream &out, const MenuRow &row)
{
    return out << row.parent.toStdString() << " > " << row.name.toStdString() << " \"" << row.text.toStdString()
               << "\" visible=" << row.visible << " enabled=" << row.enabled;
}

// Pre-order, depth first: an action's own row is pushed before its submenu's rows, so a submenu's
// items follow straight after the item that opens it. For example, the rows go MnuRicerc, then
// MnuRicerca and MnuSuccessivo under "MnuRicerc", then mnuBar3 back under MnuView. Separators come
// through as rows with empty text.
void walk(const QList<QAction *> &actions, const QString &parent, std::vector<MenuRow> &rows)
{
    for (QAction *action : actions) {
        rows.push_back({parent, action->objectName(), action->text(), action->isVisible(), action->isEnabled()});
        // Children are filed under the opening action's objectName, not under its caption.
        if (action->menu())
            walk(action->menu()->actions(), action->objectName(), rows);
    }
}

TEST_F(FoodCardMenus, menuBar_namesCaptionsShortcutsAndStates_afterTheLoad)
{
    seedFoods(1);
    FrmCategorie &form = open();
    std::vector<MenuRow> rows;
    walk(form.menuBar()->actions(), QString(), rows);
    // An empty parent, matching the one walk is given for the bar's own actions.
    const QString bar;
    const QString record = QStringLiteral("MnuView");
    const QString search = QStringLiteral("MnuRicerc");
    const QString utility = QStringLiteral("mnuUtility");
    const QString hidden = QStringLiteral("MnuNascosto");
    // The order must match walk's order exactly. Each row holds the action's own flags, so
    // MnuNascosto's children read enabled although MnuNascosto itself is disabled.
    const std::vector<MenuRow> expected = {
        {bar, "MnuView", "&Record", true, true},
        {record, "MnuAdd", "&Aggiungi\tF5", true, false},
        {record, "mnuDuplica", "Duplica Record", true, false},
        {record, "mnuAddBar1", "", false, false},
        {record, "MnuUpdate", "&Salva\tF12", false, false},
        {record, "mnuBar2", "", true, true},
        {record, "MnuDelete", "C&ancella\tF3", true, false},
        {record, "MnuRicerc", "Ricerca", true, true},
        {search, "MnuRicerca", "Nuova &Ricerca\tF4", true, true},
        {search, "MnuSuccessivo", "Cerca &Successivo\tF7", true, true},
        {record, "mnuBar3", "", true, true},
        {record, "MnuStampa", "Stampa Pagina\tF8", true, true},
        {record, "MnuFileTesto", "Stampa Intero Recordset su Files testo\tF9", true, true},
        {record, "mnuImposta", "Impostazione Stampante", true, true},
        {record, "mnuBar4", "", true, true},
        {record, "mnuUtility", "Utility", true, true},
        {utility, "MnuMostraTabella", "Mostra Tabella Access 2000", true, true},
        {utility, "MnuRefresh", "Refresh Recordset", true, true},
        {utility, "mnuGriglia", "Griglia", true, true},
        {utility, "MnuCalcola", "Calcolatrice\tF2", true, true},
        {utility, "MnuContrChar", "Controllo Caratteri NON ammessi", true, true},
        {utility, "mnuBar5", "", true, true},
        {utility, "MnuConfiguraMenu", "Configura Menu", true, true},
        {utility, "mnuBar6", "", true, true},
        {utility, "mnuLog", "Mostra Log Errore", true, true},
        {utility, "MnuEmail", "Email - Comunicazione Anomalie Procedura", true, true},
        {utility, "MnuHelp", "?\tF1", true, true},
        {record, "mnuBar7", "", true, true},
        {record, "MnuClose", "&Chiudi\tF11", true, true},
        {bar, "MnuAnnulla", "&Annulla  (F10)", false, false},
        {bar, "MnuSalva", "&Salva   (F12)", false, false},
        {bar, "MnuEsci", "&Esci  ", true, true},
        {bar, "MnuNascosto", ".", true, false},
        {hidden, "MnuAnnulla2", "&Annulla  (F10)", true, true},
        {hidden, "MnuSalva2", "&Salva   (F12)", true, true},
    };
    // A single comparison, so a failure prints every differing row through operator<<.
    EXPECT_EQ(rows, expected);
}

TEST_F(FoodCardMenus, panels_carryTheirTooltips_andTheAddAndDeletePanelsAreDisabled)
{
    seedFoods(1);
    FrmCategorie &form = open();
    widgets::KeyBar *bar = form.StatusBar1();
    // Listed in panel order: entry i is checked against panel i.
    const struct
    {
        const char *text;
        const char *toolTip;
        bool enabled;
    } panels[] = {
        {"F5 New", "Aggiunge un Nuovo Record ", false},
        {"F4 Ricerca", "Ricerca", true},
        {"F7 Ric.Successiva", "Ricerca Successiva", true},
        {"F3 Cancella", "Cancella il Record corrente", false},
        {"F10 Annulla", "Annulla le modifiche", true},
        {"Griglia", "Mostra tutti i campi della tabella ", true},
        {"F12 Salva", "Salva le modifiche apportate", true},
    };
    // ASSERT rather than EXPECT, so that the loop never reads past the table when the counts
    // differ.
    ASSERT_EQ(bar->count(), int(std::size(panels)));
    for (int i = 0; i < bar->count(); ++i) {
        SCOPED_TRACE(panels[i].text);
        EXPECT_EQ(bar->text(i), QString::fromUtf8(panels[i].text));
        EXPECT_EQ(bar->panel(i)->toolTip(), QString::fromUtf8(panels[i].toolTip));
        EXPECT_EQ(bar->isPanelEnabled(i), panels[i].enabled);
    }
}

TEST_F(FoodCardMenus, itemsWithoutACommand_doNothing)
{
    seedFoods(3);
    FrmCategorie &form = open();
    // Moves to food 2 and records the label and message line there, as the baseline every check
    // below compares against.
    form.cmdNext_Click();
    const QString label = form.lblStatus()->text();
    const QString line = sfondo.messageLine();
    for (const char *name : {"MnuConfiguraMenu", "MnuHelp", "MnuFileTesto"}) {
        SCOPED_TRACE(name);
        form.menuItem(QString::fromLatin1(name))->trigger();
    }
    // F1 typed into a field must be as inert as the MnuHelp item.
    QTest::keyClick(form.TxtFields(2), Qt::Key_F1);
    EXPECT_TRUE(t.dialogs.records().empty());
    EXPECT_TRUE(t.launcher.launches().empty());
    EXPECT_EQ(t.feedback.beeps(), 0);
    EXPECT_EQ(form.lblStatus()->text(), label);
    EXPECT_EQ(sfondo.messageLine(), line);
    // Still on food 2, so no item moved the card.
    EXPECT_EQ(form.Datprimaryrs->AbsolutePosition(), 2);
    EXPECT_TRUE(form.isFormLoaded());
}

} // namespace
} // namespace orvia::testing
