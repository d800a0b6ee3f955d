/*
 * Keeps the data windows' key and panel rules and decides, for a key press or a panel click,
 * whether to run a command, beep or do nothing. Rules are kept in the order they are added and
 * searched from the front. recordForm builds the standard set, and addModify and addExport append
 * rules for windows that offer those commands. virtualKey and modifierMask turn Qt key events into
 * the codes and masks the rules are written in.
 */
#include "recordform/KeyMap.h"

#include <Qt>

namespace orvia {

void KeyMap::addKey(int key, Modifiers modifiers, FormCommand command, Guard guard)
{
    m_keys.push_back({key, modifiers, command, guard});
}

void KeyMap::addPanel(const QString &code, FormCommand command, Guard guard)
{
    m_panels.push_back({code, command, guard});
}

Dispatch KeyMap::decide(FormCommand command, Guard guard, const FormState &state)
{
    const bool view = isViewMode(state.mode);
    bool allowed = true;
    switch (guard) {
    case Guard::Always:
        break;
    case Guard::Navigation:
        // Navigation is the one guard whose refusal gives an empty Dispatch, so a navigation key
        // outside view mode, or with the navigation box hidden, neither runs nor beeps.
        if (!view || !state.navigationVisible)
            return {};
        break;
    case Guard::View:
        allowed = view;
        break;
    case Guard::ViewAndPanel:
        // An empty panelEnabled function counts as a disabled panel, so the command beeps.
        allowed = view && state.panelEnabled && state.panelEnabled(command);
        break;
    case Guard::NotView:
        allowed = !view;
        break;
    }
    if (!allowed)
        return {Dispatch::Kind::Beep, command};
    return {Dispatch::Kind::Run, command};
}

Dispatch KeyMap::key(int key, int modifierMask, const FormState &state) const
{
    for (const KeyRule &rule : m_keys) {
        if (rule.key != key)
            continue;
        // Ctrl alone means a mask of exactly 2. Ctrl with Shift (3) or with Alt (6) is not Ctrl
        // alone, so Ctrl+Shift+Up moves to the previous record rather than the first.
        const bool ctrlAlone = modifierMask == 2;
        if ((rule.modifiers == Modifiers::CtrlAlone && !ctrlAlone)
            || (rule.modifiers == Modifiers::NotCtrlAlone && ctrlAlone))
            continue;
        // The first rule whose key and modifiers fit decides; later rules for the same key are
        // never reached.
        return decide(rule.command, rule.guard, state);
    }
    return {};
}

Dispatch KeyMap::panel(const QString &panelText, const FormState &state) const
{
    // "F10 Annulla" gives "F10" and "F1 Help" gives "F1"; a code with no rule, such as "F1", falls
    // through to an empty Dispatch.
    const QString code = panelCode(panelText);
    for (const PanelRule &rule : m_panels) {
        if (rule.code == code)
            return decide(rule.command, rule.guard, state);
    }
    return {};
}

bool KeyMap::isViewMode(const QString &mode)
{
    return mode.isEmpty() || mode == QLatin1String("V");
}

QString KeyMap::panelCode(const QString &panelText)
{
    return panelText.left(3).trimmed().toUpper();
}

KeyMap KeyMap::recordForm()
{
    KeyMap map;
    map.addKey(End, Modifiers::Any, FormCommand::Last, Guard::Navigation);
    map.addKey(Home, Modifiers::Any, FormCommand::First, Guard::Navigation);
    for (int key : {Up, PageUp}) {
        map.addKey(key, Modifiers::CtrlAlone, FormCommand::First, Guard::Navigation);
        map.addKey(key, Modifiers::NotCtrlAlone, FormCommand::Previous, Guard::Navigation);
    }
    for (int key : {Down, PageDown}) {
        map.addKey(key, Modifiers::CtrlAlone, FormCommand::Last, Guard::Navigation);
        map.addKey(key, Modifiers::NotCtrlAlone, FormCommand::Next, Guard::Navigation);
    }
    const struct
    {
        int key;
        const char *code;
        FormCommand command;
        Guard guard;
    } functionKeys[] = {
        {F2, "F2", FormCommand::Calculator, Guard::Always},
        {F3, "F3", FormCommand::Delete, Guard::ViewAndPanel},
        {F4, "F4", FormCommand::Search, Guard::View},
        {F5, "F5", FormCommand::Add, Guard::ViewAndPanel},
        {F7, "F7", FormCommand::FindNext, Guard::View},
        {F8, "F8", FormCommand::Print, Guard::View},
        {F10, "F10", FormCommand::Cancel, Guard::NotView},
        {F11, "F11", FormCommand::Close, Guard::Always},
        {F12, "F12", FormCommand::Save, Guard::NotView},
    };
    // Each function key gets a key rule and a panel rule with the same command and guard, so
    // pressing F5 and clicking its panel decide alike.
    for (const auto &rule : functionKeys) {
        map.addKey(rule.key, Modifiers::Any, rule.command, rule.guard);
        map.addPanel(QString::fromLatin1(rule.code), rule.command, rule.guard);
    }
    // The grid has a panel rule only; no key reaches it.
    map.addPanel(QStringLiteral("GRI"), FormCommand::Grid, Guard::Always);
    return map;
}

void KeyMap::addModify()
{
    addKey(F6, Modifiers::Any, FormCommand::Modify, Guard::ViewAndPanel);
    addPanel(QStringLiteral("F6"), FormCommand::Modify, Guard::ViewAndPanel);
}

void KeyMap::addExport()
{
    addKey(F9, Modifiers::Any, FormCommand::Export, Guard::View);
    addPanel(QStringLiteral("F9"), FormCommand::Export, Guard::View);
}

int virtualKey(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_PageUp: return KeyMap::PageUp;
    case Qt::Key_PageDown: return KeyMap::PageDown;
    case Qt::Key_End: return KeyMap::End;
    case Qt::Key_Home: return KeyMap::Home;
    case Qt::Key_Up: return KeyMap::Up;
    case Qt::Key_Down: return KeyMap::Down;
    default:
        if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
            return KeyMap::F1 + (qtKey - Qt::Key_F1);
        // Other keys give 0, and the caller treats 0 as a key the map never sees.
        return 0;
    }
}

int modifierMask(int qtModifiers)
{
    int mask = 0;
    if (qtModifiers & Qt::ShiftModifier)
        mask |= 1;
    if (qtModifiers & Qt::ControlModifier)
        mask |= 2;
    if (qtModifiers & Qt::AltModifier)
        mask |= 4;
    return mask;
}

} // namespace orvia
