#pragma once
// Gives every test its own framework manager, colour-scheme list and list of selected
// links' handlers, list of field containers, as the program entry does.

#include "tests/support/framework_globals.h"

#include <gtest/gtest.h>
#include <memory>

namespace quill::testing {

class ManagerFixture : public ::testing::Test {
protected:
    void SetUp() override { FGlobals = std::make_unique<TFrameworkGlobals>(); }
    void TearDown() override { FGlobals.reset(); }

private:
    std::unique_ptr<TFrameworkGlobals> FGlobals;
};

} // namespace quill::testing
