/*
 * Builds a panel with the controls an outline needs and shows a TKTRoot in them through a harness.
 * SetUp makes the controls only; a test then fills fRoot, with mNewOutline or by loading, and
 * calls mShow before it looks up nodes or fields. The lookups read the live controls, so they give
 * the state at the moment of the call.
 */
#pragma once
// An outline shown in an offscreen form as the main window shows it: tree view, page
// control, splitter and holding panel, through "MainDisplay" with a scheme of the list.

#include "outline/ui/outline_display.h"
#include "tests/framework/ui/tree_text.h"
#include "tests/support/manager_fixture.h"

#include "framework/ui/field_pages.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/std_controls.h"

#include <QTest>

namespace quill::testing {

class ShownOutlineFixture : public ManagerFixture {
protected:
    using TKey = TKTRoot::TKey;

    void SetUp() override {
        ManagerFixture::SetUp();
        fForm = std::make_unique<vcl::TPanel>();
        fForm->SetBounds(0, 0, 800, 600);
        // The form is passed as owner, so the raw control pointers are good only as long as fForm
        // lives.
        fTree = vcl::Create<vcl::TTreeView>(fForm.get());
        fTree->set_Parent(fForm.get());
        fTree->SetBounds(0, 0, 400, 560);
        fSplitter = vcl::Create<vcl::TSplitter>(fForm.get());
        fSplitter->set_Parent(fForm.get());
        fPages = vcl::Create<vcl::TPageControl>(fForm.get());
        fPages->set_Parent(fForm.get());
    }
    void TearDown() override {
        // Users go before what they use: the harness was created from the root and shown in the
        // form's controls.
        fHarness.reset();
        fRoot.reset();
        fForm.reset();
        ManagerFixture::TearDown();
    }
    // A new outline: the top key with the children of the given titles.
    void mNewOutline(std::initializer_list<const char*> yTitles) {
        // The root is replaced here but fHarness is not, so call this before the first mShow.
        fRoot = std::make_unique<TKTRoot>();
        mInTransaction([&] {
            fRoot->pRootTitle->set_pValue("Root");
            fRoot->pKey->pTitle->set_pValue("top");
            for (const char* title : yTitles) fRoot->pKey->mAddItem()->pTitle->set_pValue(title);
        });
    }
    // A second call reuses the harness; reset fHarness first when fRoot has changed.
    TEC_DLink* mShow() {
        if (!fHarness) fHarness = TKTRoot_Display::Create(fRoot.get());
        return mAddTreeView(*fHarness, texts::kMainDisplay, fTree, fPages, fSplitter, fForm.get(),
                            gColorSchemeList->mRetrieveTheColorSchemeByIndex(-1));
    }
    TKey* mTop() const { return fRoot->pKey(); }
    vcl::TTreeNode* mNode(const QString& yText) const {
        // Walks the nodes in tree order, skips those without a link, and gives null when no text
        // matches.
        for (vcl::TTreeNode* n = fTree->Items().GetFirstNode(); n; n = n->GetNext())
            if (auto* link = TEC_DLink::mGetDLinkFromTreeNodeC(n); link && link->pNodeDisplayName() == yText)
                return n;
        return nullptr;
    }
    template <class C = vcl::TControl> C* mControl(const QString& yName) const {
        // Null both for an unknown name and for a control of another class than C.
        return dynamic_cast<C*>(mFindControlDepthFirst(fPages, [&](vcl::TControl* c) { return c->Name() == yName; }));
    }

    std::unique_ptr<vcl::TPanel> fForm;
    vcl::TTreeView* fTree = nullptr;
    vcl::TSplitter* fSplitter = nullptr;
    vcl::TPageControl* fPages = nullptr;
    std::unique_ptr<TKTRoot> fRoot;
    std::unique_ptr<TEC_Harness> fHarness;
};

} // namespace quill::testing
