/*
 * Checks text search over outlines, from single matches up to steps that cross several open
 * outlines. The first tests drive the matcher and the offset conversion with plain strings alone.
 * The rest share a fixture: a test opens an outline, fills fields, selects a node and usually
 * focuses a control, then builds the request, which has its anchor before its first step. The
 * steps run on that one request, and each outcome is read back as a place,
 * node/control@start+length, or as the message shown. These offsets count a line break as two
 * characters, as the control's text does.
 */
#include "tests/search/ui/search_fixture.h"

#include "search/search_texts.h"

#include "tests/support/qt_printers.h"
#include "tests/framework/ui/tree_text.h"
#include <gtest/gtest.h>

using namespace quill;
using namespace quill::testing;

namespace {

// ---- the matcher ---------------------------------------------------------------------------

struct TMatchCase {
    const char* fText;
    const char* fSubject;
    // The order here is regex, then case, then whole word, while the matcher's constructor takes
    // case before regex, so Matches swaps the first two. Keep to this order when adding rows to
    // the table.
    bool fRegex, fMatchCase, fWholeWord;
    const char* fMatches; // "start+length" joined by ","
};

// Writes each hit as start+length. Both numbers count UTF-16 units of the QString, not bytes of
// the UTF-8 literal, so "É" has length 1. The callback returns true each time so that the walk
// goes on to the last hit.
QString Matches(const TMatchCase& c) {
    TSearchMatcher matcher(QString::fromUtf8(c.fText), c.fMatchCase, c.fRegex, c.fWholeWord);
    QStringList found;
    matcher.mForEachMatch(QString::fromUtf8(c.fSubject), [&](int s, int l) {
        found << QStringLiteral("%1+%2").arg(s).arg(l);
        return true;
    });
    return found.join(',');
}

// The rows fix the finer rules: hits do not overlap ("aa" in "aaa" gives only 0+2), an empty match
// counts at each position including the end, regex signs are plain text when the regex flag is
// off, and case folding and word bounds work beyond ASCII. In "Über übermut über" the word
// starting at 5 is passed over because more letters follow, leaving 0 and 13.
TEST(SearchMatcher, Table) {
    const TMatchCase cases[] = {
        {"aa", "aaa", false, false, false, "0+2"},
        {"a+", "baaac a", true, false, false, "1+3,6+1"},
        {"x*", "ab", true, false, false, "0+0,1+0,2+0"},
        {"(", "f(x) (", false, false, false, "1+1,5+1"},
        {"a.b", "a.b axb", false, false, false, "0+3"},
        {"É", "été É", false, false, false, "0+1,2+1,4+1"},
        {"É", "été É", false, true, false, "4+1"},
        {"über", "Über übermut über", false, false, true, "0+4,13+4"},
        {"(a", "(a", true, false, false, "error"},
    };
    for (const TMatchCase& c : cases) {
        SCOPED_TRACE(c.fText);
        // "error" is a marker and not a hit list: the row expects ERegexError. Matches both builds
        // the matcher and runs it, so the row holds whichever of the two throws.
        if (QString::fromUtf8(c.fMatches) == "error") {
            EXPECT_THROW(Matches(c), ERegexError);
        } else {
            EXPECT_EQ(Matches(c), QString::fromUtf8(c.fMatches));
        }
    }
}

// A surrogate without its partner is invalid UTF-16 but can still stand in a QString. It must
// count as one unit and neither stop the search nor shift later hits: the units are a, D800, a,
// DC00, so "a" is found at 0 and 2.
TEST(SearchMatcher, LoneSurrogatesAreText) {
    const QString subject = QStringLiteral("a") + QChar(0xD800) + QStringLiteral("a") + QChar(0xDC00);
    TSearchMatcher matcher(QStringLiteral("a"), false, false, false);
    QStringList found;
    matcher.mForEachMatch(subject, [&](int s, int) {
        found << QString::number(s);
        return true;
    });
    EXPECT_EQ(found.join(','), "0,2");
}

// The pattern matches empty before each character and at the end. The subject has three units, "a"
// and one pair at 1 and 2, so after the empty hit at 1 the walk must advance by two; a hit at 2
// would lie inside the character.
TEST(SearchMatcher, EmptyMatchesNeverSplitASurrogatePair) {
    QString subject = QStringLiteral("a");
    subject += QChar(0xD83D);
    subject += QChar(0xDE00);
    TSearchMatcher matcher(QStringLiteral("(?=.)|$"), true, true, false);
    QStringList starts;
    matcher.mForEachMatch(subject, [&](int s, int) {
        starts << QString::number(s);
        return true;
    });
    EXPECT_EQ(starts.join(','), "0,1,3");
}

// The control's text has CRLF where the other form has a single LF. In "ab\r\ncd\r\ne" the "c" is
// at 4, and at 3 once the first break shrinks to one character. LF offset 7 is the end of the
// text, two breaks further on in the control, hence 9; the end is a valid position too.
TEST(SearchOffsets, ControlAndLfPositionsAgree) {
    const QString control = QStringLiteral("ab\r\ncd\r\ne");
    EXPECT_EQ(mControlToLfOffset(control, 4), 3);
    EXPECT_EQ(mLfToControlOffset(control, 3), 4);
    EXPECT_EQ(mLfToControlOffset(control, 7), 9);
}

// ---- steps over shown outlines ---------------------------------------------------------------

class SearchEngineTest : public SearchFixture {
protected:
    // Sets all four fields in one transaction. An empty string is written like any other value, so
    // a test that passes "" for a field overwrites what was there.
    void mFill(TShown* yShown, int yKey, const char* yRef, const char* yWords, const char* ySummary, const char* yNotes) {
        mInTransaction([&] {
            TKey* k = mKey(yShown, yKey);
            k->pExternalReference->set_pValue(QString::fromUtf8(yRef));
            k->pKeyWords->set_pValue(QString::fromUtf8(yWords));
            k->pSummary->set_pValue(QString::fromUtf8(ySummary));
            k->pNotes->set_pValue(QString::fromUtf8(yNotes));
        });
    }
    // The places of successive steps.
    QStringList mSteps(TSearchPattern& yRequest, int yCount, bool yReverse = false) {
        QStringList places;
        for (int i = 0; i < yCount; ++i) {
            // Only the first step is a fresh one; the later ones continue the request. Calling
            // mSteps again on the same request therefore begins with a fresh step, so tests that
            // want to go on call mStep with true themselves.
            mStep(yRequest, i > 0, yReverse);
            // A message takes precedence over the place, because after a failed step the selection
            // may still show the previous hit. Expectations that repeat one message on successive
            // steps also rely on getting just the messages of the latest step.
            const QStringList messages = mMessages();
            places << (messages.isEmpty() ? mWhere() : messages.join('|'));
        }
        return places;
    }
};

// Each field of the first node holds one "z", so the result gives the order of the walk. The
// summary hit is at 6 and not 5 because the break after "line" takes two characters in the
// control; in the notes, "first" and its paragraph break likewise put the "z" at 7.
TEST_F(SearchEngineTest, FieldsAreWalkedInTheDisplayOrder) {
    TShown* s = mOpen({"z title", "other"});
    mFill(s, 0, "z ref", "z words", "line\nz sum", "{\\rtf1\\ansi first\\par z notes\\par}");
    mSelect(s, "top");
    auto request = mRequest("z", ssJustTheFile, false);
    EXPECT_EQ(mSteps(*request, 6),
              QStringList({"z title/qOutlineNodeTitleEdit@0+1", "z title/qOutlineNodeExternalReferenceEdit@0+1",
                           "z title/qOutlineNodeKeyWordsEdit@0+1", "z title/qOutlineNodeSummaryMemo@6+1",
                           "z title/qOutlineNodeNotesRichEdit@7+1", "Cannot find: \"z\""}));
}

// The title has hits at 0, 3 and 6. Going back from 5, the hit at 3 qualifies since it ends
// exactly at the cursor, while the one at 6 must not appear.
TEST_F(SearchEngineTest, BackwardStepsAndTheCursor) {
    TShown* s = mOpen({"ab ab ab"});
    mSelect(s, "ab ab ab");
    mFocus(s, "qOutlineNodeTitleEdit", 5);
    auto request = mRequest("ab", ssJustTheControl, false, false);
    // From the cursor at 5 the hit ending there comes first, never one after it.
    EXPECT_EQ(mSteps(*request, 3), QStringList({"ab ab ab/qOutlineNodeTitleEdit@3+2", "ab ab ab/qOutlineNodeTitleEdit@0+2",
                                                "Cannot find: \"ab\""}));
    // A forward step after a backward hit, then back again.
    mFocus(s, "qOutlineNodeTitleEdit", 0);
    auto forward = mRequest("ab", ssJustTheControl, false, true);
    EXPECT_EQ(mSteps(*forward, 2), QStringList({"ab ab ab/qOutlineNodeTitleEdit@0+2", "ab ab ab/qOutlineNodeTitleEdit@3+2"}));
    // The last argument reverses the request's own direction for this one step, so the forward
    // request goes from the hit at 3 back to the one at 0.
    mStep(*forward, true, true);
    EXPECT_EQ(mWhere(), "ab ab ab/qOutlineNodeTitleEdit@0+2");
}

// An empty hit leaves the cursor where it was, so a step that only looked from the cursor on would
// find the same hit for ever. For "abc" the hits are 0+0, 1+1, 2+0 and 3+0, and each must come
// exactly once in either direction.
TEST_F(SearchEngineTest, EmptyHitsArePassedBothWays) {
    TShown* s = mOpen({"abc"});
    mSelect(s, "abc");
    // "b?" matches empty before "a", "b" itself, empty before "c" and at the end.
    mFocus(s, "qOutlineNodeTitleEdit", 3);
    auto backward = mRequest("b?", ssJustTheControl, false, false, true);
    const QString title = "abc/qOutlineNodeTitleEdit@";
    EXPECT_EQ(mSteps(*backward, 5), QStringList({title + "3+0", title + "2+0", title + "1+1", title + "0+0",
                                                  "Cannot find: \"b?\""}));
    // Turning on an empty hit passes it too.
    mFocus(s, "qOutlineNodeTitleEdit", 0);
    auto forward = mRequest("b?", ssJustTheControl, false, true, true);
    EXPECT_EQ(mSteps(*forward, 3), QStringList({title + "0+0", title + "1+1", title + "2+0"}));
    mStep(*forward, true, true);
    EXPECT_EQ(mWhere(), title + "1+1");
    mStep(*forward, true, true);
    EXPECT_EQ(mWhere(), title + "0+0");
    mStep(*forward, true, false);
    EXPECT_EQ(mWhere(), title + "1+1");
}

// One row of the scope table. fPlaces needs exactly three entries, since it is compared with the
// result of three steps.
struct TScopeCase {
    TSearchScope fScope;
    bool fWrap;
    QStringList fPlaces;
};

class SearchScopeTest : public SearchEngineTest, public ::testing::WithParamInterface<TScopeCase> {};

// "x" in the titles of "x1" and "x3", the cursor in the title of "x3" after its "x".
TEST_P(SearchScopeTest, EachScopeWithAndWithoutWrapAround) {
    TShown* s = mOpen({"x1", "two", "x3"});
    mSelect(s, "x3");
    mFocus(s, "qOutlineNodeTitleEdit", 1);
    auto request = mRequest("x", GetParam().fScope, GetParam().fWrap);
    EXPECT_EQ(mSteps(*request, 3), GetParam().fPlaces);
}

// Which text ends a search follows the wrap flag in these tests, not whether something was found:
// with wrap-around it is the completion text even after no hit at all, without it "Cannot find"
// even after several hits.
const QString kDone = "Search completed. No more occurances of \"x\".";
const QString kNone = "Cannot find: \"x\"";

// The cursor stands behind the "x" of "x3", so without wrap-around nothing is left ahead in any of
// these scopes. With it, the file scope goes on to "x1", reaches "x3" last and stops on coming
// back to the start. Only one outline is open, so the scope over all open files gives the same
// places as the file scope.
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchScopeTest,
    ::testing::Values(TScopeCase{ssJustTheControl, false, {kNone, kNone, kNone}},
                      TScopeCase{ssJustTheControl, true, {"x3/qOutlineNodeTitleEdit@0+1", kDone, kDone}},
                      TScopeCase{ssJustTheNode, true, {"x3/qOutlineNodeTitleEdit@0+1", kDone, kDone}},
                      TScopeCase{ssJustTheFile, false, {kNone, kNone, kNone}},
                      TScopeCase{ssJustTheFile, true, {"x1/qOutlineNodeTitleEdit@0+1", "x3/qOutlineNodeTitleEdit@0+1", kDone}},
                      TScopeCase{ssAllOpenFiles, true, {"x1/qOutlineNodeTitleEdit@0+1", "x3/qOutlineNodeTitleEdit@0+1", kDone}}));

// With the focus in the tree there is no field position to start from. The wrapping search must
// still notice that it has been round the node once and end, rather than circle without a hit.
TEST_F(SearchEngineTest, NodeScopeFromTheTreeMakesOnePass) {
    TShown* s = mOpen({"a", "b"});
    mSelect(s, "a");
    s->fTree->SetFocus();
    auto request = mRequest("nowhere", ssJustTheNode, true);
    mStep(*request, false);
    EXPECT_EQ(mMessages(), QStringList({"Search completed. No more occurances of \"nowhere\"."}));
}

TEST_F(SearchEngineTest, HiddenNodesOnlyWhenAsked) {
    TShown* s = mOpen({"parent", "after"});
    mInTransaction([&] { mKey(s, 0)->mAddItem()->pTitle->set_pValue("hidden q"); });
    // Collapsing the parent is what hides the child; the last argument of the requests below
    // decides whether such nodes are searched. A hit in one must also be shown, as mWhere reads
    // its title at 7.
    mNode(s, "parent")->set_Expanded(false);
    mSelect(s, "top");
    s->fTree->SetFocus();
    auto visible = mRequest("q", ssJustTheFile, false, true, false, false, false);
    mStep(*visible, false);
    EXPECT_EQ(mMessages(), QStringList({"Cannot find: \"q\""}));
    auto all = mRequest("q", ssJustTheFile, false, true, false, false, true);
    mStep(*all, false);
    EXPECT_EQ(mWhere(), "hidden q/qOutlineNodeTitleEdit@7+1");
}

// Without a selected node there is no place to anchor the search, so it begins at an end of the
// outline, at "k1" when going forward. The backward search finds nothing and shows that the
// wrap-around still ends from such a start.
TEST_F(SearchEngineTest, NoSelectedNodeStartsAtAnEndAndEnds) {
    TShown* s = mOpen({"k1", "k2"});
    s->fTree->set_Selected(nullptr);
    auto request = mRequest("k", ssJustTheFile, true);
    EXPECT_EQ(mSteps(*request, 3), QStringList({"k1/qOutlineNodeTitleEdit@0+1", "k2/qOutlineNodeTitleEdit@0+1",
                                                "Search completed. No more occurances of \"k\"."}));
    s->fTree->set_Selected(nullptr);
    auto backward = mRequest("nothing", ssJustTheFile, true, false);
    mStep(*backward, false);
    EXPECT_EQ(mMessages(), QStringList({"Search completed. No more occurances of \"nothing\"."}));
}

TEST_F(SearchEngineTest, ADeletedNodeCountsAsMoved) {
    TShown* s = mOpen({"d1", "d2", "d3"});
    mSelect(s, "top");
    auto request = mRequest("d", ssJustTheFile, true);
    mStep(*request, false);
    ASSERT_EQ(mWhere(), "d1/qOutlineNodeTitleEdit@0+1");
    // Removes the node that holds the request's last hit. The continued step must not rely on that
    // place any more: it starts from the present selection and finds "d2", without a completion
    // message.
    mInTransaction([&] { s->fRoot->pKey->Delete(0); });
    mSelect(s, "d2");
    s->fTree->SetFocus();
    mStep(*request, true);
    EXPECT_EQ(mWhere(), "d2/qOutlineNodeTitleEdit@0+1");
    EXPECT_TRUE(mMessages().isEmpty());
}

// Breaks of two characters put the summary hits at 0, 3 and 6 and the notes hits at 0 and 3. The
// search starts at the very first hit, so after wrapping it must recognise that position again and
// not report the hit twice.
TEST_F(SearchEngineTest, MultiLineFieldsEndInCompletion) {
    TShown* s = mOpen({"m"});
    mFill(s, 0, "", "", "w\nw\nw", "{\\rtf1\\ansi w\\par w\\par}");
    mSelect(s, "m");
    mFocus(s, "qOutlineNodeSummaryMemo", 0);
    auto request = mRequest("w", ssJustTheNode, true);
    EXPECT_EQ(mSteps(*request, 6),
              QStringList({"m/qOutlineNodeSummaryMemo@0+1", "m/qOutlineNodeSummaryMemo@3+1", "m/qOutlineNodeSummaryMemo@6+1",
                           "m/qOutlineNodeNotesRichEdit@0+1", "m/qOutlineNodeNotesRichEdit@3+1",
                           "Search completed. No more occurances of \"w\"."}));
}

// Hits are found in text derived from the stored notes but selected by offset in the control, so
// the two texts must agree character for character. The samples cover places where they could
// drift apart: pictures, bullets, table cells, trailing empty paragraphs, special breaks, plain
// text and an empty note.
TEST_F(SearchEngineTest, NotesAreSearchedAsTheirControlShowsThem) {
    const char* const picture = "{\\pict\\pngblip\\picw1\\pich1 89504e47}";
    const QString notes[] = {
        QString("{\\rtf1\\ansi %1 word %1%1 end\\par}").arg(picture),
        QString("{\\rtf1\\ansi %1\\par}").arg(picture),
        "{\\rtf1\\ansi{\\pntext\\'B7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'B7}}\\fi-360\\li720 one\\par two\\par}",
        "{\\rtf1\\ansi\\trowd\\cellx1000\\cellx2000 a\\cell b\\cell\\row after\\par}",
        "{\\rtf1\\ansi text\\par\\par\\par}",
        "{\\rtf1\\ansi text\\par\\par last}",
        "{\\rtf1\\ansi one\\line two\\tab three\\par a\\~b\\u8232?c\\par}",
        "{\\rtf1\\ansi \\par \\par}",
        "plain\r\ntext\r\n",
        "",
    };
    TShown* s = mOpen({"n"});
    for (const QString& value : notes) {
        SCOPED_TRACE(value.toStdString());
        mInTransaction([&] { mKey(s, 0)->pNotes->set_pValue(value); });
        // Leaves the node and comes back, so that the selection changes after each new value
        // before the control's text is read.
        mSelect(s, "top");
        mSelect(s, "n");
        mFocus(s, "qOutlineNodeNotesRichEdit", 0);
        TLocationMode mode = lmUnknown;
        QString shown, searched;
        int start = 0, length = 0;
        TEC_DLink* link = TOutlineLocation::mFindFocusedFieldInfo(s->fTree->Selected(), s->fPages, mode, shown, start, length);
        ASSERT_EQ(mode, lmProperty);
        ASSERT_TRUE(mFieldTextOfLink(link, searched));
        EXPECT_EQ(searched, shown);
    }
}

// The picture takes one position in the text: picture at 0, space at 1, then "w" at 2 and 5. The
// empty paragraphs at the end must not keep the search from leaving the notes and completing.
TEST_F(SearchEngineTest, NotesHitsBesidePicturesAndBeforeEmptyLinesStepOn) {
    TShown* s = mOpen({"w"});
    mFill(s, 0, "", "", "", "{\\rtf1\\ansi {\\pict\\pngblip 89504e47} w, w\\par\\par\\par}");
    mSelect(s, "w");
    mFocus(s, "qOutlineNodeTitleEdit", 0);
    auto request = mRequest("w", ssJustTheNode, true);
    EXPECT_EQ(mSteps(*request, 4), QStringList({"w/qOutlineNodeTitleEdit@0+1", "w/qOutlineNodeNotesRichEdit@2+1",
                                                "w/qOutlineNodeNotesRichEdit@5+1",
                                                "Search completed. No more occurances of \"w\"."}));
}

// The first search has already been through this note while it was empty. Text remembered from
// that pass must not be used once the value has changed, or the second request would miss the word
// at 2.
TEST_F(SearchEngineTest, AnEditedNoteIsFoundAtOnce) {
    TShown* s = mOpen({"n"});
    mSelect(s, "n");
    s->fTree->SetFocus();
    auto request = mRequest("fresh", ssJustTheFile, false);
    mStep(*request, false);
    EXPECT_EQ(mMessages(), QStringList({"Cannot find: \"fresh\""}));
    mInTransaction([&] { mKey(s, 0)->pNotes->set_pValue("{\\rtf1\\ansi a fresh note\\par}"); });
    mSelect(s, "n");
    s->fTree->SetFocus();
    auto again = mRequest("fresh", ssJustTheFile, false);
    mStep(*again, false);
    EXPECT_EQ(mWhere(), "n/qOutlineNodeNotesRichEdit@2+5");
}

// The title "t" and the root's title both contain the text, yet only the control named in the list
// may give a hit. The list is moved into the request, so names is null afterwards.
TEST_F(SearchEngineTest, NameListLeavesOtherFieldsAndTheRootAlone) {
    TShown* s = mOpen({"t"});
    mFill(s, 0, "", "t", "", "");
    mInTransaction([&] { s->fRoot->pRootTitle->set_pValue("t root"); });
    mSelect(s, "Root");
    s->fTree->SetFocus();
    auto names = std::make_unique<QStringList>(QStringList{"qOutlineNodeKeyWordsEdit"});
    auto request = mRequest("t", ssJustTheFile, true, true, false, false, true, std::move(names));
    EXPECT_EQ(mSteps(*request, 2), QStringList({"t/qOutlineNodeKeyWordsEdit@0+1",
                                                "Search completed. No more occurances of \"t\"."}));
}

// The pattern error appears at the first step, not when the request is built. The exception must
// leave the request with a current location and must not leave an override cursor behind, which
// would stay on for the whole application.
TEST_F(SearchEngineTest, ABadPatternRaisesAndKeepsTheRequest) {
    TShown* s = mOpen({"r"});
    mSelect(s, "r");
    auto request = mRequest("(r", ssJustTheFile, false, true, true);
    EXPECT_THROW(mStep(*request, false), ERegexError);
    EXPECT_NE(request->pCurrentLocation(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(SearchEngineTest, RegexHitsSelectTheirOwnLength) {
    TShown* s = mOpen({"aa b aaa"});
    mSelect(s, "aa b aaa");
    mFocus(s, "qOutlineNodeTitleEdit", 0);
    auto request = mRequest("a+", ssJustTheControl, true, true, true);
    EXPECT_EQ(mSteps(*request, 3), QStringList({"aa b aaa/qOutlineNodeTitleEdit@0+2", "aa b aaa/qOutlineNodeTitleEdit@5+3",
                                                "Search completed. No more occurances of \"a+\"."}));
    // Reverses after the completion message. The step starts from the hit at 5, still the current
    // place, and finds the one at 0 with its own length of 2 rather than 3.
    mStep(*request, true, true);
    EXPECT_EQ(mWhere(), "aa b aaa/qOutlineNodeTitleEdit@0+2");
}

// ---- across outlines -----------------------------------------------------------------------

TEST_F(SearchEngineTest, ThreeOutlinesCrossedBothWays) {
    TShown* first = mOpen({"h one"});
    TShown* second = mOpen({"none"});
    TShown* third = mOpen({"h 3"});
    mSelect(first, "top");
    first->fTree->SetFocus();
    auto request = mRequest("h", ssAllOpenFiles, false);
    EXPECT_EQ(mSteps(*request, 3), QStringList({"h one/qOutlineNodeTitleEdit@0+1", "h 3/qOutlineNodeTitleEdit@0+1",
                                                "Cannot find: \"h\""}));
    EXPECT_EQ(fActive, third);
    mActivateOutline(first);
    mSelect(first, "top");
    first->fTree->SetFocus();
    auto back = mRequest("h", ssAllOpenFiles, true, false);
    EXPECT_EQ(mSteps(*back, 2), QStringList({"h 3/qOutlineNodeTitleEdit@0+1", "h one/qOutlineNodeTitleEdit@0+1"}));
    EXPECT_EQ(fActive, first);
    mStep(*back, true);
    EXPECT_EQ(mMessages(), QStringList({"Search completed. No more occurances of \"h\"."}));
    // The searches and the test itself move between the first and third outlines four times. The
    // check is a lower bound, so further activations do not break it.
    EXPECT_GE(fActivations, 4);
    (void)second;
}

// The text "ref" inside the command starts at 13, and the anchor at 14 lies just past that start.
// The command's own text is therefore not the first hit: the search runs on, wraps to the title,
// and reaches 13 only at the end of the round.
TEST_F(SearchEngineTest, AReferenceSearchStartsInsideTheCommand) {
    TShown* s = mOpen({"ref"});
    mFill(s, 0, "[Search:0000:ref]", "", "", "");
    mSelect(s, "ref");
    s->fTree->SetFocus();
    auto request = TMultiSearchPattern::Create(this, nullptr, "ref", true, false, false, true, true, false,
                                               ssJustTheFile, nullptr, s->fTree, s->fPages, true);
    EXPECT_EQ(request->pAnchorLocation()->pOffset(), 14);
    EXPECT_EQ(mSteps(*request, 3), QStringList({"ref/qOutlineNodeTitleEdit@0+3",
                                                "ref/qOutlineNodeExternalReferenceEdit@13+3",
                                                "Search completed. No more occurances of \"ref\"."}));
}

} // namespace
