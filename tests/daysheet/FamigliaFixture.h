#pragma once

#include "data/AppContext.h"
#include "data/SharedControls.h"
#include "fixtures/FixtureDb.h"
#include "platform/testing/TestServices.h"

#include <gtest/gtest.h>

namespace orvia::testing {

// A household of two over a scratch database and the services of a test,
// in a temporary program folder with Documenti.
class FamigliaFixture : public ::testing::Test
{
protected:
    FamigliaFixture()
        : controls(t.dialogs, t.printing), ctx(t.services, controls)
    {
        ctx.CnAzienda = db.connection();
        ctx.Nome1 = "Selvira";
        ctx.Nome2 = "Tobrin";
        ctx.KcalGiornaliere1 = "1500";
        ctx.KcalGiornaliere2 = "2000";
        t.folder.ensureFolder("Documenti");
    }

    platform::testing::TestServices t;
    SharedControls controls;
    AppContext ctx;
    FixtureDb db;
};

} // namespace orvia::testing
