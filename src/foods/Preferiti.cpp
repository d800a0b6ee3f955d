/*
 * Runs the favourites window. A menu type and a category, chosen or typed in two editable combos,
 * build a query that fills a grid whose first column is drawn as a check box; a tick stores the
 * flipped favourite flag at once. The last filter built is kept in m_query, and the caption and
 * the count box count over it even while the menu switch shows only the favourites or the whole
 * table instead. Every query goes through mostra, which drops the old recordset before opening the
 * new one, and each database error ends in a warning rather than in an exception.
 */
#include "foods/Preferiti.h"

#include "data/AppContext.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "foods/AvvisoDatabase.h"
#include "foods/CreaGruppoPiatto.h"
#include "foods/PreferitiVerifica.h"
#include "platform/IconList.h"
#include "widgets/CommandButton.h"
#include "widgets/RecordsetGrid.h"
#include "widgets/RecordsetModel.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyledItemDelegate>

namespace orvia {

namespace {

// Both command buttons share this tooltip.
const QString TooltipSostituisci = QStringLiteral("Tabella SOSTITUISCI ");

// The favourite flag as a check box: a click or the space bar on the cell
// stores the other value at once.
class PreferitoDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The cell shows only the check indicator, centred, with its text cleared, so "Vero" and the
    // other stored words never appear.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->features |= QStyleOptionViewItem::HasCheckIndicator;
        option->checkState = spuntato(index) ? Qt::Checked : Qt::Unchecked;
        option->text.clear();
        option->displayAlignment = Qt::AlignCenter;
    }

    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        // A click counts only on release of the left button inside the cell's own rectangle, so a
        // press that is dragged out of the cell does nothing.
        const bool click = event->type() == QEvent::MouseButtonRelease
                           && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton
                           && option.rect.contains(static_cast<QMouseEvent *>(event)->position().toPoint());
        const bool space = event->type() == QEvent::KeyPress
                           && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space;
        if (!click && !space)
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        // The flags are asked first: a cell the model does not let edit swallows the click or key
        // without any change.
        if (model->flags(index) & Qt::ItemIsEditable)
            model->setData(index, !spuntato(index), Qt::EditRole);
        // True is returned in both cases so that the default editing never opens a text editor on
        // the flag.
        return true;
    }

private:
    static bool spuntato(const QModelIndex &index)
    {
        // Only the text "Vero" reads as ticked; any other text, the empty one included, reads as
        // unticked, so a tick stores true from any of them.
        return index.data(Qt::DisplayRole).toString() == QStringLiteral("Vero");
    }
};

QComboBox *listaPreferiti(const QString &name)
{
    auto *combo = new QComboBox;
    combo->setObjectName(name);
    combo->setEditable(true);
    // NoInsert keeps a typed text out of the items, so each list holds only what formLoad or
    // Combo1_Click put in it.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMinimumContentsLength(18);
    return combo;
}

QPushButton *bottonePreferiti(const QString &name, const QString &text)
{
    QPushButton *button = widgets::commandButton(name, text);
    button->setToolTip(TooltipSostituisci);
    return button;
}

} // namespace

Preferiti::Preferiti(AppContext &ctx, QWidget *parent) : platform::Form(parent), m_ctx(ctx)
{
    setObjectName(Nome);
    setWindowTitle(QStringLiteral("Piatti preferiti"));
    buildUi();
}

Preferiti::~Preferiti() = default;

Preferiti &Preferiti::ref(AppContext &ctx)
{
    return ctx.services.forms.ref<Preferiti>([&] { return new Preferiti(ctx); });
}

void Preferiti::buildUi()
{
    auto *layout = new QGridLayout(this);
    auto *bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("MenuBar"));
    layout->setMenuBar(bar);
    m_mnupreferiti = bar->addAction(TuttiIPreferiti);
    m_mnupreferiti->setObjectName(QStringLiteral("mnupreferiti"));
    connect(m_mnupreferiti, &QAction::triggered, this, &Preferiti::mnupreferiti_Click);
    QAction *esci = bar->addAction(QStringLiteral("Esci"));
    esci->setObjectName(QStringLiteral("mnuEsci"));
    connect(esci, &QAction::triggered, this, &QDialog::reject);

    auto *label1 = new QLabel(QStringLiteral("Tipo"));
    label1->setObjectName(QStringLiteral("Label1"));
    auto *label2 = new QLabel(QStringLiteral("Categoria"));
    label2->setObjectName(QStringLiteral("Label2"));
    m_combo1 = listaPreferiti(QStringLiteral("Combo1"));
    m_combo2 = listaPreferiti(QStringLiteral("Combo2"));
    QPushButton *command1 = bottonePreferiti(QStringLiteral("Command1"), QStringLiteral("Scegli  piatti"));
    QPushButton *command2 = bottonePreferiti(QStringLiteral("Command2"), QStringLiteral("Conta Piatti preferiti"));

    auto *logo = new QLabel;
    logo->setObjectName(QStringLiteral("ImgFerlo"));
    logo->setPixmap(platform::IconList::logo());

    m_gridCaption = new QLabel;
    m_gridCaption->setObjectName(QStringLiteral("TDBGrid1Caption"));
    m_gridCaption->setAlignment(Qt::AlignCenter);
    m_gridCaption->setStyleSheet(QStringLiteral("background: #2b4f76; color: white; font-weight: bold;"));
    m_grid = new widgets::RecordsetGrid;
    m_grid->setObjectName(QStringLiteral("TDBGrid1"));
    // Only the favourite flag changes here: names, types and categories link
    // the dish to its compositions and menus, so they are shown, not edited.
    m_grid->setAllowUpdate(false);
    m_grid->setMinimumSize(620, 360);
    m_model = new widgets::RecordsetModel(nullptr, this);
    m_grid->setRecordsetModel(m_model);
    // Column 0 is the delegate's because mostra always sets Preferito as the first column.
    m_grid->setItemDelegateForColumn(0, new PreferitoDelegate(m_grid));
    // A tick the database refuses is told once the click or key that made
    // it has been handled.
    connect(m_model, &widgets::RecordsetModel::refused, this, [this](long number, const QString &description) {
        // The warning waits for the event to finish, so no message box opens while the delegate is
        // still inside setData.
        tellAfterEvent(
            [this, number, description] {
                avvisoDatabase(m_ctx, boxOwner(), QStringLiteral("Registrazione del preferito"),
                               db::Error(number, description));
            },
            m_grid);
    });

    layout->addWidget(label1, 0, 0);
    layout->addWidget(m_combo1, 0, 1);
    layout->addWidget(label2, 0, 2);
    layout->addWidget(m_combo2, 0, 3);
    layout->addWidget(command1, 0, 4);
    layout->addWidget(command2, 0, 5);
    // The logo spans all three rows at the right, while the caption and the grid span the six
    // columns of the filter row.
    layout->addWidget(logo, 0, 6, 3, 1, Qt::AlignTop);
    layout->addWidget(m_gridCaption, 1, 0, 1, 6);
    layout->addWidget(m_grid, 2, 0, 1, 6);

    connect(command1, &QPushButton::clicked, this, &Preferiti::Command1_Click);
    connect(command2, &QPushButton::clicked, this, &Preferiti::Command2_Click);
    connect(m_combo1, &QComboBox::activated, this, &Preferiti::Combo1_Click);
    connect(m_combo2, &QComboBox::activated, this, &Preferiti::Combo2_Click);
}

void Preferiti::formLoad()
{
    // Every opening starts from the design: both lists, empty texts, the
    // whole catalogue less the standard breakfasts and snacks.
    m_combo1->clear();
    // The index of -1 and the empty edit text together leave both filters blank, so the first
    // query built below has no type or category.
    m_combo1->addItems(CreaGruppoPiatto::Tipi);
    m_combo1->setCurrentIndex(-1);
    m_combo1->setEditText(QString());
    m_combo2->clear();
    m_combo2->addItems(CreaGruppoPiatto::Categorie);
    m_combo2->setCurrentIndex(-1);
    m_combo2->setEditText(QString());
    m_mnupreferiti->setText(TuttiIPreferiti);
    Command1_Click();
}

void Preferiti::formUnload()
{
    m_model->setRecordset(nullptr);
    m_rs.reset();
}

void Preferiti::mostra(const PreferitiQueries::Query &query)
{
    // The model is detached and the old recordset released before the new one is opened, so a
    // failed open cannot leave the grid showing the previous rows.
    m_model->setRecordset(nullptr);
    m_rs.reset();
    try {
        m_rs = db::Recordset::open(m_ctx.CnAzienda, query.sql, query.params);
        m_model->setRecordset(m_rs);
        m_model->setColumns({{QStringLiteral("Preferito"), QStringLiteral("Preferito")},
                             {QStringLiteral("Piatto"), QStringLiteral("Piatto")},
                             {QStringLiteral("Tipo"), QStringLiteral("Tipo")},
                             {QStringLiteral("Categoria"), QStringLiteral("Categoria")}});
    } catch (const db::Error &error) {
        // On failure the grid stays empty and the warning follows; m_query is not touched here.
        m_model->setRecordset(nullptr);
        m_rs.reset();
        avvisoDatabase(m_ctx, this, QStringLiteral("Lettura dei piatti"), error);
    }
}

int Preferiti::aggiornaConteggio()
{
    int preferiti = -1;
    try {
        // The count uses m_query, the last filter built by Command1_Click, not the query the grid
        // shows after the menu switch.
        preferiti = PreferitiQueries::contaPreferiti(*m_ctx.CnAzienda, m_query);
    } catch (const db::Error &error) {
        avvisoDatabase(m_ctx, this, QStringLiteral("Conteggio dei preferiti"), error);
        // The caption keeps its previous text when the count fails.
        return -1;
    }
    m_gridCaption->setText(QStringLiteral("Scegli i tuoi menu Preferiti - (selezionati = ") + QString::number(preferiti)
                           + QLatin1Char(')'));
    return preferiti;
}

void Preferiti::Command1_Click()
{
    // The current texts are read, so a typed type or category filters just as a chosen one does.
    m_query = PreferitiQueries::filtro(m_combo1->currentText(), m_combo2->currentText());
    mostra(m_query);
    aggiornaConteggio();
}

void Preferiti::Combo1_Click()
{
    // This first pass filters by the new type with whatever category is still shown.
    Command1_Click();
    const QString tipo = m_combo1->currentText();
    if (tipo.isEmpty()) {
        m_combo2->setEditText(QString());
    } else {
        QStringList categorie;
        try {
            categorie = PreferitiQueries::categorieDelTipo(*m_ctx.CnAzienda, tipo);
        } catch (const db::Error &error) {
            avvisoDatabase(m_ctx, this, QStringLiteral("Lettura delle categorie"), error);
        }
        m_combo2->clear();
        // The empty first item, selected below, leaves the category blank; when the read fails, it
        // is the list's only item.
        m_combo2->addItem(QString());
        m_combo2->addItems(categorie);
        m_combo2->setCurrentIndex(0);
    }
    // Filters again with the new type and the category now blank.
    Command1_Click();
}

void Preferiti::Combo2_Click()
{
    // A category is applied only together with a type; without one the focus moves to the type
    // list and the user is told to choose it.
    if (!m_combo1->currentText().isEmpty()) {
        Command1_Click();
        return;
    }
    m_combo1->setFocus();
    m_ctx.services.dialogs.messageBox({QStringLiteral("Seleziona la tipologia"), QStringLiteral("OK"),
                                       platform::Icon::Information, platform::Buttons::Ok, 1, this});
}

void Preferiti::Command2_Click()
{
    const int preferiti = aggiornaConteggio();
    // After a failed count the warning has already been shown, so no count box follows.
    if (preferiti < 0)
        return;
    m_ctx.services.dialogs.messageBox({QStringLiteral("Preferiti = ") + QString::number(preferiti),
                                       QStringLiteral("OK"), platform::Icon::Information, platform::Buttons::Ok, 1,
                                       this});
}

void Preferiti::mnupreferiti_Click()
{
    // The action's text is the switch's state: while it offers the favourites, a click shows them
    // and then offers the whole table, and the other way round.
    if (m_mnupreferiti->text() == TuttiIPreferiti) {
        m_mnupreferiti->setText(TuttaLaTabella);
        mostra(PreferitiQueries::soloPreferiti());
    } else {
        m_mnupreferiti->setText(TuttiIPreferiti);
        mostra(PreferitiQueries::tuttaLaTabella());
    }
    // The favourites check runs after each switch, whichever view is now shown.
    VerificaPreferiti(*m_ctx.CnAzienda, m_ctx.services.dialogs, this);
}


} // namespace orvia
