#pragma once

#include "foods/RicetteDb.h"
#include "platform/Form.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace orvia::db {
class Error;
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
class CreaGruppoFrame;
enum class NavigationMove;

// The dish composition editor "Visualizzaingredienti  Menu": one dish at a
// time with its ingredient rows in a grid and the current row in boxes, its
// menu type and category, each member's kcal for the dish; ingredient rows
// are added, changed and deleted here, foods of the food table brought in,
// dishes created and deleted, and the substitute chooser opened on the dish.
class FrmRicette : public platform::Form
{
    Q_OBJECT

public:
    static inline const QString Titolo = QStringLiteral("Visualizzaingredienti  Menu");
    // The marker file: present means saving a new row asks first.
    static inline const QString MarcatoreConferma = QStringLiteral("conferma");
    static inline const QString CaptionInserisci = QStringLiteral("  Inserisci altro Alimento  ");
    static inline const QString CaptionSalva = QStringLiteral("Salva");
    // Why a food cannot be added while no dish is shown.
    static inline const QString SceltaPiatto =
        QStringLiteral("Nessun piatto mostrato: scegli un piatto dall'elenco, o creane uno con \"New Ricetta\", "
                       "prima di inserire un alimento.");

    explicit FrmRicette(AppContext &ctx, QWidget *parent = nullptr);
    ~FrmRicette() override;

    // The window through the registry: made and loaded at its first reference.
    static FrmRicette &ref(AppContext &ctx);

    // Shows the dish named in the picker: its rows, type and category line,
    // member layout and totals.
    void Forma();

    widgets::DataCombo *DataCombo1() const { return m_picker; }
    QLineEdit *TxtFields(int index) const;
    const std::shared_ptr<db::Recordset> &PiattiRs() const { return m_piattiRs; }
    const std::shared_ptr<db::Recordset> &IngredientiRs() const { return m_ingredientiRs; }
    // True while a new ingredient row is being added ("Salva" on Label1).
    bool inInserimento() const;

protected:
    void formLoad() override;
    void formUnload() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // After a store refused because another program changed or deleted the
    // row or the dish since it was shown: the dish list and the dish shown
    // read again, on the same row while the dish still holds it.
    void showFile() override;

private:
    class GrammiListener;

    void buildUi();
    QWidget *buildTop();
    QGroupBox *buildFrame1();
    QGroupBox *buildFrame3();
    void buildMenu();

    // Load and show (FrmRicette.cpp).
    void formaPassi();
    // Leaving the dish shown: a row being added and not saved is dropped,
    // and what its rows hold pending is stored; false, after telling, when a
    // value the row refuses keeps it.
    bool lasciaPiatto();
    void rilasciaIngredienti();
    void legaIngredienti();
    void impostaGriglia();
    void applicaLayoutMembri();
    void mostraTotali(const std::optional<RicetteDb::TotaliPiatto> &totali);
    void navigazione(NavigationMove move);
    void Check1_Click();
    void mnuSostituisci_Click();
    void mnuNewRicetta_Click();
    void DataCombo1_Change();

    // Ingredient editing (FrmRicetteIngredienti.cpp).
    void riempiListeAlimenti();
    void Label1_Click();
    void iniziaInserimento();
    void salvaInserimento();
    bool quantitaAccettata(int box, const QString &nome);
    void chiudiInserimento();
    void Combo2_Change();
    // False, after telling, while the ingredient list shows an item whose
    // kcal per 100 g no row may hold (kc100TestoRifiutate): the row takes
    // neither the item nor grams, and is not saved, until it is corrected.
    bool voceIngredienteAccettata();
    void TxtFields_Change(int index);
    // Both members' totals of the current row by the kcal rule, from its
    // kcal per 100 g and grams, into the row (not stored).
    void scriviTotali();
    // The rule of the kcal per 100 g box, and its store as it is left.
    void regolaKc100();
    // The kcal per 100 g of the current row changed: its totals follow.
    void kc100Cambiate();
    // Leaving the kcal per 100 g box: what was typed is stored.
    void salvaKc100();
    // The total of a row shown, stored only where the one its grams give
    // (none for no grams) differs from the one the file holds.
    void correggiTotale(int index, std::optional<double> totale);
    void mostraGrammi();
    void Label6_DblClick();
    void mnuInserisciNew_Click();
    void Command6_Click();
    void MnuDelete_Click();
    // The dish the editing commands work on, as the file holds it: the dish
    // box, or the picker when the dish shown has no rows yet.
    db::TextAsRead piattoMostrato() const;
    // False, after telling the user in a box titled with the command, when
    // the dish is blank.
    bool piattoPresente(const QString &piatto, const QString &comando, const QString &avviso);

    // Stores the current row's pending change; false, after telling, when
    // a value the row refuses keeps it (see rifiutoDatabase).
    bool salvaRiga(const QString &what);
    // A store the database refuses whatever the values (a file that may only
    // be read, another program's lock past the wait, a row or a dish another
    // program changed or deleted) is dropped, so nothing refused is stored
    // later, and told once after the event at hand; the boxes and the grid
    // show the row as the file holds it, and the dish too after another
    // program's change (showFile). False for any other failure.
    bool rifiutoDatabase(const QString &what, const db::Error &error);
    // A store that failed, told: true when the database refused it and it
    // was dropped (rifiutoDatabase), false when a value the row refuses
    // keeps it (erroreDatabase).
    bool salvataggioFallito(const QString &what, const db::Error &error);
    // Drops the current row's pending change, a row being added included.
    void scartaModifica();

    // A store of the row refused, told once the event that led to it has
    // been handled, the focus then back in the box refused.
    void erroreDatabase(const QString &what, const db::Error &error);
    // A value a row box refuses, told once the key that typed it has been
    // handled: the lead, then the box named by its label's caption, its
    // value and the reason.
    void valoreRifiutato(int index, const QString &lead, const QString &reason);
    // The same with the refusal given whole, the value first ("-5" non può
    // essere negativa.), the focus then going to `focus`.
    void rifiutoValore(int index, const QString &lead, const QString &refusal, QWidget *focus = nullptr);
    // The caption of the label beside a row box.
    QString didascalia(int index) const;

    AppContext &m_ctx;

    std::shared_ptr<db::Recordset> m_piattiRs;      // PiattiRs, the dish list
    std::shared_ptr<db::Recordset> m_ingredientiRs; // IngredientiRs, the shown dish's rows
    std::unique_ptr<GrammiListener> m_grammi;
    bool m_scriveGrammi = false; // inside TxtFields_Change, storing what was typed
    bool m_mostraGrammi = false; // the grams boxes take the values of the row shown
    bool m_scarta = false;       // a refused change is being dropped: nothing is stored
    bool m_totaleCorretto = false; // a row shown had its total stored again (correggiTotale)
    db::TextAsRead m_piattoMostrato; // the dish whose rows the grid shows, as its rows hold it

    widgets::DataCombo *m_picker = nullptr;
    QLabel *m_lblStatus = nullptr;
    widgets::RecordsetGrid *m_grid = nullptr;
    widgets::RecordsetModel *m_model = nullptr;
    widgets::FieldBinding *m_binding = nullptr;
    QLabel *m_label5 = nullptr;
    QLineEdit *m_text2 = nullptr;
    QLineEdit *m_text3 = nullptr;
    QList<QLineEdit *> m_txtFields;   // TxtFields(0) .. TxtFields(10)
    QList<QLabel *> m_lbLabels;       // LbLabel(0) .. LbLabel(14), some null
    QList<QLineEdit *> m_nonIdentificato; // Text4, Text5, Text6
    QList<QLabel *> m_noId;           // NoId(0) .. NoId(2)
    QLabel *m_label1 = nullptr;
    QLabel *m_label6 = nullptr;
    QComboBox *m_combo2 = nullptr;
    QCheckBox *m_check1 = nullptr;
    QGroupBox *m_frame3 = nullptr;
    QComboBox *m_combo3 = nullptr;
    CreaGruppoFrame *m_frame2 = nullptr;
};

} // namespace orvia
