#pragma once

#include "platform/Dialogs.h"
#include "platform/Form.h"
#include "recordform/ErrorLogger.h"
#include "recordform/FieldTable.h"
#include "recordform/KeyMap.h"
#include "recordform/Navigation.h"
#include "recordform/RecordFormConfig.h"
#include "widgets/FieldBinding.h"
#include "widgets/RecordsetGrid.h"

#include <QList>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QTimer;
class QVBoxLayout;
class QMouseEvent;

namespace orvia {

struct AppContext;

namespace db {
class Recordset;
}
namespace widgets {
class KeyBar;
class RecordsetModel;
class TableWindow;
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

    // What storing a record's typed changes came to.
    enum class StoreOutcome {
        Stored,  // stored, or nothing to store
        Kept,    // refused for a value: what was typed stays, to be corrected
        Dropped, // refused by the database whatever the values: dropped
    };

    // Controls of the template.
    QLineEdit *TxtFields(int index) const;
    QList<int> txtFieldIndexes() const;
    // The column a box is bound to by design.
    QString dataFieldOf(int index) const;
    // What names the box to the user: the text of the label beside it, or,
    // without one, the column it shows.
    QString captionOf(int index) const;
    QLabel *lblStatus() const { return m_lblStatus; }
    QWidget *picStatBox() const { return m_picStatBox; }
    widgets::KeyBar *StatusBar1() const { return m_statusBar; }
    widgets::RecordsetGrid *MyGriglia() const { return m_grid; }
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

    // Field table and fitting. After a move whose store the database refused
    // whatever the values (storeRefused), the walk fits the boxes as always
    // but does not store again, which would wait and fail the same way: it
    // gives up with the database's reason instead. Without a field table a
    // value a box refuses is told naming that box, and stays typed.
    void SettaLenTxt();
    void AggiustaCasini(const std::optional<ErrorInfo> &storeRefused = std::nullopt);

    // Edit mode: the display on and off, add, duplicate, modify (whose
    // second role, with the cancel flag set, is the restore).
    void MnuDisabilita();
    void mnuAbilita();
    void MnuAdd_Click();
    void mnuDuplica_Click();
    void mnuModifica_Click();
    // The current record's values when the modification began, Null kept.
    const QList<QVariant> &fieldSnapshot() const { return m_snapshot; }

    // Save and cancel.
    void MnuUpdate_Click();
    void MnuSalva_Click();
    void MnuSalva2_Click();
    void MnuAnnulla_Click();
    void MnuAnnulla2_Click();
    // Outside view mode a box whose text the user changed since its record
    // was shown leaves it in upper case with its apostrophes folded
    // (`ConvertiAccenti`).
    virtual void TxtFields_LostFocus(int index);

    // Search by the beginning of the search column, and find next.
    void MnuRicerca_Click();
    void MnuSuccessivo_Click();

    // Deletion of the current record after the level test and a confirmation.
    virtual void MnuDelete_Click();
    bool ConfermaCancellazione();

    // Text export of the query the window's record set was opened on.
    void MnuFileTesto_Click();

    // The window's notes file, from a double click on the window or the logo.
    QLabel *ImgFerlo() const { return m_imgFerlo; }
    void Form_DblClick();
    void ImgFerlo_DblClick();

    // Window tools.
    void MnuStampa_Click();
    void mnuImposta_Click();
    void MnuCalcola_Click();
    void MnuEmail_Click();
    void MnuMostraTabella_Click();
    void MnuContrChar_Click();
    // The table window the table view opened last, while it lives.
    widgets::TableWindow *tableView() const { return m_tableView.get(); }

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
    // boxes and labels; the grid shown covers it, and it is hidden then.
    QWidget *body() const { return m_body; }
    // Binds the grid to a record set.
    void bindGrid(std::shared_ptr<db::Recordset> recordset);
    // Writes the position label from the navigated record set.
    void writePositionLabel(PositionFormat format, const QString &emptyText);
    // Stores what was typed into the record the boxes show, before a command
    // goes on with it. A value a box refuses stays typed and is told, naming
    // the box; a store the database refuses is told and dropped; any other
    // refused store is told and kept. Each is told once, after the event at
    // hand (see tellAfterEvent).
    StoreOutcome storeTyped(const QString &label);
    // The critical box, titled as the window tells a refused store, shown
    // after the event at hand.
    void tellStoreRefusal(const QString &text, QLineEdit *focus = nullptr);
    // The refusal, when the database refused a store whatever the values:
    // the file may only be read, is locked past the wait, full, failing.
    static std::optional<ErrorInfo> databaseRefusal(const std::exception &error);
    // The window's lead line that a record's changes could not be stored,
    // then the error's number and description.
    QString storeRefusalText(const ErrorInfo &error) const;
    // What tells that the database refused to store the current record's
    // changes and why, naming the fields changed.
    virtual QString databaseRefusalText(const ErrorInfo &refusal) const;
    void showDatabaseRefusal(const ErrorInfo &refusal);
    // Drops the pending change of the record the boxes show: the boxes and
    // the grids show the record as the file holds it, and nothing refused
    // is stored later.
    virtual void dropRefusedChange();
    // After a store refused because another program changed or deleted its
    // row since it was shown (Error::RowChanged, see showFileAfterEvent):
    // the navigated record set read again, on the same record (by its ID)
    // while the file holds it, else at the same place.
    void showFile() override;
    // "Design caption" + ten blanks + "(" + window name + ".frm)".
    void setCaptionWithSourceName();
    // Appends a dot to the background window's message line.
    void appendProgressDot();

    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool formQueryUnload() override;
    // The table view opened from the window goes with it.
    void formUnload() override;

private:
    void formLoad() final;
    void Form_Initialize();
    void navigationStep(NavigationMove move, const QString &label);
    // Runs or refuses what the key map decided; a command's untrapped
    // failure is logged under the dispatcher's label.
    bool carryOut(const Dispatch &dispatch, const QString &label);
    void placeGrid(int width);
    // While the grid is shown it covers the body: the boxes under it are
    // hidden with the body, so no Tab, click or key reaches a box the user
    // cannot see, and show again with the grid hidden.
    void followGrid();
    // Stores what was typed when the window closes. What cannot be stored (a
    // value a box refuses, a store refused) is told in one box and dropped:
    // the window always closes.
    void storeOnClosing(const QString &label);
    // Stores the record set's pending change; the boxes' typed texts first
    // when they show it.
    StoreOutcome storeRecord(const std::shared_ptr<db::Recordset> &recordset, const QString &label);
    // When a box holds a typed text its field refuses: logs it under the
    // label, tells which box and why (its caption and the value) and puts
    // the focus there; the text stays. False when no box does.
    bool tellRefusedValue(const QString &label);
    // The box holding that text, or -1.
    int indexOf(const QLineEdit *box) const;
    // A box that takes no typing whatever record it shows (a record's key),
    // not one waiting for a record to be shown.
    bool takesNoTyping(const QLineEdit *box) const;
    void fittingNotice(const QString &title, const QString &text, int icon);
    // The box a refusal names (by its column, or as the box whose text a
    // window's rule refused), and why it was refused; index -1 for none.
    struct RefusedField
    {
        int index = -1;
        QString reason;
    };
    RefusedField refusedField(const QString &description) const;
    // The fitting's give-up: logs, tells which box cannot be fitted and why
    // (when a box is named) and puts the focus there; the typed values stay
    // pending.
    void giveUp(int index, long number, const QString &description, const QString &reason);
    // The fitting's give-up on a store the database refused: logs, says why,
    // drops the change and, where the window closes at a give-up, closes it.
    void giveUpOnDatabase(const ErrorInfo &refusal);
    void buildLayout();
    void connectMenus();
    void menuCommand(const QString &item, FormCommand command);
    // The extended notice of one button ("OK!") with its further settings.
    void notice(const QString &title, const QString &text, const QString &button, int icon);
    // A two-button question whose second button is the default; answers 6,
    // 7, or on Esc and the close box the Esc answer given, like the second
    // button unless given.
    int question(const QString &title, const QString &text, const QString &first, const QString &second, int icon,
                 std::optional<int> escapeAnswer = std::nullopt);
    // A plain box with the OK button.
    void plainBox(const QString &title, const QString &text, platform::Icon icon);
    // Tells that the current record's changes cannot be stored, and why, and
    // puts the focus on the box refused.
    void showStoreRefusal(const std::exception &error);
    // Finds the next record from the current one (included) that meets the
    // stored criterion; when none does, says so and goes back there.
    void findOrReturn(int returnPosition, const QString &label);
    // Discards the pending change (a new record disappears); in "M" writes
    // the snapshot back; then view mode and the display off.
    void restore();
    // Whether the boxes show the window's own record set.
    bool boxesShowPrimary() const;
    // The position label counted on the window's own record set.
    void writePrimaryLabel(PositionFormat format, const QString &emptyText);
    void searchNoticeBox();
    // Back to the record at that ordinal position, when there was one.
    void returnTo(int position, const QString &label);
    void openNotes(const QString &label);
    // Frees the kept results of the main connection that were dropped: a
    // little after the window has painted itself after its load, and when it
    // closes, so that no opening waits on it.
    void releaseDroppedResults();

    AppContext &m_context;
    RecordFormConfig m_config;
    ErrorLogger m_logger;
    KeyMap m_keyMap;
    std::map<FormCommand, std::function<void()>> m_commands;

    QString m_recordMode;
    bool m_saveFlag = false;
    bool m_cancelFlag = false;
    bool m_initialised = false;
    bool m_releaseAfterPaint = false;
    QTimer *m_releaseTimer = nullptr;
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
    widgets::RecordsetGrid *m_grid = nullptr;
    widgets::RecordsetModel *m_gridModel = nullptr;
    // What the grid shows once it is visible (see bindGrid).
    std::shared_ptr<db::Recordset> m_gridRecordset;
    QLabel *m_imgFerlo = nullptr;

    QList<QVariant> m_snapshot;
    // Something was typed into the boxes since the last add.
    bool m_typedInRecord = false;
    std::unique_ptr<widgets::TableWindow> m_tableView;
};

} // namespace orvia
