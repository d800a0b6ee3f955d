#pragma once

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace orvia {

namespace db {
class Connection;
}

// A copy of the built starter database, open for the test: the staged file
// is what the program delivers and stays untouched.
class StarterCopy : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    db::Connection &db() { return *connection; }

    QTemporaryDir copyDir;
    std::shared_ptr<db::Connection> connection;
};

} // namespace orvia
