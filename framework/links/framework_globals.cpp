/*
 * Owns the framework's global objects and publishes each through a global pointer as soon as it is
 * built, so that later ones can reach the earlier ones.
 */
#include "framework/links/framework_globals.h"

#include "framework/colors/color_schemes.h"
#include "framework/links/links.h"
#include "framework/links/win_containers.h"
#include "framework/objects/manager.h"

namespace quill {

TFrameworkGlobals::TFrameworkGlobals() {
    FManager = std::make_unique<TVRNManager>();
    gVRNManager = FManager.get();
    FColorSchemes = std::make_unique<TColorSchemeList>();
    gColorSchemeList = FColorSchemes.get();
    FSelectedFireList = std::make_unique<TSelectedFireList>();
    gSelectedFireList = FSelectedFireList.get();
    FWinContainers = std::make_unique<TWinContainerList>();
    gWinContainerList = FWinContainers.get();
}

TFrameworkGlobals::~TFrameworkGlobals() {
    // Each pointer is cleared before its object is freed, so code running during the teardown
    // finds null instead of a half-destroyed object.
    gWinContainerList = nullptr;
    FWinContainers.reset();
    gSelectedFireList = nullptr;
    FSelectedFireList.reset();
    gColorSchemeList = nullptr;
    FColorSchemes.reset();
    gVRNManager = nullptr;
    FManager.reset();
}

} // namespace quill
