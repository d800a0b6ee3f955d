/*
 * Writes one day of the diet sheet as a text file or an HTML page in Documenti, then opens it.
 * dati gathers the names and daily kcal from the context, today's date, the footer contact and the
 * meals read through CnAzienda. scrivi builds the path, the contents and the file in that order. A
 * file or database error is shown by avvisoKO and the method answers an empty path.
 */
#include "daysheet/ReportGiornaliero.h"

#include "daysheet/HtmlGiornaliero.h"
#include "daysheet/RigheReport.h"
#include "daysheet/TestoGiornaliero.h"
#include "data/AppContext.h"
#include "data/AvvisoKO.h"
#include "db/Error.h"
#include "platform/FileError.h"
#include "platform/Formats.h"
#include "platform/LauncherNotice.h"
#include "platform/TextFile.h"

namespace orvia {

ReportGiornaliero::ReportGiornaliero(AppContext &ctx, ContattoReport contatto)
    : m_ctx(ctx), m_contatto(std::move(contatto))
{
}

QString ReportGiornaliero::percorso(const QString &day, const QString &extension) const
{
    // A day text such as "a/b" becomes "ab" plus the extension; text with "\", ":" or ".." gives
    // no path at all.
    if (day.contains(QLatin1Char('\\')) || day.contains(QLatin1Char(':')) || day.contains(QStringLiteral("..")))
        return {};
    QString name = day;
    name.remove(QLatin1Char('/'));
    return m_ctx.services.folder.path(platform::ProgramFolder::Documenti + QLatin1Char('/') + name + extension);
}

DatiReport ReportGiornaliero::dati(const QString &day) const
{
    DatiReport dati;
    dati.giorno = day;
    dati.nome1 = m_ctx.Nome1;
    dati.nome2 = m_ctx.Nome2;
    dati.kcal1 = m_ctx.KcalGiornaliere1;
    dati.kcal2 = m_ctx.KcalGiornaliere2;
    dati.dataStampa = platform::Formats::date(m_ctx.services.clock.today());
    dati.contattoTesto = m_contatto.testo;
    dati.contattoIndirizzo = m_contatto.indirizzo;
    leggiPasti(*m_ctx.CnAzienda, dati);
    return dati;
}

QString ReportGiornaliero::scriviTesto(const QString &day, QWidget *parent)
{
    return scrivi(day, Formato::Testo, parent);
}

QString ReportGiornaliero::scriviHtml(const QString &day, QWidget *parent)
{
    return scrivi(day, Formato::Html, parent);
}

QString ReportGiornaliero::scrivi(const QString &day, Formato formato, QWidget *parent)
{
    const QString path = percorso(day, formato == Formato::Testo ? QStringLiteral(".txt") : QStringLiteral(".html"));
    if (path.isEmpty()) {
        mostraErrore(QStringLiteral("La data \"%1\" non può dare il nome di un file nella cartella Documenti: "
                                    "il menu giornaliero non è stato scritto.")
                         .arg(day),
                     parent);
        return {};
    }
    try {
        // The contents are read before the folder is made and the file written, so a database
        // error leaves any earlier file as it was.
        const DatiReport contenuto = dati(day);
        m_ctx.services.folder.ensureFolder(platform::ProgramFolder::Documenti);
        platform::TextFile::writeLines(path, formato == Formato::Testo ? righeTestoGiorno(contenuto)
                                                                       : righeHtmlGiorno(contenuto));
    } catch (const platform::FileError &error) {
        mostraErrore(QStringLiteral("Impossibile scrivere il menu giornaliero:\n") + error.message(), parent);
        return {};
    } catch (const db::Error &error) {
        mostraErrore(QStringLiteral("Impossibile leggere il menu giornaliero:\n%1 * %2")
                         .arg(error.number())
                         .arg(error.description()),
                     parent);
        return {};
    }
    // Reached only after a successful write: the text goes to the text handler, the page to the
    // document handler.
    platform::openOrTell(m_ctx.services.launcher, m_ctx.services.dialogs, path,
                         formato == Formato::Testo ? platform::OpenAs::Text : platform::OpenAs::Document, parent);
    return path;
}

void ReportGiornaliero::mostraErrore(const QString &text, QWidget *parent)
{
    avvisoKO(m_ctx.services.dialogs, text, parent);
}

} // namespace orvia
