#pragma once

#include "daysheet/RigheMostrate.h"
#include "db/RecordsetListener.h"
#include "db/TextList.h"
#include "recordform/RecordForm.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QRadioButton;

namespace orvia {

namespace widgets {
class DataCombo;
class DayCombo;
class RecordsetGrid;
class RecordsetModel;
} // namespace widgets

struct PastoGiorno;
struct TotaliGiorno;

// The daily diet sheet: one day's meals, dishes and foods with each member's
// grams and kcal, the day and meal totals, and the commands that insert,
// substitute and delete dishes and foods, edit grams, balance the day and
// print it. It carries the generic data form: the navigation moves through
// the rows of the day shown (`Datsecondaryrs`), the generic edit, search and
// export commands work on the dish list (`Datprimaryrs`).
class FrmOrvia2 : public RecordForm, private db::RecordsetListener
{
    Q_OBJECT

public:
    // One step of the menu generation window's progress bar, advanced at
    // every balancing of a day that has rows.
    using Avanzamento = std::function<void()>;

    explicit FrmOrvia2(AppContext &context, Avanzamento avanza = {}, QWidget *parent = nullptr);
    ~FrmOrvia2() override;

    // The window through the registry: made at its first reference.
    static FrmOrvia2 &ref(AppContext &context, Avanzamento avanza = {});

    // The rows of the day shown; the grid, the row boxes and the navigation
    // work on them.
    std::shared_ptr<db::Recordset> Datsecondaryrs;
    // All sheet rows, for the whole-table grid.
    std::shared_ptr<db::Recordset> RsGriglia;
    // The list of days of the date box, read at each opening.
    db::TextList RsDataDB;

    // True from the start of the load to the end of the first resize; the
    // date box's events do nothing meanwhile.
    bool caricamento() const { return m_caricamento; }
    // 1 or 2: the member whose columns the window shows.
    int membroMostrato() const { return m_membro; }

    // Controls.
    QLineEdit *text1() const { return m_text1; }
    QComboBox *Combo1() const { return m_combo1; }
    widgets::DataCombo *DataCombo1() const { return m_dataCombo1; }
    QPushButton *Command1() const { return m_command1; }
    QComboBox *DataCombo2() const;
    QPushButton *Command6() const { return m_command6; }
    QCheckBox *Check1() const { return m_check1; }
    QRadioButton *Option1(int index) const;
    QPushButton *Command2() const { return m_command2; }
    QPushButton *Command14() const { return m_command14; }
    QGroupBox *Frame1() const { return m_frame1; }
    QGroupBox *Frame2() const { return m_frame2; }
    QGroupBox *Frame3() const { return m_frame3; }
    widgets::RecordsetGrid *TDBGrid2() const { return m_grid2; }
    QLabel *LbLabel(int index) const;
    QLabel *Label1() const { return m_label1; }
    QLabel *Label5() const { return m_label5; }
    QLabel *LogoEmail() const { return m_logoEmail; }
    QLineEdit *Text2() const { return m_text2; }
    QLineEdit *Text3() const { return m_text3; }
    QPushButton *Command12() const { return m_command12; }
    QPushButton *Command13() const { return m_command13; }
    QComboBox *Combo2() const { return m_combo2; }
    QPushButton *Command3() const { return m_command3; }
    QPushButton *Command4() const { return m_command4; }
    // The tag of the synchronise button: "TF" balances member 1, "FT" member 2.
    QString command6Tag() const { return m_command6Tag; }
    // The day of the date box.
    QString giornoScelto() const;
    // The day whose rows are on show. The date box, the day field, the day
    // totals and the day's delete command name it: a day asked for and not
    // loaded (a value typed into the row and refused) gives the date box
    // back this day.
    QString giornoMostrato() const { return m_giornoMostrato; }

    // Day loading.
    void CercaSchedaPranzo(const QString &day);
    void Totali();

    // Date box, meal type and dish insertion.
    void DataCombo2_Change();
    void DataCombo2_Click();
    void Combo1_Change();
    void Command1_Click();

    // Member views and balancing.
    void Command12_Click();
    void Command13_Click();
    void Command6_Click();
    void SincronizzaSecondo();
    void Check1_Click();

    // Print format and the two print buttons.
    void Option1_Click(int index);
    void Command2_Click();
    void Command14_Click();

    // Substitution and deletion from the day.
    void mnuPiatto_Click();
    void mnuSostituisci_Click();
    void Command3_Click();
    void Command4_Click();
    void MnuDelete_Click() override;
    void mnuCancellaAlimento_Click();
    void mnucancellagiorno_Click();

    // Windows opened from the sheet, the help key and the grid.
    void mnuPiattiKcal_Click();
    void mnuarchivio_Click();
    void MnuHelp_Click();
    void mnuGriglia_Click() override;

    void Form_Resize() override;
    void TxtFields_LostFocus(int index) override;

protected:
    void Form_Load() override;
    std::shared_ptr<db::Recordset> navigatedRecordset() const override { return Datsecondaryrs; }
    // A row's store that the database refused: the sheet's own box, then
    // the row as stored in the grid, the boxes and the position label.
    QString databaseRefusalText(const ErrorInfo &refusal) const override;
    void dropRefusedChange() override;
    // The day shown read again from the file, rows and totals, on the row
    // that was current while the day still holds it.
    void showFile() override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    // The per-meal panel: the name label and the kcal label of each pair.
    static constexpr int MealNameLabels[] = {7, 16, 17, 18};
    static constexpr int MealKcalLabels[] = {20, 21, 22, 23};
    // The lead line of a failed write.
    static inline const QString ScritturaRifiutata =
        QStringLiteral("Il database non ha accettato la modifica: nulla è stato cambiato.");

    // Loads the day the date box's text names, balancing it when asked to.
    void cercaGiornoScelto();

    // The current sheet row, read from the day's rows.
    using RigaCorrente = RigaScheda;

    void buildUi();
    QWidget *buildInsertArea();
    QWidget *buildDayArea();
    QGroupBox *buildRowFrame();
    QGroupBox *buildMemberFrame();
    QGroupBox *buildFoodFrame();
    // Tab runs through every box and button of the window and back to the
    // first; the grid is one stop, its arrow keys move between its cells.
    void ordineTab();
    QLabel *addLabel(int index, const QString &caption, QWidget *parent);

    // Runs one step of the load; a failure is shown and the load goes on.
    template<class Step>
    void passoCaricamento(Step &&step);
    // Shows a failure: the critical box with "number * description", after a
    // lead line when one is given; mostraErrore logs it first. A change
    // refused because another program changed or deleted its rows since they
    // were shown is followed by the day as the file holds it.
    void mostraErrore(const std::exception &error, const QString &label, const QString &premessa = {});
    void boxErrore(const ErrorInfo &info, const QString &premessa);

    // Shows a recordset of the day's rows in the grid and the row boxes,
    // with the member's columns in the boxes 6, 8 and 10.
    void mostraRighe(std::shared_ptr<db::Recordset> righe);
    void bindRowBoxes();
    void applyGridColumns();
    // The date box and the day's delete command name the day shown.
    void nominaGiornoMostrato();
    // The day totals read with a day (see orvia::CercaSchedaPranzo).
    void mostraTotali(const TotaliGiorno &totali);
    // The per-meal panel for the member shown.
    void riempiPannello(const QList<PastoGiorno> &pasti);
    void vistaMembro(int member);
    // Balances the day of the date box for one member; false after showing
    // a failure. A target out of reach is told with the member and the day,
    // a member that cannot be balanced once per opening.
    bool bilancia(int membro);
    // Balances one member, reloads the day and shows the member shown
    // again; false after showing a failure.
    bool sincronizza(int membro);
    // The automatic adjustment of a day chosen: member 1, then member 2.
    void aggiustaGiorno();
    // A box titled "Orvia" with the text.
    void avvisa(const QString &text, platform::Icon icon = platform::Icon::Information);
    // Stores what was typed into the current row; false when it was refused
    // (told once, after the event at hand). A value a box refuses stays
    // typed; a store the database refused whatever the values is dropped.
    bool salvaRiga(const QString &label);
    // Something typed into the current row is not stored yet.
    bool rigaInSospeso();
    std::optional<RigaCorrente> rigaCorrente() const;
    // A column of the current row as it stands, changes typed included;
    // Null without a row.
    QVariant valoreRiga(const QString &column) const;
    // The row a command changes, after storing what was typed into it; a
    // beep and nothing when there is none.
    std::optional<RigaCorrente> rigaDaCambiare(const QString &label);
    // What a resize keeps: the day field, the dish chosen, the current row.
    struct Scelte
    {
        QString giorno;
        QString piatto;
        std::optional<qint64> riga;
    };
    Scelte scelte() const;
    void ripristina(const Scelte &scelte);
    // Makes that row of the day's rows current again, or the first when the
    // day no longer holds it.
    void tornaAllaRiga(std::optional<qint64> riga);
    // The day shown read again from the file, on the row that was current:
    // a row stored on another day has left it.
    void ricaricaGiornoMostrato();
    // Rewrites the three captions that follow the current row.
    void aggiornaCaptions();
    void setMenuCaption(const QString &name, const QString &caption);
    void mostraAiuto(const QString &text);
    void caricaFigure();
    // Ask a Yes/No question; answers whether Yes was chosen.
    bool conferma(const QString &title, const QString &text, platform::Icon icon, bool yesDefault);

    void moveComplete(db::Recordset &recordset) override;
    // Grams typed into the current row give its kcal at once by the kcal
    // rule (emptied grams empty them), so that a row stored by a navigation
    // step, not only by leaving the box, keeps kcal and grams in step.
    void fieldChanged(db::Recordset &recordset, int field) override;
    // A row stored on another day than the day shown leaves it: the day
    // shown is read again once the store is over, so the rows, the grid and
    // the totals on show are the day's as the file holds it.
    void recordChanged(db::Recordset &recordset) override;

    Avanzamento m_avanza;
    bool m_caricamento = false;
    // True from a day asked for by the date box's text to the end of the
    // event that asked for it: a day chosen in its list, or by its wheel,
    // changes the text and is chosen in one action, loaded once.
    bool m_giornoAppenaChiesto = false;
    int m_membro = 1;
    QString m_giornoMostrato;
    QString m_command6Tag;
    bool m_salvando = false;
    bool m_ricalcolo = false;
    bool m_giornoDaRicaricare = false;
    // Per member: told in this opening why it cannot be balanced.
    bool m_avvisato[2] = {false, false};

    QLineEdit *m_text1 = nullptr;
    QComboBox *m_combo1 = nullptr;
    widgets::DataCombo *m_dataCombo1 = nullptr;
    QPushButton *m_command1 = nullptr;
    widgets::DayCombo *m_dataCombo2 = nullptr;
    QPushButton *m_command6 = nullptr;
    QCheckBox *m_check1 = nullptr;
    QRadioButton *m_option1[2] = {nullptr, nullptr};
    QPushButton *m_command2 = nullptr;
    QPushButton *m_command14 = nullptr;
    QGroupBox *m_frame1 = nullptr;
    QGroupBox *m_frame2 = nullptr;
    QGroupBox *m_frame3 = nullptr;
    widgets::RecordsetGrid *m_grid2 = nullptr;
    widgets::RecordsetModel *m_model2 = nullptr;
    std::map<int, QLabel *> m_labels;
    QLabel *m_label1 = nullptr;
    QLabel *m_label5 = nullptr;
    QLabel *m_logoEmail = nullptr;
    QLineEdit *m_text2 = nullptr;
    QLineEdit *m_text3 = nullptr;
    QPushButton *m_command12 = nullptr;
    QPushButton *m_command13 = nullptr;
    QComboBox *m_combo2 = nullptr;
    QPushButton *m_command3 = nullptr;
    QPushButton *m_command4 = nullptr;
};

} // namespace orvia
