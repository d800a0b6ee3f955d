#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace orvia {

// The record commands a key, a panel click or a menu reaches.
enum class FormCommand {
    First,
    Previous,
    Next,
    Last,
    Calculator,
    Delete,
    Search,
    Add,
    Modify,
    FindNext,
    Print,
    Export,
    Cancel,
    Close,
    Save,
    Grid,
};

// When a command may run, and what a refusal gives.
enum class Guard {
    Always,
    Navigation,   // view mode and the navigation box visible; refused silently
    View,         // view mode; refused with a beep
    ViewAndPanel, // view mode and the command's panel enabled; else a beep
    NotView,      // any mode but view; else a beep
};

// Which modifier masks a key rule takes (1 Shift, 2 Ctrl, 4 Alt).
enum class Modifiers { Any, CtrlAlone, NotCtrlAlone };

// What the window shows the dispatcher at the moment of a key or a click.
struct FormState
{
    QString mode; // "V", "I", "M", or empty (see KeyMap::isViewMode)
    bool navigationVisible = true;
    // Whether the panel that guards a command is enabled ("F5 New" for Add,
    // "F3 Cancella" for Delete, "F6 Modifica" for Modify).
    std::function<bool(FormCommand)> panelEnabled;
};

struct Dispatch
{
    enum class Kind { Nothing, Run, Beep };
    Kind kind = Kind::Nothing;
    FormCommand command = FormCommand::First;

    bool operator==(const Dispatch &other) const
    {
        return kind == other.kind && (kind != Kind::Run || command == other.command);
    }
};

// The data windows' one key map: key rules by key code (Windows virtual-key
// numbers) and modifiers, panel rules by panel code, each with its guard.
// A window starts from the rules it offers and adds more as commands appear.
class KeyMap
{
public:
    // Virtual-key codes of the keys the map knows.
    enum Key {
        PageUp = 33,
        PageDown = 34,
        End = 35,
        Home = 36,
        Up = 38,
        Down = 40,
        F1 = 112,
        F2,
        F3,
        F4,
        F5,
        F6,
        F7,
        F8,
        F9,
        F10,
        F11,
        F12,
    };

    void addKey(int key, Modifiers modifiers, FormCommand command, Guard guard);
    void addPanel(const QString &code, FormCommand command, Guard guard);

    // The first rule of the key whose modifiers match decides.
    Dispatch key(int key, int modifierMask, const FormState &state) const;
    // The rule of the panel's code decides; a code without a rule does nothing.
    Dispatch panel(const QString &panelText, const FormState &state) const;

    // Whether the guards take the mode for view mode: "V", and the empty
    // mode the diet sheet keeps from its opening to its first edit or save,
    // so that its keys work from the moment it opens.
    static bool isViewMode(const QString &mode);

    // The first three characters of the text, trimmed, in upper case:
    // "F5 New" -> "F5", "Griglia" -> "GRI".
    static QString panelCode(const QString &panelText);

    // Navigation keys (Home, End, Up/PgUp, Down/PgDn with Ctrl alone for
    // first and last) in view mode; F2 calculator and F11 close always; F3
    // delete and F5 add in view mode behind their panels; F4 search, F7 find
    // next and F8 print in view mode; F10 cancel and F12 save outside it; and
    // the panels of those keys and "GRI".
    static KeyMap recordForm();
    // F6 modify behind its panel, in view mode (the diet sheet's).
    void addModify();
    // F9 text export, in view mode (the diet sheet's).
    void addExport();

private:
    struct KeyRule
    {
        int key;
        Modifiers modifiers;
        FormCommand command;
        Guard guard;
    };
    struct PanelRule
    {
        QString code;
        FormCommand command;
        Guard guard;
    };

    static Dispatch decide(FormCommand command, Guard guard, const FormState &state);

    std::vector<KeyRule> m_keys;
    std::vector<PanelRule> m_panels;
};

// The Windows virtual-key code of a Qt key, or 0 for keys the map never sees.
int virtualKey(int qtKey);
// The modifier mask (1 Shift, 2 Ctrl, 4 Alt) of Qt keyboard modifiers.
int modifierMask(int qtModifiers);

} // namespace orvia
