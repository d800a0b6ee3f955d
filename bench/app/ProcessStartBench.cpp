// The start a user waits for: the program started as a process of its own,
// as the run command starts it (the paths file and the household profile in
// place, so straight to the main window), until the main window has painted
// itself; side by side with a minimal Qt Widgets window built with the
// project, the plainest program that shows a window.
#include "TenYearsOfHistory.h"

#include "fixtures/FixtureDb.h"
#include "platform/ProgramFolder.h"
#include "support/RunningProgram.h"
#include "support/SideBySide.h"

#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace orvia {
namespace {

constexpr int patienceMs = 60000;

// A program beside this benchmark in bin/.
std::string besideThisBenchmark(const char *name)
{
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    return QFile::encodeName(QDir(QFileInfo(self.symLinkTarget()).path()).filePath(QString::fromUtf8(name)))
        .toStdString();
}

// The environment of this run with the program folder under dataHome and
// the end after the first paint; a run without a display draws offscreen.
std::vector<std::string> childEnvironment(const QString &dataHome)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    environment.insert(QStringLiteral("ORVIA_EXIT_AFTER_SHOW"), QStringLiteral("1"));
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")) && !environment.contains(QStringLiteral("DISPLAY"))
        && !environment.contains(QStringLiteral("WAYLAND_DISPLAY")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    std::vector<std::string> entries;
    for (const QString &entry : environment.toStringList())
        entries.push_back(entry.toStdString());
    return entries;
}

// Starts the program, waits for its end and answers the seconds from the
// start to the end; its output is dropped. Throws when it does not start,
// fails or is still running after a minute.
double timeProcess(const std::string &program, const std::vector<std::string> &environment)
{
    std::vector<char *> argv{const_cast<char *>(program.c_str()), nullptr};
    std::vector<char *> envp;
    for (const std::string &entry : environment)
        envp.push_back(const_cast<char *>(entry.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    const bench::Stopwatch watch;
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        throw std::runtime_error("cannot start " + program);
    const int pidfd = int(syscall(SYS_pidfd_open, pid, 0));
    pollfd ended{pidfd, POLLIN, 0};
    const bool inTime = pidfd >= 0 && poll(&ended, 1, patienceMs) == 1;
    const double seconds = watch.seconds();
    if (pidfd >= 0)
        close(pidfd);
    if (!inTime)
        kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!inTime)
        throw std::runtime_error(program + " was still running after a minute");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(program + " failed");
    return seconds;
}

void BM_StartAsAProcessAgainstMinimalQtWindow(benchmark::State &state)
{
    QTemporaryDir dataHome;
    const platform::ProgramFolder folder(QDir(dataHome.path()).filePath(QStringLiteral("orvia")));
    QDir().mkpath(folder.root());
    bench::writePathsAndProfile(folder, tenYearsOfHistory().folder());
    const std::vector<std::string> environment = childEnvironment(dataHome.path());
    const std::string program = besideThisBenchmark("orvia");
    const std::string baseline = besideThisBenchmark("minimal_qt_window");
    try {
        // The first start copies the delivered files into the program folder.
        timeProcess(program, environment);
        timeProcess(baseline, environment);
        bench::timeSideBySide(
            state, [&] { return timeProcess(program, environment); },
            [&] { return timeProcess(baseline, environment); });
    } catch (const std::exception &error) {
        state.SkipWithError(error.what());
    }
}
BENCHMARK(BM_StartAsAProcessAgainstMinimalQtWindow)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace orvia
