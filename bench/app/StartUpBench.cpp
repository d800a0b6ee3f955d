// Start-up from the first step to the main window loaded unseen with its
// household banner, on a main database holding ten years of diet sheets and
// weighings: the time a user waits behind the wait window every morning.
#include "TenYearsOfHistory.h"
#include "support/Application.h"
#include "support/PageFaults.h"
#include "support/RunningProgram.h"

#include "app/Main.h"
#include "app/Menu.h"
#include "data/AppContext.h"
#include "data/SharedControls.h"
#include "fixtures/FixtureDb.h"
#include "platform/testing/TestServices.h"

#include <benchmark/benchmark.h>
#include <memory>

using namespace orvia;

namespace {

void BM_StartUpToTheMainWindow(benchmark::State &state)
{
    bench::application();
    tenYearsOfHistory();
    bench::PageFaults faults(state);
    for (auto _ : state) {
        faults.pause();
        auto services = std::make_unique<platform::testing::TestServices>();
        bench::writePathsAndProfile(services->folder, tenYearsOfHistory().folder());
        auto controls = std::make_unique<SharedControls>(services->dialogs, services->printing);
        auto ctx = std::make_unique<AppContext>(services->services, *controls);
        auto main = std::make_unique<Main>(*ctx);
        faults.resume();

        main->avvia();
        benchmark::DoNotOptimize(services->forms.isLoaded<Menu>());

        faults.pause();
        services->forms.unloadAll();
        main.reset();
        ctx.reset();
        controls.reset();
        services.reset();
        faults.resume();
    }
}
BENCHMARK(BM_StartUpToTheMainWindow)->Unit(benchmark::kMillisecond);

} // namespace
