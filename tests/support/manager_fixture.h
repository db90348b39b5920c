#pragma once
// Gives every test its own framework manager, as the program entry does.

#include "framework/manager.h"

#include <gtest/gtest.h>
#include <memory>

namespace quill::testing {

class ManagerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        FManager = std::make_unique<TVRNManager>();
        gVRNManager = FManager.get();
    }
    void TearDown() override {
        gVRNManager = nullptr;
        FManager.reset();
    }

private:
    std::unique_ptr<TVRNManager> FManager;
};

} // namespace quill::testing
