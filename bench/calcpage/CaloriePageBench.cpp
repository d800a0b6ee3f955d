#include "calcpage/CaloriePage.h"
#include "platform/Dialogs.h"
#include "platform/Launcher.h"
#include "platform/ProgramFolder.h"

#include "support/SideBySide.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <optional>
#include <vector>
#include <stdexcept>
#include <unistd.h>

namespace {

// Opens nothing: the benchmark measures building and writing the page.
class NoLauncher : public orvia::platform::Launcher
{
public:
    void openText(const QString &, Outcome) override {}
    void openDocument(const QString &, Outcome) override {}
    bool startCalculator() override { return true; }
    bool openMail(const QString &, const QString &) override { return true; }
};

// A box would mean the write failed: the run stops there.
class NoDialogs : public orvia::platform::Dialogs
{
public:
    int messageBox(const orvia::platform::MessageBoxSpec &boxSpec) override
    {
        throw std::runtime_error(boxSpec.text.toStdString());
    }
    int extendedBox(const orvia::platform::ExtendedBoxSpec &boxSpec) override
    {
        throw std::runtime_error(boxSpec.text.toStdString());
    }
    std::optional<QString> inputBox(const QString &, const QString &, const QString &, bool, QWidget *) override
    {
        return std::nullopt;
    }
    QString openFile(const QString &, const QString &, const QString &, QWidget *) override { return {}; }
};

// A program folder with its Documenti folder, and services that open nothing.
struct PageFolder
{
    PageFolder() { QDir(dir.path()).mkdir(QStringLiteral("Documenti")); }
    bool write() { return orvia::writeFullPage(folder, launcher, dialogs); }

    QTemporaryDir dir;
    const orvia::platform::ProgramFolder folder{dir.path()};
    NoLauncher launcher;
    NoDialogs dialogs;
};

// The menu command's whole work: the lines, their encoding and the atomic
// write of Documenti/Orvia.html; should stay well under 10 ms.
void writeFullPage(benchmark::State &state)
{
    PageFolder page;
    const orvia::bench::PageFaults faults(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(page.write());
}
BENCHMARK(writeFullPage)->Unit(benchmark::kMillisecond);

// The plainest atomic replacement of a file, the write the page's writer
// makes: the bytes into a new file beside it, their data synced to the disk,
// then the new file renamed over the old one.
double writeAtomically(const QByteArray &path, const QByteArray &bytes)
{
    const orvia::bench::Stopwatch watch;
    const QByteArray temporary = path + ".new";
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size() || ::fdatasync(fd) != 0)
        throw std::runtime_error("cannot write " + temporary.toStdString());
    ::close(fd);
    if (::rename(temporary.constData(), path.constData()) != 0)
        throw std::runtime_error("cannot rename " + temporary.toStdString());
    return watch.seconds();
}

// The same bytes written over the file in place and synced: quicker, but a
// crash midway leaves half a page.
double writeInPlace(const QByteArray &path, const QByteArray &bytes)
{
    const orvia::bench::Stopwatch watch;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size() || ::fsync(fd) != 0)
        throw std::runtime_error("cannot write " + path.toStdString());
    ::close(fd);
    return watch.seconds();
}

// The menu command's write of Documenti/Orvia.html against the plainest
// atomic write of the bytes it leaves (the baseline), in turn; the write in
// place is timed beside them for information (plain_write_ms). Every file
// exists before the first timed run, as the page does after its first
// writing.
void BM_WriteFullPageAgainstAtomicWrite(benchmark::State &state)
{
    using orvia::bench::Measure;
    using orvia::bench::measured;
    try {
        PageFolder page;
        page.write();
        QFile written(page.folder.path(orvia::caloriePagePath));
        if (!written.open(QIODevice::ReadOnly))
            throw std::runtime_error("the page was not written");
        const QByteArray bytes = written.readAll();
        const auto beside = [&](const char *name) {
            return QFile::encodeName(QDir(page.dir.path()).filePath(QStringLiteral("Documenti/") + QLatin1String(name)));
        };
        const QByteArray atomicPath = beside("atomica.html");
        const QByteArray plainPath = beside("semplice.html");
        writeAtomically(atomicPath, bytes);
        writeInPlace(plainPath, bytes);
        std::vector<Measure> program;
        std::vector<Measure> atomic;
        std::vector<Measure> plain;
        for (auto _ : state) {
            atomic.push_back(measured([&] { return writeAtomically(atomicPath, bytes); }));
            program.push_back(measured([&] {
                const orvia::bench::Stopwatch watch;
                if (!page.write())
                    throw std::runtime_error("the page was not written");
                return watch.seconds();
            }));
            plain.push_back(measured([&] { return writeInPlace(plainPath, bytes); }));
            state.SetIterationTime(program.back().seconds);
        }
        orvia::bench::countMedians(state, program, "ms", "minflt");
        orvia::bench::countMedians(state, atomic, "baseline_ms", "baseline_minflt");
        orvia::bench::countMedians(state, plain, "plain_write_ms", "plain_write_minflt");
        state.counters["ratio"] = state.counters["ms"] / state.counters["baseline_ms"];
    } catch (const std::exception &error) {
        state.SkipWithError(error.what());
    }
}
BENCHMARK(BM_WriteFullPageAgainstAtomicWrite)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
