// Paints the pictures delivered with the program into <share>/Picture: the
// vertical e-mail logo and the menu picture the diet sheet shows.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

// Paints a 48 × 160 portrait image: a vertical blue gradient, an envelope near the top, and white
// text below it.
QImage emailLogo()
{
    QImage image(48, 160, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, 0, image.height());
    band.setColorAt(0, QColor(30, 70, 160));
    band.setColorAt(1, QColor(110, 160, 230));
    p.fillRect(image.rect(), band);

    // An envelope at the top.
    const QRectF envelope(6, 8, 36, 24);
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(QColor(250, 250, 240));
    p.drawRect(envelope);
    p.drawLine(envelope.topLeft(), envelope.center());
    // Two lines from the top corners to the centre draw the envelope's flap.
    p.drawLine(envelope.topRight(), envelope.center());

    // "e-mail" written downwards.
    p.translate(30, 44);
    // After moving the origin to (30, 44), just below the envelope that ends at y = 32, a 90° turn
    // makes the text run downwards.
    p.rotate(90);
    QFont font(QStringLiteral("DejaVu Sans"), 14, QFont::Bold);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QPointF(0, 0), QStringLiteral("e-mail"));
    return image;
}

// Paints a 160 × 120 image on a cream background with a plate, a fork and a knife, and a red
// title.
QImage menuPicture()
{
    QImage image(160, 120, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(image.rect(), QColor(255, 248, 225));

    // A plate between a fork and a knife.
    p.setPen(QPen(QColor(120, 120, 120), 2));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(80, 68), 38, 38);
    // Two circles around (80, 68) with radii 38 and 26 give the plate's rim.
    p.drawEllipse(QPointF(80, 68), 26, 26);
    p.setBrush(QColor(150, 150, 150));
    p.drawRoundedRect(QRectF(22, 40, 6, 60), 3, 3);
    // Three tines at x = 21, 25 and 29 run from y = 30 to 42, joining the handle that starts at y
    // = 40.
    for (int tine = 0; tine < 3; ++tine)
        p.drawLine(QPointF(21 + tine * 4, 30), QPointF(21 + tine * 4, 42));
    // The blade curves from (134, 30) out to (138, 70), runs straight down to y = 100, and closes
    // back to its start.
    QPainterPath knife;
    knife.moveTo(134, 30);
    knife.quadTo(144, 50, 138, 70);
    knife.lineTo(138, 100);
    knife.lineTo(132, 100);
    knife.closeSubpath();
    p.drawPath(knife);

    QFont font(QStringLiteral("DejaVu Serif"), 16, QFont::Bold);
    p.setFont(font);
    p.setPen(QColor(160, 30, 30));
    // The title is centred in a 26-pixel strip at the top.
    p.drawText(QRectF(0, 2, image.width(), 26), Qt::AlignCenter, QStringLiteral("MENU"));
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform is set before the application is created, so the tool runs without a
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // A wrong argument count exits with 2; failures to create the folder or write the pictures
    // exit with 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: orvia_make_pictures <picture folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // mkpath(".") creates the folder and any parents, and also succeeds when it already exists.
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    // Both pictures are written as JPEG at quality 90; if the logo fails, the menu picture is not
    // attempted.
    const bool ok = emailLogo().save(folder.filePath(QStringLiteral("EmailVerticalejpg.jpg")), "JPG", 90)
                    && menuPicture().save(folder.filePath(QStringLiteral("MENU.jpg")), "JPG", 90);
    if (!ok) {
        std::fprintf(stderr, "cannot write the pictures into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
