#pragma once

#include "daysheet/AdattaQuantita.h"
#include "db/Connection.h"
#include "db/Recordset.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace orvia::testing {

// The day balancing done the slow, literal way: the day's rows in a
// recordset, the day total read again from the database after every row
// visited, each changed row stored at once; a member whose target is out of
// reach gets its stored grams and kcal back. Each raising pass continues
// after the row where the previous one stopped. Answers false when it gave
// up after `maxVisits` row visits (a balancing that would never end).
class BilanciamentoRiferimento
{
public:
    BilanciamentoRiferimento(std::shared_ptr<db::Connection> connection, QString day)
        : m_cn(std::move(connection)), m_day(std::move(day))
    {
    }

    bool esegui(bool membro1, bool membro2, const ObiettiviKcal &obiettivi, int maxVisits = 200000)
    {
        m_visits = maxVisits;
        m_rs = db::Recordset::open(m_cn,
                                   "SELECT ID, KC100gr, quantita, KcNominale, Totale1, quantita2, KcNominale2, "
                                   "Totale2, dataInserimento FROM SchedaPranzo WHERE dataInserimento = ? ORDER BY ID",
                                   {m_day});
        if (m_rs->RecordCount() == 0)
            return true;
        bool ok = true;
        if (membro1)
            ok = membro("quantita", "Totale1", obiettivi.nome1, obiettivi.kcal1, 25, 0) && ok;
        if (membro2)
            ok = membro("quantita2", "Totale2", obiettivi.nome2, obiettivi.kcal2, 50, 50) && ok;
        return ok;
    }

private:
    enum class Fine { Raggiunto, Irraggiungibile, Interrotto };

    std::optional<double> somma(const QString &column)
    {
        const QVariant v = m_cn->scalar("SELECT Sum(" + column + ") FROM SchedaPranzo WHERE dataInserimento = ? "
                                        "GROUP BY dataInserimento",
                                        {m_day});
        return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
    }

    // One row visit: moves the row's grams when above 20 g and, raising,
    // when they stay within 2000 g.
    bool visita(const QString &grams, const QString &total, double step)
    {
        const QVariant q = m_rs->field(grams).Value();
        if (q.isNull() || q.toDouble() <= 20 || (step > 0 && q.toDouble() + step > 2000))
            return false;
        const double nuovi = q.toDouble() + step;
        const QVariant kc = m_rs->field("KC100gr").Value();
        m_rs->field(grams).setValue(nuovi);
        m_rs->field(total).setValue(kc.isNull() ? QVariant() : QVariant(kc.toDouble() / 100 * nuovi));
        m_rs->Update();
        return true;
    }

    Fine abbassa(const QString &grams, const QString &total, double t, double margin)
    {
        std::optional<double> s = somma(total);
        for (;;) {
            if (!(s && *s > t))
                break;
            bool changed = false;
            for (m_rs->MoveFirst(); !m_rs->isEOF();) {
                changed |= visita(grams, total, -10);
                m_rs->MoveNext();
                s = somma(total);
                if (--m_visits < 0)
                    return Fine::Interrotto;
                if (s && *s <= t)
                    break;
            }
            s = somma(total);
            if ((s && *s <= t + margin) || !changed)
                break;
        }
        return s && *s > t + margin ? Fine::Irraggiungibile : Fine::Raggiunto;
    }

    Fine alza(const QString &grams, const QString &total, double t, double margin)
    {
        const int n = m_rs->RecordCount();
        int next = 1;
        int vane = 0; // visits in a row that added no kcal
        std::optional<double> s = somma(total);
        while (s && *s < t) {
            for (int visited = 0; visited < n; ++visited) {
                m_rs->setAbsolutePosition(next);
                const std::optional<double> before = s;
                visita(grams, total, 10);
                next = next % n + 1;
                s = somma(total);
                if (--m_visits < 0)
                    return Fine::Interrotto;
                vane = s && before && *s <= *before ? vane + 1 : 0;
                if (vane >= n)
                    return Fine::Irraggiungibile;
                if (s && *s >= t - margin)
                    break;
            }
        }
        return Fine::Raggiunto;
    }

    bool membro(const QString &grams, const QString &total, const QString &name, const QString &targetText,
                double raiseMargin, double lowerMargin)
    {
        const std::optional<double> parsed = obiettivoKcal(targetText);
        if (name.trimmed().isEmpty() || !parsed || *parsed < 500 || *parsed > 10000)
            return true; // such a member is left alone
        const QList<QVariantList> prima =
            m_cn->query("SELECT ID, " + grams + ", " + total + " FROM SchedaPranzo WHERE dataInserimento = ?", {m_day});
        const double t = *parsed;
        const std::optional<double> s = somma(total);
        Fine fine = Fine::Raggiunto;
        if (s && *s > t)
            fine = abbassa(grams, total, t, lowerMargin);
        else if (s && *s < t)
            fine = alza(grams, total, t, raiseMargin);
        if (fine == Fine::Irraggiungibile) {
            for (const QVariantList &row : prima)
                m_cn->execute("UPDATE SchedaPranzo SET " + grams + " = ?, " + total + " = ? WHERE ID = ?",
                              {row[1], row[2], row[0]});
            m_rs->Requery();
        }
        return fine != Fine::Interrotto;
    }

    std::shared_ptr<db::Connection> m_cn;
    QString m_day;
    std::shared_ptr<db::Recordset> m_rs;
    int m_visits = 0;
};

} // namespace orvia::testing
