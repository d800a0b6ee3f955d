/*
 * Builds the alternative-group window around one new-dish frame and runs the duplicate cleanup
 * from its "Utility" menu. The window is reached through the form registry by ref, and each load
 * resets the frame. The frame's "Annulla" closes the window as rejected. The cleanup works on the
 * company connection in AppContext, and its database errors go to avvisoDatabase instead of the
 * result boxes.
 */
#include "foods/CreaGruppo.h"

#include "data/AppContext.h"
#include "db/Error.h"
#include "foods/AvvisoDatabase.h"
#include "foods/CreaGruppoDoppioni.h"
#include "foods/CreaGruppoFrame.h"
#include "widgets/WrappedLabel.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

namespace orvia {

CreaGruppo::CreaGruppo(AppContext &ctx, QWidget *parent) : platform::Form(parent), m_ctx(ctx)
{
    setObjectName(Nome);
    setWindowTitle(QStringLiteral("Crea Gruppo dei piatti alternativi"));

    auto *layout = new QVBoxLayout(this);
    auto *bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("MenuBar"));
    // The bar goes in as the layout's menu bar, so it sits above the labels and the frame instead
    // of being laid out among them.
    layout->setMenuBar(bar);
    QMenu *utility = bar->addMenu(QStringLiteral("Utility"));
    utility->setObjectName(QStringLiteral("mnuUtility"));
    m_mnuCancella = utility->addAction(QStringLiteral("Cancella Doppione"));
    m_mnuCancella->setObjectName(QStringLiteral("mnuCancella"));
    connect(m_mnuCancella, &QAction::triggered, this, &CreaGruppo::mnuCancella_Click);

    layout->addWidget(widgets::wrappedLabel(
        QStringLiteral("Label1"),
        QStringLiteral("Inserire il nome del Piatto, il tipo e la categoria ed associalo ad un piatto alternativo")));
    m_frame2 = new CreaGruppoFrame(ctx);
    layout->addWidget(m_frame2);
    layout->addWidget(widgets::wrappedLabel(
        QStringLiteral("Label3(2)"),
        QStringLiteral("Crea un gruppo  di pietanze alternative ad un dato piatto, generando i record necessari nella "
                       "tabella GruppoPiattiSostituiti, Verificare successivamente alla creazione del nuovo componente "
                       "se ci sono doppioni, selezionando il menu Utility la voce \"cancella Doppione\" tante volte "
                       "fino a quando il messaggio comunicherà che non ci sono doppioni nel recordset")));

    // After a dish is created, or not, the window stays as it is, texts included.
    connect(m_frame2, &CreaGruppoFrame::annulla, this, &QDialog::reject);
}

CreaGruppo &CreaGruppo::ref(AppContext &ctx)
{
    // The lambda only says how to build the window; the registry decides when to call it, and it
    // captures ctx by reference.
    return ctx.services.forms.ref<CreaGruppo>([&] { return new CreaGruppo(ctx); });
}

void CreaGruppo::formLoad()
{
    // Clears the name, the lists and the chosen dish, so text left from an earlier opening does
    // not reach the next creation.
    m_frame2->reset();
}

void CreaGruppo::mnuCancella_Click()
{
    platform::Dialogs &dialogs = m_ctx.services.dialogs;
    int cancellati = 0;
    try {
        // A db::Error here means no deletion is kept, as the header states, so the warning is
        // shown and neither result box follows.
        cancellati = CreaGruppoCancellaDoppioni(*m_ctx.CnAzienda);
    } catch (const db::Error &error) {
        avvisoDatabase(m_ctx, this, QStringLiteral("Cancellazione dei doppioni"), error);
        return;
    }
    // The count is of rows deleted, one per duplicated pair and run, so the user repeats the
    // command until the second message appears.
    if (cancellati > 0)
        dialogs.messageBox(
            {QStringLiteral("Cancellazione record doppioni su tabella GruppoPiattiSostituiti effettuata con successo"),
             QStringLiteral("OK"), platform::Icon::Information, platform::Buttons::Ok, 1, this});
    else
        dialogs.messageBox({QStringLiteral("Non ci sono record DOPPI nella tabella GruppoPiattiSostituiti "),
                            QStringLiteral("OK"), platform::Icon::Information, platform::Buttons::Ok, 1, this});
}

} // namespace orvia
