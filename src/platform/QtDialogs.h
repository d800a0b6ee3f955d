#pragma once

#include "platform/Dialogs.h"

namespace orvia::platform {

// The boxes as Qt dialogs (the extended box is MsgBoxEx).
class QtDialogs : public Dialogs
{
public:
    int messageBox(const MessageBoxSpec &spec) override;
    int extendedBox(const ExtendedBoxSpec &spec) override;
    std::optional<QString> inputBox(const QString &prompt, const QString &title,
                                    const QString &defaultText = {}, bool masked = false,
                                    QWidget *parent = nullptr) override;
    QString openFile(const QString &title, const QString &folder, const QString &filter,
                     QWidget *parent = nullptr) override;
};

} // namespace orvia::platform
