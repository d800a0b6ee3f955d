#pragma once

#include "menugen/DishPools.h"
#include "menugen/RandomSource.h"
#include "platform/Form.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orvia::db {
class Error;
class Recordset;
} // namespace orvia::db
namespace orvia::widgets {
class RecordsetModel;
}

namespace orvia {

struct AppContext;
struct MealRequest;

// The menu generation window: the settings panel that generates a menu
// calendar from the dish pools, the review panel that shows and deletes the
// menu days of a range, and the compilation of menu days into diet-sheet
// days, with its progress in the caption and in a growing bar.
class GeneraMenu : public platform::Form
{
    Q_OBJECT

public:
    static inline const QString Titolo = QStringLiteral("Generazione nuovi menu");

    // The progress box and its bar, in twips.
    static constexpr int LarghezzaBox = 4905;
    static constexpr int LarghezzaInizialeBarra = 105;
    static constexpr int PassoBarra = 350;
    static constexpr int RipartenzaBarra = 200;

    // The menu item "Anagrafica" runs the opener, which shows the household
    // profile window modally (a save there updates the profile strings).
    GeneraMenu(AppContext &ctx, std::function<void()> apriAnagrafica, QWidget *parent = nullptr);

    // Hides both panels, as the main window's first run asks: neither shows
    // again until one of the window's own commands shows it.
    void nascondiPannelli();

    // One step of the progress bar: while it is narrower than its box it
    // grows by 350 twips, then it starts again at 200. The compilation steps
    // it once per day, and the day balancing once per day it balances.
    void avanzaProgresso();
    // The bar's width in twips.
    int larghezzaBarra() const { return m_larghezzaBarra; }

protected:
    void formLoad() override;
    void formUnload() override;

private:
    // The pools as the file holds them; a failed read leaves them empty and
    // is told.
    void leggiPool();
    void buildSettingsPanel();
    void buildReviewPanel();
    void buildMenu();

    // Handlers of the settings panel.
    void Periodo_Click(int index);
    void courseToggled(QCheckBox *box, bool ticked);
    void Text12_Change();
    void Text34_Change();

    // The commands.
    void Command1_Click();
    void mnuVisualizza_Click();
    void Command2_Click();
    void mnuGenera_Click();
    void mnuCrea_Click();
    void MnukcCalcolo_Click();
    void mnuPreferiti_Click();

    void restoreSettings();
    void mostraPannello(QFrame *shown, QFrame *hidden);
    void bindGrid(const std::shared_ptr<db::Recordset> &recordset);
    void mostraProgresso(bool visible);
    void setLarghezzaBarra(int twips);
    // What the settings panel asks of a meal (0 lunch, 1 dinner): its ticked
    // course, if any, with that course's frequency box.
    MealRequest mealRequest(int meal) const;

    // A failure told to the user in a "KO" box; the window stays as it was.
    void avviso(const QString &text);
    void avvisoDatabase(const QString &what, const db::Error &error);

    AppContext &m_ctx;
    std::function<void()> m_apriAnagrafica;

    // The ten dish pools, opened at load and kept with their rows while the
    // window stays loaded.
    DishPools m_pools;
    // The program's draws for the generation order: one sequence for the run.
    RunSequence m_random;
    // Set while the generation range is copied into the review range.
    bool m_copiaIntervallo = false;
    int m_larghezzaBarra = LarghezzaInizialeBarra;

    QFrame *m_frame1 = nullptr;
    QFrame *m_frame2 = nullptr;
    QLineEdit *m_text1 = nullptr;
    QLineEdit *m_text2 = nullptr;
    QLineEdit *m_text3 = nullptr;
    QLineEdit *m_text4 = nullptr;
    std::array<QRadioButton *, 3> m_periodo{};
    QCheckBox *m_check10 = nullptr;
    QCheckBox *m_check12 = nullptr;
    // Per meal, the five course boxes in the order of the rows: Piatto Unico,
    // Panino\Pizza, Pasta \ Minestra, Pesce, Carne.
    std::array<std::array<QCheckBox *, 5>, 2> m_courses{};
    std::array<QLineEdit *, 10> m_freq{};
    QPushButton *m_command2 = nullptr;
    // The review grid's model: it holds the recordset last bound.
    widgets::RecordsetModel *m_model = nullptr;
    QFrame *m_picture1 = nullptr;
    QLabel *m_label5 = nullptr;
};

} // namespace orvia
