/*
 * Builds the archive browser as a grid of a drive list, a folder list, a file list filtered by
 * Modelli and two pictures. Signals chain the lists: a new drive sets the folder list, and a new
 * folder sets the file list. formLoad points them at Documenti at each opening, and a
 * double-clicked file is opened through the launcher service. ref reaches the window through the
 * form registry in the services.
 */
#include "daysheet/MyBrowse.h"

#include "data/AppContext.h"
#include "platform/FileError.h"
#include "platform/LauncherNotice.h"
#include "widgets/DriveList.h"
#include "widgets/FileList.h"
#include "widgets/FolderList.h"
#include "widgets/WrappedLabel.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>

namespace orvia {

namespace {

// An empty path leaves the label without a pixmap, so a missing picture file gives an empty cell.
QLabel *picture(const QString &name, const QString &path)
{
    auto *label = new QLabel;
    label->setObjectName(name);
    if (!path.isEmpty())
        label->setPixmap(QPixmap(path));
    return label;
}

} // namespace

MyBrowse::MyBrowse(AppContext &ctx, QWidget *parent)
    : platform::Form(parent), m_ctx(ctx)
{
    setObjectName(Nome);
    setWindowTitle(QStringLiteral("Browse"));
    buildUi();
}

MyBrowse &MyBrowse::ref(AppContext &ctx)
{
    return ctx.services.forms.ref<MyBrowse>([&] { return new MyBrowse(ctx); });
}

void MyBrowse::buildUi()
{
    m_drive1 = new widgets::DriveList;
    m_drive1->setObjectName(QStringLiteral("Drive1"));
    m_dir1 = new widgets::FolderList;
    m_dir1->setObjectName(QStringLiteral("Dir1"));
    m_file1 = new widgets::FileList;
    m_file1->setObjectName(QStringLiteral("File1"));
    m_file1->setPattern(Modelli);
    QLabel *label1 = widgets::wrappedLabel(
        QStringLiteral("Label1"),
        QStringLiteral("Visualizza menu di archivio - Clicca 2 volte sul file da visualizzare"));

    const platform::ProgramFolder &folder = m_ctx.services.folder;
    // Answers the full path of a file under the Picture folder, or an empty string when it is
    // absent, which picture() then skips.
    const auto pictureFile = [&](const QString &name) {
        const QString relative = platform::ProgramFolder::Picture + QLatin1Char('/') + name;
        return folder.exists(relative) ? folder.path(relative) : QString();
    };

    // The label spans both columns of row 0; drive and folder lists stack in column 0 while the
    // file list spans rows 1 and 2 of column 1; the pictures share row 3.
    auto *layout = new QGridLayout(this);
    layout->addWidget(label1, 0, 0, 1, 2);
    layout->addWidget(m_drive1, 1, 0);
    layout->addWidget(m_dir1, 2, 0);
    layout->addWidget(m_file1, 1, 1, 2, 1);
    layout->addWidget(picture(QStringLiteral("LogoEmail"), pictureFile(QStringLiteral("EmailVerticalejpg.jpg"))), 3, 0);
    layout->addWidget(picture(QStringLiteral("ImgFerlo"), pictureFile(QStringLiteral("MENU.jpg"))), 3, 1);

    // A new drive root resets the folder list, whose pathChanged then refills the file list, so
    // the three lists stay in step.
    connect(m_drive1, &widgets::DriveList::driveChanged, this, [this](const QString &root) { m_dir1->setPath(root); });
    connect(m_dir1, &widgets::FolderList::pathChanged, this, [this](const QString &path) { m_file1->setPath(path); });
    connect(m_file1, &QListWidget::itemDoubleClicked, this, &MyBrowse::File1_DblClick);
}

void MyBrowse::formLoad()
{
    // Every opening starts on the document folder, made again if someone
    // removed it; the drive list shows the volume that holds it.
    const platform::ProgramFolder &folder = m_ctx.services.folder;
    QString documenti;
    try {
        documenti = folder.ensureFolder(platform::ProgramFolder::Documenti);
    } catch (const platform::FileError &) {
        documenti = folder.root();
    }
    m_drive1->setDrive(documenti);
    m_dir1->setPath(documenti);
    // Takes the folder list's own path, so the file list shows the same folder as the folder list.
    m_file1->setPath(m_dir1->path());
}

void MyBrowse::File1_DblClick(QListWidgetItem *item)
{
    if (!item)
        return;
    // The file name is looked up by the item's row and joined to the folder list's current path.
    const QString path = QDir(m_dir1->path()).filePath(m_file1->fileName(m_file1->row(item)));
    platform::openOrTell(m_ctx.services.launcher, m_ctx.services.dialogs, path, platform::OpenAs::Document, this);
}

} // namespace orvia
