// The window's commands, menus, popup menus and tool bars, as tables.

#include "mainwindow/ktree_form.h"
#include "mainwindow/tool_pictures.h"
#include "platform/vcl/tool_bars.h"

#include <QKeySequence>
#include <QPalette>

namespace quill {

namespace {

// Turns one constant table of commands into live actions and then hangs those actions on the main
// menu, the popup menus and the tool bars. The data runs one way: mBuildActions makes an action
// from each row and files it by name, and the menu and tool bar builders ask mAction for those
// names and use the result without a null check. The actions therefore have to exist first, and
// the popup menus have to exist before the tool bars, because the font colour button drops down
// one of them. Menu layouts are lists of short strings that mFillMenu interprets, so a name in
// them has to match the table exactly.
enum TKind { kPlain, kCheck, kEdit, kRich, kOpen, kSaveAs };
// Bits to be combined with |. The help command has fDisabled | fHidden = 1 | 4 = 5, so
// mBuildActions finds both bits set and makes the action neither enabled nor visible.
enum TFlag : unsigned { fNone = 0, fDisabled = 1, fChecked = 2, fHidden = 4 };

// A row may stop early, and the members it leaves out take the defaults given here: New lists
// three strings and so becomes kPlain, 0, fNone and an empty hint. Members are filled by position,
// which is why a row that only wants a hint still spells out kPlain, 0, fNone before it. Changing
// the order of the members means changing every longer row.
struct TCommand {
    const char* fName;
    const char* fCaption;
    const char* fShortCut; // portable text; empty for none
    // Chooses the action class in NewAction. kCheck has no class of its own and only turns on
    // AutoCheck in mBuildActions.
    TKind fKind = kPlain;
    // Read for kEdit and kRich rows only, where NewAction casts it to the matching enum without a
    // range check. The other kinds leave it at 0.
    int fStandard = 0;     // the edit or rich-edit kind
    // Only the state at start-up. Nothing reads the table again after mBuildActions, so later
    // changes are made on the action itself.
    unsigned fFlags = fNone;
    const char* fHint = "";
};

// Every command of the window. Shift+Ctrl+S and Shift+Ctrl+V are given at run time to
// whichever of the two twins can act.
const TCommand kCommands[] = {
    {"qFileNewAction", "&New", "Ctrl+N"},
    {"qFileOpenAction", "&Open...", "Ctrl+O", kOpen},
    {"qFileSave_Action", "&Save", "Ctrl+S", kPlain, 0, fDisabled},
    {"qFileSaveAll_Action", "Save All", "", kPlain, 0, fDisabled},
    {"qFileSaveAllHidden_Action", "", "", kPlain, 0, fDisabled},
    {"qFileSaveAs", "Save &As...", "Ctrl+A", kSaveAs, 0, fDisabled},
    {"qFileSaveCopyAs", "Save a Copy As...", "", kSaveAs, 0, fDisabled},
    {"qFileRename", "Rename...", "", kSaveAs, 0, fDisabled},
    {"qFileDeleteFromDiskAction", "Delete from Disk", "", kPlain, 0, fDisabled},
    {"qFileClose_Action", "Close", "Ctrl+W", kPlain, 0, fDisabled},
    {"qFileCloseAll_Action", "Close All", "", kPlain, 0, fDisabled},
    {"qFileCloseAllButActiveDocumentAction", "Close all other outlines", "", kPlain, 0, fDisabled},
    {"qOutlineHistoryListRemoveMissingFilesAction", "Remove the missing outline files from the list", ""},
    {"qOutlineHistoryListClearAction", "Empty the list", ""},
    {"qOpenDirectoryThatContainsThisOutlineAction", "Open the directory that contains this file", ""},
    {"qFileCopyFullPathNameToClipboardAction", "Copy outline filename to clipboard", ""},
    {"qFileExitKillAction", "Emergency Exit", ""},
    {"qFileExitAction", "Normal Exit", "Alt+F4"},
    {"qEditCutAction", "Cu&t", "Ctrl+X", kEdit, vcl::eaCut},
    {"qEditCopy", "&Copy", "Ctrl+C", kEdit, vcl::eaCopy},
    {"qEditPaste", "&Paste", "Ctrl+V", kEdit, vcl::eaPaste},
    {"qEditUndo", "&Undo", "Ctrl+Z", kEdit, vcl::eaUndo},
    {"qEditDelete", "&Delete", "", kEdit, vcl::eaDelete},
    {"qEditSelectAll", "Select &All", "Ctrl+A", kEdit, vcl::eaSelectAll},
    {"qEditPasteAsTextAction", "Paste as Text", ""},
    {"qEditPasteAsTextHiddenAction", "", ""},
    {"qImportAction", "Expand Clipboard Text as Nodes", "Ctrl+E", kPlain, 0, fNone,
     "All the strings in the clipboard will be added as nodes."},
    {"qSummaryFormatAction", "Build Summary Display Format", "Ctrl+K"},
    {"qRichEditBold", "&Bold", "Ctrl+B", kRich, vcl::raBold},
    {"qRichEditItalic", "&Italic", "Ctrl+I", kRich, vcl::raItalic},
    {"qRichEditUnderline", "&Underline", "Ctrl+U", kRich, vcl::raUnderline},
    {"qRichEditStrikeOut", "&Strikeout", "", kRich, vcl::raStrikeOut},
    {"qRichEditAlignLeft", "Align &Left", "", kRich, vcl::raAlignLeft},
    {"qRichEditAlignCenter", "&Center", "", kRich, vcl::raAlignCenter},
    {"qRichEditAlignRight", "Align &Right", "", kRich, vcl::raAlignRight},
    {"qRichEditBullets", "&Bullets", "", kRich, vcl::raBullets},
    {"qRichEditFontDialogAction", "Font Dialog", ""},
    {"qRichEditFirstIndentIncreaseAction", "Increase", ""},
    {"qRichEditFirstIndentDecreaseAction", "Decrease", ""},
    {"qRichEditRightIndentIncreaseAction", "Increase", ""},
    {"qRichEditRightIndentDecreaseAction", "Decrease", ""},
    {"qRichEditLeftIndentIncreaseAction", "Increase", ""},
    {"qRichEditLeftIndentDecreaseAction", "Decrease", ""},
    {"qRichEditMarginsResetAllAction", "Reset All", ""},
    {"qRichEditApplyColorAction", "", "", kPlain, 0, fNone, "Apply Color"},
    {"qRichEditSelectFontColorAction", "", "", kPlain, 0, fNone, "Choose Color"},
    {"qRichEditWordWrapAction", "Word Wrap for Notes field", "", kCheck, 0, fChecked},
    {"qFindDialogAction", "Find ...", "Ctrl+F", kPlain, 0, fNone, "Opens the find dialog"},
    {"qFindNextAction", "Find Next", "F3", kPlain, 0, fNone, "finds the next occurance"},
    {"qFindPrevAction", "Find Previous", "Shift+F3"},
    {"qQuickFind1Action", "Quick Find 1 \"timestamp\"", "Shift+Ctrl+1"},
    {"qQuickFind2Action", "Quick Find 2", "Shift+Ctrl+2"},
    {"qQuickFind3Action", "Quick Find 3", "Shift+Ctrl+3"},
    {"qQuickFind4Action", "Quick Find 4", "Shift+Ctrl+4"},
    {"qQuickFind5Action", "Quick Find 5", "Shift+Ctrl+5"},
    {"qQuickFind6Action", "Quick Find 6", "Shift+Ctrl+6"},
    {"qQuickFind7Action", "Quick Find 7", "Shift+Ctrl+7"},
    {"qQuickFind8Action", "Quick Find 8", "Shift+Ctrl+8"},
    {"qQuickFind9Action", "Quick Find 9", "Shift+Ctrl+9"},
    {"qInsertAbovePointerInReferenceFieldAction", "Insert \"<above path>/\"", "Shift+Ctrl+A"},
    {"qInsertClipboardTextContentsAsCCAction", "Insert \"^copy:\" + clipboard contents", "Shift+Ctrl+C"},
    {"qInsertDateTimeStampAction", "Insert Timestamp", "Shift+Ctrl+T"},
    {"qOffFocusExternalReferenceButtonPushAction", "Presses the node's \"Reference\" button", "Ctrl+Space"},
    {"qReturnToNodeTitleFieldAction", "Go to Node Title", "F2"},
    {"qToggleBetweenTreeAndFieldsAction", "Move between the selected field and the outline node", "Esc"},
    {"qSetFocusToImageWindows_Action", "Move Focus to Image Window", "Alt+I"},
    {"qOffFocusAddChildAction", "", "Shift+Ctrl+Return"},
    {"qOffFocusInsertSiblingAfterAction", "", "Ctrl+Return"},
    {"qOffFocusInsertSiblingBeforeAction", "", "Ins"},
    {"qOffFocusDuplicateAction", "", "Ctrl+D"},
    {"qToggleTheKeyNodeBetweenActiveAndInactiveAction", "", "F12"},
    {"qResetDatesAction", "", ""},
    {"qEnableEnterKeyToAddSiblingAction", "All the Enter key in the Node Title field to add a new node", "", kCheck},
    {"qEnableTabToMoveNodesAction", "Enable Tab and Shift-Tab for moving nodes.", "", kCheck},
    {"qToggleFieldNodesVisibleHiddenAction", "Show or hide the node fields", "F8"},
    {"qCenterTheDividingLineAction", "Center the divider between the outline nodes and the edit fields", "F9"},
    {"qToggleTopOrLeftAction", "Move the outline nodes above or to the left of the edit fields", "Ctrl+L"},
    {"qViewSummaryAsPopupHintAction", "View Summary Field in Popup Hint", "F6", kCheck},
    {"qShowOrHideSubTitlesAction", "View summary as popup hint", "", kCheck, 0, fChecked},
    {"qViewRichEditWordWrapAction", "Word Wrap for Notes field", "F7", kCheck, 0, fChecked},
    {"qFontSizeIncreaseAction", "Increase", "Ctrl+="},
    {"qFontSizeDecreaseAction", "Decrease", "Ctrl+-"},
    {"qFontSizeFieldIncreaseAction", "Increase", "Shift+Ctrl+="},
    {"qFontSizeFieldDecreaseAction", "Decrease", "Shift+Ctrl+-"},
    {"qFontSizeTabIncreaseAction", "increase", "Alt+="},
    {"qFontSizeTabDecreaseAction", "decrease", "Alt+-"},
    {"qSettingsTreeviewFontAction", "Global ...", "Ctrl+G"},
    {"qSettingsRichEditFieldFontDialogAction", "for CURRENT Outline ...", "Ctrl+J"},
    {"qSettingsDefaultREFontNameAction", "DEFAULT for NEW Outlines ...", "Ctrl+H"},
    {"qSettingsEditDefaultDirectoriesAction", "Default Directories ...", ""},
    {"qOffFocus_Ctrl_F01Action", "black", "Ctrl+F1", kPlain, 0, fNone, "Sets the node color to black"},
    {"qOffFocus_Ctrl_F02Action", "green", "Ctrl+F2", kPlain, 0, fNone, "Sets the node color to green"},
    {"qOffFocus_Ctrl_F03Action", "navy", "Ctrl+F3", kPlain, 0, fNone, "Sets the node color to navy"},
    {"qOffFocus_Ctrl_F04Action", "fuchsia", "Ctrl+F4", kPlain, 0, fNone, "Sets the node color to fuchsia"},
    {"qOffFocus_Ctrl_F05Action", "red", "Ctrl+F5", kPlain, 0, fNone, "Sets the node color to red"},
    {"qOffFocus_Ctrl_F06Action", "purple", "Ctrl+F6", kPlain, 0, fNone, "Sets the node color to purple"},
    {"qOffFocus_Ctrl_F07Action", "olive", "Ctrl+F7", kPlain, 0, fNone, "Sets the node color to olive"},
    {"qOffFocus_Ctrl_F08Action", "maroon", "Ctrl+F8", kPlain, 0, fNone, "Sets the node color to maroon"},
    {"qOffFocus_Ctrl_F09Action", "teal", "Ctrl+F9", kPlain, 0, fNone, "Sets the node color to teal"},
    {"qOffFocus_Ctrl_F10Action", "orange", "Ctrl+F10", kPlain, 0, fNone, "Sets the node color to orange"},
    {"qOffFocus_Ctrl_F11Action", "aqua", "Ctrl+F11", kPlain, 0, fNone, "Sets the node color to aqua"},
    {"qOffFocus_Ctrl_F12Action", "default color", "Ctrl+F12", kPlain, 0, fNone,
     "Resets the node color to whatever is the default color"},
    {"qOffFocusNodeCustomColorsAndStylesAction", "custom colors and styles ...", "Shift+Ctrl+F12"},
    {"qProgressThroughTheColorSchemesForwardAction", "use Next color scheme", "F11"},
    {"qProgressThroughTheColorSchemesInReverseAction", "use Previous color scheme", "Shift+F11"},
    {"qEditColorSchemesAction", "edit color schemes ...", ""},
    {"qEditQOReportsAction", "Edit the reports", "F4", kPlain, 0, fNone, "Opens the reports dialog"},
    {"qReportSendToFileAndOpenInWordProcessorAction", "Open in word processor using active report", "F5"},
    {"qReportBuildFromMainFormAction", "Copy to clipboard using the active report", "Shift+F5"},
    {"qShowSaveAsWarningOnExportMainAction", "Show  \"Save As\" warning when opening in word processor", "", kCheck},
    {"qSimpleTabExportAction", "", "Shift+Ctrl+Alt+F1"},
    {"qFullTabExportAction", "", "Shift+Ctrl+Alt+F2"},
    {"qSelectNextOutlineTabAction", "Select Next Outline", "Ctrl+M"},
    {"qSelectPreviousOutlineTabAction", "Select Previous Outline", "Shift+Ctrl+M"},
    {"qAcceptClipboardImagesAction", "Prepare Node to accept images from clipboard", "Shift+Ctrl+Alt+F5"},
    {"qInsertClipboardAsCodeChildAction", "", "Shift+Ctrl+Alt+F11"},
    {"qCodeCreateFromSelectedTextAction", "", "Shift+F9"},
    {"qCodeCreatePascalMethodFromSelectedTextAction", "", "Shift+F12"},
    {"qModifyCodeIndentAction", "", "Shift+Ctrl+Alt+F9"},
    {"qHelpAboutAction", "About", ""},
    {"qGoToWebsiteAAction", "Quillmar Outline Website", "", kPlain, 0, fNone,
     "Opens the home page of Tolvek's Quillmar website"},
    {"qGoToHelpAction", "Help", "", kPlain, 0, fDisabled | fHidden},
    {"qDonateToTolvekSoftwareAction", "Donate", "", kPlain, 0, fNone,
     "Opens the \"donate\" page at the Tolvek's Quillmar website"},
    {"qImages_Action", "Overview", ""},
    {"qImages_Display_One_Action", "Displaying One Image", ""},
    {"qImages_Display_Many_Action", "Display Many Images ... One at a Time", ""},
    {"qHelp_Image_Bounds_Action", "Image Size Limits", ""},
    {"qHelp_ImageFormPopUpMenu_Action", "the Image Form Popup Menu", ""},
};

// The class made here decides which casts are valid later. kOpen and kSaveAs rows have to give a
// TFileDialogAction because the file commands static_cast to it, and kRich rows give the
// TRichEditAction that mBuildToolBars looks for with dynamic_cast. The caller gets ownership and
// passes it on to the action list.
std::unique_ptr<vcl::TAction> NewAction(const TCommand& c) {
    switch (c.fKind) {
    case kEdit: return std::make_unique<vcl::TEditAction>(vcl::TEditActionKind(c.fStandard));
    case kRich: return std::make_unique<vcl::TRichEditAction>(vcl::TRichEditActionKind(c.fStandard));
    case kOpen: return std::make_unique<vcl::TFileDialogAction>(vcl::TFileDialogAction::fdOpen);
    case kSaveAs: return std::make_unique<vcl::TFileDialogAction>(vcl::TFileDialogAction::fdSaveAs);
    // kPlain and kCheck both end here; the difference between them is made by set_AutoCheck in
    // mBuildActions.
    default: return std::make_unique<vcl::TAction>();
    }
}

} // namespace

// Has to run before mBuildMenus, mBuildPopupMenus and mBuildToolBars, which look up these actions
// by name. It makes the actions without any behaviour for the plain commands; their handlers are
// attached by name elsewhere, for the File commands in mConnectFileCommands.
void TqKTreeForm::mBuildActions() {
    qActionList = vcl::Create<vcl::TActionList>(this);
    qActionList->set_Name(QStringLiteral("qActionList"));
    for (const TCommand& c : kCommands) {
        // The list takes over the new action and hands back a plain pointer. The cast down is
        // valid because NewAction returns nothing but TAction and classes derived from it.
        auto* action = static_cast<vcl::TAction*>(qActionList->InsertComponent(NewAction(c)));
        action->set_Name(QString::fromUtf8(c.fName));
        action->set_Caption(QString::fromUtf8(c.fCaption));
        action->set_Hint(QString::fromUtf8(c.fHint));
        // PortableText reads key names such as Ctrl and Shift in the same form on every platform
        // and in every language. An empty string gives an empty key sequence, that is, no
        // shortcut.
        action->set_ShortCut(QKeySequence::fromString(QString::fromUtf8(c.fShortCut), QKeySequence::PortableText));
        // Also read by mBuildToolBars, which gives an AutoCheck action a button that can stay
        // down.
        action->set_AutoCheck(c.fKind == kCheck);
        action->set_Checked(c.fFlags & fChecked);
        action->set_Enabled(!(c.fFlags & fDisabled));
        // Independent of the enabled state: a row with fDisabled alone, such as Save, is still
        // shown, only greyed.
        action->set_Visible(!(c.fFlags & fHidden));
        // The key is read back from the action, so set_Name has to come before this.
        FActions.insert(action->Name(), action);
    }
    mAddActionList(qActionList);
}

// The parent owns the item from Add onwards, and the pointer returned is only for further set-up.
// The pointers put into FMenuItems do not own their items either.
vcl::TMenuItem* TqKTreeForm::mAddItem(vcl::TMenuItem* yParent, const QString& yCaption, const QString& yName) {
    auto owned = std::make_unique<vcl::TMenuItem>();
    owned->set_Caption(yCaption);
    owned->set_Name(yName);
    vcl::TMenuItem* item = yParent->Add(std::move(owned));
    // Most items have no name. They are kept out of the map, where they would all compete for the
    // one empty key.
    if (!yName.isEmpty()) FMenuItems.insert(yName, item);
    return item;
}

// Entries: "-" a separator; "qAction" an item of that action; "qAction=Caption" the same
// with the item's own caption; ">Caption" or ">Caption#Name" opens a submenu and "<"
// closes it; "#Name=Caption" an item without an action.
void TqKTreeForm::mFillMenu(vcl::TMenuItem* yParent, std::initializer_list<const char*> yEntries) {
    // The open submenus, innermost last, with yParent at the bottom. The entries have to balance:
    // one "<" too many would pop yParent itself and leave back() with an empty stack. A "<" left
    // out at the very end changes nothing, because the stack is dropped with the call.
    std::vector<vcl::TMenuItem*> stack{yParent};
    for (const char* raw : yEntries) {
        const QString entry = QString::fromUtf8(raw);
        vcl::TMenuItem* parent = stack.back();
        if (entry == QLatin1String("<")) {
            // Ends the innermost submenu; the next entry goes into the menu around it.
            stack.pop_back();
        } else if (entry.startsWith(QLatin1Char('>'))) {
            // ">Recently outlines#qRecentOutlineFilesMenuItem" splits into the caption "Recently
            // outlines" and the name behind the "#". For ">alignment" there is only one part, and
            // value(1) then gives an empty string where parts[1] would be out of range. A submenu
            // caption cannot contain a "#" itself.
            const QStringList parts = entry.mid(1).split(QLatin1Char('#'));
            // The submenu's own item still goes into parent, which was read before the push; only
            // the entries after it land in the new menu.
            stack.push_back(mAddItem(parent, parts[0], parts.value(1)));
            stack.back()->SubMenu();
        } else if (entry.startsWith(QLatin1Char('#'))) {
            // In "#UsingtheHelpDialogs1=Using the Help Dialogs" the "=" is at index 21, so mid(22)
            // is the caption and mid(1, 20) the name. The first "=" counts, so a caption may
            // contain further ones but a name may not.
            const int eq = entry.indexOf(QLatin1Char('='));
            mAddItem(parent, entry.mid(eq + 1), entry.mid(1, eq - 1));
        } else if (entry == QLatin1String("-")) {
            // The item's caption is the single "-", the VCL's mark for a separator line.
            mAddItem(parent, entry);
        } else {
            // -1 when the entry is a bare action name. For "qOffFocusAddChildAction=Add Child" it
            // is 23, which gives left(23) as the action and mid(24), "Add Child", as the caption.
            const int eq = entry.indexOf(QLatin1Char('='));
            const QString name = eq < 0 ? entry : entry.left(eq);
            // The action is used at once and without a null check, so a misspelt name in a menu
            // list fails here, while the window is being built.
            vcl::TAction* action = mAction(name);
            vcl::TMenuItem* item = mAddItem(parent, eq < 0 ? action->Caption() : entry.mid(eq + 1));
            // The second argument is true when the entry brought its own caption. It depends on
            // the "=" alone and not on the text, which is why the Colors menu writes "=black"
            // although the action's caption is "black" as well.
            action->mLink(item, eq >= 0);
        }
    }
}

// Fills each top menu as it is created, so the order of the calls is the order on the menu bar.
// Besides the menus it sets the members that point to the recent files, Search, Reports and
// Outlines menus.
void TqKTreeForm::mBuildMenus() {
    qMainMenu = vcl::Create<vcl::TMainMenu>(this);
    qMainMenu->set_Name(QStringLiteral("qMainMenu"));
    // Top menus come from mAddMenu and not from mAddItem, so they are named and entered in
    // FMenuItems here. mConnectFileCommands relies on that when it looks up "File1".
    const auto top = [&](const char* yCaption, const char* yName) {
        vcl::TMenuItem* item = qMainMenu->mAddMenu(QString::fromUtf8(yCaption));
        item->set_Name(QString::fromUtf8(yName));
        FMenuItems.insert(item->Name(), item);
        return item;
    };
    // The recent files submenu is opened and closed at once, so it starts out empty; its name
    // after the "#" is there to find it again.
    mFillMenu(top("File", "File1"),
              {"qFileNewAction", "qFileOpenAction", "-", "qFileSave_Action", "qFileSaveAll_Action",
               "qFileSaveAs", "qFileSaveCopyAs", "qFileRename", "qFileDeleteFromDiskAction", "-",
               "qFileClose_Action", "qFileCloseAll_Action", "qFileCloseAllButActiveDocumentAction", "-",
               ">Recently outlines#qRecentOutlineFilesMenuItem", "<", "-", "qFileExitKillAction",
               "qFileExitAction"});
    // Possible only after the mFillMenu call above, which creates the item and registers its name.
    qRecentOutlineFilesMenuItem = mMenuItem(QStringLiteral("qRecentOutlineFilesMenuItem"));
    mFillMenu(top("Edit", "Edit1"),
              {"qEditCutAction", "qEditCopy", "qEditPaste", "qEditPasteAsTextAction", "qEditDelete",
               "qEditSelectAll", "-", "qImportAction", "qSummaryFormatAction"});
    // Kept in a member, as its list ends in a separator with nothing below it yet.
    qSearchMenu = top("Search", "Search1");
    mFillMenu(qSearchMenu,
              {"qFindDialogAction", "qFindNextAction", "qFindPrevAction", "-", "qQuickFind1Action",
               "qQuickFind2Action", "qQuickFind3Action", "qQuickFind4Action", "qQuickFind5Action",
               "qQuickFind6Action", "qQuickFind7Action", "qQuickFind8Action", "qQuickFind9Action", "-"});
    mFillMenu(top("Commands", "Commands1"),
              {"qInsertAbovePointerInReferenceFieldAction", "qInsertClipboardTextContentsAsCCAction",
               "qInsertDateTimeStampAction", "qOffFocusExternalReferenceButtonPushAction"});
    mFillMenu(top("Navigation", "Navigation1"),
              {"qReturnToNodeTitleFieldAction", "qToggleBetweenTreeAndFieldsAction",
               "qSetFocusToImageWindows_Action"});
    // An example of the nesting: each of the three font size submenus is closed by its own "<", so
    // the "-" and qSettingsTreeviewFontAction after them are entries of "Edit Display Fonts". The
    // last two "<" close "for Richedit fields" and then "Edit Display Fonts".
    mFillMenu(top("View", "View1"),
              {"qToggleFieldNodesVisibleHiddenAction", "qCenterTheDividingLineAction", "qToggleTopOrLeftAction",
               "-", "qViewSummaryAsPopupHintAction", "qViewRichEditWordWrapAction", "-",
               ">Edit Display Fonts", ">Treeview Font Size", "qFontSizeIncreaseAction",
               "qFontSizeDecreaseAction", "<", ">Fields Font Size", "qFontSizeFieldIncreaseAction",
               "qFontSizeFieldDecreaseAction", "<", ">Tabs Font Size", "qFontSizeTabIncreaseAction",
               "qFontSizeTabDecreaseAction", "<", "-", "qSettingsTreeviewFontAction", ">for Richedit fields",
               "qSettingsRichEditFieldFontDialogAction", "qSettingsDefaultREFontNameAction", "<", "<"});
    // The eleven override items keep captions and hints of their own: opening the menu
    // relabels them from the outline's scheme.
    mFillMenu(top("Colors", "Colors1"),
              {"qOffFocus_Ctrl_F01Action=black", "qOffFocus_Ctrl_F02Action=green", "qOffFocus_Ctrl_F03Action=navy",
               "qOffFocus_Ctrl_F04Action=fuchsia", "qOffFocus_Ctrl_F05Action=red", "qOffFocus_Ctrl_F06Action=purple",
               "qOffFocus_Ctrl_F07Action=olive", "qOffFocus_Ctrl_F08Action=maroon", "qOffFocus_Ctrl_F09Action=teal",
               "qOffFocus_Ctrl_F10Action=orange", "qOffFocus_Ctrl_F11Action=aqua", "-", "qOffFocus_Ctrl_F12Action", "-",
               "qOffFocusNodeCustomColorsAndStylesAction", "-", "qProgressThroughTheColorSchemesForwardAction",
               "qProgressThroughTheColorSchemesInReverseAction", "qEditColorSchemesAction"});
    // The "<" after the two report commands ends the Reports submenu, so the remaining entries
    // belong to Options itself. The Enter key entry carries its own text, which leaves the caption
    // of the action as it is in the table.
    mFillMenu(top("Options", "Options1"),
              {"qSettingsEditDefaultDirectoriesAction", ">Reports#qReportsMenu", "qEditQOReportsAction",
               "qReportSendToFileAndOpenInWordProcessorAction", "qReportBuildFromMainFormAction", "<",
               "qShowSaveAsWarningOnExportMainAction",
               "qEnableEnterKeyToAddSiblingAction=Allow the Enter key in the Node Title field to add a new node",
               "qEnableTabToMoveNodesAction"});
    qReportsMenu = mMenuItem(QStringLiteral("qReportsMenu"));
    // The caption shown is "Outlines", while the lookup name is qWindowOnMainMenu. It is filled in
    // a separate call because the pointer is needed in the member too.
    qWindowOnMainMenu = top("Outlines", "qWindowOnMainMenu");
    mFillMenu(qWindowOnMainMenu, {"qSelectNextOutlineTabAction", "qSelectPreviousOutlineTabAction", "-"});
    // The three "<" in a row close Details, Images and Instructions, which puts the following
    // separator back on the Help menu. "Using the Help Dialogs" has no action behind it, so it can
    // only be reached through its name, UsingtheHelpDialogs1.
    mFillMenu(top("Help", "Help1"),
              {">Instructions and Explanations ...", "#UsingtheHelpDialogs1=Using the Help Dialogs",
               ">Images ...", "qImages_Action", ">Details ...", "qImages_Display_One_Action",
               "qImages_Display_Many_Action", "qHelp_Image_Bounds_Action", "qHelp_ImageFormPopUpMenu_Action",
               "<", "<", "<", "-", "qGoToWebsiteAAction", "qGoToHelpAction", "qDonateToTolvekSoftwareAction",
               "qHelpAboutAction"});
    // Attached last, when the menu bar is complete.
    set_Menu(qMainMenu);
}

// The entries share their actions with the main menu and the tool bars, so one handler serves all
// of them. Has to run before mBuildToolBars, which needs qHoldingPopupMenu.
void TqKTreeForm::mBuildPopupMenus() {
    const auto popup = [&](const char* yName) {
        auto* menu = vcl::Create<vcl::TPopupMenu>(this);
        menu->set_Name(QString::fromUtf8(yName));
        return menu;
    };
    qMainPageControlPopupMenu = popup("qMainPageControlPopupMenu");
    // As in the VCL, a popup menu with AutoPopup off does not open on a right click by itself;
    // code has to pop it up. The same goes for qPageControlPopupMenu below.
    qMainPageControlPopupMenu->set_AutoPopup(false);
    mFillMenu(qMainPageControlPopupMenu->Items(),
              {"qFileSave_Action", "qFileSaveAs", "qFileRename",
               "qOpenDirectoryThatContainsThisOutlineAction=Open containing folder",
               "qFileCopyFullPathNameToClipboardAction=Copy full path", "-", "qFileClose_Action",
               "qFileCloseAllButActiveDocumentAction"});
    qPageControlPopupMenu = popup("qPageControlPopupMenu");
    qPageControlPopupMenu->set_AutoPopup(false);
    // The colour entries have no "=" and so follow the captions of their actions, unlike those of
    // the Colors menu. The last four need a caption of their own because their rows in the table
    // have an empty one.
    mFillMenu(qPageControlPopupMenu->Items(),
              {"qOffFocus_Ctrl_F01Action", "qOffFocus_Ctrl_F02Action", "qOffFocus_Ctrl_F03Action",
               "qOffFocus_Ctrl_F04Action", "qOffFocus_Ctrl_F05Action", "qOffFocus_Ctrl_F06Action",
               "qOffFocus_Ctrl_F07Action", "qOffFocus_Ctrl_F08Action", "qOffFocus_Ctrl_F09Action",
               "qOffFocus_Ctrl_F10Action", "qOffFocus_Ctrl_F11Action", "qOffFocus_Ctrl_F12Action",
               "qOffFocusAddChildAction=Add Child", "qOffFocusInsertSiblingAfterAction=Insert Sibling After",
               "qOffFocusInsertSiblingBeforeAction=Insert Sibling Before", "qOffFocusDuplicateAction=Duplicate"});
    qRichEditscNotesPopupMenu = popup("qRichEditscNotesPopupMenu");
    // The indent actions are all captioned "Increase" or "Decrease", so the title of the submenu
    // is what tells them apart for the user.
    mFillMenu(qRichEditscNotesPopupMenu->Items(),
              {"qEditUndo", "-", "qEditCutAction", "qEditCopy", "qEditPaste", "qEditPasteAsTextAction", "-",
               "qEditSelectAll", "qRichEditWordWrapAction", "-", ">font style", "qRichEditBold", "qRichEditItalic",
               "qRichEditUnderline", "qRichEditStrikeOut", "<", ">alignment", "qRichEditAlignLeft",
               "qRichEditAlignCenter", "qRichEditAlignRight", "<", "qRichEditBullets", "qRichEditFontDialogAction",
               ">indentation", ">left margin", "qRichEditFirstIndentIncreaseAction",
               "qRichEditFirstIndentDecreaseAction", "<", ">right margin", "qRichEditRightIndentIncreaseAction",
               "qRichEditRightIndentDecreaseAction", "<", ">first line only", "qRichEditLeftIndentIncreaseAction",
               "qRichEditLeftIndentDecreaseAction", "<", "qRichEditMarginsResetAllAction", "<"});
    // Created without entries.
    qTreeViewPopupMenu = popup("qTreeViewPopupMenu");
    qHoldingPopupMenu = popup("qHoldingPopupMenu");
    // The caption is given here because the action has none in the table, only a hint.
    mFillMenu(qHoldingPopupMenu->Items(), {"qRichEditSelectFontColorAction=Choose Color"});
    // Index 0 is the single item just added. Its name is set directly on the item, so it does not
    // get into FMenuItems.
    qRichEditSelectFontColorMenuItem = qHoldingPopupMenu->Items()->Items(0);
    qRichEditSelectFontColorMenuItem->set_Name(QStringLiteral("qRichEditSelectFontColorMenuItem"));
}

// Fills two bars that have to exist already. Only qEditToolBar is given pictures here.
void TqKTreeForm::mBuildToolBars() {
    // Captures nothing, so the form comes in as a parameter for the action lookup. It knows
    // separators, plain buttons and check buttons; a drop-down button has to be added by hand
    // between two calls.
    const auto add = [](vcl::TToolBar* yBar, std::initializer_list<const char*> yButtons, TqKTreeForm* yForm) {
        for (const char* name : yButtons) {
            // Wrapped in QLatin1String to compare the text; comparing two const char* directly
            // would compare addresses.
            if (QLatin1String(name) == QLatin1String("-"))
                yBar->mAddButton(vcl::tbsSeparator);
            else {
                // The style, alignment and bullet buttons show the state at the cursor.
                vcl::TAction* action = yForm->mAction(QString::fromUtf8(name));
                // qRichEditBold has no AutoCheck but is a TRichEditAction, and
                // qRichEditWordWrapAction has AutoCheck from its kCheck kind, so both become check
                // buttons. qRichEditFontDialogAction is a plain action and gets an ordinary
                // button.
                const bool check = action->AutoCheck() || dynamic_cast<vcl::TRichEditAction*>(action);
                yBar->mAddButton(check ? vcl::tbsCheck : vcl::tbsButton, action);
            }
        }
    };
    // Works on the buttons that are on the bar at the time of the call, so it has to come after
    // the last button is added.
    const auto pictures = [](vcl::TToolBar* yBar) {
        // The pictures are drawn in the bar's text colour so that they show up against its
        // background. The colour is read once, so a later change of palette does not reach
        // pictures already made.
        const QColor ink = yBar->Widget()->palette().color(QPalette::ButtonText);
        for (int i = 0; i < yBar->ButtonCount(); ++i) {
            vcl::TToolButton* button = yBar->Buttons(i);
            // Separators have no action and therefore no name to look up.
            if (!button->Action()) continue;
            const TToolPicture picture = EditToolPicture(button->Action()->Name(), ink);
            // An action without a picture keeps its button as it was, hint included.
            if (picture.fPicture.isNull()) continue;
            // Set on the button alone; the action and its menu items keep the hint from the table.
            button->set_Hint(picture.fName);
            button->set_Picture(picture.fPicture);
        }
    };
    add(ToolBar1,
        {"qFileNewAction", "qFileOpenAction", "-", "qFileSave_Action", "qFileSaveAll_Action", "-",
         "qShowOrHideSubTitlesAction"},
        this);
    // Ends in a separator so that the font colour button added next stands apart from the font
    // dialog button.
    add(qEditToolBar,
        {"qEditCutAction", "qEditCopy", "qEditPaste", "qEditUndo", "-", "qRichEditBold", "qRichEditItalic",
         "qRichEditUnderline", "qRichEditStrikeOut", "-", "qRichEditAlignLeft", "qRichEditAlignCenter",
         "qRichEditAlignRight", "-", "qRichEditBullets", "qRichEditFirstIndentIncreaseAction",
         "qRichEditFirstIndentDecreaseAction", "-", "qRichEditFontDialogAction", "-"},
        this);
    // Pressing the button applies the colour, while its arrow opens the menu with Choose Color. It
    // is added outside the lambda because it needs the drop-down style and is kept in a member.
    qRichEditFontColorToolButton = qEditToolBar->mAddButton(vcl::tbsDropDown, mAction(QStringLiteral("qRichEditApplyColorAction")));
    qRichEditFontColorToolButton->set_Name(QStringLiteral("qRichEditFontColorToolButton"));
    // The action has an empty caption, so the button brings its own letter.
    qRichEditFontColorToolButton->set_Caption(QStringLiteral("A"));
    // The menu comes from mBuildPopupMenus, which is why that has to run earlier.
    qRichEditFontColorToolButton->set_DropdownMenu(qHoldingPopupMenu);
    add(qEditToolBar, {"-", "qRichEditWordWrapAction"}, this);
    // After the second add, so that the word wrap button is covered too.
    pictures(qEditToolBar);
}

// The cast holds because the table row has the kind kOpen. With another kind NewAction would make
// a different class and the result could not be used.
vcl::TFileDialogAction* TqKTreeForm::qFileOpenAction() const {
    return static_cast<vcl::TFileDialogAction*>(mAction(QStringLiteral("qFileOpenAction")));
}
// Relies on the kSaveAs kind of its row in the same way. qFileSaveCopyAs and qFileRename are of
// that kind too and are cast where they are used.
vcl::TFileDialogAction* TqKTreeForm::qFileSaveAs() const {
    return static_cast<vcl::TFileDialogAction*>(mAction(QStringLiteral("qFileSaveAs")));
}

} // namespace quill
