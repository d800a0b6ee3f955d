/*
 * Checks how the record form's key map turns a key with modifiers, or a click on a key-bar panel,
 * into a dispatch: run a command, beep for it, or do nothing. Each decision reads a form state
 * made of the record mode, whether navigation is shown, and a callback saying whether a command's
 * panel is enabled. The diet sheet variant extends the base map with modify and export keys. Panel
 * clicks are matched by a short code cut from the panel's text.
 */
#include "recordform/KeyMap.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

using Kind = Dispatch::Kind;

// One key press: the mode string, navigation visibility, key and modifier bits, the answer every
// panel-enabled query gets, and the expected dispatch.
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
    // A default dispatch is the "nothing" result for unmapped keys and blocked moves.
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
        {"V", true, KeyMap::F2, 0, false, run(FormCommand::Calculator)},
        {"I", true, KeyMap::F2, 2, false, run(FormCommand::Calculator)},
        {"V", true, KeyMap::F4, 0, false, run(FormCommand::Search)},
        {"M", true, KeyMap::F4, 0, true, beep(FormCommand::Search)},
        {"V", true, KeyMap::F7, 1, false, run(FormCommand::FindNext)},
        {"I", true, KeyMap::F7, 0, false, beep(FormCommand::FindNext)},
        {"V", true, KeyMap::F8, 0, false, run(FormCommand::Print)},
        {"M", true, KeyMap::F8, 0, false, beep(FormCommand::Print)},
        {"V", true, KeyMap::F10, 0, true, beep(FormCommand::Cancel)},
        {"I", true, KeyMap::F10, 0, false, run(FormCommand::Cancel)},
        {"M", true, KeyMap::F10, 0, false, run(FormCommand::Cancel)},
        {"V", true, KeyMap::F12, 0, true, beep(FormCommand::Save)},
        {"I", true, KeyMap::F12, 4, false, run(FormCommand::Save)},
        {"M", true, KeyMap::F3, 0, true, beep(FormCommand::Delete)},
        // No mode at all (the diet sheet's from its opening) is view mode.
        {"", true, KeyMap::Down, 0, false, run(FormCommand::Next)},
        {"", true, KeyMap::PageUp, 2, false, run(FormCommand::First)},
        {"", false, KeyMap::End, 0, false, nothing},
        {"", true, KeyMap::F3, 0, true, run(FormCommand::Delete)},
        {"", true, KeyMap::F3, 0, false, beep(FormCommand::Delete)},
        {"", true, KeyMap::F4, 0, false, run(FormCommand::Search)},
        {"", true, KeyMap::F8, 0, false, run(FormCommand::Print)},
        {"", true, KeyMap::F10, 0, true, beep(FormCommand::Cancel)},
        {"", true, KeyMap::F12, 0, true, beep(FormCommand::Save)},
        // The food card's map has no F6 and no F9.
        {"V", true, KeyMap::F6, 0, true, nothing},
        {"V", true, KeyMap::F9, 0, true, nothing},
    };
    // F3 and F5 beep while their panel is disabled, and F3 runs once it is enabled; F5 still beeps
    // in M mode with panels enabled. F11 and F2 run in every listed mode, while F1 and an unmapped
    // key code do nothing.
    const KeyMap map = KeyMap::recordForm();
    for (const KeyCase &c : cases) {
        // The callback ignores which command it is asked about, so each case enables or disables
        // all panels at once.
        FormState state{QString::fromLatin1(c.mode), c.navigationVisible,
                        [&c](FormCommand) { return c.panelsEnabled; }};
        // The streamed mode, key and modifiers identify the failing row.
        EXPECT_EQ(map.key(c.key, c.modifiers, state), c.expected) << c.mode << " key " << c.key << " mods " << c.modifiers;
    }
}

TEST(KeyMap, dietSheetKeys_addModifyBehindItsPanelAndExportInViewMode)
{
    // addModify and addExport change the map in place, so here it is not const.
    KeyMap map = KeyMap::recordForm();
    map.addModify();
    map.addExport();
    const auto state = [](const char *mode, bool panels) {
        return FormState{QString::fromLatin1(mode), true, [panels](FormCommand) { return panels; }};
    };
    EXPECT_EQ(map.key(KeyMap::F6, 0, state("V", true)), (Dispatch{Kind::Run, FormCommand::Modify}));
    EXPECT_EQ(map.key(KeyMap::F6, 0, state("V", false)), (Dispatch{Kind::Beep, FormCommand::Modify}));
    EXPECT_EQ(map.key(KeyMap::F6, 0, state("M", true)), (Dispatch{Kind::Beep, FormCommand::Modify}));
    EXPECT_EQ(map.key(KeyMap::F9, 0, state("V", false)), (Dispatch{Kind::Run, FormCommand::Export}));
    EXPECT_EQ(map.key(KeyMap::F9, 0, state("I", true)), (Dispatch{Kind::Beep, FormCommand::Export}));
    EXPECT_EQ(map.key(KeyMap::F6, 0, state("", true)), (Dispatch{Kind::Run, FormCommand::Modify}));
    EXPECT_EQ(map.key(KeyMap::F9, 0, state("", true)), (Dispatch{Kind::Run, FormCommand::Export}));
}

TEST(KeyMap, panelClicks_goByTheirCode)
{
    const KeyMap map = KeyMap::recordForm();
    // Both states disable every panel, so the results show which panel commands depend only on the
    // mode.
    FormState view{QStringLiteral("V"), true, [](FormCommand) { return false; }};
    FormState edit{QStringLiteral("I"), true, [](FormCommand) { return false; }};
    EXPECT_EQ(map.panel(QStringLiteral("F4 Ricerca"), view), (Dispatch{Kind::Run, FormCommand::Search}));
    EXPECT_EQ(map.panel(QStringLiteral("F7 Ric.Successiva"), edit), (Dispatch{Kind::Beep, FormCommand::FindNext}));
    EXPECT_EQ(map.panel(QStringLiteral("F10 Annulla"), view), (Dispatch{Kind::Beep, FormCommand::Cancel}));
    EXPECT_EQ(map.panel(QStringLiteral("F10 Annulla"), edit), (Dispatch{Kind::Run, FormCommand::Cancel}));
    EXPECT_EQ(map.panel(QStringLiteral("F12 Salva"), edit), (Dispatch{Kind::Run, FormCommand::Save}));
    EXPECT_EQ(map.panel(QStringLiteral("Griglia"), edit), (Dispatch{Kind::Run, FormCommand::Grid}));
    EXPECT_EQ(map.panel(QStringLiteral("F3 Cancella"), view), (Dispatch{Kind::Beep, FormCommand::Delete}));
    EXPECT_EQ(map.panel(QStringLiteral("F5 New"), view), (Dispatch{Kind::Beep, FormCommand::Add}));
    EXPECT_EQ(map.panel(QStringLiteral("Griglia"), view), (Dispatch{Kind::Run, FormCommand::Grid}));
    // Codes match regardless of case, so "griglia" finds the grid; leading spaces cut the code
    // down to "G", which matches nothing.
    EXPECT_EQ(map.panel(QStringLiteral("griglia"), view), (Dispatch{Kind::Run, FormCommand::Grid}));
    EXPECT_EQ(map.panel(QStringLiteral("  Griglia"), view), Dispatch{});
    // This map has no F9 or F1 panel, so those clicks dispatch nothing.
    EXPECT_EQ(map.panel(QStringLiteral("F9 Export"), view), Dispatch{});
    EXPECT_EQ(map.panel(QStringLiteral("F1 Help"), view), Dispatch{});
}

TEST(KeyMap, panelCode_cutsThenTrims)
{
    // The code is the first three characters, trimmed and upper-cased: "F5 New" gives "F5",
    // "Griglia" gives "GRI", and two leading spaces leave only "G".
    EXPECT_EQ(KeyMap::panelCode(QStringLiteral("F5 New")), QStringLiteral("F5"));
    EXPECT_EQ(KeyMap::panelCode(QStringLiteral("F10 Annulla")), QStringLiteral("F10"));
    EXPECT_EQ(KeyMap::panelCode(QStringLiteral("Griglia")), QStringLiteral("GRI"));
    EXPECT_EQ(KeyMap::panelCode(QStringLiteral("  Griglia")), QStringLiteral("G"));
}


} // namespace
} // namespace orvia
