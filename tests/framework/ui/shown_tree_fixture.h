#pragma once
// A form with a tree view and a page control, and a test model to show in them.
//
// root ─ top ─ A ─ A1
//            └ B

#include "tests/support/manager_fixture.h"
#include "tests/support/test_model.h"

#include "framework/ui/display_links.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/std_controls.h"

namespace quill::testing {

class ShownTreeFixture : public ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        fForm = std::make_unique<vcl::TPanel>();
        fTree = vcl::Create<vcl::TTreeView>(fForm.get());
        fTree->set_Parent(fForm.get());
        fPages = vcl::Create<vcl::TPageControl>(fForm.get());
        fPages->set_Parent(fForm.get());
        fRoot = std::make_unique<TTestRoot>();
        fRoot->pTop()->pTitle()->set_pValue("top");
        fA = fRoot->pTop()->mAddNode("A");
        fA1 = fA->mAddNode("A1");
        fB = fRoot->pTop()->mAddNode("B");
    }
    // Whatever shows the model goes before this runs.
    void TearDown() override {
        fRoot.reset();
        fForm.reset();
        ManagerFixture::TearDown();
    }
    // The first tree node whose link shows that text.
    vcl::TTreeNode* mNode(const QString& yText) const {
        for (vcl::TTreeNode* n = fTree->Items().GetFirstNode(); n; n = n->GetNext())
            if (auto* link = TEC_DLink::mGetDLinkFromTreeNodeC(n); link && link->pNodeDisplayName() == yText)
                return n;
        return nullptr;
    }
    vcl::TEdit* mEdit(const QString& yName) const {
        return dynamic_cast<vcl::TEdit*>(
            mFindControlDepthFirst(fPages, [&](vcl::TControl* c) { return c->Name() == yName; }));
    }

    std::unique_ptr<vcl::TPanel> fForm;
    vcl::TTreeView* fTree = nullptr;
    vcl::TPageControl* fPages = nullptr;
    std::unique_ptr<TTestRoot> fRoot;
    TTestNode *fA = nullptr, *fA1 = nullptr, *fB = nullptr;
};

} // namespace quill::testing
