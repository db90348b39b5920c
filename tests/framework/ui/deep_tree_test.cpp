// A chain of nodes 20,000 levels deep through every pass over a document: numbered and
// saved, reopened with every node, shown in a tree view, cloned, deleted and freed. A pass
// that recursed per level would run out of stack here (more so in the sanitizer build).

#include "tests/framework/ui/test_display_family.h"
#include "tests/framework/ui/shown_tree_fixture.h"
#include "tests/support/test_model_families.h"

#include "framework/objects/manager.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace quill::testing {
namespace {

constexpr int kLevels = 20000;

// The last node of the first-child chain below yNode, and how many levels down it is.
TTestNode* Bottom(TTestNode* yNode, int& wLevels) {
    wLevels = 0;
    for (; yNode->Count() > 0; ++wLevels) yNode = yNode->GetpItem(0);
    return yNode;
}

class DeepTreeTest : public ShownTreeFixture {
protected:
    void SetUp() override {
        ShownTreeFixture::SetUp();
        fSplitter = vcl::Create<vcl::TSplitter>(fForm.get());
        fScheme = std::make_unique<TOneColorScheme>(gColorSchemeList);
        TTestNode* node = fA1;
        mInTransaction([&] {
            for (int i = 1; i <= kLevels; ++i) node = node->mAddNode(i == kLevels ? "bottom" : QString());
        });
    }
    void TearDown() override {
        fScheme.reset();
        ShownTreeFixture::TearDown();
    }
    vcl::TSplitter* fSplitter = nullptr;
    std::unique_ptr<TOneColorScheme> fScheme;
};

TEST_F(DeepTreeTest, EveryPassRunsWithoutRecursionPerLevel) {
    int levels = 0;
    std::unique_ptr<TEC_Harness> display = TTestRoot_Display::Create(fRoot.get());
    ASSERT_TRUE(mAddTreeView(*display, kMainDisplay, fTree, fPages, fSplitter, fForm.get(), fScheme.get()));
    ASSERT_TRUE(mNode("bottom"));

    QTemporaryDir dir;
    const QString primary = dir.filePath("deep"), secondary = dir.filePath("deepEx");
    fRoot->mPrepareForHarnessExport();
    display->mStartFillHarnessExport();
    ASSERT_EQ(TTestRoot_Save::mXMLQuickSave(fRoot.get(), true, true, false, primary, secondary, true), "");

    std::unique_ptr<TTestRoot> loaded = TTestRoot_Load::mXMLQuickLoad(primary, secondary, true);
    ASSERT_TRUE(loaded);
    TTestNode* bottom = Bottom(loaded->pTop(), levels);
    EXPECT_EQ(levels, kLevels + 2);
    EXPECT_EQ(bottom->pTitle()->pValue(), "bottom");
    ASSERT_TRUE(loaded->pHarnessExportList()) << "the view state came back";
    EXPECT_EQ(loaded->pHarnessExportList()->Items(0).pName, "SEL-DE-MainDisplay-");

    auto copy = std::make_unique<TTestNode>();
    copy->mClone(loaded->pTop(), true);
    EXPECT_EQ(Bottom(copy.get(), levels)->pTitle()->pValue(), "bottom");
    EXPECT_EQ(levels, kLevels + 2);

    // Deleting the shown chain takes its links and tree nodes; a rollback brings them back.
    mInTransaction([&] {
        fA->Delete(0);
        gVRNManager->set_pOKToCommit(false);
    });
    ASSERT_TRUE(mNode("bottom"));
    mInTransaction([&] { fA->Delete(0); });
    EXPECT_FALSE(mNode("bottom"));
    EXPECT_EQ(fA->Count(), 0);

    display.reset();
    loaded.reset();
    copy.reset();
}

} // namespace
} // namespace quill::testing
