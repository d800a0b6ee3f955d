#include "daysheet/TestoGiornaliero.h"

#include "data/ModNetServer.h"
#include "platform/Formats.h"

namespace orvia {

namespace {

const QString Lead(5, QLatin1Char(' '));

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

    QStringList righe()
    {
        testa();
        colazione();
        spuntini();
        pranzoOCena(m_dati.pranzo, B, m_due ? QStringLiteral("|                       Pranzo                            |                      Pranzo                             | ") : QStringLiteral("|                       Pranzo                            | "));
        pranzoOCena(m_dati.cena, C, m_due ? QStringLiteral("|                       Cena                              |                      Cena                               | ") : QStringLiteral("|                       Cena                              | "));
        fine();
        return m_righe;
    }

private:
    // The rules of the one-member layout differ by place (A, B, C); the
    // two-member layout has one rule.
    enum Regola { A, B, C };

    void riga(const QString &text) { m_righe.append(Lead + text); }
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
            riga(QStringLiteral("|                   Orvia per ") + m_dati.nome1 + QStringLiteral("    Kcal ") + m_dati.kcal1 + QStringLiteral("        |                     Orvia ") + m_dati.nome2
                 + QStringLiteral("  Kcal ") + m_dati.kcal2 + QStringLiteral("             | "));
        else
            riga(QStringLiteral("|                   Orvia per ") + m_dati.nome1 + QStringLiteral("    Kcal ") + m_dati.kcal1 + QStringLiteral("          |    "));
        regolaIn(A);
        if (m_due)
            riga(QStringLiteral("|                                           Orvia giornaliera del ") + m_dati.giorno + QStringLiteral("                                        | "));
        else
            riga(QStringLiteral("                   Orvia giornaliera del ") + m_dati.giorno);
    }

    void colazione()
    {
        if (m_dati.colazione.isEmpty())
            return;
        regolaIn(B);
        riga(m_due ? QStringLiteral("|                       Colazione                         |                     Colazione                           | ") : QStringLiteral("|                       Colazione                         | "));
        regolaIn(B);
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
        riga(m_due ? QStringLiteral("|                       Spuntino                          |                     Spuntino                            | ") : QStringLiteral("|                       Spuntino                          | "));
        regolaIn(B);
        for (int i = 0; i < m_dati.spuntino.size() && i < SpuntiniScritti; ++i)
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
        regolaIn(C);
        if (m_due)
            riga(QStringLiteral("|    totale giornaliero KCal.") + platform::Formats::number(m_totale1) + QStringLiteral("                         |  totale giornaliero KCal.") + platform::Formats::number(m_totale2)
                 + QStringLiteral("                           | "));
        else
            riga(QStringLiteral("         totale giornaliero KCal.  ") + platform::Formats::number(m_totale1));
        regolaIn(B);
        riga(QStringLiteral("      "));
        riga(QLatin1Char(' ') + m_dati.contattoTesto + QStringLiteral("  - stampa del ") + m_dati.dataStampa);
    }

    void scatolaVuota()
    {
        const QString blanks(54, QLatin1Char(' '));
        riga(QStringLiteral("|  ") + blanks + QStringLiteral(" |  ") + (m_due ? blanks + QStringLiteral(" | ") : QString()));
    }

    // A food row: member 1's text fitted in its column, then member 2's; its
    // kcal go to the running totals.
    void rigaCibo(const RigaReport &r, const QString &etichetta, const QString &apertura, int largo1,
                  const QString &mezzo, int largo2)
    {
        QString text = apertura + FissaLunghezza(etichetta + r.testoMembro(1), largo1) + mezzo;
        if (m_due)
            text += FissaLunghezza(etichetta + r.testoMembro(2), largo2) + QStringLiteral(" | ");
        riga(text);
        m_totale1 += r.kcal(1);
        if (m_due)
            m_totale2 += r.kcal(2);
    }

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
