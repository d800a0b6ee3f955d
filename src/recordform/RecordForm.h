#pragma once

#include "platform/Form.h"
#include "recordform/ErrorLogger.h"
#include "recordform/FieldTable.h"
#include "recordform/KeyMap.h"
#include "recordform/Navigation.h"
#include "recordform/RecordFormConfig.h"
#include "widgets/FieldBinding.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace orvia {

struct AppContext;

namespace db {
class Recordset;
}
namespace widgets {
class KeyBar;
class RecordsetModel;
} // namespace widgets

// The generic data form: a window bound to a record set of the main
// database, showing its current record in the text boxes `TxtFields`, with
// the navigation box and position label, the function-key bar, the
// whole-table grid, the menus and the one-letter record mode. The windows
// that carry it (the food card, the diet sheet) derive from it, describe
// their differences in a RecordFormConfig, and open and bind their record
// sets in Form_Load.
class RecordForm : public platform::Form
{
    Q_OBJECT

public:
    RecordForm(AppContext &context, RecordFormConfig config, QWidget *parent = nullptr);
    ~RecordForm() override;

    const RecordFormConfig &config() const { return m_config; }
    AppContext &context() const { return m_context; }

    // State fields; they live as long as the window object.
    const QString &recordMode() const { return m_recordMode; }
    void setRecordMode(const QString &mode) { m_recordMode = mode; }
    bool saveFlag() const { return m_saveFlag; }
    void setSaveFlag(bool done) { m_saveFlag = done; }
    bool cancelFlag() const { return m_cancelFlag; }
    void setCancelFlag(bool cancel) { m_cancelFlag = cancel; }
    QString CriterioRicerca;
    // The SQL text `Datprimaryrs` was opened on.
    QString recordsetSql;
    const std::optional<FieldTable> &fieldTable() const { return m_fieldTable; }

    // The record set of the window; navigation, grid and refresh use it
    // unless a carrier says otherwise.
    std::shared_ptr<db::Recordset> Datprimaryrs;

    // Controls of the template.
    QLineEdit *TxtFields(int index) const;
    QList<int> txtFieldIndexes() const;
    // The column a box is bound to by design.
    QString dataFieldOf(int index) const;
    QLabel *lblStatus() const { return m_lblStatus; }
    QWidget *picStatBox() const { return m_picStatBox; }
    widgets::KeyBar *StatusBar1() const { return m_statusBar; }
    QTableView *MyGriglia() const { return m_grid; }
    QMenuBar *menuBar() const { return m_menuBar; }
    QAction *menuItem(const QString &name) const;
    widgets::FieldBinding &fieldBinding() { return m_binding; }
    // The panel with this text, or -1.
    int panelIndex(const QString &text) const;

    // Navigation (the buttons, the keys, the resize).
    void cmdFirst_Click();
    void cmdPrevious_Click();
    void cmdNext_Click();
    void cmdLast_Click();
    // Enter in a field box moves the focus on, as Tab does.
    void Tasto(int keyCode);

    // The whole-table grid: the menu's toggle, the panel's variant, hiding.
    virtual void mnuGriglia_Click();
    void gridPanelCommand();
    void MyGriglia_DblClick();

    // Field table and fitting.
    void SettaLenTxt();
    void AggiustaCasini();

    // Life cycle commands.
    virtual void Form_Resize();
    void MnuRefresh_Click();
    void MnuClose_Click();
    void mnuEsci_Click();

    // The window's error logger and its viewer.
    void ScriviLogErrore(const QString &label, long number, const QString &description);
    void ScriviLogErrore(const QString &label, const std::exception &error);
    void mnuLog_Click();
    ErrorLogger &logger() { return m_logger; }

    // The key map and the commands behind it. A command without a handler
    // does nothing; carriers and later features add rules and handlers.
    KeyMap &keyMap() { return m_keyMap; }
    void setCommand(FormCommand command, std::function<void()> handler);
    void runCommand(FormCommand command);
    FormState formState() const;
    // The key map's answer to a key (Windows key code, modifier mask) or a
    // panel click, carried out: run, beep or nothing.
    // Answers whether the key was taken (run or refused with a beep).
    bool Form_KeyDown(int keyCode, int modifierMask);
    void StatusBar1_PanelClick(int index);

protected:
    // The carrier's load: opens and binds its record sets, sets the mode.
    virtual void Form_Load() = 0;
    // The record set the navigation moves and the boxes show.
    virtual std::shared_ptr<db::Recordset> navigatedRecordset() const { return Datprimaryrs; }

    // Makes the box TxtFields(index) for a column; the carrier lays it out.
    QLineEdit *addTxtField(int index, const QString &column);
    // The area between the key bar and the navigation box, for the carrier's
    // boxes and labels; the grid covers it when shown.
    QWidget *body() const { return m_body; }
    // Binds the grid to a record set.
    void bindGrid(std::shared_ptr<db::Recordset> recordset);
    // Writes the position label from the navigated record set.
    void writePositionLabel(PositionFormat format, const QString &emptyText);
    // "Design caption" + ten blanks + "(" + window name + ".frm)".
    void setCaptionWithSourceName();
    // Appends a dot to the background window's message line.
    void appendProgressDot();

    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool formQueryUnload() override;

private:
    void formLoad() final;
    void Form_Initialize();
    void navigationStep(NavigationMove move, const QString &label);
    // Runs or refuses what the key map decided; a command's untrapped
    // failure is logged under the dispatcher's label.
    bool carryOut(const Dispatch &dispatch, const QString &label);
    void placeGrid(int width);
    // Stores a pending change of the bound record; false, after showing why,
    // when the store is refused.
    bool storePending(const QString &label);
    void fittingNotice(const QString &title, const QString &text, int icon);
    // The box a refusal names, and why it was refused; the first box when
    // the reason names none.
    struct RefusedField
    {
        int index = -1;
        QString reason;
    };
    RefusedField refusedField(const QString &description) const;
    // The fitting's give-up: logs, tells which box cannot be fitted and why,
    // and puts the focus there; the typed values stay pending.
    void giveUp(int index, long number, const QString &description, const QString &reason);
    void buildLayout();

    AppContext &m_context;
    RecordFormConfig m_config;
    ErrorLogger m_logger;
    KeyMap m_keyMap;
    std::map<FormCommand, std::function<void()>> m_commands;

    QString m_recordMode;
    bool m_saveFlag = false;
    bool m_cancelFlag = false;
    bool m_initialised = false;
    std::optional<FieldTable> m_fieldTable;

    widgets::FieldBinding m_binding;
    std::map<int, QLineEdit *> m_txtFields;
    std::map<int, QString> m_dataFields;

    QVBoxLayout *m_layout = nullptr;
    QMenuBar *m_menuBar = nullptr;
    widgets::KeyBar *m_statusBar = nullptr;
    QWidget *m_body = nullptr;
    QWidget *m_picStatBox = nullptr;
    QPushButton *m_cmdFirst = nullptr;
    QPushButton *m_cmdPrevious = nullptr;
    QPushButton *m_cmdNext = nullptr;
    QPushButton *m_cmdLast = nullptr;
    QLabel *m_lblStatus = nullptr;
    QTableView *m_grid = nullptr;
    widgets::RecordsetModel *m_gridModel = nullptr;
};

} // namespace orvia
