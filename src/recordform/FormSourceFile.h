#pragma once

#include <QString>

#include <ctime>
#include <optional>
#include <sys/types.h>

namespace orvia {

namespace platform {
class ProgramFolder;
}

// A window's source file "<window>.frm" in the program folder (see
// formSourcePath), found again only when the folder's entries may have
// changed since it was last found: finding it reads the whole folder, and a
// window looks for it at every opening.
class FormSourceFile
{
public:
    explicit FormSourceFile(QString windowName);

    QString path(const platform::ProgramFolder &folder);

private:
    // What changes whenever an entry of a folder is added, removed or
    // renamed, or the folder itself is replaced.
    struct FolderState
    {
        dev_t device = 0;
        ino_t inode = 0;
        timespec modified{};
        timespec changed{};
        bool operator==(const FolderState &other) const;
    };
    // The folder's state, when it can be trusted to show every later change:
    // a change within the same second as its last one could leave its times
    // as they were on a file system that keeps whole seconds.
    static std::optional<FolderState> settledState(const QString &folder);

    QString m_windowName;
    QString m_root;
    std::optional<FolderState> m_state;
    QString m_path;
};

} // namespace orvia
