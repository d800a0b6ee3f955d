/*
 * Builds the lines of a day's HTML page from a DatiReport, as a one-member page or a two-member
 * page. Pagina appends fixed markup pieces and per-row cells to m_righe in a fixed order: head and
 * title, member headers, breakfast, snacks, lunch, dinner, totals and contact link. Day totals are
 * added up by conta while rows are written, so they cover exactly the rows on the page. A single
 * shading flag runs through breakfast, lunch and dinner on the one-member page. Every text from
 * the data passes through html before it enters the page.
 */
#include "daysheet/HtmlGiornaliero.h"

#include "data/ModNetServer.h"
#include "platform/Formats.h"

namespace orvia {

namespace {

// The fixed pieces of the page; a trailing blank ends every line.
const QStringList Testa = {
    QStringLiteral(R"(<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Transitional//EN" "http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd"> )"),
    QStringLiteral(R"(<html xmlns="http://www.w3.org/1999/xhtml"> )"),
    QStringLiteral("<head> "),
    QStringLiteral(R"(<meta http-equiv="Content-Type" content="text/html; charset=utf-8" /> )"),
    QStringLiteral("<title>Documento senza titolo</title> "),
    QStringLiteral(R"(<style type="text/css"> )"),
    QStringLiteral("body table tr td { "),
    QStringLiteral(" font-weight: bold; "),
    QStringLiteral(" font-family: Tahoma, Geneva, sans-serif; "),
    QStringLiteral("} "),
    QStringLiteral("</style> "),
    QStringLiteral("</head> "),
    QStringLiteral("<body > "),
};
const QString TitoloInizio = QStringLiteral(R"(<p  ><h1 align="center">Orvia giornaliera del )");
const QString TitoloFine = QStringLiteral("</h1></p> ");
const QString Spazio = QStringLiteral("<br /><br /> ");
const QString Tabella2 = QStringLiteral(R"(<table align="center" width="70%" border="1"> )");
const QString Tabella1 = QStringLiteral(R"(<table align="center" width="40%" border="1"> )");
const QString Riga = QStringLiteral("<tr> ");
const QString FineRiga = QStringLiteral("</tr> ");
const QString Intestazione1 = QStringLiteral(R"(<td align="center" width="50%" bgcolor="#94ACC9"><h3>Orvia per )");
const QString Intestazione2 = QStringLiteral(R"(<td align="center"  width="50%"  bgcolor="#94ACC9"><h3>Orvia per )");
const QString IntestazioneUnica = QStringLiteral(R"(<td align="center" width="50%" bgcolor="#BDCFD9"><h3>Orvia per )");
const QString Kcal = QStringLiteral("    Kcal ");
const QString FineIntestazione = QStringLiteral("</h3></td> ");
const QString CellaPasto2 = QStringLiteral(R"(<td colspan="2" align="center" bgcolor="#FF9900")");
const QString CellaPasto1 = QStringLiteral(R"(<td  align="center" bgcolor="#FF9900")");
const QString CommentoBianca = QStringLiteral(R"(<!-- riga bianca ------------------------------------------------------------------------------- --> )");
const QString CellaBianca2 = QStringLiteral(R"(<td colspan="2" align="center">&nbsp;</td> )");
const QString CellaBianca1 = QStringLiteral(R"(<td  align="center">&nbsp;</td> )");
const QString CommentoPiatto = QStringLiteral(R"(<!-- titolo piatto   ------------------------------------------------------------------------------- --> )");
const QString CommentoIngrediente = QStringLiteral(R"(<!-- riga descrizione piatto   ------------------------------------------------------------------------------- --> )");
// Cells of member 1 and member 2 of the two-member page; the second has two
// blanks before width.
const QString Centro1 = QStringLiteral(R"(<td align="center" width="50%")");
const QString Centro2 = QStringLiteral(R"(<td align="center"  width="50%")");
const QString Sinistra1 = QStringLiteral(R"(<td align="left" width="50%">&emsp;)");
const QString Sinistra2 = QStringLiteral(R"(<td align="left"  width="50%">&emsp;)");
const QString Rientro1 = QStringLiteral(R"(<td align="left" width="50%">&emsp;&emsp;)");
const QString Rientro2 = QStringLiteral(R"(<td align="left"  width="50%">&emsp;&emsp;)");
// Cells of the one-member page, before their shading.
const QString PiattoUnico = QStringLiteral(R"(<td align="center" width="50%" bgcolor="#FFFF00">&emsp;)");
const QString IngredienteUnico = QStringLiteral(R"(<td align="Center" width="50%")");
const QString Ombra = QStringLiteral(R"(  bgcolor="#BDCFD9")");
const QString Totale1 = QStringLiteral(R"(<td align="center" width="50%" bgcolor="#94ACC9"><h3>totale giornaliero KCal.)");
const QString Totale2 = QStringLiteral(R"(<td align="center"  width="50%"  bgcolor="#94ACC9"><h3>totale giornaliero KCal.)");
const QString TotaleUnico = QStringLiteral(R"(<td align="center" width="50%" bgcolor="#BDCFD9"><h3>totale giornaliero KCal.)");
const QString FineTabella = QStringLiteral("</table> ");
const QString SpazioFinale = QStringLiteral("<br /><br /><br /><br /><br /><br /> ");
const QString ContattoInizio = QStringLiteral(R"(&emsp;&emsp;&emsp;&emsp;<a href="mailto:)");
const QString ContattoMezzo = QStringLiteral(R"("><font size="+1">)");
const QString ContattoFine = QStringLiteral(" </font></a>  ");
const QString FineCorpo = QStringLiteral(" </body> ");
const QString FineDocumento = QStringLiteral("</html> ");
// Td and BlancoTd differ only by BlancoTd's leading blank; each row kind below uses one or the
// other for each cell.
const QString Td = QStringLiteral("</td> ");
const QString BlancoTd = QStringLiteral(" </td> ");

// A text from the database or the profile, safe inside the page: markup
// characters escaped, and every character beyond ASCII written as a numeric
// reference, so the page's bytes read the same in any encoding.
QString html(const QString &text)
{
    // The size of text is only a starting capacity: each escape or numeric reference makes the
    // output longer than the input.
    QString out;
    out.reserve(text.size());
    // toUcs4 joins surrogate pairs, so a character beyond the 16-bit range becomes one reference;
    // for example, U+1F600 is written as &#128512;.
    for (const char32_t c : text.toUcs4()) {
        if (c == U'&')
            out += QStringLiteral("&amp;");
        else if (c == U'<')
            out += QStringLiteral("&lt;");
        else if (c == U'>')
            out += QStringLiteral("&gt;");
        else if (c < 0x80)
            out += QChar(char16_t(c));
        else
            out += QStringLiteral("&#%1;").arg(quint32(c));
    }
    return out;
}

// The text fitted to its cell first, so that the widths count the
// characters the user typed, then escaped.
QString cella(const QString &text, int width)
{
    // Escaping after fitting matters because escaping lengthens the text: a single "&" becomes
    // five characters and "è" becomes six, which would skew the width.
    return html(FissaLunghezza(text, width));
}

// One meal's fixed pieces: the HTML comment before its title row, the tail that closes the title
// cell, and whether it is dinner, which changes the blank rows and how dish names are fitted.
struct Pasto
{
    QString commento;
    QString chiusura; // the meal cell's closing piece
    bool cena;
};

const Pasto Colazione{QStringLiteral(R"(<!-- riga descrizionetipo  colazione   -------------------------- --> )"), QStringLiteral(R"( >Colazione</td> )"), false};
const Pasto Spuntino{QStringLiteral(R"(<!-- riga spuntino   -------------------------- --> )"), QStringLiteral(R"( >Spuntino</td> )"), false};
const Pasto Pranzo{QStringLiteral(R"(<!-- riga descrizionetipo pranzo   -------------------------- --> )"), QStringLiteral(R"( >Pranzo</td> )"), false};
const Pasto Cena{QStringLiteral(R"(<!-- riga descrizionetipo  cena    -------------------------- --> )"), QStringLiteral(R"( >Cena</td> )"), true};

class Pagina
{
public:
    // Only a reference to dati is kept, so dati must outlive the Pagina; righeHtmlGiorno meets
    // this by using the Pagina only within its own call.
    explicit Pagina(const DatiReport &dati) : m_dati(dati), m_due(!dati.unMembro()) {}

    // Each call appends to m_righe, so a second call on the same Pagina would repeat the page;
    // righeHtmlGiorno builds a fresh Pagina for each page.
    QStringList righe()
    {
        m_righe << Testa << TitoloInizio + html(m_dati.giorno) + TitoloFine << Spazio;
        if (m_due)
            m_righe << Tabella2 << Riga << Intestazione1 + membro(m_dati.nome1, m_dati.kcal1)
                    << Intestazione2 + membro(m_dati.nome2, m_dati.kcal2);
        else
            m_righe << Tabella1 << Riga << IntestazioneUnica + membro(m_dati.nome1, m_dati.kcal1);
        m_righe << FineRiga;
        // Totals are written after every meal because the meal writers fill m_totale1 and
        // m_totale2 through conta.
        colazione();
        spuntini();
        pranzoOCena(m_dati.pranzo, Pranzo);
        pranzoOCena(m_dati.cena, Cena);
        m_righe << Riga;
        // Both totals are always accumulated, but the one-member page shows only member 1's total.
        if (m_due)
            m_righe << Totale1 + platform::Formats::number(m_totale1) + QStringLiteral("</h3></td> ")
                    << Totale2 + platform::Formats::number(m_totale2) + QStringLiteral(" </h3></td> ");
        else
            m_righe << TotaleUnico + platform::Formats::number(m_totale1) + QStringLiteral("</h3></td> ");
        // The contact address and text are escaped like any other data before entering the mailto
        // link.
        m_righe << FineRiga << FineTabella << SpazioFinale
                << ContattoInizio + html(m_dati.contattoIndirizzo) + ContattoMezzo + html(m_dati.contattoTesto)
                       + ContattoFine
                << FineCorpo << FineDocumento;
        return m_righe;
    }

private:
    // A member's name and daily kcal target as the profile holds them.
    static QString membro(const QString &nome, const QString &kcal)
    {
        return html(nome) + Kcal + html(kcal) + FineIntestazione;
    }

    // The blank row spans both member columns on the two-member page and one column otherwise.
    void rigaBianca() { m_righe << CommentoBianca << Riga << (m_due ? CellaBianca2 : CellaBianca1) << FineRiga; }

    void titoloPasto(const Pasto &pasto)
    {
        // The title row's cell spans both member columns on the two-member page.
        m_righe << pasto.commento << Riga << (m_due ? CellaPasto2 : CellaPasto1) + pasto.chiusura << FineRiga;
        // The one-member page sets every meal but dinner apart from its rows.
        if (!m_due && !pasto.cena)
            rigaBianca();
    }

    // The one-member page shades every other food row, breakfast, lunch and
    // dinner in one run.
    QString ombra()
    {
        // m_ombra starts true, so the first food row is shaded, the second is not, and so on; the
        // flag carries over from breakfast to lunch and dinner.
        const bool ombreggiata = m_ombra;
        m_ombra = !m_ombra;
        return ombreggiata ? Ombra : QString();
    }

    void conta(const RigaReport &r)
    {
        // Each row adds both members' kcal, whatever kind of page is being built.
        m_totale1 += r.kcal(1);
        m_totale2 += r.kcal(2);
    }

    void colazione()
    {
        // A meal with no rows writes nothing at all, neither a title nor a blank row.
        if (m_dati.colazione.isEmpty())
            return;
        titoloPasto(Colazione);
        for (const RigaReport &r : m_dati.colazione) {
            m_righe << Riga;
            // Member 2's cell is fitted to one more character than member 1's: 54 against 53.
            if (m_due)
                m_righe << Centro1 + QStringLiteral(">") + cella(r.testoMembro(1), 53) + Td
                        << Centro2 + QStringLiteral(">") + cella(r.testoMembro(2), 54) + Td;
            else
                m_righe << Centro1 + ombra() + QStringLiteral(">") + cella(r.testoMembro(1), 53) + Td;
            m_righe << FineRiga;
            conta(r);
        }
        rigaBianca();
    }

    void spuntini()
    {
        if (m_dati.spuntino.isEmpty())
            return;
        titoloPasto(Spuntino);
        for (int i = 0; i < m_dati.spuntino.size(); ++i) {
            const RigaReport &r = m_dati.spuntino[i];
            // The label is joined before fitting, so it counts toward the 53 or 54 characters.
            const QString etichetta = etichettaSpuntino(i);
            m_righe << Riga;
            if (m_due)
                m_righe << Centro1 + QStringLiteral(">") + cella(etichetta + r.testoMembro(1), 53) + BlancoTd
                        << Centro2 + QStringLiteral(">") + cella(etichetta + r.testoMembro(2), 54) + Td;
            else // snack rows shade by their own position, first, third, fifth...
                m_righe << Centro1 + (i % 2 == 0 ? Ombra : QString()) + QStringLiteral(">")
                               + cella(etichetta + r.testoMembro(1), 53) + BlancoTd;
            m_righe << FineRiga;
            conta(r);
        }
        rigaBianca();
    }

    void pranzoOCena(const QList<RigaReport> &righe, const Pasto &pasto)
    {
        if (righe.isEmpty())
            return;
        titoloPasto(pasto);
        // Each group from gruppiPiatto gets its dish title from the first row in the group and
        // ends with a blank row, so a meal always ends with one.
        for (const QList<RigaReport> &gruppo : gruppiPiatto(righe)) {
            piatto(gruppo.first().piatto, pasto.cena);
            for (const RigaReport &r : gruppo) {
                m_righe << CommentoIngrediente << Riga;
                // On the two-member page ingredient cells are fitted to 51 and 52 characters,
                // indented by two em spaces through Rientro1 and Rientro2.
                if (m_due)
                    m_righe << Rientro1 + cella(r.testoMembro(1), 51) + (pasto.cena ? Td : BlancoTd)
                            << Rientro2 + cella(r.testoMembro(2), 52) + (pasto.cena ? QStringLiteral(".") + Td : Td);
                else
                    m_righe << IngredienteUnico + ombra() + QStringLiteral(">&emsp;&emsp;")
                                   + cella(r.testoMembro(1), 51) + (pasto.cena ? Td : BlancoTd);
                m_righe << FineRiga;
                conta(r);
            }
            rigaBianca();
        }
    }

    // The dish title row: lunch dishes fitted to 54 characters, dinner
    // dishes as they are.
    void piatto(const QString &nome, bool cena)
    {
        m_righe << CommentoPiatto << Riga;
        // Dinner dish names are escaped but not fitted, so they keep their full length.
        if (m_due && cena)
            m_righe << Sinistra1 + html(nome) + Td << Sinistra2 + html(nome) + Td;
        else if (m_due)
            m_righe << Sinistra1 + cella(nome, 54) + BlancoTd << Sinistra2 + cella(nome, 54) + Td;
        else if (cena)
            m_righe << PiattoUnico + html(nome) + Td;
        else
            m_righe << PiattoUnico + cella(nome, 54) + BlancoTd;
        m_righe << FineRiga;
        // Only on the one-member page does a dinner dish title get a blank row after it; lunch
        // dishes do not.
        if (!m_due && cena)
            rigaBianca();
    }

    const DatiReport &m_dati;
    const bool m_due;
    QStringList m_righe;
    // The shading flag for the one-member page. It is shared by breakfast, lunch and dinner rows
    // but not by snack rows.
    bool m_ombra = true;
    // The running kcal totals of member 1 and member 2, added to by conta for each row written.
    double m_totale1 = 0;
    double m_totale2 = 0;
};

} // namespace

QStringList righeHtmlGiorno(const DatiReport &dati)
{
    // A temporary Pagina is used here, so its state never carries from one page to the next.
    return Pagina(dati).righe();
}

} // namespace orvia
