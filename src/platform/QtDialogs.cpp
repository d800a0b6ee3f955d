/*
 * Shows the program's boxes with Qt dialogs: plain message boxes, the extended box, text input and
 * file opening. Each kind is split into a make step that builds the dialog and an answer step that
 * reads the closed dialog, and the public call runs make, exec and answer in that order. Boxes
 * given no parent go over the active window. Each button of a plain box carries its answer as a
 * property, so the answer does not hang on Qt's own button codes.
 */
#include "platform/QtDialogs.h"

#include "platform/MsgBoxEx.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace orvia::platform {

namespace {

// Exclamation maps to Qt's warning icon; None, and any value outside the cases, gives no icon.
QMessageBox::Icon qtIcon(Icon icon)
{
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// An answer with no matching case falls back to an Ok button, which still carries the answer it
// was asked for.
QMessageBox::StandardButton qtButton(int answer)
{
    switch (answer) {
    case Answer::Ok:
        return QMessageBox::Ok;
    case Answer::Cancel:
        return QMessageBox::Cancel;
    case Answer::Abort:
        return QMessageBox::Abort;
    case Answer::Retry:
        return QMessageBox::Retry;
    case Answer::Ignore:
        return QMessageBox::Ignore;
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

// Boxes without an owner sit over the window the user is working in.
QWidget *ownerOr(QWidget *parent)
{
    // With no active window either, the box has no owner.
    return parent ? parent : QApplication::activeWindow();
}

// Each button of a plain box carries the answer it gives.
const char *const answerProperty = "answer";

} // namespace

std::unique_ptr<QMessageBox> QtDialogs::makeMessageBox(const MessageBoxSpec &boxSpec)
{
    auto box = std::make_unique<QMessageBox>(qtIcon(boxSpec.icon), boxSpec.title, boxText(boxSpec.text),
                                             QMessageBox::NoButton, ownerOr(boxSpec.parent));
    box->setTextFormat(Qt::PlainText);
    // defaultButton counts from 1: a value of 2 makes the second button the default, and 0 sets
    // none here.
    const QList<int> answers = answersOf(boxSpec.buttons);
    for (qsizetype i = 0; i < answers.size(); ++i) {
        QPushButton *button = box->addButton(qtButton(answers[i]));
        button->setProperty(answerProperty, answers[i]);
        if (i == boxSpec.defaultButton - 1)
            box->setDefaultButton(button);
        // Esc and the close box answer like the cancel button, or like the
        // last one of a set without it, as the scripted double does.
        if (answers[i] == Answer::Cancel || (i == answers.size() - 1 && !answers.contains(Answer::Cancel)))
            box->setEscapeButton(button);
    }
    return box;
}

int QtDialogs::messageBoxAnswer(const QMessageBox &box, Buttons buttons)
{
    // A clicked button gives the answer it carries; with none clicked, or one without the
    // property, the answer is cancel when the set has it, else its last answer, the same as the
    // Esc button chosen in makeMessageBox.
    if (const QAbstractButton *clicked = box.clickedButton()) {
        const QVariant answer = clicked->property(answerProperty);
        if (answer.isValid())
            return answer.toInt();
    }
    const QList<int> answers = answersOf(buttons);
    return answers.contains(Answer::Cancel) ? Answer::Cancel : answers.last();
}

int QtDialogs::messageBox(const MessageBoxSpec &boxSpec)
{
    const auto box = makeMessageBox(boxSpec);
    box->exec();
    return messageBoxAnswer(*box, boxSpec.buttons);
}

int QtDialogs::extendedBox(const ExtendedBoxSpec &boxSpec)
{
    // Copied so the owner can be filled in without changing the caller's spec.
    ExtendedBoxSpec owned = boxSpec;
    owned.parent = ownerOr(boxSpec.parent);
    MsgBoxEx box(owned);
    // exec returns the answer MsgBoxEx passes to done.
    return box.exec();
}

std::unique_ptr<QInputDialog> QtDialogs::makeInputBox(const QString &prompt, const QString &title,
                                                      const QString &defaultText, bool masked, QWidget *parent)
{
    auto box = std::make_unique<QInputDialog>(ownerOr(parent));
    box->setInputMode(QInputDialog::TextInput);
    box->setWindowTitle(title);
    box->setLabelText(boxText(prompt));
    box->setTextEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    box->setTextValue(defaultText);
    return box;
}

std::optional<QString> QtDialogs::inputBoxAnswer(const QInputDialog &box)
{
    // A cancelled box gives no value, so an empty accepted text stays distinct from a cancel.
    if (box.result() != QDialog::Accepted)
        return std::nullopt;
    return box.textValue();
}

std::optional<QString> QtDialogs::inputBox(const QString &prompt, const QString &title,
                                           const QString &defaultText, bool masked, QWidget *parent)
{
    const auto box = makeInputBox(prompt, title, defaultText, masked, parent);
    box->exec();
    return inputBoxAnswer(*box);
}

std::unique_ptr<QFileDialog> QtDialogs::makeOpenFile(const QString &title, const QString &folder,
                                                     const QString &filter, QWidget *parent)
{
    auto dialog = std::make_unique<QFileDialog>(ownerOr(parent), title, folder, filter);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    return dialog;
}

QString QtDialogs::openFileAnswer(const QFileDialog &dialog)
{
    if (dialog.result() != QDialog::Accepted)
        return {};
    // Empty when cancelled or when nothing was selected; value(0) does not index an empty list.
    return dialog.selectedFiles().value(0);
}

QString QtDialogs::openFile(const QString &title, const QString &folder, const QString &filter, QWidget *parent)
{
    const auto dialog = makeOpenFile(title, folder, filter, parent);
    dialog->exec();
    return openFileAnswer(*dialog);
}

} // namespace orvia::platform
