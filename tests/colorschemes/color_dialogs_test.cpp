// The three colour dialogs offscreen: each command of the scheme dialog with the default
// index it leaves, the colour-set tree, drawing, closing and the file commands; the set
// dialog's working copy; the node dialog's visibility rules.

#include "colorschemes/ui/color_scheme_dialog.h"
#include "colorschemes/ui/color_set_dialog.h"
#include "colorschemes/ui/node_styles_dialog.h"
#include "platform/vcl/dialogs.h"
#include "tests/support/manager_fixture.h"
#include "tests/support/qt_printers.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace quill;
using namespace quill::testing;

namespace {

// Remembers the custom colours the dialog was preset with and hands back one more.
class TCustomColorDialogs : public vcl::TScriptedDialogService {
public:
    // The custom colours as they stood when the dialog was last opened, before this class adds its
    // own.
    QStringList fPreset;
    // The preset is recorded before the base class answers from the script. A colour is appended
    // after an accepted choice and not after a cancelled one, so a test can tell whether the
    // caller stored the returned list.
    bool ChooseColor(QColor& wColor, QStringList& wCustomColors) override {
        fPreset = wCustomColors;
        if (!TScriptedDialogService::ChooseColor(wColor, wCustomColors)) return false;
        wCustomColors << "#123456";
        return true;
    }
};

// Opens the scheme dialog on four schemes, indices 0 to 3, with Black on White at index 1 as the
// default. The scripted service is declared before the dialog, so it outlives it even when the
// members are destroyed without TearDown.
struct SchemeDialogTest : ManagerFixture {
    TCustomColorDialogs dialogs;
    std::unique_ptr<TqColorSchemeDialog> dialog;
    void SetUp() override {
        ManagerFixture::SetUp();
        gColorSchemeList->mRetrieveTheColorSchemeByIndex(0); // the three defined in code, default 1
        // The fourth scheme is built from scheme 0 and gets its own name; the list takes ownership
        // through the moved pointer.
        auto ocean = std::make_unique<TOneColorScheme>(gColorSchemeList, gColorSchemeList->Items(0));
        ocean->set_pShadow(nullptr);
        ocean->set_pColorSchemeName("Ocean");
        gColorSchemeList->Add(std::move(ocean));
        mOpen(1);
    }
    void TearDown() override {
        // The dialog was handed a pointer to a scheme of gColorSchemeList, so it is destroyed
        // before the base fixture is taken down.
        dialog.reset();
        ManagerFixture::TearDown();
    }
    // The opener's sequence, with the outline on scheme yActive.
    void mOpen(int yActive) {
        dialog = std::make_unique<TqColorSchemeDialog>();
        // The dialog gets a copy of the list but a pointer to the original active scheme, and both
        // must be in place before mInitialize.
        dialog->pSchemeList()->mAssignFrom(gColorSchemeList);
        dialog->set_pOriginalActiveScheme(gColorSchemeList->Items(yActive));
        dialog->mInitialize();
        // Setting the row in code is not a click, so the click handler is called by hand to make
        // the scheme active.
        dialog->qAvailableSchemesListBox->setCurrentRow(yActive);
        dialog->qAvailableSchemesListBoxClick();
    }
    // The user clicks a scheme of the list, at its rectangle.
    void mSelect(int yIndex) {
        // The dialog has to be visible for the list to be laid out and for the mouse event to
        // reach a real item rectangle.
        if (!dialog->Dialog()->isVisible()) dialog->Dialog()->show();
        QListWidget* list = dialog->qAvailableSchemesListBox;
        // A row scrolled out of view would have its rectangle outside the viewport, and the click
        // would miss it.
        list->scrollToItem(list->item(yIndex));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(yIndex)).center());
    }
    QStringList mListTexts() const {
        QStringList texts;
        for (int i = 0; i < dialog->qAvailableSchemesListBox->count(); ++i)
            texts << dialog->qAvailableSchemesListBox->item(i)->text();
        return texts;
    }
    QString mSelectedName() const {
        return dialog->pActiveScheme() ? dialog->pActiveScheme()->pColorSchemeName() : "none";
    }
    // Selects a colour set by its position in the tree, counted from the root through GetNext: 0
    // is Default, 1 Inactive, 2 Shadow and 3 the first override set. A position past the end
    // leaves the node null, which clears the selection.
    void mSelectSet(int yPosition) {
        vcl::TTreeView& tree = *dialog->qAllColorSetsTreeView;
        vcl::TTreeNode* node = tree.Items().GetFirstNode();
        for (int i = 0; i < yPosition && node; ++i) node = node->GetNext();
        tree.set_Selected(node);
    }
};

// Commands on the scheme list: the names, the default mark and the selection afterwards.
TEST_F(SchemeDialogTest, DefaultIndexFollowsEveryCommand) {
    const QString org = "The Original Color Scheme", bw = "Black on White", wb = "White on Black";
    // Each row gives the default and selected indices before the command, then the names, default
    // and selection expected after it. A null fCommand stands for a move by fStep. The default
    // mark belongs to a scheme, not to an index: deleting scheme 0 while the default is 2 leaves
    // the same scheme marked at index 1, and cloning scheme 0 pushes it to 3. When the default
    // itself is deleted, the mark goes to the scheme before it, or stays at 0.
    const struct {
        const char* fWhat;
        int fDefault, fSelected;
        void (TqColorSchemeDialog::*fCommand)();
        int fStep;
        QStringList fNames;
        int fDefaultAfter;
        // After a delete the selection goes to the scheme before the deleted one, or to the new
        // first one: deleting index 3 selects index 2, deleting index 0 selects index 0. A clone
        // is selected itself, and a moved scheme stays selected.
        QString fSelectedAfter;
    } kCases[] = {
        {"delete the default at 0", 0, 0, &TqColorSchemeDialog::qDeleteSelectedColorScheme, 0, {bw, wb, "Ocean"}, 0, bw},
        {"delete above the default", 2, 0, &TqColorSchemeDialog::qDeleteSelectedColorScheme, 0, {bw, wb, "Ocean"}, 1, bw},
        {"delete the default", 2, 2, &TqColorSchemeDialog::qDeleteSelectedColorScheme, 0, {org, bw, "Ocean"}, 1, bw},
        {"delete below the default", 1, 3, &TqColorSchemeDialog::qDeleteSelectedColorScheme, 0, {org, bw, wb}, 1, wb},
        {"clone above the default", 2, 0, &TqColorSchemeDialog::qCloneSelectedColorScheme, 0,
         {org, org + " (2)", bw, wb, "Ocean"}, 3, org + " (2)"},
        {"clone the default", 1, 1, &TqColorSchemeDialog::qCloneSelectedColorScheme, 0,
         {org, bw, bw + " (2)", wb, "Ocean"}, 1, bw + " (2)"},
        {"default up", 1, 1, nullptr, -1, {bw, org, wb, "Ocean"}, 0, bw},
        {"below the default up", 1, 2, nullptr, -1, {org, wb, bw, "Ocean"}, 2, wb},
        {"top up", 1, 0, nullptr, -1, {org, bw, wb, "Ocean"}, 1, org},
        {"bottom down", 1, 3, nullptr, 1, {org, bw, wb, "Ocean"}, 1, "Ocean"},
        {"above the default down", 2, 1, nullptr, 1, {org, wb, bw, "Ocean"}, 1, bw},
        {"make default", 1, 3, &TqColorSchemeDialog::qSetAsDefaultScheme, 0, {org, bw, wb, "Ocean"}, 3, "Ocean"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.fWhat);
        // The default is set on the shared list before mOpen, since the dialog copies the list
        // while it is opened.
        gColorSchemeList->set_pDefaultIndex(c.fDefault);
        mOpen(c.fSelected);
        dialogs.mAnswers = {vcl::IDYES};
        // The command is called through a raw pointer because unique_ptr has no operator for
        // pointers to members.
        if (c.fCommand) (dialog.get()->*c.fCommand)();
        else dialog->qMoveSelectedColorScheme(c.fStep);
        TColorSchemeList* list = dialog->pSchemeList();
        QStringList names, expected;
        for (int i = 0; i < list->Count(); ++i) names << list->Items(i)->pColorSchemeName();
        EXPECT_EQ(names, c.fNames);
        EXPECT_EQ(list->pDefaultIndex(), c.fDefaultAfter);
        EXPECT_EQ(mSelectedName(), c.fSelectedAfter);
        // The visible rows must agree with the model: the same names in the same order, with the
        // suffix on the default row alone.
        for (int i = 0; i < c.fNames.size(); ++i)
            expected << c.fNames[i] + (i == c.fDefaultAfter ? " (default)" : "");
        EXPECT_EQ(mListTexts(), expected);
        // Making a scheme the default is offered exactly when the selected scheme is not the
        // default already.
        EXPECT_EQ(dialog->qSetAsDefaultSchemeAction->isEnabled(), list->IndexOf(dialog->pActiveScheme()) != c.fDefaultAfter);
    }
}

// One No keeps all four schemes, then three answers of Yes leave one. Deleted schemes move to the
// garbage bin list instead of vanishing, so the bin holds three.
TEST_F(SchemeDialogTest, DeleteAsksAndNeedsTwoSchemes) {
    dialogs.mAnswers = {vcl::IDNO};
    dialog->qDeleteSelectedColorScheme();
    EXPECT_EQ(dialog->pSchemeList()->Count(), 4);
    ASSERT_EQ(dialogs.mAsked.size(), 1u);
    EXPECT_EQ(dialogs.mAsked[0].Text, "Are you sure you would like to delete this color scheme?");
    EXPECT_EQ(dialogs.mAsked[0].Caption, "Confirm");
    EXPECT_EQ(dialogs.mAsked[0].Flags, vcl::MB_YESNO | vcl::MB_DEFBUTTON2 | vcl::MB_ICONQUESTION);
    for (int i = 0; i < 3; ++i) {
        dialogs.mAnswers = {vcl::IDYES};
        dialog->qDeleteSelectedColorScheme();
    }
    EXPECT_EQ(dialog->pSchemeList()->Count(), 1);
    EXPECT_EQ(dialog->pSchemeList()->pGarbageBinForDeletedSchemes()->Count(), 3);
    EXPECT_FALSE(dialog->qDeleteSelectedColorSchemeAction->isEnabled());
    // Called directly, past the disabled action, the command still refuses to delete the last
    // scheme and does not even ask: the count stays at four questions, one No and three Yes.
    dialog->qDeleteSelectedColorScheme();
    EXPECT_EQ(dialogs.mAsked.size(), 4u);
}

TEST_F(SchemeDialogTest, NamesAreListedTrimmedAndTypedNamesStored) {
    dialog->qNameEdit->selectAll();
    // Two spaces replace the selected name. The model keeps them as typed, while the list trims
    // the name for display and shows a placeholder when nothing is left.
    QTest::keyClicks(dialog->qNameEdit, "  ");
    EXPECT_EQ(dialog->pActiveScheme()->pColorSchemeName(), "  ");
    EXPECT_EQ(mListTexts()[1], "<empty name> (default)");
    // The text is appended to the two spaces, so the edit holds blanks at both ends and the row
    // shows neither. A bar in a scheme name is not doubled here, unlike one in a colour set name.
    QTest::keyClicks(dialog->qNameEdit, "Sea | x ");
    EXPECT_EQ(mListTexts()[1], "Sea | x (default)");
    EXPECT_EQ(dialog->qAvailableSchemesListBox->currentRow(), 1);
    dialog->qColorSchemeNotesMemo->setPlainText("one\ntwo");
    // The memo's line feed is stored as carriage return plus line feed.
    EXPECT_EQ(dialog->pActiveScheme()->pColorSchemeNotes(), "one\r\ntwo");
}

TEST_F(SchemeDialogTest, ColourSetTreeTextsCaptionAndMoves) {
    vcl::TTreeView& tree = *dialog->qAllColorSetsTreeView;
    // Default, Inactive and Shadow plus the eleven override sets Ctrl+F1 to Ctrl+F11 make 14
    // nodes.
    ASSERT_EQ(tree.Items().Count(), 14);
    vcl::TTreeNode* root = tree.Items().GetFirstNode();
    EXPECT_EQ(root->Text(), "Default: \"Default black\" - primary text | secondary text");
    // Inactive is a child of the root and Shadow a child of Inactive. The override sets follow
    // Inactive as children of the root, so child 3 is the override set at index 2.
    EXPECT_EQ(root->Item(0)->Text(), "Inactive: \"clSilver\" - primary text | secondary text");
    EXPECT_EQ(root->Item(0)->Item(0)->Text(), "Shadow: \"clSilver\" - primary text | secondary text");
    EXPECT_EQ(root->Item(3)->Text(), "Ctrl+F3: \"light blue\" - primary text | secondary text");
    // The text of a node is also kept in the colour set itself, as its prefix.
    EXPECT_EQ(dialog->pActiveScheme()->pOverrideModeList()->Items(2)->pPrefix(), root->Item(3)->Text());
    // No set is selected yet, so the caption names none and the command is disabled.
    EXPECT_EQ(dialog->qEditColorSetAction->text(), "edit");
    EXPECT_FALSE(dialog->qEditColorSetAction->isEnabled());

    // The first three sets have fixed places and cannot move. Among the override sets the first
    // can only go down, the last only up, and those between go both ways.
    const struct {
        int fPosition;
        const char* fCaption;
        bool fUp, fDown;
    } kRules[] = {{0, "edit Default", false, false}, {1, "edit Inactive", false, false},
                  {2, "edit Shadow", false, false},  {3, "edit Ctrl+F1", false, true},
                  {5, "edit Ctrl+F3", true, true},   {13, "edit Ctrl+F11", true, false}};
    for (const auto& r : kRules) {
        SCOPED_TRACE(r.fPosition);
        mSelectSet(r.fPosition);
        EXPECT_EQ(dialog->mSelectedColorSetPosition(), r.fPosition);
        EXPECT_EQ(dialog->qEditColorSetAction->text(), r.fCaption);
        EXPECT_TRUE(dialog->qEditColorSetAction->isEnabled());
        EXPECT_EQ(dialog->qMoveSelectedColorSetUpAction->isEnabled(), r.fUp);
        EXPECT_EQ(dialog->qMoveSelectedColorSetDownAction->isEnabled(), r.fDown);
    }

    // Ctrl+F3's set up becomes Ctrl+F2's; the tree follows it.
    mSelectSet(5);
    // The set is remembered by pointer, so the checks can tell that this very set moved and not
    // just a caption.
    TOneColorSet* moved = dialog->pActiveColorSet();
    dialog->qMoveSelectedColorSet(-1);
    // Override index 2 becomes 1, which is tree position 3 + 1 = 4. The key name belongs to the
    // position, so the same set is now captioned Ctrl+F2.
    EXPECT_EQ(dialog->pActiveScheme()->pOverrideModeList()->IndexOf(moved), 1);
    EXPECT_EQ(dialog->mSelectedColorSetPosition(), 4);
    EXPECT_EQ(dialog->qEditColorSetAction->text(), "edit Ctrl+F2");
    // The position stays when another scheme is selected.
    mSelect(0);
    EXPECT_EQ(dialog->mSelectedColorSetPosition(), 4);
    // Position 4 now means override set 1 of the newly selected scheme, no longer the set that was
    // moved.
    EXPECT_EQ(dialog->pActiveColorSet(), dialog->pActiveScheme()->pOverrideModeList()->Items(1));
    // A bar in a set name is doubled in the node text.
    dialog->pActiveScheme()->pSchemeDefaultColorSet()->set_pName("a|b");
    // The name was changed in the model behind the dialog's back. Selecting another scheme and
    // coming back makes the tree show it.
    mSelect(1);
    mSelect(0);
    // A single bar separates the primary from the secondary part of a node's text, so a bar that
    // belongs to the name has to be doubled.
    EXPECT_EQ(tree.Items().GetFirstNode()->Text(), "Default: \"a||b\" - primary text | secondary text");
}

TEST_F(SchemeDialogTest, ShortSchemeShowsWhatItHas) {
    TOneColorScheme* scheme = dialog->pSchemeList()->Items(3);
    while (scheme->pOverrideModeList()->Count() > 2) scheme->pOverrideModeList()->Delete(2);
    // Position 13 exists in the full scheme that is still shown, but not in the shortened one
    // selected next.
    mSelectSet(13);
    mSelect(3);
    // Three fixed sets and the two remaining override sets give five nodes. With no node at
    // position 13 the active set becomes null instead of pointing at a set of the previous scheme.
    EXPECT_EQ(dialog->qAllColorSetsTreeView->Items().Count(), 5);
    EXPECT_EQ(dialog->pActiveColorSet(), nullptr);
    mSelectSet(4);
    // Position 4 is the last override set here, so the limit for moving down follows the scheme's
    // own count and not a fixed eleven.
    EXPECT_FALSE(dialog->qMoveSelectedColorSetDownAction->isEnabled());
}

TEST_F(SchemeDialogTest, ListItemsAreDrawnInTheirSchemesColours) {
    QListWidget* list = dialog->qAvailableSchemesListBox;
    dialog->Dialog()->show();
    // The grab below reads real pixels, so the window must have been exposed first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog->Dialog()));
    const QImage image = list->viewport()->grab().toImage();
    // Rows 0 and 2 are not selected and show their schemes' colours. Row 1 is selected and is
    // checked separately below.
    for (int row : {0, 2}) {
        SCOPED_TRACE(row);
        const TOneColorScheme* scheme = dialog->pSchemeList()->Items(row);
        const QRect rect = list->visualItemRect(list->item(row));
        // The sample is taken close to the right edge at mid height, beyond the end of the name,
        // where only the background is painted.
        EXPECT_EQ(image.pixelColor(rect.right() - 2, rect.center().y()), ColorToQColor(scheme->pBackgroundColor()));
        bool text = false;
        const QColor ink = ColorToQColor(scheme->pSchemeDefaultColorSet()->pNodeColor1st());
        // Smoothed glyph edges blend text and background, so one pixel of the exact text colour
        // within the first 60 columns is enough.
        for (int x = rect.left(); x < rect.left() + 60; ++x)
            for (int y = rect.top(); y <= rect.bottom(); ++y) text |= image.pixelColor(x, y) == ink;
        EXPECT_TRUE(text);
    }
    const QRect selected = list->visualItemRect(list->item(1));
    // The selected row is painted in the palette's highlight colour in place of its scheme's
    // background.
    EXPECT_EQ(image.pixelColor(selected.right() - 2, selected.center().y()), list->palette().color(QPalette::Highlight));
}

TEST_F(SchemeDialogTest, ClosingAsksOnlyWhenSomethingChanged) {
    EXPECT_TRUE(dialog->FormCloseQuery(vcl::mrCancel));
    EXPECT_TRUE(dialogs.mAsked.empty());
    // Selecting another scheme than the one the dialog was opened on already counts as a change,
    // though no scheme was edited.
    mSelect(2);
    dialogs.mAnswers = {vcl::IDNO};
    EXPECT_FALSE(dialog->FormCloseQuery(vcl::mrCancel));
    ASSERT_EQ(dialogs.mAsked.size(), 1u);
    EXPECT_EQ(dialogs.mAsked[0].Text, "Discard changes?");
    EXPECT_EQ(dialogs.mAsked[0].Caption, "");
    // Back on the original scheme nothing differs any more, so the query passes without a
    // question.
    mSelect(1);
    EXPECT_TRUE(dialog->FormCloseQuery(vcl::mrCancel));
    dialog->pActiveScheme()->set_pActiveTabColor(clRed);
    // Closing with OK keeps the edits, so nothing is asked even though a colour has changed.
    EXPECT_TRUE(dialog->FormCloseQuery(vcl::mrOk));
    // Esc and the close box go through the same question; No keeps the dialog open.
    dialog->Dialog()->show();
    dialogs.mAnswers = {vcl::IDNO};
    QTest::keyClick(dialog->Dialog(), Qt::Key_Escape);
    EXPECT_TRUE(dialog->Dialog()->isVisible());
    dialogs.mAnswers = {vcl::IDYES};
    dialog->Close();
    EXPECT_FALSE(dialog->Dialog()->isVisible());
    // One question came from the direct query, one from Esc and one from Close.
    EXPECT_EQ(dialogs.mAsked.size(), 3u);
}

TEST_F(SchemeDialogTest, OpeningKeepsASystemBackgroundAndAnUntouchedCancelAsksNothing) {
    // Scheme 0 has the system colour; it is opened once as the shown scheme and once while another
    // one is shown.
    for (int active : {0, 1}) {
        SCOPED_TRACE(active);
        gColorSchemeList->Items(0)->set_pBackgroundColor(clWindow);
        mOpen(active);
        // The symbolic clWindow must survive as it is. Were it stored as the plain colour it
        // stands for, the copy would differ from the original and an untouched Cancel would ask
        // about changes.
        EXPECT_EQ(dialog->pSchemeList()->Items(0)->pBackgroundColor(), clWindow);
        EXPECT_TRUE(gColorSchemeList->mIsTheSameAs(dialog->pSchemeList()));
        dialogs.mAsked.clear();
        EXPECT_TRUE(dialog->FormCloseQuery(vcl::mrCancel));
        EXPECT_TRUE(dialogs.mAsked.empty());
    }
}

TEST_F(SchemeDialogTest, CustomColoursAreKeptByTheBackgroundCommandOnly) {
    // One entry is a colour and one is not; the unreadable one is dropped before the dialog is
    // preset.
    dialog->pSchemeList()->pBackgroundStrings() = QStringList{"#ff0000", "no colour"};
    // Two answers are scripted for three calls: the first goes to the background, the second to
    // the active tab, and the third call finds none and counts as cancelled.
    dialogs.mColors = {QColor("#00ff00"), QColor("#0000ff")};
    dialog->qEditBackgroundColor();
    EXPECT_EQ(dialogs.fPreset, QStringList{"#ff0000"});
    EXPECT_EQ(dialog->pActiveScheme()->pBackgroundColor(), clLime);
    EXPECT_EQ(dialog->pSchemeBackgroundColor(), clLime);
    // The colour set tree takes on the new background at once.
    EXPECT_EQ(dialog->qAllColorSetsTreeView->Color(), QColor("#00ff00"));
    // The list returned by the colour dialog replaces the stored one, so the invalid entry is gone
    // and the added colour is kept.
    EXPECT_EQ(dialog->pSchemeList()->pBackgroundStrings(), QStringList({"#ff0000", "#123456"}));
    dialog->qEditActiveTabColor();
    EXPECT_EQ(dialog->pActiveScheme()->pActiveTabColor(), clBlue);
    EXPECT_EQ(dialog->qActiveTabShape->BrushColor(), QColor("#0000ff"));
    // The tab command was also handed back an extra colour. Had it stored the list, a second
    // #123456 would appear here.
    EXPECT_EQ(dialog->pSchemeList()->pBackgroundStrings(), QStringList({"#ff0000", "#123456"}));
    dialog->qEditActiveTabColor(); // cancelled
    EXPECT_EQ(dialog->pActiveScheme()->pActiveTabColor(), clBlue);
}

TEST_F(SchemeDialogTest, ImportAndExportCommands) {
    QTemporaryDir dir;
    gColorSchemeList->set_pListColorSchemePath(dir.path());
    // The dialog is opened again because the path was set on the shared list after SetUp had
    // already copied it.
    mOpen(1);
    dialog->set_pxListColorSchemePath(dir.path());
    const QString file = dir.filePath("Black_on_White.tqColorScheme");
    dialogs.mFiles = {file};
    dialog->qExportColorSchemeFileSaveAs->trigger();
    EXPECT_TRUE(QFile::exists(file));
    // One scripted file is used up by each file dialog, so the same file is imported twice.
    dialogs.mFiles = {file, file};
    dialog->qImportColorScheme_FileOpen->trigger();
    dialog->qImportColorScheme_FileOpen->trigger();
    dialogs.mFiles = {dir.filePath("missing")};
    dialog->qImportColorScheme_FileOpen->trigger();
    // Export wrote a new file without asking, so all three messages come from the imports.
    ASSERT_EQ(dialogs.mAsked.size(), 3u);
    EXPECT_EQ(dialogs.mAsked[0].Text, "The color scheme, \"Black_on_White\", was successfully imported but with "
                                      "a new name because of a name conflict.");
    EXPECT_EQ(dialogs.mAsked[0].Type, vcl::mtCustom);
    EXPECT_EQ(dialogs.mAsked[2].Text, "The color scheme, \"missing\", was not found.");
    EXPECT_EQ(dialogs.mAsked[2].Type, vcl::mtError);
    // The file holds the name Black on White, which is taken, so the first import becomes (2) and
    // the second (3). The failed import does not change the selection.
    EXPECT_EQ(mSelectedName(), "Black on White (3)");
    // Four schemes and two imports make six. The shared list keeps its four because the dialog
    // works on a copy.
    EXPECT_EQ(dialog->pSchemeList()->Count(), 6);
    EXPECT_EQ(gColorSchemeList->Count(), 4);
}

// A scheme exported under a name with a dot gets the extension; typing an existing scheme's
// name without it asks about that file, and No writes nothing.
TEST_F(SchemeDialogTest, ExportUnderANameWithADotAddsTheExtensionAndAsksBeforeReplacing) {
    QTemporaryDir dir;
    mOpen(1);
    dialog->set_pxListColorSchemePath(dir.path());
    // The part after the last dot, here 0, must not be taken for an extension the user typed.
    const QString file = dir.filePath("Blue v2.0.tqColorScheme");
    dialogs.mFiles = {dir.filePath("Blue v2.0")};
    dialog->qExportColorSchemeFileSaveAs->trigger();
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_FALSE(QFile::exists(dir.filePath("Blue v2.0")));
    // Emptying the file makes a later write visible: the size is still 0 at the end if No was
    // respected.
    ASSERT_TRUE(QFile::resize(file, 0));
    dialogs.mAsked.clear();
    dialogs.mFiles = {dir.filePath("Blue v2.0")};
    dialogs.mAnswers = {vcl::IDNO};
    dialog->qExportColorSchemeFileSaveAs->trigger();
    ASSERT_EQ(dialogs.mAsked.size(), 1u);
    // The question names the file with its extension added, which is the one that would be
    // replaced, and not the name as typed.
    EXPECT_EQ(dialogs.mAsked[0].Text, file + " already exists.\nDo you want to replace it?");
    EXPECT_EQ(QFileInfo(file).size(), 0);
}

// A file dialog that records what it was asked.
class TRecordingFiles : public vcl::TScriptedDialogService {
public:
    vcl::TFileDialogRequest fSaved;
    // Keeps a copy of the request and returns false, as if the user had cancelled, so nothing is
    // written to the proposed folder.
    bool SaveFile(vcl::TFileDialogRequest& wRequest) override {
        fSaved = wRequest;
        return false;
    }
};

TEST_F(SchemeDialogTest, ExportProposesTheFolderAndTheDefaultName) {
    // Creating the service is enough to put it in use; the dialog is never told about it.
    TRecordingFiles files;
    dialog->set_pxListColorSchemePath("/schemes");
    dialog->qExportColorSchemeFileSaveAs->trigger();
    EXPECT_EQ(files.fSaved.InitialDir, "/schemes");
    // The proposed name is that of the selected scheme with its spaces turned into underscores;
    // the extension travels separately.
    EXPECT_EQ(files.fSaved.FileName, "Black_on_White");
    EXPECT_EQ(files.fSaved.DefaultExt, ".tqColorScheme");
    EXPECT_EQ(files.fSaved.Filter, "Color Scheme File|*.tqColorScheme");
    EXPECT_EQ(dialog->qImportColorScheme_FileOpen->shortcut(), QKeySequence("Ctrl+O"));
    EXPECT_EQ(dialog->qImportColorScheme_FileOpen->statusTip(), "Opens an existing file");
}

TEST_F(SchemeDialogTest, EditingASetRebuildsTheTreeOnlyAfterAChange) {
    mSelectSet(5);
    // The set is held by pointer, so the check after the dialog shows that the scheme's own set
    // was changed and not a copy.
    TOneColorSet* set = dialog->pActiveColorSet();
    vcl::TModalScript script;
    // The step runs on the form shown modally inside qEditColorSet, which would otherwise wait for
    // a user. The reference cast throws if some other form comes up.
    script.mSteps.push_back([](vcl::TForm& f) {
        auto& setDialog = dynamic_cast<TqEditOneColorSetDialog&>(f);
        setDialog.qColorSetNameEdit->selectAll();
        QTest::keyClicks(setDialog.qColorSetNameEdit, "sky");
        QTest::keyClick(setDialog.qColorSetNameEdit, Qt::Key_Return);
    });
    dialog->qEditColorSet();
    EXPECT_EQ(script.mShown, 1);
    EXPECT_EQ(set->pName(), "sky");
    // The rebuilt tree shows the new name and still has the same set selected.
    EXPECT_EQ(dialog->qAllColorSetsTreeView->Selected()->Text(), "Ctrl+F3: \"sky\" - primary text | secondary text");
}

// ---- one colour set ---------------------------------------------------------------------

struct ColorSetDialogTest : ManagerFixture {
    vcl::TScriptedDialogService dialogs;
    TqEditOneColorSetDialog dialog;
    // The two sets differ in every colour and style, so a checked value tells which set it came
    // from: navy, red, italic and underline here, against green, maroon, strikeout and bold in the
    // other.
    TOneColorSet fallback{"fallback", nullptr, clNavy, clRed, true, true, true, true, true, true,
                          TFontStyles{fsItalic}, TFontStyles{fsUnderline}};
    TOneColorSet set{"set", nullptr, clGreen, clMaroon, false, false, false, true, false, false,
                     TFontStyles{fsStrikeOut}, TFontStyles{fsBold}};
};

TEST_F(ColorSetDialogTest, NotCustomColourShowsDefaultAndStoresBlack) {
    // The arguments are the set to edit, the set it falls back on and the background for the
    // example panel.
    dialog.mInitializeColorSetDialog(&set, &fallback, clYellow);
    dialog.Dialog()->show();
    EXPECT_TRUE(dialog.qDefaultPrimaryColorRadioButton->isChecked());
    EXPECT_FALSE(dialog.qEditPrimaryTextColor->isVisible());
    EXPECT_FALSE(dialog.qSecondaryColorGroupBox->isVisible());
    // The set stores green, but its primary colour is not custom, so the dialog reports black in
    // its place.
    EXPECT_EQ(dialog.pPrimaryColor(), clBlack);
    EXPECT_EQ(dialog.pSecondaryColor(), clBlack); // no rule of its own: the primary colour
    EXPECT_EQ(dialog.qColorSetNameEdit->text(), "set");
    // The example line uses the fallback now attached.
    EXPECT_EQ(dialog.qPrimaryTextExampleLabel->palette().color(QPalette::WindowText), ColorToQColor(clNavy));
    EXPECT_EQ(dialog.qExamplePanel->palette().color(QPalette::Window), ColorToQColor(clYellow));
    // The first call writes black over the stored green and maroon and reports a change. The
    // second finds the set equal to the dialog and reports none, so the result reflects real
    // differences and not the mere use of OK.
    EXPECT_TRUE(dialog.mUpdateReceivedColorSetAsNecessary());
    EXPECT_EQ(set.pNodeColor1st(), clBlack);
    EXPECT_EQ(set.pNodeColor2nd(), clBlack);
    EXPECT_FALSE(dialog.mUpdateReceivedColorSetAsNecessary());
}

TEST_F(ColorSetDialogTest, SecondaryRuleShowsThePrimaryColour) {
    set.set_pNodeColor1stCustom(true);
    set.set_pNodeColor2ndCustom(true);
    dialog.mInitializeColorSetDialog(&set, &fallback, clWhite);
    dialog.Dialog()->show();
    // The set stores maroon as its secondary colour, but without a secondary rule of its own the
    // primary green is given.
    EXPECT_EQ(dialog.pSecondaryColor(), clGreen);
    dialog.qUseCustomSecondaryColorInformationCheckBox->click();
    EXPECT_TRUE(dialog.pUseCustomSecondaryColorInfo());
    EXPECT_TRUE(dialog.qSecondaryColorGroupBox->isVisible());
    // Switching the secondary rule on starts from the primary colour, so the example does not jump
    // to the stored maroon.
    EXPECT_EQ(dialog.qSecondaryTextExampleLabel->palette().color(QPalette::WindowText), ColorToQColor(clGreen));
    dialogs.mColors = {QColor("#0000ff")};
    dialog.qEditSecondaryTextColor->trigger();
    EXPECT_EQ(dialog.pSecondaryColor(), clBlue);
    // The single scripted colour is used up, so this call is cancelled and blue must remain.
    dialog.qEditSecondaryTextColor->trigger(); // cancelled
    EXPECT_EQ(dialog.pSecondaryColor(), clBlue);
    EXPECT_TRUE(dialog.mUpdateReceivedColorSetAsNecessary());
    EXPECT_TRUE(set.pNodeUseCustomColor());
    EXPECT_EQ(set.pNodeColor2nd(), clBlue);
}

TEST_F(ColorSetDialogTest, TheDefaultSetFallsBackToBlackPlainAndBold) {
    TOneColorSet d{"d", nullptr, clRed, clRed, false, false, false, false, false, false, {}, {}};
    // The default set is passed as its own fallback. The working copy then gets no fallback at
    // all, as a set that refers to itself could never resolve a value.
    dialog.mInitializeColorSetDialog(&d, &d, clWhite);
    EXPECT_EQ(dialog.pWorkingSet()->pDefaultColorSet(), nullptr);
    // With nothing to fall back on, the stored red does not count either, as it is not custom: the
    // colour is black, the primary style plain and the secondary style bold.
    EXPECT_EQ(dialog.pWorkingSet()->mNodeColor1st(), clBlack);
    EXPECT_EQ(dialog.pWorkingSet()->mNodeStyle1st(), TFontStyles{});
    EXPECT_EQ(dialog.pWorkingSet()->mNodeStyle2nd(), TFontStyles{fsBold});
}

TEST_F(ColorSetDialogTest, OkWithoutChangeReportsNone) {
    set.set_pNodeColor1stCustom(true);
    // The secondary colour is made equal to the primary beforehand, because without a secondary
    // rule the dialog would store the primary colour there and report a change.
    set.set_pNodeColor2nd(clGreen);
    dialog.mInitializeColorSetDialog(&set, &fallback, clWhite);
    EXPECT_FALSE(dialog.mUpdateReceivedColorSetAsNecessary());
}

TEST_F(ColorSetDialogTest, StyleTicksSurviveSwitchingCustomOff) {
    dialog.mInitializeColorSetDialog(&set, &fallback, clWhite);
    dialog.Dialog()->show();
    EXPECT_FALSE(dialog.qPrimaryStylesCheckListBox->isVisible());
    // The list is hidden while the default style is in use, yet it is already filled with the
    // set's own strikeout.
    EXPECT_EQ(TKQCheckListMethods::mBuildFontStyles(dialog.qPrimaryStylesCheckListBox), TFontStyles{fsStrikeOut});
    dialog.qCustomPrimaryStylesRadioButton->click();
    EXPECT_TRUE(dialog.qPrimaryStylesCheckListBox->isVisible());
    // Item 0 is bold. The tick goes to the dialog's property and on to the working set at once,
    // without waiting for OK.
    dialog.qPrimaryStylesCheckListBox->item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(dialog.pPrimaryStyles(), (TFontStyles{fsBold, fsStrikeOut}));
    EXPECT_EQ(dialog.pWorkingSet()->mNodeStyle1st(), (TFontStyles{fsBold, fsStrikeOut}));
    dialog.qDefaultPrimaryStylesRadioButton->click();
    EXPECT_FALSE(dialog.qPrimaryStylesCheckListBox->isVisible());
    dialog.qCustomPrimaryStylesRadioButton->click();
    // Switching to the default only hid the list, so the ticks come back as they were left.
    EXPECT_EQ(TKQCheckListMethods::mBuildFontStyles(dialog.qPrimaryStylesCheckListBox), (TFontStyles{fsBold, fsStrikeOut}));
}

TEST(CheckListMethods, AnEqualFillFiresNoCheckEvent) {
    TStyleCheckList list;
    // itemChanged fires once for each item whose check state really changes, so its count shows
    // which writes were left out.
    QSignalSpy changes(&list, &QListWidget::itemChanged);
    TKQCheckListMethods::mFillCheckListBoxAsNecessary(&list, {});
    EXPECT_EQ(changes.count(), 0);
    TKQCheckListMethods::mFillCheckListBoxAsNecessary(&list, {fsItalic, fsUnderline});
    // Two items go from unticked to ticked. Filling with the same styles again touches none, so
    // the total stays at two.
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(TKQCheckListMethods::mBuildFontStyles(&list), (TFontStyles{fsItalic, fsUnderline}));
    TKQCheckListMethods::mFillCheckListBoxAsNecessary(&list, {fsItalic, fsUnderline});
    EXPECT_EQ(changes.count(), 2);
}

// ---- the node's colours and styles --------------------------------------------------------

TEST(NodeStylesDialog, VisibilityFollowsTheFlags) {
    TqVRNColorStylesDialog dialog;
    dialog.Dialog()->show();
    EXPECT_EQ(dialog.Caption(), "Quillmar Outline:  Outline Node Colors and Styles Dialog");
    const TPortionControls& c = dialog.qPortions[ntp1st];
    const auto shown = [](QWidget* w) { return w->isVisible(); };
    // Nothing custom: only the radio buttons, "default" checked.
    for (const TPortionControls& p : dialog.qPortions) {
        EXPECT_TRUE(p.fNodeColorDefault->isChecked());
        EXPECT_TRUE(p.fDescStyleDefault->isChecked());
        // These controls have a purpose only once something is custom, so they start hidden in
        // both portions.
        for (QWidget* w : {static_cast<QWidget*>(p.fNodeColorButton), static_cast<QWidget*>(p.fSelectedColorLabel),
                           static_cast<QWidget*>(p.fUseNodeColorForDescendantsCheckBox),
                           static_cast<QWidget*>(p.fDescColorButton), static_cast<QWidget*>(p.fNodeStyleCheckListBox),
                           static_cast<QWidget*>(p.fDescStyleCheckListBox)})
            EXPECT_FALSE(shown(w));
        EXPECT_TRUE(shown(p.fDescColorPanel));
    }
    c.fNodeColorCustom->click();
    EXPECT_TRUE(dialog.p1stUseCustomNodeColor());
    EXPECT_TRUE(shown(c.fNodeColorButton));
    EXPECT_TRUE(shown(c.fUseNodeColorForDescendantsCheckBox));
    c.fUseNodeColorForDescendantsCheckBox->click();
    EXPECT_TRUE(dialog.p1stUseNodeColorForDesc());
    // Descendants now take the node colour, so a separate descendant colour has no use and its
    // panel disappears, in this portion alone.
    EXPECT_FALSE(shown(c.fDescColorPanel));
    EXPECT_TRUE(shown(dialog.qPortions[ntp2nd].fDescColorPanel));
    c.fNodeColorDefault->click();
    // The panel depends on both flags: the node colour must be custom and also used for
    // descendants to hide it. With the custom colour off it returns, though the second flag is
    // still set.
    EXPECT_TRUE(shown(c.fDescColorPanel));
    EXPECT_FALSE(shown(c.fUseNodeColorForDescendantsCheckBox));
    EXPECT_TRUE(dialog.p1stUseNodeColorForDesc()); // kept
    // Values set in code must reach the controls just as clicks reach the values.
    dialog.set_p2ndUseCustomDescStyle(true);
    EXPECT_TRUE(dialog.qPortions[ntp2nd].fDescStyleCustom->isChecked());
    EXPECT_TRUE(shown(dialog.qPortions[ntp2nd].fDescStyleCheckListBox));
    // Item 1 of the style list is italic.
    dialog.qPortions[ntp2nd].fDescStyleCheckListBox->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(dialog.p2ndDescStyle(), TFontStyles{fsItalic});
    dialog.set_p1stNodeColor(clRed);
    EXPECT_EQ(c.fSelectedColorLabel->palette().color(QPalette::WindowText), ColorToQColor(clRed));
    vcl::TScriptedDialogService dialogs;
    dialogs.mColors = {QColor("#00ff00")};
    dialog.qPortions[ntp2nd].fDescColorButton->click();
    EXPECT_EQ(dialog.p2ndDescColor(), clLime);
}

// Clicked as a user clicks, "custom" and "use for descendants" show and hide controls inside
// their boxes; no box moves or changes its size.
TEST(NodeStylesDialog, TheBoxesStayWhereTheyAreWhateverIsClicked) {
    TqVRNColorStylesDialog dialog;
    dialog.Dialog()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.Dialog()));
    std::vector<QWidget*> boxes;
    for (const TPortionControls& p : dialog.qPortions)
        for (QWidget* w : std::initializer_list<QWidget*>{p.fPortionGroupBox, p.fColorGroupBox, p.fStyleGroupBox,
                                                          p.fNodeColorPanel, p.fNodeStylePanel})
            boxes.push_back(w);
    // Positions are mapped to the dialog, so a nested box that moves along with its parent is
    // noticed as well.
    const auto places = [&] {
        std::vector<QRect> r;
        for (QWidget* w : boxes) r.push_back(QRect(w->mapTo(dialog.Dialog(), QPoint(0, 0)), w->size()));
        return r;
    };
    const std::vector<QRect> before = places();
    const QSize size = dialog.Dialog()->size();
    const auto click = [](QAbstractButton* yButton) {
        // The click lands 8 pixels from the left at mid height, on the button's indicator, since a
        // radio button or check box does not react over its whole width.
        QTest::mouseClick(yButton, Qt::LeftButton, {}, QPoint(8, yButton->height() / 2));
        // Showing or hiding a control posts layout requests; they must be handled before the
        // places are measured.
        QApplication::processEvents();
    };
    // The custom buttons come first because the check boxes for descendants appear only after
    // them. Going back to the default colour comes last and hides controls again.
    for (const TPortionControls& p : dialog.qPortions)
        for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
                 p.fNodeColorCustom, p.fDescColorCustom, p.fNodeStyleCustom, p.fDescStyleCustom,
                 p.fUseNodeColorForDescendantsCheckBox, p.fUseNodeStyleForDescendantsCheckBox, p.fNodeColorDefault}) {
            SCOPED_TRACE(b->text().toStdString());
            click(b);
            EXPECT_EQ(places(), before);
            EXPECT_EQ(dialog.Dialog()->size(), size);
        }
    // Shows that the clicks really arrived; had they missed, the boxes would have stayed in place
    // for no reason worth testing.
    EXPECT_TRUE(dialog.p2ndUseCustomDescStyle());
}

} // namespace
