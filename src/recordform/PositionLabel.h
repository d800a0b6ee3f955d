#pragma once

#include <QString>

namespace orvia {

// The three texts of the position label: "3\250", "Record: 3\250" and
// "F1 Help     *    Record: 3\250".
enum class PositionFormat { Plain, RecordPrefix, F1HelpPrefix };

// The label for a position within a count in the given format.
QString positionText(PositionFormat format, int position, int count);

// The label after a move: the empty text when the count is below 1, else the
// position in the format.
QString positionLabel(PositionFormat format, int position, int count, const QString &emptyText);

// The empty-recordset notices the navigation and the resize write.
namespace EmptyText {
inline const QString Plain = QStringLiteral("RecordSet Vuoto!!");
inline const QString PlainFirst = QStringLiteral(" RecordSet Vuoto!!");
inline const QString F1Help = QStringLiteral("F1 Help     *    RecordSet Vuoto!!");
} // namespace EmptyText

} // namespace orvia
