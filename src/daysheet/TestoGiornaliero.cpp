/*
 * Builds the day text report line by line from a DatiReport. A Layout, one-member or two-member
 * depending on Nome2, writes the heading, then breakfast, snacks, lunch and dinner, then the
 * totals and the printing line, adding a five-blank lead to each line. Food rows add their kcal to
 * running totals as they are written, so the totals line can only come after every meal section.
 * righeTestoGiorno builds a fresh Layout for each call.
 */
#include "daysheet/TestoGiornaliero.h"

#include "data/ModNetServer.h"
#include "platform/Formats.h"

namespace orvia {

namespace {

const QString Lead(5, QLatin1Char(' '));

// The fixed pieces of the lines, after the lead.
const QString TitoloPranzo2 = QStringLiteral("|                       Pranzo                            |                      Pranzo                             | ");
const QString TitoloPranzo1 = QStringLiteral("|                       Pranzo                            | ");
const QString TitoloCena2 = QStringLiteral("|                       Cena                              |                      Cena                               | ");
const QString TitoloCena1 = QStringLiteral("|                       Cena                              | ");
const QString NomiInizio = QStringLiteral("|                   Orvia per ");
const QString NomiKcal = QStringLiteral("    Kcal ");
const QString NomiMezzo = QStringLiteral("        |                     Orvia ");
const QString NomiKcal2 = QStringLiteral("  Kcal ");
const QString NomiFine2 = QStringLiteral("             | ");
const QString NomiFine1 = QStringLiteral("          |    ");
const QString Data2 = QStringLiteral("|                                           Orvia giornaliera del ");
const QString DataFine2 = QStringLiteral("                                        | ");
const QString Data1 = QStringLiteral("                   Orvia giornaliera del ");
const QString TitoloColazione2 = QStringLiteral("|                       Colazione                         |                     Colazione                           | ");
const QString TitoloColazione1 = QStringLiteral("|                       Colazione                         | ");
const QString TitoloSpuntino2 = QStringLiteral("|                       Spuntino                          |                     Spuntino                            | ");
const QString TitoloSpuntino1 = QStringLiteral("|                       Spuntino                          | ");
const QString Totale2Inizio = QStringLiteral("|    totale giornaliero KCal.");
const QString Totale2Mezzo = QStringLiteral("                         |  totale giornaliero KCal.");
const QString Totale2Fine = QStringLiteral("                           | ");
const QString TotaleGiorno = QStringLiteral("         totale giornaliero KCal.  ");
const QString Spaziatura = QStringLiteral("      ");
const QString StampaDel = QStringLiteral("  - stampa del ");

// A rule 59 characters wide ('*', 57 dashes, '*'), followed by the given number of blanks.
QString regola(int blanks)
{
    return QLatin1Char('*') + QString(57, QLatin1Char('-')) + QLatin1Char('*') + QString(blanks, QLatin1Char(' '));
}

// The box lines of one layout: the two-member layout adds member 2's column
// to each of them.
class Layout
{
public:
    explicit Layout(const DatiReport &dati) : m_dati(dati), m_due(!dati.unMembro()) {}

    // Call this once per Layout. The lines and totals are only ever appended to, so a second call
    // would append a second report and add every kcal again.
    QStringList righe()
    {
        testa();
        colazione();
        spuntini();
        pranzoOCena(m_dati.pranzo, B, m_due ? TitoloPranzo2 : TitoloPranzo1);
        pranzoOCena(m_dati.cena, C, m_due ? TitoloCena2 : TitoloCena1);
        fine();
        return m_righe;
    }

private:
    // The rules of the one-member layout differ by place (A, B, C); the
    // two-member layout has one rule.
    enum Regola { A, B, C };

    void riga(const QString &text) { m_righe.append(Lead + text); }
    // With two members the rule is '*', 57 dashes, then regola(1), 118 characters in all whatever
    // the place. With one member it is 61, 60 or 59 characters for A, B or C.
    void regolaIn(Regola which)
    {
        if (m_due)
            riga(QLatin1Char('*') + QString(57, QLatin1Char('-')) + regola(1));
        else
            riga(regola(which == A ? 2 : which == B ? 1 : 0));
    }

    void testa()
    {
        regolaIn(A);
        if (m_due)
            riga(NomiInizio + m_dati.nome1 + NomiKcal + m_dati.kcal1 + NomiMezzo + m_dati.nome2
                 + NomiKcal2 + m_dati.kcal2 + NomiFine2);
        else
            riga(NomiInizio + m_dati.nome1 + NomiKcal + m_dati.kcal1 + NomiFine1);
        regolaIn(A);
        if (m_due)
            riga(Data2 + m_dati.giorno + DataFine2);
        else
            riga(Data1 + m_dati.giorno);
    }

    void colazione()
    {
        if (m_dati.colazione.isEmpty())
            return;
        regolaIn(B);
        riga(m_due ? TitoloColazione2 : TitoloColazione1);
        regolaIn(B);
        // With two members a food row is '|   ', 53, ' |  ', then 54 and ' | ': 4+53+4+54+3 = 118
        // characters, the width of the two-member rule.
        for (const RigaReport &r : m_dati.colazione)
            rigaCibo(r, {}, QStringLiteral("|   "), 53, QStringLiteral(" |  "), 54);
        regolaIn(C);
        riga({});
    }

    void spuntini()
    {
        if (m_dati.spuntino.isEmpty())
            return;
        regolaIn(C);
        riga(m_due ? TitoloSpuntino2 : TitoloSpuntino1);
        regolaIn(B);
        for (int i = 0; i < m_dati.spuntino.size(); ++i)
            rigaCibo(m_dati.spuntino[i], etichettaSpuntino(i), QStringLiteral("|   "), 53, QStringLiteral(" |  "), 54);
        regolaIn(B);
        riga({});
    }

    void pranzoOCena(const QList<RigaReport> &righe, Regola chiusura, const QString &titolo)
    {
        if (righe.isEmpty())
            return;
        regolaIn(B);
        riga(titolo);
        regolaIn(B);
        // For each dish: the dish line, with the dish repeated in member 2's column, then an empty
        // box, its food rows and another empty box.
        for (const QList<RigaReport> &gruppo : gruppiPiatto(righe)) {
            const QString piatto = FissaLunghezza(gruppo.first().piatto, 54);
            riga(QStringLiteral("|  ") + piatto + QStringLiteral(" |  ") + (m_due ? piatto + QStringLiteral(" | ") : QString()));
            scatolaVuota();
            for (const RigaReport &r : gruppo)
                rigaCibo(r, {}, QStringLiteral("|     "), 51, QStringLiteral(" |    "), 52);
            scatolaVuota();
        }
        regolaIn(chiusura);
        riga({});
    }

    void fine()
    {
        // The totals hold every food row written above. In the one-member layout member 2's total
        // stays 0 and is not printed.
        regolaIn(C);
        if (m_due)
            riga(Totale2Inizio + platform::Formats::number(m_totale1) + Totale2Mezzo + platform::Formats::number(m_totale2)
                 + Totale2Fine);
        else
            riga(TotaleGiorno + platform::Formats::number(m_totale1));
        regolaIn(B);
        riga(Spaziatura);
        riga(QLatin1Char(' ') + m_dati.contattoTesto + StampaDel + m_dati.dataStampa);
    }

    void scatolaVuota()
    {
        const QString blanks(54, QLatin1Char(' '));
        // The 54 blanks take the width of the dish name, so the empty box lines up with the dish
        // line.
        riga(QStringLiteral("|  ") + blanks + QStringLiteral(" |  ") + (m_due ? blanks + QStringLiteral(" | ") : QString()));
    }

    // A food row: member 1's text fitted in its column, then member 2's; its
    // kcal go to the running totals.
    void rigaCibo(const RigaReport &r, const QString &etichetta, const QString &apertura, int largo1,
                  const QString &mezzo, int largo2)
    {
        // The label is empty except for snacks. It goes before the food text in both columns,
        // inside the fitted width.
        QString text = apertura + FissaLunghezza(etichetta + r.testoMembro(1), largo1) + mezzo;
        if (m_due)
            text += FissaLunghezza(etichetta + r.testoMembro(2), largo2) + QStringLiteral(" | ");
        riga(text);
        m_totale1 += r.kcal(1);
        if (m_due)
            m_totale2 += r.kcal(2);
    }

    // This is a reference, so the DatiReport must outlive the Layout; righeTestoGiorno keeps it
    // alive for the whole call.
    const DatiReport &m_dati;
    const bool m_due;
    QStringList m_righe;
    double m_totale1 = 0;
    double m_totale2 = 0;
};

} // namespace

QStringList righeTestoGiorno(const DatiReport &dati)
{
    return Layout(dati).righe();
}

} // namespace orvia
