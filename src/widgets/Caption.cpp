/*
 * A label that keeps a prepared QStaticText and paints it where its alignment puts it. The layout
 * is rebuilt only when the text or font has changed. Each paint first checks whether the caption
 * still fits the one-plain-line case; otherwise QLabel paints it.
 */
#include "widgets/Caption.h"

#include <QPainter>
#include <QStyle>
#include <QTextDocument>
#include <QTextOption>

namespace orvia::widgets {

Caption::Caption(const QString &text, QWidget *parent) : QLabel(text, parent) {}

bool Caption::paintsAsPlainLine() const
{
    const QString caption = text();
    // Each excluded case is one QLabel draws differently from a single static line: mnemonics,
    // wrapping, right-to-left or rich text, pixmaps, frames, margins and the disabled look.
    return isEnabled() && !caption.isEmpty() && !wordWrap() && frameWidth() == 0 && margin() == 0 && indent() <= 0
           && !caption.contains(QLatin1Char('&')) && !caption.contains(QLatin1Char('\n')) && !caption.isRightToLeft()
           && (textFormat() == Qt::PlainText || (textFormat() == Qt::AutoText && !Qt::mightBeRichText(caption)))
           && pixmap().isNull() && !testAttribute(Qt::WA_StyleSheetTarget);
}

void Caption::paintEvent(QPaintEvent *event)
{
    if (!paintsAsPlainLine()) {
        QLabel::paintEvent(event);
        return;
    }
    // The font is compared too, since a font change alone leaves the text the same but makes the
    // prepared size stale.
    if (m_layout.text() != text() || m_layoutFont != font()) {
        m_layout.setText(text());
        m_layout.setTextFormat(Qt::PlainText);
        QTextOption option;
        option.setWrapMode(QTextOption::ManualWrap);
        option.setTextDirection(Qt::LeftToRight);
        m_layout.setTextOption(option);
        m_layout.setPerformanceHint(QStaticText::AggressiveCaching);
        m_layout.prepare(QTransform(), font());
        m_layoutFont = font();
    }
    // Placed in the label's rectangle by its alignment, as a label places
    // the text it draws there.
    const QRect area = contentsRect();
    const int align = QStyle::visualAlignment(Qt::LeftToRight, alignment());
    const QSizeF size = m_layout.size();
    qreal x = 0;
    qreal y = 0;
    // With a 20-pixel-high area and 14-pixel text, AlignVCenter gives y = 3; top alignment keeps
    // 0.
    if (align & Qt::AlignBottom)
        y = area.height() - size.height();
    else if (align & Qt::AlignVCenter)
        y = (area.height() - size.height()) / 2;
    if (align & Qt::AlignRight)
        x = area.width() - size.width();
    else if (align & Qt::AlignHCenter)
        x = (area.width() - size.width()) / 2;
    QPainter painter(this);
    painter.setPen(QPen(palette().brush(foregroundRole()), painter.pen().widthF()));
    painter.drawStaticText(QPointF(area.x() + x, area.y() + y), m_layout);
}

} // namespace orvia::widgets
