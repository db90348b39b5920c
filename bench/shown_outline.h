#pragma once
// An outline shown in a panel as a tab shows it: tree view, splitter and field pages, the
// outline's display harness and its top display link, in the current colour scheme. Needs
// the framework's globals; the outline belongs to the caller and outlives the display.

#include "framework/colors/color_schemes.h"
#include "framework/ui/display_family.h"
#include "outline/ui/outline_display.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/tree_view.h"

#include <memory>

namespace quill::bench {

struct TShownOutline {
    TKTRoot* fRoot;
    vcl::TPanel fPanel;
    vcl::TTreeView* fTree = vcl::Create<vcl::TTreeView>(&fPanel);
    vcl::TSplitter* fSplitter = vcl::Create<vcl::TSplitter>(&fPanel);
    vcl::TPageControl* fPages = vcl::Create<vcl::TPageControl>(&fPanel);
    std::unique_ptr<TEC_Harness> fHarness;
    TEC_DLink* fTop = nullptr;

    explicit TShownOutline(TKTRoot* yRoot) : fRoot(yRoot) {
        for (vcl::TControl* c : {static_cast<vcl::TControl*>(fTree), static_cast<vcl::TControl*>(fSplitter),
                                 static_cast<vcl::TControl*>(fPages)})
            c->set_Parent(&fPanel);
        fHarness = TKTRoot_Display::Create(fRoot);
        fTop = mAddTreeView(*fHarness, texts::kMainDisplay, fTree, fPages, fSplitter, &fPanel,
                            gColorSchemeList->mRetrieveTheColorSchemeByIndex(-1));
    }
    ~TShownOutline() { fHarness.reset(); }
    TShownOutline(const TShownOutline&) = delete;
    TShownOutline& operator=(const TShownOutline&) = delete;
};

} // namespace quill::bench
