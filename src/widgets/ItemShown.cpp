/*
 * Maps the text a combo shows back to an item index.
 */
#include "widgets/ItemShown.h"

#include <QComboBox>

namespace orvia::widgets {

int itemShown(const QComboBox &combo)
{
    const QString text = combo.currentText();
    const int current = combo.currentIndex();
    // Checked first so that duplicate texts resolve to the current item, not the first match.
    if (current >= 0 && combo.itemText(current) == text)
        return current;
    return combo.findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

} // namespace orvia::widgets
