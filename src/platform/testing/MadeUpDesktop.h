#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <map>
#include <optional>
#include <string>

namespace orvia::platform::testing {

// A desktop made up for a test, on which the real opener xdg-open runs: data
// and configuration folders of its own, no session, and stand-ins that
// refuse for the opener's last resorts, so that only the handlers installed
// here can open a file. The environment is as it was again when it goes.
class MadeUpDesktop
{
public:
    MadeUpDesktop();
    ~MadeUpDesktop();
    MadeUpDesktop(const MadeUpDesktop &) = delete;
    MadeUpDesktop &operator=(const MadeUpDesktop &) = delete;

    // What keeps the desktop from working (xdg-open missing), or empty.
    QString problem() const { return m_problem; }

    // A handler, the default for the file types, that writes the arguments
    // it was given one per line and then runs the shell lines `then` (its
    // exit status is theirs).
    void installHandler(const QString &name, const QStringList &mimeTypes, const QByteArray &then = {});
    // The lines the handler received, once it has written them; empty when
    // it did not run within 20 s.
    QStringList receivedBy(const QString &name) const;
    // Whether the handler has received a file yet.
    bool hasReceived(const QString &name) const;

    // A written document in a folder whose name and the file's own may hold
    // a blank and an accent, as the day reports' folder and names may.
    QString document(const QString &name, const QByteArray &bytes) const;
    QString path(const QString &relative) const { return m_dir.filePath(relative); }

private:
    void setEnv(const char *name, std::optional<QString> value);
    QString receivedPath(const QString &name) const;

    QTemporaryDir m_dir;
    QString m_problem;
    std::map<std::string, std::optional<QByteArray>> m_saved;
    std::map<QString, QString> m_defaults; // file type -> handler's desktop file
};

} // namespace orvia::platform::testing
