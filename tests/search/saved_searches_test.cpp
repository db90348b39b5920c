/*
 * Pins down how a list of saved searches behaves as data and as a file. The tests build lists in
 * memory through mList or write raw XML through Document, then compare the outcome as values or
 * short texts such as "x:0". Field edits run inside mInTransaction, while normalising, cloning,
 * saving and reading are called outside it. The file tests save with TgSavedSearches_Save and read
 * back with TgSavedSearches_Load, so a change to one side that the other does not follow shows up
 * here.
 */
#include "search/saved_search_files.h"
#include "search/search_texts.h"

#include "framework/helpers/version.h"
#include "tests/support/files.h"
#include "tests/support/manager_fixture.h"
#include "tests/support/qt_printers.h"
#include "tests/support/xml_structure.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quill;
using namespace quill::testing;
using TSS = TgSavedSearches;

namespace {

class SavedSearchesTest : public ManagerFixture {
protected:
    QString mPath(const char* yName = "s.tqSearch") const { return fDir.filePath(yName); }
    // A list with one search per name.
    static std::unique_ptr<TSS> mList(std::initializer_list<const char*> yNames) {
        // The list is made before the transaction and its entries are added and named inside it.
        // Nothing here normalises, so the shortcut codes stay 0 and the version stays unstamped.
        auto list = std::make_unique<TSS>();
        mInTransaction([&] {
            for (const char* name : yNames) list->mAddItem()->pName->set_pValue(QString::fromUtf8(name));
        });
        return list;
    }
    // Gives one "name:shortcut code" text per entry in list order, so a single comparison covers
    // count, order and codes. An unmarked x gives "x:0".
    static QStringList mNames(const TSS& yList) {
        QStringList names;
        for (int i = 0; i < yList.Count(); ++i)
            names << yList.GetpItem(i)->pName->pValue() + ":" + QString::number(yList.GetpItem(i)->pShortcutCode->pValue());
        return names;
    }
    // The result is null when the reader cannot deliver a list, so check it before use. The
    // outcome goes through a local first, which lets a caller leave out the second argument while
    // the reader still has a variable to fill.
    std::unique_ptr<TSS> mRead(const QString& yPath, TDocumentReadOutcome* wOutcome = nullptr) {
        TDocumentReadOutcome outcome = droRead;
        auto list = TgSavedSearches_Load::mReadDocument(yPath, outcome);
        if (wOutcome) *wOutcome = outcome;
        return list;
    }
    // Each test has its own fixture object and so its own folder, which QTemporaryDir removes with
    // its contents at the end.
    QTemporaryDir fDir;
};

TEST_F(SavedSearchesTest, ANewSearchHasTheDefaults) {
    TSS::TOneSearch s;
    EXPECT_EQ(s.pName->pValue(), "");
    EXPECT_FALSE(s.pWholeWord->pValue());
    EXPECT_FALSE(s.pMatchCase->pValue());
    EXPECT_TRUE(s.pWrapAround->pValue());
    EXPECT_TRUE(s.pSearchDirectionIsDown->pValue());
    EXPECT_FALSE(s.pSearchModeIsRegularExpressions->pValue());
    EXPECT_FALSE(s.pNodeRangeIsOnlyVisible->pValue());
    EXPECT_FALSE(s.pFieldRangeIsOnlySelected->pValue());
    EXPECT_EQ(s.pSearchScope->pValue(), scopeAllOpen);
    // 31 is 1 + 2 + 4 + 8 + 16, one bit for each of the five fields, so a new search looks in all
    // of them.
    EXPECT_EQ(s.pFieldSelection->pValue().Bits(), 31u);
    EXPECT_EQ(s.pShortcutCode->pValue(), 0);
    EXPECT_EQ(s.pSearchHistory->Count(), 0);
    // The history exists from the start, empty but already tied to its search as parent.
    EXPECT_EQ(s.pSearchHistory->pParent(), &s);
}

// fBefore supplies names alone, with codes at 0. fAfter has the form that mNames gives and so
// states the expected codes too.
struct TNormalCase {
    std::vector<const char*> fBefore;
    QStringList fAfter;
};

class NormalisationTest : public SavedSearchesTest, public ::testing::WithParamInterface<TNormalCase> {};

TEST_P(NormalisationTest, GivesTheFixedShape) {
    auto list = std::make_unique<TSS>();
    mInTransaction([&] {
        for (const char* name : GetParam().fBefore) list->mAddItem()->pName->set_pValue(QString::fromUtf8(name));
    });
    TVersionInformationController version(true, 1, 2, 3, 4);
    list->mNormalize(version);
    EXPECT_EQ(mNames(*list), GetParam().fAfter);
}

// Entry 0 keeps whatever name it has, and is created as "ad hoc search" if the list is empty.
// Entry 1 must be "reference search" with code -2, so with x and y it is inserted between them.
// One at place 0 does not count, and a second is added. A later duplicate is removed, as the fifth
// name of the fourth case shows. Names are compared with case, so "Reference Search" stays as an
// ordinary entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, NormalisationTest,
    ::testing::Values(TNormalCase{{}, {"ad hoc search:0", "reference search:-2"}},
                      TNormalCase{{"reference search"}, {"reference search:0", "reference search:-2"}},
                      TNormalCase{{"x", "y"}, {"x:0", "reference search:-2", "y:0"}},
                      TNormalCase{{"a", "reference search", "b", "c", "reference search"},
                                  {"a:0", "reference search:-2", "b:0", "c:0"}},
                      TNormalCase{{"a", "Reference Search"}, {"a:0", "reference search:-2", "Reference Search:0"}}));

TEST_F(SavedSearchesTest, NormalisationStampsTheVersionOnlyWhenItChanged) {
    TSS list;
    TVersionInformationController same(true, 0, 0, 0, 0);
    same.mLoadVersionInformation();
    const bool changed = same.mBuildChange();
    list.mNormalize(same);
    // Whether the build counts as changed depends on version numbers loaded at run time, so the
    // stamp is compared with mBuildChange instead of a fixed answer. A new list has build number
    // 0, which makes a non-zero number the sign of a stamp.
    EXPECT_EQ(list.pSVersion->pSBuildNumber->pValue() != 0, changed);
    // With false as the first argument the version must end up in the list whichever way the first
    // half went.
    TVersionInformationController first(false, 0, 0, 0, 0);
    first.mLoadVersionInformation();
    list.mNormalize(first);
    EXPECT_EQ(list.pSVersion->pSMajorVersion->pValue(), first.pMajor());
    EXPECT_EQ(list.pSVersion->pSBuildNumber->pValue(), first.pBuild());
}

TEST_F(SavedSearchesTest, QuickSearchAndNameLookups) {
    auto list = mList({"a", "b", "  Named  ", "c"});
    // Two entries share code 3, which setting the values does not prevent. The lookup then gives
    // the earlier one, index 1.
    mInTransaction([&] {
        list->GetpItem(1)->pShortcutCode->set_pValue(3);
        list->GetpItem(3)->pShortcutCode->set_pValue(3);
    });
    EXPECT_EQ(list->mFindQuicksearch(3), list->GetpItem(1));
    EXPECT_EQ(list->mFindQuicksearch(4), nullptr);
    // Surrounding blanks and letter case are ignored, so " named" meets "  Named  ". The whole
    // name must match, though: "nam" finds nothing.
    EXPECT_EQ(list->mFindSearchByName(" named"), list->GetpItem(2));
    EXPECT_EQ(list->mFindSearchByName("nam"), nullptr);
}

TEST_F(SavedSearchesTest, CloneCopiesOptionsAndTheWholeHistory) {
    auto list = mList({"a", "b"});
    TSS::TOneSearch* a = list->GetpItem(0);
    mInTransaction([&] {
        a->pMatchCase->set_pValue(true);
        a->pSearchScope->set_pValue(scopeNode);
        a->pFieldSelection->set_pValue(TFieldSelectionEnum::TSetOf{field_Notes});
        a->pSearchHistory->mAddItem()->pSearchText->set_pValue("one");
        a->pSearchHistory->mAddItem()->pSearchText->set_pValue("two");
        list->GetpItem(1)->pSearchHistory->mAddItem()->pSearchText->set_pValue("old");
    });
    // The target already has "old" in its history. Cloning replaces that history instead of adding
    // to it, and copies the name too, so the list then holds two entries called a.
    list->GetpItem(1)->mClone(a, false);
    TSS::TOneSearch* b = list->GetpItem(1);
    EXPECT_EQ(b->pName->pValue(), "a");
    EXPECT_TRUE(b->pMatchCase->pValue());
    EXPECT_EQ(b->pSearchScope->pValue(), scopeNode);
    // field_Notes has ordinal 4, so a set with it alone is 1 << 4 = 16.
    EXPECT_EQ(b->pFieldSelection->pValue().Bits(), 16u);
    EXPECT_EQ(b->pSearchHistory->mTexts(), QStringList({"one", "two"}));
    TSS copy;
    copy.mClone(list.get(), true);
    EXPECT_EQ(copy.Count(), 2);
    // mSearchText gives the first text of the history, "one", not the one added last.
    EXPECT_EQ(copy.GetpItem(0)->mSearchText(), "one");
}

struct TScopeText {
    const char* fText;
    int fScope; // -1: raises
};

TEST(SearchConverters, ScopeTexts) {
    // A known name or a number in range is enough. In "nothing 2" the name is unknown, so the 2
    // decides and gives scopeFile. With neither, as in "nothing" or the out-of-range 7, the
    // conversion throws.
    const TScopeText cases[] = {{"scopeFile 2", scopeFile}, {"scopeFile", scopeFile}, {"2", scopeFile},
                                {"SCOPEFILE 2", scopeFile}, {"nothing 2", scopeFile}, {"nothing", -1},
                                {"7", -1}, {"", -1}};
    for (const TScopeText& c : cases) {
        SCOPED_TRACE(c.fText);
        if (c.fScope < 0) {
            EXPECT_THROW(TSearchScopeEnum::mConvert(QString::fromUtf8(c.fText), true), EEnumConvertError);
        } else {
            EXPECT_EQ(TSearchScopeEnum::mConvert(QString::fromUtf8(c.fText), true), c.fScope);
        }
    }
    // The table has already shown that this text throws. What is checked here is the message,
    // which quotes the rejected text.
    try {
        TSearchScopeEnum::mConvert(QStringLiteral("nothing"), true);
    } catch (const EEnumConvertError& e) {
        EXPECT_EQ(e.Message(), "Invalid string value (nothing) for TEnum.");
    }
    EXPECT_EQ(TSearchScopeEnum::mConvert(scopeAllOpen, esBothNameAndOrdinalValue), "scopeAllOpen 3");
}

TEST(SearchConverters, FieldSetTexts) {
    using F = TFieldSelectionEnum;
    EXPECT_TRUE(F::mSetOfConvert(QStringLiteral("[]"), true).IsEmpty());
    // The order inside the brackets does not matter: 1 << 4 and 1 << 0 give 17. Writing, in
    // contrast, lists the members by rising ordinal.
    EXPECT_EQ(F::mSetOfConvert(QStringLiteral("[field_Notes 4, field_NodeTitle 0]"), true).Bits(), 17u);
    EXPECT_EQ(F::mSetOfConvert(F::TSetOf::FromBits(31), esBothNameAndOrdinalValue),
              "[field_NodeTitle 0, field_Summary 1, field_KeyWords 2, field_ExternalReference 3, field_Notes 4]");
    try {
        // A set needs its brackets even for one member. ADD_FAILURE reports a missing exception,
        // since the message check would then be skipped.
        F::mSetOfConvert(QStringLiteral("field_Notes 4"), true);
        ADD_FAILURE();
    } catch (const EEnumConvertError& e) {
        EXPECT_EQ(e.Message(), "Invalid string value (field_Notes 4) for TSetOf.");
    }
}

// ---- the file -----------------------------------------------------------------------------

TEST_F(SavedSearchesTest, FileHoldsTheTableInOrder) {
    auto list = mList({"ad hoc search"});
    mInTransaction([&] {
        list->GetpItem(0)->pSearchHistory->mAddItem()->pSearchText->set_pValue("word");
        list->pSVersion->pSBuildNumber->set_pValue(7);
    });
    ASSERT_EQ(TgSavedSearches_Save::mXMLQuickSave(list.get(), false, true, false, mPath(), QString(), true), "");
    // SN numbers the objects depth first: list 1, search 2, its history 3, the text 4, the version
    // 5. The TheList elements carry no number. TimeStamp and GUID vary between runs, so they are
    // compared as *.
    EXPECT_EQ(Structure(mPath()),
              QStringList({"DocNode PersistMode=Primary TimeStamp=* GUID=*", "  gSavedSearches SN=1", "    TheList",
                           "      OneSearch SN=2 Name=ad hoc search WholeWord=false MatchCase=false WrapAround=true "
                           "SearchDirectionIsDown=true SearchModeIsRegularExpressions=false "
                           "NodeRangeIsOnlyVisible=false FieldRangeIsOnlySelected=false SearchScope=scopeAllOpen 3 "
                           "FieldSelection=[field_NodeTitle 0, field_Summary 1, field_KeyWords 2, "
                           "field_ExternalReference 3, field_Notes 4] ShortcutCode=0",
                           "        SearchHistory SN=3", "          TheList", "            TextOfTheSearch SN=4 SearchText=word",
                           "    SVersion SN=5 SMajorVersion=0 SMinorVersion=0 SReleaseNumber=0 SBuildNumber=7"}));
}

TEST_F(SavedSearchesTest, RoundTripsCompressedAndPlain) {
    // mRead is not told which form was written, so the reader has to recognise compressed and
    // plain files by itself.
    for (bool compress : {true, false}) {
        SCOPED_TRACE(compress);
        auto list = mList({"ad hoc search", "reference search", "named"});
        mInTransaction([&] {
            TSS::TOneSearch* s = list->GetpItem(2);
            s->pShortcutCode->set_pValue(4);
            s->pSearchScope->set_pValue(scopeControl);
            s->pFieldSelection->set_pValue(TFieldSelectionEnum::TSetOf{field_KeyWords, field_Notes});
            s->pSearchModeIsRegularExpressions->set_pValue(true);
            // Markup characters, quotes, a non-ASCII letter and a line break must all survive. The
            // texts are stored as XML attributes, where a parser turns a raw line break into a
            // blank, so the writer has to escape it.
            s->pSearchHistory->mAddItem()->pSearchText->set_pValue("a|b <b> \"q\"");
            s->pSearchHistory->mAddItem()->pSearchText->set_pValue("é\nz");
        });
        ASSERT_EQ(TgSavedSearches_Save::mXMLQuickSave(list.get(), compress, true, false, mPath(), QString(), true), "");
        TDocumentReadOutcome outcome;
        auto back = mRead(mPath(), &outcome);
        ASSERT_TRUE(back);
        EXPECT_EQ(outcome, droRead);
        // The 0 behind "reference search" shows that reading does not normalise. Code that relies
        // on -2 there must call mNormalize after loading.
        EXPECT_EQ(mNames(*back), QStringList({"ad hoc search:0", "reference search:0", "named:4"}));
        TSS::TOneSearch* s = back->GetpItem(2);
        EXPECT_EQ(s->pSearchScope->pValue(), scopeControl);
        // field_KeyWords gives 1 << 2 = 4 and field_Notes 16, together 20.
        EXPECT_EQ(s->pFieldSelection->pValue().Bits(), 20u);
        EXPECT_TRUE(s->pSearchModeIsRegularExpressions->pValue());
        EXPECT_EQ(s->pSearchHistory->mTexts(), QStringList({"a|b <b> \"q\"", "é\nz"}));
        EXPECT_EQ(back->pGuid(), list->pGuid());
    }
}

// The body goes in unescaped, so a test can supply entries that the writer would not produce.
// There is no TimeStamp and no SVersion, and the reader has to accept that.
QByteArray Document(const QByteArray& yBody) {
    return "<?xml version=\"1.0\" standalone=\"yes\"?>\r\n<DocNode PersistMode=\"Primary\" "
           "GUID=\"{3C9A1E52-7B64-4F0D-9E21-5A8C7D6B4F13}\"><gSavedSearches SN=\"1\"><TheList>" +
           yBody + "</TheList></gSavedSearches></DocNode>\r\n";
}

TEST_F(SavedSearchesTest, BareAndRepeatedElementsAreNewEntries) {
    // Equal SN values must not merge entries: both elements with SN 5 become searches of their
    // own, in file order. The bare element shows that absent attributes leave the defaults of a
    // new search in place.
    WriteFile(mPath(), Document("<OneSearch/><OneSearch SN=\"5\" Name=\"x\"/><OneSearch SN=\"5\" Name=\"y\"/>"));
    auto list = mRead(mPath());
    ASSERT_TRUE(list);
    ASSERT_EQ(list->Count(), 3);
    TSS::TOneSearch* bare = list->GetpItem(0);
    EXPECT_EQ(bare->pName->pValue(), "");
    EXPECT_TRUE(bare->pWrapAround->pValue());
    EXPECT_EQ(bare->pSearchScope->pValue(), scopeAllOpen);
    EXPECT_EQ(bare->pSearchHistory->Count(), 0);
    EXPECT_EQ(list->GetpItem(1)->pName->pValue(), "x");
    EXPECT_EQ(list->GetpItem(2)->pName->pValue(), "y");
}

TEST_F(SavedSearchesTest, ReaderTellsWhatItMet) {
    TDocumentReadOutcome outcome;
    EXPECT_FALSE(mRead(mPath("missing.tqSearch"), &outcome));
    EXPECT_EQ(outcome, droNoFile);
    // The texts fail for different reasons: no XML, an unknown enum name, a set without brackets,
    // an empty DocNode, and a DocNode with another kind of object. A bad enum value therefore
    // costs the whole list; it is neither replaced by the default nor let out as an exception.
    const QByteArray bad[] = {"garbage", Document("<OneSearch SearchScope=\"nothing\"/>"),
                              Document("<OneSearch FieldSelection=\"field_Notes\"/>"),
                              "<?xml version=\"1.0\"?><DocNode/>",
                              "<?xml version=\"1.0\"?><DocNode><KTreeIni SN=\"1\"/></DocNode>"};
    for (const QByteArray& bytes : bad) {
        SCOPED_TRACE(bytes.constData());
        WriteFile(mPath(), bytes);
        EXPECT_FALSE(mRead(mPath(), &outcome));
        EXPECT_EQ(outcome, droUnusable);
    }
}

TEST_F(SavedSearchesTest, AnUnchangedLoadedListIsNotWrittenAgain) {
    auto list = mList({"ad hoc search", "reference search"});
    // Code -2 gives the reference entry its normalised shape before the save, so mNormalize has
    // nothing to adjust after loading and cannot mark the list as changed.
    mInTransaction([&] { list->GetpItem(1)->pShortcutCode->set_pValue(-2); });
    ASSERT_EQ(TgSavedSearches_Save::mXMLQuickSave(list.get(), true, true, false, mPath(), QString(), true), "");
    auto back = mRead(mPath());
    ASSERT_TRUE(back);
    // running is there to learn the current version numbers. same is then built from them, so that
    // no build change is found.
    TVersionInformationController running(true, 0, 0, 0, 0);
    running.mLoadVersionInformation();
    TVersionInformationController same(true, running.pMajor(), running.pMinor(), running.pRelease(), running.pBuild());
    same.mLoadVersionInformation();
    back->mNormalize(same); // already in shape, same version: no change
    // With the file gone, a skipped write becomes visible: the save reports no error, yet no file
    // comes back.
    QFile::remove(mPath());
    EXPECT_EQ(TgSavedSearches_Save::mXMLQuickSave(back.get(), true, true, false, mPath(), QString(), true), "");
    EXPECT_FALSE(QFile::exists(mPath()));
    // One changed option is enough for the next save, with the same arguments, to write the file.
    mInTransaction([&] { back->GetpItem(0)->pMatchCase->set_pValue(true); });
    EXPECT_EQ(TgSavedSearches_Save::mXMLQuickSave(back.get(), true, true, false, mPath(), QString(), true), "");
    ASSERT_TRUE(QFile::exists(mPath()));
    EXPECT_TRUE(mRead(mPath())->GetpItem(0)->pMatchCase->pValue());
}

TEST(SavedSearchFileName, LiesBesideTheSettings) {
    // Folder and base name come from the settings file and just the ending differs, so settings
    // files with different base names get separate search files.
    EXPECT_EQ(mSavedSearchFileName("/a/b/Quillmar.tqInit"), "/a/b/Quillmar.tqSearch");
}

} // namespace
