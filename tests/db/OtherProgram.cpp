#include "OtherProgram.h"

#include <gtest/gtest.h>

namespace orvia::db::testing {

namespace {

constexpr int longestWaitMs = 30000;

QString openingArgument(OtherProgram::Opening opening)
{
    switch (opening) {
    case OtherProgram::Opening::AsOrvia:
        return QStringLiteral("orvia");
    case OtherProgram::Opening::WithTheLog:
        return QStringLiteral("wal");
    case OtherProgram::Opening::WithNothing:
        return QStringLiteral("plain");
    }
    return {};
}

} // namespace

OtherProgram::OtherProgram(Opening opening, const QString &path)
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(ORVIA_STORING_PROGRAM), {openingArgument(opening), path});
    EXPECT_TRUE(m_process.waitForStarted(longestWaitMs)) << m_process.errorString().toStdString();
    const QString opened = answer();
    EXPECT_EQ(opened, QStringLiteral("opened")) << "the other program on " << path.toStdString();
}

OtherProgram::~OtherProgram()
{
    if (m_process.state() != QProcess::NotRunning)
        close();
}

QString OtherProgram::answer()
{
    while (!m_process.canReadLine()) {
        if (m_process.state() == QProcess::NotRunning || !m_process.waitForReadyRead(longestWaitMs)) {
            ADD_FAILURE() << "the other program gave no answer";
            return {};
        }
    }
    return QString::fromUtf8(m_process.readLine()).trimmed();
}

QString OtherProgram::ask(const QString &command)
{
    m_process.write((command + QLatin1Char('\n')).toUtf8());
    return answer();
}

void OtherProgram::close()
{
    EXPECT_EQ(ask(QStringLiteral("close")), QStringLiteral("closed"));
    m_process.closeWriteChannel();
    EXPECT_TRUE(m_process.waitForFinished(longestWaitMs));
    EXPECT_EQ(m_process.exitCode(), 0);
}

} // namespace orvia::db::testing
