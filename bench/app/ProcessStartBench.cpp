// The start a user waits for: the program started as a process of its own,
// as the run command starts it (the paths file and the household profile in
// place, so straight to the main window), until the main window has painted
// itself; side by side with a minimal Qt Widgets window built with the
// project, the plainest program that shows a window.
#include "TenYearsOfHistory.h"

#include "fixtures/FixtureDb.h"
#include "platform/ProgramFolder.h"
#include "support/ChildProcess.h"
#include "support/RunningProgram.h"
#include "support/SideBySide.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace orvia {
namespace {

void BM_StartAsAProcessAgainstMinimalQtWindow(benchmark::State &state)
{
    QTemporaryDir dataHome;
    const platform::ProgramFolder folder(QDir(dataHome.path()).filePath(QStringLiteral("orvia")));
    QDir().mkpath(folder.root());
    bench::writePathsAndProfile(folder, tenYearsOfHistory().folder());
    // The program folder under the data folder, and the end after the first paint.
    QProcessEnvironment additions;
    additions.insert(QStringLiteral("XDG_DATA_HOME"), dataHome.path());
    additions.insert(QStringLiteral("ORVIA_EXIT_AFTER_SHOW"), QStringLiteral("1"));
    const std::vector<std::string> environment = bench::childEnvironment(additions);
    const std::string program = bench::besideThisBenchmark("orvia");
    const std::string baseline = bench::besideThisBenchmark("minimal_qt_window");
    const auto start = [&](const std::string &which) { return bench::runChild(which, {}, environment).whole; };
    try {
        // The first start copies the delivered files into the program folder.
        start(program);
        start(baseline);
        bench::timeSideBySide(
            state, [&] { return start(program); }, [&] { return start(baseline); });
    } catch (const std::exception &error) {
        state.SkipWithError(error.what());
    }
}
BENCHMARK(BM_StartAsAProcessAgainstMinimalQtWindow)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace orvia
