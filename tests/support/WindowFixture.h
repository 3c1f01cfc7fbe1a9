#pragma once

#include "core/data/DataModule.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestHome.h"

#include <gtest/gtest.h>

#include <memory>

namespace qm::test {

// What a window test stands on: a data folder of its own, dialogs answered by script, and
// a fresh database that the data module holds, as the program has it after its start.
class WindowFixture {
public:
    // Opens a fresh database on `engine` through the data module and makes the login
    // window; what the data module said on finding no database file of its own is
    // forgotten.
    void openShop(Engine engine);
    // Closes every window, lets go of the database and lets the clock run again.
    void closeShop();

    TestHome home;
    ScopedServices ui;
    // the database outlives the data module that holds its connection
    std::unique_ptr<TestDatabase> database;
    std::unique_ptr<TDataModule1> dm;
};

// A window test that runs on each engine.
class WindowTest : public ::testing::TestWithParam<Engine>, protected WindowFixture {
protected:
    void openShop() { WindowFixture::openShop(GetParam()); }
    void TearDown() override { closeShop(); }
};

} // namespace qm::test
