/*
 * Shows start-up's wait dialog: three centred text lines between two banners, and a 0–100 progress
 * bar that start-up advances in steps of 20 and then fills. Start-up runs before the event loop.
 * For that reason setTesti repaints the lines at once, and mostraSubito processes pending events
 * so the window really appears. Key presses are ignored, so the dialog cannot be closed from the
 * keyboard.
 */
#include "app/Messaggi.h"

#include "platform/BusyCursor.h"
#include "platform/IconList.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace orvia {

Messaggi::Messaggi(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Messaggi"));
    setWindowTitle(QStringLiteral("Messaggi di attesa"));
    auto *layout = new QVBoxLayout(this);

    m_image1 = new QLabel;
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setPixmap(platform::IconList::waitBanner(1));
    layout->addWidget(m_image1);

    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(11);
    for (int i = 0; i < 3; ++i) {
        m_labels[i] = new QLabel;
        m_labels[i]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        m_labels[i]->setFont(arial);
        m_labels[i]->setAlignment(Qt::AlignCenter);
        layout->addWidget(m_labels[i]);
    }

    m_progress = new QProgressBar;
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    layout->addWidget(m_progress);

    auto *image2 = new QLabel;
    image2->setObjectName(QStringLiteral("Image2"));
    image2->setPixmap(platform::IconList::waitBanner(2));
    layout->addWidget(image2);
}

void Messaggi::setTesti(const QString &testo1, const QString &testo2, const QString &testo3)
{
    m_testi[0] = testo1;
    m_testi[1] = testo2;
    m_testi[2] = testo3;
    mostraTesti();
}

QString Messaggi::testo(int line) const
{
    // Lines are numbered 1 to 3; any other number gives an empty string.
    return line >= 1 && line <= 3 ? m_labels[line - 1]->text() : QString();
}

void Messaggi::mostraTesti()
{
    for (int i = 0; i < 3; ++i) {
        m_labels[i]->setText(m_testi[i]);
        // repaint draws at once instead of waiting for an event loop that is not yet running.
        m_labels[i]->repaint();
    }
}

void Messaggi::mostraSubito()
{
    // Above the background window, which start-up shows after it.
    raise();
    // User input is excluded, so clicks and keys made during start-up are not handled here.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Messaggi::passoAvanzamento()
{
    // From 0 the bar goes 20, 40 and on up to 100; a step that would pass the maximum, such as
    // from 90 to 110, is dropped and not clamped.
    if (m_progress->maximum() >= m_progress->value() + 20)
        m_progress->setValue(m_progress->value() + 20);
}

void Messaggi::riempi()
{
    m_progress->setValue(m_progress->maximum());
}

void Messaggi::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    mostraTesti();
    m_image1->setVisible(true);
    // A resize or a double click restores the normal cursor if a busy cursor is still up.
    platform::BusyCursor::restore();
}

void Messaggi::mouseDoubleClickEvent(QMouseEvent *event)
{
    QDialog::mouseDoubleClickEvent(event);
    platform::BusyCursor::restore();
}

} // namespace orvia

namespace orvia {

void Messaggi::keyPressEvent(QKeyEvent *event)
{
    // Because QDialog's handler is never called, Esc cannot reject the dialog.
    event->ignore();
}

} // namespace orvia
