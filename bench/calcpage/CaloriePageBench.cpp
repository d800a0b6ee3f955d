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

// The same bytes written into a file and synced to the disk: what any writer
// of this page must at least wait for.
double writeAndSync(const QByteArray &path, const QByteArray &bytes)
{
    const orvia::bench::Stopwatch watch;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size() || ::fsync(fd) != 0)
        throw std::runtime_error("cannot write " + path.toStdString());
    ::close(fd);
    return watch.seconds();
}

// The menu command's write against the plain write of the bytes it leaves.
void BM_WriteFullPageAgainstPlainWrite(benchmark::State &state)
{
    PageFolder page;
    page.write();
    QFile written(page.folder.path(orvia::caloriePagePath));
    if (!written.open(QIODevice::ReadOnly))
        throw std::runtime_error("the page was not written");
    const QByteArray bytes = written.readAll();
    const QByteArray plainPath =
        QFile::encodeName(QDir(page.dir.path()).filePath(QStringLiteral("Documenti/plain.html")));
    orvia::bench::timeSideBySide(
        state,
        [&] {
            const orvia::bench::Stopwatch watch;
            benchmark::DoNotOptimize(page.write());
            return watch.seconds();
        },
        [&] { return writeAndSync(plainPath, bytes); });
}
BENCHMARK(BM_WriteFullPageAgainstPlainWrite)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
