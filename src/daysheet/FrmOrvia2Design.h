#pragma once

#include "recordform/RecordFormConfig.h"

#include <QString>

namespace orvia {

// The diet sheet's design: its template settings, menus and hidden
// function-key bar.
namespace FrmOrvia2Design {

inline const QString WindowName = QStringLiteral("FrmOrvia2");
inline const QString Caption = QStringLiteral("Orvia (Ingredienti che compongono il piatto) Della orvia giornaliera");

RecordFormConfig config();

} // namespace FrmOrvia2Design

} // namespace orvia
