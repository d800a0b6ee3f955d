#pragma once

#include <QString>

class QWidget;

namespace orvia::platform::testing {

// Types the text into the widget one key event per character, each carrying
// its text, so è, à and ’ arrive as a user would type them (QTest::keyClicks
// stops at anything outside ASCII). "\n" and "\r" press Return, "\t" Tab.
void typeText(QWidget *widget, const QString &text);

} // namespace orvia::platform::testing
