// The baseline of the start-up benchmark: the plainest Qt Widgets program
// showing a main window with a menu bar, a label and a status bar. Like the
// program under ORVIA_EXIT_AFTER_SHOW, it ends once its window has painted.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

#include <cstdio>
#include <cstdlib>

namespace {

class EndAfterPaint : public QObject
{
protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (!m_queued && event->type() == QEvent::Paint) {
            m_queued = true;
            QMetaObject::invokeMethod(
                this,
                [] {
                    std::fflush(nullptr);
                    std::_Exit(EXIT_SUCCESS);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool m_queued = false;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    EndAfterPaint end;
    app.installEventFilter(&end);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Finestra"));
    window.menuBar()->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("Esci"));
    window.setCentralWidget(new QLabel(QStringLiteral("Benvenuto")));
    window.statusBar()->showMessage(QStringLiteral("Pronto"));
    window.show();
    return app.exec();
}
