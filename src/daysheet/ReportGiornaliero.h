#pragma once

#include <QString>

class QWidget;

namespace orvia {

struct AppContext;
struct DatiReport;

// The contact of the footer of both day reports: a setting of the program.
struct ContattoReport
{
    QString testo = QStringLiteral("Orvia");
    QString indirizzo;
};

// Writes the day shown in the diet sheet as a text file or an HTML page
// (both cp1252, CR LF; the page holds ASCII only) into Documenti, named after the
// day text without its slashes, then opens it: the text in the desktop's
// text handler, the page in the browser. Each file is built in memory and
// written whole, replacing an earlier one; a failure is shown in a box and
// nothing is opened.
class ReportGiornaliero
{
public:
    explicit ReportGiornaliero(AppContext &ctx, ContattoReport contatto = {});

    // Answer the path written, or empty when nothing was written.
    QString scriviTesto(const QString &day, QWidget *parent = nullptr);
    QString scriviHtml(const QString &day, QWidget *parent = nullptr);

    // Documenti + the day text without "/" + the extension; empty when the
    // day text holds "\", ":" or ".." and would leave Documenti.
    QString percorso(const QString &day, const QString &extension) const;

    // The report's contents for a day, from the database and the profile.
    DatiReport dati(const QString &day) const;

private:
    enum class Formato { Testo, Html };

    QString scrivi(const QString &day, Formato formato, QWidget *parent);
    void mostraErrore(const QString &text, QWidget *parent);

    AppContext &m_ctx;
    ContattoReport m_contatto;
};

} // namespace orvia
