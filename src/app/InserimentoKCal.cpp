#include "app/InserimentoKCal.h"

#include "data/AppContext.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia {

InserimentoKCal::InserimentoKCal(AppContext &ctx, QWidget *parent) : platform::Form(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("InserimentoKCal"));
    setWindowTitle(QStringLiteral("Inserimento Kcal"));
    m_label1 = new QLabel;
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setWordWrap(true);
    m_command1 = new QPushButton;
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command2 = new QPushButton;
    m_command2->setObjectName(QStringLiteral("Command2"));
    for (QPushButton *button : {m_command1, m_command2}) {
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, button] { scegli(button); });
    }
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_command1);
    buttons->addWidget(m_command2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label1);
    layout->addLayout(buttons);
}

InserimentoKCal &InserimentoKCal::conDomanda(AppContext &ctx, const QString &domanda)
{
    auto &chooser = ctx.services.forms.ref<InserimentoKCal>([&] { return new InserimentoKCal(ctx); });
    chooser.m_label1->setText(domanda);
    return chooser;
}

void InserimentoKCal::formLoad()
{
    m_command1->setText(m_ctx.Nome1);
    m_command2->setText(m_ctx.Nome2);
    m_ctx.services.feedback.beep();
    m_ctx.MembroScelto.clear();
}

void InserimentoKCal::scegli(QPushButton *button)
{
    m_ctx.MembroScelto = button->text();
    accept();
}

} // namespace orvia
