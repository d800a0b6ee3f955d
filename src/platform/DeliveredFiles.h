#pragma once

#include "platform/ProgramFolder.h"

#include <QString>
#include <QStringList>

// The files delivered with the program (starter database, pages, pictures),
// copied into the program folder when missing and never overwritten.
namespace orvia::platform::DeliveredFiles {

// applicationDirPath() + "/../share/orvia".
QString shareDir();

// Copies every file under shareDir whose counterpart (found without regard to
// letter case) is missing from the program folder; leaves out chart.js and
// never creates Documenti. Answers the relative paths copied. Throws FileError.
QStringList deliver(const QString &shareDir, const ProgramFolder &folder);

// Copies shareDir/chart.js into the existing Documenti folder when missing
// there; answers whether it copied. Throws FileError.
bool deliverChartJs(const QString &shareDir, const ProgramFolder &folder);

} // namespace orvia::platform::DeliveredFiles
