#pragma once
// Gives every test its own framework manager, colour-scheme list and list of selected
// links' handlers, list of field containers, as the program entry does.

#include "framework/color_schemes.h"
#include "framework/links.h"
#include "framework/manager.h"
#include "framework/win_containers.h"

#include <gtest/gtest.h>
#include <memory>

namespace quill::testing {

class ManagerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        FManager = std::make_unique<TVRNManager>();
        gVRNManager = FManager.get();
        FColorSchemes = std::make_unique<TColorSchemeList>();
        gColorSchemeList = FColorSchemes.get();
        FSelectedFireList = std::make_unique<TSelectedFireList>();
        gSelectedFireList = FSelectedFireList.get();
        FWinContainers = std::make_unique<TWinContainerList>();
        gWinContainerList = FWinContainers.get();
    }
    void TearDown() override {
        gWinContainerList = nullptr;
        FWinContainers.reset();
        gSelectedFireList = nullptr;
        FSelectedFireList.reset();
        gColorSchemeList = nullptr;
        FColorSchemes.reset();
        gVRNManager = nullptr;
        FManager.reset();
    }

private:
    std::unique_ptr<TVRNManager> FManager;
    std::unique_ptr<TColorSchemeList> FColorSchemes;
    std::unique_ptr<TSelectedFireList> FSelectedFireList;
    std::unique_ptr<TWinContainerList> FWinContainers;
};

} // namespace quill::testing
