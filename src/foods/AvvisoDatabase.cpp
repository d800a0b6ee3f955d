/*
 * Shows database failures in a critical message box. Both entry points build the same text, what
 * was being done followed by the error's number and description, and avvisoScrittura adds the
 * nothing-stored sentence when the database refuses the write.
 */
#include "foods/AvvisoDatabase.h"

#include "data/AppContext.h"
#include "data/NonRiuscito.h"
#include "db/Error.h"
#include "platform/BusyCursor.h"

namespace orvia {

namespace {

const QString avvisoNessunaModifica = QStringLiteral("Nessuna modifica è stata registrata.");

void avvisoBox(AppContext &ctx, QWidget *parent, const QString &text)
{
    // The default pointer is restored before the box is asked for.
    platform::BusyCursor::restore();
    ctx.services.dialogs.messageBox(
        {text, QStringLiteral("Errore Database"), platform::Icon::Critical, platform::Buttons::Ok, 1, parent});
}

QString avvisoTesto(const QString &what, const db::Error &error)
{
    // Example: an error with number N and description D gives nonRiuscito(what), a colon, a CRLF,
    // then "N * D".
    return nonRiuscito(what) + QStringLiteral(":\r\n") + QString::number(error.number()) + QStringLiteral(" * ")
           + error.description();
}

} // namespace

void avvisoDatabase(AppContext &ctx, QWidget *parent, const QString &what, const db::Error &error)
{
    avvisoBox(ctx, parent, avvisoTesto(what, error));
}

void avvisoScrittura(AppContext &ctx, QWidget *parent, const QString &what, const db::Error &error)
{
    // The nothing-stored sentence is added only for refusals, and only when the description does
    // not already contain it, so it never appears twice.
    QString text = avvisoTesto(what, error);
    // The reason of a file that may only be read says it already.
    if (db::Error::isDatabaseRefusal(error.number()) && !error.description().contains(avvisoNessunaModifica))
        text += QStringLiteral("\r\n") + avvisoNessunaModifica;
    avvisoBox(ctx, parent, text);
}

} // namespace orvia
