#include "platform/QtDialogs.h"

#include "platform/MsgBoxEx.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace orvia::platform {

namespace {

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
    return parent ? parent : QApplication::activeWindow();
}

} // namespace

int QtDialogs::messageBox(const MessageBoxSpec &spec)
{
    QMessageBox box(qtIcon(spec.icon), spec.title, spec.text, QMessageBox::NoButton, ownerOr(spec.parent));
    const QList<int> answers = answersOf(spec.buttons);
    QList<QAbstractButton *> buttons;
    for (const int answer : answers)
        buttons.append(box.addButton(qtButton(answer)));
    if (auto *button = qobject_cast<QPushButton *>(buttons.value(spec.defaultButton - 1)))
        box.setDefaultButton(button);
    // Esc answers like the cancel button, or like the only button of an OK box;
    // a Yes/No box has no escape and QMessageBox keeps it open.
    box.exec();
    const qsizetype clicked = buttons.indexOf(box.clickedButton());
    if (clicked >= 0)
        return answers[clicked];
    return answers.contains(Answer::Cancel) ? Answer::Cancel : answers.last();
}

int QtDialogs::extendedBox(const ExtendedBoxSpec &spec)
{
    ExtendedBoxSpec owned = spec;
    owned.parent = ownerOr(spec.parent);
    MsgBoxEx box(owned);
    return box.exec();
}

std::optional<QString> QtDialogs::inputBox(const QString &prompt, const QString &title,
                                           const QString &defaultText, bool masked, QWidget *parent)
{
    bool ok = false;
    const QString text = QInputDialog::getText(ownerOr(parent), title, prompt,
                                               masked ? QLineEdit::Password : QLineEdit::Normal,
                                               defaultText, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

QString QtDialogs::openFile(const QString &title, const QString &folder, const QString &filter,
                            QWidget *parent)
{
    return QFileDialog::getOpenFileName(ownerOr(parent), title, folder, filter);
}

} // namespace orvia::platform
