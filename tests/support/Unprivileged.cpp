#include "support/Unprivileged.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace orvia::test {

namespace {

constexpr auto kUnprivilegedUser = "nobody";
constexpr auto kUnprivilegedGroup = "nogroup";

QString currentTestFilter()
{
    const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
    return QStringLiteral("%1.%2").arg(QString::fromUtf8(info->test_suite_name()),
                                       QString::fromUtf8(info->name()));
}

} // namespace

bool ranAsUnprivilegedUser()
{
    if (geteuid() != 0)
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
    child.start(QStringLiteral("setpriv"),
                {QStringLiteral("--reuid=%1").arg(QLatin1String(kUnprivilegedUser)),
                 QStringLiteral("--regid=%1").arg(QLatin1String(kUnprivilegedGroup)),
                 QStringLiteral("--clear-groups"), QCoreApplication::applicationFilePath(),
                 QStringLiteral("--gtest_filter=") + filter});
    if (!child.waitForStarted()) {
        ADD_FAILURE() << "setpriv could not start: " << child.errorString().toStdString();
        return true;
    }
    child.waitForFinished(-1);
    const QString output = QString::fromUtf8(child.readAll());
    // The child must have run this very test to its end: a filter that matched
    // nothing, or a skip, passes with exit status 0 too.
    const bool ranAndPassed = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0
                              && output.contains(QStringLiteral("[       OK ] ") + filter);
    EXPECT_TRUE(ranAndPassed) << "as " << kUnprivilegedUser << " (the test binary and the source folder "
                              << "must be readable by that user):\n"
                              << output.toStdString();
    return true;
}

} // namespace orvia::test
