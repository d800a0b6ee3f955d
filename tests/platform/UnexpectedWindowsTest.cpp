#include "platform/Forms.h"
#include "platform/QtDialogs.h"
#include "platform/testing/ScriptedDialogs.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace orvia::platform;

namespace {

// A window of the registry, which may refuse to close as a window asking
// about unsaved work does.
class Finestra : public Form
{
public:
    explicit Finestra(bool refusesToClose)
        : m_refusesToClose(refusesToClose)
    {
        setObjectName(QStringLiteral("Finestra"));
        setWindowTitle(QStringLiteral("Una finestra"));
    }

protected:
    bool formQueryUnload() override { return !m_refusesToClose; }

private:
    bool m_refusesToClose;
};

class FinestraOstinata : public Finestra
{
public:
    FinestraOstinata()
        : Finestra(true)
    {
    }
};

} // namespace

// Nothing answers a window that waits for the user but the test: the test
// main's guard fails the test at once, naming the window, and closes it, so
// the test goes on and ends where it would have waited for ever.
TEST(UnexpectedWindows, aWindowWaitingForTheUserThatNoTestAnswers_failsTheTestAtOnceAndIsClosed)
{
    Forms forms;
    struct Case
    {
        const char *name;
        std::function<int()> show;
        const char *named;
    };
    const Case cases[] = {
        {"a window shown modally",
         [&] { return forms.showModal<Finestra>([] { return new Finestra(false); }); }, "Finestra \"Una finestra\""},
        {"a window refusing to close",
         [&] { return forms.showModal<FinestraOstinata>([] { return new FinestraOstinata; }); },
         "Finestra \"Una finestra\""},
        {"a real box",
         [] {
             QtDialogs real;
             return real.messageBox({QStringLiteral("Sicuro?"), QStringLiteral("Domanda"), Icon::Question,
                                     Buttons::YesNo});
         },
         "\"Domanda\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int answer = -1;
        EXPECT_NONFATAL_FAILURE(answer = c.show(), std::string("unexpected window waiting for the user: ") + c.named);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "closed";
        if (QString::fromLatin1(c.name) == QStringLiteral("a real box"))
            EXPECT_EQ(answer, Answer::No) << "as Esc answers it";
        else
            EXPECT_EQ(answer, QDialog::Rejected);
    }
    EXPECT_FALSE(forms.isLoaded<Finestra>()) << "the window that could close was unloaded as Esc unloads it";
}

// A modal window the test shows and works itself runs no loop of its own,
// and a scripted box waits in one that is the test's: neither is a failure.
TEST(UnexpectedWindows, windowsTheTestWorksItself_areNoFailure)
{
    const auto box = QtDialogs::makeMessageBox(
        {QStringLiteral("Sicuro?"), QStringLiteral("Domanda"), Icon::Question, Buttons::YesNo});
    box->show();
    ASSERT_TRUE(box->isModal());
    orvia::platform::testing::ScriptedDialogs dialogs;
    dialogs.expectMessageBox(Answer::Yes, {QStringLiteral("Sotto")});
    EXPECT_EQ(dialogs.messageBox({QStringLiteral("Ancora?"), QStringLiteral("Sotto"), Icon::Question, Buttons::YesNo}),
              Answer::Yes);
    QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
    EXPECT_FALSE(box->isVisible());
}
