/*
 * Checks what an outline's root holds around saving and display: the timestamp and version stamped
 * before a write, the notes font size kept within a range, and the color scheme picked from the
 * stored version and name. The fixture gives each test a fresh root with its save flags reset and
 * the fake window's log emptied. Results are then read from the root's attributes, from
 * mSavePrimary() and from that log.
 */
#include "outline/outline_attachment.h"

#include "tests/outline/outline_window_fake.h"
#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

using namespace quill;
using namespace quill::testing;

namespace {

struct OutlineAttachmentTest : OutlineFixture {
    std::unique_ptr<TKTRoot> root;
    void SetUp() override {
        OutlineFixture::SetUp();
        root = std::make_unique<TKTRoot>();
        // The order counts: reset the flags, publish what construction left pending, then throw
        // away what the window logged. Otherwise the first mTake() in a test would also return
        // updates from the setup.
        root->pPlug()->mResetPersistReady(false);
        root->pPlug()->mPublishAll();
        window.mTake();
    }
    void TearDown() override {
        root.reset();
        OutlineFixture::TearDown();
    }
    void mSetVersion(int yMajor, int yMinor, int yRelease, int yBuild) {
        auto* v = root->pOVersion();
        v->pOMajorVersion->set_pValue(yMajor);
        v->pOMinorVersion->set_pValue(yMinor);
        v->pOReleaseNumber->set_pValue(yRelease);
        v->pOBuildNumber->set_pValue(yBuild);
    }
};

TEST_F(OutlineAttachmentTest, OnlyChangedDataIsStamped) {
    mStampOutlineBeforeSave(*root, false, 500, {3, 3, 1, 4072});
    EXPECT_EQ(root->pOutlineLastSavedTimestamp->pValue(), 0);
    EXPECT_EQ(root->pOVersion()->pOBuildNumber->pValue(), 0);
    EXPECT_FALSE(root->pPlug()->mSavePrimary());
    EXPECT_EQ(window.mTake(), std::vector<QString>{});

    mStampOutlineBeforeSave(*root, true, 500, {3, 3, 1, 4072});
    auto* v = root->pOVersion();
    EXPECT_EQ(root->pOutlineLastSavedTimestamp->pValue(), 500);
    EXPECT_EQ(QStringList({v->pOMajorVersion->AsString(), v->pOMinorVersion->AsString(),
                           v->pOReleaseNumber->AsString(), v->pOBuildNumber->AsString()})
                  .join('.'),
              "3.3.1.4072");
    EXPECT_TRUE(root->pPlug()->mSavePrimary());
    EXPECT_EQ(window.mTake(), std::vector<QString>{"root stamps"});
}

TEST_F(OutlineAttachmentTest, NotesFontSizeIsHeldWithinLimits) {
    for (auto [stored, applied] : {std::pair{2, 8}, {8, 8}, {12, 12}, {36, 36}, {99, 36}, {-5, 8}}) {
        root->poReFont()->pReCustomFontSize->set_pValue(stored);
        EXPECT_EQ(mOutlineNotesFontSize(*root), applied) << stored;
    }
}

TEST_F(OutlineAttachmentTest, ColorSchemeByMarkerVersionOrByName) {
    TColorSchemeList& list = *gColorSchemeList;
    list.mRetrieveTheColorSchemeByIndex(0); // the schemes defined in code
    ASSERT_GE(list.Count(), 3);
    // With the default at 1, the three outcomes stay apart: 0 for old files, 2 for a name that is
    // found, 1 for a name that is not.
    list.set_pDefaultIndex(1);
    const QString first = list.Items(0)->pColorSchemeName();
    const QString third = list.Items(2)->pColorSchemeName();
    const QString fallback = list.Items(1)->pColorSchemeName();
    struct TCase {
        TFullVersion fVersion;
        QString fStoredName;
        int fExpected;
    };
    // Release outranks build: 1.4.0.9999 counts as earlier than 1.4.1.3574 although its build
    // number is larger.
    const TCase cases[] = {
        {{1, 4, 1, 3573}, third, 0},   // stamped before the marker: scheme 0 whatever the name
        {{1, 4, 0, 9999}, third, 0},
        {{1, 4, 1, 3574}, third, 2},   // by name from the marker on
        {{3, 2, 0, 4070}, third.toUpper(), 2},
        {{0, 0, 0, 0}, third, 2},      // no build number is never earlier
        {{3, 2, 0, 4070}, "no such scheme", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fStoredName.toStdString() + " " + std::to_string(c.fVersion.rBuild));
        mSetVersion(c.fVersion.rMajor, c.fVersion.rMinor, c.fVersion.rRelease, c.fVersion.rBuild);
        root->pColorSchemeName->set_pValue(c.fStoredName);
        EXPECT_EQ(mOutlineColorScheme(*root, list), list.Items(c.fExpected));
        // A name that is found keeps its stored spelling, even in upper case; in the other cases
        // the chosen scheme's own name replaces it in the root.
        const QString written = c.fExpected == 2 ? c.fStoredName : list.Items(c.fExpected)->pColorSchemeName();
        EXPECT_EQ(root->pColorSchemeName->pValue(), written);
    }
    EXPECT_NE(first, fallback);
}

} // namespace
