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
// visited, each changed row stored at once. Answers false when it gave up
// after `maxVisits` row visits (a balancing that would never end).
class BilanciamentoRiferimento
{
public:
    BilanciamentoRiferimento(std::shared_ptr<db::Connection> connection, QString day)
        : m_cn(std::move(connection)), m_day(std::move(day))
    {
    }

    bool esegui(bool membro1, bool membro2, const QString &kcal1, const QString &kcal2, int maxVisits = 200000)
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
            ok = membro("quantita", "Totale1", kcal1, 25, 0) && ok;
        if (membro2)
            ok = membro("quantita2", "Totale2", kcal2, 50, 50) && ok;
        return ok;
    }

private:
    std::optional<double> somma(const QString &column)
    {
        const QVariant v = m_cn->scalar("SELECT Sum(" + column + ") FROM SchedaPranzo WHERE dataInserimento = ? "
                                        "GROUP BY dataInserimento",
                                        {m_day});
        return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
    }

    // One row visit: moves the row's grams when above 20 g.
    bool visita(const QString &grams, const QString &total, double step)
    {
        const QVariant q = m_rs->field(grams).Value();
        if (q.isNull() || q.toDouble() <= 20)
            return false;
        const double nuovi = q.toDouble() + step;
        const QVariant kc = m_rs->field("KC100gr").Value();
        m_rs->field(grams).setValue(nuovi);
        m_rs->field(total).setValue(kc.isNull() ? QVariant() : QVariant(kc.toDouble() / 100 * nuovi));
        m_rs->Update();
        return true;
    }

    bool membro(const QString &grams, const QString &total, const QString &targetText, double raiseMargin,
                double lowerMargin)
    {
        const std::optional<double> parsed = obiettivoKcal(targetText);
        if (!parsed)
            return true; // the fixed form leaves such a member alone
        const double t = *parsed;
        std::optional<double> s = somma(total);
        if (s && *s > t) {
            for (;;) {
                if (!(s && *s > t))
                    break;
                bool changed = false;
                for (m_rs->MoveFirst(); !m_rs->isEOF();) {
                    changed |= visita(grams, total, -10);
                    m_rs->MoveNext();
                    s = somma(total);
                    if (--m_visits < 0)
                        return false;
                    if (s && *s <= t)
                        break;
                }
                s = somma(total);
                if ((s && *s <= t + lowerMargin) || !changed)
                    break;
            }
        } else if (s && *s < t) {
            for (;;) {
                if (!(s && *s < t))
                    break;
                bool changed = false;
                for (m_rs->MoveFirst(); !m_rs->isEOF();) {
                    changed |= visita(grams, total, 10);
                    m_rs->MoveNext();
                    s = somma(total);
                    if (--m_visits < 0)
                        return false;
                    if (s && *s >= t - raiseMargin)
                        break;
                }
                s = somma(total);
                if ((s && *s >= t) || !changed)
                    break;
            }
        }
        return true;
    }

    std::shared_ptr<db::Connection> m_cn;
    QString m_day;
    std::shared_ptr<db::Recordset> m_rs;
    int m_visits = 0;
};

} // namespace orvia::testing
