/*
 * Builds the extended message box: an icon label, a word-wrapped plain-text label and a row of up
 * to three buttons, each ending the dialog with its extended answer. reject, reached by Esc or the
 * close box, ends it with the Esc answer worked out once from the spec in the constructor.
 */
#include "platform/MsgBoxEx.h"

#include "platform/IconList.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::platform {

MsgBoxEx::MsgBoxEx(const ExtendedBoxSpec &boxSpec)
    : QDialog(boxSpec.parent), m_escapeAnswer(extendedEscapeAnswer(boxSpec))
{
    setObjectName(QStringLiteral("MsgBoxEx"));
    setWindowTitle(boxSpec.title);
    setModal(true);

    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("Icon"));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    // An icon index outside the icon list hides the label, and the text then takes the whole row.
    if (boxSpec.icon >= 0 && boxSpec.icon < IconList::Count)
        icon->setPixmap(IconList::icon(boxSpec.icon));
    else
        icon->hide();

    auto *text = new QLabel(boxText(boxSpec.text), this);
    text->setObjectName(QStringLiteral("Text"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setMinimumWidth(260);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *top = new QHBoxLayout;
    top->addWidget(icon);
    top->addWidget(text, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    // Captions past the third are dropped and an empty list gets a single OK button, so there is
    // always a first button for the default below.
    QStringList captions = boxSpec.captions.mid(0, 3);
    if (captions.isEmpty())
        captions.append(QStringLiteral("OK"));
    for (int i = 0; i < captions.size(); ++i) {
        auto *button = new QPushButton(captions[i], this);
        button->setObjectName(QStringLiteral("Button(%1)").arg(i));
        const int answer = extendedAnswer(i);
        connect(button, &QPushButton::clicked, this, [this, answer] { done(answer); });
        buttons->addWidget(button);
        m_buttons.append(button);
    }
    buttons->addStretch();

    // A defaultIndex with no button behind it falls back to the first button.
    QPushButton *defaultButton = m_buttons.value(boxSpec.defaultIndex, m_buttons.first());
    defaultButton->setDefault(true);
    defaultButton->setFocus();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
}

void MsgBoxEx::reject()
{
    done(m_escapeAnswer);
}

} // namespace orvia::platform
