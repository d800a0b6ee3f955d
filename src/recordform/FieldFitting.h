#pragma once

#include "recordform/FieldTable.h"

#include <QString>
#include <vector>

namespace orvia {

// "d/M/yyyy" or "d/M/yy", optionally followed by a blank and "H:mm" or
// "H:mm:ss", naming a real day and time.
bool readsAsDate(const QString &text);

// Whether a text of digits, points and commas (or empty) fits a column of
// the ADO type: SHORT, LONG and BYTE whole numbers in their range, SINGLE
// and DOUBLE one decimal mark and finite, CURRENCY in its range, YESNO 0, 1
// or -1, DATETIME a date; other types take any text.
bool numericFits(int adoType, const QString &text);

// A bound text box as the fitting sees it: its index, the column it shows,
// what it holds and the real ADO type of that column.
struct FitBox
{
    int index = 0;
    QString dataField;
    QString text;
    int columnType = 0;
};

// A box whose text was cut to the column's size, with its new maximum length.
struct FitCut
{
    int index = 0;
    QString text;
    int maxLength = 0;
};

// How a fitting walk ended: every box fits (save the record), a box stops it
// with the "Dati eccessivi" notice, or it gives up because there is nothing
// to fit against.
struct FitResult
{
    enum class Outcome { Fitted, Stopped, GaveUp };
    Outcome outcome = Outcome::Fitted;
    std::vector<FitCut> cuts; // made before the walk ended, in box order
    int boxIndex = -1;        // the box that stopped the walk or that it gave up at
    int icon = -1;            // the notice's icon when stopped: 7 or 36
};

// The walk of the field fitting over the boxes in index order. Without a
// field table it gives up at the first box. Texts of digits, points and
// commas (`SoloCifre`) go through numericFits, every other text (and any
// text of a text or memo column) through the length rule.
FitResult fitFields(const FieldTable *table, const std::vector<FitBox> &boxes);

// The notices of the fitting.
namespace FitNotice {
inline const QString ExcessTitle = QStringLiteral("Dati eccessivi");
inline const QString ExcessText = QStringLiteral(
    "Controllare il valore immesso, in quanto eccede, sui valori massimi consentiti, per questo tipo di campo");
inline const QString GiveUpTitle = QStringLiteral("Dati Incongruenti! Mi arrendo.");
inline const QString GiveUpText = QStringLiteral("I Dati inseriti sono talmente Incongruenti da non essere sistemati!");
inline const QString Button = QStringLiteral("OK!");
inline constexpr int DateIcon = 7;
inline constexpr int NumberIcon = 36;
inline constexpr int GiveUpIcon = 10;
} // namespace FitNotice

} // namespace orvia
