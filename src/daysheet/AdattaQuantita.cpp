#include "daysheet/AdattaQuantita.h"

#include "daysheet/GiornoScheda.h"
#include "data/AppContext.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "foods/RegolaKcal.h"
#include "platform/Formats.h"

#include <array>
#include <optional>
#include <vector>

namespace orvia {

namespace {

using Riga = RigaBilancio;

// One member's view of the day's rows while the passes run.
class Membro
{
public:
    Membro(std::vector<Riga> &righe, int indice)
        : m_righe(righe), m_i(indice), m_somma(ricalcola())
    {
    }

    const std::optional<double> &somma() const { return m_somma; }
    bool cambiata() const { return m_cambiata; }
    std::vector<Riga> &righe() { return m_righe; }

    // The day total as the engine's Sum gives it: the stored values added in
    // the order of the rows, Null when there is none. Worked out again after
    // each change rather than adjusted, so that it rounds as the re-read
    // total of a row-by-row balancing does.
    std::optional<double> ricalcola() const
    {
        std::optional<double> sum;
        for (const Riga &riga : m_righe)
            if (riga.totale[m_i])
                sum = sum.value_or(0) + *riga.totale[m_i];
        return sum;
    }

    // Moves a row above the minimum by `passo` grams and recomputes its
    // kcal; false for a row that does not qualify, or that would pass the
    // ceiling.
    bool sposta(Riga &riga, double passo)
    {
        const std::optional<double> &grammi = riga.grammi[m_i];
        if (!grammi || *grammi <= Bilanciamento::GrammiMinimi
            || (passo > 0 && *grammi + passo > Bilanciamento::GrammiMassimi))
            return false;
        const double nuovi = *grammi + passo;
        riga.grammi[m_i] = nuovi;
        riga.totale[m_i] = kcalRiga(riga.kc100, nuovi);
        riga.cambiata[m_i] = true;
        m_cambiata = true;
        m_somma = ricalcola();
        return true;
    }

private:
    std::vector<Riga> &m_righe;
    int m_i;
    std::optional<double> m_somma;
    bool m_cambiata = false;
};

// A comparison that a missing total never meets, as a Null never does.
bool vale(const std::optional<double> &sum, auto test)
{
    return sum && test(*sum);
}

// Passes from the first row, each ending at the row that brings the total to
// the target or below; false when the rows ran out of grams above the
// target and its margin.
bool abbassa(Membro &m, double obiettivo, double margine)
{
    while (vale(m.somma(), [&](double s) { return s > obiettivo; })) {
        bool passoFatto = false;
        for (Riga &riga : m.righe()) {
            passoFatto |= m.sposta(riga, -Bilanciamento::Passo);
            if (vale(m.somma(), [&](double s) { return s <= obiettivo; }))
                break;
        }
        if (vale(m.somma(), [&](double s) { return s <= obiettivo + margine; }) || !passoFatto)
            break;
    }
    return !vale(m.somma(), [&](double s) { return s > obiettivo + margine; });
}

// Passes once round the rows, each starting at the row after the one where
// the previous pass stopped; false when a whole round of visits added no
// kcal (no row can move, or none that moves has kcal) with the total still
// below the target.
bool alza(Membro &m, double obiettivo, double margine)
{
    std::vector<Riga> &righe = m.righe();
    const std::size_t n = righe.size();
    std::size_t prossima = 0;
    std::size_t visiteVane = 0;
    while (vale(m.somma(), [&](double s) { return s < obiettivo; })) {
        for (std::size_t visita = 0; visita < n; ++visita) {
            const std::optional<double> prima = m.somma();
            m.sposta(righe[prossima], Bilanciamento::Passo);
            prossima = (prossima + 1) % n;
            if (vale(m.somma(), [&](double s) { return !prima || s > *prima; }))
                visiteVane = 0;
            else if (++visiteVane >= n)
                return false;
            if (vale(m.somma(), [&](double s) { return s >= obiettivo - margine; }))
                break;
        }
    }
    return true;
}

EsitoMembro bilancia(std::vector<Riga> &righe, int indice, const QString &nome, const QString &obiettivoTesto)
{
    const std::optional<double> obiettivo = obiettivoMembro(nome, obiettivoTesto);
    if (!obiettivo)
        return EsitoMembro::ObiettivoNonValido;
    std::vector<Riga> prima = righe;
    Membro m(righe, indice);
    bool raggiunto = true;
    if (vale(m.somma(), [&](double s) { return s > *obiettivo; }))
        raggiunto = abbassa(m, *obiettivo, indice == 0 ? 0 : Bilanciamento::MargineAbbassata2);
    else if (vale(m.somma(), [&](double s) { return s < *obiettivo; }))
        raggiunto = alza(m, *obiettivo, indice == 0 ? Bilanciamento::MargineAlzata1 : Bilanciamento::MargineAlzata2);
    if (!raggiunto) {
        // The member's rows as they were; the other member's are not touched.
        for (std::size_t r = 0; r < righe.size(); ++r) {
            righe[r].grammi[indice] = prima[r].grammi[indice];
            righe[r].totale[indice] = prima[r].totale[indice];
            righe[r].cambiata[indice] = prima[r].cambiata[indice];
        }
        return EsitoMembro::Irraggiungibile;
    }
    return m.cambiata() ? EsitoMembro::Bilanciato : EsitoMembro::Invariato;
}

} // namespace

std::optional<double> obiettivoKcal(const QString &text)
{
    return platform::Formats::parseNumber(text);
}

std::optional<double> obiettivoMembro(const QString &nome, const QString &kcal)
{
    if (nome.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<double> obiettivo = obiettivoKcal(kcal);
    if (!obiettivo || *obiettivo < Bilanciamento::KcalMinime || *obiettivo > Bilanciamento::KcalMassime)
        return std::nullopt;
    return obiettivo;
}

RisultatoAdatta bilanciaRighe(std::vector<RigaBilancio> &righe, bool membro1, bool membro2,
                              const ObiettiviKcal &obiettivi, const std::function<void()> &avanza)
{
    RisultatoAdatta risultato;
    if (righe.empty())
        return risultato;
    risultato.giornoConRighe = true;
    if (membro1)
        risultato.membro1 = bilancia(righe, 0, obiettivi.nome1, obiettivi.kcal1);
    if (avanza)
        avanza();
    if (membro2)
        risultato.membro2 = bilancia(righe, 1, obiettivi.nome2, obiettivi.kcal2);
    for (const RigaBilancio &riga : righe)
        if (riga.cambiata[0] || riga.cambiata[1])
            ++risultato.righeCambiate;
    return risultato;
}

std::vector<RigaBilancio> righeDaBilanciare(db::Connection &connection, const QString &day)
{
    std::vector<RigaBilancio> righe;
    const QList<QVariantList> rows = connection.query(
        QStringLiteral("SELECT ID, KC100gr, quantita, Totale1, quantita2, Totale2 FROM SchedaPranzo "
                       "WHERE dataInserimento = ? ORDER BY ID"),
        {day});
    righe.reserve(rows.size());
    for (const QVariantList &row : rows) {
        RigaBilancio riga;
        riga.id = row.value(0);
        riga.kc100 = numeroDi(row.value(1));
        riga.grammi = {numeroDi(row.value(2)), numeroDi(row.value(4))};
        riga.totale = {numeroDi(row.value(3)), numeroDi(row.value(5))};
        righe.push_back(riga);
    }
    return righe;
}

namespace {

// Writes the changed members' grams and kcal inside the caller's transaction.
void scriviRighe(db::Connection &connection, const std::vector<RigaBilancio> &righe)
{
    static const std::array<QString, 2> update = {
        QStringLiteral("UPDATE SchedaPranzo SET quantita = ?, Totale1 = ? WHERE ID = ?"),
        QStringLiteral("UPDATE SchedaPranzo SET quantita2 = ?, Totale2 = ? WHERE ID = ?"),
    };
    for (const RigaBilancio &riga : righe)
        for (int i = 0; i < 2; ++i)
            if (riga.cambiata[i])
                connection.execute(update[i], {valoreDi(riga.grammi[i]), valoreDi(riga.totale[i]), riga.id});
}

} // namespace

void scriviRigheBilanciate(db::Connection &connection, const std::vector<RigaBilancio> &righe)
{
    db::Transaction transaction(connection);
    scriviRighe(connection, righe);
    transaction.commit();
}

RisultatoAdatta AdattaQuantita(db::Connection &connection, const QString &day, bool membro1, bool membro2,
                               const ObiettiviKcal &obiettivi, const std::function<void()> &avanza)
{
    const db::ReadMemo::Stamp letto = connection.readStamp();
    std::vector<RigaBilancio> righe = righeDaBilanciare(connection, day);
    RisultatoAdatta risultato = bilanciaRighe(righe, membro1, membro2, obiettivi, avanza);
    if (risultato.righeCambiate == 0)
        return risultato;
    // The rows written are balanced from the day as the file holds it under
    // the write lock: a row another program stored since the first read is
    // balanced as stored, and no row takes kcal of values it no longer
    // holds. A file no other program changed since holds the rows read, and
    // their balancing stands. A day on target takes no lock.
    db::Transaction transaction(connection);
    if (connection.readStamp() != letto) {
        righe = righeDaBilanciare(connection, day);
        risultato = bilanciaRighe(righe, membro1, membro2, obiettivi);
    }
    if (risultato.righeCambiate > 0)
        scriviRighe(connection, righe);
    transaction.commit();
    return risultato;
}

RisultatoAdatta AdattaQuantita(const AppContext &ctx, const QString &day, bool membro1, bool membro2,
                               const std::function<void()> &avanza)
{
    return AdattaQuantita(*ctx.CnAzienda, day, membro1, membro2,
                          {ctx.KcalGiornaliere1, ctx.KcalGiornaliere2, ctx.Nome1, ctx.Nome2}, avanza);
}

} // namespace orvia
