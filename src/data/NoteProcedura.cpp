/*
 * Builds the header of a window's notes file and opens that file. The TESTI folder and the header
 * are created only when they are missing.
 */
#include "data/NoteProcedura.h"

#include "data/AppContext.h"
#include "platform/Formats.h"
#include "platform/LauncherNotice.h"
#include "platform/TextFile.h"

namespace orvia {

QStringList intestazioneNote(const QString &windowName, const QDate &today)
{
    // The rule is 17 blanks, 34 dashes and one blank, drawn above and below the title line.
    const QString rule = QString(17, u' ') + QString(34, u'-') + u' ';
    return {
        rule,
        QStringLiteral("..................* Procedura ") + windowName + QStringLiteral(".txt *   - ") +
            platform::Formats::date(today),
        rule,
        QString(),
        QStringLiteral(".................. devi scrivere i problemi che riscontri nella procedura, senza"),
        QStringLiteral(".................. cancellare il contenuto dei problemi precedenti alla procedura."),
        QStringLiteral(".................. Il Programmatore apporrà sucessivamente un visto e data sulle "),
        QStringLiteral(".................. modifiche apportartate sulla procedura e su questo modulo"),
    };
}

void ApriNoteProcedura(AppContext &ctx, const QString &windowName)
{
    const platform::ProgramFolder &folder = ctx.services.folder;
    const QString relative = platform::ProgramFolder::Testi + u'/' + windowName + QStringLiteral(".txt");
    // Written as one lambda so that the retry repeats the folder creation, the existence check and
    // the opening in the same order.
    const auto createAndOpen = [&] {
        folder.ensureFolder(platform::ProgramFolder::Testi);
        const QString path = folder.path(relative);
        // An existing file keeps the user's notes; only a new file gets the header.
        if (!folder.exists(relative))
            platform::TextFile::writeLines(path, intestazioneNote(windowName, ctx.services.clock.today()));
        platform::openOrTell(ctx.services.launcher, ctx.services.dialogs, path, platform::OpenAs::Text);
    };
    try {
        createAndOpen();
    } catch (const platform::FileError &) {
        // The whole step runs again, folder included; a second FileError is not caught and reaches
        // the caller.
        createAndOpen();
    }
}

} // namespace orvia
