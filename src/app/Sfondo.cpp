#include "app/Sfondo.h"

#include "app/DiarioModifiche.h"
#include "data/AppContext.h"
#include "platform/BusyCursor.h"
#include "platform/Formats.h"
#include "platform/IconList.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace orvia {

namespace {

// A picture drawn as it is also while the window is disabled: the background
// window takes no input but must not look greyed out.
class Figura : public QLabel
{
public:
    Figura(const QString &name, const QPixmap &pixmap)
    {
        setObjectName(name);
        setPixmap(pixmap);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawPixmap(contentsRect().topLeft(), pixmap());
    }
};

} // namespace

Sfondo::Sfondo(AppContext &ctx, QWidget *parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("Sfondo"));
    setWindowTitle(QStringLiteral("Orvia"));
    resize(800, 600);
    registraModificaFinestra(m_ctx, objectName());

    // Start-up disables the window so that it takes no input; its texts keep
    // their colours all the same.
    QPalette colori = palette();
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        colori.setColor(QPalette::Disabled, role, colori.color(QPalette::Active, role));
    setPalette(colori);

    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(new Figura(QStringLiteral("ImgFerlo"), platform::IconList::logo()));
    top->addStretch();
    m_imgErrore = new Figura(QStringLiteral("ImgErrore"), platform::IconList::errorImage());
    top->addWidget(m_imgErrore);
    layout->addLayout(top);

    // The icon list the extended box draws from, kept as the window's own.
    for (int n = 0; n < platform::IconList::Count; ++n) {
        auto *icon = new QLabel(this);
        icon->setObjectName(QStringLiteral("Image1(%1)").arg(n));
        icon->setPixmap(platform::IconList::icon(n));
        icon->hide();
    }
    layout->addStretch();

    auto *statusBar = new QStatusBar;
    statusBar->setObjectName(QStringLiteral("StatusBar1"));
    statusBar->setSizeGripEnabled(false);
    for (int i = 0; i < 4; ++i) {
        m_panels[i] = new QLabel;
        m_panels[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        statusBar->addWidget(m_panels[i], i == 3 ? 1 : 0);
    }
    m_panels[2]->setText(QStringLiteral("Gestione"));
    m_panels[2]->setToolTip(QStringLiteral("Gestione"));
    m_panels[3]->setToolTip(SharedControls::MessaggioIniziale);
    layout->addWidget(statusBar);

    SharedControls &shared = m_ctx.sfondo;
    m_panels[3]->setText(shared.messageLine());
    m_imgErrore->setVisible(shared.errorImageVisible());
    m_imgErrore->setToolTip(shared.errorImageToolTip());
    connect(&shared, &SharedControls::messageLineChanged, m_panels[3], &QLabel::setText);
    connect(&shared, &SharedControls::errorImageChanged, this, [this](bool visible, const QString &tip) {
        m_imgErrore->setVisible(visible);
        m_imgErrore->setToolTip(tip);
    });

    // The date and time panels show the clock, brought up to date every half
    // minute.
    aggiornaOra();
    auto *clockTimer = new QTimer(this);
    connect(clockTimer, &QTimer::timeout, this, &Sfondo::aggiornaOra);
    clockTimer->start(30 * 1000);
}

void Sfondo::aggiornaOra()
{
    const QDateTime now = m_ctx.services.clock.now();
    m_panels[0]->setText(platform::Formats::date(now.date()));
    m_panels[1]->setText(now.time().toString(QStringLiteral("HH:mm")));
}

QColor Sfondo::coloreBanda(int k)
{
    return QColor(255, 175, std::clamp(k, 0, 255));
}

void Sfondo::disegnaSfumatura(QPainter &painter, const QSize &size)
{
    // Row y takes band y * 255 / (height - 1): 256 bands when the window is
    // tall enough, orange in the top row and pink-lilac in the bottom one.
    const int height = size.height();
    for (int y = 0; y < height; ++y) {
        const int k = height > 1 ? int(qint64(y) * 255 / (height - 1)) : 0;
        painter.fillRect(QRect(0, y, size.width(), 1), coloreBanda(k));
    }
}

void Sfondo::RefreshSfondo()
{
    update();
}

void Sfondo::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    platform::BusyCursor::restore();
    update();
}

void Sfondo::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    disegnaSfumatura(painter, size());
}

void Sfondo::closeEvent(QCloseEvent *event)
{
    event->accept();
    m_ctx.services.programEnd.end();
}

} // namespace orvia
