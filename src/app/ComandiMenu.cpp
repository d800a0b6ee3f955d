#include "app/ComandiMenu.h"

#include "app/FrmAnagrafica.h"
#include "app/Menu.h"
#include "calcpage/CaloriePage.h"
#include "daysheet/FrmOrvia2.h"
#include "data/AppContext.h"
#include "foods/CreaGruppo.h"
#include "foods/DataTools.h"
#include "foods/DataToolsFinestra.h"
#include "foods/FrmCategorie.h"
#include "foods/FrmRicette.h"
#include "foods/Preferiti.h"
#include "menugen/GeneraMenu.h"
#include "weight/FrmPeso.h"

#include <QPushButton>

namespace orvia {

namespace {

// Shows the window of class T modally, made at its first reference.
template<class T>
void mostra(AppContext &ctx)
{
    ctx.showModal(ctx.services.forms.ref<T>([&ctx] { return new T(ctx); }));
}

// The menu generation window, loaded unseen when it is not loaded yet: the
// first-run branch and the day balancing reach its panels and progress bar.
GeneraMenu &generaMenu(AppContext &ctx)
{
    return ctx.services.forms.ref<GeneraMenu>([&ctx] {
        return new GeneraMenu(ctx, [&ctx] { ctx.showModal(FrmAnagrafica::ref(ctx)); });
    });
}

// A hidden developer button runs its data tool on the main connection; the
// tool writes the dish it is working on into the main window's title.
void collegaStrumento(Menu &menu, AppContext &ctx, const QString &buttonName, bool (DataTools::*strumento)())
{
    auto *button = menu.findChild<QPushButton *>(buttonName);
    QObject::connect(button, &QPushButton::clicked, &menu, [&menu, &ctx, strumento] {
        if (!ctx.CnAzienda)
            return;
        DataToolsFinestra resoconto(
            ctx.services.dialogs, ctx.services.launcher,
            [&menu](const QString &titolo) { menu.setWindowTitle(titolo); }, &menu);
        DataTools t(*ctx.CnAzienda, ctx.services.folder, resoconto);
        (t.*strumento)();
    });
}

} // namespace

void collegaComandi(Menu &menu, AppContext &ctx)
{
    menu.setComando(QStringLiteral("mnucalcolaOrvia"), [&ctx] {
        ctx.showModal(FrmOrvia2::ref(ctx, [&ctx] { generaMenu(ctx).avanzaProgresso(); }));
    });
    menu.setComando(QStringLiteral("mnumenuPiatti"), [&ctx] { mostra<FrmRicette>(ctx); }, true);
    menu.setComando(QStringLiteral("mnuPreferiti"), [&ctx] { mostra<Preferiti>(ctx); }, true);
    menu.setComando(QStringLiteral("MnugeneraMenu"), [&ctx] { ctx.showModal(generaMenu(ctx)); }, true);
    menu.setComando(QStringLiteral("MnuAgenda"), [&ctx] { mostra<FrmPeso>(ctx); });
    menu.setComando(QStringLiteral("mnuHTML"), [&ctx] {
        writeFullPage(ctx.services.folder, ctx.services.launcher, ctx.services.dialogs);
    });
    menu.setComando(QStringLiteral("mnuAlternativi"), [&ctx] { mostra<CreaGruppo>(ctx); });
    menu.setComando(QStringLiteral("MnuAlimenti"), [&ctx] { mostra<FrmCategorie>(ctx); });
    collegaStrumento(menu, ctx, QStringLiteral("Command10"), &DataTools::NoCorrispondenti);
    collegaStrumento(menu, ctx, QStringLiteral("Command133"), &DataTools::SostituisciMaster);
    collegaStrumento(menu, ctx, QStringLiteral("Command1t"), &DataTools::TotalizzaTotali);
    collegaStrumento(menu, ctx, QStringLiteral("CommandPozzoDati"), &DataTools::PozzoDati);
    menu.setNascondiPannelliGeneraMenu([&ctx] { generaMenu(ctx).nascondiPannelli(); });
}

} // namespace orvia
