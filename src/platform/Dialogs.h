#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace orvia::platform {

// The answers of the boxes, as the numbers the windows keep and compare.
namespace Answer {
inline constexpr int Ok = 1;
inline constexpr int Cancel = 2;
inline constexpr int Abort = 3;
inline constexpr int Retry = 4;
inline constexpr int Ignore = 5;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
} // namespace Answer

enum class Icon { None, Information, Critical, Question, Exclamation };
enum class Buttons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };

// The answers a button set offers, first button first (Ok, Cancel, Yes ...).
QList<int> answersOf(Buttons buttons);

struct MessageBoxSpec
{
    QString text;
    QString title;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    int defaultButton = 1; // 1-based: 2 makes the second button the default
    QWidget *parent = nullptr;
};

struct ExtendedBoxSpec
{
    QString title;
    QString text;         // lines broken with "\r" alone (or "\r\n", "\n")
    QStringList captions; // 1 to 3 button captions
    int defaultIndex = 0; // 0-based index of the default button
    int icon = -1;        // 0..47 of the icon list; -1 none
    QWidget *parent = nullptr;
    // What Esc and the close box answer; unset, the answer of the last
    // button. A question whose last button must be chosen on purpose answers
    // Esc with Answer::Cancel instead.
    std::optional<int> escapeAnswer = std::nullopt;
};

// The answer of the extended box for button index 0, 1, 2: 6, 7, 2.
int extendedAnswer(int buttonIndex);
// What Esc and the close box answer: the answer of the last button.
int extendedEscapeAnswer(int buttonCount);
// What Esc and the close box answer for this box: its own Esc answer, or the
// answer of its last button.
int extendedEscapeAnswer(const ExtendedBoxSpec &boxSpec);

// A box's text with its line breaks (CR alone, CR LF or LF) as Qt shows them.
QString boxText(QString text);

// The modal boxes every window asks the user through.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // Answers Answer::Ok, Cancel, Retry, Yes, No ... as the buttons offer.
    virtual int messageBox(const MessageBoxSpec &boxSpec) = 0;
    // Answers 6, 7 or 2 for the first, second or third button; Esc and the
    // close box answer the box's Esc answer (like the last button unless set).
    virtual int extendedBox(const ExtendedBoxSpec &boxSpec) = 0;
    // The text typed, or nullopt when the user cancels.
    virtual std::optional<QString> inputBox(const QString &prompt, const QString &title,
                                            const QString &defaultText = {}, bool masked = false,
                                            QWidget *parent = nullptr) = 0;
    // The chosen file's path, or empty when the user cancels.
    virtual QString openFile(const QString &title, const QString &folder, const QString &filter,
                             QWidget *parent = nullptr) = 0;
};

} // namespace orvia::platform
