#pragma once

#include "platform/Dialogs.h"

#include <QDate>
#include <QString>
#include <optional>

namespace orvia {

// What the diary's input band holds when "Inserisci" is pressed.
struct WeighingInput
{
    QString dateText;
    int member = -1; // 0 or 1; -1 when no member option is selected
    QString weightText;
};

// A weighing ready to be stored.
struct NewWeighing
{
    QDate day;
    int member = 0;
    double weight = 0;
};

// Either the weighing or the box that refuses the input.
struct WeighingCheck
{
    std::optional<NewWeighing> weighing;
    platform::MessageBoxSpec refusal;
    bool dateRefused = false; // the focus goes back to the date box
};

// Checks the input in the order the user is told about it: the date, the
// member, the weight (blank, then not a positive number).
WeighingCheck checkWeighing(const WeighingInput &input, const QString &nome1, const QString &nome2);

} // namespace orvia
