#pragma once
// The test model shown in an offscreen form through the stand-in display harness.

#include "tests/framework/ui/display_harness.h"
#include "tests/framework/ui/shown_tree_fixture.h"

#include "platform/vcl/containers.h"

#include <QLineEdit>
#include <QTest>

namespace quill::testing {

class DisplayLinksTest : public ShownTreeFixture {
protected:
    void SetUp() override {
        ShownTreeFixture::SetUp();
        TTestDisplayHarness::sCanEdit = true;
        TTestDisplayHarness::sCanLock = false;
    }
    void TearDown() override {
        fHarness.reset();
        ShownTreeFixture::TearDown();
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
    QStringList mChildTexts(vcl::TTreeNode* yNode) const {
        QStringList texts;
        for (int i = 0; i < yNode->Count(); ++i)
            texts << TEC_DLink::mGetDLinkFromTreeNodeC(yNode->Item(i))->pNodeDisplayName();
        return texts;
    }
    void mType(vcl::TEdit* yEdit, const QString& yText) {
        yEdit->Editor()->selectAll();
        QTest::keyClicks(yEdit->Editor(), yText);
    }
    // Counts the publications of a plug.
    struct TCounter {
        int fCount = 0;
        void mPublished(TObject*) { ++fCount; }
    };

    std::unique_ptr<TTestDisplayHarness> fHarness;
};

} // namespace quill::testing
