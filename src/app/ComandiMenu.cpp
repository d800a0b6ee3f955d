#include "app/ComandiMenu.h"

#include "app/Menu.h"
#include "calcpage/CaloriePage.h"
#include "data/AppContext.h"
#include "foods/FrmCategorie.h"
#include "weight/FrmPeso.h"

namespace orvia {

namespace {

// Shows the window of class T modally, made at its first reference.
template<class T>
void mostra(AppContext &ctx)
{
    ctx.showModal(ctx.services.forms.ref<T>([&ctx] { return new T(ctx); }));
}

} // namespace

void collegaComandi(Menu &menu, AppContext &ctx)
{
    menu.setComando(QStringLiteral("MnuAgenda"), [&ctx] { mostra<FrmPeso>(ctx); });
    menu.setComando(QStringLiteral("MnuAlimenti"), [&ctx] { mostra<FrmCategorie>(ctx); });
    menu.setComando(QStringLiteral("mnuHTML"), [&ctx] {
        writeFullPage(ctx.services.folder, ctx.services.launcher, ctx.services.dialogs);
    });
}

} // namespace orvia
