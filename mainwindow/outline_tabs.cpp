// The outline tabs of the main window: drawing, hint, dragging, the right button, the
// Outlines menu and the next and previous outline.

#include "framework/links/node_text.h"
#include "framework/ui/display_links.h"
#include "mainwindow/ktree_form.h"
#include "mainwindow/main_form_texts.h"
#include "platform/core/format.h"
#include "platform/core/trim.h"
#include "platform/graphics/colors.h"

#include <QMenu>
#include <QToolTip>

namespace quill {

void TqKTreeForm::qPageControlChange(TObject* Sender) {
    // A page that belongs to no outline in the list leaves the active outline as it is.
    if (TKTreeOneTree* tab = FpTabList->mFindUsingTabsheet(qPageControl->ActivePage())) FpTabList->set_pActiveTab(tab);
}

void TqKTreeForm::qPageControlDrawTab(TObject* Control, int TabIndex, const QRect& Rect, bool Active) {
    // The index of the drawn tab is used directly in FpTabList, so the list and the page control
    // must keep the same order. An index beyond the list draws nothing.
    if (TabIndex < 0 || TabIndex >= FpTabList->Count()) return;
    TKTreeOneTree* tab = FpTabList->Items(TabIndex);
    vcl::TCanvas* canvas = qPageControl->Canvas();
    // The colours have to be set before FillRect and TextOut use them. Without a link the canvas
    // keeps the colours it came with.
    if (TEC_DLink* link = tab->mRootDLink()) {
        const QColor text = ColorToQColor(link->m1stNodeColor());
        canvas->Font().set_Color(text);
        if (tab == FpTabList->pActiveTab()) canvas->Brush().set_Color(ColorToQColor(link->mActiveTabColor()));
        // A caption that could hardly be read there (white text on the light strip) is
        // drawn on its scheme's background, on which the tree shows it.
        constexpr double kReadable = 2.0;
        // Tested after the active tab's colour is set, so the comparison is with the strip really
        // to be painted; for an inactive tab that is the brush the canvas arrived with.
        if (ContrastRatio(text, canvas->Brush().Color()) < kReadable)
            canvas->Brush().set_Color(ColorToQColor(link->mActiveBackgroundColor()));
    }
    // An underlined caption marks an outline that is ready to be saved.
    if (tab->pReadyToBeSaved()) canvas->Font().set_Style(TFontStyles{fsUnderline});
    canvas->FillRect(Rect);
    canvas->TextOut(Rect.left() + 5, Rect.top() + 3, tab->pTabSheet()->Caption());
}

// Takes client coordinates of the page control and gives -1 for a point outside the tabs, which
// the callers treat as nothing to do.
int TqKTreeForm::mGetTabIndex(int yX, int yY) const {
    for (int i = 0; i < qPageControl->PageCount(); ++i)
        if (qPageControl->TabRect(i).contains(yX, yY)) return i;
    return -1;
}

QString TqKTreeForm::mCutOutThePipeCharacter(bool yForHint, const QString& yInput) {
    // In VCL hints a pipe separates the short text from the long one, so every pipe is removed:
    // "a|b|c" becomes "abc".
    if (yForHint) return Trim(yInput).remove(QLatin1Char('|'));
    QString second;
    // The text is split into two parts, the second handed back through the argument, and they are
    // joined again without what the split dropped.
    const QString first = mCutNodeTextB(yInput, second);
    return first + second;
}

void TqKTreeForm::SetpMousePositionTabIndex(int yIndex) {
    // Mouse moves within one tab end here, so the hint is built once for each tab entered.
    if (yIndex == FpMousePositionTabIndex) return;
    FpMousePositionTabIndex = yIndex;
    // A tooltip still on the screen belongs to the tab just left.
    QToolTip::hideText();
    QString hint;
    if (yIndex >= 0 && yIndex < FpTabList->Count()) {
        const TKTreeOneTree* tab = FpTabList->Items(yIndex);
        const QString title = tab->pRoot() ? Trim(tab->pRoot()->pRootTitle->pValue()) : QString();
        // The pipes are removed after formatting, so one in the file name goes as well as one in
        // the title.
        hint = mCutOutThePipeCharacter(
            true, Format(QString::fromUtf8(texts::kTabHint), {title, tab->pPrimaryFullFileName()}));
    }
    qPageControl->set_Hint(hint);
}

void TqKTreeForm::qPageControlMouseMove(TObject* Sender, vcl::TShiftState Shift, int X, int Y) {
    SetpMousePositionTabIndex(qPageControl->IndexOfTabAt(X, Y));
}

// Resetting to -1 clears the hint and makes a return to the same tab count as a change, which
// builds the hint anew.
void TqKTreeForm::qPageControlMouseLeave(TObject* Sender) { SetpMousePositionTabIndex(-1); }

void TqKTreeForm::qPageControlMouseDown(TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X,
                                        int Y) {
    if (Button == vcl::mbLeft) {
        // With false, VCL starts the drag only once the mouse has moved some distance, so a plain
        // click still works as a click.
        qPageControl->BeginDrag(false);
        return;
    }
    if (Button != vcl::mbRight) return;
    const int index = mGetTabIndex(X, Y);
    if (index < 0) return;
    // The tab under the pointer becomes active before the menu opens, so that the menu's commands,
    // which work on the active outline, apply to the tab that was clicked.
    if (index != qPageControl->ActivePageIndex())
        if (TKTreeOneTree* tab = FpTabList->mFindUsingTabsheet(qPageControl->Pages(index))) FpTabList->set_pActiveTab(tab);
    qMainPageControlPopupMenu->Popup(qPageControl->ClientToScreen(QPoint(X, Y)));
}

void TqKTreeForm::qPageControlDragOver(TObject* Sender, TObject* Source, int X, int Y, vcl::TDragState State,
                                       bool& Accept) {
    // The tab being dragged is taken to be the active one, so dropping on the active tab would
    // move nothing and is refused.
    const int index = mGetTabIndex(X, Y);
    Accept = dynamic_cast<vcl::TPageControl*>(Sender) && dynamic_cast<vcl::TPageControl*>(Source) && index >= 0 &&
             index != qPageControl->ActivePageIndex();
}

void TqKTreeForm::qPageControlDragDrop(TObject* Sender, TObject* Source, int X, int Y) {
    const int index = mGetTabIndex(X, Y);
    if (!dynamic_cast<vcl::TPageControl*>(Sender) || !dynamic_cast<vcl::TPageControl*>(Source) || index < 0 ||
        index == qPageControl->ActivePageIndex() || !FpTabList->pActiveTab())
        return;
    // The active outline moves to the place of the tab under the pointer: active tab 0 dropped on
    // tab 2 calls Move(0, 2). The menu lists the outlines in this order, hence the refresh.
    FpTabList->Move(FpTabList->IndexOf(FpTabList->pActiveTab()), index);
    mRefreshWindowMenuItems();
}

void TqKTreeForm::qWindowOnMainMenuClick(TObject* Sender) { mRebuildWindowMenuItems(); }

// The items are made when the menu opens; while it is closed a change of the tabs has
// nothing to show, and many outlines opened in a row would remake the list each time.
void TqKTreeForm::mRefreshWindowMenuItems() {
    if (qWindowOnMainMenu->SubMenu()->isVisible()) mRebuildWindowMenuItems();
}

void TqKTreeForm::mRebuildWindowMenuItems() {
    while (qWindowOnMainMenu->Count() > 3) qWindowOnMainMenu->Delete(qWindowOnMainMenu->Count() - 1);
    // The first three items of the menu are fixed and survive the clearing above, so outline i
    // gets menu position i + 3. mSelectThisTab relies on the same number.
    for (int i = 0; i < FpTabList->Count(); ++i) {
        const TKTreeOneTree* tab = FpTabList->Items(i);
        QString caption = TKTreeOneTree::mTabCaption(tab->pPrimaryFullFileName());
        const QString title =
            tab->pRoot() ? Trim(mCutOutThePipeCharacter(false, tab->pRoot()->pRootTitle->pValue())) : QString();
        if (!title.isEmpty()) caption = Format(QString::fromUtf8(texts::kMenuCaption), {caption, title});
        // The limit counts UTF-16 units before the cut mark is added. Doubling "&" comes later, so
        // it neither uses up the limit nor can be split by the cut; "R&D" becomes "R&&D".
        if (caption.size() > texts::kMenuCaptionLimit) {
            int cut = texts::kMenuCaptionLimit;
            if (caption.at(cut - 1).isHighSurrogate()) --cut; // never half a character
            caption = caption.left(cut) + QString::fromUtf8(texts::kMenuCaptionCut);
        }
        // Shown literally: "&" is no mnemonic here.
        vcl::TMenuItem* item = mAddItem(qWindowOnMainMenu, QString(caption).replace(QLatin1Char('&'), QLatin1String("&&")));
        item->set_Checked(tab == FpTabList->pActiveTab());
        // The full file name stays available here when the caption has been cut.
        item->set_Hint(tab->pPrimaryFullFileName());
        item->set_OnClick(Method<&TqKTreeForm::mSelectThisTab>(this));
    }
}

void TqKTreeForm::mSelectThisTab(TObject* Sender) {
    // The cast is unchecked, so this handler may be connected to menu items only.
    auto* item = static_cast<vcl::TMenuItem*>(Sender);
    // Position 5 means outline 2; the range test covers a list that has become shorter since the
    // menu was made.
    const int index = item->MenuIndex() - 3;
    if (index >= 0 && index < FpTabList->Count()) FpTabList->set_pActiveTab(FpTabList->Items(index));
}

void TqKTreeForm::qSelectNextOutlineTabActionExecute(TObject* Sender) {
    TKTreeOneTree* active = FpTabList->pActiveTab();
    if (!active) return;
    const int index = FpTabList->IndexOf(active);
    // Wraps from the last outline to the first: with three, index 2 gives 3 % 3 = 0. An active
    // outline means the count is not zero.
    FpTabList->set_pActiveTab(FpTabList->Items((index + 1) % FpTabList->Count()));
}

void TqKTreeForm::qSelectPreviousOutlineTabActionExecute(TObject* Sender) {
    TKTreeOneTree* active = FpTabList->pActiveTab();
    if (!active) return;
    const int index = FpTabList->IndexOf(active);
    // Count is added first because % of a negative number stays negative in C++. With three
    // outlines, index 0 gives (0 + 3 - 1) % 3 = 2.
    FpTabList->set_pActiveTab(FpTabList->Items((index + FpTabList->Count() - 1) % FpTabList->Count()));
}

} // namespace quill
