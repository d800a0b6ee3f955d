#pragma once

#include "platform/Form.h"

#include <memory>

class QLabel;

namespace orvia::db {
class Recordset;
}
namespace orvia::widgets {
class RecordsetGrid;
class RecordsetModel;
}

namespace orvia {

struct AppContext;

// The kcal-per-dish list "Elenco KCalorie per piatti": every dish of Piatti
// with each member's kcal, recomputed from the grams of its ingredient rows.
// Read only; read again at every opening.
class PiattiKCAL : public platform::Form
{
    Q_OBJECT

public:
    static inline const QString Nome = QStringLiteral("PiattiKCAL");
    // Sums kcal per 100 g / 100 x grams per member over the rows of each
    // named dish; the stored totals are not used.
    static inline const QString Query = QStringLiteral(
        "SELECT Piatti.Piatto, Sum(piatti.kc100gr/100*piatti.quantita) AS KC100grSelvira, "
        "Sum(piatti.kc100gr/100*piatti.quantita2) AS KC100grTobrin "
        "FROM Piatti WHERE piatti.piatto <> '' GROUP BY Piatti.Piatto ORDER BY Piatti.Piatto");

    explicit PiattiKCAL(AppContext &ctx, QWidget *parent = nullptr);
    ~PiattiKCAL() override;

    // The window through the registry: made at its first reference.
    static PiattiKCAL &ref(AppContext &ctx);

    widgets::RecordsetGrid *TDBGrid1() const { return m_grid; }
    widgets::RecordsetModel *model() const { return m_model; }
    QLabel *ImgFerlo() const { return m_imgFerlo; }

protected:
    void formLoad() override;
    void formUnload() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    AppContext &m_ctx;
    std::shared_ptr<db::Recordset> m_rs; // RsComune while the window is open
    widgets::RecordsetGrid *m_grid = nullptr;
    widgets::RecordsetModel *m_model = nullptr;
    QLabel *m_imgFerlo = nullptr;
};

} // namespace orvia
