#pragma once

class QComboBox;

namespace orvia::widgets {

// The item of a combo whose text the combo shows: the current item when it
// shows it, else the first that does, letter for letter; -1 for a text no
// item shows (one typed).
int itemShown(const QComboBox &combo);

} // namespace orvia::widgets
