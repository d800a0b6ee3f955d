#include "menugen/CheckLog.h"

#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"
#include "platform/Val.h"

#include <QFileInfo>

namespace orvia::CheckLog {

using platform::TextFile;

MenuSettings read(const platform::ProgramFolder &folder)
{
    MenuSettings settings;
    const QString path = folder.path(FileName);
    // With no file, the defaults stand: no course ticked and the switch off.
    if (!QFileInfo::exists(path))
        return settings;
    const QStringList lines = TextFile::readLines(path);
    settings.lunch = courseFromCode(Meal::Lunch, TextFile::line(lines, 1));
    settings.dinner = courseFromCode(Meal::Dinner, TextFile::line(lines, 2));
    // " 1" reads as 1.0 and turns the switch on; " 0", an empty line or any other number leaves it
    // off.
    settings.synchronise = platform::Val(TextFile::line(lines, 3)) == 1.0;
    return settings;
}

void write(const platform::ProgramFolder &folder, const MenuSettings &settings)
{
    TextFile::writeLines(folder.path(FileName),
                         {courseCode(Meal::Lunch, settings.lunch), courseCode(Meal::Dinner, settings.dinner),
                          settings.synchronise ? QStringLiteral(" 1") : QStringLiteral(" 0")});
}

} // namespace orvia::CheckLog
