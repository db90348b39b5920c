/*
 * Keeps a command's state in one place and copies it outward: a setter that really changes
 * something calls mPush, which refreshes the linked menu items, tool buttons and registered
 * clients. Execute always updates first, so the enabled state it tests is current. The list drives
 * the same updates for its actions when the focus moves or the event loop is about to sleep.
 * Standard actions hold no target; they look up the focused control anew for each update and each
 * run.
 */
#include "platform/vcl/actions.h"

#include "platform/vcl/clipboard.h"
#include "platform/vcl/std_controls.h"
#include "platform/vcl/tool_bars.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QToolButton>
#include <algorithm>

namespace quill::vcl {

// ---- TAction

TAction::TAction() = default;

TAction::~TAction() {
    // The list is moved out first, so a client that calls mRemoveClient from mActionFreed works on
    // the emptied member and does not disturb this loop.
    const std::vector<IActionClient*> clients = std::move(FClients);
    for (IActionClient* c : clients) c->mActionFreed();
}

TActionList* TAction::ActionList() const { return dynamic_cast<TActionList*>(Owner()); }

void TAction::mAddClient(IActionClient* yClient) {
    // A client registered twice is stored once, so it gets one call per change and one removal is
    // enough.
    if (std::find(FClients.begin(), FClients.end(), yClient) == FClients.end()) FClients.push_back(yClient);
}

void TAction::mRemoveClient(IActionClient* yClient) { std::erase(FClients, yClient); }

void TAction::set_Caption(const QString& yCaption) {
    if (yCaption == FCaption) return;
    FCaption = yCaption;
    mPush();
}
void TAction::set_ShortCut(const TShortCut& yShortCut) {
    if (yShortCut == FShortCut) return;
    FShortCut = yShortCut;
    mPush();
}
void TAction::set_Hint(const QString& yHint) {
    if (yHint == FHint) return;
    FHint = yHint;
    mPush();
}
void TAction::set_Enabled(bool yEnabled) {
    if (yEnabled == FEnabled) return;
    FEnabled = yEnabled;
    mPush();
}
void TAction::set_Checked(bool yChecked) {
    if (yChecked == FChecked) return;
    FChecked = yChecked;
    mPush();
}
void TAction::set_Visible(bool yVisible) {
    if (yVisible == FVisible) return;
    FVisible = yVisible;
    mPush();
}

void TAction::mPush() {
    // Items are held by raw pointer; the guard on their QAction turns null when that is destroyed,
    // so dead entries must go before the loop touches any item.
    std::erase_if(FItems, [](const TItemClient& c) { return !c.fAlive; });
    for (const TItemClient& c : FItems) {
        TMenuItem* item = c.fItem;
        if (!c.fOwnCaption) {
            item->set_Caption(FCaption);
            item->set_Hint(FHint);
        }
        item->set_ShortCut(FShortCut);
        item->set_Enabled(FEnabled);
        item->set_Visible(FVisible);
        // An action that never ticks leaves a plain item alone. The isCheckable test lets an
        // untick through when FChecked has just become false on an item that can show a tick.
        if (FAutoCheck || FChecked || item->Action()->isCheckable()) item->set_Checked(FChecked);
    }
    std::erase_if(FButtons, [](const auto& b) { return !b.second; });
    for (const auto& b : FButtons) {
        TToolButton* button = b.first;
        if (!FHint.isEmpty()) button->set_Hint(FHint); // else the button's own, if any
        button->set_Enabled(FEnabled);
        button->set_Visible(FVisible);
        if (button->Style() == tbsCheck) button->set_Down(FChecked);
    }
    // Works on a copy, because a client may add or remove itself in mActionChanged, which would
    // invalidate iterators into FClients.
    const std::vector<IActionClient*> clients = FClients;
    for (IActionClient* c : clients) c->mActionChanged();
}

void TAction::mLink(TMenuItem* yItem, bool yOwnCaption) {
    FItems.push_back({yItem, yItem->Action(), yOwnCaption});
    // Set here even for an item with its own caption; mPush skips the hint of such items, so one
    // assigned after linking stays.
    yItem->set_Hint(FHint);
    yItem->set_OnClick(Method<&TAction::mClientClick>(this));
    mPush();
}

void TAction::mLink(TToolButton* yButton) {
    FButtons.emplace_back(yButton, yButton->Widget());
    mPush();
}

void TAction::Update() {
    // An assigned handler replaces the standard rule entirely; the two are not combined.
    if (FOnUpdate)
        FOnUpdate(this);
    else if (mIsStandard())
        mUpdateTarget();
}

bool TAction::Execute() {
    Update();
    if (!FEnabled) return false;
    // An assigned handler also takes precedence over the standard behaviour. The tick flips before
    // it runs, so the handler reads the new state from Checked().
    if (FOnExecute) {
        if (FAutoCheck) set_Checked(!FChecked);
        Fire(FOnExecute, this);
        return true;
    }
    // A plain action without a handler still flips its tick, but reports false because no command
    // ran.
    if (!mIsStandard()) {
        if (FAutoCheck) set_Checked(!FChecked);
        return false;
    }
    CallSafely([&] { mExecuteTarget(); });
    return true;
}

// ---- TActionList

TActionList::TActionList() = default;

TActionList::~TActionList() {
    // The connected lambdas capture this and have no context object that would end them, so they
    // must be cut before the list goes.
    QObject::disconnect(FIdle);
    QObject::disconnect(FFocus);
}

// The unchecked cast relies on the list owning nothing but actions; any other component created
// with the list as owner would break it.
TAction* TActionList::Actions(int yIndex) const { return static_cast<TAction*>(Components(yIndex)); }

void TActionList::UpdateActions() {
    // A handler that moves the focus would start another pass through focusChanged; the flag turns
    // that nested call into a no-op.
    if (FUpdating) return;
    FUpdating = true;
    CallSafely([&] {
        if (FOnUpdate) FOnUpdate(this);
        // Handlers may create actions during the pass; the snapshot fixes the set, so a new one
        // waits for the next pass.
        std::vector<TAction*> snapshot;
        for (int i = 0; i < ActionCount(); ++i) snapshot.push_back(Actions(i));
        for (TAction* a : snapshot) a->Update();
    });
    FUpdating = false;
}

void TActionList::set_AutoUpdate(bool yAuto) {
    // Dropping the old connections first keeps a repeated call with true from running each pass
    // twice.
    QObject::disconnect(FIdle);
    QObject::disconnect(FFocus);
    if (!yAuto || !qApp) return;
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        FIdle = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock,
                                 [this] { UpdateActions(); });
    FFocus = QObject::connect(qApp, &QApplication::focusChanged, [this] { UpdateActions(); });
}

TAction* TActionList::FindShortCut(const TShortCut& yShortCut) {
    for (int i = 0; i < ActionCount(); ++i)
        if (TAction* a = Actions(i); !a->ShortCut().isEmpty() && a->ShortCut() == yShortCut && a->Visible()) {
            // Updated before the enabled test, since the stored state may be stale. A disabled
            // match does not end the search, so a later action with the same shortcut can still
            // win.
            a->Update();
            if (a->Enabled()) return a;
        }
    return nullptr;
}

TControl* FocusedControl() {
    QWidget* w = QApplication::focusWidget();
    return w ? TControl::FromWidget(w) : nullptr;
}

// ---- TEditAction

TCustomEdit* TEditAction::mTarget() { return dynamic_cast<TCustomEdit*>(FocusedControl()); }

void TEditAction::mExecuteTarget() {
    TCustomEdit* e = mTarget();
    if (!e) return;
    switch (FKind) {
    case eaCut: e->CutToClipboard(); break;
    case eaCopy: e->CopyToClipboard(); break;
    case eaPaste: e->PasteFromClipboard(); break;
    case eaUndo: e->Undo(); break;
    case eaDelete: e->set_SelText(QString()); break;
    case eaSelectAll: e->SelectAll(); break;
    }
}

void TEditAction::mUpdateTarget() {
    TCustomEdit* e = mTarget();
    bool enabled = e != nullptr;
    if (e) {
        // Read-only text still allows copying and selecting all; the commands that change the text
        // also need a writable edit.
        const bool writable = !e->ReadOnly();
        switch (FKind) {
        case eaCut:
        case eaDelete: enabled = writable && e->HasSelection(); break;
        case eaCopy: enabled = e->HasSelection(); break;
        case eaPaste: enabled = writable && TClipboard().HasText(); break;
        case eaUndo: enabled = writable && e->CanUndo(); break;
        case eaSelectAll: enabled = !e->IsEmpty(); break;
        }
    }
    set_Enabled(enabled);
}

// ---- TRichEditAction

TRichEdit* TRichEditAction::mTarget() { return dynamic_cast<TRichEdit*>(FocusedControl()); }

namespace {
Qt::Alignment AlignmentOf(TRichEditActionKind yKind) {
    return yKind == raAlignCenter ? Qt::AlignHCenter : yKind == raAlignRight ? Qt::AlignRight : Qt::AlignLeft;
}

bool HasStyle(const QTextCharFormat& f, TRichEditActionKind yKind) {
    switch (yKind) {
    // Any weight above normal counts as bold, so demi-bold text does too.
    case raBold: return f.fontWeight() > QFont::Normal;
    case raItalic: return f.fontItalic();
    case raUnderline: return f.fontUnderline();
    case raStrikeOut: return f.fontStrikeOut();
    default: return false;
    }
}

// As a word processor shows it: over a selection, whether every selected character has the
// style; else the format typing takes at the cursor.
bool ShowsStyle(const QTextEdit* yEdit, TRichEditActionKind yKind) {
    const QTextCursor cursor = yEdit->textCursor();
    if (!cursor.hasSelection()) return HasStyle(yEdit->currentCharFormat(), yKind);
    const int start = cursor.selectionStart(), end = cursor.selectionEnd();
    for (QTextBlock block = yEdit->document()->findBlock(start); block.isValid() && block.position() < end;
         block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // Counts only fragments that overlap the selection, whose end is exclusive. With 5 to
            // 9 selected, a fragment at 2 of length 3 ends at 5 and is ignored, while one at 8 is
            // tested. The first fragment without the style settles the answer.
            if (f.position() < end && f.position() + f.length() > start && !HasStyle(f.charFormat(), yKind))
                return false;
        }
    return true;
}
} // namespace

void TRichEditAction::mExecuteTarget() {
    TRichEdit* r = mTarget();
    if (!r || r->ReadOnly()) return;
    QTextEdit* edit = r->Editor();
    QTextCursor cursor = edit->textCursor();
    // Starts empty and receives just the toggled property, so merging it leaves font, size and the
    // other styles as they were.
    QTextCharFormat format;
    const QTextCharFormat current = cursor.charFormat();
    switch (FKind) {
    case raBold: format.setFontWeight(current.fontWeight() > QFont::Normal ? QFont::Normal : QFont::Bold); break;
    case raItalic: format.setFontItalic(!current.fontItalic()); break;
    case raUnderline: format.setFontUnderline(!current.fontUnderline()); break;
    case raStrikeOut: format.setFontStrikeOut(!current.fontStrikeOut()); break;
    case raAlignLeft:
    case raAlignCenter:
    // Alignment belongs to paragraphs, so this returns before the character format merge below.
    case raAlignRight: edit->setAlignment(AlignmentOf(FKind)); return;
    case raBullets:
        if (QTextList* list = cursor.currentList()) {
            QTextBlockFormat block = cursor.blockFormat();
            list->remove(cursor.block());
            block.setIndent(0);
            cursor.setBlockFormat(block);
        } else {
            cursor.createList(QTextListFormat::ListDisc);
        }
        return;
    }
    cursor.mergeCharFormat(format);
    // The cursor above is a copy; with nothing selected, it is this call that sets the style for
    // the text typed next.
    edit->mergeCurrentCharFormat(format);
}

void TRichEditAction::mUpdateTarget() {
    TRichEdit* r = mTarget();
    // A read-only rich edit disables the command, but the tick below still follows its text.
    set_Enabled(r != nullptr && !r->ReadOnly());
    if (!r) {
        set_Checked(false);
        return;
    }
    const QTextCursor cursor = r->Editor()->textCursor();
    bool on = false;
    switch (FKind) {
    case raBold:
    case raItalic:
    case raUnderline:
    case raStrikeOut: on = ShowsStyle(r->Editor(), FKind); break;
    case raAlignLeft:
    case raAlignCenter:
    case raAlignRight: {
        // The mask removes the vertical bits, which would defeat the equality tests. Justified
        // text ticks none of the three alignments.
        const Qt::Alignment a = r->Editor()->alignment() & Qt::AlignHorizontal_Mask;
        on = FKind == raAlignLeft ? (a == Qt::AlignLeft || a == Qt::AlignLeading) : a == AlignmentOf(FKind);
        break;
    }
    // Any list counts here, a numbered one included.
    case raBullets: on = cursor.currentList() != nullptr; break;
    }
    set_Checked(on);
}

// ---- TFileDialogAction

bool TFileDialogAction::Execute() {
    Update();
    if (!Enabled()) return false;
    // With its own handler the action behaves like a plain one and shows no dialog by itself.
    // Without one the base method would return false, as this class does not report itself as
    // standard, so the dialog is run here.
    if (OnExecute()) return TAction::Execute();
    CallSafely([&] { mRunTheDialog(); });
    return true;
}

void TFileDialogAction::mRunTheDialog() {
    // Runs before the request is passed on, so a handler can still fill in Dialog().
    if (FBeforeExecute) FBeforeExecute(this);
    const bool accepted = FKind == fdOpen ? Dialogs().OpenFile(FDialog) : Dialogs().SaveFile(FDialog);
    if (accepted) {
        if (FOnAccept) FOnAccept(this);
    } else if (FOnCancel) {
        FOnCancel(this);
    }
}

} // namespace quill::vcl
