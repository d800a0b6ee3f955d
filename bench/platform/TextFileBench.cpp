// The program's text files on a page of 2,000 lines, the size of the calorie
// page: encoding to Windows-1252, writing it whole through a save file, and
// reading its lines back.
#include "platform/TextFile.h"
#include "support/PageFaults.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using orvia::platform::TextFile;

namespace {

// Each of the 2,000 rows carries è, ’ and €, so every row needs real conversion when encoded; %1
// fills both spots with the index and %2 with index % 400, so row 401 holds "c401" and "1,5".
QStringList pageLines()
{
    QStringList lines;
    for (int i = 0; i < 2000; ++i)
        lines << QStringLiteral("<tr><td>Caffè d’orzo %1</td><td class=\"kcal\">%2,5</td>"
                                "<td><input type=\"checkbox\" name=\"c%1\"> Più €</td></tr>")
                     .arg(i)
                     .arg(i % 400);
    return lines;
}

void BM_EncodePage(benchmark::State &state)
{
    const QString page = pageLines().join(QStringLiteral("\r\n"));
    // Made after the page is built, so only the loop's faults count; the counter is written when
    // the function returns.
    const orvia::bench::PageFaults faults(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(TextFile::encode(page));
    // page.size() counts UTF-16 code units, not encoded bytes.
    state.SetBytesProcessed(state.iterations() * page.size());
}
BENCHMARK(BM_EncodePage);

void BM_WritePage(benchmark::State &state)
{
    const QStringList lines = pageLines();
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("Orvia.html"));
    const orvia::bench::PageFaults faults(state);
    // Each iteration overwrites the same file.
    for (auto _ : state)
        TextFile::writeLines(path, lines);
}
BENCHMARK(BM_WritePage);

void BM_ReadPage(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("Orvia.html"));
    // Written once before counting starts, so only the reads are measured.
    TextFile::writeLines(path, pageLines());
    const orvia::bench::PageFaults faults(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(TextFile::readLines(path));
}
BENCHMARK(BM_ReadPage);

} // namespace
