// A caption paints from a layout kept between paints, and must give the very
// pixels a label of the same text gives, whatever its text, alignment, size
// and font, and after its text or font changes.
#include "widgets/Caption.h"

#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <gtest/gtest.h>

using orvia::widgets::Caption;

namespace {

// grab renders the widget into a pixmap without showing it, so the widgets compared need no window
// on screen.
QImage painted(QWidget &widget)
{
    return widget.grab().toImage();
}

// A label and a caption set up alike by the same steps.
template <typename SetUp> void expectSamePixels(const QString &text, const QSize &size, SetUp setUp)
{
    // Both widgets get the same text, size and setUp, so any difference in pixels comes from how
    // Caption paints.
    QLabel label(text);
    Caption caption(text);
    // The caption is reached through QLabel*, which it derives from, so setUp may use only QLabel
    // calls.
    for (QLabel *widget : {&label, static_cast<QLabel *>(&caption)}) {
        widget->resize(size);
        setUp(*widget);
    }
    // QImage equality requires the same size, format and every pixel.
    EXPECT_TRUE(painted(label) == painted(caption));
}

} // namespace

TEST(Caption, paintsTheSamePixelsAsALabel)
{
    // The texts include underscores, a trailing space, and accented letters and punctuation
    // outside ASCII. Each is tried with four alignments and three sizes, down to 40 by 40, first
    // in the default font and then in bold 13-point DejaVu Serif.
    const QString texts[] = {QStringLiteral("ID"),     QStringLiteral("Parte Edibile"),
                             QStringLiteral("Vit_B1"), QStringLiteral("Beta_carotene_eq"),
                             QStringLiteral("Quantità "), QString::fromUtf8("àèìòù ’ «»")};
    const Qt::Alignment alignments[] = {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignCenter,
                                        Qt::AlignRight | Qt::AlignBottom, Qt::AlignLeft | Qt::AlignTop};
    const QSize sizes[] = {{120, 23}, {61, 17}, {40, 40}};
    QFont bold(QStringLiteral("DejaVu Serif"), 13);
    bold.setBold(true);
    for (const QString &text : texts) {
        for (const Qt::Alignment alignment : alignments) {
            for (const QSize &size : sizes) {
                // The trace gives the text, the alignment as a number and the width, so a failing
                // combination can be told apart.
                SCOPED_TRACE(text.toStdString() + " " + std::to_string(int(alignment)) + " "
                             + std::to_string(size.width()));
                expectSamePixels(text, size, [&](QLabel &widget) { widget.setAlignment(alignment); });
                expectSamePixels(text, size, [&](QLabel &widget) {
                    widget.setAlignment(alignment);
                    widget.setFont(bold);
                });
            }
        }
    }
}

TEST(Caption, aCaptionThatIsNoPlainLine_paintsAsALabel)
{
    // The mnemonic case needs a buddy to point at; it is declared before the cases so that it
    // outlives all of them.
    QLineEdit buddy;
    const struct
    {
        const char *what;
        QString text;
        std::function<void(QLabel &)> setUp;
    } cases[] = {
        {"disabled", QStringLiteral("Kcal"), [](QLabel &widget) { widget.setEnabled(false); }},
        {"a mnemonic", QStringLiteral("&Alimento"), [&](QLabel &widget) { widget.setBuddy(&buddy); }},
        {"rich text", QStringLiteral("<b>Kcal</b> 100"), [](QLabel &) {}},
        {"two lines", QStringLiteral("Kcal\n100 gr."), [](QLabel &) {}},
        {"wrapped", QStringLiteral("Retinolo equivalente totale"), [](QLabel &widget) { widget.setWordWrap(true); }},
        {"framed", QStringLiteral("Kcal"), [](QLabel &widget) { widget.setFrameShape(QFrame::Box); }},
        {"with a margin", QStringLiteral("Kcal"), [](QLabel &widget) { widget.setMargin(3); }},
        {"styled", QStringLiteral("Kcal"), [](QLabel &widget) { widget.setStyleSheet(QStringLiteral("color: red;")); }},
    };
    // Each case is other than one plain line in its own way: disabled, a mnemonic, rich text, a
    // line break, wrapping, a frame, a margin or a style sheet. Each must still match a label at
    // 90 by 40.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        expectSamePixels(c.text, {90, 40}, c.setUp);
    }
}

// The same text change and then the same font change go to both widgets, with a check after each.
// A layout kept from an earlier paint must not be reused once the text or the font differs.
TEST(Caption, aChangedTextOrFont_isLaidOutAnew)
{
    QLabel label(QStringLiteral("Kcal"));
    Caption caption(QStringLiteral("Kcal"));
    for (QLabel *widget : {&label, static_cast<QLabel *>(&caption)})
        widget->resize(120, 30);
    // This first paint, of Kcal in the default font, is the one whose layout the changes below
    // must replace.
    EXPECT_TRUE(painted(label) == painted(caption));
    for (QLabel *widget : {&label, static_cast<QLabel *>(&caption)})
        widget->setText(QStringLiteral("Acqua_G"));
    EXPECT_TRUE(painted(label) == painted(caption)) << "new text";
    for (QLabel *widget : {&label, static_cast<QLabel *>(&caption)})
        widget->setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 15));
    EXPECT_TRUE(painted(label) == painted(caption)) << "new font";
}
