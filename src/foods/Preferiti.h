#pragma once

#include "foods/PreferitiQueries.h"
#include "platform/Form.h"

#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QPushButton;

namespace orvia::db {
class Recordset;
}
namespace orvia::widgets {
class RecordsetGrid;
class RecordsetModel;
}

namespace orvia {

struct AppContext;

// The favourites editor "Piatti preferiti": the dish catalogue filtered by
// menu type and category in a grid whose `Preferito` box the user ticks
// (stored at once), the count of favourites, the switch between the whole
// catalogue and the favourites only, and the favourites check.
class Preferiti : public platform::Form
{
    Q_OBJECT

public:
    static inline const QString Nome = QStringLiteral("Preferiti");
    static inline const QString TuttiIPreferiti = QStringLiteral("Visualizza tutti i preferiti");
    static inline const QString TuttaLaTabella = QStringLiteral("Visualizza tutta la tabella");

    explicit Preferiti(AppContext &ctx, QWidget *parent = nullptr);
    ~Preferiti() override;

    // The window through the registry: made at its first reference.
    static Preferiti &ref(AppContext &ctx);

    QComboBox *Combo1() const { return m_combo1; }
    QComboBox *Combo2() const { return m_combo2; }
    widgets::RecordsetGrid *TDBGrid1() const { return m_grid; }
    QLabel *gridCaption() const { return m_gridCaption; }
    QAction *mnupreferiti() const { return m_mnupreferiti; }
    const std::shared_ptr<db::Recordset> &Datprimaryrs() const { return m_rs; }
    const PreferitiQueries::Query &currentQuery() const { return m_query; }

    void Command1_Click();
    void Command2_Click();
    void Combo1_Click();
    void Combo2_Click();
    void mnupreferiti_Click();

protected:
    void formLoad() override;
    void formUnload() override;

private:
    void buildUi();
    void mostra(const PreferitiQueries::Query &query);
    // The number of favourites of the current query in the grid's caption;
    // -1 when it cannot be counted.
    int aggiornaConteggio();

    AppContext &m_ctx;
    std::shared_ptr<db::Recordset> m_rs;
    PreferitiQueries::Query m_query;
    QComboBox *m_combo1 = nullptr;
    QComboBox *m_combo2 = nullptr;
    widgets::RecordsetGrid *m_grid = nullptr;
    widgets::RecordsetModel *m_model = nullptr;
    QLabel *m_gridCaption = nullptr;
    QAction *m_mnupreferiti = nullptr;
};

} // namespace orvia
