#pragma once

#include <QString>
#include <QStringList>

namespace orvia::platform {
class Dialogs;
class Launcher;
class ProgramFolder;
} // namespace orvia::platform

namespace orvia {

// Where both calorie pages are written, under the program folder; each
// writing replaces whichever page was there.
inline const QString caloriePagePath = QStringLiteral("Documenti/Orvia.html");

// The lines of the calorie calculator page as the file holds them, closing
// blanks included, CR LF left out: the head and its script, the introduction,
// the daily-need calculator, the meal diary with its 22 food lists and the day
// results. Every line ends with one blank of its own.
QStringList fullPageLines();

// The short page: head and script, the daily-need calculator alone and a
// closing heading, 306 lines. Its lines end with two blanks, except the kcal
// box, the "Proteine" caption and the form's end, which end with one.
QStringList shortPageLines();

// Writes the page into Documenti under the folder in one piece, then opens it
// in the browser. A page that cannot be written (no Documenti folder, a
// refused write) is reported in a critical box, the page already there stays
// as it was and nothing is opened; a browser that cannot be started is
// reported too. Returns whether the page was written.
bool writeFullPage(const platform::ProgramFolder &folder, platform::Launcher &launcher,
                   platform::Dialogs &dialogs);
bool writeShortPage(const platform::ProgramFolder &folder, platform::Launcher &launcher,
                    platform::Dialogs &dialogs);

} // namespace orvia
