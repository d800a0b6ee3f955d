#pragma once

#include "recordform/RecordFormConfig.h"

#include <QString>
#include <QStringList>

namespace orvia {

// The food card's design: its template settings, menus and panels, and the
// columns and captions of its boxes.
namespace FoodCardDesign {

inline const QString WindowName = QStringLiteral("FrmCategorie");

RecordFormConfig config();

// The column of each text box TxtFields(0), (2) .. (39); index 1 is the
// category combo's place and has no box.
QString columnOfBox(int index);
QList<int> boxIndexes();
// The box bound to a column of the food table, or -1.
int boxOfColumn(const QString &column);

// The caption of label LbLabel(i), i = 1 .. 40: the column of box i - 1,
// "TIPO" by the combo and "Parte Edibile".
QString labelCaption(int index);

} // namespace FoodCardDesign

} // namespace orvia
