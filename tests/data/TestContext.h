#pragma once

#include "data/AppContext.h"
#include "data/SharedControls.h"
#include "data/ShellLink.h"
#include "platform/testing/TestServices.h"
#include "widgets/FileList.h"
#include "widgets/FolderList.h"

#include <QFile>
#include <QPushButton>
#include <QTest>

#include <QStringList>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

namespace orvia::testing {

// Answers the modal windows of a test in the order they come: each expected
// window is shown (not modally), handed to its action, which works it as a
// user would, and closed with Esc when the action leaves it open. A window
// nobody expected fails the test and is closed the same way.
class ScriptedModals
{
public:
    using Action = std::function<void(platform::Form &)>;

    void install(AppContext &ctx)
    {
        ctx.mostraModale = [this](platform::Form &form) { return show(form); };
    }

    ScriptedModals &expect(const QString &objectName, Action action = {})
    {
        m_queue.push_back({objectName, std::move(action)});
        return *this;
    }

    // The windows shown so far, by objectName.
    const QStringList &shown() const { return m_shown; }
    qsizetype pending() const { return qsizetype(m_queue.size()); }

    ~ScriptedModals()
    {
        for (const auto &left : m_queue)
            ADD_FAILURE() << "expected window never shown: " << left.name.toStdString();
    }

private:
    struct Expected
    {
        QString name;
        Action action;
    };

    int show(platform::Form &form)
    {
        m_shown << form.objectName();
        form.setResult(0);
        form.show();
        if (m_queue.empty() || m_queue.front().name != form.objectName()) {
            ADD_FAILURE() << "unexpected window shown: " << form.objectName().toStdString();
        } else {
            const Expected expected = std::move(m_queue.front());
            m_queue.pop_front();
            if (expected.action)
                expected.action(form);
        }
        if (form.isVisible())
            form.reject();
        return form.result();
    }

    std::deque<Expected> m_queue;
    QStringList m_shown;
};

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
