#pragma once
// The search engine: a request (TSearchPattern) holds the options and two places
// (TOutlineLocation), the anchor where the search began and the place where it stands.
// One find step moves the place through the fields of a node (read from the model through
// the display links, so nodes that are not selected are searched too), then through the
// nodes of the outline, until the text is found, the scope is exhausted or the walk is
// back at the anchor; a hit is then selected in its edit control.
//
// Offsets count UTF-16 code units of a field's text with LF line ends; the controls'
// positions (CR LF as two) are converted on the way in and out.
//
//   auto request = TSearchPattern::Create("word", true, false, false, false, true, false,
//                                         ssJustTheFile, nullptr, tree, pages, false);
//   request->mFindTheNextOccurance(false, hiddenRichEdit, tree, pages, false);

#include "framework/links/search_scope.h"
#include "platform/regex/regex.h"

#include <QString>
#include <QStringList>
#include <memory>

class QWidget;

namespace quill {

class TEC_DLink;
namespace vcl {
class TTreeNode;
class TTreeView;
class TPageControl;
class TRichEdit;
class TWinControl;
} // namespace vcl

enum TLocationMode { lmUnknown, lmNode, lmProperty };

// The pattern of one find step, compiled once: normal texts are escaped (and, for whole
// words, put between \b), matching is caseless unless asked, letters beyond ASCII included.
class TSearchMatcher {
public:
    TSearchMatcher(const QString& yTextToFind, bool yMatchCase, bool yUseRegularExpressions, bool yMatchWholeWord);
    // The successive non-overlapping matches of yText from its start, as (start, length).
    template <class F> void mForEachMatch(const QString& yText, F&& yVisit) const;
    // The normal mode's escaping.
    static QString mEscape(const QString& yText);

private:
    TRegex FRegex;
};

// The text of a field link: its plain text (notes), its value (other strings, LF line ends)
// or empty (flags, dates, numbers); false when the link is no field.
bool mFieldTextOfLink(const TEC_DLink* yLink, QString& wText);
// The widget with the keyboard focus in yWidget's window: the application's focus, or, while
// the window is not active (a modal dialog has just closed, the window manager has not yet
// given the window back), the widget the window gives the focus to when it is.
QWidget* mFocusInWindowOf(const QWidget* yWidget);
// The link's edit control (nil without one).
vcl::TWinControl* mEditControlOfLink(const TEC_DLink* yLink);
// Control positions (CR LF counts two) and LF offsets of the same text.
int mControlToLfOffset(const QString& yControlText, int yControlPosition);
int mLfToControlOffset(const QString& yControlText, int yLfOffset);

class TSearchPattern;

class TOutlineLocation {
public:
    TOutlineLocation(TSearchPattern* yParent, TLocationMode yMode, vcl::TTreeNode* yTreeNode, TEC_DLink* yDLink,
                     const QString& yText, int yOffset, int ySelWidth);
    virtual ~TOutlineLocation() = default;
    TOutlineLocation(const TOutlineLocation&) = delete;
    TOutlineLocation& operator=(const TOutlineLocation&) = delete;

    vcl::TTreeNode* pTreeNodeOL() const { return FpTreeNodeOL; }
    int pOffset() const { return FpOffset; }
    // False for a whole field not yet positioned (searched from its start or end).
    bool pPositioned() const { return FpPositioned; }
    TEC_DLink* pDLink() const { return FpDLink; }
    TLocationMode pMode() const { return FpMode; }
    const QString& pText() const { return FpText; }
    int pSelLength() const { return FpSelLength; }
    TSearchPattern* pParent() const { return FpParent; }
    bool pBackToStartingControl() const { return FpBackToStartingControl; }
    bool pAfterFirstLocationChange() const { return FpAfterFirstLocationChange; }
    // The hit is shown in its field control (focused, text selected).
    bool pShownInControl() const { return FpShownInControl; }
    // The place is the hit the last step found.
    bool pOnHit() const { return FpOnHit; }

    // The place of the keyboard focus among the node's fields: the field's link (mode
    // lmProperty) or the node's own link (lmNode); nil without a page control or link.
    static TEC_DLink* mFindFocusedFieldInfo(vcl::TTreeNode* yTreeNode, vcl::TPageControl* yActivePageControl,
                                            TLocationMode& wLocationMode, QString& wText, int& wSelStart,
                                            int& wSelLength);
    // True for a hit in this place; wSearchHasTraversedTheScope when the walk is done.
    bool mFindTheText(const TSearchMatcher& yMatcher, bool yIsForwardSearch, bool yWrapAround,
                      TSearchScope ySearchScope, const TOutlineLocation* yAnchor,
                      const QStringList* yControlNameList, bool& wSearchHasTraversedTheScope);
    bool mIsBeforeTheAnchorAndThusIsGood(bool yForward, const TOutlineLocation* yAnchor) const;

    // Moves to the next field or node of the scope; false when there is none.
    virtual bool mNextLocationToSearch(bool yIsForwardSearch, bool ySearchHiddenNodes, bool yWrapAround,
                                       TSearchScope ySearchScope, vcl::TRichEdit* yRichEditForConversion,
                                       const TOutlineLocation* yAnchor);
    // Shows the hit: node selected, field focused, text selected.
    virtual void mPutTheCursorOnTheFoundText();
    virtual bool mIsTheSameX(const TOutlineLocation* yL) const;
    virtual std::unique_ptr<TOutlineLocation> mCreateClone() const;
    // The place's node, link and outline still exist (a deleted node counts as moved).
    virtual bool mStillExists() const;

    // The step past the cursor or, with yPastHit, the hit of a continuing step: forward one
    // on, backward before the selection's end; an empty hit is passed both ways.
    void mStepPast(bool yIsForwardSearch, bool yPastHit);
    // The place becomes the tree node yNode as a whole.
    void mEnterNode(vcl::TTreeNode* yNode, const TOutlineLocation* yAnchor);

protected:
    // Steps 2 to 5 of the walk from the current node or field.
    bool mWalkFromHere(bool yIsForwardSearch, bool ySearchHiddenNodes, bool yWrapAround, TSearchScope ySearchScope,
                       const TOutlineLocation* yAnchor, bool yWrapInFile);
    // The first field of the node link's children from yFrom on (walking yForward).
    bool mEnterField(TEC_DLink* yNodeLink, int yFrom, bool yForward);
    void mCopyInto(TOutlineLocation& vOther) const;
    virtual vcl::TTreeView* mTreeViewOfPlace() const;
    // The page control that shows the place's fields.
    virtual vcl::TPageControl* mPageControlOfPlace() const;

    vcl::TTreeNode* FpTreeNodeOL;
    int FpOffset;
    bool FpPositioned = true;
    TEC_DLink* FpDLink;
    TLocationMode FpMode;
    QString FpText;
    int FpSelLength;
    TSearchPattern* FpParent;
    bool FpBackToStartingControl = false;
    bool FpAfterFirstLocationChange = false;
    bool FpShownInControl = false;
    bool FpOnHit = false;
    // Backward, only hits that start before pOffset (the place passed an empty hit there).
    bool FpBeforeOffset = false;
};

// Tree walks over shown nodes (or every node, with yHidden).
vcl::TTreeNode* mNextTreeNode(vcl::TTreeNode* yNode, bool yHidden);
vcl::TTreeNode* mPreviousTreeNode(vcl::TTreeNode* yNode, bool yHidden);
vcl::TTreeNode* mFirstTreeNode(vcl::TTreeView* yTreeView);
vcl::TTreeNode* mLastTreeNode(vcl::TTreeView* yTreeView, bool yHidden);
bool mTreeHoldsNode(vcl::TTreeView* yTreeView, const vcl::TTreeNode* yNode);

class TSearchPattern {
public:
    // Two-phase creation: the values, then the anchor from the virtual mBuildCurrentLocation.
    static std::unique_ptr<TSearchPattern> Create(const QString& yTargetText, bool yForward, bool yWholeWord,
                                                  bool yMatchCase, bool ySearchHiddenNodes, bool yWrapAround,
                                                  bool yRegularExpressions, TSearchScope ySearchScope,
                                                  std::unique_ptr<QStringList> yControlNameList,
                                                  vcl::TTreeView* yActiveTreeView,
                                                  vcl::TPageControl* yActivePageControl, bool yIsReferenceSearch);
    virtual ~TSearchPattern();
    TSearchPattern(const TSearchPattern&) = delete;
    TSearchPattern& operator=(const TSearchPattern&) = delete;

    TOutlineLocation* pAnchorLocation() const { return FpAnchorLocation.get(); }
    // Frees the old anchor; a new one brings a clone of it as the current place.
    void set_pAnchorLocation(std::unique_ptr<TOutlineLocation> y);
    TOutlineLocation* pCurrentLocation() const { return FpCurrentLocation.get(); }
    void set_pCurrentLocation(std::unique_ptr<TOutlineLocation> y) { FpCurrentLocation = std::move(y); }
    const QStringList* pControlNameList() const { return FpControlNameList.get(); }
    void set_pControlNameList(std::unique_ptr<QStringList> y);
    bool pWrapAround() const { return FpWrapAround; }
    bool pMatchCase() const { return FpMatchCase; }
    bool pWholeWord() const { return FpWholeWord; }
    bool pSearchHiddenNodes() const { return FpSearchHiddenNodes; }
    bool pForward() const { return FpForward; }
    bool pRegularExpressions() const { return FpRegularExpressions; }
    const QString& pTargetText() const { return FpTargetText; }
    TSearchScope pSearchScope() const { return FpSearchScope; }
    vcl::TTreeView* pActiveTreeView() const { return FpActiveTreeView; }
    vcl::TPageControl* pActivePageControl() const { return FpActivePageControl; }
    bool pReverseDirection() const { return FpReverseDirection; }
    // The direction of the step running (for a start without a selected node).
    bool mStepIsForward() const { return FStepForward; }

    // One find step; its messages through the dialog service; a bad pattern raises.
    void mFindTheNextOccurance(bool yCheckCurrentLocation, vcl::TRichEdit* yRichEdit, vcl::TTreeView* yActiveTreeView,
                               vcl::TPageControl* yActivePageControl, bool yReverseSearchDirection);
    // The place of the focus in the searched tree.
    virtual std::unique_ptr<TOutlineLocation> mBuildCurrentLocation(bool yIsReferenceSearch);

protected:
    TSearchPattern(const QString& yTargetText, bool yForward, bool yWholeWord, bool yMatchCase,
                   bool ySearchHiddenNodes, bool yWrapAround, bool yRegularExpressions, TSearchScope ySearchScope,
                   std::unique_ptr<QStringList> yControlNameList, vcl::TTreeView* yActiveTreeView,
                   vcl::TPageControl* yActivePageControl);
    void mInit(bool yIsReferenceSearch) { set_pAnchorLocation(mBuildCurrentLocation(yIsReferenceSearch)); }
    // The place of the focus in yTreeView: its selected node, else its first node (a forward
    // step) or last node.
    struct TFocusInfo {
        vcl::TTreeNode* fNode = nullptr;
        TEC_DLink* fLink = nullptr;
        TLocationMode fMode = lmUnknown;
        QString fText;
        int fOffset = 0;
        int fSelLength = 0;
    };
    TFocusInfo mFocusInfo(vcl::TTreeView* yTreeView, vcl::TPageControl* yPages) const;
    // How many nodes the scope holds (a walk longer than that is over).
    virtual int mNodesInScope() const;

private:
    friend class TOutlineLocation;
    // The walk of one step; true for a hit, wTraversed when the scope is done.
    bool mWalk(const TSearchMatcher& yMatcher, bool yForward, vcl::TRichEdit* yRichEdit, bool& wTraversed);

    std::unique_ptr<TOutlineLocation> FpAnchorLocation;
    std::unique_ptr<TOutlineLocation> FpCurrentLocation;
    bool FpWrapAround;
    bool FpMatchCase;
    bool FpWholeWord;
    bool FpSearchHiddenNodes;
    bool FpForward;
    bool FpRegularExpressions;
    QString FpTargetText;
    TSearchScope FpSearchScope;
    vcl::TTreeView* FpActiveTreeView;
    vcl::TPageControl* FpActivePageControl;
    std::unique_ptr<QStringList> FpControlNameList;
    bool FpReverseDirection = false;
    bool FStepForward = true;
    int FNodeEntries = 0;
};

template <class F> void TSearchMatcher::mForEachMatch(const QString& yText, F&& yVisit) const {
    qsizetype from = 0;
    while (from <= yText.size()) {
        const std::optional<TRegexMatch> m = FRegex.mMatch(yText, from);
        if (!m) return;
        const qsizetype start = m->Start(), length = m->Length();
        if (!yVisit(int(start), int(length))) return;
        from = start + length;
        // After an empty match one code unit on; a surrogate pair is never split.
        if (length == 0)
            from += (from + 1 < yText.size() && yText[from].isHighSurrogate() && yText[from + 1].isLowSurrogate()) ? 2 : 1;
    }
}

} // namespace quill
