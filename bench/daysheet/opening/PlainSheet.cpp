// The baseline of the diet sheet's opening: the plainest Qt program showing
// what the sheet shows at its opening. Like the program, it first shows a
// main window; then, timed up to its first paint, it reads the day texts of
// the day list and the day's rows through the engine's own interface on a
// connection opened beforehand as the program opens its own, and shows them
// in a window of the sheet's size, so that as many pixels are painted: an
// editable combo of the days and a table of the rows. Prints the seconds and
// the minor page faults of that stretch (see bench::printMeasure) and ends at
// once.
//   plain_sheet <database file> <day text>
#include "support/ChildProcess.h"
#include "support/FirstPaint.h"
#include "support/RawDatabase.h"
#include "SheetSize.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QStringListModel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cstdlib>
#include <exception>

namespace {

QString columnText(sqlite3_stmt *statement, int column)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(statement, column)) : QString();
}

QStringList dayTexts(sqlite3 *db)
{
    QStringList days;
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT datainserimento FROM MydataDB", -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW)
        days.append(columnText(statement, 0));
    sqlite3_finalize(statement);
    return days;
}

void fillWithTheDay(QTableWidget &table, sqlite3 *db, const QByteArray &day)
{
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM SchedaPranzo WHERE dataInserimento = ? ORDER BY ID", -1, &statement,
                       nullptr);
    sqlite3_bind_text(statement, 1, day.constData(), int(day.size()), SQLITE_STATIC);
    const int columns = sqlite3_column_count(statement);
    table.setColumnCount(columns);
    QStringList headers;
    for (int c = 0; c < columns; ++c)
        headers << QString::fromUtf8(sqlite3_column_name(statement, c));
    table.setHorizontalHeaderLabels(headers);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const int row = table.rowCount();
        table.insertRow(row);
        for (int c = 0; c < columns; ++c)
            table.setItem(row, c, new QTableWidgetItem(columnText(statement, c)));
    }
    sqlite3_finalize(statement);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3)
        return EXIT_FAILURE;
    QApplication app(argc, argv);
    QMainWindow main;
    main.setWindowTitle(QStringLiteral("Finestra"));
    main.menuBar()->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("Esci"));
    main.setCentralWidget(new QLabel(QStringLiteral("Benvenuto")));
    main.statusBar()->showMessage(QStringLiteral("Pronto"));
    if (!orvia::bench::showUntilPainted(main))
        return EXIT_FAILURE;
    sqlite3 *db = nullptr;
    try {
        db = orvia::bench::openAsTheProgram(QString::fromLocal8Bit(argv[1]));
    } catch (const std::exception &) {
        return EXIT_FAILURE;
    }

    const double faults = orvia::bench::minorFaults();
    const orvia::bench::Stopwatch watch;
    QDialog sheet(&main);
    sheet.resize(orvia::bench::DietSheetSize);
    auto *layout = new QVBoxLayout(&sheet);
    auto *days = new QComboBox(&sheet);
    days->setEditable(true);
    // Sized for a day text, not by measuring every day.
    days->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    days->setMinimumContentsLength(10);
    days->setModel(new QStringListModel(dayTexts(db), days));
    days->setCurrentText(QString::fromUtf8(argv[2]));
    auto *rows = new QTableWidget(&sheet);
    fillWithTheDay(*rows, db, QByteArray(argv[2]));
    layout->addWidget(days);
    layout->addWidget(rows);
    if (!orvia::bench::showUntilPainted(sheet))
        return EXIT_FAILURE;
    orvia::bench::printMeasure({watch.seconds(), orvia::bench::minorFaults() - faults});
    std::_Exit(EXIT_SUCCESS);
}
