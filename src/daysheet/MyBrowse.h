#pragma once

#include "platform/Form.h"

class QLabel;
class QListWidgetItem;

namespace orvia::widgets {
class DriveList;
class FileList;
class FolderList;
} // namespace orvia::widgets

namespace orvia {

struct AppContext;

// The archive viewer "Browse": lists the day reports and pages of a folder,
// Documenti at every opening, and opens a double-clicked file in the
// desktop's program for it.
class MyBrowse : public platform::Form
{
    Q_OBJECT

public:
    static inline const QString Nome = QStringLiteral("MyBrowse");
    static inline const QString Modelli = QStringLiteral("*.html;*.txt");

    explicit MyBrowse(AppContext &ctx, QWidget *parent = nullptr);

    // The window through the registry: made at its first reference.
    static MyBrowse &ref(AppContext &ctx);

protected:
    void formLoad() override;

private:
    void buildUi();
    void File1_DblClick(QListWidgetItem *item);

    AppContext &m_ctx;
    widgets::DriveList *m_drive1 = nullptr;
    widgets::FolderList *m_dir1 = nullptr;
    widgets::FileList *m_file1 = nullptr;
};

} // namespace orvia
