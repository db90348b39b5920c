/*
 * Prepares a form holding a tree view and a page control, and a model with a few nodes, but shows
 * nothing yet. A test may still change the model and then calls mShow, which builds the links
 * inside a transaction and attaches them to both controls. The remaining helpers find a shown node
 * by its text or an edit by its name, and type into it.
 */
#pragma once
// An offscreen form with a tree view and a page control, and a small test model shown in
// it through the stand-in display harness.

#include "tests/framework/ui/display_harness.h"
#include "tests/support/manager_fixture.h"

#include "platform/vcl/containers.h"

#include <QLineEdit>
#include <QTest>

namespace quill::testing {

// root ─ top ─ A ─ A1
//            └ B
class DisplayLinksTest : public ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        // These switches are static and outlive a test, so they are set back here. A harness reads
        // them in its constructor.
        TTestDisplayHarness::sCanEdit = true;
        TTestDisplayHarness::sCanLock = false;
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
    void TearDown() override {
        // The harness unregisters from the model's lists when it is destroyed, so it must go
        // before fRoot.
        fHarness.reset();
        fRoot.reset();
        fForm.reset();
        ManagerFixture::TearDown();
    }
    // Builds the links and shows them, as the tree-view entry does.
    TEC_DLink* mShow() {
        fHarness = std::make_unique<TTestDisplayHarness>(fRoot.get());
        TEC_DLink* top = nullptr;
        mInTransaction([&] {
            top = static_cast<TEC_DLink*>(fHarness->mBuildTheHLinks(nullptr, nullptr, kFamily, -1));
            top->set_pPageControl(fPages);
            top->set_pTreeView(fTree);
        });
        return top;
    }
    vcl::TTreeNode* mNode(const QString& yText) const {
        // Gives the first match in tree order, or null when no node has the text.
        for (vcl::TTreeNode* n = fTree->Items().GetFirstNode(); n; n = n->GetNext())
            if (auto* link = TEC_DLink::mGetDLinkFromTreeNodeC(n); link && link->pNodeDisplayName() == yText)
                return n;
        return nullptr;
    }
    QStringList mChildTexts(vcl::TTreeNode* yNode) const {
        QStringList texts;
        for (int i = 0; i < yNode->Count(); ++i)
            texts << TEC_DLink::mGetDLinkFromTreeNodeC(yNode->Item(i))->pNodeDisplayName();
        return texts;
    }
    vcl::TEdit* mEdit(const QString& yName) const {
        return dynamic_cast<vcl::TEdit*>(mFindControlDepthFirst(fPages, [&](vcl::TControl* c) { return c->Name() == yName; }));
    }
    void mType(vcl::TEdit* yEdit, const QString& yText) {
        // With the old text selected, the first key typed replaces it.
        yEdit->Editor()->selectAll();
        QTest::keyClicks(yEdit->Editor(), yText);
    }
    // Counts the publications of a plug.
    struct TCounter {
        int fCount = 0;
        void mPublished(TObject*) { ++fCount; }
    };

    std::unique_ptr<vcl::TPanel> fForm;
    vcl::TTreeView* fTree = nullptr;
    vcl::TPageControl* fPages = nullptr;
    std::unique_ptr<TTestRoot> fRoot;
    std::unique_ptr<TTestDisplayHarness> fHarness;
    TTestNode *fA = nullptr, *fA1 = nullptr, *fB = nullptr;
};

} // namespace quill::testing
