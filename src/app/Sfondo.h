#pragma once

#include <QColor>
#include <QWidget>

class QLabel;
class QPainter;
class QTimer;

namespace orvia {

struct AppContext;

// The background window: a gradient from orange to pink-lilac behind the
// program, hosting the shared controls (message line, error image) that
// every window uses through SharedControls. Closing it ends the program.
class Sfondo : public QWidget
{
    Q_OBJECT

public:
    explicit Sfondo(AppContext &ctx, QWidget *parent = nullptr);

    // Band k (0 at the top .. 255 at the bottom): red 255, green 175, blue k.
    static QColor coloreBanda(int k);
    // Paints the 256 bands over the whole area.
    static void disegnaSfumatura(QPainter &painter, const QSize &size);

    // Repaints the gradient; nothing in the program calls it.
    void RefreshSfondo();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void aggiornaOra();

    AppContext &m_ctx;
    QLabel *m_panels[4] = {};
    QLabel *m_imgErrore = nullptr;
};

} // namespace orvia
