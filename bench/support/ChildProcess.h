#pragma once

#include "support/SideBySide.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace orvia::bench {

// A program beside this benchmark in bin/.
inline std::string besideThisBenchmark(const char *name)
{
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    return QFile::encodeName(QDir(QFileInfo(self.symLinkTarget()).path()).filePath(QString::fromUtf8(name)))
        .toStdString();
}

// The environment of this run with the additions; a run without a display
// draws offscreen.
inline std::vector<std::string> childEnvironment(const QProcessEnvironment &additions)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(additions);
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")) && !environment.contains(QStringLiteral("DISPLAY"))
        && !environment.contains(QStringLiteral("WAYLAND_DISPLAY")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    std::vector<std::string> entries;
    for (const QString &entry : environment.toStringList())
        entries.push_back(entry.toStdString());
    return entries;
}

// A program run to its end as a process of its own.
struct ChildRun
{
    // From the start to the end, with the minor page faults of the whole run.
    Measure whole;
    // What it wrote on its standard output.
    std::string output;
};

// Starts the program with its arguments, waits for its end and answers the
// run; its errors are dropped. Throws when it does not start, fails or is
// still running after a minute.
inline ChildRun runChild(const std::string &program, const std::vector<std::string> &arguments,
                         const std::vector<std::string> &environment)
{
    constexpr int patienceMs = 60000;
    std::vector<char *> argv{const_cast<char *>(program.c_str())};
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char *> envp;
    for (const std::string &entry : environment)
        envp.push_back(const_cast<char *>(entry.c_str()));
    envp.push_back(nullptr);
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipe for " + program);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    const Stopwatch watch;
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    if (spawned != 0) {
        close(output[0]);
        throw std::runtime_error("cannot start " + program);
    }
    const int pidfd = int(syscall(SYS_pidfd_open, pid, 0));
    pollfd ended{pidfd, POLLIN, 0};
    const bool inTime = pidfd >= 0 && poll(&ended, 1, patienceMs) == 1;
    ChildRun run;
    run.whole.seconds = watch.seconds();
    if (pidfd >= 0)
        close(pidfd);
    if (!inTime)
        kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.whole.minorFaults = double(usage.ru_minflt);
    char buffer[4096];
    for (ssize_t got; (got = read(output[0], buffer, sizeof buffer)) > 0;)
        run.output.append(buffer, size_t(got));
    close(output[0]);
    if (!inTime)
        throw std::runtime_error(program + " was still running after a minute");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(program + " failed");
    return run;
}

// Writes on the standard output what a program timed of itself, for the
// benchmark that started it (see reportedMeasure).
inline void printMeasure(const Measure &measure)
{
    std::printf("%.9f %.0f\n", measure.seconds, measure.minorFaults);
    std::fflush(stdout);
}

// What a program started by runChild timed of itself and printed.
inline Measure reportedMeasure(const ChildRun &run)
{
    std::istringstream line(run.output);
    Measure measure;
    if (!(line >> measure.seconds >> measure.minorFaults))
        throw std::runtime_error("no figure in the output: " + run.output);
    return measure;
}

} // namespace orvia::bench
