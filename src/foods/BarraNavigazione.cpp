/*
 * Builds a navigation bar of four auto-raised tool buttons around a boxed status label. Each
 * button emits mossa with its own NavigationMove. The label sits between Previous and Next and
 * takes the spare width.
 */
#include "foods/BarraNavigazione.h"

#include "recordform/Navigation.h"
#include "widgets/StyleIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

namespace orvia {

BarraNavigazione::BarraNavigazione(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("picStatBox"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // Each button's object name, standard style icon and the move it emits.
    struct Button
    {
        const char *name;
        QStyle::StandardPixmap icon;
        NavigationMove move;
    };
    const Button buttons[] = {{"cmdFirst", QStyle::SP_MediaSkipBackward, NavigationMove::First},
                              {"cmdPrevious", QStyle::SP_MediaSeekBackward, NavigationMove::Previous},
                              {"cmdNext", QStyle::SP_MediaSeekForward, NavigationMove::Next},
                              {"cmdLast", QStyle::SP_MediaSkipForward, NavigationMove::Last}};
    // The label is created before the loop so that it can be added in the middle of the row.
    m_lblStatus = new QLabel(this);
    m_lblStatus->setObjectName(QStringLiteral("lblStatus"));
    m_lblStatus->setFrameShape(QFrame::Box);
    // At least 160 pixels wide and of fixed height, so it grows only sideways.
    m_lblStatus->setMinimumWidth(160);
    m_lblStatus->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    for (const Button &button : buttons) {
        auto *tool = new QToolButton(this);
        tool->setObjectName(QString::fromLatin1(button.name));
        tool->setIcon(widgets::styleIcon(*this, button.icon));
        tool->setAutoRaise(true);
        // The move is captured by value, so each button emits its own move.
        connect(tool, &QToolButton::clicked, this, [this, move = button.move] { emit mossa(move); });
        row->addWidget(tool);
        // Adding the label right after Previous gives the order First, Previous, label, Next,
        // Last; its stretch of 1 gives it the row's spare width.
        if (button.move == NavigationMove::Previous)
            row->addWidget(m_lblStatus, 1);
    }
}

} // namespace orvia
