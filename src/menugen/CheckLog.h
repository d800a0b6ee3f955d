#pragma once

#include "menugen/Course.h"

#include <QString>

namespace orvia {

namespace platform {
class ProgramFolder;
}

// The generation settings that survive between runs: the course of each meal
// and the synchronise-after-generation switch.
struct MenuSettings
{
    Course lunch = Course::None;
    Course dinner = Course::None;
    bool synchronise = false;

    bool operator==(const MenuSettings &) const = default;
};

// `Check.log` in the program folder: three lines read and written by position
// (lunch code, dinner code, the switch as " 1" or " 0").
namespace CheckLog {

inline const QString FileName = QStringLiteral("Check.log");

// The settings the file holds. A missing file, a short one or lines without a
// known code leave the courses unticked and the switch off; only a third line
// whose numeric value is exactly 1 turns the switch on. Throws
// platform::FileError when the file exists but cannot be read.
MenuSettings read(const platform::ProgramFolder &folder);

// Rewrites the whole file; when writing fails (platform::FileError) the old
// file stays as it was.
void write(const platform::ProgramFolder &folder, const MenuSettings &settings);

} // namespace CheckLog

} // namespace orvia
