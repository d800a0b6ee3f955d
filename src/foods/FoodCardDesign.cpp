/*
 * Describes the food card's form from one table of 40 column names, where an entry's position is
 * its box index. Box indexes and column names convert both ways through that table. Label captions
 * come from the same table shifted by one, because labels are numbered from 1 and boxes from 0.
 * Slot 1 is empty because the category combo stands there. Alongside the table, the file builds
 * the menu tree, with the template's closing menus appended, and the settings the generic record
 * form reads.
 */
#include "foods/FoodCardDesign.h"

namespace orvia::FoodCardDesign {

namespace {

// There are 40 entries, 0 to 39. The blank entry at 1 keeps the combo's slot, so every later
// column keeps its box number; Kcal, for example, stays at 4.
const QStringList Columns = {
    QStringLiteral("ID"),           QString(),                          QStringLiteral("Alimento"),
    QStringLiteral("ParteEdibile"), QStringLiteral("Kcal"),             QStringLiteral("KJ"),
    QStringLiteral("Acqua_G"),      QStringLiteral("Prot_tot_G"),       QStringLiteral("Prot_anim"),
    QStringLiteral("Prot_Veg"),     QStringLiteral("Glucidi_tot"),      QStringLiteral("Amido"),
    QStringLiteral("Glucidi_solub"), QStringLiteral("Lipidi_tot"),      QStringLiteral("Saturi_tot"),
    QStringLiteral("Monoins_tot"),  QStringLiteral("Polins_tot"),       QStringLiteral("Ac_oleico"),
    QStringLiteral("Ac_linoleico"), QStringLiteral("Ac_linolenico"),    QStringLiteral("altri_Polins"),
    QStringLiteral("alcool"),       QStringLiteral("Colest"),           QStringLiteral("Fibre_alim"),
    QStringLiteral("Ferro"),        QStringLiteral("Ca"),               QStringLiteral("Na"),
    QStringLiteral("K"),            QStringLiteral("P"),                QStringLiteral("Zn"),
    QStringLiteral("Vit_B1"),       QStringLiteral("Vi_C"),             QStringLiteral("Vit_B2"),
    QStringLiteral("Vit_B3"),       QStringLiteral("Vit_B6"),           QStringLiteral("Beta_carotene_eq"),
    QStringLiteral("Folico"),       QStringLiteral("Retinolo_eq"),      QStringLiteral("Vit_E"),
    QStringLiteral("Vit_D"),
};

std::vector<MenuItemSpec> menus()
{
    const QString sep = QStringLiteral("-");
    // Each spec gives a name, a caption and an optional shortcut, then optional flags and child
    // items. Separators use "-" as their caption. Ricerca and Utility are nested submenus of the
    // Record menu.
    std::vector<MenuItemSpec> menus = {
        {QStringLiteral("MnuView"), QStringLiteral("&Record"), {}, true, true,
         {
             {QStringLiteral("MnuAdd"), QStringLiteral("&Aggiungi"), QStringLiteral("F5")},
             {QStringLiteral("mnuDuplica"), QStringLiteral("Duplica Record")},
             {QStringLiteral("mnuAddBar1"), sep, {}, false},
             {QStringLiteral("MnuUpdate"), QStringLiteral("&Salva"), QStringLiteral("F12"), false, false},
             {QStringLiteral("mnuBar2"), sep},
             {QStringLiteral("MnuDelete"), QStringLiteral("C&ancella"), QStringLiteral("F3")},
             {QStringLiteral("MnuRicerc"), QStringLiteral("Ricerca"), {}, true, true,
              {
                  {QStringLiteral("MnuRicerca"), QStringLiteral("Nuova &Ricerca"), QStringLiteral("F4")},
                  {QStringLiteral("MnuSuccessivo"), QStringLiteral("Cerca &Successivo"), QStringLiteral("F7")},
              }},
             {QStringLiteral("mnuBar3"), sep},
             {QStringLiteral("MnuStampa"), QStringLiteral("Stampa Pagina"), QStringLiteral("F8")},
             {QStringLiteral("MnuFileTesto"), QStringLiteral("Stampa Intero Recordset su Files testo"),
              QStringLiteral("F9")},
             {QStringLiteral("mnuImposta"), QStringLiteral("Impostazione Stampante")},
             {QStringLiteral("mnuBar4"), sep},
             {QStringLiteral("mnuUtility"), QStringLiteral("Utility"), {}, true, true,
              {
                  {QStringLiteral("MnuMostraTabella"), QStringLiteral("Mostra Tabella Access 2000")},
                  {QStringLiteral("MnuRefresh"), QStringLiteral("Refresh Recordset")},
                  {QStringLiteral("mnuGriglia"), QStringLiteral("Griglia")},
                  {QStringLiteral("MnuCalcola"), QStringLiteral("Calcolatrice"), QStringLiteral("F2")},
                  {QStringLiteral("MnuContrChar"), QStringLiteral("Controllo Caratteri NON ammessi")},
                  {QStringLiteral("mnuBar5"), sep},
                  {QStringLiteral("MnuConfiguraMenu"), QStringLiteral("Configura Menu")},
                  {QStringLiteral("mnuBar6"), sep},
                  {QStringLiteral("mnuLog"), QStringLiteral("Mostra Log Errore")},
                  {QStringLiteral("MnuEmail"), QStringLiteral("Email - Comunicazione Anomalie Procedura")},
                  {QStringLiteral("MnuHelp"), QStringLiteral("?"), QStringLiteral("F1")},
              }},
             {QStringLiteral("mnuBar7"), sep},
             {QStringLiteral("MnuClose"), QStringLiteral("&Chiudi"), QStringLiteral("F11")},
         }},
    };
    // The template's closing menus follow the Record menu and are moved, not copied, into the
    // returned vector.
    for (MenuItemSpec &item : templateClosingMenus())
        menus.push_back(std::move(item));
    return menus;
}

} // namespace

// menus() is rebuilt on each call, so each config carries its own menu tree. Searches and the
// search prompt both use the Alimento column.
RecordFormConfig config()
{
    RecordFormConfig c;
    c.windowName = WindowName;
    c.designCaption = QStringLiteral("Scheda Alimento");
    c.labelToolTip = QStringLiteral("Tabella CATEGORIE");
    c.navigationFormat = PositionFormat::Plain;
    c.firstEmptyText = EmptyText::PlainFirst;
    c.moveEmptyText = EmptyText::Plain;
    c.navigationTouchesBackground = true;
    c.centreLabel = true;
    c.panels = keyBarPanels(false);
    c.keyBarVisible = true;
    c.menus = menus();
    c.usesFieldTable = true;
    c.idTable = QStringLiteral("Categorie");
    c.cancelFormat = PositionFormat::RecordPrefix;
    c.searchColumn = QStringLiteral("Alimento");
    c.searchPrompt = QStringLiteral("Inserisci l'Alimento da ricercare");
    return c;
}

QString columnOfBox(int index)
{
    // An out-of-range index gives an empty string, the same result as index 1, so the result alone
    // does not tell the combo's slot from a bad index.
    return index >= 0 && index < Columns.size() ? Columns.at(index) : QString();
}

// For example, "Kcal" gives 4 and an unknown name gives -1 from indexOf. The empty-name check
// stops indexOf from matching the blank entry and returning 1.
int boxOfColumn(const QString &column)
{
    // Index 1, the category combo's place, names no column.
    return column.isEmpty() ? -1 : int(Columns.indexOf(column));
}

QList<int> boxIndexes()
{
    // Gives 0, 2, 3, ... 39: that is 39 indexes, every slot except the combo's.
    QList<int> indexes{0};
    for (int i = 2; i < Columns.size(); ++i)
        indexes << i;
    return indexes;
}

// Label i stands beside box i - 1, so label 1 gets "ID", label 5 "Kcal" and label 40 "Vit_D".
// Label 2 would get the combo slot's empty name and label 4 the raw "ParteEdibile", so both are
// overridden. An index past 40 gives an empty caption.
QString labelCaption(int index)
{
    if (index == 2)
        return QStringLiteral("TIPO");
    if (index == 4)
        return QStringLiteral("Parte Edibile");
    return columnOfBox(index - 1);
}

} // namespace orvia::FoodCardDesign
