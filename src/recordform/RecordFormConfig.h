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
};

} // namespace orvia
