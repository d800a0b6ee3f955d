#pragma once

#include <QObject>

class QApplication;

namespace orvia::platform::testing {

// Fails the running test, at once, for a window that waits for the user with
// an event loop of its own (QDialog::exec, a window's modal showing that no
// test answers) other than a scripted box, and closes it, so that the test
// goes on and ends instead of waiting for ever. The windows a test expects
// are answered through the scripted doubles; a modal window a test only
// shows and works itself runs no loop of its own and is left alone. The test
// main installs one for every test.
class UnexpectedWindows : public QObject
{
public:
    explicit UnexpectedWindows(QApplication &app);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Called each time the thread's event loop is about to wait for events.
    void beforeWaiting();
};

} // namespace orvia::platform::testing
