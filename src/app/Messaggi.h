#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

namespace orvia {

// The wait window "Messaggi di attesa": three lines of text, two banners and
// the start-up progress bar (0 to 100).
class Messaggi : public QDialog
{
    Q_OBJECT

public:
    explicit Messaggi(QWidget *parent = nullptr);

    // The three wait texts (start-up's TestoAttesa1..3), put into the lines
    // at every resize and at once by setTesti.
    void setTesti(const QString &testo1, const QString &testo2, const QString &testo3 = {});
    QString testo(int line) const;
    // Brings the window to the top and lets the window system draw it now:
    // start-up does not reach the event loop until the first modal window.
    void mostraSubito();

    // Adds 20 to the bar when that does not pass its maximum.
    void passoAvanzamento();
    void riempi();
    QProgressBar &progressBar() const { return *m_progress; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    // No key handling: Esc must not close it.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void mostraTesti();

    QString m_testi[3];
    QLabel *m_labels[3] = {};
    QLabel *m_image1 = nullptr;
    QProgressBar *m_progress = nullptr;
};

} // namespace orvia
