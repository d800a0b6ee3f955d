#pragma once

#include <QString>
#include <QStringList>

namespace orvia::platform {
class ProgramFolder;
}

// The local calorie calculator page HTML/Calorie.html, which the household
// profile window opens when the switch file INI/Calorie.ini is present.
namespace orvia::PaginaCalorie {

inline const QString Percorso = QStringLiteral("HTML/Calorie.html");

// The lines of the page: a form for sex, age, height, weight and activity
// that computes the daily need with the same equation as the profile window.
QStringList righe();

// The page's path, writing the page first when it is missing (it is never
// overwritten). Throws platform::FileError.
QString assicura(const platform::ProgramFolder &folder);

} // namespace orvia::PaginaCalorie
