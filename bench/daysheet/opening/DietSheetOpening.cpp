// The diet sheet's first opening in a process of its own: the program is
// started on the main database of the folder given, up to its main window
// painted on the screen; then the sheet is opened from the main window's menu
// and timed up to its first paint. Prints the seconds and the minor page
// faults of the opening (see bench::printMeasure) and ends at once; fails
// when the sheet opened at another size than its baseline's window.
//   diet_sheet_opening <database folder> <today as yyyy-MM-dd>
#include "app/Menu.h"
#include "daysheet/FrmOrvia2.h"
#include "support/ChildProcess.h"
#include "support/FirstPaint.h"
#include "support/RunningProgram.h"
#include "SheetSize.h"

#include <QApplication>
#include <QDate>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc != 3)
        return EXIT_FAILURE;
    QApplication app(argc, argv);
    orvia::bench::RunningProgram program(QString::fromLocal8Bit(argv[1]),
                                         QDate::fromString(QString::fromLatin1(argv[2]), Qt::ISODate));
    if (!orvia::bench::showUntilPainted(orvia::Menu::ref(program.ctx)))
        return EXIT_FAILURE;
    const double faults = orvia::bench::minorFaults();
    const double seconds = program.runMenuCommand("mnucalcolaOrvia");
    // The baseline paints a window of the size the sheet had.
    const auto *sheet = program.services.forms.existing<orvia::FrmOrvia2>();
    if (!sheet || sheet->size() != orvia::bench::DietSheetSize)
        return EXIT_FAILURE;
    orvia::bench::printMeasure({seconds, orvia::bench::minorFaults() - faults});
    // Nothing of the teardown is measured.
    std::_Exit(EXIT_SUCCESS);
}
