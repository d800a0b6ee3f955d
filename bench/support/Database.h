#pragma once

#include "db/Connection.h"
#include "db/Transaction.h"
#include "fixtures/FixtureDb.h"

#include <memory>

namespace orvia::bench {

// A scratch main database holding the starter foods and whatever fill writes
// into it through one connection, in one transaction.
template <typename Fill> std::unique_ptr<FixtureDb> databaseWithStarterFoods(Fill fill)
{
    FixtureDb::Options options;
    options.withFoods = true;
    auto fixture = std::make_unique<FixtureDb>(options);
    auto connection = fixture->openConnection();
    db::Transaction transaction(*connection);
    fill(*connection);
    transaction.commit();
    return fixture;
}

} // namespace orvia::bench
