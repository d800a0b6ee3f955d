#pragma once

#include "platform/Dialogs.h"

#include <QObject>
#include <QString>

class QWidget;

namespace orvia::platform {
class Printing;
}

namespace orvia {

// The controls of the background window that every data window shares: the
// message line (panel 4 of its status bar), the error image `ImgErrore`, the
// extended message box `Msg1` and the printer dialog of `CommonDialog1`. They
// work whether the background window is shown, hidden or not built at all
// (tests): the window only mirrors this state.
class SharedControls : public QObject
{
    Q_OBJECT

public:
    static inline const QString MessaggioIniziale = QStringLiteral("Procedura in attesa di comandi");

    SharedControls(platform::Dialogs &dialogs, platform::Printing &printing);

    // The message line: a window writes a status or progress text, which stays
    // until the next writer replaces it.
    QString messageLine() const { return m_message; }
    void setMessageLine(const QString &text);

    // The error image: shown by the error loggers, hidden by later commands.
    bool errorImageVisible() const { return m_errorVisible; }
    void setErrorImageVisible(bool visible);
    QString errorImageToolTip() const { return m_errorToolTip; }
    void setErrorImageToolTip(const QString &text);

    // The extended box `Msg1` with icon n of the icon list; answers 6, 7 or 2.
    int msgBoxEx(const platform::ExtendedBoxSpec &boxSpec);
    // The printer set-up dialog; false when cancelled.
    bool printerSetup(QWidget *parent);

signals:
    void messageLineChanged(const QString &text);
    void errorImageChanged(bool visible, const QString &toolTip);

private:
    platform::Dialogs &m_dialogs;
    platform::Printing &m_printing;
    QString m_message = MessaggioIniziale;
    bool m_errorVisible = false;
    QString m_errorToolTip;
};

} // namespace orvia
