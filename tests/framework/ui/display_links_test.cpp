// Display links over the test model in an offscreen window: the tree and the field
// pages they build, the two-way binding of edit controls, edit states, view state taken
// from a loaded document and the tree following changes of the model.

#include "tests/framework/ui/display_fixture.h"

#include "framework/objects/manager.h"
#include "platform/vcl/containers.h"
#include "platform/rtf/rtf.h"
#include "platform/vcl/custom_hint.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QTextEdit>
#include <QUrl>
#include <QTest>
#include <gtest/gtest.h>

namespace quill::testing {
namespace {

using namespace vcl;

// Drives the links as a user or the model would, by selecting, typing, hovering or changing
// objects, and compares tree, controls and properties afterwards. The display tests share a small
// model: the root holds a list and the node top, top holds A and B, and A holds A1, each node with
// a payload. mShow builds the links from it, so handlers, form controls, view state and harness
// switches that the links are to pick up must be in place before that call. The property tests
// skip the tree and bind one value to a control on a panel.
TEST_F(DisplayLinksTest, TreeHasOneNodePerObjectLinkAndPagesPerKind) {
    mShow();
    ASSERT_EQ(fTree->Items().TopLevelCount(), 1);
    TTreeNode* root = fTree->Items().GetFirstNode();
    EXPECT_EQ(mChildTexts(root), QStringList({"TTestList", "top"}));
    EXPECT_EQ(mChildTexts(mNode("top")), QStringList({"payload", "A", "B"}));
    EXPECT_EQ(mChildTexts(mNode("A")), QStringList({"payload", "A1"}));
    // One page per kind of object, tabs hidden; one edit field per kind of string property.
    EXPECT_EQ(fPages->PageCount(), 4);
    for (int i = 0; i < fPages->PageCount(); ++i) EXPECT_FALSE(fPages->Pages(i)->TabVisible());
    ASSERT_NE(mEdit("TTestNodeText"), nullptr);
    EXPECT_EQ(mEdit("TTestNodeText")->Hint(), "The text");
    EXPECT_NE(fTree->PopupMenu(), nullptr);
}

TEST_F(DisplayLinksTest, SelectionBindsTheFieldAndBringsItsPageForward) {
    mShow();
    fTree->set_Selected(mNode("A"));
    // Links of the same kind share this control, so the pointer taken here stays valid when B is
    // selected and shows B's text then.
    TEdit* edit = mEdit("TTestNodeText");
    EXPECT_EQ(edit->Text(), "A");
    // The edit sits in a container on the page, so the sheet is searched for from the edit's
    // parent.
    EXPECT_EQ(fPages->ActivePage(), TVRNManager::mFindTabSheet(edit->Parent()));
    fTree->set_Selected(mNode("payload"));
    EXPECT_EQ(mEdit("TTestItemText")->Text(), "");
    EXPECT_EQ(fPages->ActivePage(), TVRNManager::mFindTabSheet(mEdit("TTestItemText")->Parent()));
    // The field follows the selected node of the same kind.
    fTree->set_Selected(mNode("B"));
    EXPECT_EQ(edit->Text(), "B");
}

TEST_F(DisplayLinksTest, TypingChangesThePropertyInOneTransactionAndTheSameTextInNone) {
    mShow();
    fTree->set_Selected(mNode("A"));
    // The counter is called once for each publication of the title, which makes an extra write
    // visible even when it stores the same text.
    TCounter counter;
    fA->pTitle()->pPlug()->mAddToPublish(Method<&TCounter::mPublished>(&counter));
    TEdit* edit = mEdit("TTestNodeText");
    mType(edit, "Z");
    EXPECT_EQ(fA->pTitle()->pValue(), "Z");
    EXPECT_EQ(counter.fCount, 1);
    EXPECT_EQ(mNode("Z"), fTree->Selected()) << "the node text follows the publication";
    edit->set_Text("Z");
    mType(edit, "Z");
    // The title already holds Z, so typing it again starts no transaction and the count stays at
    // 1.
    EXPECT_EQ(counter.fCount, 1);
    // The title outlives this local counter, so the subscription must end before the counter does.
    fA->pTitle()->pPlug()->mRemoveFromPublish(Method<&TCounter::mPublished>(&counter));
}

TEST_F(DisplayLinksTest, TwoLinksShareOneControlAndOnlyTheActiveOneWrites) {
    mShow();
    fTree->set_Selected(mNode("A"));
    // Both links have now been bound to the one edit. If A's link stayed active, the typed text
    // would reach A as well as B.
    fTree->set_Selected(mNode("B"));
    mType(mEdit("TTestNodeText"), "C");
    EXPECT_EQ(fB->pTitle()->pValue(), "C");
    EXPECT_EQ(fA->pTitle()->pValue(), "A");
}

TEST_F(DisplayLinksTest, AFormControlKeepsItsHandlerWhichRunsFirst) {
    // The form's own page and edit, with a handler of its own.
    auto* sheet = Create<TTabSheet>(fForm.get());
    // The names of the box and the edit are what the links look for, so both must exist before
    // mShow for the links to use them instead of creating their own.
    sheet->set_PageControl(fPages);
    auto* box = Create<TScrollBox>(fForm.get());
    box->set_Name("PageTTestNode");
    box->set_Parent(sheet);
    auto* edit = Create<TEdit>(fForm.get());
    edit->set_Name("TTestNodeText");
    edit->set_Parent(box);
    struct TFormHandler {
        TTestNode* fNode;
        QStringList fSeen;
        // Reads the title at the moment of the call: an A in the list proves that the handler ran
        // before the link wrote Q.
        void mOnChange(TObject*) { fSeen << fNode->pTitle()->pValue(); }
    } form{fA, {}};
    edit->set_OnChange(Method<&TFormHandler::mOnChange>(&form));
    mShow();
    // The links mark a control they have taken over in its Tag, also when the form created it.
    EXPECT_NE(edit->Tag(), 0);
    fTree->set_Selected(mNode("A"));
    mType(edit, "Q");
    EXPECT_EQ(form.fSeen, QStringList({"A"})) << "run before the value is written";
    EXPECT_EQ(fA->pTitle()->pValue(), "Q");
}

TEST_F(DisplayLinksTest, APublicationRefreshesTheControlWithoutAWriteBack) {
    mShow();
    fTree->set_Selected(mNode("A"));
    TCounter counter;
    fA->pTitle()->pPlug()->mAddToPublish(Method<&TCounter::mPublished>(&counter));
    fA->pTitle()->set_pValue("from the model");
    EXPECT_EQ(mEdit("TTestNodeText")->Text(), "from the model");
    // Setting the text of the edit also raises its change event. A count of 1 shows that the link
    // did not take its own refresh for typing and publish again.
    EXPECT_EQ(counter.fCount, 1);
    EXPECT_EQ(fA->pTitle()->pValue(), "from the model");
    fA->pTitle()->pPlug()->mRemoveFromPublish(Method<&TCounter::mPublished>(&counter));
}

TEST_F(DisplayLinksTest, ExpandingAndSelectingChangeOnlyTheSecondaryFile) {
    mShow();
    TEE_Plug* rootPlug = fRoot->pPlug();
    // Both flags are cleared after the build, so what is set later comes from selecting and
    // expanding alone. A is the primary file and B the secondary one.
    rootPlug->mSetReady(nmPersistA, false);
    rootPlug->mSetReady(nmPersistB, false);
    fTree->set_Selected(mNode("A"));
    mNode("A")->set_Expanded(true);
    EXPECT_TRUE(TEC_DLink::mGetDLinkFromTreeNodeC(mNode("A"))->pTreeNodeIsExpanded());
    EXPECT_TRUE(TEC_DLink::mGetDLinkFromTreeNodeC(mNode("A"))->pTreeNodeIsSelected());
    EXPECT_EQ(gLastExpandedTreeNode, mNode("A"));
    EXPECT_FALSE(rootPlug->mIsReady(nmPersistA));
    EXPECT_TRUE(rootPlug->mIsReady(nmPersistB));
    mNode("A")->set_Expanded(false);
    EXPECT_FALSE(TEC_DLink::mGetDLinkFromTreeNodeC(mNode("A"))->pTreeNodeIsExpanded());
}

TEST_F(DisplayLinksTest, LoadedViewStateExpandsSelectsAndSetsTheLayout) {
    // The items stand in for a loaded document and must be added before mShow, which reads them
    // while it builds the links.
    auto add = [](TEX_Foundation* yObject, const char* yName, const char* yValue) {
        yObject->mHarnessExportList().Add({yName, yValue, pmSecondary});
    };
    add(fA, "de-MainDisplay-", "true");
    add(fA, "SEL-DE-MainDisplay-", "true");
    add(fA, "OM-DE-MainDisplay-", "3");
    add(fRoot.get(), "SBPH--MainDisplay-", "17");
    add(fRoot.get(), "SBPV--MainDisplay-", "x");
    // Each field is read by itself: the unknown word falls back to tpoTop, 10 is the top height, x
    // leaves the left width at -1, 30 is the bottom height, and the missing right width stays at
    // -1.
    add(fRoot.get(), "TPOI--MainDisplay-", "sideways 10 x 30");
    TEC_DLink* top = mShow();
    EXPECT_TRUE(mNode("A")->Expanded());
    EXPECT_EQ(fTree->Selected(), mNode("A"));
    EXPECT_EQ(TEC_DLink::mGetDLinkFromTreeNodeC(mNode("A"))->pNodeColorStyleOverride(), 3);
    EXPECT_EQ(top->pTreeViewHorizontalScrollBarOffset(), 17);
    // The x given as offset is no number, so the offset stays at 0.
    EXPECT_EQ(top->pTreeViewVerticalScrollBarOffset(), 0);
    EXPECT_EQ(top->pTreeViewToPageControlOrientation(), tpoTop);
    EXPECT_EQ(top->pTopHeight(), 10);
    EXPECT_EQ(top->pLeftWidth(), -1);
    EXPECT_EQ(top->pBottomHeight(), 30);
    EXPECT_EQ(top->pRightWidth(), -1);
    // A selection taken from the document binds the field just as a click would.
    EXPECT_EQ(mEdit("TTestNodeText")->Text(), "A");
}

TEST_F(DisplayLinksTest, TreeFollowsInsertsDeletesMovesAndRelocations) {
    mShow();
    TTestNode* top = fRoot->pTop();
    fTree->set_Selected(mNode("A"));
    mNode("top")->set_Expanded(true);
    // Index 1 counts the items of top, which do not include the payload, so the new node lands
    // between A and B.
    top->mInsertItem(1);
    static_cast<TTestNode*>(top->GetpItem(1))->pTitle()->set_pValue("N");
    EXPECT_EQ(mChildTexts(mNode("top")), QStringList({"payload", "A", "N", "B"}));
    // A goes from the first place to the last: A, N, B becomes N, B, A.
    top->Move(0, 2);
    EXPECT_EQ(mChildTexts(mNode("top")), QStringList({"payload", "N", "B", "A"}));
    EXPECT_EQ(fTree->Selected(), mNode("A")) << "a move keeps the selection";
    EXPECT_TRUE(mNode("top")->Expanded());
    // B leaves top and becomes the first item of A, ahead of A1, so the tree has to move a node
    // between parents.
    top->mRearrange(fB, fA, top->mFindIndex(fB), top->mFindIndex(fA), 0);
    EXPECT_EQ(mChildTexts(mNode("A")), QStringList({"payload", "B", "A1"}));
    // Item 0 is now N, since A went to the end and B moved away.
    top->Remove(top->GetpItem(0));
    EXPECT_EQ(mChildTexts(mNode("top")), QStringList({"payload", "A"}));
    // Rolled back: an insertion leaves no node, a deletion brings none back twice.
    mInTransaction([&] {
        top->mInsertItem(0);
        fA->Remove(fA1);
        // Refusing the commit undoes both changes, without an exception. The tree must drop the
        // node of the insertion and show A1 exactly once.
        gVRNManager->set_pOKToCommit(false);
    });
    EXPECT_EQ(mChildTexts(mNode("top")), QStringList({"payload", "A"}));
    EXPECT_EQ(mChildTexts(mNode("A")), QStringList({"payload", "B", "A1"}));
    // The total also catches a node left over in a branch that the text comparisons do not look
    // at.
    EXPECT_EQ(fTree->Items().Count(), 2 + 2 + 2 + 2 + 2) << "root, list, top, A, B, A1 with payloads";
}

TEST_F(DisplayLinksTest, LockBoxStartsDisabledAndEnablesTheField) {
    // Set before mShow, because whether a lock box is made is decided when the field is built.
    TTestDisplayHarness::sCanLock = true;
    mShow();
    fTree->set_Selected(mNode("A"));
    TEdit* edit = mEdit("TTestNodeText");
    auto* link = TEC_DLink::mGetDLinkFromTreeNodeC(mNode("A"));
    // The link of the tree node holds the links of its fields as children; the first one belongs
    // to the title.
    auto* field = static_cast<TEC_DLink*>(link->mChild(0));
    ASSERT_NE(field->pEP_CustomEdit(), nullptr);
    ASSERT_NE(field->pEP_CustomEdit()->pLockBox(), nullptr);
    EXPECT_EQ(field->pEditState(), esDisabled);
    EXPECT_TRUE(edit->ReadOnly());
    EXPECT_EQ(edit->BorderStyle(), bsNone);
    // Clicks the Qt widget itself, so the change takes the same way as a user's click.
    static_cast<QCheckBox*>(field->pEP_CustomEdit()->pLockBox()->Widget())->click();
    EXPECT_EQ(field->pEditState(), esEnabled);
    EXPECT_FALSE(edit->ReadOnly());
    EXPECT_EQ(edit->BorderStyle(), bsSingle);
}

TEST_F(DisplayLinksTest, NonEditableFieldIsReadOnlyWithTheParentsColour) {
    TTestDisplayHarness::sCanEdit = false;
    mShow();
    TEdit* edit = mEdit("TTestNodeText");
    EXPECT_TRUE(edit->ReadOnly());
    // The control is read-only but not disabled, so its text can still be selected and copied.
    EXPECT_TRUE(edit->Enabled());
    EXPECT_TRUE(edit->ParentColor());
    EXPECT_EQ(edit->BorderStyle(), bsNone);
}

TEST_F(DisplayLinksTest, ReleasingTheViewRestoresTheFormsHandlersAndPopupMenu) {
    struct TFormHandler {
        int fChanges = 0;
        void mOnChange(TObject*, TTreeNode*) { ++fChanges; }
    } form;
    // The handler is set before mShow, so that the link finds it, keeps it and calls it after its
    // own.
    fTree->set_OnChange(Method<&TFormHandler::mOnChange>(&form));
    TEC_DLink* top = mShow();
    fTree->set_Selected(mNode("A"));
    EXPECT_EQ(form.fChanges, 1) << "the form's handler is called after the link's";
    // Giving up the view must undo what taking it over did: the nodes go, the popup menu made by
    // the links is removed, and the form's handler is back in place.
    top->set_pTreeView(nullptr);
    EXPECT_EQ(fTree->Items().Count(), 0);
    EXPECT_EQ(fTree->PopupMenu(), nullptr);
    EXPECT_EQ(fTree->OnChange(), Method<&TFormHandler::mOnChange>(&form));
    // A popup menu of the form stays.
    auto* menu = Create<TPopupMenu>(fForm.get());
    fTree->set_PopupMenu(menu);
    top->set_pTreeView(fTree);
    top->set_pTreeView(nullptr);
    EXPECT_EQ(fTree->PopupMenu(), menu);
}

TEST_F(DisplayLinksTest, HoverSetsTheHintAndShowsItShaped) {
    auto* hint = Create<TCustomHint>(fForm.get());
    fTree->set_CustomHint(hint);
    gVRNManager->set_pShowSubTitles(true);
    mShow();
    // Expands all levels, since A lies two below the root and needs a visible row for its
    // rectangle.
    fTree->Items().GetFirstNode()->Expand(true);
    TTreeNode* a = mNode("A");
    const QRect r = a->DisplayRect(true);
    // Calls the handler that the links installed on the view, with a point in the middle of A's
    // text, so no real mouse is needed.
    fTree->OnMouseMove()(fTree, {}, r.center().x(), r.center().y());
    EXPECT_EQ(fTree->Hint(), "About A");
    EXPECT_TRUE(hint->Showing());
    EXPECT_EQ(hint->Title(), "About A");
    // The view remembers the node its hint belongs to. Deleting that node must take the hint down,
    // or it would go on pointing to a node that no longer exists.
    a->Delete();
    EXPECT_FALSE(hint->Showing()) << "the remembered node went";
}

// A node of the view without a link of its own is still the node under the mouse; it
// has no hint, so the hint of the node before goes and none is shown.
TEST_F(DisplayLinksTest, HoverKeepsANodeWithoutALinkAndShowsNoHint) {
    auto* hint = Create<TCustomHint>(fForm.get());
    fTree->set_CustomHint(hint);
    gVRNManager->set_pShowSubTitles(true);
    TEC_DLink* top = mShow();
    // Added to the view directly, past the links, so no link belongs to it.
    TTreeNode* plain = fTree->Items().AddChild(fTree->Items().GetFirstNode(), "plain");
    fTree->Items().GetFirstNode()->Expand(true);
    const auto hover = [&](TTreeNode* yNode) {
        const QRect r = yNode->DisplayRect(true);
        fTree->OnMouseMove()(fTree, {}, r.center().x(), r.center().y());
    };
    // A's hint has to be showing first, or its disappearance over the plain node would prove
    // nothing.
    hover(mNode("A"));
    ASSERT_TRUE(hint->Showing());
    hover(plain);
    EXPECT_EQ(top->pTreeNodeUnderMouse(), plain);
    EXPECT_FALSE(hint->Showing());
    EXPECT_EQ(fTree->Hint(), "");
    fTree->OnMouseLeave()(fTree);
    EXPECT_EQ(top->pTreeNodeUnderMouse(), nullptr);
}

TEST(ShapeHintText, WrapsAtBlanksAndHyphensOutsideQuotes) {
    const QString line17 = QStringList(17, "word").join(' '); // 84 columns; 18 words are 89
    const QString quoted = "\"" + QString("q ").repeated(50) + "\"";
    // The limits are 5 lines of 88 columns. A break replaces the blank but keeps the hyphen at the
    // line's end. A word or quoted part longer than the limit stays whole on a line of its own.
    // With 87 columns of c, the blank and d would make 89, so d wraps. Text beyond the fifth line
    // is cut and marked with dots, while empty lines at the end are dropped without a mark.
    const struct {
        QString fText;
        QStringList fLines;
    } cases[] = {
        {QString("word ").repeated(100), {line17, line17, line17, line17, line17 + " ..."}},
        {"  " + QString("a").repeated(100) + " b", {"  " + QString("a").repeated(100), "b"}},
        {"x " + QString("a").repeated(100), {"x", QString("a").repeated(100)}},
        {QString("a").repeated(80) + "-" + QString("b").repeated(20), {QString("a").repeated(80) + "-", QString("b").repeated(20)}},
        {QString("c").repeated(87) + " d", {QString("c").repeated(87), "d"}},
        {QString("c").repeated(88) + " d", {QString("c").repeated(88), "d"}},
        {"say " + quoted + " end", {"say", quoted, "end"}},
        {"one\r\ntwo\r\n\r\n", {"one", "two"}},
        {"tab\there", {"tab here"}},
        {"1\r\n2\r\n3\r\n4\r\n5\r\n6", {"1", "2", "3", "4", "5 ..."}},
    };
    for (const auto& c : cases) {
        int longest = 0;
        const QString shaped = TEC_DLink::mShapeHintText(c.fText, 5, 88, longest);
        EXPECT_EQ(shaped.split("\r\n"), c.fLines) << c.fText.toStdString();
        int expected = 0;
        // The reported length includes the dots: the first case ends in a line of 84 + 4 = 88
        // columns, still within the limit.
        for (const QString& line : c.fLines) expected = std::max(expected, int(line.size()));
        EXPECT_EQ(longest, expected) << c.fText.toStdString();
    }
}

// A hint whose longest line has 66 columns is the title, one of 67 the description; with
// the option off no hint shows, but the view's hint text still follows the mouse.
TEST_F(DisplayLinksTest, HoverHintTitleOrDescriptionAndTheOption) {
    auto* hint = Create<TCustomHint>(fForm.get());
    fTree->set_CustomHint(hint);
    mShow();
    fTree->Items().GetFirstNode()->Expand(true);
    // The prefix "About " adds 6 columns, so titles of 60 and 61 give hints of 66 and 67, one on
    // either side of the limit.
    const struct {
        int fTitleLength;
        bool fShowSubTitles, fInTitle;
    } cases[] = {{60, true, true}, {61, true, false}, {60, false, false}};
    for (const auto& c : cases) {
        gVRNManager->set_pShowSubTitles(c.fShowSubTitles);
        const QString title(c.fTitleLength, 'x');
        fA->pTitle()->set_pValue(title);
        // Leaving the view makes it forget the node under the mouse. Without this the next move
        // would stay on the same node A and would not set up its hint again.
        fTree->OnMouseLeave()(fTree);
        // The node is looked up by its new title, and its rectangle is taken afresh because the
        // width follows the text.
        const QRect r = mNode(title)->DisplayRect(true);
        fTree->OnMouseMove()(fTree, {}, r.center().x(), r.center().y());
        const QString text = "About " + title;
        EXPECT_EQ(fTree->Hint(), text);
        EXPECT_EQ(hint->Showing(), c.fShowSubTitles);
        if (!c.fShowSubTitles) continue;
        EXPECT_EQ(hint->Title(), c.fInTitle ? text : QString());
        EXPECT_EQ(hint->Description(), c.fInTitle ? QString() : text);
    }
}

TEST_F(DisplayLinksTest, FieldPageIsCreatedOnce) {
    TWinControl* first = TVRNManager::mAddTabSheetAsNecessary(fPages, "Fields", "Header");
    // Names are compared without regard to case, so this finds the page made above instead of
    // adding a second one.
    TWinControl* second = TVRNManager::mAddTabSheetAsNecessary(fPages, "fields", "Header");
    EXPECT_EQ(first, second);
    EXPECT_EQ(fPages->PageCount(), 1);
    EXPECT_FALSE(fPages->Pages(0)->TabVisible());
    EXPECT_EQ(TVRNManager::mFindWinControlInPages(fPages, "FIELDS"), first);
    // Without a page control there is nowhere to put a page, and the result is null rather than an
    // error.
    EXPECT_EQ(TVRNManager::mAddTabSheetAsNecessary(nullptr, "Fields", ""), nullptr);
}

TEST_F(DisplayLinksTest, BlankNodeTextShowsAsBlankMarker) {
    fA->pTitle()->set_pValue("  ");
    mShow();
    // The node is reached by position, as its text is not the title: item 1 of the root is top,
    // after the list, and item 1 of top is A, after the payload.
    auto* link = TEC_DLink::mGetDLinkFromTreeNodeC(fTree->Items().GetFirstNode()->Item(1)->Item(1));
    EXPECT_EQ(link->mDisplayName(), "<blank>");
}

} // namespace
} // namespace quill::testing

namespace quill::testing {
namespace {

using namespace vcl;

// One property shown alone on a panel through a leaf of the given display class; each
// test frees the bracket before its property goes.
class PropertyFieldTest : public ManagerFixture {
protected:
    // Builds what a field needs in the order of dependence: the bracket on the property's plug,
    // the link inside it, the control on the panel, and last the selection that ties the value to
    // the control. The property is only referenced, so it must live until the bracket is freed.
    template <class L, class P> L* mBind(P& yProperty, const QString& yName) {
        fBracket = std::make_unique<TEC_Bracket>(yProperty.pPlug());
        // After the family come the flags for editing and locking, here editable without a lock
        // box. The two zeros are the width and height rules, where 0 asks for none. The same
        // settings are passed again when the control is built.
        THLinkDNAForDisplay recipe(&TEC_DLink::StaticClass(), {}, kFamily, true, false, false, false,
                                   true, 0, 0, DisplayClassOf<L>(), &yProperty);
        auto* link = static_cast<L*>(recipe.mBuildLink(&yProperty, fBracket.get(), false, false, false,
                                                       nullptr, -1));
        link->mBuildEditControl(gWinContainerList, &fPanel, yName, "Label", "Hint", true, false, 0, 0);
        mInTransaction([&] { link->mSelectThisObject(true); });
        return link;
    }
    // Declared before the bracket and so destroyed after it: the links go while the panel that
    // carries their controls still exists.
    TPanel fPanel;
    std::unique_ptr<TEC_Bracket> fBracket;
};

TEST_F(PropertyFieldTest, RichTextIsWrittenOnlyAfterAnEditAndBlankIsEmpty) {
    const QString stored = QStringLiteral("{\\rtf1\\ansi {\\b bold} text\\par}");
    TEP_richedit note(kValueSocket, stored);
    auto* link = mBind<TEC_DLink_TRichEdit_RichEdit>(note, "Notes");
    TRichEdit* edit = link->pRichEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->Text().trimmed(), "bold text");
    // Compared with the exact stored text, since an editor may write the same document in other
    // RTF.
    EXPECT_EQ(note.pValue(), stored) << "showing the value does not rewrite it";
    edit->Editor()->selectAll();
    // A real key press on the editor counts as an edit, and only after that may the stored text be
    // replaced.
    QTest::keyClick(edit->Editor(), Qt::Key_Delete);
    EXPECT_EQ(note.pValue(), QString()) << "a blank document is stored as the empty text";
    // A picture without text is not blank.
    EXPECT_FALSE(rtf::IsBlank(QStringLiteral("{\\rtf1{\\pict\\pngblip 89504e47}}")));
    // The property is local to the test and goes before the fixture's members do, so the bracket
    // must be freed here.
    fBracket.reset();
}

// A picture put into an empty note is stored, and deleting it empties the note again.
TEST_F(PropertyFieldTest, PictureOnlyNoteIsStoredAndCleared) {
    TEP_richedit note(kValueSocket, QString());
    auto* link = mBind<TEC_DLink_TRichEdit_RichEdit>(note, "Notes");
    TRichEdit* edit = link->pRichEdit();
    ASSERT_NE(edit, nullptr);
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // The picture is registered under a name first, because insertImage puts only that name into
    // the text and the image data is fetched by it.
    edit->Editor()->document()->addResource(QTextDocument::ImageResource, QUrl("picture"), image);
    edit->Editor()->textCursor().insertImage("picture");
    EXPECT_TRUE(note.pValue().contains("\\pict")) << note.pValue().toStdString();
    // The stored note has no plain text at all, so blankness cannot be judged by the text alone.
    EXPECT_TRUE(rtf::PlainText(note.pValue()).isEmpty());
    edit->Editor()->selectAll();
    QTest::keyClick(edit->Editor(), Qt::Key_Delete);
    EXPECT_EQ(note.pValue(), QString());
    fBracket.reset();
}

// Fields built one below the other on one container: labels in one column, controls in
// the next, a field without its border 3 pixels right and down of its column; the width
// and height rules measured from the container's edges. Aligning again moves nothing.
TEST_F(PropertyFieldTest, FieldsArePlacedInColumnsWithTheirSizeRules) {
    // A positive width is the width itself, 0 sets no rule, and a negative one is the distance
    // kept from the container's right edge. A negative height works the same way at the bottom.
    // fBordered is the expected result, not a setting.
    struct TRow {
        const char* fCaption;
        bool fMemo, fCanEdit, fCanLock;
        int fWidth, fHeight;
        bool fBordered;
    };
    static constexpr TRow kRows[] = {
        {"Title:", false, true, false, -10, 0, true},      // editable
        {"On:", false, false, false, 100, 0, false},       // read-only: no border
        {"Summary text:", true, true, false, -10, -20, true},
        {"Key:", false, true, true, 0, 0, false},          // locked: lock box, no border
        {"Longest caption:", false, true, false, 80, 0, true},
    };
    fPanel.SetBounds(0, 0, 400, 300);
    // The order of the three vectors matters: they are destroyed from last to first, so the
    // brackets go before the values they are attached to.
    std::vector<std::unique_ptr<TEP_string>> values;
    std::vector<std::unique_ptr<TEC_Bracket>> brackets;
    std::vector<TEC_DLink*> links;
    for (const TRow& row : kRows) {
        values.push_back(row.fMemo ? std::make_unique<TEP_memo>(kValueSocket, QString())
                                   : std::make_unique<TEP_string>(kValueSocket, QString()));
        brackets.push_back(std::make_unique<TEC_Bracket>(values.back()->pPlug()));
        const TDisplayClass display = row.fMemo ? DisplayClassOf<TEC_DLink_TMemo_Memo>()
                                                : DisplayClassOf<TEC_DLink_TEdit_String>();
        THLinkDNAForDisplay recipe(&TEC_DLink::StaticClass(), {}, kFamily, row.fCanEdit, row.fCanLock, false,
                                   false, true, row.fWidth, row.fHeight, display, values.back().get());
        TEC_DLink* link = recipe.mBuildLink(values.back().get(), brackets.back().get(), false, false, false,
                                            nullptr, -1);
        // The running number gives each row a control name of its own, and the size rules and
        // flags must match those in the recipe.
        link->mBuildEditControl(gWinContainerList, &fPanel, QString("Field%1").arg(links.size()),
                                row.fCaption, "Hint", row.fCanEdit, row.fCanLock, row.fWidth, row.fHeight);
        links.push_back(link);
    }
    // Works out the expected columns from the widths the controls really have, so the check does
    // not depend on font or style.
    const auto check = [&] {
        int labelColumn = 0, controlColumn = 0;
        for (TEC_DLink* link : links) {
            // Labels start 4 pixels in, or 4 past the lock box where there is one. A single locked
            // row therefore moves the labels of all rows.
            labelColumn = std::max(labelColumn, link->pEP_CustomEdit()->pLockBox()
                                                    ? link->pEP_CustomEdit()->pLockBox()->Width() + 4
                                                    : 4);
            controlColumn = std::max(controlColumn, link->pEP_CustomEdit()->pNewLabel()->Width() + 11);
        }
        // Added only after the loop, when the widest lock box is known; inside it, an early row
        // would count with a column that a later one still moves.
        controlColumn += labelColumn;
        for (size_t i = 0; i < links.size(); ++i) {
            SCOPED_TRACE(kRows[i].fCaption);
            const TRow& row = kRows[i];
            TEP_CustomEdit* record = links[i]->pEP_CustomEdit();
            TControl* control = record->pControl();
            TLabel* label = record->pNewLabel();
            const int shift = row.fBordered ? 0 : 3;
            EXPECT_EQ(static_cast<TCustomEdit*>(control)->BorderStyle() == bsSingle, row.fBordered);
            EXPECT_EQ(label->Left(), labelColumn);
            EXPECT_EQ(control->Left(), controlColumn + shift);
            // A bordered control starts 3 pixels above its label, which lines up the texts.
            // Without a border the shift of 3 cancels this and both tops are equal.
            EXPECT_EQ(control->Top(), label->Top() - 3 + shift);
            if (i > 0) {
                const TControl* above = links[i - 1]->pEP_CustomEdit()->pControl();
                // Measured from the control above, not from its label, since a memo is much taller
                // than its caption. The row starts 2 pixels above the label and keeps a gap of at
                // least 6.
                EXPECT_GE(label->Top() - 2, above->Top() + above->Height() + 6);
            }
            if (TCheckBox* lockBox = record->pLockBox()) {
                EXPECT_EQ(lockBox->Left(), 4);
                EXPECT_EQ(lockBox->Top(), label->Top() - 2);
                EXPECT_EQ(lockBox->Width(), lockBox->Height());
            }
            if (row.fWidth > 0) {
                EXPECT_EQ(control->Width(), row.fWidth);
            } else if (row.fWidth < 0) {
                // With a rule of -10 in a panel 400 wide the right edge is at 390, whatever the
                // left edge is, so a shifted control would be narrower and not stick out.
                EXPECT_EQ(control->Left() + control->Width(), 400 + row.fWidth);
            }
            // Only a negative rule anchors the control to the far edge, which keeps the distance
            // when the container is resized. The bottom anchor follows the height rule alike.
            EXPECT_EQ(TAnchors(control->Anchors()).Contains(akRight), row.fWidth < 0);
            if (row.fHeight < 0) {
                // The memo's rule of -20 in a height of 300 puts its lower edge at 280.
                EXPECT_EQ(control->Top() + control->Height(), 300 + row.fHeight);
            }
            EXPECT_EQ(TAnchors(control->Anchors()).Contains(akBottom), row.fHeight < 0);
        }
    };
    check();
    gWinContainerList->mAdjustAllOffsets(); // as the window does when it first shows them
    check();
    // The link pointers lead into the brackets and are dropped first. The brackets follow while
    // the values still exist.
    links.clear();
    brackets.clear();
}

TEST(CopyRichEdit, PastesFormattedOrPlainAndLeavesTheClipboard) {
    // This text must still be there at the end, although both copies go through the clipboard.
    QApplication::clipboard()->setText("kept");
    TRichEdit source, rich;
    source.set_Rtf(QStringLiteral("{\\rtf1\\ansi {\\b bold} text\\par}"));
    rich.set_Rtf(QStringLiteral("{\\rtf1\\ansi before\\par}"));
    // The copy goes in at the cursor, so moving it to the end keeps the text already there in
    // front.
    rich.Editor()->moveCursor(QTextCursor::End);
    mCopyRichEditViaClipboard(&source, &rich);
    EXPECT_TRUE(rich.Text().contains("before"));
    EXPECT_TRUE(rich.Text().contains("bold text"));
    EXPECT_TRUE(rich.Rtf().contains("\\b")) << rich.Rtf().toStdString();
    TEdit plain;
    plain.set_Text("xy");
    plain.set_SelStart(1);
    mCopyRichEditViaClipboard(&source, &plain);
    // The cursor stood after the x, so the text lands between the two letters, without formatting
    // and without the line end of the source's paragraph.
    EXPECT_EQ(plain.Text(), "xbold texty");
    EXPECT_EQ(QApplication::clipboard()->text(), "kept");
}

TEST_F(PropertyFieldTest, CheckBoxWritesItsStateOnce) {
    TEP_boolean flag(kValueSocket, false);
    auto* link = mBind<TEC_DLink_TCheckbox_Boolean>(flag, "Flag");
    TCheckBox* box = link->pCheckbox();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->Checked());
    static_cast<QCheckBox*>(box->Widget())->click();
    EXPECT_TRUE(flag.pValue());
    flag.set_pValue(false);
    // The other direction: a value set in the model changes the box, without a click.
    EXPECT_FALSE(box->Checked()) << "the publication refreshes the box";
    fBracket.reset();
}

} // namespace
} // namespace quill::testing

namespace quill::testing {
namespace {

using namespace vcl;

// The same keys typed into every kind of field: the value each key publishes is written
// back into the control, which must keep the cursor where the user left it. The keys move
// the cursor back once, so a write that puts it at either end garbles the text.
TEST_F(PropertyFieldTest, TypedKeysArriveInOrderInEveryFieldKind) {
    // Typing ad, Left and bc gives abcd only if the cursor stays put. A write that moved it to the
    // end would give abdc, and one that moved it to the start would already turn ad into da.
    // Return starts a new line in the memo and rich edit but adds nothing in the single-line edit,
    // hence the different expected texts.
    const auto type = [](QWidget* yEditor) {
        QTest::keyClicks(yEditor, "ad");
        QTest::keyClick(yEditor, Qt::Key_Left);
        QTest::keyClicks(yEditor, "bc");
        QTest::keyClick(yEditor, Qt::Key_End);
        QTest::keyClick(yEditor, Qt::Key_Return);
        QTest::keyClicks(yEditor, "e f");
    };
    // Binds a new property of class P through link L, types, and gives the stored value
    // and the text the control shows.
    const auto typed = [&]<class L, class P>(auto yShown, auto yStored) {
        P property(kValueSocket, {});
        auto* link = mBind<L>(property, "Field");
        type(link->mControl()->Widget());
        // Both texts are read before the bracket is freed, as the link and its way to the control
        // are gone afterwards.
        const std::pair<QString, QString> result{yStored(property), yShown(link->mControl())};
        // The property ends with this call, so the bracket has to be freed before returning, which
        // also clears the way for the next kind.
        fBracket.reset();
        return result;
    };
    const auto text = [](TCustomEdit* yEdit) { return yEdit->Text(); };
    const auto value = [](const TEP_string& yProperty) { return yProperty.pValue(); };
    struct TCase {
        const char* fKind;
        std::pair<QString, QString> fStoredAndShown;
        const char* fExpected;
    };
    // The entries are evaluated in order, and each call binds, types and frees its own field, so
    // no kind sees the keys of another. The keys contain a single blank, which is why the box is
    // ticked once and ends at 1.
    const TCase cases[] = {
        {"edit", typed.operator()<TEC_DLink_TEdit_String, TEP_string>(text, value), "abcde f"},
        {"memo", typed.operator()<TEC_DLink_TMemo_Memo, TEP_memo>(text, value), "abcd\r\ne f"},
        {"rich edit",
         typed.operator()<TEC_DLink_TRichEdit_RichEdit, TEP_richedit>(
             text, [](const TEP_richedit& y) { return rtf::PlainText(y.pValue()); }),
         "abcd\r\ne f"},
        // Space ticks, each later key is no key of the box's.
        {"check box",
         typed.operator()<TEC_DLink_TCheckbox_Boolean, TEP_boolean>(
             [](TCheckBox* y) { return QString::number(y->Checked()); },
             [](const TEP_boolean& y) { return QString::number(y.pValue()); }),
         "1"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.fKind);
        // Stored and shown text are checked apart, since a control can look right while an earlier
        // or garbled text was stored. Blanks and line ends at the edges are ignored.
        EXPECT_EQ(c.fStoredAndShown.first.trimmed(), c.fExpected);
        EXPECT_EQ(c.fStoredAndShown.second.trimmed(), c.fExpected);
    }
}

} // namespace
} // namespace quill::testing
