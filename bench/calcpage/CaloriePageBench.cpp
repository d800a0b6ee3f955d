#include "calcpage/CaloriePage.h"
#include "platform/Dialogs.h"
#include "platform/Launcher.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <optional>
#include <stdexcept>

namespace {

// Opens nothing: the benchmark measures building and writing the page.
class NoLauncher : public orvia::platform::Launcher
{
public:
    bool openText(const QString &) override { return true; }
    bool openDocument(const QString &) override { return true; }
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

// The menu command's whole work: the lines, their encoding and the atomic
// write of Documenti/Orvia.html; should stay well under 10 ms.
void writeFullPage(benchmark::State &state)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("Documenti"));
    const orvia::platform::ProgramFolder folder(dir.path());
    NoLauncher launcher;
    NoDialogs dialogs;
    for (auto _ : state)
        benchmark::DoNotOptimize(orvia::writeFullPage(folder, launcher, dialogs));
}
BENCHMARK(writeFullPage)->Unit(benchmark::kMillisecond);

} // namespace
