#pragma once

#include "platform/FileError.h"
#include "platform/Form.h"

#include <array>

class QLabel;
class QPushButton;
class QTabWidget;

namespace orvia::widgets {
class DriveList;
class FileList;
class FolderList;
}

namespace orvia {

struct AppContext;
struct ShellLink;

// The set-up window "Collegamento ai database di sistema": the user chooses
// the main database and, optionally, the report database; "Conferma" writes
// INI/GestioneRete.INI and reads the paths back.
class GestioneRete : public platform::Form
{
    Q_OBJECT

public:
    static inline const QString Nome = QStringLiteral("GestioneRete");

    // A stored path cut at its last separator.
    struct PercorsoLetto
    {
        QString cartella;
        QString file;
    };

    GestioneRete(AppContext &ctx, ShellLink &shell, QWidget *parent = nullptr);

    // The window through the registry: made at its first reference.
    static GestioneRete &ref(AppContext &ctx, ShellLink &shell);

    // Row 0 the system database (line 2), row 1 the main database (line 4),
    // as read when the window object was made.
    const std::array<PercorsoLetto, 2> &percorsiLetti() const { return m_percorsiLetti; }
    static PercorsoLetto tagliaPercorso(const QString &line);

protected:
    void formLoad() override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void buildUi();
    void Form_Initialize();
    void Form_Resize();
    void Command2_Click();
    void Command3_Click();
    void mostraErroreScrittura(const platform::FileError &error);

    AppContext &m_ctx;
    ShellLink &m_shell;
    std::array<PercorsoLetto, 2> m_percorsiLetti;

    QTabWidget *m_tab = nullptr;
    widgets::DriveList *m_drive1 = nullptr;
    widgets::FolderList *m_dir1 = nullptr;
    widgets::FileList *m_file1 = nullptr;
    widgets::DriveList *m_drive2 = nullptr;
    widgets::FolderList *m_dir2 = nullptr;
    widgets::FileList *m_file2 = nullptr;
    QPushButton *m_conferma = nullptr;
};

} // namespace orvia
