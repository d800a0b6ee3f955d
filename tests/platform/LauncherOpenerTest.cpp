// Opening files through the real desktop opener (xdg-open) on a desktop made
// up for the test: its own data and configuration folders, and a handler
// that writes down the arguments it was given.
#include "platform/Launcher.h"
#include "platform/LauncherNotice.h"
#include "platform/testing/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace orvia::platform {
namespace {

using namespace std::chrono_literals;
using testing::BoxMatch;
using testing::ScriptedDialogs;

void writeFile(const QString &path, const QByteArray &bytes, bool executable = false)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
    file.close();
    if (executable)
        file.setPermissions(file.permissions() | QFile::ExeOwner);
}

class RealOpener : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
            GTEST_FAIL() << "xdg-open is missing: install xdg-utils (scripts/setup.sh does)";
        ASSERT_TRUE(dir.isValid());
        for (const char *folder : {"data/applications", "config", "system-data", "system-config", "documents"})
            QDir().mkpath(dir.filePath(QString::fromLatin1(folder)));
        // Stand-ins that answer "cannot" for the opener's last resorts, so
        // that only the handler of this desktop can open a file.
        for (const char *fallback : {"run-mailcap", "mimeopen"})
            writeFile(dir.filePath(QStringLiteral("bin/") + QString::fromLatin1(fallback)), "#!/bin/sh\nexit 1\n",
                      true);
        setEnv("XDG_CURRENT_DESKTOP", "X-Generic");
        setEnv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")));
        setEnv("XDG_DATA_DIRS", dir.filePath(QStringLiteral("system-data")));
        setEnv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")));
        setEnv("XDG_CONFIG_DIRS", dir.filePath(QStringLiteral("system-config")));
        setEnv("DISPLAY", ":0");
        setEnv("BROWSER", "false");
        setEnv("PATH", dir.filePath(QStringLiteral("bin")) + u':' + qEnvironmentVariable("PATH"));
        for (const char *session : {"WAYLAND_DISPLAY", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                                    "GNOME_DESKTOP_SESSION_ID", "MATE_DESKTOP_SESSION_ID", "LXQT_SESSION_CONFIG"})
            setEnv(session, std::nullopt);
    }

    void TearDown() override
    {
        for (const auto &[name, value] : saved) {
            if (value)
                qputenv(name.c_str(), *value);
            else
                qunsetenv(name.c_str());
        }
    }

    void setEnv(const char *name, std::optional<QString> value)
    {
        if (!saved.count(name))
            saved[name] = qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
        if (value)
            qputenv(name, value->toUtf8());
        else
            qunsetenv(name);
    }

    // A handler for text files and pages, the default for both, that writes
    // its arguments one per line and then runs `then`.
    void installHandler(const QByteArray &then = {})
    {
        const QString handler = dir.filePath(QStringLiteral("bin/registra-apertura"));
        writeFile(handler,
                  "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + received().toUtf8() + ".part\"\nmv \""
                      + received().toUtf8() + ".part\" \"" + received().toUtf8() + "\"\n" + then,
                  true);
        writeFile(dir.filePath(QStringLiteral("data/applications/registra-apertura.desktop")),
                  "[Desktop Entry]\nType=Application\nName=Registra apertura\nExec=" + handler.toUtf8()
                      + " %f\nMimeType=text/plain;text/html;\n");
        writeFile(dir.filePath(QStringLiteral("config/mimeapps.list")),
                  "[Default Applications]\ntext/plain=registra-apertura.desktop\n"
                  "text/html=registra-apertura.desktop\n");
    }

    QString received() const { return dir.filePath(QStringLiteral("ricevuto")); }

    // The lines the handler received, once it has written them.
    QStringList receivedLines() const
    {
        if (!QTest::qWaitFor([this] { return QFile::exists(received()); }, 20000))
            return {};
        QFile file(received());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    // A written document in a folder whose name and the file's own hold a
    // blank and an accent, as the day reports' folder and names may.
    QString document(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(QStringLiteral("documents/Menù settimana/") + name);
        writeFile(path, bytes);
        return path;
    }

    QTemporaryDir dir;
    std::map<std::string, std::optional<QByteArray>> saved;
    ScriptedDialogs dialogs;
    // Long enough for the opener's answer on a loaded machine: an opening
    // that fails or whose handler ends at once returns as soon as it ends.
    DesktopLauncher launcher{60s};
};

TEST_F(RealOpener, handlerOfTheDesktop_receivesTheFile_andNoBoxIsShown)
{
    installHandler();
    struct Case
    {
        OpenAs kind;
        QString name;
        QByteArray bytes;
    };
    for (const Case &c : {Case{OpenAs::Text, QStringLiteral("Menù del 15 01.txt"), "Colazione\r\nLatte\r\n"},
                          Case{OpenAs::Document, QStringLiteral("Pagina Orvia.html"),
                               "<!DOCTYPE html>\n<html><head><title>Orvia</title></head><body>x</body></html>\n"}}) {
        SCOPED_TRACE(c.name.toStdString());
        QFile::remove(received());
        const QString path = document(c.name, c.bytes);
        EXPECT_TRUE(openOrTell(launcher, dialogs, path, c.kind));
        EXPECT_EQ(receivedLines(), QStringList{path});
        EXPECT_TRUE(dialogs.records().empty());
    }
}

TEST_F(RealOpener, noHandlerForTheFile_aBoxNamesTheFileAndItsFolder_andTheFileStays)
{
    const QString path = document(QStringLiteral("15012024.txt"), "Colazione\r\n");
    dialogs.expectMessageBox(Answer::Ok, BoxMatch{QStringLiteral("File non aperto"), QStringLiteral("15012024.txt")});

    EXPECT_FALSE(openOrTell(launcher, dialogs, path, OpenAs::Text));

    const testing::BoxRecord &box = dialogs.last();
    EXPECT_EQ(box.text, QStringLiteral("Nessun programma ha potuto aprire il file \"15012024.txt\".\n"
                                       "Il file resta nella cartella:\n")
                            + QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
    EXPECT_EQ(box.icon, Icon::Exclamation);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_FALSE(QFile::exists(received()));
}

// Where the opener runs the handler until the user closes it, the opening
// returns while the handler still runs, and the handler is not stopped.
TEST_F(RealOpener, handlerStillRunningWhenTheWaitEnds_hasOpenedTheFile_andRunsOn)
{
    const QString finished = dir.filePath(QStringLiteral("chiuso"));
    installHandler("sleep 1\ntouch \"" + finished.toUtf8() + "\"\n");
    const QString path = document(QStringLiteral("Peso.html"), "<html><body>peso</body></html>\n");
    DesktopLauncher impatient(50ms);

    EXPECT_TRUE(openOrTell(impatient, dialogs, path, OpenAs::Document));

    EXPECT_EQ(receivedLines(), QStringList{path});
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(finished); }, 20000));
}

} // namespace
} // namespace orvia::platform
