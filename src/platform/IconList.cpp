/*
 * Paints every picture with QPainter at run time. icon takes a size from iconSize and has drawIcon
 * paint picture n on a transparent, antialiased pixmap made by paintIcon; errorImage, waitBanner
 * and logo pass their own drawing to paintIcon the same way. Small shape helpers are shared by
 * several icon numbers, and the sizes they are drawn at come from their callers. Coordinates in
 * drawIcon assume a 32 by 32 canvas, except the check boxes and option diamonds, which are drawn
 * to fit the smaller sizes iconSize gives them.
 */
#include "platform/IconList.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <functional>

namespace orvia::platform::IconList {

namespace {

using Draw = std::function<void(QPainter &)>;

// Fills with transparent before drawing because a new QPixmap's contents are undefined and most
// pictures leave parts of their rectangle unpainted.
QPixmap paintIcon(int width, int height, const Draw &draw)
{
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return pixmap;
}

// Alternates outer and inner radius over 2 * points vertices spaced 180 / points degrees apart,
// starting at turn degrees; since y grows downward, the default -90 puts the first outer tip
// straight up. Example: points 5 gives 10 vertices 36 degrees apart, with outer tips at -90, -18,
// 54, 126 and 198 degrees.
QPolygonF regularStar(QPointF centre, qreal outer, qreal inner, int points, qreal turn = -90)
{
    QPolygonF star;
    for (int i = 0; i < points * 2; ++i) {
        const qreal radius = i % 2 ? inner : outer;
        const qreal angle = qDegreesToRadians(turn + i * 180.0 / points);
        star << centre + QPointF(radius * qCos(angle), radius * qSin(angle));
    }
    return star;
}

// Eyes and mouth are placed as fractions of r's width and height, so one face scales from the
// 14-pixel small face to the 26 by 28 one. mouth 0 draws an open mouth, 1 a smile, and any other
// value clenched teeth.
void face(QPainter &p, const QRectF &r, const QColor &skin, int mouth)
{
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(skin);
    p.drawEllipse(r);
    const qreal w = r.width(), h = r.height();
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(r.left() + w * 0.33, r.top() + h * 0.38), w * 0.06, h * 0.09);
    p.drawEllipse(QPointF(r.left() + w * 0.67, r.top() + h * 0.38), w * 0.06, h * 0.09);
    // Mouth box: the middle half of the width, from 55% to 80% of the height; cases 1 and 2 draw
    // inside it.
    const QRectF m(r.left() + w * 0.25, r.top() + h * 0.55, w * 0.5, h * 0.25);
    switch (mouth) {
    case 0: // screaming: a wide open mouth
        p.setBrush(QColor(120, 0, 0));
        p.drawEllipse(QRectF(r.left() + w * 0.36, r.top() + h * 0.52, w * 0.28, h * 0.36));
        break;
    case 1: // grinning: a wide smile with teeth
        p.setBrush(Qt::white);
        // The chord's box is raised by 60% of the mouth height, and the span of -180 degrees (in
        // sixteenths, clockwise in Qt) from the 3 o'clock point keeps only the lower half, so it
        // reads as a smile.
        p.drawChord(m.adjusted(0, -m.height() * 0.6, 0, 0), 0, -180 * 16);
        break;
    default: // grimacing: clenched teeth
        p.setBrush(Qt::white);
        // The teeth bar is the mouth box trimmed by 20% of its height at top and bottom; the loop
        // below splits it at the quarter widths into four teeth.
        p.drawRect(m.adjusted(0, m.height() * 0.2, 0, -m.height() * 0.2));
        for (int i = 1; i < 4; ++i)
            p.drawLine(QPointF(m.left() + m.width() * i / 4, m.top() + m.height() * 0.2),
                       QPointF(m.left() + m.width() * i / 4, m.bottom() - m.height() * 0.2));
        break;
    }
}

// With sheet, the paper is drawn first so that the body drawn after it covers its lower part (the
// body starts at y 12), leaving only the top of the sheet and its grey lines visible.
void printer(QPainter &p, bool sheet)
{
    p.setPen(QPen(Qt::black, 1));
    if (sheet) {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 2, 14, 14));
        p.setPen(QPen(Qt::gray, 1));
        for (int y = 5; y < 14; y += 3)
            p.drawLine(11, y, 21, y);
        // Restores the black pen after the grey sheet lines so the body outline matches the
        // version without a sheet.
        p.setPen(QPen(Qt::black, 1));
    }
    p.setBrush(QColor(190, 190, 190));
    p.drawRoundedRect(QRectF(3, 12, 26, 12), 2, 2);
    p.setBrush(QColor(110, 110, 110));
    p.drawRect(QRectF(7, 22, 18, 6));
    p.setBrush(Qt::green);
    p.drawEllipse(QPointF(25, 16), 1.5, 1.5);
}

// The monitor takes the top 70% of r, with a 2-pixel border around a blue screen; the base runs
// from 78% of the height to the bottom, 70% of the width and centred, since it starts at 15%.
void computer(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(210, 210, 200));
    p.drawRect(QRectF(r.left(), r.top(), r.width(), r.height() * 0.7));
    p.setBrush(QColor(40, 90, 190));
    p.drawRect(QRectF(r.left() + 2, r.top() + 2, r.width() - 4, r.height() * 0.7 - 4));
    p.setBrush(QColor(210, 210, 200));
    p.drawRect(QRectF(r.left() + r.width() * 0.15, r.top() + r.height() * 0.78, r.width() * 0.7, r.height() * 0.22));
}

// The handle runs diagonally down and right from 0.7 to 1.8 radii out and is drawn first, so the
// lens covers its inner end. The lens fill has alpha 200, so whatever the caller drew beneath
// still shows faintly.
void magnifier(QPainter &p, QPointF centre, qreal radius)
{
    p.setPen(QPen(QColor(90, 60, 20), 3));
    p.drawLine(centre + QPointF(radius * 0.7, radius * 0.7), centre + QPointF(radius * 1.8, radius * 1.8));
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(QColor(180, 220, 255, 200));
    p.drawEllipse(centre, radius, radius);
}

// A fixed folder outline with a tab on the upper left, in 32-pixel coordinates; icons 13 and 25
// draw their symbol over it.
void folder(QPainter &p)
{
    p.setPen(QPen(QColor(120, 90, 0), 1));
    p.setBrush(QColor(240, 200, 70));
    QPainterPath path;
    path.moveTo(2, 8);
    path.lineTo(11, 8);
    path.lineTo(13, 11);
    path.lineTo(28, 11);
    path.lineTo(28, 27);
    path.lineTo(2, 27);
    path.closeSubpath();
    p.drawPath(path);
}

void binoculars(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(40, 40, 40));
    const qreal w = r.width() * 0.42;
    p.drawRoundedRect(QRectF(r.left(), r.top() + r.height() * 0.2, w, r.height() * 0.8), 2, 2);
    p.drawRoundedRect(QRectF(r.right() - w, r.top() + r.height() * 0.2, w, r.height() * 0.8), 2, 2);
    p.drawRect(QRectF(r.left() + w, r.top() + r.height() * 0.35, r.width() - 2 * w, r.height() * 0.25));
    p.setBrush(QColor(120, 170, 230));
    p.drawEllipse(QRectF(r.left() + w * 0.15, r.bottom() - w * 0.8, w * 0.7, w * 0.7));
    p.drawEllipse(QRectF(r.right() - w * 0.85, r.bottom() - w * 0.8, w * 0.7, w * 0.7));
}

// A white window with a dark blue title strip along its top five pixels; icons 4 and 29 mark it
// with a cross or a tick.
void windowFrame(QPainter &p)
{
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2, 4, 28, 24));
    p.setBrush(QColor(0, 0, 140));
    p.drawRect(QRectF(2, 4, 28, 5));
}

void checkBox(QPainter &p, bool ticked)
{
    // Antialiasing is switched off so the 1-pixel frame falls on whole pixels of the 15 by 15
    // icon; it is turned back on only for the tick.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor(80, 80, 80), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRect(1, 1, 12, 12));
    if (ticked) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 2));
        p.drawPolyline(QPolygonF{QPointF(3.5, 7), QPointF(6, 10), QPointF(11, 3.5)});
    }
}

// Diamond corners sit on half-pixel coordinates inside the 14 by 14 icon; the dot in its centre
// marks the selected state.
void optionDiamond(QPainter &p, bool dot)
{
    p.setPen(QPen(QColor(80, 80, 80), 1));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF{QPointF(7, 0.5), QPointF(13.5, 7), QPointF(7, 13.5), QPointF(0.5, 7)});
    if (dot) {
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(7, 7), 2.5, 2.5);
    }
}

// Paints picture n on the canvas made by paintIcon. A number without a case draws nothing and
// leaves the pixmap transparent. Cases that use text must set their pen again afterwards, because
// the text lambda changes it.
void drawIcon(int n, QPainter &p)
{
    // Point size 1 is only a starting value; the text lambda sets a pixel size on every call, so
    // the glyph size is tied to the icon's pixels and not to the screen.
    const QFont bold(QStringLiteral("DejaVu Sans"), 1, QFont::Bold);
    // Centres s in r in bold at pixelSize pixels, using colour as the pen. It replaces the
    // painter's font and pen, which later drawing in the same case inherits.
    auto text = [&](const QRectF &r, const QString &s, int pixelSize, const QColor &colour) {
        QFont font = bold;
        font.setPixelSize(pixelSize);
        p.setFont(font);
        p.setPen(colour);
        p.drawText(r, Qt::AlignCenter, s);
    };
    switch (n) {
    case 0: // floppy disk HD 1.44
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(40, 40, 60));
        p.drawRect(QRectF(3, 3, 26, 26));
        p.setBrush(QColor(170, 170, 180));
        p.drawRect(QRectF(9, 3, 14, 9));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6, 16, 20, 11));
        // The label holds two 6-pixel rows of 5-pixel text, HD above and 1.44 below, both inside
        // the white label rectangle.
        text(QRectF(6, 16, 20, 6), QStringLiteral("HD"), 5, Qt::black);
        text(QRectF(6, 21, 20, 6), QStringLiteral("1.44"), 5, Qt::black);
        break;
    case 1: // question mark
        text(QRectF(0, 0, 32, 32), QStringLiteral("?"), 30, QColor(0, 70, 200));
        break;
    case 2: // door with an arrow going out
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(140, 90, 40));
        p.drawRect(QRectF(4, 3, 14, 26));
        p.setBrush(Qt::yellow);
        p.drawEllipse(QPointF(15, 17), 1.5, 1.5);
        p.setPen(QPen(QColor(0, 150, 0), 3));
        p.drawLine(QPointF(14, 12), QPointF(28, 12));
        p.setBrush(QColor(0, 150, 0));
        // The arrow head has no outline; its base at x 24 covers the end of the 3-pixel shaft, and
        // its tip reaches x 31, the last pixel column.
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygonF{QPointF(31, 12), QPointF(24, 6), QPointF(24, 18)});
        break;
    case 3: // screaming face
        face(p, QRectF(3, 2, 26, 28), QColor(250, 220, 80), 0);
        break;
    case 4: // window with a red cross
        windowFrame(p);
        p.setPen(QPen(Qt::red, 3));
        p.drawLine(9, 12, 23, 25);
        p.drawLine(23, 12, 9, 25);
        break;
    case 5: // exclamation mark in a red and yellow starburst
        p.setPen(QPen(Qt::red, 1));
        p.setBrush(Qt::red);
        // A twelve-point starburst with tips at radius 15 and notches at 10 around (16, 16), so
        // the tips just reach the edges of the 32-pixel square.
        p.drawPolygon(regularStar(QPointF(16, 16), 15, 10, 12));
        p.setBrush(Qt::yellow);
        p.drawEllipse(QPointF(16, 16), 9, 9);
        text(QRectF(0, 0, 32, 32), QStringLiteral("!"), 16, Qt::red);
        break;
    case 6: // red exclamation mark
        text(QRectF(0, 0, 32, 32), QStringLiteral("!"), 30, Qt::red);
        break;
    case 7: // traffic light
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(50, 50, 50));
        p.drawRoundedRect(QRectF(10, 1, 12, 30), 3, 3);
        p.setBrush(Qt::red);
        p.drawEllipse(QPointF(16, 7), 3.5, 3.5);
        p.setBrush(QColor(255, 190, 0));
        p.drawEllipse(QPointF(16, 16), 3.5, 3.5);
        p.setBrush(QColor(0, 200, 0));
        p.drawEllipse(QPointF(16, 25), 3.5, 3.5);
        break;
    case 8: // printer
    // Icon 41 is drawn exactly like icon 8.
    case 41:
        printer(p, false);
        break;
    case 9: { // grinning cat
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(240, 150, 40));
        // The ears are drawn before the face so that the face covers their lower corners.
        p.drawPolygon(QPolygonF{QPointF(5, 12), QPointF(7, 2), QPointF(13, 8)});
        p.drawPolygon(QPolygonF{QPointF(27, 12), QPointF(25, 2), QPointF(19, 8)});
        face(p, QRectF(4, 6, 24, 24), QColor(240, 150, 40), 1);
        p.setPen(QPen(Qt::black, 0.8));
        p.drawLine(1, 21, 9, 22);
        p.drawLine(31, 21, 23, 22);
        break;
    }
    // Drawn back to front: the pale fruit, then the peel body over its lower part, then the two
    // side flaps, the front flap and the stem, each covering the one before.
    case 10: { // peeled banana: the fruit standing out of its peel, three flaps hanging down
        p.setPen(QPen(QColor(150, 130, 60), 1));
        p.setBrush(QColor(255, 246, 200));
        QPainterPath fruit;
        fruit.moveTo(12.5, 19);
        fruit.cubicTo(11.5, 10, 14, 5, 18, 2);
        fruit.cubicTo(20.5, 6, 21, 12, 20.5, 19);
        fruit.closeSubpath();
        p.drawPath(fruit);
        p.setPen(QPen(QColor(140, 100, 0), 1));
        p.setBrush(QColor(250, 215, 30));
        QPainterPath body;
        body.moveTo(11.5, 17);
        body.lineTo(21.5, 17);
        body.cubicTo(21.5, 24, 19.5, 27, 18, 28);
        body.lineTo(14, 28);
        body.cubicTo(12.5, 27, 11.5, 24, 11.5, 17);
        p.drawPath(body);
        // side -1 mirrors the flap to the left of the centre line at x 16 and side 1 to the right;
        // each flap starts 4 pixels from that line and hangs out to 13.
        for (const qreal side : {-1.0, 1.0}) {
            QPainterPath flap;
            flap.moveTo(16 + side * 4, 16);
            flap.cubicTo(16 + side * 9, 16, 16 + side * 12, 20, 16 + side * 13, 27);
            flap.cubicTo(16 + side * 10, 24, 16 + side * 7, 22, 16 + side * 4.5, 22);
            flap.closeSubpath();
            p.drawPath(flap);
        }
        QPainterPath front;
        front.moveTo(13.5, 16.5);
        front.cubicTo(13.5, 21, 14.5, 25, 16, 27);
        front.cubicTo(17.5, 25, 18.5, 21, 18.5, 16.5);
        front.closeSubpath();
        p.setBrush(QColor(240, 200, 20));
        p.drawPath(front);
        p.setBrush(QColor(110, 70, 20));
        p.drawRect(QRectF(14.5, 28, 3, 3));
        break;
    }
    case 11: // fist: four curled fingers over the palm, the thumb across them
        p.setPen(QPen(QColor(120, 70, 30), 1));
        p.setBrush(QColor(240, 195, 150));
        p.drawRect(QRectF(11, 24, 11, 7));
        p.drawRoundedRect(QRectF(6, 8, 21, 17), 5, 5);
        // Four fingers 5.25 wide, side by side from x 6, end at x 27, the right edge of the
        // 21-pixel palm.
        for (int i = 0; i < 4; ++i)
            p.drawRoundedRect(QRectF(6 + i * 5.25, 5, 5.25, 11), 2.6, 2.6);
        p.setBrush(QColor(230, 180, 135));
        // The thumb is drawn last, in a slightly darker tone, so that it lies across the fingers.
        p.drawRoundedRect(QRectF(5, 15, 17, 6), 3, 3);
        break;
    case 12: // computer with a magnifying glass
        computer(p, QRectF(1, 2, 24, 26));
        magnifier(p, QPointF(20, 18), 6);
        break;
    case 13: // folder with a magnifying glass
        folder(p);
        magnifier(p, QPointF(16, 17), 6);
        break;
    case 14: // ring of yellow stars on blue
        p.fillRect(QRectF(0, 3, 32, 26), QColor(0, 50, 160));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::yellow);
        for (int i = 0; i < 12; ++i) {
            const qreal a = qDegreesToRadians(i * 30.0);
            // Twelve five-point stars 30 degrees apart on a circle of radius 9 around the centre;
            // each star has a tip radius of 2.2.
            p.drawPolygon(regularStar(QPointF(16 + 9 * qCos(a), 16 + 9 * qSin(a)), 2.2, 0.9, 5));
        }
        break;
    case 15: // golden figure on red: a little statue with its arms raised
        p.fillRect(QRectF(0, 0, 32, 32), QColor(190, 0, 0));
        p.setBrush(QColor(240, 190, 40));
        p.setPen(QPen(QColor(240, 190, 40), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(12.5, 13), QPointF(7, 5));
        p.drawLine(QPointF(19.5, 13), QPointF(25, 5));
        p.drawLine(QPointF(14, 21), QPointF(12, 28));
        p.drawLine(QPointF(18, 21), QPointF(20, 28));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(16, 7.5), 3.5, 3.5);
        p.drawPolygon(QPolygonF{QPointF(12, 12), QPointF(20, 12), QPointF(19, 22), QPointF(13, 22)});
        p.drawRect(QRectF(8, 28, 16, 3));
        break;
    case 16: // pencil
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(250, 200, 30));
        p.drawPolygon(QPolygonF{QPointF(24, 2), QPointF(30, 8), QPointF(10, 28), QPointF(4, 22)});
        p.setBrush(QColor(240, 210, 170));
        p.drawPolygon(QPolygonF{QPointF(4, 22), QPointF(10, 28), QPointF(2, 30)});
        p.setBrush(QColor(240, 120, 150));
        p.drawPolygon(QPolygonF{QPointF(24, 2), QPointF(30, 8), QPointF(28, 10), QPointF(22, 4)});
        break;
    case 17: // blue butterfly
        p.setPen(QPen(QColor(0, 0, 90), 1));
        p.setBrush(QColor(40, 110, 230));
        p.drawEllipse(QRectF(2, 4, 13, 13));
        p.drawEllipse(QRectF(17, 4, 13, 13));
        p.drawEllipse(QRectF(5, 16, 10, 11));
        p.drawEllipse(QRectF(17, 16, 10, 11));
        p.setBrush(Qt::black);
        p.drawRoundedRect(QRectF(14.5, 6, 3, 22), 1.5, 1.5);
        p.drawLine(15, 6, 11, 1);
        p.drawLine(17, 6, 21, 1);
        break;
    case 18: // handshake: two forearms rising from the lower corners, the hands clasped
        p.setPen(QPen(Qt::black, 1));
        // The arm is drawn twice in a frame turned about (16, 15). Side 1 is the grey back arm,
        // tilted 22 degrees; side -1 is the blue front arm, tilted -22 degrees and drawn second,
        // so its hand, finger lines and thumb lie on top. save and restore stop one side's
        // translate and rotate from adding to the other's.
        for (const qreal side : {1.0, -1.0}) {
            const bool front = side < 0;
            p.save();
            p.translate(16, 15);
            p.rotate(side * 22);
            p.setBrush(front ? QColor(50, 90, 180) : QColor(120, 120, 120));
            p.drawRect(QRectF(side > 0 ? 7 : -21, -4.5, 14, 9));
            p.setBrush(front ? QColor(245, 200, 155) : QColor(215, 160, 115));
            p.drawRoundedRect(QRectF(side > 0 ? -6 : -8, -4.5, 14, 9), 4, 4);
            if (front) {
                for (const qreal x : {-1.0, 2.0, 5.0})
                    p.drawLine(QPointF(x, -1), QPointF(x, 4.5));
                p.drawRoundedRect(QRectF(-6, -7, 9, 4), 2, 2);
            }
            p.restore();
        }
        break;
    case 19: // warning triangle
        p.setPen(QPen(Qt::black, 1.5));
        p.setBrush(QColor(255, 210, 0));
        p.drawPolygon(QPolygonF{QPointF(16, 2), QPointF(30, 28), QPointF(2, 28)});
        text(QRectF(0, 8, 32, 20), QStringLiteral("!"), 16, Qt::black);
        break;
    case 20: // open notebook and pen
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2, 8, 14, 18));
        p.drawRect(QRectF(16, 8, 14, 18));
        p.setPen(QPen(QColor(120, 120, 220), 1));
        for (int y = 12; y < 25; y += 3) {
            p.drawLine(4, y, 14, y);
            p.drawLine(18, y, 28, y);
        }
        p.setPen(QPen(QColor(20, 20, 120), 2.5));
        p.drawLine(QPointF(26, 2), QPointF(19, 18));
        break;
    case 21: // hand filling in a form
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3, 2, 20, 27));
        for (int y = 7; y < 26; y += 5)
            p.drawRect(QRectF(6, y, 13, 3));
        p.setBrush(QColor(240, 195, 150));
        p.drawRoundedRect(QRectF(17, 17, 13, 9), 4, 4);
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(QPointF(19, 19), QPointF(14, 14));
        break;
    case 22: // lightning bolt
        p.setPen(QPen(QColor(160, 100, 0), 1));
        p.setBrush(QColor(255, 220, 0));
        p.drawPolygon(QPolygonF{QPointF(19, 1), QPointF(7, 18), QPointF(15, 18), QPointF(11, 31),
                                QPointF(25, 12), QPointF(17, 12), QPointF(22, 1)});
        break;
    case 23: // waste-paper basket
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(150, 150, 160));
        p.drawPolygon(QPolygonF{QPointF(5, 7), QPointF(27, 7), QPointF(24, 30), QPointF(8, 30)});
        for (int x = 11; x <= 21; x += 5)
            p.drawLine(x, 10, x, 27);
        p.drawRect(QRectF(3, 4, 26, 3));
        break;
    case 24: // microphone
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(70, 70, 80));
        p.drawRoundedRect(QRectF(11, 2, 10, 17), 5, 5);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::black, 2));
        // Starting at 9 o'clock and turning 180 degrees counter-clockwise draws the lower half of
        // the ellipse, the holder cupping the microphone.
        p.drawArc(QRectF(7, 8, 18, 16), 180 * 16, 180 * 16);
        p.drawLine(16, 24, 16, 29);
        p.drawLine(10, 29, 22, 29);
        break;
    case 25: // folder with binoculars
        folder(p);
        binoculars(p, QRectF(8, 13, 16, 12));
        break;
    case 26: { // red lips
        p.setPen(QPen(QColor(120, 0, 0), 1));
        p.setBrush(QColor(220, 20, 40));
        QPainterPath lips;
        lips.moveTo(2, 16);
        lips.cubicTo(8, 6, 13, 9, 16, 12);
        lips.cubicTo(19, 9, 24, 6, 30, 16);
        lips.cubicTo(24, 27, 8, 27, 2, 16);
        p.drawPath(lips);
        p.drawLine(4, 16, 28, 16);
        break;
    }
    case 27: // computer
        computer(p, QRectF(3, 2, 26, 28));
        break;
    case 28: { // information sign in a speech bubble
        p.setPen(QPen(QColor(0, 60, 140), 1));
        p.setBrush(QColor(230, 240, 255));
        QPainterPath bubble;
        bubble.addRoundedRect(QRectF(2, 2, 28, 21), 8, 8);
        bubble.moveTo(8, 22);
        bubble.lineTo(6, 30);
        bubble.lineTo(15, 22);
        // simplified() merges the open tail triangle with the rounded box into one outline, so no
        // line is drawn across the tail where it joins the bubble.
        p.drawPath(bubble.simplified());
        text(QRectF(2, 2, 28, 21), QStringLiteral("i"), 17, QColor(0, 60, 200));
        break;
    }
    case 29: // window with a green tick
        windowFrame(p);
        p.setPen(QPen(QColor(0, 170, 0), 3));
        p.drawPolyline(QPolygonF{QPointF(9, 18), QPointF(14, 24), QPointF(24, 12)});
        break;
    case 30: // light bulb
        p.setPen(QPen(QColor(140, 110, 0), 1));
        p.setBrush(QColor(255, 240, 100));
        p.drawEllipse(QRectF(7, 2, 18, 18));
        p.setBrush(QColor(160, 160, 160));
        p.drawRect(QRectF(12, 19, 8, 8));
        p.drawLine(12, 22, 20, 22);
        p.drawLine(12, 25, 20, 25);
        p.drawEllipse(QRectF(14, 27, 4, 3));
        break;
    case 31: // computers on a network
        p.setPen(QPen(Qt::black, 1.5));
        p.drawLine(8, 13, 8, 25);
        p.drawLine(24, 13, 24, 25);
        p.drawLine(8, 25, 24, 25);
        p.drawLine(16, 25, 16, 30);
        computer(p, QRectF(1, 1, 14, 13));
        computer(p, QRectF(17, 1, 14, 13));
        computer(p, QRectF(10, 18, 12, 11));
        break;
    case 32: { // stop sign
        QPolygonF octagon;
        // Vertices start at 22.5 degrees and step by 45, so the edges lie flat at the top, bottom
        // and sides; radius 15 around 16 keeps the shape inside the square.
        for (int i = 0; i < 8; ++i) {
            const qreal a = qDegreesToRadians(22.5 + i * 45.0);
            octagon << QPointF(16 + 15 * qCos(a), 16 + 15 * qSin(a));
        }
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(QColor(200, 0, 0));
        p.drawPolygon(octagon);
        text(QRectF(0, 0, 32, 32), QStringLiteral("STOP"), 8, Qt::white);
        break;
    }
    case 33: // small web-browser logo: a globe
        p.setPen(QPen(QColor(0, 70, 160), 1.2));
        p.setBrush(QColor(110, 170, 240));
        p.drawEllipse(QRectF(8, 8, 16, 16));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(12, 8, 8, 16));
        p.drawLine(8, 16, 24, 16);
        break;
    case 34: // printer crossed out
        printer(p, false);
        p.setPen(QPen(Qt::red, 3));
        p.drawLine(3, 3, 29, 29);
        p.drawLine(29, 3, 3, 29);
        break;
    case 35: // small binoculars
        binoculars(p, QRectF(8, 10, 16, 12));
        break;
    case 36: // grimacing face
        face(p, QRectF(3, 3, 26, 26), QColor(250, 220, 80), 2);
        break;
    case 37: // grinning face
        face(p, QRectF(3, 3, 26, 26), QColor(250, 220, 80), 1);
        break;
    case 38: // small grimacing face
        face(p, QRectF(9, 9, 14, 14), QColor(250, 220, 80), 2);
        break;
    case 39: // road-works sign: a red triangle with a digging figure
        p.setPen(QPen(QColor(200, 0, 0), 3));
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF{QPointF(16, 3), QPointF(29, 28), QPointF(3, 28)});
        p.setPen(QPen(Qt::black, 1.5));
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(14, 13), 1.8, 1.8);
        p.drawLine(QPointF(14, 15), QPointF(16, 21));
        p.drawLine(QPointF(16, 21), QPointF(13, 25));
        p.drawLine(QPointF(16, 21), QPointF(18, 25));
        p.drawLine(QPointF(15, 17), QPointF(20, 19));
        p.drawLine(QPointF(20, 19), QPointF(21, 25));
        p.drawRect(QRectF(18, 23, 6, 2));
        break;
    case 40: // printer with a sheet
        printer(p, true);
        break;
    case 42: // arrow and star over the word NEW
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 200, 0));
        p.drawPolygon(regularStar(QPointF(21, 9), 8, 3.5, 5));
        p.setPen(QPen(QColor(0, 120, 0), 2.5));
        p.drawLine(QPointF(3, 17), QPointF(12, 7));
        p.setBrush(QColor(0, 120, 0));
        p.drawPolygon(QPolygonF{QPointF(14, 4), QPointF(8, 6), QPointF(12, 10)});
        text(QRectF(0, 19, 32, 12), QStringLiteral("NEW"), 10, QColor(200, 0, 0));
        break;
    case 43:
        checkBox(p, true);
        break;
    case 44:
        checkBox(p, false);
        break;
    case 45:
        optionDiamond(p, false);
        break;
    case 46:
        optionDiamond(p, true);
        break;
    case 47: // keys: a gold one over a silver one
        // Two passes: dy 0 draws the gold key, and dy 14 draws the silver one 14 pixels lower and
        // 2 to the right. Each key is a shaft with two teeth and a round bow with a white hole,
        // and the white brush is reset to the key colour at the start of each pass.
        for (const qreal dy : {0.0, 14.0}) {
            const bool gold = dy == 0.0;
            p.setPen(QPen(gold ? QColor(120, 90, 0) : QColor(80, 80, 90), 1));
            p.setBrush(gold ? QColor(230, 190, 50) : QColor(200, 200, 210));
            const qreal dx = gold ? 0 : 2;
            p.drawRect(QRectF(10 + dx, 6 + dy, 18, 3));
            p.drawRect(QRectF(21 + dx, 9 + dy, 2, 4));
            p.drawRect(QRectF(25 + dx, 9 + dy, 2, 3));
            p.drawEllipse(QRectF(1 + dx, 2 + dy, 11, 11));
            p.setBrush(Qt::white);
            p.drawEllipse(QRectF(4 + dx, 5.5 + dy, 4, 4));
        }
        break;
    default:
        break;
    }
}

// Only the check boxes and option diamonds are smaller; every other number, in range or not, gets
// 32 by 32.
QSize iconSize(int n)
{
    if (n == 43 || n == 44)
        return {15, 15};
    if (n == 45 || n == 46)
        return {14, 14};
    return {32, 32};
}

// A computer and a dish antenna on a blue band.
QPixmap banner(int width, int height)
{
    // The band and computer are placed from the left edge and the dish 45 pixels in from the
    // right, so the picture follows the width. Example: width 405 puts the dish at x 360, and the
    // dotted link runs at half height from x 70 to x 330.
    return paintIcon(width, height, [width, height](QPainter &p) {
        QLinearGradient band(0, 0, 0, height);
        band.setColorAt(0, QColor(30, 70, 170));
        band.setColorAt(1, QColor(10, 30, 100));
        p.fillRect(QRect(0, 0, width, height), band);
        computer(p, QRectF(12, 8, 52, 52));
        const QPointF dish(width - 45.0, 30);
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(dish, dish + QPointF(0, 30));
        p.drawLine(dish + QPointF(0, 30), dish + QPointF(-10, 34));
        p.drawLine(dish + QPointF(0, 30), dish + QPointF(10, 34));
        p.setBrush(QColor(220, 220, 230));
        // Half a disc of radius 22 around the dish point, with its flat side turned 30 degrees
        // from the horizontal, sitting on the mast and its two legs.
        p.drawChord(QRectF(dish.x() - 22, dish.y() - 22, 44, 44), 30 * 16, 180 * 16);
        p.setPen(QPen(QColor(255, 230, 120), 1.5));
        p.setBrush(Qt::NoBrush);
        // Three quarter-circle waves of radii 8, 14 and 20 share one centre, 6 pixels right of and
        // 18 pixels above the dish point, so they spread out as rings.
        for (int r = 8; r <= 20; r += 6)
            p.drawArc(QRectF(dish.x() + 6 - r, dish.y() - 18 - r, 2 * r, 2 * r), 0, 90 * 16);
        p.setPen(QPen(QColor(255, 230, 120), 1, Qt::DotLine));
        p.drawLine(QPointF(70, height / 2.0), QPointF(width - 75.0, height / 2.0));
    });
}

} // namespace

QPixmap icon(int n)
{
    // Numbers outside 0..Count-1 return a null QPixmap before any painting, so drawIcon's default
    // case is not reached from here.
    if (n < 0 || n >= Count)
        return {};
    const QSize size = iconSize(n);
    return paintIcon(size.width(), size.height(), [n](QPainter &p) { drawIcon(n, p); });
}

QPixmap errorImage()
{
    return paintIcon(32, 32, [](QPainter &p) {
        // The gradient's centre at (12, 11) lies up and left of the ball's centre (16, 16), giving
        // an off-centre highlight. It shades from pink there to dark red at radius 18, which
        // reaches past the ball's edge.
        QRadialGradient ball(QPointF(12, 11), 18);
        ball.setColorAt(0, QColor(255, 160, 160));
        ball.setColorAt(0.4, QColor(230, 20, 20));
        ball.setColorAt(1, QColor(120, 0, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(ball);
        p.drawEllipse(QRectF(2, 2, 28, 28));
    });
}

QPixmap waitBanner(int n)
{
    // n equal to 2 gives the 406-pixel banner; any other value, not only 1, gives the 405-pixel
    // one.
    return n == 2 ? banner(406, 67) : banner(405, 67);
}

QPixmap logo()
{
    // A light green oval with a smaller dark green oval on its top edge, and the name centred on
    // the big oval in 26-pixel bold white.
    return paintIcon(96, 96, [](QPainter &p) {
        p.setPen(QPen(QColor(0, 110, 40), 2));
        p.setBrush(QColor(120, 200, 80));
        p.drawEllipse(QRectF(8, 20, 80, 70));
        p.setBrush(QColor(60, 150, 50));
        p.drawEllipse(QRectF(44, 4, 26, 16));
        QFont font(QStringLiteral("DejaVu Sans"), 1, QFont::Bold);
        font.setPixelSize(26);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRectF(8, 20, 80, 70), Qt::AlignCenter, QStringLiteral("Orvia"));
    });
}

} // namespace orvia::platform::IconList
