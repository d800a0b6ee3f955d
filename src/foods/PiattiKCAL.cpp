/*
 * Shows a read-only grid of every named dish with each member's kcal, which Query sums over the
 * ingredient rows of Piatti. The constructor builds the grid, the logo and an optional email
 * picture. formLoad opens the recordset on the company connection at each opening and hands it to
 * the model, and formUnload detaches it and drops it. A failed read shows a warning and leaves the
 * grid empty. eventFilter watches the logo label to set its tooltip on a click.
 */
#include "foods/PiattiKCAL.h"

#include "data/AppContext.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "foods/AvvisoDatabase.h"
#include "platform/IconList.h"
#include "widgets/RecordsetGrid.h"
#include "widgets/RecordsetModel.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>

namespace orvia {

PiattiKCAL::PiattiKCAL(AppContext &ctx, QWidget *parent) : platform::Form(parent), m_ctx(ctx)
{
    setObjectName(Nome);
    setWindowTitle(QStringLiteral("Elenco KCalorie per piatti"));

    m_grid = new widgets::RecordsetGrid;
    m_grid->setObjectName(QStringLiteral("TDBGrid1"));
    m_grid->setAllowUpdate(false);
    m_grid->setMinimumSize(560, 420);
    m_model = new widgets::RecordsetModel(nullptr, this);
    m_model->setReadOnly(true);
    m_grid->setRecordsetModel(m_model);

    m_imgFerlo = new QLabel;
    m_imgFerlo->setObjectName(QStringLiteral("ImgFerlo"));
    m_imgFerlo->setPixmap(platform::IconList::logo());
    m_imgFerlo->installEventFilter(this);
    auto *logoEmail = new QLabel;
    logoEmail->setObjectName(QStringLiteral("LogoEmail"));
    const platform::ProgramFolder &folder = ctx.services.folder;
    const QString email = platform::ProgramFolder::Picture + QStringLiteral("/EmailVerticalejpg.jpg");
    // The picture is set only when its file is found under the program folder's picture folder;
    // otherwise the label stays empty.
    if (folder.exists(email))
        logoEmail->setPixmap(QPixmap(folder.path(email)));

    auto *layout = new QGridLayout(this);
    layout->addWidget(logoEmail, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(m_imgFerlo, 0, 1, Qt::AlignLeft);
    layout->addWidget(m_grid, 1, 1);
}

PiattiKCAL::~PiattiKCAL() = default;

PiattiKCAL &PiattiKCAL::ref(AppContext &ctx)
{
    return ctx.services.forms.ref<PiattiKCAL>([&] { return new PiattiKCAL(ctx); });
}

void PiattiKCAL::formLoad()
{
    try {
        m_rs = db::Recordset::open(m_ctx.CnAzienda, Query);
    } catch (const db::Error &error) {
        avvisoDatabase(m_ctx, this, QStringLiteral("Lettura dei piatti"), error);
        m_rs.reset();
    }
    // The model is given the recordset even when it is null, so a failed read shows an empty grid.
    m_model->setRecordset(m_rs);
    if (!m_rs)
        return;
    const bool dueMembri = m_ctx.dueMembri();
    // The headers carry the members' names; the second member's column takes !dueMembri as its
    // last setting, so that column follows whether the context has two members.
    m_model->setColumns({{QStringLiteral("Piatto"), QStringLiteral("Piatto")},
                         {QStringLiteral("KC100grSelvira"), QStringLiteral("KCalGr ") + m_ctx.Nome1, 0,
                          Qt::AlignRight},
                         {QStringLiteral("KC100grTobrin"), QStringLiteral("KCalGr ") + m_ctx.Nome2, 0, Qt::AlignRight,
                          !dueMembri}});
}

void PiattiKCAL::formUnload()
{
    // The model lets go of the recordset before the window's own share is released.
    m_model->setRecordset(nullptr);
    m_rs.reset();
}

bool PiattiKCAL::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_imgFerlo && event->type() == QEvent::MouseButtonRelease)
        m_imgFerlo->setToolTip(QStringLiteral("Tabella SCHEDAPRANZO"));
    // The event is always passed on to the base filter, so the click still reaches its normal
    // handling.
    return platform::Form::eventFilter(watched, event);
}

} // namespace orvia
