#pragma once
// Gives every test its own framework manager, colour-scheme list and list of selected
// links' handlers, list of field containers, as the program entry does.

#include "framework/colors/color_schemes.h"
#include "framework/links/framework_globals.h"
#include "framework/links/links.h"
#include "framework/links/win_containers.h"
#include "framework/objects/manager.h"

#include <gtest/gtest.h>
#include <memory>

namespace quill::testing {

class ManagerFixture : public ::testing::Test {
protected:
    // A test may set up again: the old globals go first.
    void SetUp() override {
        FGlobals.reset();
        FGlobals = std::make_unique<TFrameworkGlobals>();
    }
    void TearDown() override { FGlobals.reset(); }

private:
    std::unique_ptr<TFrameworkGlobals> FGlobals;
};

} // namespace quill::testing
