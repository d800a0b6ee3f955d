#include "support/Unprivileged.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>

namespace orvia::test {

namespace {

constexpr auto kUnprivilegedUser = "nobody";
constexpr auto kUnprivilegedGroup = "nogroup";
// The longest the run may take, ten times what the slowest of these tests
// takes under the sanitizers: a test that goes round in a loop instead of
// ending (a start-up that asks again and again what nobody answers) fails
// then, and the run is stopped.
constexpr std::chrono::seconds kLongestRun{60};
// What is shown of the run's output when it fails: its beginning, where the
// first failures are, and its end.
constexpr qsizetype kLinesShownFirst = 200;
constexpr qsizetype kLinesShownLast = 40;

// Whether file permissions bind this process: it holds none of the
// capabilities that pass them by (overriding access checks, reading any
// folder, acting as any file's owner), as an ordinary user does.
bool permissionsBindThisProcess()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return true;
    constexpr quint64 dacOverride = 1u << 1, dacReadSearch = 1u << 2, fowner = 1u << 3;
    // Read whole: the system gives its status files no size.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("CapEff:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) & (dacOverride | dacReadSearch | fowner)) == 0;
    return true;
}

// Whether `nobody` can start this binary and read the source folder the
// tests read their resources from: a clone in a private folder keeps it out.
bool unprivilegedUserReachesTheTests(const QString &binary)
{
    const QString sources = QDir(qEnvironmentVariable("ORVIA_SOURCE_DIR")).filePath(QStringLiteral("resources"));
    return QProcess::execute(QStringLiteral("setpriv"),
                             {QStringLiteral("--reuid=%1").arg(QLatin1String(kUnprivilegedUser)),
                              QStringLiteral("--regid=%1").arg(QLatin1String(kUnprivilegedGroup)),
                              QStringLiteral("--clear-groups"), QStringLiteral("test"), QStringLiteral("-x"), binary,
                              QStringLiteral("-a"), QStringLiteral("-r"), sources, QStringLiteral("-a"),
                              QStringLiteral("-x"), sources})
           == 0;
}

// setpriv's arguments for the run: as `nobody` where it reaches the tests,
// otherwise as this same user without the capabilities that pass permissions
// by, which binds it to the permission bits of the files it owns as well.
QStringList unprivilegedRun(const QString &binary)
{
    if (unprivilegedUserReachesTheTests(binary))
        return {QStringLiteral("--reuid=%1").arg(QLatin1String(kUnprivilegedUser)),
                QStringLiteral("--regid=%1").arg(QLatin1String(kUnprivilegedGroup)), QStringLiteral("--clear-groups")};
    return {QStringLiteral("--bounding-set=-all"), QStringLiteral("--inh-caps=-all")};
}

QString shortened(const QString &output)
{
    const QStringList lines = output.split(QLatin1Char('\n'));
    if (lines.size() <= kLinesShownFirst + kLinesShownLast)
        return output;
    return lines.mid(0, kLinesShownFirst).join(QLatin1Char('\n'))
           + QStringLiteral("\n[... %1 lines left out ...]\n").arg(lines.size() - kLinesShownFirst - kLinesShownLast)
           + lines.mid(lines.size() - kLinesShownLast).join(QLatin1Char('\n'));
}

QString currentTestFilter()
{
    const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
    return QStringLiteral("%1.%2").arg(QString::fromUtf8(info->test_suite_name()),
                                       QString::fromUtf8(info->name()));
}

} // namespace

bool ranAsUnprivilegedUser()
{
    if (permissionsBindThisProcess())
        return false;

    // The scratch home holds QStandardPaths' test folders and anything else
    // the test writes outside its own temporary folders.
    QTemporaryDir home;
    if (!home.isValid() || !QFile::setPermissions(home.path(), QFile::ReadOwner | QFile::WriteOwner
                                                                   | QFile::ExeOwner | QFile::ReadOther
                                                                   | QFile::WriteOther | QFile::ExeOther)) {
        ADD_FAILURE() << "no scratch home for the unprivileged run";
        return true;
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setWorkingDirectory(home.path());
    child.setProcessChannelMode(QProcess::MergedChannels);
    const QString filter = currentTestFilter();
    const QString binary = QCoreApplication::applicationFilePath();
    child.start(QStringLiteral("setpriv"),
                unprivilegedRun(binary) + QStringList{binary, QStringLiteral("--gtest_filter=") + filter});
    if (!child.waitForStarted()) {
        ADD_FAILURE() << "setpriv could not start: " << child.errorString().toStdString();
        return true;
    }
    const bool ended = child.waitForFinished(int(std::chrono::milliseconds(kLongestRun).count()));
    if (!ended) {
        child.kill();
        child.waitForFinished(-1);
    }
    const QString output = QString::fromUtf8(child.readAll());
    if (!ended) {
        ADD_FAILURE() << "the run without the rights that pass file permissions by did not end within "
                      << kLongestRun.count() << " s and was stopped:\n"
                      << shortened(output).toStdString();
        return true;
    }
    // The child must have run this very test to its end: a filter that matched
    // nothing, or a skip, passes with exit status 0 too.
    const bool ranAndPassed = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0
                              && output.contains(QStringLiteral("[       OK ] ") + filter);
    EXPECT_TRUE(ranAndPassed) << "without the rights that pass file permissions by:\n"
                              << shortened(output).toStdString();
    return true;
}

} // namespace orvia::test
