/*
 * Builds a throwaway desktop in a temporary folder for tests of file opening. The constructor
 * points the XDG folders, PATH and display at it and clears the session variables; setEnv saves
 * each variable's earlier value once, and the destructor restores it. installHandler writes a
 * shell handler, its desktop entry and a mimeapps list that names every handler so far. A test
 * then waits in receivedBy for the file of arguments that the handler writes.
 */
#include "platform/testing/MadeUpDesktop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>

namespace orvia::platform::testing {

namespace {

void writeFile(const QString &path, const QByteArray &bytes, bool executable = false)
{
    // Creates the parent folders first, since handlers and documents go into subfolders that may
    // not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A file that cannot be written ends the whole run, so no test goes on with a desktop missing
    // its files.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    file.close();
    // Scripts are made runnable by their owner so the opener can start them.
    if (executable)
        file.setPermissions(file.permissions() | QFile::ExeOwner);
}

} // namespace

MadeUpDesktop::MadeUpDesktop()
{
    // Only noted: the folders and variables are still set up, and problem() reports it.
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
        m_problem = QStringLiteral("xdg-open is missing: install xdg-utils (scripts/setup.sh does)");
    for (const char *folder : {"data/applications", "config", "system-data", "system-config", "documents"})
        QDir().mkpath(path(QString::fromLatin1(folder)));
    // Stand-ins that answer "cannot" for the opener's last resorts.
    for (const char *fallback : {"run-mailcap", "mimeopen"})
        writeFile(path(QStringLiteral("bin/") + QString::fromLatin1(fallback)), "#!/bin/sh\nexit 1\n", true);
    setEnv("XDG_CURRENT_DESKTOP", QStringLiteral("X-Generic"));
    setEnv("XDG_DATA_HOME", path(QStringLiteral("data")));
    setEnv("XDG_DATA_DIRS", path(QStringLiteral("system-data")));
    setEnv("XDG_CONFIG_HOME", path(QStringLiteral("config")));
    setEnv("XDG_CONFIG_DIRS", path(QStringLiteral("system-config")));
    setEnv("DISPLAY", QStringLiteral(":0"));
    setEnv("BROWSER", QStringLiteral("false"));
    setEnv("PATH", path(QStringLiteral("bin")) + u':' + qEnvironmentVariable("PATH"));
    // Unset so that no session of the outer environment is seen; setEnv still records their values
    // for the destructor.
    for (const char *session : {"WAYLAND_DISPLAY", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID",
                                "MATE_DESKTOP_SESSION_ID", "LXQT_SESSION_CONFIG"})
        setEnv(session, std::nullopt);
}

MadeUpDesktop::~MadeUpDesktop()
{
    // Puts back every variable touched: the saved value, or unset when it was not set before.
    for (const auto &[name, value] : m_saved) {
        if (value)
            qputenv(name.c_str(), *value);
        else
            qunsetenv(name.c_str());
    }
}

void MadeUpDesktop::setEnv(const char *name, std::optional<QString> value)
{
    // Only the first change saves the value, so a variable set twice still returns to what it was
    // before the desktop existed.
    if (!m_saved.count(name))
        m_saved[name] = qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
    if (value)
        qputenv(name, value->toUtf8());
    else
        qunsetenv(name);
}

QString MadeUpDesktop::receivedPath(const QString &name) const
{
    return path(QStringLiteral("ricevuto-") + name);
}

void MadeUpDesktop::installHandler(const QString &name, const QStringList &mimeTypes, const QByteArray &then)
{
    const QString handler = path(QStringLiteral("bin/") + name);
    // The script writes its arguments to a ".part" file, renames it into place, then runs `then`;
    // the %f in the desktop entry passes it one file path.
    const QByteArray received = receivedPath(name).toUtf8();
    // Written whole, then renamed, so that a reader never meets half a list.
    writeFile(handler,
              "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + received + ".part\"\nmv \"" + received + ".part\" \""
                  + received + "\"\n" + then,
              true);
    const QString desktopFile = name + QStringLiteral(".desktop");
    writeFile(path(QStringLiteral("data/applications/") + desktopFile),
              "[Desktop Entry]\nType=Application\nName=" + name.toUtf8() + "\nExec=" + handler.toUtf8()
                  + " %f\nMimeType=" + mimeTypes.join(u';').toUtf8() + ";\n");
    // The list is rewritten whole from every type seen so far, so a later handler takes a type
    // over from an earlier one while other types keep theirs.
    for (const QString &type : mimeTypes)
        m_defaults[type] = desktopFile;
    QByteArray list = "[Default Applications]\n";
    for (const auto &[type, file] : m_defaults)
        list += type.toUtf8() + '=' + file.toUtf8() + '\n';
    writeFile(path(QStringLiteral("config/mimeapps.list")), list);
}

bool MadeUpDesktop::hasReceived(const QString &name) const
{
    return QFile::exists(receivedPath(name));
}

QStringList MadeUpDesktop::receivedBy(const QString &name) const
{
    // Waits up to 20 s, processing events meanwhile; because the handler renames its file into
    // place, a file that exists is complete.
    if (!QTest::qWaitFor([&] { return hasReceived(name); }, 20000))
        return {};
    QFile file(receivedPath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // One argument per line; empty lines are dropped, so the final newline adds none.
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

QString MadeUpDesktop::document(const QString &name, const QByteArray &bytes) const
{
    const QString file = path(QStringLiteral("documents/Menù settimana/") + name);
    writeFile(file, bytes);
    return file;
}

} // namespace orvia::platform::testing
