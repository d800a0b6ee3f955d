#pragma once

#include "platform/Dialogs.h"

#include <QDialog>
#include <QList>

class QPushButton;

namespace orvia::platform {

// The extended message box: an icon of the icon list, the text and one to
// three captioned buttons. Its children are named "Icon", "Text" and
// "Button(0)" .. "Button(2)"; exec() answers 6, 7 or 2 for the first, second
// or third button, and Esc or the close box answer the box's Esc answer
// (like the last button unless the box sets its own).
class MsgBoxEx : public QDialog
{
    Q_OBJECT

public:
    explicit MsgBoxEx(const ExtendedBoxSpec &boxSpec);

    int buttonCount() const { return int(m_buttons.size()); }

    void reject() override;

private:
    QList<QPushButton *> m_buttons;
    int m_escapeAnswer;
};

} // namespace orvia::platform
