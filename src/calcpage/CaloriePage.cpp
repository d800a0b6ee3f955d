/*
 * Builds the two calorie calculator pages from their shared parts and writes either one to the
 * same file. Each page is assembled once, on its first use, into a static list, and every line
 * gets its closing blank there. writeFullPage and writeShortPage then hand that list to
 * writeAndOpen, which writes the file and opens it only when the write succeeded.
 */
#include "calcpage/CaloriePage.h"

#include "calcpage/DailyNeedForm.h"
#include "calcpage/DayResults.h"
#include "calcpage/MealTables.h"
#include "calcpage/PageFrame.h"
#include "calcpage/PageScript.h"
#include "platform/Dialogs.h"
#include "platform/FileError.h"
#include "platform/LauncherNotice.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"

namespace orvia {

namespace {

// Lines of the short page that keep the single closing blank of the full page.
constexpr int shortKcalBoxLine = 289;
constexpr int shortProteinCaptionLine = 292;
constexpr int shortFormEndLine = 303;

const QString pageBoxTitle = QStringLiteral("Pagina HTML per Orvia");

bool writeAndOpen(const QStringList &lines, const platform::ProgramFolder &folder,
                  platform::Launcher &launcher, platform::Dialogs &dialogs)
{
    const QString path = folder.path(caloriePagePath);
    // On a failed write the box shows the error's own message and the function returns before
    // anything is opened.
    try {
        platform::TextFile::writeLines(path, lines);
    } catch (const platform::FileError &error) {
        dialogs.messageBox({QStringLiteral("Non è stato possibile scrivere la pagina.\n") + error.message(),
                            pageBoxTitle, platform::Icon::Critical});
        return false;
    }
    platform::openOrTell(launcher, dialogs, path, platform::OpenAs::Document);
    return true;
}

} // namespace

// Both pages are fixed text, built once and shared by every writing.
QStringList fullPageLines()
{
    // The lambda runs on the first call only; every later call returns the same list.
    static const QStringList page = [] {
        QStringList lines = pageHeadLines();
        lines << pageScriptLines();
        lines << bodyStartLines(PageForm::Full);
        lines << dailyNeedFormLines(PageForm::Full);
        lines << mealDiaryLines();
        lines << dayResultsLines();
        for (QString &line : lines)
            line += QLatin1Char(' ');
        return lines;
    }();
    return page;
}

QStringList shortPageLines()
{
    static const QStringList page = [] {
        QStringList lines = pageHeadLines();
        lines << pageScriptLines();
        lines << bodyStartLines(PageForm::Short);
        lines << dailyNeedFormLines(PageForm::Short);
        lines << shortPageEndLines();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const qsizetype number = i + 1;
            const bool single =
                number == shortKcalBoxLine || number == shortProteinCaptionLine || number == shortFormEndLine;
            lines[i] += single ? QStringLiteral(" ") : QStringLiteral("  ");
        }
        return lines;
    }();
    return page;
}

bool writeFullPage(const platform::ProgramFolder &folder, platform::Launcher &launcher,
                   platform::Dialogs &dialogs)
{
    return writeAndOpen(fullPageLines(), folder, launcher, dialogs);
}

bool writeShortPage(const platform::ProgramFolder &folder, platform::Launcher &launcher,
                    platform::Dialogs &dialogs)
{
    return writeAndOpen(shortPageLines(), folder, launcher, dialogs);
}

} // namespace orvia
