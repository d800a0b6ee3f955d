#pragma once

#include "platform/Dialogs.h"

#include <memory>

class QFileDialog;
class QInputDialog;
class QMessageBox;

namespace orvia::platform {

// The boxes as Qt dialogs (the extended box is MsgBoxEx). Each box is built
// by a make* function and answered by its *Answer function, so tests can
// look at a box as it is built and answer it like a user.
class QtDialogs : public Dialogs
{
public:
    int messageBox(const MessageBoxSpec &boxSpec) override;
    int extendedBox(const ExtendedBoxSpec &boxSpec) override;
    std::optional<QString> inputBox(const QString &prompt, const QString &title,
                                    const QString &defaultText = {}, bool masked = false,
                                    QWidget *parent = nullptr) override;
    QString openFile(const QString &title, const QString &folder, const QString &filter,
                     QWidget *parent = nullptr) override;

    // The plain box with its buttons in the order of the set, the default
    // one chosen, lines broken at CR, LF or CR LF.
    static std::unique_ptr<QMessageBox> makeMessageBox(const MessageBoxSpec &boxSpec);
    // The answer of the button that closed the box; a box closed otherwise
    // answers like its cancel button, or its last one when it has none.
    static int messageBoxAnswer(const QMessageBox &box, Buttons buttons);

    // The input box, its text shown as dots when masked.
    static std::unique_ptr<QInputDialog> makeInputBox(const QString &prompt, const QString &title,
                                                      const QString &defaultText, bool masked,
                                                      QWidget *parent = nullptr);
    // The text of an accepted box, nullopt for a cancelled one.
    static std::optional<QString> inputBoxAnswer(const QInputDialog &box);

    // The dialog that chooses one existing file.
    static std::unique_ptr<QFileDialog> makeOpenFile(const QString &title, const QString &folder,
                                                     const QString &filter, QWidget *parent = nullptr);
    // The chosen file of an accepted dialog, empty for a cancelled one.
    static QString openFileAnswer(const QFileDialog &dialog);
};

} // namespace orvia::platform
