#include "data/AppContext.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "db/Transaction.h"
#include "fixtures/FixtureDb.h"
#include "foods/FrmCategorie.h"
#include "platform/testing/TestServices.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace orvia {
namespace {

constexpr int FoodCount = 1000;

QApplication &application()
{
    static int argc = 1;
    static char name[] = "bench_foods";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// A database of 1,000 foods with every value filled.
FixtureDb &thousandFoods()
{
    static FixtureDb db;
    static bool filled = false;
    if (!filled) {
        db::Connection &connection = *db.connection();
        db::Transaction transaction(connection);
        connection.execute(QStringLiteral("INSERT INTO CategorieMaster (ID, categorie) VALUES (1, 'Frutta'), (2, 'Verdura')"));
        for (int i = 1; i <= FoodCount; ++i) {
            connection.execute(QStringLiteral("INSERT INTO Categorie (ID, TIPO, Alimento, ParteEdibile, Kcal, KJ, Acqua_G, "
                                              "Prot_tot_G, Lipidi_tot, Glucidi_tot, Fibre_alim) "
                                              "VALUES (?, ?, ?, 100, ?, ?, 80.5, 1.2, 0.3, 12.5, 2.1)"),
                               {i, 1 + i % 2, QStringLiteral("Alimento numero %1").arg(i), i % 400, (i % 400) * 4.184});
        }
        transaction.commit();
        filled = true;
    }
    return db;
}

// One run's services over the 1,000 foods, and the food card opened on
// them (initialisation, load and first display).
struct OpenCard
{
    OpenCard()
    {
        application();
        ctx.CnAzienda = thousandFoods().connection();
        form = &t.forms.ref<FrmCategorie>([this] { return new FrmCategorie(ctx); });
        form->show();
    }

    platform::testing::TestServices t;
    SharedControls sfondo{t.dialogs, t.printing};
    AppContext ctx{t.services, sfondo};
    FrmCategorie *form = nullptr;
};

// Opens the food card and walks every food with the next button, the way a
// user holds the Down key.
void BM_OpenFoodCardAndWalkAll(benchmark::State &state)
{
    for (auto _ : state) {
        OpenCard card;
        for (int i = 0; i < FoodCount; ++i)
            card.form->cmdNext_Click();
        benchmark::DoNotOptimize(card.form->Datprimaryrs->AbsolutePosition());
    }
    state.SetItemsProcessed(state.iterations() * FoodCount);
}
BENCHMARK(BM_OpenFoodCardAndWalkAll)->Unit(benchmark::kMillisecond);

// Opening alone: the load that reads 1,000 foods and binds 39 boxes.
void BM_OpenFoodCard(benchmark::State &state)
{
    for (auto _ : state) {
        OpenCard card;
        benchmark::DoNotOptimize(card.form->Datprimaryrs->RecordCount());
    }
}
BENCHMARK(BM_OpenFoodCard)->Unit(benchmark::kMillisecond);

// A search for the last food by the start of its name, from the first food,
// then a find next that runs past the end and comes back.
void BM_SearchLastFoodThenFindNext(benchmark::State &state)
{
    OpenCard card;
    for (auto _ : state) {
        card.t.dialogs.expectInput(QStringLiteral("alimento numero %1").arg(FoodCount));
        card.t.dialogs.expectExtendedBox(6);
        card.form->MnuRicerca_Click();
        card.form->MnuSuccessivo_Click();
        benchmark::DoNotOptimize(card.form->Datprimaryrs->AbsolutePosition());
    }
    state.SetItemsProcessed(state.iterations() * 2 * FoodCount);
}
BENCHMARK(BM_SearchLastFoodThenFindNext)->Unit(benchmark::kMillisecond);

// The apostrophe clean-up walking every food in one transaction (the names
// hold none, so no row is rewritten).
void BM_ApostropheCleanUpWalk(benchmark::State &state)
{
    OpenCard card;
    for (auto _ : state) {
        card.form->MnuContrChar_Click();
        benchmark::DoNotOptimize(card.form->Datprimaryrs->AbsolutePosition());
    }
    state.SetItemsProcessed(state.iterations() * FoodCount);
}
BENCHMARK(BM_ApostropheCleanUpWalk)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace orvia
