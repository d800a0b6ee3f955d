#include "recordform/KeyMap.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

using Kind = Dispatch::Kind;

struct KeyCase
{
    const char *mode;
    bool navigationVisible;
    int key;
    int modifiers;
    bool panelsEnabled;
    Dispatch expected;
};

TEST(KeyMap, recordFormKeys_decideCommandBeepOrNothing)
{
    const Dispatch nothing{};
    auto run = [](FormCommand c) { return Dispatch{Kind::Run, c}; };
    auto beep = [](FormCommand c) { return Dispatch{Kind::Beep, c}; };
    const KeyCase cases[] = {
        {"V", true, KeyMap::End, 0, false, run(FormCommand::Last)},
        {"V", true, KeyMap::Home, 7, false, run(FormCommand::First)},
        {"V", true, KeyMap::Up, 0, false, run(FormCommand::Previous)},
        {"V", true, KeyMap::PageUp, 2, false, run(FormCommand::First)},
        {"V", true, KeyMap::Down, 2, false, run(FormCommand::Last)},
        {"V", true, KeyMap::Down, 3, false, run(FormCommand::Next)},
        {"V", true, KeyMap::PageDown, 0, false, run(FormCommand::Next)},
        {"M", true, KeyMap::Down, 0, false, nothing},
        {"I", true, KeyMap::Home, 0, false, nothing},
        {"V", false, KeyMap::Down, 0, false, nothing},
        {"V", true, KeyMap::F3, 0, false, beep(FormCommand::Delete)},
        {"V", true, KeyMap::F5, 0, false, beep(FormCommand::Add)},
        {"V", true, KeyMap::F3, 0, true, run(FormCommand::Delete)},
        {"M", true, KeyMap::F5, 0, true, beep(FormCommand::Add)},
        {"V", true, KeyMap::F11, 0, false, run(FormCommand::Close)},
        {"M", true, KeyMap::F11, 0, false, run(FormCommand::Close)},
        {"V", true, KeyMap::F1, 0, false, nothing},
        {"V", true, 37, 0, false, nothing},
    };
    const KeyMap map = KeyMap::recordForm();
    for (const KeyCase &c : cases) {
        FormState state{QString::fromLatin1(c.mode), c.navigationVisible,
                        [&c](FormCommand) { return c.panelsEnabled; }};
        EXPECT_EQ(map.key(c.key, c.modifiers, state), c.expected) << c.mode << " key " << c.key << " mods " << c.modifiers;
    }
}

TEST(KeyMap, panelClicks_goByTheirCode)
{
    const KeyMap map = KeyMap::recordForm();
    FormState view{QStringLiteral("V"), true, [](FormCommand) { return false; }};
    EXPECT_EQ(map.panel(QStringLiteral("F3 Cancella"), view), (Dispatch{Kind::Beep, FormCommand::Delete}));
    EXPECT_EQ(map.panel(QStringLiteral("F5 New"), view), (Dispatch{Kind::Beep, FormCommand::Add}));
    EXPECT_EQ(map.panel(QStringLiteral("Griglia"), view), (Dispatch{Kind::Run, FormCommand::Grid}));
    EXPECT_EQ(map.panel(QStringLiteral("griglia"), view), (Dispatch{Kind::Run, FormCommand::Grid}));
    EXPECT_EQ(map.panel(QStringLiteral("  Griglia"), view), Dispatch{});
    EXPECT_EQ(map.panel(QStringLiteral("F9 Export"), view), Dispatch{});
}

TEST(KeyMap, panelCode_cutsThenTrims)
{
    EXPECT_EQ(KeyMap::panelCode(QStringLiteral("F5 New")), QStringLiteral("F5"));
    EXPECT_EQ(KeyMap::panelCode(QStringLiteral("F10 Annulla")), QStringLiteral("F10"));
    EXPECT_EQ(KeyMap::panelCode(QStringLiteral("Griglia")), QStringLiteral("GRI"));
    EXPECT_EQ(KeyMap::panelCode(QStringLiteral("  Griglia")), QStringLiteral("G"));
}

TEST(KeyMap, rulesAddedLater_extendTheMap)
{
    KeyMap map = KeyMap::recordForm();
    map.addKey(KeyMap::F12, Modifiers::Any, FormCommand::Save, Guard::NotView);
    FormState view{QStringLiteral("V"), true, {}};
    FormState edit{QStringLiteral("M"), true, {}};
    EXPECT_EQ(map.key(KeyMap::F12, 0, view), (Dispatch{Kind::Beep, FormCommand::Save}));
    EXPECT_EQ(map.key(KeyMap::F12, 0, edit), (Dispatch{Kind::Run, FormCommand::Save}));
}

} // namespace
} // namespace orvia
