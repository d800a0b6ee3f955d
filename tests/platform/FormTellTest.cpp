// A box a window holds back until the event that raised it is over
// (Form::tellAfterEvent): one for one action, the focus then back in the box
// named; and a test that ends before such a box was shown fails.
#include "platform/Form.h"
#include "platform/testing/BoxesStillWaiting.h"
#include "platform/testing/TestServices.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>

using namespace orvia::platform;
using orvia::platform::testing::BoxesStillWaiting;
using orvia::platform::testing::TestServices;

namespace {

// Two boxes; Return in either tells twice, naming the first box for the
// focus, as a store refused at a key tells the value refused.
class TellingForm : public Form
{
public:
    explicit TellingForm(Dialogs &dialogs) : m_dialogs(dialogs)
    {
        setObjectName(QStringLiteral("TellingForm"));
        auto *layout = new QVBoxLayout(this);
        for (QLineEdit *&box : boxes) {
            box = new QLineEdit(this);
            layout->addWidget(box);
        }
        for (int i = 0; i < 2; ++i)
            boxes[i]->setObjectName(QStringLiteral("Text%1").arg(i));
    }

    void tell(const QString &text) { tellAfterEvent([this, text] { box(text); }, boxes[0]); }

    QLineEdit *boxes[2] = {};
    // What the key did before the box came.
    std::function<void()> duringKey;
    int boxesInsideTheKey = -1;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() != Qt::Key_Return) {
            Form::keyPressEvent(event);
            return;
        }
        tell(QStringLiteral("Valore non ammesso"));
        tell(QStringLiteral("Secondo avviso"));
        if (duringKey)
            duringKey();
    }

private:
    void box(const QString &text)
    {
        m_dialogs.messageBox({text, QStringLiteral("Errore"), Icon::Critical, Buttons::Ok, 1, boxOwner()});
    }

    Dialogs &m_dialogs;
};

void settle()
{
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
}

class FormTell : public ::testing::Test
{
protected:
    TellingForm &shown()
    {
        TellingForm &form = t.forms.ref<TellingForm>([this] { return new TellingForm(t.dialogs); });
        form.show();
        form.activateWindow();
        QApplication::setActiveWindow(&form);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        return form;
    }

    TestServices t;
};

TEST_F(FormTell, oneBoxForOneAction_afterTheKey_thenTheFocusInTheBoxNamed)
{
    struct Case
    {
        const char *name;
        // What the key's handling does to the focus and the window.
        std::function<void(TellingForm &)> duringKey;
        bool focusBack;
    };
    const Case cases[] = {
        {"the focus left where it was", {}, true},
        {"the focus sent to the other box", [](TellingForm &f) { f.boxes[1]->setFocus(); }, true},
        {"the window closed", [](TellingForm &f) { f.reject(); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TellingForm &form = shown();
        form.boxes[1]->setFocus();
        const size_t before = t.dialogs.records().size();
        form.duringKey = [&] {
            if (c.duringKey)
                c.duringKey(form);
            form.boxesInsideTheKey = int(t.dialogs.records().size() - before);
        };
        t.dialogs.expectMessageBox(Answer::Ok, {QStringLiteral("Errore"), QStringLiteral("Valore non ammesso")});
        QTest::keyClick(form.boxes[1], Qt::Key_Return);
        EXPECT_EQ(form.boxesInsideTheKey, 0) << "no box inside the key";
        EXPECT_EQ(Form::boxesWaiting(), QStringList{QStringLiteral("TellingForm")});
        settle();
        EXPECT_EQ(t.dialogs.records().size() - before, 1u) << "one box for one action";
        EXPECT_TRUE(Form::boxesWaiting().isEmpty());
        if (c.focusBack)
            EXPECT_EQ(QApplication::focusWidget(), form.boxes[0]) << "the focus is back in the box named";
        else
            EXPECT_FALSE(form.isVisible());
        form.reject();
    }
}

TEST_F(FormTell, aBoxStillWaitingWhenTheTestEnds_failsTheTest_evenOneItExpected)
{
    // The box is shown at the end so that the failure names it, and the
    // answer queued for it is taken: only the failure of the end is left.
    EXPECT_NONFATAL_FAILURE(
        {
            TestServices services;
            services.dialogs.expectMessageBox(Answer::Ok);
            TellingForm &form = services.forms.ref<TellingForm>([&] { return new TellingForm(services.dialogs); });
            form.show();
            QTest::keyClick(form.boxes[0], Qt::Key_Return);
        },
        "ended with a box still waiting to be shown, in TellingForm\n  message box titled \"Errore\" saying "
        "\"Valore non ammesso\"");
    EXPECT_TRUE(Form::boxesWaiting().isEmpty());
}

TEST_F(FormTell, aBoxWhoseWindowWentBeforeShowingIt_failsTheTestAtItsEnd)
{
    {
        TellingForm form(t.dialogs);
        form.show();
        QTest::keyClick(form.boxes[0], Qt::Key_Return);
    }
    settle();
    EXPECT_TRUE(t.dialogs.records().empty()) << "the box went with its window";
    BoxesStillWaiting listener;
    EXPECT_NONFATAL_FAILURE(listener.OnTestEnd(*::testing::UnitTest::GetInstance()->current_test_info()),
                            "box never shown, held back by TellingForm (gone before showing it)");
    EXPECT_TRUE(Form::boxesWaiting().isEmpty()) << "told once";
}

} // namespace
