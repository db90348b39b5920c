#pragma once
// The framework's globals, created in the program entry's order and freed in reverse: the
// manager, the colour-scheme list, the list of selected links' handlers, the list of field
// containers. Test programs, fixtures and benchmarks hold one for their lifetime.

#include "framework/color_schemes.h"
#include "framework/links.h"
#include "framework/manager.h"
#include "framework/win_containers.h"

#include <memory>

namespace quill::testing {

class TFrameworkGlobals {
public:
    TFrameworkGlobals() {
        gVRNManager = mMake(FManager);
        gColorSchemeList = mMake(FColorSchemes);
        gSelectedFireList = mMake(FSelectedFireList);
        gWinContainerList = mMake(FWinContainers);
    }
    ~TFrameworkGlobals() {
        mClear(gWinContainerList, FWinContainers);
        mClear(gSelectedFireList, FSelectedFireList);
        mClear(gColorSchemeList, FColorSchemes);
        mClear(gVRNManager, FManager);
    }
    TFrameworkGlobals(const TFrameworkGlobals&) = delete;
    TFrameworkGlobals& operator=(const TFrameworkGlobals&) = delete;

private:
    template <class T> static T* mMake(std::unique_ptr<T>& vObject) {
        vObject = std::make_unique<T>();
        return vObject.get();
    }
    // A global that another holder has set since is left to it.
    template <class G, class T> static void mClear(G*& vGlobal, std::unique_ptr<T>& vObject) {
        if (vGlobal == vObject.get()) vGlobal = nullptr;
        vObject.reset();
    }

    std::unique_ptr<TVRNManager> FManager;
    std::unique_ptr<TColorSchemeList> FColorSchemes;
    std::unique_ptr<TSelectedFireList> FSelectedFireList;
    std::unique_ptr<TWinContainerList> FWinContainers;
};

} // namespace quill::testing
