#pragma once

#include "platform/Form.h"
#include "weight/ChartGrouping.h"
#include "weight/WeightSummary.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QToolButton;

namespace orvia::db {
class Error;
class Recordset;
}
namespace orvia::widgets {
class FieldBinding;
class RecordsetGrid;
class RecordsetModel;
}

namespace orvia {

struct AppContext;

// The body-weight diary: each member's weighings in a grid under a summary
// line, an input band that adds a weighing, deletion by double click, and a
// chart button per member that writes and opens the weight chart page.
class FrmPeso : public platform::Form
{
    Q_OBJECT

public:
    explicit FrmPeso(AppContext &ctx, QWidget *parent = nullptr);
    ~FrmPeso() override;

    // Recomputes both summary lines and the stored highest and lowest
    // weights, and takes the one-member layout when Nome2 is blank.
    void QuantoPesa();

    // The highest and lowest weight of member 0 or 1 as text, as the last
    // summary found them (`PesoMax1` .. `PesoMin2`); empty without weighings.
    QString pesoMax(int member) const { return m_summary[member].maxText; }
    QString pesoMin(int member) const { return m_summary[member].minText; }

    ChartGrouping grouping() const { return m_grouping.grouping(); }

    // The client area of the window in twips, as the layout is drawn.
    static constexpr int ClientWidth = 13545;
    static constexpr int ClientHeight = 9075;

protected:
    void formLoad() override;
    void formUnload() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // After a change refused because another program changed or deleted the
    // weighing since it was shown: both grids and the summaries read again.
    void showFile() override;

private:
    void buildControls();
    void buildMenu();
    void applyDesignLayout();
    void applyOneMemberLayout();
    void showGroupingTexts();
    void bindMember(int member, const QString &name);

    void Command9_Click();
    void Command2_Click(int index);
    void gridDoubleClicked(int member, int row);
    void mnumesi_Click();
    void mnuSettimane_Click();
    void mnuraggrut_Click();

    // A database failure told to the user; the window stays as it was.
    void showDatabaseError(const QString &what, const db::Error &error);
    // The grids and the summaries as the file holds them; a failed read is
    // told.
    void readWeighings();
    // Reads what the diary shows at once in one read transaction: the grids
    // through readGrids (when given), then both members' summaries, which it
    // shows; each failure is told once the reading is over.
    void readShown(const std::function<void()> &readGrids);
    // Both members' highest and lowest weights into m_summary, an empty
    // summary for a member whose read failed; the first failure.
    std::optional<db::Error> readSummaries();

    AppContext &m_ctx;

    std::array<std::shared_ptr<db::Recordset>, 2> m_rsPesi; // RsPesi1, RsPesi2
    std::array<WeightSummary, 2> m_summary;
    ChartGroupingMenu m_grouping;

    QFrame *m_frame = nullptr;
    QLabel *m_picture = nullptr;
    std::array<widgets::RecordsetGrid *, 2> m_grids{}; // TDBGrid2, TDBGrid3
    std::array<QLabel *, 2> m_gridCaptions{};          // the grids' caption bars
    std::array<widgets::RecordsetModel *, 2> m_models{};
    std::array<widgets::FieldBinding *, 2> m_idBindings{};
    std::array<QLineEdit *, 2> m_idBoxes{};      // Text3, Text4
    std::array<QToolButton *, 2> m_chartButtons{}; // Command2(0), Command2(1)
    std::array<QLabel *, 2> m_summaryLabels{};   // Label10, Label11
    std::array<QFrame *, 2> m_lines{};           // Line1(0), Line1(1)
    QLabel *m_bandTitle = nullptr;               // Label1
    std::array<QLabel *, 2> m_boxTitles{};       // Label9(0), Label9(1)
    QLineEdit *m_dateBox = nullptr;              // Text1
    QLineEdit *m_weightBox = nullptr;            // Text2
    std::array<QRadioButton *, 2> m_options{};   // Option2(0), Option2(1)
    QMenu *m_groupingMenu = nullptr;             // mnug
    QAction *m_months = nullptr;                 // mnumesi
    QAction *m_weeks = nullptr;                  // mnuSettimane
};

} // namespace orvia
