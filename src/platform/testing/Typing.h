#pragma once

#include <QString>

class QWidget;

namespace orvia::platform::testing {

// Types the text into the widget one key event per character, each carrying
// its text, so è, à and ’ arrive as a user would type them (QTest::keyClicks
// stops at anything outside ASCII). "\n" and "\r" press Return, "\t" Tab.
void typeText(QWidget *widget, const QString &text);

// Queues the text's key presses and releases for the widget's window, as the
// window system queues keys typed while the program is busy: they reach the
// window's focus widget when the event loop next runs, unless a modal box
// blocks the window by then (see ScriptedDialogs::setBlocking).
void typeAhead(QWidget *widget, const QString &text);

} // namespace orvia::platform::testing
