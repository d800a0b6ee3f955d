/*
 * Builds one MessageBoxSpec from the caller's text and parent, plus a fixed title, icon and
 * button, and hands it to Dialogs::messageBox; the answer is not used.
 */
#include "data/AvvisoKO.h"

#include "platform/Dialogs.h"

namespace orvia {

void avvisoKO(platform::Dialogs &dialogs, const QString &text, QWidget *parent)
{
    platform::MessageBoxSpec boxSpec;
    boxSpec.text = text;
    boxSpec.title = QStringLiteral("KO");
    boxSpec.icon = platform::Icon::Critical;
    boxSpec.buttons = platform::Buttons::Ok;
    boxSpec.parent = parent;
    dialogs.messageBox(boxSpec);
}

} // namespace orvia
