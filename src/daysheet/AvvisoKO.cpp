/*
 * Shows the text in a critical message box titled KO, with a single Ok button, over the given
 * parent.
 */
#include "daysheet/AvvisoKO.h"

#include "platform/Dialogs.h"

namespace orvia {

void avvisoKO(platform::Dialogs &dialogs, const QString &text, QWidget *parent)
{
    platform::MessageBoxSpec spec;
    spec.text = text;
    spec.title = QStringLiteral("KO");
    spec.icon = platform::Icon::Critical;
    spec.buttons = platform::Buttons::Ok;
    spec.parent = parent;
    dialogs.messageBox(spec);
}

} // namespace orvia
