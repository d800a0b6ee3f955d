#include "foods/AvvisoDatabase.h"

#include "data/AppContext.h"
#include "db/Error.h"
#include "platform/BusyCursor.h"

namespace orvia {

void avvisoDatabase(AppContext &ctx, QWidget *parent, const QString &what, const db::Error &error)
{
    platform::BusyCursor::restore();
    ctx.services.dialogs.messageBox({what + QStringLiteral(" non riuscita:\r\n") + QString::number(error.number())
                                         + QStringLiteral(" * ") + error.description(),
                                     QStringLiteral("Errore Database"), platform::Icon::Critical,
                                     platform::Buttons::Ok, 1, parent});
}

} // namespace orvia
