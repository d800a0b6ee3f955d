/*
 * Turns text into key events for tests: eachKey splits the string into characters, joining
 * surrogate pairs, and keyOf maps each one to a Qt key. typeText sends each key's press and
 * release straight to the widget at once, while typeAhead posts them to the widget's window for
 * the event loop to deliver later.
 */
#include "platform/testing/Typing.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace orvia::platform::testing {

namespace {

Qt::Key keyOf(char32_t c)
{
    if (c == '\n' || c == '\r')
        return Qt::Key_Return;
    if (c == '\t')
        return Qt::Key_Tab;
    if (c == ' ')
        return Qt::Key_Space;
    if (c >= 'a' && c <= 'z')
        return Qt::Key(c - 'a' + 'A');
    // Qt's key codes of Latin-1 characters are their capital letters' codes.
    if (c < 0x100) {
        // Only a capital that stays inside Latin-1 becomes the key: è (0xE8) gives È (0xC8), but
        // the capital of ÿ is U+0178, so ÿ keeps its own code.
        const QChar upper = QChar(char16_t(c)).toUpper();
        return upper.unicode() < 0x100 ? Qt::Key(upper.unicode()) : Qt::Key(c);
    }
    return Qt::Key_unknown;
}

// Calls type with each character's key and the text its event carries.
template<class Type>
void eachKey(const QString &text, Type type)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString character(text[i]);
        if (text[i].isHighSurrogate() && i + 1 < text.size())
            character += text[++i];
        const char32_t code = character.toUcs4().value(0);
        const Qt::Key key = keyOf(code);
        type(key, key == Qt::Key_Return ? QStringLiteral("\r") : character);
    }
}

} // namespace

void typeText(QWidget *widget, const QString &text)
{
    eachKey(text, [widget](Qt::Key key, const QString &eventText) {
        QTest::sendKeyEvent(QTest::Click, widget, key, eventText, Qt::NoModifier);
    });
}

void typeAhead(QWidget *widget, const QString &text)
{
    // A window never shown has no native window yet, and then nothing is posted.
    QWindow *window = widget->window()->windowHandle();
    if (!window)
        return;
    eachKey(text, [window](Qt::Key key, const QString &eventText) {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
            QCoreApplication::postEvent(window, new QKeyEvent(type, key, Qt::NoModifier, eventText));
    });
}

} // namespace orvia::platform::testing
