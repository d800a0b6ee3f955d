#pragma once

#include "data/AppContext.h"
#include "data/SharedControls.h"
#include "db/Connection.h"
#include "fixtures/FixtureDb.h"
#include "platform/testing/TestServices.h"

#include <gtest/gtest.h>

namespace orvia {

// A household of two members, their start dates and weights, over a
// scratch database and the platform doubles, the clock on 15/01/2024: what
// the weight diary reads.
class DiarioFixture : public ::testing::Test
{
protected:
    DiarioFixture()
    {
        ctx.CnAzienda = database.connection();
        ctx.Nome1 = QStringLiteral("Selvira");
        ctx.Nome2 = QStringLiteral("Tobrin");
        ctx.DataInizio1 = QStringLiteral("01/01/2024");
        ctx.DataInizio2 = QStringLiteral("02/01/2024");
        ctx.PesoInizio1 = QStringLiteral("82");
        ctx.PesoInizio2 = QStringLiteral("95,5");
        t.clock.setDate(QDate(2024, 1, 15));
    }

    // Declared first so the database outlives the window that reads it.
    FixtureDb database;
    platform::testing::TestServices t;
    SharedControls sfondo{t.dialogs, t.printing};
    AppContext ctx{t.services, sfondo};
};

} // namespace orvia
