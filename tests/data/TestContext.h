#pragma once

#include "data/AppContext.h"
#include "data/SharedControls.h"
#include "data/ScriptedModals.h"
#include "data/ShellLink.h"
#include "platform/testing/TestServices.h"
#include "widgets/FileList.h"
#include "widgets/FolderList.h"

#include <QFile>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace orvia::testing {

// An application context over the platform doubles, a temporary program
// folder and scripted modal windows; the main connection is left to the test.
struct TestContext
{
    TestContext() { modals.install(ctx); }
    // The windows unload while the context they use is still there.
    ~TestContext() { t.forms.unloadAll(); }

    platform::testing::TestServices t;
    SharedControls controls{t.dialogs, t.printing};
    AppContext ctx{t.services, controls};
    ShellLink shell;
    ScriptedModals modals;

    QString root() const { return t.folder.root(); }
};

// The bytes of a file, or "<missing>".
inline QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Works the set-up window as a user would: opens the folder on page 2,
// selects the file and presses "Conferma".
inline void confermaDatabase(platform::Form &window, const QString &folder, const QString &file)
{
    auto *dir2 = window.findChild<widgets::FolderList *>(QStringLiteral("Dir2"));
    auto *file2 = window.findChild<widgets::FileList *>(QStringLiteral("File2"));
    ASSERT_TRUE(dir2 && file2);
    ASSERT_TRUE(dir2->setPath(folder)) << folder.toStdString();
    const int row = file2->indexOf(file);
    ASSERT_GE(row, 0) << file.toStdString() << " not listed in " << folder.toStdString();
    file2->setCurrentRow(row);
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
}

} // namespace orvia::testing
