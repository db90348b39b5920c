// The code manager in the main window: the code-manager command of the Reference field and
// the four editing commands, all in developer mode only.

#include "mainwindow/ktree_form.h"

#include "framework/ui/display_links.h"
#include "mainwindow/code_manager/code_editing.h"
#include "mainwindow/code_manager/code_export.h"
#include "mainwindow/code_manager/code_manager_texts.h"
#include "mainwindow/code_manager/guid_code_list.h"
#include "platform/vcl/clipboard.h"
#include "platform/vcl/dialogs.h"
#include "platform/core/format.h"

#include <QApplication>

namespace quill {

namespace {


// Takes the hourglass away while a box is up.
class TNoHourglass {
public:
    TNoHourglass() : FHad(QApplication::overrideCursor() != nullptr) {
        // Qt keeps override cursors on a stack, so this takes off one level and the destructor
        // puts one back. FHad keeps the two in balance: with no override at the start, nothing is
        // removed and no wait cursor is left behind afterwards.
        if (FHad) QApplication::restoreOverrideCursor();
    }
    ~TNoHourglass() {
        if (FHad) QApplication::setOverrideCursor(Qt::WaitCursor);
    }

private:
    bool FHad;
};

// Answers the import's questions with dialogs. They come up while mExportTheCodeBranch runs under
// the hourglass of mCodeManagerCommand, so each method lifts it for as long as its box is open.
class TDialogImportQuestions : public TCodeImportQuestions {
public:
    void mShowLongQuestion(const QString& yText) override {
        TNoHourglass none;
        vcl::ShowMessage(yText);
    }
    bool mCopyChanges(const QString& yQuestion) override {
        TNoHourglass none;
        // No is the default button, and an answer other than Yes leaves the changes uncopied.
        return vcl::Dialogs().MessageBox(yQuestion, Text(texts::kImportChangesCaption),
                                         vcl::MB_YESNO | vcl::MB_ICONQUESTION | vcl::MB_DEFBUTTON2) == vcl::IDYES;
    }
    void mShowUnplacedMarkers(const QString& yText) override {
        TNoHourglass none;
        vcl::ShowMessage(yText);
    }
};

} // namespace

void TqKTreeForm::mConnectCodeManagerCommands() {
    mOn<&TqKTreeForm::qCodeCreateFromSelectedTextActionExecute>("qCodeCreateFromSelectedTextAction");
    mOn<&TqKTreeForm::qCodeCreatePascalMethodFromSelectedTextActionExecute>(
        "qCodeCreatePascalMethodFromSelectedTextAction");
    mOn<&TqKTreeForm::qInsertClipboardAsCodeChildActionExecute>("qInsertClipboardAsCodeChildAction");
    mOn<&TqKTreeForm::qModifyCodeIndentActionExecute>("qModifyCodeIndentAction");
}

// Everything that can stop the command is settled before the hourglass appears and the export
// starts. Outside developer mode, or when the reference is not a code-manager command, it ends
// without a message; a command with errors shows them and goes no further.
void TqKTreeForm::mCodeManagerCommand(const QString& yMainReference) {
    if (!mIsDeveloperMode()) return;
    TCodeManagerCommand command = mParseCodeManagerCommand(yMainReference);
    if (!command.fIsCommand) return;
    if (!command.fErrors.isEmpty()) {
        vcl::ShowMessage(command.fErrors);
        return;
    }
    // Asked before the file is resolved, so refusing ends the command with nothing else done.
    if (command.fOptions.Contains(ForceNewGuids) &&
        vcl::Dialogs().MessageBox(Text(texts::kForceNewGuidsQuestion), Text(texts::kCodeConfirmCaption),
                                  vcl::MB_YESNO | vcl::MB_ICONQUESTION) != vcl::IDYES)
        return;
    if (!mResolveCodeFile(command)) return;
    vcl::TTreeNode* treeNode = FpTabList ? mSelectedTreeNode() : nullptr;
    TKTRoot::TKey* key = mIsOutlineNode(treeNode) ? mKeyOfTreeNode(treeNode) : nullptr;
    if (!key) return;
    TDialogImportQuestions questions;
    vcl::THourglass hourglass;
    mExportTheCodeBranch(key, command, &questions);
}

// Shared by the selection and clipboard commands. The result is the new child, or null when none
// was made, which mCodeFromSelectedText uses to decide whether the notes may be changed.
bool TqKTreeForm::mCreateCodeNodeFromText(const QString& yText, bool yMethodMode) {
    vcl::TTreeNode* treeNode = FpTabList ? mSelectedTreeNode() : nullptr;
    TKTRoot::TKey* key = mIsOutlineNode(treeNode) ? mKeyOfTreeNode(treeNode) : nullptr;
    bool declarationMissing = false;
    TKTRoot::TKey* child = mCreateCodeNode(key, yText, yMethodMode, declarationMissing);
    // A missing declaration is signalled by sound alone and does not decide the result. FpBeep,
    // when set, takes the place of the application's beep.
    if (declarationMissing) (FpBeep ? FpBeep : &QApplication::beep)();
    if (child)
        if (TEC_DLink* link = TEC_DLink::mGetDLinkFromTreeNodeC(treeNode)) link->mSetPendingPopup(mActiveTreeView(), treeNode);
    return child;
}

void TqKTreeForm::mCodeFromSelectedText(bool yMethodMode) {
    vcl::TRichEdit* notes = qOutlineNodeNotesRichEdit;
    // The notes must have the focus as well as a selection; a selection left behind in an
    // unfocused field does not count.
    if (!mIsDeveloperMode() || mActiveControl() != notes || notes->SelLength() == 0) return;
    const int start = notes->SelStart();
    const int length = notes->SelLength();
    const QString selection = notes->SelText();
    // The node is made first and the selection replaced only on success, so a failure leaves the
    // notes' text as it was. Only method mode reports the failure with a message.
    if (!mCreateCodeNodeFromText(selection, yMethodMode)) {
        if (yMethodMode) vcl::Dialogs().MessageDlg(Text(texts::kNoMethodRecognized), vcl::mtError, {vcl::mbOK});
        return;
    }
    // Selected again from the saved numbers, so that the replacement falls on the text the node
    // was made from even if the selection has moved since. Method mode then deletes that text,
    // while the other mode leaves a placeholder line for it.
    notes->set_SelStart(start);
    notes->set_SelLength(length);
    notes->set_SelText(yMethodMode ? QString() : mCodePlaceholderLine(selection));
}

void TqKTreeForm::mMoveIndentIntoDivider() {
    if (!mIsDeveloperMode()) return;
    vcl::TControl* focused = mActiveControl();
    vcl::TCustomEdit* edit = nullptr;
    if (focused == qOutlineNodeNotesRichEdit && qOutlineNodeNotesRichEdit->SelLength() > 0) edit = qOutlineNodeNotesRichEdit;
    else if (focused == qOutlineNodeSummaryMemo && qOutlineNodeSummaryMemo->SelLength() > 0) edit = qOutlineNodeSummaryMemo;
    if (!edit) return;
    // The qualifier is needed because this method hides the free function of the same name. An
    // empty optional means there is nothing to replace, and the edit keeps its text.
    if (const std::optional<QString> text = quill::mMoveIndentIntoDivider(edit->SelText())) edit->set_SelText(*text);
}

void TqKTreeForm::qCodeCreateFromSelectedTextActionExecute(TObject* Sender) { mCodeFromSelectedText(false); }

void TqKTreeForm::qCodeCreatePascalMethodFromSelectedTextActionExecute(TObject* Sender) {
    mCodeFromSelectedText(true);
}

void TqKTreeForm::qInsertClipboardAsCodeChildActionExecute(TObject* Sender) {
    if (!mIsDeveloperMode()) return;
    const vcl::TClipboard clipboard;
    // Clipboard text is taken in the plain mode, never as a method, and the notes are not touched.
    if (clipboard.HasText()) mCreateCodeNodeFromText(clipboard.AsText(), false);
}

void TqKTreeForm::qModifyCodeIndentActionExecute(TObject* Sender) { mMoveIndentIntoDivider(); }

} // namespace quill
