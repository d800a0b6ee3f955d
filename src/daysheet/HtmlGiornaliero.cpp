#include "daysheet/HtmlGiornaliero.h"

#include "data/ModNetServer.h"
#include "platform/Formats.h"

namespace orvia {

namespace {

// A text from the database or the profile, safe inside the page: markup
// characters escaped, and every character beyond ASCII written as a numeric
// reference, so the page's bytes read the same in any encoding.
QString html(const QString &text)
{
    QString out;
    out.reserve(text.size());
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
    return html(FissaLunghezza(text, width));
}

struct Pasto
{
    QString commento;
    QString chiusura; // the meal cell's closing piece
};

const Pasto Colazione{QStringLiteral(R"(<!-- riga descrizionetipo  colazione   -------------------------- --> )"), QStringLiteral(R"( >Colazione</td> )")};
const Pasto Spuntino{QStringLiteral(R"(<!-- riga spuntino   -------------------------- --> )"), QStringLiteral(R"( >Spuntino</td> )")};
const Pasto Pranzo{QStringLiteral(R"(<!-- riga descrizionetipo pranzo   -------------------------- --> )"), QStringLiteral(R"( >Pranzo</td> )")};
const Pasto Cena{QStringLiteral(R"(<!-- riga descrizionetipo  cena    -------------------------- --> )"), QStringLiteral(R"( >Cena</td> )")};

class Pagina
{
public:
    explicit Pagina(const DatiReport &dati) : m_dati(dati), m_due(!dati.unMembro()) {}

    QStringList righe()
    {
        m_righe << QStringLiteral(R"(<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Transitional//EN" "http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd"> )")
                << QStringLiteral(R"(<html xmlns="http://www.w3.org/1999/xhtml"> )")
                << QStringLiteral(R"(<head> )")
                << QStringLiteral(R"(<meta http-equiv="Content-Type" content="text/html; charset=utf-8" /> )")
                << QStringLiteral(R"(<title>Documento senza titolo</title> )")
                << QStringLiteral(R"(<style type="text/css"> )")
                << QStringLiteral(R"(body table tr td { )")
                << QStringLiteral(R"( font-weight: bold; )")
                << QStringLiteral(R"( font-family: Tahoma, Geneva, sans-serif; )")
                << QStringLiteral(R"(} )")
                << QStringLiteral(R"(</style> )")
                << QStringLiteral(R"(</head> )")
                << QStringLiteral(R"(<body > )");
        m_righe << QStringLiteral(R"(<p  ><h1 align="center">Orvia giornaliera del )") + html(m_dati.giorno) + QStringLiteral(R"(</h1></p> )");
        m_righe << QStringLiteral(R"(<br /><br /> )");
        if (m_due) {
            m_righe << QStringLiteral(R"(<table align="center" width="70%" border="1"> )") << QStringLiteral(R"(<tr> )");
            m_righe << QStringLiteral(R"(<td align="center" width="50%" bgcolor="#94ACC9"><h3>Orvia per )") + html(m_dati.nome1) + QStringLiteral(R"(    Kcal 1.100</h3></td> )");
            m_righe << QStringLiteral(R"(<td align="center"  width="50%"  bgcolor="#94ACC9"><h3>Orvia per )") + html(m_dati.nome2) + QStringLiteral(R"(    Kcal 1.500</h3></td> )");
        } else {
            m_righe << QStringLiteral(R"(<table align="center" width="40%" border="1"> )") << QStringLiteral(R"(<tr> )");
            m_righe << QStringLiteral(R"(<td align="center" width="50%" bgcolor="#BDCFD9"><h3>Orvia per )") + html(m_dati.nome1) + QStringLiteral(R"(    Kcal 1.100</h3></td> )");
        }
        m_righe << QStringLiteral(R"(</tr> )");
        colazione();
        spuntini();
        pranzoOCena(m_dati.pranzo, Pranzo);
        pranzoOCena(m_dati.cena, Cena);
        m_righe << QStringLiteral(R"(<tr> )");
        if (m_due) {
            m_righe << QStringLiteral(R"(<td align="center" width="50%" bgcolor="#94ACC9"><h3>totale giornaliero KCal.)") + platform::Formats::number(m_totale1) + QStringLiteral(R"(</h3></td> )");
            m_righe << QStringLiteral(R"(<td align="center"  width="50%"  bgcolor="#94ACC9"><h3>totale giornaliero KCal.)") + platform::Formats::number(m_totale2) + QStringLiteral(R"( </h3></td> )");
        } else {
            m_righe << QStringLiteral(R"(<td align="center" width="50%" bgcolor="#BDCFD9"><h3>totale giornaliero KCal.)") + platform::Formats::number(m_totale1) + QStringLiteral(R"(</h3></td> )");
        }
        m_righe << QStringLiteral(R"(</tr> )") << QStringLiteral(R"(</table> )") << QStringLiteral(R"(<br /><br /><br /><br /><br /><br /> )");
        m_righe << QStringLiteral(R"(&emsp;&emsp;&emsp;&emsp;<a href="mailto:)") + html(m_dati.contattoIndirizzo) + QStringLiteral(R"("><font size="+1">)") + html(m_dati.contattoTesto) + QStringLiteral(R"( </font></a>  )");
        m_righe << QStringLiteral(R"( </body> )") << QStringLiteral(R"(</html> )");
        return m_righe;
    }

private:
    void rigaBianca() { m_righe << QStringLiteral(R"(<!-- riga bianca ------------------------------------------------------------------------------- --> )") << QStringLiteral(R"(<tr> )") << (m_due ? QStringLiteral(R"(<td colspan="2" align="center">&nbsp;</td> )") : QStringLiteral(R"(<td  align="center">&nbsp;</td> )")) << QStringLiteral(R"(</tr> )"); }

    void titoloPasto(const Pasto &pasto)
    {
        m_righe << pasto.commento << QStringLiteral(R"(<tr> )") << (m_due ? QStringLiteral(R"(<td colspan="2" align="center" bgcolor="#FF9900")") : QStringLiteral(R"(<td  align="center" bgcolor="#FF9900")")) + pasto.chiusura << QStringLiteral(R"(</tr> )");
        // The one-member page sets every meal but dinner apart from its rows.
        if (!m_due && &pasto != &Cena)
            rigaBianca();
    }

    // The one-member page shades every other food row, breakfast, lunch and
    // dinner in one run.
    QString ombra()
    {
        const bool ombreggiata = m_ombra;
        m_ombra = !m_ombra;
        return ombreggiata ? QStringLiteral(R"(  bgcolor="#BDCFD9")") : QString();
    }

    void conta(const RigaReport &r)
    {
        m_totale1 += r.kcal(1);
        m_totale2 += r.kcal(2);
    }

    void colazione()
    {
        if (m_dati.colazione.isEmpty())
            return;
        titoloPasto(Colazione);
        for (const RigaReport &r : m_dati.colazione) {
            m_righe << QStringLiteral(R"(<tr> )");
            if (m_due) {
                m_righe << QStringLiteral(R"(<td align="center" width="50%">)") + cella(r.testoMembro(1), 53) + QStringLiteral("</td> ");
                m_righe << QStringLiteral(R"(<td align="center"  width="50%">)") + cella(r.testoMembro(2), 54) + QStringLiteral("</td> ");
            } else {
                m_righe << QStringLiteral(R"(<td align="center" width="50%")") + ombra() + QStringLiteral(">") + cella(r.testoMembro(1), 53) + QStringLiteral("</td> ");
            }
            m_righe << QStringLiteral(R"(</tr> )");
            conta(r);
        }
        rigaBianca();
    }

    void spuntini()
    {
        if (m_dati.spuntino.isEmpty())
            return;
        titoloPasto(Spuntino);
        for (int i = 0; i < m_dati.spuntino.size() && i < SpuntiniScritti; ++i) {
            const RigaReport &r = m_dati.spuntino[i];
            const QString etichetta = etichettaSpuntino(i);
            m_righe << QStringLiteral(R"(<tr> )");
            if (m_due) {
                m_righe << QStringLiteral(R"(<td align="center" width="50%">)") + cella(etichetta + r.testoMembro(1), 53) + QStringLiteral(" </td> ");
                m_righe << QStringLiteral(R"(<td align="center"  width="50%">)") + cella(etichetta + r.testoMembro(2), 54) + QStringLiteral("</td> ");
            } else {
                // Snack rows keep their own shading: first and third shaded.
                m_righe << QStringLiteral(R"(<td align="center" width="50%")") + (i == 1 ? QString() : QStringLiteral(R"(  bgcolor="#BDCFD9")")) + QStringLiteral(">")
                               + cella(etichetta + r.testoMembro(1), 53) + QStringLiteral(" </td> ");
            }
            m_righe << QStringLiteral(R"(</tr> )");
            conta(r);
        }
        rigaBianca();
    }

    void pranzoOCena(const QList<RigaReport> &righe, const Pasto &pasto)
    {
        if (righe.isEmpty())
            return;
        const bool cena = &pasto == &Cena;
        titoloPasto(pasto);
        for (const QList<RigaReport> &gruppo : gruppiPiatto(righe)) {
            const QString piatto = gruppo.first().piatto;
            m_righe << QStringLiteral(R"(<!-- titolo piatto   ------------------------------------------------------------------------------- --> )") << QStringLiteral(R"(<tr> )");
            if (m_due && cena) {
                m_righe << QStringLiteral(R"(<td align="left" width="50%">&emsp;)") + html(piatto) + QStringLiteral(R"(</td> )");
                m_righe << QStringLiteral(R"(<td align="left"  width="50%">&emsp;)") + html(piatto) + QStringLiteral(R"(</td> )");
            } else if (m_due) {
                m_righe << QStringLiteral(R"(<td align="left" width="50%">&emsp;)") + cella(piatto, 54) + QStringLiteral(R"( </td> )");
                m_righe << QStringLiteral(R"(<td align="left"  width="50%">&emsp;)") + cella(piatto, 54) + QStringLiteral(R"(</td> )");
            } else if (cena) {
                m_righe << QStringLiteral(R"(<td align="center" width="50%" bgcolor="#FFFF00">&emsp;)") + html(piatto) + QStringLiteral(R"(</td> )");
            } else {
                m_righe << QStringLiteral(R"(<td align="center" width="50%" bgcolor="#FFFF00">&emsp;)") + cella(piatto, 54) + QStringLiteral(R"( </td> )");
            }
            m_righe << QStringLiteral(R"(</tr> )");
            if (!m_due && cena)
                rigaBianca();
            for (const RigaReport &r : gruppo) {
                m_righe << QStringLiteral(R"(<!-- riga descrizione piatto   ------------------------------------------------------------------------------- --> )") << QStringLiteral(R"(<tr> )");
                if (m_due) {
                    m_righe << QStringLiteral(R"(<td align="left" width="50%">&emsp;&emsp;)") + cella(r.testoMembro(1), 51) + (cena ? QStringLiteral("</td> ") : QStringLiteral(" </td> "));
                    m_righe << QStringLiteral(R"(<td align="left"  width="50%">&emsp;&emsp;)") + cella(r.testoMembro(2), 52) + (cena ? QStringLiteral(".</td> ") : QStringLiteral("</td> "));
                } else {
                    m_righe << QStringLiteral(R"(<td align="Center" width="50%")") + ombra() + QStringLiteral(R"(>&emsp;&emsp;)") + cella(r.testoMembro(1), 51)
                                   + (cena ? QStringLiteral("</td> ") : QStringLiteral(" </td> "));
                }
                m_righe << QStringLiteral(R"(</tr> )");
                conta(r);
            }
            rigaBianca();
        }
    }

    const DatiReport &m_dati;
    const bool m_due;
    QStringList m_righe;
    bool m_ombra = true;
    double m_totale1 = 0;
    double m_totale2 = 0;
};

} // namespace

QStringList righeHtmlGiorno(const DatiReport &dati)
{
    return Pagina(dati).righe();
}

} // namespace orvia
