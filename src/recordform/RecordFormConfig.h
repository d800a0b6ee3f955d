#pragma once

#include "recordform/MenuSpec.h"
#include "recordform/PositionLabel.h"

#include <QString>
#include <vector>

namespace orvia {

// A panel of the function-key bar: its text (which starts with its key), its
// tooltip and whether it shows at opening.
struct PanelSpec
{
    QString text;
    QString toolTip;
    bool visible = true;
};

// The function-key bar of the template, in panel order: the food card's
// seven panels, or with "F6 Modifica" and "F11 Esci" the diet sheet's nine.
std::vector<PanelSpec> keyBarPanels(bool withModifyAndExit);

// The top menus every carrier window ends its menu bar with: "&Annulla" and
// "&Salva" (shown in edit mode), then `lastItems`, then "&Esci  " and the
// hidden menu whose items carry the F10 and F12 captions.
std::vector<MenuItemSpec> templateClosingMenus(std::vector<MenuItemSpec> lastItems = {});

// What differs between the windows that carry the generic data form.
struct RecordFormConfig
{
    // The window's own name: error file, menu dump, caption suffix.
    QString windowName;
    QString designCaption;
    // Tooltip of the position label ("Tabella CATEGORIE").
    QString labelToolTip;

    // The position label the navigation writes, and its empty texts (the
    // first-record command has one of its own).
    PositionFormat navigationFormat = PositionFormat::Plain;
    QString firstEmptyText;
    QString moveEmptyText;
    // The navigation hides the background window's error image and writes
    // its message line.
    bool navigationTouchesBackground = true;
    // The resize centres the position label's text.
    bool centreLabel = true;

    std::vector<PanelSpec> panels;
    bool keyBarVisible = true;
    std::vector<MenuItemSpec> menus;

    // Builds the field table of `Amministratori` once per run, limits the
    // text boxes by it and fits the boxes to it; without it the fitting
    // always gives up.
    bool usesFieldTable = false;
    // The fitting's give-up on a store the database refused closes the
    // window; or the window stays on the record as the file holds it.
    bool databaseGiveUpCloses = true;
    // The box that tells a record's changes could not be stored: its title
    // and its first line.
    QString refusalTitle = QStringLiteral("Errore Generico");
    QString refusalLead = QStringLiteral("Le modifiche del record corrente non possono essere salvate:");

    // The edit commands. A new record takes the next free `ID` of this table
    // (none when empty). F6 modify and F9 text export are offered only where
    // set; then the cancel restores through the modify command.
    QString idTable;
    bool offersModify = false;
    bool offersExport = false;
    // Edit mode shows only "F10 Annulla" and "F12 Salva" on the key bar; or
    // leaves the bar alone and shows the top-level "&Annulla  (F10)" and
    // "&Salva   (F12)" instead.
    bool editModeTogglesPanels = true;
    // The position label a confirmed cancel writes.
    PositionFormat cancelFormat = PositionFormat::F1HelpPrefix;

    // The search: the column whose beginning is compared, the input box's
    // prompt, and a notice shown before the search and the find next.
    QString searchColumn;
    QString searchPrompt;
    bool searchNotice = false;

    // The program named in the subject of the mail to the maintainer (whose
    // address is a setting of the context).
    QString programName = QStringLiteral("Orvia");
};

} // namespace orvia
