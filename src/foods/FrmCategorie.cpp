/*
 * Builds and loads the food card: forty label-and-editor pairs laid out four per row, with label 2
 * beside the category combo and every other label beside a text box. The constructor fixes the
 * layout, the read-only identity box, the rule on the Kcal box and the tab order. Form_Load opens
 * the foods and the category list inside one read transaction, binds the grid, boxes and combo,
 * and enables adding, duplicating and deleting according to LivelloOltre2 and LivelloOltre3. Each
 * load step runs through guarded, so a failing step is logged and the later steps still run.
 */
#include "foods/FrmCategorie.h"

#include "data/AppContext.h"
#include "data/ModNetServer.h"
#include "db/Error.h"
#include "db/ReadTransaction.h"
#include "db/Recordset.h"
#include "foods/FoodCardDesign.h"
#include "foods/RegolaKcal.h"
#include "platform/BusyCursor.h"
#include "recordform/ChangeJournal.h"
#include "widgets/Caption.h"
#include "widgets/DataCombo.h"
#include "widgets/KeyBar.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include <optional>

namespace orvia {

namespace {

constexpr int LabelCount = 40;
// Each pair takes two grid columns, so the 40 labels fill 10 rows.
constexpr int PairsPerRow = 4;

// A recordset used before it was opened, with the number of an unset object.
db::Error notOpen(const QString &what)
{
    return db::Error(91, QStringLiteral("Recordset %1 non aperto").arg(what));
}

} // namespace

FrmCategorie::FrmCategorie(AppContext &context, QWidget *parent)
    : RecordForm(context, FoodCardDesign::config(), parent)
    , m_sourceFile(FoodCardDesign::WindowName)
{
    auto *grid = new QGridLayout(body());
    m_labels.append(nullptr); // labels are numbered from 1
    for (int i = 1; i <= LabelCount; ++i) {
        auto *label = new widgets::Caption(FoodCardDesign::labelCaption(i), body());
        label->setObjectName(QStringLiteral("LbLabel(%1)").arg(i));
        m_labels.append(label);
        QWidget *editor = nullptr;
        // Label 2 gets the combo and every other label i gets text box i - 1, so box 1 is never
        // created.
        if (i == 2) {
            m_combo = new widgets::DataCombo(body());
            m_combo->setObjectName(QStringLiteral("DataCombo1"));
            editor = m_combo;
        } else {
            editor = addTxtField(i - 1, FoodCardDesign::columnOfBox(i - 1));
        }
        label->setBuddy(editor);
        // For example, label 6 goes to row 1, grid column 2, with its editor in column 3; label 40
        // goes to row 9, column 6, with its editor in column 7.
        const int row = (i - 1) / PairsPerRow;
        const int column = ((i - 1) % PairsPerRow) * 2;
        grid->addWidget(label, row, column);
        grid->addWidget(editor, row, column + 1);
    }
    // The food's number identifies it: shown, never typed.
    TxtFields(0)->setReadOnly(true);
    // Kcal per 100 g (the value dishes and days take from the food) no dish
    // or day may take are refused as letters are.
    fieldBinding().setRule(TxtFields(FoodCardDesign::boxOfColumn(QStringLiteral("Kcal"))),
                           [](const QVariant &kc100) { return kc100Rifiutate(kc100, {}, {}); });
    // Tab order follows the boxes' indexes, the combo in its place.
    QWidget *previous = TxtFields(0);
    // Index 1 stands for the combo, so the chain runs box 0, combo, box 2, ... box 39.
    for (int i = 1; i <= 39; ++i) {
        QWidget *next = i == 1 ? static_cast<QWidget *>(m_combo) : TxtFields(i);
        setTabOrder(previous, next);
        previous = next;
    }
}

QLabel *FrmCategorie::LbLabel(int index) const
{
    // Slot 0 holds nullptr, so only 1 to 40 return a label; any other index gives nullptr.
    return index >= 1 && index < m_labels.size() ? m_labels.at(index) : nullptr;
}

template<class Step>
void FrmCategorie::guarded(Step &&step)
{
    // Only exceptions derived from std::exception are caught. The normal cursor is restored, the
    // error is logged under the "Form_Load " tag, and control returns so the caller's next step
    // runs.
    try {
        step();
    } catch (const std::exception &error) {
        platform::BusyCursor::restore();
        ScriviLogErrore(QStringLiteral("Form_Load "), error);
    }
}

void FrmCategorie::Form_Load()
{
    platform::BusyCursor busy;
    AppContext &ctx = context();
    SharedControls &sfondo = ctx.sfondo;
    const QString name = config().windowName;

    // Each guarded step stands alone, and a failure does not skip the next one. That is why later
    // steps check the recordsets again and throw notOpen, so their own failure is logged too.
    guarded([&] {
        RegistraFileModificato(ctx.services.folder, ctx.services.clock, m_sourceFile.path(ctx.services.folder));
    });
    guarded([&] { sfondo.setMessageLine(QStringLiteral("Apertura Form") + QLatin1Char('.')); });
    appendProgressDot();
    appendProgressDot();
    guarded([&] {
        sfondo.setErrorImageVisible(false);
        sfondo.setErrorImageToolTip(QStringLiteral("Procedura ") + name);
    });
    setRecordMode(QStringLiteral("V"));
    appendProgressDot();
    appendProgressDot();
    guarded([&] {
        // Adding and duplicating share one condition, and the key bar's F5 panel follows the menu.
        const bool mayAdd = LivelloOltre2(ctx);
        menuItem(QStringLiteral("MnuAdd"))->setEnabled(mayAdd);
        menuItem(QStringLiteral("mnuDuplica"))->setEnabled(mayAdd);
        StatusBar1()->setPanelEnabled(panelIndex(QStringLiteral("F5 New")), mayAdd);
    });
    appendProgressDot();
    guarded([&] {
        const bool mayDelete = LivelloOltre3(ctx);
        menuItem(QStringLiteral("MnuDelete"))->setEnabled(mayDelete);
        StatusBar1()->setPanelEnabled(panelIndex(QStringLiteral("F3 Cancella")), mayDelete);
    });
    appendProgressDot();

    // Released before reopening, so a failed open below leaves it null instead of holding the
    // previous recordset.
    Datprimaryrs.reset();
    appendProgressDot();
    // The foods and their categories are what the card shows at once: read
    // as one state of the file, the transaction ended once both are read.
    std::optional<db::ReadTransaction> reading;
    // Without a company connection no transaction is begun, and the guarded opens below still run.
    if (ctx.CnAzienda)
        reading.emplace(*ctx.CnAzienda);
    guarded([&] {
        Datprimaryrs = db::Recordset::open(ctx.CnAzienda, QStringLiteral("SELECT * FROM Categorie"));
        recordsetSql = Datprimaryrs->Source();
    });
    appendProgressDot();
    guarded([&] {
        MyGriglia()->hide();
        if (!Datprimaryrs)
            throw notOpen(QStringLiteral("Datprimaryrs"));
        bindGrid(Datprimaryrs);
    });
    fieldBinding().setRecordset(Datprimaryrs);
    // There is one guarded step per box, so a box whose field cannot be bound is logged and the
    // others still bind. Each box adds a progress dot.
    for (int index : txtFieldIndexes()) {
        guarded([&] {
            if (!Datprimaryrs)
                throw notOpen(QStringLiteral("Datprimaryrs"));
            fieldBinding().bind(TxtFields(index), dataFieldOf(index));
        });
        appendProgressDot();
    }
    guarded([&] {
        CategorieMaster225Rs.reset();
        CategorieMaster225Rs = db::Recordset::open(ctx.CnAzienda, QStringLiteral("Select * from CategorieMaster"));
    });
    // When no connection began a transaction, reset() on the empty optional does nothing.
    reading.reset();
    guarded([&] {
        if (!Datprimaryrs)
            throw notOpen(QStringLiteral("Datprimaryrs"));
        if (!CategorieMaster225Rs)
            throw notOpen(QStringLiteral("CategorieMaster225Rs"));
        // The combo is fed by CategorieMaster's categorie and ID columns and tied to the food's
        // TIPO field.
        m_combo->setRowSource(CategorieMaster225Rs, QStringLiteral("categorie"), QStringLiteral("ID"));
        m_combo->setDataSource(Datprimaryrs, QStringLiteral("TIPO"));
    });
    appendProgressDot();
    SettaLenTxt();
    sfondo.setMessageLine(QStringLiteral("Procedura ") + name + QStringLiteral(" in esecuzione"));
    setCaptionWithSourceName();
}

// Detaches the combo from both the foods and the categories before the categories are dropped and
// the base unload runs, so the combo keeps no recordset of this form.
void FrmCategorie::formUnload()
{
    m_combo->setDataSource(nullptr, {});
    m_combo->setRowSource(nullptr, {}, {});
    CategorieMaster225Rs.reset();
    RecordForm::formUnload();
}

} // namespace orvia
