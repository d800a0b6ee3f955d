/*
 * Tests the Forms registry, which makes each Form class through a factory and loads it unseen at
 * the first ref. After closing it keeps the object, so the window's fields survive while it is
 * unloaded. CountingForm counts load, query-unload and unload calls to check several things: each
 * way of closing asks once and unloads once, a refused unload keeps the window open, and a deleted
 * window is made again. Registered factories, keeping classes apart, showModal after a load that
 * closed itself, and unloadAll are covered too.
 */
#include "platform/Forms.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using orvia::platform::Form;
using orvia::platform::Forms;

namespace {

// A window that counts its loads and unloads and keeps a state field.
class CountingForm : public Form
{
public:
    // When given, made counts constructions, so tests can tell a new object from the same one
    // loaded again.
    explicit CountingForm(int *made = nullptr)
    {
        if (made)
            ++*made;
    }
    int loads = 0;
    int unloads = 0;
    int queries = 0;
    int state = 0;
    bool refuseUnload = false;

protected:
    void formLoad() override { ++loads; }
    bool formQueryUnload() override
    {
        ++queries;
        // Returning false refuses the unload; tests switch this with refuseUnload.
        return !refuseUnload;
    }
    void formUnload() override { ++unloads; }
};

class OtherForm : public Form
{
};

// A window whose load closes it again, as a failing load may do.
class SelfClosingForm : public Form
{
protected:
    // Closing inside formLoad leaves the window already unloaded when the load returns.
    void formLoad() override { reject(); }
};

} // namespace

class FormsTest : public ::testing::Test
{
protected:
    // Every ref in the fixture passes the same factory; made shows how often it actually ran.
    CountingForm &ref() { return forms.ref<CountingForm>([this] { return new CountingForm(&made); }); }

    Forms forms;
    int made = 0;
};

TEST_F(FormsTest, firstReference_makesAndLoadsTheWindowUnseen)
{
    EXPECT_FALSE(forms.isLoaded<CountingForm>());
    CountingForm &form = ref();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(form.loads, 1);
    EXPECT_TRUE(forms.isLoaded<CountingForm>());
    EXPECT_FALSE(form.isVisible());
}

TEST_F(FormsTest, furtherReferences_whileLoaded_doNotLoadAgain)
{
    CountingForm &first = ref();
    CountingForm &second = ref();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(second.loads, 1);
}

TEST_F(FormsTest, closingUnloads_keepingTheObjectAndItsState_andTheNextReferenceLoadsAgain)
{
    using CloseWay = void (*)(CountingForm &);
    // Each closing call, including done with a code other than Accepted or Rejected, must unload
    // the window.
    const CloseWay ways[] = {
        [](CountingForm &f) { f.accept(); },
        [](CountingForm &f) { f.reject(); },
        [](CountingForm &f) { f.close(); },
        [](CountingForm &f) { f.done(5); },
    };
    for (const CloseWay close : ways) {
        Forms registry;
        int count = 0;
        auto factory = [&count] { return new CountingForm(&count); };
        CountingForm &form = registry.ref<CountingForm>(factory);
        form.show();
        form.state = 42;
        close(form);
        EXPECT_FALSE(registry.isLoaded<CountingForm>());
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.unloads, 1);
        // existing still returns the unloaded object, while isLoaded is false.
        EXPECT_EQ(registry.existing<CountingForm>(), &form);

        // The factory is passed again but not called: count stays 1, loads becomes 2 and state
        // keeps 42.
        CountingForm &again = registry.ref<CountingForm>(factory);
        EXPECT_EQ(&again, &form);
        EXPECT_EQ(count, 1);
        EXPECT_EQ(again.loads, 2);
        EXPECT_EQ(again.state, 42);
    }
}

TEST_F(FormsTest, closingAWindowLoadedUnseen_unloadsIt)
{
    CountingForm &form = ref();
    form.close();
    EXPECT_FALSE(forms.isLoaded<CountingForm>());
    EXPECT_EQ(form.unloads, 1);
}

TEST_F(FormsTest, everyWayOfClosing_asksTheWindowOnce)
{
    using CloseWay = void (*)(CountingForm &);
    const CloseWay ways[] = {
        [](CountingForm &f) { f.close(); },
        [](CountingForm &f) { f.reject(); },
        [](CountingForm &f) { QTest::keyClick(&f, Qt::Key_Escape); },
    };
    // Every way of closing is tried on a shown window and on one loaded unseen, Escape included.
    for (const bool shown : {true, false}) {
        for (const CloseWay close : ways) {
            Forms registry;
            CountingForm &form = registry.ref<CountingForm>([] { return new CountingForm; });
            if (shown)
                form.show();
            close(form);
            EXPECT_EQ(form.queries, 1) << (shown ? "shown" : "loaded unseen");
            EXPECT_EQ(form.unloads, 1);
        }
    }
}

TEST_F(FormsTest, refusedUnload_keepsTheWindowOpenAndLoaded)
{
    CountingForm &form = ref();
    form.show();
    form.refuseUnload = true;
    form.close();
    // close and reject are both refused while refuseUnload is set, so unloads stays 0 until the
    // flag is cleared.
    form.reject();
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(forms.isLoaded<CountingForm>());
    EXPECT_EQ(form.unloads, 0);
    form.refuseUnload = false;
    form.reject();
    EXPECT_FALSE(forms.isLoaded<CountingForm>());
}

TEST_F(FormsTest, registeredFactory_servesReferencesWithoutOne)
{
    forms.registerFactory<CountingForm>([this] { return new CountingForm(&made); });
    CountingForm &form = forms.ref<CountingForm>();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(form.loads, 1);
    // OtherForm has no registered factory, so ref without one throws std::logic_error.
    EXPECT_THROW(forms.ref<OtherForm>(), std::logic_error);
}

TEST_F(FormsTest, windowsOfDifferentClasses_areKeptApart)
{
    CountingForm &counting = ref();
    OtherForm &other = forms.ref<OtherForm>([] { return new OtherForm; });
    // Both are cast to Form* so pointers to the two different classes can be compared.
    EXPECT_NE(static_cast<Form *>(&counting), static_cast<Form *>(&other));
    other.reject();
    EXPECT_TRUE(forms.isLoaded<CountingForm>());
    EXPECT_FALSE(forms.isLoaded<OtherForm>());
}

TEST_F(FormsTest, showModal_ofAWindowWhoseLoadClosedIt_returnsRejectedWithoutShowing)
{
    // showModal returns Rejected without showing the window when formLoad has already closed it.
    EXPECT_EQ(forms.showModal<SelfClosingForm>([] { return new SelfClosingForm; }), QDialog::Rejected);
    EXPECT_FALSE(forms.isLoaded<SelfClosingForm>());
}

TEST_F(FormsTest, unloadAll_unloadsEveryLoadedWindow)
{
    CountingForm &form = ref();
    forms.ref<OtherForm>([] { return new OtherForm; });
    forms.unloadAll();
    EXPECT_EQ(form.unloads, 1);
    EXPECT_FALSE(forms.isLoaded<CountingForm>());
    EXPECT_FALSE(forms.isLoaded<OtherForm>());
}

TEST_F(FormsTest, windowDeletedByOthers_isMadeAgainAtTheNextReference)
{
    // Deleting the window from outside clears it from the registry, so existing gives nullptr and
    // the next ref runs the factory again: made becomes 2 and loads 1.
    delete &ref();
    EXPECT_EQ(forms.existing<CountingForm>(), nullptr);
    EXPECT_EQ(ref().loads, 1);
    EXPECT_EQ(made, 2);
}
