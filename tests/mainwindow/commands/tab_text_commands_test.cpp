// The tab-text commands in the shown main window: both exports of a branch onto the
// clipboard, pasted text expanded under the selected node by Ctrl+E, the conditions the
// keys check when pressed, and the notes' plain text.

#include "tests/mainwindow/main_window_fixture.h"

#include "framework/objects/manager.h"
#include "framework/ui/control_links.h"
#include "framework/ui/display_links.h"
#include "outline/outline_files.h"
#include "platform/rtf/rtf.h"
#include "platform/vcl/clipboard.h"

#include <QApplication>
#include <QMainWindow>
#include <QTest>

namespace quill::testing {
namespace {

const QString kBoldHelloNotes = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 {\\b Hello}\\par}");

class TabTextCommandsTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        tab = mOpen("a");
        // first: Plan|B [a||b [|], off (inactive) [hidden], c]; second
        TKTRoot::TKey* plan = mTop()->GetpItem(0);
        plan->pTitle->set_pValue("Plan|B");
        plan->pKeyWords->set_pValue("x");
        plan->pNotes->set_pValue(kBoldHelloNotes);
        plan->mAddItem()->pTitle->set_pValue("a||b");
        plan->GetpItem(0)->mAddItem()->pTitle->set_pValue("|");
        TKTRoot::TKey* off = plan->mAddItem();
        off->pTitle->set_pValue("off");
        off->mAddItem()->pTitle->set_pValue("hidden");
        off->pNodeIsActive->set_pValue(false);
        TKTRoot::TKey* c = plan->mAddItem();
        c->pTitle->set_pValue("c");
        c->pSummary->set_pValue("s");
        tab->pRoot()->pOutlineNotes->set_pValue("root notes");
        tab->pRoot()->pPlug()->mResetPersistReady(false);
        form->Show();
        form->Window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form->Window()));
        form->set_pIsShowing(true);
        tree = tab->pTreeView();
        mRootNode()->Expand(true);
        QApplication::processEvents();
        tab->pRoot()->pPlug()->mResetPersistReady(false);
    }
    TKTRoot::TKey* mTop() const { return tab->pRoot()->pKey(); }
    vcl::TTreeNode* mRootNode() const { return tree->Items().GetFirstNode(); }
    vcl::TTreeNode* mNode(int i) const { return mRootNode()->Item(0)->Item(i); }
    bool mChanged() const { return tab->pRoot()->pPlug()->mSavePrimary(); }
    void mSelect(vcl::TTreeNode* yNode) {
        tree->set_Selected(yNode);
        tree->SetFocus();
        QApplication::processEvents();
    }
    // A real key press on whatever has the focus.
    static void mKey(int yKey, Qt::KeyboardModifiers yMods) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(yKey), yMods);
        QApplication::processEvents();
    }
    static void mPaste(const QString& yText) { vcl::TClipboard().set_AsText(yText); }
    static QString mClipboard() { return vcl::TClipboard().AsText(); }
    static constexpr Qt::KeyboardModifiers kExportKeys = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

    TKTreeOneTree* tab = nullptr;
    vcl::TTreeView* tree = nullptr;
};

const QString kFullPlan = "PlanB\r\n{+qOutlineNodeKeyWordsEdit+}\r\nx\r\n{-qOutlineNodeKeyWordsEdit-}\r\n"
                          "{+qOutlineNodeNotesRichEdit+}\r\nHello\r\n{-qOutlineNodeNotesRichEdit-}\r\n"
                          "\ta|b\r\n\t\t<blank>\r\n\tc\r\n{+qOutlineNodeSummaryMemo+}\r\ns\r\n{-qOutlineNodeSummaryMemo-}\r\n";

TEST_F(TabTextCommandsTest, BothExportsGiveTheActivePartOfTheBranchAndChangeNothing) {
    mSelect(mNode(0));
    mKey(Qt::Key_F2, kExportKeys);
    EXPECT_EQ(mClipboard(), kFullPlan);
    mKey(Qt::Key_F1, kExportKeys);
    EXPECT_EQ(mClipboard(), "PlanB\r\na|b\r\n\t<blank>\r\nc\r\n");
    EXPECT_FALSE(mChanged());
    EXPECT_TRUE(dialogs->mAsked.empty());
}

TEST_F(TabTextCommandsTest, TheRootGetsNoBlocksAndNoSelectionLeavesTheClipboard) {
    mSelect(mRootNode());
    form->qFullTabExportActionExecute(nullptr);
    const QStringList lines = mClipboard().split("\r\n");
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[1].left(1), "\t") << lines.join('/').toStdString();
    EXPECT_FALSE(mClipboard().contains("root notes"));
    tree->set_Selected(nullptr);
    mPaste("kept");
    form->qSimpleTabExportActionExecute(nullptr);
    EXPECT_EQ(mClipboard(), "kept");
    ASSERT_EQ(dialogs->mAsked.size(), 1u);
    EXPECT_EQ(dialogs->mAsked.back().Text, "No tree node is selected.");
}

// The full export reads a key's fields from the key: the keys not selected keep waiting
// for their field links.
TEST_F(TabTextCommandsTest, TheFullExportMakesNoFieldLinks) {
    mSelect(mRootNode());
    form->qFullTabExportActionExecute(nullptr);
    EXPECT_TRUE(mClipboard().contains("\t\ta|b\r\n")) << mClipboard().toStdString();
    const vcl::TTreeNode* plan = mNode(0);
    ASSERT_GT(plan->Count(), 0);
    for (int i = 0; i < plan->Count(); ++i) {
        const TEC_DLink* link = TEC_DLink::mGetDLinkFromTreeNodeC(plan->Item(i));
        ASSERT_TRUE(link);
        EXPECT_TRUE(link->mWaitsForFieldLinks()) << i;
    }
}

TEST_F(TabTextCommandsTest, CtrlEExpandsTheTextUnderTheSelectedNode) {
    vcl::TTreeNode* second = mNode(1);
    mSelect(second);
    mPaste("\tX\r\n{+qOutlineNodeSummaryMemo+}\r\nsum\r\n{-qOutlineNodeSummaryMemo-}\r\n"
           "{+qOutlineNodeNotesRichEdit+}\r\n{\\rtf1 x}\r\n{-qOutlineNodeNotesRichEdit-}\r\n\t\tY\nZ\n");
    mKey(Qt::Key_E, Qt::ControlModifier);
    TKTRoot::TKey* parent = mTop()->GetpItem(1);
    ASSERT_EQ(parent->Count(), 2);
    TKTRoot::TKey* x = parent->GetpItem(0);
    EXPECT_EQ(x->pTitle->pValue(), "X");
    EXPECT_EQ(x->pSummary->pValue(), "sum");
    EXPECT_TRUE(rtf::IsRtf(x->pNotes->pValue()));
    EXPECT_EQ(rtf::PlainText(x->pNotes->pValue()), "{\\rtf1 x}");
    ASSERT_EQ(x->Count(), 1);
    EXPECT_EQ(x->GetpItem(0)->pTitle->pValue(), "Y");
    EXPECT_EQ(parent->GetpItem(1)->pTitle->pValue(), "Z");
    EXPECT_TRUE(second->Expanded());
    EXPECT_EQ(second->Count(), 2);
    EXPECT_FALSE(second->Item(0)->Expanded());
    EXPECT_EQ(gPendingPopupTreeNode, second);
    EXPECT_EQ(gPendingPopupTreeView, tree);
    EXPECT_TRUE(mChanged());
}

// The publications of a deep import wait for its end: then every level's link and tree node
// show their key, with the sum that the deepest key's value gives all above it.
TEST_F(TabTextCommandsTest, ADeepImportShowsEveryLevelWithItsSum) {
    constexpr int kLevels = 300;
    mTop()->GetpItem(1)->pKeyWords->set_pValue("[sum:%n]");
    QString text;
    for (int i = 0; i < kLevels; ++i) text += QString(i, '\t') + "L" + QString::number(i) + "\r\n";
    text += "{+qOutlineNodeKeyWordsEdit+}\r\n5\r\n{-qOutlineNodeKeyWordsEdit-}\r\n";
    mSelect(mNode(1));
    mPaste(text);
    mKey(Qt::Key_E, Qt::ControlModifier);
    const TKTRoot::TKey* key = mTop()->GetpItem(1);
    const vcl::TTreeNode* node = mNode(1);
    EXPECT_EQ(TEC_DLink::mGetDLinkFromTreeNodeC(node)->mDisplayName(), "5second");
    for (int i = 0; i < kLevels; ++i) {
        ASSERT_EQ(key->Count(), 1);
        ASSERT_EQ(node->Count(), 1);
        key = key->GetpItem(0);
        node = node->Item(0);
        const TEC_DLink* link = TEC_DLink::mGetDLinkFromTreeNodeC(node);
        ASSERT_TRUE(link);
        EXPECT_EQ(TqKTreeForm::mKeyOfTreeNode(node), key) << i;
        EXPECT_EQ(link->mDisplayName(), "5L" + QString::number(i));
        EXPECT_EQ(link->mTreeView(), tree);
    }
    EXPECT_TRUE(mChanged());
}

TEST_F(TabTextCommandsTest, CtrlEDoesNothingOnTheRootOrForBlanksAndActsAfterTheMenuSawNoText) {
    mPaste("A");
    mSelect(mRootNode());
    mKey(Qt::Key_E, Qt::ControlModifier);
    mSelect(mNode(1));
    mPaste(" \t\r\n ");
    mKey(Qt::Key_E, Qt::ControlModifier);
    EXPECT_FALSE(mChanged());
    EXPECT_EQ(mTop()->GetpItem(1)->Count(), 0);
    vcl::TClipboard().Clear();
    form->Edit1Click(nullptr);
    EXPECT_FALSE(mAction("qImportAction")->Enabled());
    mPaste("A");
    mKey(Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(mTop()->GetpItem(1)->Count(), 1);
    EXPECT_TRUE(dialogs->mAsked.empty());
}

// The fields of a copy equal those of the active part of its source (notes as plain text);
// "" when they do.
QString BranchDifference(TKTRoot::TKey* ySource, TKTRoot::TKey* yCopy) {
    const auto fields = [](TKTRoot::TKey* yKey) {
        return QStringList{yKey->pExternalReference->pValue(), yKey->pKeyWords->pValue(), yKey->pSummary->pValue(),
                           rtf::PlainText(yKey->pNotes->pValue())};
    };
    if (fields(ySource) != fields(yCopy))
        return fields(ySource).join('/') + " != " + fields(yCopy).join('/');
    int c = 0;
    for (int i = 0; i < ySource->Count(); ++i) {
        if (!ySource->GetpItem(i)->pNodeIsActive->pValue()) continue;
        if (c >= yCopy->Count()) return "missing child of " + yCopy->pTitle->pValue();
        if (QString d = BranchDifference(ySource->GetpItem(i), yCopy->GetpItem(c++)); !d.isEmpty()) return d;
    }
    return c == yCopy->Count() ? QString() : "extra child of " + yCopy->pTitle->pValue();
}

// Copied with its fields and pasted under another node three times, each time from the last
// copy: every field comes back as it was, multi-line summaries and notes included.
TEST_F(TabTextCommandsTest, AnExportedBranchImportedElsewhereGivesItBackEveryTime) {
    TKTRoot::TKey* plan = mTop()->GetpItem(0);
    plan->pExternalReference->set_pValue("[Search:0001:x]");
    plan->pSummary->set_pValue("first\r\n\r\nthird \r\n");
    plan->pNotes->set_pValue(rtf::PlainValue("n1\r\n\tn2\r\n\r\nn4"));
    plan->GetpItem(0)->pSummary->set_pValue("\r\ntwo");
    plan->GetpItem(0)->pKeyWords->set_pValue("k1 k2");
    TKTRoot::TKey* target = mTop()->GetpItem(1);
    TKTRoot::TKey* source = plan;
    QString firstText;
    for (int trip = 0; trip < 3; ++trip) {
        mSelect(trip == 0 ? mNode(0) : mNode(1)->Item(trip - 1));
        ASSERT_EQ(TqKTreeForm::mKeyOfTreeNode(tree->Selected()), source);
        mKey(Qt::Key_F2, kExportKeys);
        const QString text = mClipboard();
        if (trip == 0) firstText = text;
        mSelect(mNode(1));
        mKey(Qt::Key_E, Qt::ControlModifier);
        ASSERT_EQ(target->Count(), trip + 1);
        source = target->GetpItem(trip);
        EXPECT_EQ(BranchDifference(plan, source), "") << trip;
        // Bars leave the titles on the first trip; after it the text stays the same.
        if (trip > 0) {
            EXPECT_EQ(text.toStdString(), QString(firstText).replace("\ta|b", "\tab").toStdString());
        }
    }
}

TEST_F(TabTextCommandsTest, NotesPlainTextIsTheHiddenRichEditsText) {
    vcl::TRichEdit edit;
    edit.set_Rtf(kBoldHelloNotes);
    // Values whose last paragraph holds text (after an empty last one the control's text
    // has one line end more: the line of its insertion point).
    const QString samples[] = {kBoldHelloNotes, edit.Rtf(), "plain\r\ntext", rtf::PlainValue("{\\rtf1 x}\r\ny"), ""};
    for (const QString& value : samples)
        EXPECT_EQ(rtf::PlainText(value), TEC_DLink_RichEdit::mRichEditText(form->qHiddenRichEditForComparison, value))
            << value.toStdString();
}

// Each line one TAB deeper than the one before, added as the import adds them (a transaction
// per key and per title), saved and opened again with every key; no pass on the way may
// recurse per level. The outline is not shown. The text itself grows with the square of the
// depth: the sanitizer build (some fifty times slower here) takes a shorter chain.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kImportLevels = 1000;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int kImportLevels = 1000;
#else
constexpr int kImportLevels = 20000;
#endif
#else
constexpr int kImportLevels = 20000;
#endif

class TabTextImportTest : public ManagerFixture {};

TEST_F(TabTextImportTest, EveryLevelIsAddedSavedAndReopened) {
    constexpr int kLevels = kImportLevels;
    QString text;
    text.reserve(qsizetype(kLevels) * (kLevels + 15) / 2);
    for (int i = 0; i < kLevels; ++i) text += QString(i, '\t') + QString::number(i) + "\n";
    QTemporaryDir dir;
    TKTRoot root;
    TqKTreeForm::mAddTabTextNodes(root.pKey(), mReadTabText(text));
    const QString file = dir.filePath("deep.tqOutline");
    ASSERT_EQ(TKTRoot_Save::mXMLQuickSave(&root, true, true, false, file, QString(), false), "");
    const std::unique_ptr<TKTRoot> back = TKTRoot_Load::mXMLQuickLoad(file, QString(), true);
    ASSERT_TRUE(back);
    TKTRoot::TKey* key = back->pKey();
    int levels = 0;
    for (; key->Count() == 1; ++levels) {
        key = key->GetpItem(0);
        if (key->pTitle->pValue() != QString::number(levels)) break;
    }
    EXPECT_EQ(levels, kLevels);
    EXPECT_EQ(key->Count(), 0);
}

} // namespace
} // namespace quill::testing
