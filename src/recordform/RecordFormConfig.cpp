/*
 * Builds the function-key bar and the closing top menus shared by the data-form windows. Each call
 * returns a new vector, so callers may change their copy freely.
 */
#include "recordform/RecordFormConfig.h"

namespace orvia {

std::vector<PanelSpec> keyBarPanels(bool withModifyAndExit)
{
    // "F10 Annulla" and "F12 Salva" start hidden; the other five panels show at opening.
    std::vector<PanelSpec> panels = {
        {QStringLiteral("F5 New"), QStringLiteral("Aggiunge un Nuovo Record ")},
        {QStringLiteral("F4 Ricerca"), QStringLiteral("Ricerca")},
        {QStringLiteral("F7 Ric.Successiva"), QStringLiteral("Ricerca Successiva")},
        {QStringLiteral("F3 Cancella"), QStringLiteral("Cancella il Record corrente")},
        {QStringLiteral("F10 Annulla"), QStringLiteral("Annulla le modifiche"), false},
        {QStringLiteral("Griglia"), QStringLiteral("Mostra tutti i campi della tabella ")},
        {QStringLiteral("F12 Salva"), QStringLiteral("Salva le modifiche apportate"), false},
    };
    // Inserting at begin() + 1 puts "F6 Modifica" right after "F5 New", and "F11 Esci" goes last,
    // giving nine panels instead of seven.
    if (withModifyAndExit) {
        panels.insert(panels.begin() + 1,
                      {QStringLiteral("F6 Modifica"), QStringLiteral("Modifica il contenuto di un Record")});
        panels.push_back({QStringLiteral("F11 Esci"), QStringLiteral("Esce dalla procedura")});
    }
    return panels;
}

std::vector<MenuItemSpec> templateClosingMenus(std::vector<MenuItemSpec> lastItems)
{
    std::vector<MenuItemSpec> menus = {
        {QStringLiteral("MnuAnnulla"), QStringLiteral("&Annulla  (F10)"), {}, false},
        {QStringLiteral("MnuSalva"), QStringLiteral("&Salva   (F12)"), {}, false},
    };
    // The caller's items are moved, not copied, so they sit between "&Salva" and "&Esci"; an empty
    // list leaves Salva followed directly by Esci.
    for (MenuItemSpec &item : lastItems)
        menus.push_back(std::move(item));
    menus.push_back({QStringLiteral("MnuEsci"), QStringLiteral("&Esci  ")});
    // The last menu holds "MnuAnnulla2" and "MnuSalva2", which carry the F10 and F12 captions.
    menus.push_back({QStringLiteral("MnuNascosto"), QStringLiteral("."), {}, true, false,
                     {
                         {QStringLiteral("MnuAnnulla2"), QStringLiteral("&Annulla  (F10)")},
                         {QStringLiteral("MnuSalva2"), QStringLiteral("&Salva   (F12)")},
                     }});
    return menus;
}

} // namespace orvia
