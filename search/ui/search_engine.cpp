/*
 * Finds the next match of a text or pattern in the fields of an outline's nodes and puts the
 * cursor on it. A request compiles its matcher, compares the focus with its current place, steps
 * past the last hit, and then alternates between searching the place's field and moving the place
 * to the next field or node. The current place moves, while the anchor stays where the search
 * began and tells a wrapping search when it has come full circle. Offsets inside a place count a
 * line break as one character; they are converted to the control's own offsets when a hit is
 * shown.
 */
#include "search/ui/search_engine.h"

#include "framework/objects/properties.h"
#include "framework/ui/display_links.h"
#include "framework/ui/field_pages.h"
#include "platform/core/format.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/main_form.h"
#include "platform/vcl/std_controls.h"
#include "search/search_texts.h"

#include <QApplication>

namespace quill {

namespace {

// A cast by the metaclass: it compares no type names, on every field of every node walked.
template <class T, class F> T* As(F* yObject) {
    return yObject && yObject->InheritsFrom(T::StaticClass()) ? static_cast<T*>(yObject) : nullptr;
}

// Only the pair CR LF becomes one character; a lone CR stays, which agrees with the counting in
// mControlToLfOffset.
QString LfText(const QString& yText) {
    if (!yText.contains(QLatin1Char('\r'))) return yText;
    QString text = yText;
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

// A focused child widget counts as well, since the focus may sit on an inner widget of the
// control.
bool HoldsFocus(const vcl::TWinControl* yControl) {
    QWidget* w = yControl->Widget();
    QWidget* focus = w ? mFocusInWindowOf(w) : nullptr;
    return focus && (focus == w || w->isAncestorOf(focus));
}

// The control's text and selection in LF offsets; false for a control that is no edit.
bool EditState(vcl::TWinControl* yControl, QString& wText, int& wStart, int& wLength) {
    auto* edit = dynamic_cast<vcl::TCustomEdit*>(yControl);
    if (!edit) return false;
    const QString text = edit->Text();
    wText = LfText(text);
    wStart = mControlToLfOffset(text, edit->SelStart());
    // Both ends are converted and then subtracted, because line breaks inside the selection shrink
    // it: all of "a\r\nb" is 4 long in the control and 3 here.
    wLength = mControlToLfOffset(text, edit->SelStart() + edit->SelLength()) - wStart;
    return true;
}

} // namespace

// When another window has the application's focus, the widget last focused within yWidget's own
// window is used, so the starting place is still found.
QWidget* mFocusInWindowOf(const QWidget* yWidget) {
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus->window() == yWidget->window()) return focus;
    return yWidget->window()->focusWidget();
}

// ---- matching -----------------------------------------------------------------------------

QString TSearchMatcher::mEscape(const QString& yText) {
    // Turns a plain text into a pattern that matches it literally: "a.b" becomes "a\.b". The
    // closing ] and } need no backslash, since their openers are escaped and they close nothing.
    static const QString kSpecial = QStringLiteral("$()*+.<>?[\\^{|");
    QString pattern;
    pattern.reserve(yText.size() * 2);
    for (QChar c : yText) {
        if (kSpecial.contains(c)) pattern += QLatin1Char('\\');
        pattern += c;
    }
    return pattern;
}

namespace {
// A regular expression is passed on untouched, so the whole-word option has an effect on plain
// text only: "cat" becomes "\bcat\b".
QString PatternOf(const QString& yText, bool yRegex, bool yWholeWord) {
    if (yRegex) return yText;
    const QString escaped = TSearchMatcher::mEscape(yText);
    return yWholeWord ? QStringLiteral("\\b") + escaped + QStringLiteral("\\b") : escaped;
}
} // namespace

TSearchMatcher::TSearchMatcher(const QString& yTextToFind, bool yMatchCase, bool yUseRegularExpressions,
                               bool yMatchWholeWord)
    : FRegex(PatternOf(yTextToFind, yUseRegularExpressions, yMatchWholeWord),
             yMatchCase ? TRegexOptions{roUnicodeProperties} : TRegexOptions{roCaseless, roUnicodeProperties}) {}

// ---- fields -------------------------------------------------------------------------------

bool mFieldTextOfLink(const TEC_DLink* yLink, QString& wText) {
    // The result says whether the link is a field, not whether it has text. Links of tree nodes
    // give false, so child nodes are passed over; a property of another kind gives true with an
    // empty text, which mFindTheText then skips.
    wText.clear();
    if (!yLink || yLink->pIsAssociatedWithTreeNode()) return false;
    TObject* owner = yLink->mFindPrimaryObject();
    if (auto* notes = As<TEP_richedit>(owner)) wText = notes->mControlText();
    else if (auto* text = As<TEP_string>(owner)) wText = LfText(text->pValue());
    else return As<TEP_Base>(owner) != nullptr;
    return true;
}

vcl::TWinControl* mEditControlOfLink(const TEC_DLink* yLink) {
    TEP_CustomEdit* container = yLink ? yLink->pEP_CustomEdit() : nullptr;
    return container ? dynamic_cast<vcl::TWinControl*>(container->pControl()) : nullptr;
}

// Each CR LF before the position counts once: in "a\r\nbc", control position 4 has one pair to its
// left and becomes 3.
int mControlToLfOffset(const QString& yControlText, int yControlPosition) {
    const QString left = yControlText.left(yControlPosition);
    return int(left.size() - left.count(QLatin1String("\r\n")));
}

// The inverse of mControlToLfOffset, walking one LF character at a time: in "a\r\nbc", offset 3
// steps over "a", the pair and "b" to position 4. An offset beyond the text ends at its size.
int mLfToControlOffset(const QString& yControlText, int yLfOffset) {
    int index = 0;
    for (int p = 0; p < yLfOffset && index < yControlText.size(); ++p)
        index += yControlText.mid(index, 2) == QLatin1String("\r\n") ? 2 : 1;
    return index;
}

// ---- tree walks ---------------------------------------------------------------------------

vcl::TTreeNode* mNextTreeNode(vcl::TTreeNode* yNode, bool yHidden) {
    // Steps in the order of the tree's rows: first child, else next sibling, else the next sibling
    // of the nearest ancestor that has one. Children of a collapsed node are entered only with
    // yHidden. Null means the end of the tree.
    if (!yNode) return nullptr;
    if (yNode->HasChildren() && (yHidden || yNode->Expanded())) return yNode->getFirstChild();
    for (vcl::TTreeNode* n = yNode; n; n = n->Parent())
        if (vcl::TTreeNode* sibling = n->getNextSibling()) return sibling;
    return nullptr;
}

namespace {
// The last row of a node's subtree, or the node itself if it has no children or is collapsed and
// yHidden is false.
vcl::TTreeNode* DeepestLast(vcl::TTreeNode* yNode, bool yHidden) {
    while (yNode && yNode->HasChildren() && (yHidden || yNode->Expanded())) yNode = yNode->GetLastChild();
    return yNode;
}
} // namespace

// The reverse of mNextTreeNode. If A with children A1 and A2 stands before its sibling B, the node
// before B is A2, or A when A is collapsed and hidden nodes are left out.
vcl::TTreeNode* mPreviousTreeNode(vcl::TTreeNode* yNode, bool yHidden) {
    if (!yNode) return nullptr;
    if (vcl::TTreeNode* sibling = yNode->getPrevSibling()) return DeepestLast(sibling, yHidden);
    return yNode->Parent();
}

vcl::TTreeNode* mFirstTreeNode(vcl::TTreeView* yTreeView) {
    return yTreeView ? yTreeView->Items().GetFirstNode() : nullptr;
}

vcl::TTreeNode* mLastTreeNode(vcl::TTreeView* yTreeView, bool yHidden) {
    const int count = yTreeView ? yTreeView->Items().TopLevelCount() : 0;
    return count > 0 ? DeepestLast(yTreeView->Items().TopLevelItem(count - 1), yHidden) : nullptr;
}

// Compares pointers and never follows yNode, so it may be asked about a node that has been
// deleted. The cost grows with the size of the tree.
bool mTreeHoldsNode(vcl::TTreeView* yTreeView, const vcl::TTreeNode* yNode) {
    if (!yTreeView || !yNode) return false;
    for (vcl::TTreeNode* n = yTreeView->Items().GetFirstNode(); n; n = n->GetNext())
        if (n == yNode) return true;
    return false;
}

// ---- the place ----------------------------------------------------------------------------

TOutlineLocation::TOutlineLocation(TSearchPattern* yParent, TLocationMode yMode, vcl::TTreeNode* yTreeNode,
                                   TEC_DLink* yDLink, const QString& yText, int yOffset, int ySelWidth)
    : FpTreeNodeOL(yTreeNode), FpOffset(yOffset), FpDLink(yDLink), FpMode(yMode), FpText(yText),
      FpSelLength(ySelWidth), FpParent(yParent) {}

// Describes where the focus stands. With a focused field it returns that field's link in
// lmProperty mode, with text and selection; otherwise the node's own link in lmNode mode. Without
// pages or a node link it returns null in lmUnknown mode.
TEC_DLink* TOutlineLocation::mFindFocusedFieldInfo(vcl::TTreeNode* yTreeNode, vcl::TPageControl* yActivePageControl,
                                                   TLocationMode& wLocationMode, QString& wText, int& wSelStart,
                                                   int& wSelLength) {
    wLocationMode = lmUnknown;
    wText.clear();
    wSelStart = wSelLength = 0;
    TEC_DLink* nodeLink = yTreeNode ? TEC_DLink::mGetDLinkFromTreeNodeC(yTreeNode) : nullptr;
    if (!yActivePageControl || !nodeLink) return nullptr;
    // The children searched below are the field links, so they have to be made first.
    nodeLink->mMakeFieldLinks();
    for (int i = 0; i < nodeLink->mChildCount(); ++i) {
        auto* child = dynamic_cast<TEC_DLink*>(nodeLink->mChild(i));
        vcl::TWinControl* control = mEditControlOfLink(child);
        if (!control || !HoldsFocus(control)) continue;
        wLocationMode = lmProperty;
        // A focused control that is no edit still marks the field to start from; its empty text
        // makes the search move on.
        if (!EditState(control, wText, wSelStart, wSelLength)) wText.clear();
        return child;
    }
    wLocationMode = lmNode;
    return nodeLink;
}

// After a turn, tells whether a hit in the anchor's field lies in the part not yet searched. With
// the anchor at 10, forward a hit at 4 is new and one at 10 is not; backward a hit from 8 to 12 is
// new, because the first pass took only hits ending at or before 10.
bool TOutlineLocation::mIsBeforeTheAnchorAndThusIsGood(bool yForward, const TOutlineLocation* yAnchor) const {
    return yForward ? FpOffset < yAnchor->pOffset() : yAnchor->pOffset() < FpOffset + FpSelLength;
}

// Searches the place's present field only. True leaves the place on the hit. False with
// wSearchHasTraversedTheScope set means that the wrapping search is back at its start; false
// without it means that the caller should move the place on.
bool TOutlineLocation::mFindTheText(const TSearchMatcher& yMatcher, bool yIsForwardSearch, bool yWrapAround,
                                    TSearchScope ySearchScope, const TOutlineLocation* yAnchor,
                                    const QStringList* yControlNameList, bool& wSearchHasTraversedTheScope) {
    wSearchHasTraversedTheScope = false;
    bool result = false;
    bool searched = false;
    // Offsets can be compared with the anchor's only inside the same field.
    const bool anchorsHere = yAnchor && yAnchor->pDLink() == FpDLink;
    bool skip = !FpDLink || FpText.isEmpty();
    if (!skip && yControlNameList) {
        vcl::TWinControl* control = mEditControlOfLink(FpDLink);
        // A field without an edit control has no name to compare and is therefore not filtered
        // out.
        skip = control && !yControlNameList->contains(control->Name(), Qt::CaseInsensitive);
    }
    if (!skip) {
        searched = true;
        // The hit: forward the first match at or after the place, backward the last one
        // ending at or before it; a place not positioned is searched whole.
        auto choose = [&](bool yPositioned) -> std::pair<int, int> {
            std::pair<int, int> hit{-1, 0};
            yMatcher.mForEachMatch(FpText, [&](int yStart, int yLength) {
                if (yIsForwardSearch) {
                    // The callback returns true to go on to the next match and false to stop.
                    if (yPositioned && yStart < FpOffset) return true;
                    hit = {yStart, yLength};
                    return false;
                }
                // Matches come from left to right, so backward each fitting one replaces the last
                // until one reaches too far. With FpOffset 6, a match from 4 to 6 fits and one
                // from 5 to 7 does not. FpBeforeOffset also rejects an empty match at 6, which
                // would otherwise be found again and again.
                if (yPositioned && (yStart + yLength > FpOffset || (FpBeforeOffset && yStart >= FpOffset)))
                    return false;
                hit = {yStart, yLength};
                return true;
            });
            return hit;
        };
        std::pair<int, int> hit = choose(FpPositioned);
        // For ssJustTheControl mNextLocationToSearch returns false at once, so the turn to the
        // field's other end has to happen here. The whole text is searched again, and the check
        // against the anchor below rejects hits already passed.
        if (hit.first < 0 && !FpBackToStartingControl && yWrapAround && ySearchScope == ssJustTheControl) {
            FpAfterFirstLocationChange = true;
            hit = choose(false);
        }
        if (hit.first >= 0) {
            FpOffset = hit.first;
            FpSelLength = hit.second;
            FpPositioned = true;
            FpOnHit = true;
            FpBeforeOffset = false;
            result = true;
            // Before the place has left its starting field or turned, a hit needs no check against
            // the anchor. Afterwards a hit in the anchor's field counts only on the side not yet
            // searched, and a hit in a later field, once the start has been reached again, ends
            // the search.
            if (yWrapAround && FpAfterFirstLocationChange) {
                if (anchorsHere) {
                    FpBackToStartingControl = true;
                    result = mIsBeforeTheAnchorAndThusIsGood(yIsForwardSearch, yAnchor);
                    wSearchHasTraversedTheScope = !result;
                } else if (FpBackToStartingControl) {
                    result = false;
                    wSearchHasTraversedTheScope = true;
                }
            }
        } else if (FpBackToStartingControl) {
            wSearchHasTraversedTheScope = true;
        }
    }
    if (!result) {
        // The anchor's field has now been searched from both sides without a new hit, so the round
        // is complete.
        if (yWrapAround && FpAfterFirstLocationChange && anchorsHere) wSearchHasTraversedTheScope = true;
        // An empty or filtered field must end the round too, or the walk would run on past its
        // start.
        if (!searched && FpBackToStartingControl) wSearchHasTraversedTheScope = true;
        FpAfterFirstLocationChange = true;
    }
    return result;
}

// Moves the place just beyond the last hit. For a hit at 4 of length 3, forward sets the offset to
// 5, behind its start; backward sets it to 6, so the old hit, which ends at 7, no longer fits.
// With nothing selected, a backward step keeps the offset and excludes an empty match there only
// if the place was a hit.
void TOutlineLocation::mStepPast(bool yIsForwardSearch, bool yPastHit) {
    if (yIsForwardSearch) ++FpOffset;
    else if (FpSelLength > 0) FpOffset += FpSelLength - 1;
    else FpBeforeOffset = yPastHit;
    FpSelLength = 0;
    FpPositioned = true;
    FpOnHit = false;
}

// Puts the place on the node itself, with no text to search; mEnterField then moves it into a
// field. Clearing FpPositioned makes the next field be searched whole.
void TOutlineLocation::mEnterNode(vcl::TTreeNode* yNode, const TOutlineLocation* yAnchor) {
    FpMode = lmNode;
    FpTreeNodeOL = yNode;
    FpDLink = TEC_DLink::mGetDLinkFromTreeNodeC(yNode);
    if (FpDLink) FpDLink->mMakeFieldLinks();
    FpText.clear();
    FpOffset = FpSelLength = 0;
    FpPositioned = FpOnHit = FpBeforeOffset = false;
    // True when the search began on the node rather than in one of its fields: the whole node is
    // then the start, and any hit after this ends the round.
    if (yAnchor && FpDLink && FpDLink == yAnchor->pDLink()) FpBackToStartingControl = true;
    // Counted for mWalk, which uses it to notice that the scope has been gone through.
    if (FpParent) ++FpParent->FNodeEntries;
}

// Takes the first field at or beyond yFrom in the search direction. An index out of range, such as
// -1 for a node without children, gives false and leaves the place unchanged.
bool TOutlineLocation::mEnterField(TEC_DLink* yNodeLink, int yFrom, bool yForward) {
    if (!yNodeLink) return false;
    QString text;
    for (int i = yFrom; i >= 0 && i < yNodeLink->mChildCount(); i += yForward ? 1 : -1) {
        auto* child = As<TEC_DLink>(yNodeLink->mChild(i));
        if (!mFieldTextOfLink(child, text)) continue;
        FpMode = lmProperty;
        FpDLink = child;
        FpText = text;
        FpOffset = FpSelLength = 0;
        FpPositioned = FpOnHit = FpBeforeOffset = false;
        return true;
    }
    return false;
}

// Tries the remaining fields of the present node first, then, for a wrapping search of a single
// node, the same node from its other end, and only then other nodes.
bool TOutlineLocation::mNextLocationToSearch(bool yIsForwardSearch, bool ySearchHiddenNodes, bool yWrapAround,
                                             TSearchScope ySearchScope, vcl::TRichEdit* yRichEditForConversion,
                                             const TOutlineLocation* yAnchor) {
    if (ySearchScope == ssJustTheControl) return false;
    TEC_DLink* nodeLink = nullptr;
    bool found = false;
    if (FpMode == lmNode && FpDLink) {
        nodeLink = FpDLink;
        nodeLink->mMakeFieldLinks();
        found = mEnterField(nodeLink, yIsForwardSearch ? 0 : nodeLink->mChildCount() - 1, yIsForwardSearch);
    } else if (FpMode == lmProperty && FpDLink) {
        nodeLink = As<TEC_DLink>(FpDLink->pHLinkParent());
        if (nodeLink) {
            const int index = nodeLink->mIndexOfChild(FpDLink);
            found = mEnterField(nodeLink, yIsForwardSearch ? index + 1 : index - 1, yIsForwardSearch);
        }
    }
    if (!found && yWrapAround && ySearchScope == ssJustTheNode && nodeLink) {
        // The place does not pass through mEnterNode on this path, so the return to the anchor's
        // node is marked here.
        if (yAnchor && nodeLink == yAnchor->pDLink()) FpBackToStartingControl = true;
        found = mEnterField(nodeLink, yIsForwardSearch ? 0 : nodeLink->mChildCount() - 1, yIsForwardSearch);
    }
    if (found || ySearchScope == ssJustTheNode) return found;
    return mWalkFromHere(yIsForwardSearch, ySearchHiddenNodes, yWrapAround, ySearchScope, yAnchor,
                         ySearchScope == ssJustTheFile);
}

// Goes on from the neighbour of the present node until a node with a field is reached. yWrapInFile
// is false for wider scopes, so that the end of the tree is reported and the caller can change the
// outline.
bool TOutlineLocation::mWalkFromHere(bool yIsForwardSearch, bool ySearchHiddenNodes, bool yWrapAround,
                                     TSearchScope ySearchScope, const TOutlineLocation* yAnchor, bool yWrapInFile) {
    vcl::TTreeView* tree = mTreeViewOfPlace();
    // Nodes without fields are passed over here, not by calling back (no recursion per node).
    const int limit = tree ? tree->Items().Count() + 1 : 0;
    // The limit ends a wrapping walk through a tree in which no node has a field.
    for (int i = 0; i <= limit; ++i) {
        vcl::TTreeNode* next = yIsForwardSearch ? mNextTreeNode(FpTreeNodeOL, ySearchHiddenNodes)
                                                : mPreviousTreeNode(FpTreeNodeOL, ySearchHiddenNodes);
        if (!next && yWrapAround && yWrapInFile)
            next = yIsForwardSearch ? mFirstTreeNode(tree) : mLastTreeNode(tree, ySearchHiddenNodes);
        if (!next) return false;
        mEnterNode(next, yAnchor);
        if (FpDLink && mEnterField(FpDLink, yIsForwardSearch ? 0 : FpDLink->mChildCount() - 1, yIsForwardSearch))
            return true;
    }
    return false;
}

vcl::TTreeView* TOutlineLocation::mTreeViewOfPlace() const { return FpParent ? FpParent->pActiveTreeView() : nullptr; }

vcl::TPageControl* TOutlineLocation::mPageControlOfPlace() const {
    return FpParent ? FpParent->pActivePageControl() : nullptr;
}

// Shows the hit in steps: the node's fields made visible, the node selected, the edit focused, the
// text selected. If it stops early, FpShownInControl stays false, and mFindTheNextOccurance then
// accepts the focus on the node as this place.
void TOutlineLocation::mPutTheCursorOnTheFoundText() {
    FpShownInControl = false;
    vcl::TTreeView* tree = mTreeViewOfPlace();
    TEC_DLink* nodeLink = TEC_DLink::mGetDLinkFromTreeNodeC(FpTreeNodeOL);
    if (!tree || !nodeLink) return;
    if (!nodeLink->mNodeFieldsAreVisible()) nodeLink->mToggleTreeviewFullsize(nullptr);
    if (tree->Selected() != FpTreeNodeOL) tree->set_Selected(FpTreeNodeOL);
    else TEC_DLink::mSelectThisNode(tree, FpTreeNodeOL, true);
    vcl::TWinControl* control = mEditControlOfLink(FpDLink);
    vcl::TPageControl* pages = mPageControlOfPlace();
    auto* edit = dynamic_cast<vcl::TCustomEdit*>(control);
    if (!edit || !pages || !pages->Widget() || !pages->Widget()->isAncestorOf(edit->Widget())) return;
    // SetFocus raises an exception on a control that cannot take the focus.
    if (!edit->CanFocus()) return;
    edit->SetFocus();
    FpShownInControl = true;
    const QString text = edit->Text();
    const int start = mLfToControlOffset(text, FpOffset);
    // The start is set before the length, because setting SelStart drops the selection. In
    // "a\r\nbc", the hit "bc" at offset 2 is selected from position 3 with length 5 - 3 = 2.
    edit->set_SelStart(start);
    edit->set_SelLength(mLfToControlOffset(text, FpOffset + FpSelLength) - start);
}

// The text is compared as well, so after an edit in the field the focus no longer counts as
// standing on the last hit.
bool TOutlineLocation::mIsTheSameX(const TOutlineLocation* yL) const {
    return yL && FpMode == yL->FpMode && FpTreeNodeOL == yL->FpTreeNodeOL && FpDLink == yL->FpDLink &&
           FpText == yL->FpText && FpOffset == yL->FpOffset && FpSelLength == yL->FpSelLength;
}

// Only the position flags go along. The flags for leaving and regaining the start are not copied,
// since they belong to the round of the place they were set in.
void TOutlineLocation::mCopyInto(TOutlineLocation& vOther) const {
    vOther.FpPositioned = FpPositioned;
    vOther.FpOnHit = FpOnHit;
    vOther.FpBeforeOffset = FpBeforeOffset;
}

std::unique_ptr<TOutlineLocation> TOutlineLocation::mCreateClone() const {
    auto clone = std::make_unique<TOutlineLocation>(FpParent, FpMode, FpTreeNodeOL, FpDLink, FpText, FpOffset, FpSelLength);
    mCopyInto(*clone);
    return clone;
}

bool TOutlineLocation::mStillExists() const {
    vcl::TTreeView* tree = mTreeViewOfPlace();
    if (!FpTreeNodeOL) return FpMode == lmUnknown;
    // Has to come before the node is used: FpTreeNodeOL may point at a deleted node, and this test
    // only compares it.
    if (!mTreeHoldsNode(tree, FpTreeNodeOL)) return false;
    TEC_DLink* nodeLink = TEC_DLink::mGetDLinkFromTreeNodeC(FpTreeNodeOL);
    if (FpMode == lmNode) return nodeLink && nodeLink == FpDLink;
    // The field is looked up among the node's present links, so a link that has been replaced
    // counts as gone.
    if (FpMode == lmProperty) return nodeLink && nodeLink->mIndexOfChild(FpDLink) >= 0;
    return true;
}

// ---- the request --------------------------------------------------------------------------

TSearchPattern::TSearchPattern(const QString& yTargetText, bool yForward, bool yWholeWord, bool yMatchCase,
                               bool ySearchHiddenNodes, bool yWrapAround, bool yRegularExpressions,
                               TSearchScope ySearchScope, std::unique_ptr<QStringList> yControlNameList,
                               vcl::TTreeView* yActiveTreeView, vcl::TPageControl* yActivePageControl)
    : FpWrapAround(yWrapAround), FpMatchCase(yMatchCase), FpWholeWord(yWholeWord),
      FpSearchHiddenNodes(ySearchHiddenNodes), FpForward(yForward), FpRegularExpressions(yRegularExpressions),
      FpTargetText(yTargetText), FpSearchScope(ySearchScope), FpActiveTreeView(yActiveTreeView),
      FpActivePageControl(yActivePageControl), FStepForward(yForward) {
    set_pControlNameList(std::move(yControlNameList));
}

std::unique_ptr<TSearchPattern> TSearchPattern::Create(const QString& yTargetText, bool yForward, bool yWholeWord,
                                                       bool yMatchCase, bool ySearchHiddenNodes, bool yWrapAround,
                                                       bool yRegularExpressions, TSearchScope ySearchScope,
                                                       std::unique_ptr<QStringList> yControlNameList,
                                                       vcl::TTreeView* yActiveTreeView,
                                                       vcl::TPageControl* yActivePageControl, bool yIsReferenceSearch) {
    std::unique_ptr<TSearchPattern> pattern(new TSearchPattern(yTargetText, yForward, yWholeWord, yMatchCase,
                                                               ySearchHiddenNodes, yWrapAround, yRegularExpressions,
                                                               ySearchScope, std::move(yControlNameList),
                                                               yActiveTreeView, yActivePageControl));
    pattern->mInit(yIsReferenceSearch);
    return pattern;
}

// The places point back at this request, so they are released while it still stands.
TSearchPattern::~TSearchPattern() {
    FpControlNameList.reset();
    FpCurrentLocation.reset();
    FpAnchorLocation.reset();
}

// The current place becomes a clone, so it can move while the anchor stays. A null anchor leaves
// the current place as it is.
void TSearchPattern::set_pAnchorLocation(std::unique_ptr<TOutlineLocation> y) {
    FpAnchorLocation = std::move(y);
    if (FpAnchorLocation) FpCurrentLocation = FpAnchorLocation->mCreateClone();
}

void TSearchPattern::set_pControlNameList(std::unique_ptr<QStringList> y) {
    FpControlNameList = std::move(y);
    if (FpControlNameList) FpControlNameList->sort(Qt::CaseInsensitive);
}

TSearchPattern::TFocusInfo TSearchPattern::mFocusInfo(vcl::TTreeView* yTreeView, vcl::TPageControl* yPages) const {
    TFocusInfo info;
    if (!yTreeView) return info;
    info.fNode = yTreeView->Selected();
    // Without a selected node the search begins at the end from which it will walk. FStepForward
    // is used because a reversed step runs against FpForward.
    if (!info.fNode)
        info.fNode = FStepForward ? mFirstTreeNode(yTreeView) : mLastTreeNode(yTreeView, FpSearchHiddenNodes);
    info.fLink = TOutlineLocation::mFindFocusedFieldInfo(info.fNode, yPages, info.fMode, info.fText, info.fOffset,
                                                         info.fSelLength);
    return info;
}

std::unique_ptr<TOutlineLocation> TSearchPattern::mBuildCurrentLocation(bool) {
    TFocusInfo f = mFocusInfo(FpActiveTreeView, FpActivePageControl);
    return std::make_unique<TOutlineLocation>(this, f.fMode, f.fNode, f.fLink, f.fText, f.fOffset, f.fSelLength);
}

int TSearchPattern::mNodesInScope() const { return FpActiveTreeView ? FpActiveTreeView->Items().Count() : 0; }

// Each turn searches the present place before moving it, so the rest of the starting field comes
// first. Returns true on a hit; on false, wTraversed tells a completed round from a plain end of
// the scope.
bool TSearchPattern::mWalk(const TSearchMatcher& yMatcher, bool yForward, vcl::TRichEdit* yRichEdit, bool& wTraversed) {
    FNodeEntries = 0;
    // Bounds for a walk that does not meet its anchor again: 10 nodes allow 12 node entries and 64
    // * 12 + 64 = 832 steps.
    const long long nodeLimit = mNodesInScope() + 2;
    const long long stepLimit = 64 * nodeLimit + 64;
    for (long long steps = 0;; ++steps) {
        TOutlineLocation* place = FpCurrentLocation.get();
        if (place->mFindTheText(yMatcher, yForward, FpWrapAround, FpSearchScope, FpAnchorLocation.get(),
                                FpControlNameList.get(), wTraversed))
            return true;
        if (wTraversed) return false;
        if (!place->mNextLocationToSearch(yForward, FpSearchHiddenNodes, FpWrapAround, FpSearchScope, yRichEdit,
                                          FpAnchorLocation.get()))
            return false;
        // Every place of the scope has been visited (the anchor may be gone).
        if (FNodeEntries > nodeLimit || steps > stepLimit) {
            wTraversed = FpWrapAround;
            return false;
        }
    }
}

// Runs one search step and reports its outcome, by the cursor on the hit or by a message. With
// yCheckCurrentLocation the focus decides where to go on; without it the search continues from the
// current place, or from the focus if there is none yet.
void TSearchPattern::mFindTheNextOccurance(bool yCheckCurrentLocation, vcl::TRichEdit* yRichEdit,
                                           vcl::TTreeView* yActiveTreeView, vcl::TPageControl* yActivePageControl,
                                           bool yReverseSearchDirection) {
    vcl::THourglass hourglass;
    FpActiveTreeView = yActiveTreeView;
    FpActivePageControl = yActivePageControl;
    const bool forward = yReverseSearchDirection ? !FpForward : FpForward;
    // Must be set before mBuildCurrentLocation, which reads it through mFocusInfo.
    FStepForward = forward;
    // Compiled before anything moves: a bad pattern leaves the request as it was.
    const TSearchMatcher matcher(FpTargetText, FpMatchCase, FpRegularExpressions, FpWholeWord);
    if (yCheckCurrentLocation) {
        std::unique_ptr<TOutlineLocation> here = mBuildCurrentLocation(false);
        const bool moved = !FpCurrentLocation || !FpAnchorLocation || !FpCurrentLocation->mStillExists() ||
                           !FpAnchorLocation->mStillExists();
        // A hit that could not be shown in its control leaves the focus on its node: that
        // node's place still continues the walk.
        const TOutlineLocation* current = FpCurrentLocation.get();
        const bool unshownHere = current && !current->pShownInControl() && current->pMode() == lmProperty &&
                                 here->pMode() == lmNode && here->pTreeNodeOL() == current->pTreeNodeOL();
        const bool stillHere = !moved && (unshownHere || here->mIsTheSameX(current));
        // The focus still stands on the last hit: the step passes it, also after a turn.
        const bool onLastHit = stillHere && current->pOnHit();
        // A moved focus or a changed direction starts a new round from here; otherwise the old
        // anchor stays, so that repeated steps together make one round. This call replaces the
        // object current points at, which is why onLastHit is worked out before it.
        if (!stillHere || yReverseSearchDirection != FpReverseDirection) set_pAnchorLocation(std::move(here));
        FpCurrentLocation->mStepPast(forward, onLastHit);
    } else if (!FpCurrentLocation) {
        set_pAnchorLocation(mBuildCurrentLocation(false));
    }
    // Stored after the comparison above, which needs the direction of the previous step.
    FpReverseDirection = yReverseSearchDirection;
    bool traversed = false;
    if (mWalk(matcher, forward, yRichEdit, traversed)) {
        FpCurrentLocation->mPutTheCursorOnTheFoundText();
        return;
    }
    // A search without wrap-around that reaches the end of its scope gets kCannotFind, even if
    // earlier steps had hits.
    const char* message = traversed ? texts::search::kSearchCompleted : texts::search::kCannotFind;
    vcl::Dialogs().MessageDlg(Format(QString::fromUtf8(message), {FpTargetText}), vcl::mtCustom, {vcl::mbOK});
}

} // namespace quill
