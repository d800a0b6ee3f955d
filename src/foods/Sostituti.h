#pragma once

#include "db/TextAsRead.h"
#include "platform/Form.h"

#include <QString>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;

namespace orvia::db {
class Recordset;
}
namespace orvia::widgets {
class DataCombo;
class FieldBinding;
class RecordsetGrid;
class RecordsetModel;
}

namespace orvia {

struct AppContext;
enum class NavigationMove;

// The substitute chooser "Sostituisci Menu": the alternatives of a dish with
// their kcal, type and category, the composition of the highlighted one and
// the dish's own kcal per member. Its answer is ctx.PiattoSostituto: the
// confirmed alternative, or an empty text on every other way out.
//
// The diet sheet puts the dish into PiattoSostituto, takes the window with
// ref() (its load runs then), hides DataCombo1(), fills and shows Label6(),
// and shows it with ctx.showModal(); the dish editor puts its dish into
// DataCombo1()'s text instead, which shows that dish's alternatives.
class Sostituti : public platform::Form
{
    Q_OBJECT

public:
    static inline const QString Titolo = QStringLiteral("Sostituisci Menu");

    explicit Sostituti(AppContext &ctx, QWidget *parent = nullptr);
    ~Sostituti() override;

    // The window through the registry: made and loaded at its first reference.
    static Sostituti &ref(AppContext &ctx);

    // Fills the window for the dish in the picker.
    void Forma();

    widgets::DataCombo *DataCombo1() const { return m_picker; }
    QLabel *Label6() const { return m_label6; }
    const std::shared_ptr<db::Recordset> &Datsecondaryrs() const { return m_datsecondaryrs; }

    void done(int result) override;

protected:
    void formLoad() override;
    void formUnload() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void DataCombo1_Change();
    void Text2_Change();
    // The alternative the composition box shows, as the file holds it.
    db::TextAsRead alternativaMostrata() const;
    void scambiaFrame();
    void navigazione(NavigationMove move);
    void Command1_Click();

    AppContext &m_ctx;
    bool m_caricamento = false; // true while the load fills the picker
    std::shared_ptr<db::Recordset> m_elenco; // the dish list of the picker
    std::shared_ptr<db::Recordset> m_datsecondaryrs;

    widgets::DataCombo *m_picker = nullptr;
    QLineEdit *m_text1 = nullptr;
    QLabel *m_label3 = nullptr;
    QLabel *m_label6 = nullptr;
    QGroupBox *m_frame1 = nullptr;
    QGroupBox *m_frame2 = nullptr;
    widgets::RecordsetGrid *m_grid1 = nullptr;
    widgets::RecordsetModel *m_model1 = nullptr;
    widgets::RecordsetGrid *m_grid2 = nullptr;
    widgets::RecordsetModel *m_model2 = nullptr;
    QLineEdit *m_text2 = nullptr;
    widgets::FieldBinding *m_binding = nullptr;
    QLineEdit *m_text3 = nullptr;
    QLabel *m_label5 = nullptr;
    QLabel *m_label7 = nullptr;
    QLabel *m_label1 = nullptr;
    QLabel *m_lblStatus = nullptr;
};

} // namespace orvia
