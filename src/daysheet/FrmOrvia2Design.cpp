#include "daysheet/FrmOrvia2Design.h"

namespace orvia::FrmOrvia2Design {

namespace {

std::vector<MenuItemSpec> menus()
{
    const QString sep = QStringLiteral("-");
    std::vector<MenuItemSpec> menus = {
        {QStringLiteral("MnuView"), QStringLiteral("&Record"), {}, true, true,
         {
             {QStringLiteral("mnuPiatto"), QStringLiteral("Sostituisci Piatto")},
             {QStringLiteral("mnuSostituisci"), QStringLiteral("Sostituisci Alimento")},
             {QStringLiteral("mnuBar1"), sep},
             {QStringLiteral("MnuDelete"), QStringLiteral("C&ancella Gruppo"), QStringLiteral("F3")},
             {QStringLiteral("mnuCancellaAlimento"), QStringLiteral("Cancella Alimento presente")},
             {QStringLiteral("mnucancellagiorno"), QStringLiteral("Cancella Giornata")},
             {QStringLiteral("mnuBar2"), sep},
             {QStringLiteral("MnuStampa"), QStringLiteral("Stampa Pagina"), QStringLiteral("F8")},
             {QStringLiteral("MnuFileTesto"), QStringLiteral("Stampa Intero Recordset su Files testo"),
              QStringLiteral("F9")},
             {QStringLiteral("mnuImposta"), QStringLiteral("Impostazione Stampante")},
             {QStringLiteral("mnuBar3"), sep},
             {QStringLiteral("mnuUtility"), QStringLiteral("Utility"), {}, true, true,
              {
                  {QStringLiteral("mnuGriglia"), QStringLiteral("Griglia")},
                  {QStringLiteral("MnuCalcola"), QStringLiteral("Calcolatrice"), QStringLiteral("F2")},
                  {QStringLiteral("MnuHelp"), QStringLiteral("?"), QStringLiteral("F1")},
              }},
             {QStringLiteral("mnuBar4"), sep},
             {QStringLiteral("MnuClose"), QStringLiteral("&Chiudi"), QStringLiteral("F11")},
         }},
    };
    for (MenuItemSpec &item : templateClosingMenus({
             {QStringLiteral("mnuPiattiKcal"), QStringLiteral("Piatti Kcal Totali")},
             {QStringLiteral("mnuarchivio"), QStringLiteral("Archivio Menu giornalieri")},
         }))
        menus.push_back(std::move(item));
    return menus;
}

} // namespace

RecordFormConfig config()
{
    RecordFormConfig c;
    c.windowName = WindowName;
    c.designCaption = Caption;
    c.labelToolTip = QStringLiteral("Tabella SCHEDAPRANZO");
    // The navigation moves through the rows of the day and leaves the
    // background window alone.
    c.navigationFormat = PositionFormat::F1HelpPrefix;
    c.firstEmptyText = EmptyText::F1Help;
    c.moveEmptyText = EmptyText::F1Help;
    c.navigationTouchesBackground = false;
    c.centreLabel = false;
    c.panels = keyBarPanels(true);
    c.keyBarVisible = false;
    c.menus = menus();
    c.usesFieldTable = false;
    // A store of a row that the database refuses leaves the sheet open on
    // the row as stored.
    c.databaseGiveUpCloses = false;
    c.refusalTitle = QStringLiteral("Orvia");
    c.refusalLead = QStringLiteral("Le modifiche della riga corrente non possono essere salvate:");
    // The generic edit commands work on the dish list, whose grouped records
    // refuse edits: the modify shows why, the save and cancel are never
    // reached.
    c.offersModify = true;
    c.offersExport = true;
    c.editModeTogglesPanels = false;
    // The search finds a dish of the dish list by the beginning of its name.
    c.searchColumn = QStringLiteral("Piatto");
    c.searchPrompt = QStringLiteral("Inserisci IL NOMINATIVO da ricercare");
    c.searchNotice = true;
    return c;
}

} // namespace orvia::FrmOrvia2Design
