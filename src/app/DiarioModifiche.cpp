#include "app/DiarioModifiche.h"

#include "data/AppContext.h"
#include "platform/FileError.h"
#include "recordform/ChangeJournal.h"

namespace orvia {

void registraModificaFinestra(AppContext &ctx, const QString &windowName)
{
    const platform::ProgramFolder &folder = ctx.services.folder;
    try {
        RegistraFileModificato(folder, ctx.services.clock, formSourcePath(folder, windowName));
    } catch (const platform::FileError &) {
        // The journal is a programmer's aid: the load goes on without it.
    }
}

} // namespace orvia
