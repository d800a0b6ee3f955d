/*
 * Builds the two-button member chooser and fills it for each showing. conDomanda takes the
 * registered instance, building it through the given factory when needed, then sets the question
 * and both names and hides the button of a blank name. formLoad clears the shared MembroScelto and
 * the kept choice. A button press stores the matching name and number and accepts the dialog. The
 * caller therefore calls conDomanda, shows the form, then reads membroScelto().
 */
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
    auto *buttons = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        m_command[i] = new QPushButton;
        m_command[i]->setObjectName(QStringLiteral("Command%1").arg(i + 1));
        m_command[i]->setAutoDefault(false);
        // The index is captured by value, so button 0 reports member 1 and button 1 reports member
        // 2; scegli relies on this 1-based number.
        connect(m_command[i], &QPushButton::clicked, this, [this, i] { scegli(i + 1); });
        buttons->addWidget(m_command[i]);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label1);
    layout->addLayout(buttons);
}

InserimentoKCal &InserimentoKCal::conDomanda(AppContext &ctx, const QString &domanda, const QString &nome1,
                                             const QString &nome2)
{
    auto &chooser = ctx.services.forms.ref<InserimentoKCal>([&] { return new InserimentoKCal(ctx); });
    chooser.m_label1->setText(domanda);
    chooser.m_nomi[0] = nome1;
    chooser.m_nomi[1] = nome2;
    for (int i = 0; i < 2; ++i) {
        // A name is shown as typed: "&" would otherwise mark a shortcut.
        chooser.m_command[i]->setText(QString(chooser.m_nomi[i]).replace(u'&', QStringLiteral("&&")));
        // A name of spaces only, such as "  ", hides its button, so a one-member household sees a
        // single choice.
        chooser.m_command[i]->setVisible(!chooser.m_nomi[i].trimmed().isEmpty());
    }
    return chooser;
}

void InserimentoKCal::formLoad()
{
    m_ctx.services.feedback.beep();
    // Cleared at every load, so a window closed without a press leaves MembroScelto empty and
    // membroScelto() at 0.
    m_ctx.MembroScelto.clear();
    m_membroScelto = 0;
}

void InserimentoKCal::scegli(int membro)
{
    // membro comes only from the button lambdas, so it is 1 or 2 and membro - 1 stays inside
    // m_nomi.
    m_ctx.MembroScelto = m_nomi[membro - 1];
    m_membroScelto = membro;
    accept();
}

} // namespace orvia
