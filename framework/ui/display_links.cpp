// Display links: recipes, creation with the loaded view state, the refresh from the node
// display method, field pages and the base of the edit-control binding.

#include "framework/ui/display_links.h"

#include "framework/links/harnesses.h"
#include "framework/objects/entities.h"
#include "framework/objects/manager.h"
#include "framework/objects/framework_texts.h"
#include "platform/core/format.h"
#include "platform/rtf/large_values.h"
#include "platform/rtf/rtf.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/std_controls.h"


namespace quill {

using namespace vcl;


// ---- recipes ---------------------------------------------------------------------------

THLinkDNAForDisplay::THLinkDNAForDisplay(
    TClassOfTEC_Link yObjectClass, TNodeDisplayMethod yNodeDisplayChangedMethod,
    const QString& yFamilyName, bool yDNACanEdit, bool yDNACanLock,
    bool yDNACanAddInsertDeleteViaTreeView, bool yDNACanBeMoved, bool yDNAUseListNode,
    int yDNAEditWidth, int yDNAEditHeight, TDisplayClass yDisplayClass, TEP_Base* yEP_Base)
    : THLinkDNA(yObjectClass, yFamilyName), FpEP_Base(yEP_Base), FpDisplayClass(yDisplayClass),
      FpDNACanEdit(yDNACanEdit), FpDNACanLock(yDNACanLock),
      FpNodeDisplayChangedMethod(yNodeDisplayChangedMethod), FpUseListNode(yDNAUseListNode),
      FpDNAEditWidth(yDNAEditWidth), FpDNAEditHeight(yDNAEditHeight),
      FpDNACanAddInsertDeleteViaTreeView(yDNACanAddInsertDeleteViaTreeView),
      FpDNACanBeMoved(yDNACanBeMoved) {}

// The settings go in through a raw pointer while this function still owns the link; the bracket
// then takes ownership, and only after that is the link attached to its parent. The returned
// pointer is borrowed from the bracket.
TEC_DLink* THLinkDNAForDisplay::mBuildLink(TEX_Foundation* yParent, TEC_Bracket* yBracket,
                                           bool yIsObjectNode, bool yIsListNode,
                                           bool yIsPointerNode, TEC_Link* yParentHLink,
                                           int yDestinationPosition) const {
    // Filled by position, so the order must match the fields of TDLinkArgs; FpEP_Base lands in
    // yEP_Primary.
    TDLinkArgs args{yParent,         yBracket,       yBracket->pPlug(), yIsObjectNode,
                    yIsListNode,     yIsPointerNode, pFamilyName(),     FpEP_Base,
                    yParentHLink};
    // A recipe without a display class makes a plain TEC_DLink. fCreate also runs mInit, so the
    // view state is read before the link has its parent; that is why the parent travels in the
    // arguments.
    std::unique_ptr<TEC_DLink> created =
        (FpDisplayClass ? FpDisplayClass : DisplayClassOf<TEC_DLink>())->fCreate(args);
    // Taken before the move below, which leaves created empty.
    TEC_DLink* link = created.get();
    // An assigned method runs at once, so the node texts and control names are already filled when
    // the link is placed under its parent.
    link->set_pdNodeDisplayChangedMethod(FpNodeDisplayChangedMethod);
    link->set_pCanEdit(FpDNACanEdit);
    link->set_pCanLock(FpDNACanLock);
    link->set_pCanAddInsertDeleteViaTreeView(FpDNACanAddInsertDeleteViaTreeView);
    link->set_pCanBeMoved(FpDNACanBeMoved);
    link->set_pFieldLinksWhenShown(FpDNAFieldLinksWhenShown);
    link->set_pEditControlWidth(FpDNAEditWidth);
    link->set_pEditControlHeight(FpDNAEditHeight);
    yBracket->Add(std::move(created));
    link->set_pHLinkParent(yParentHLink);
    if (yParentHLink) yParentHLink->mInsertChild(link, yDestinationPosition);
    return link;
}

TEC_Link* THLinkDNAForDisplay::mMakeLink(TEX_Foundation* yParent, TEC_Bracket* yBracket,
                                         bool yIsObjectNode, bool yIsListNode, bool yIsPointerNode,
                                         TEC_Link* yParentHLink, int yDestinationPosition) const {
    if (!FpUseListNode) return nullptr;
    const TEC_DLink* parent = AsDLink(yParentHLink);
    // With all three flags false the link is a field link. It is held back only while the parent
    // still waits; mMakeFieldLinks clears that condition before it asks for the links.
    if (!yIsObjectNode && !yIsListNode && !yIsPointerNode && parent && parent->mWaitsForFieldLinks()) return nullptr;
    return mBuildLink(yParent, yBracket, yIsObjectNode, yIsListNode, yIsPointerNode, yParentHLink,
                      yDestinationPosition);
}

// ---- creation --------------------------------------------------------------------------

TEC_DLink::TEC_DLink(const TDLinkArgs& a)
    : TEC_Link(a.yParent, a.yHoldingBracket, a.yPlug, a.yIsObjectNode, a.yIsListNode,
               a.yIsPointerNode, a.yFamilyName),
      FpEP_Primary(a.yEP_Primary) {}

// Kept apart from the constructor because DisplayClassOf calls it on the finished object, so an
// override in a derived class is reached.
void TEC_DLink::mInit(const TDLinkArgs& yArgs) { mLoadViewState(yArgs); }

// Looks up the entries of this link by composed names. A top object link of family Main has an
// empty label: its key is DE-Main-, its selection is under SEL-DE-Main-, and its horizontal scroll
// offset is under SBPH--Main-. An entry that is not found leaves the node setting as it was.
void TEC_DLink::mLoadViewState(const TDLinkArgs& yArgs) {
    // A pointer link takes the list from the owner of its parent link's plug. The parent comes
    // from the arguments because pHLinkParent is set only after creation.
    const TEE_Plug* plug = mIsPointerNode() && yArgs.yParentHLink ? yArgs.yParentHLink->pPlug() : pPlug();
    auto* owner = plug ? dynamic_cast<TEX_Foundation*>(plug->pParent()) : nullptr;
    const THarnessExportList* list = owner ? owner->pHarnessExportList() : nullptr;
    if (!list || list->Count() == 0) return;
    TEC_DLink* parentDLink = AsDLink(yArgs.yParentHLink);
    QString label = parentDLink ? parentDLink->mDLinkLabel(QString()) : QString();
    if (mIsPointerNode() && pParent()) label += pParent()->ClassName() + QLatin1Char('-');
    // The list test comes first, so a link with both flags set gets LE-.
    const QString prefix = mIsListNode() ? QStringLiteral("LE-")
                           : mIsPointerNode() ? QStringLiteral("PE-")
                                              : QStringLiteral("DE-");
    const QString key = prefix + pFamilyName() + QLatin1Char('-') + label;
    // For the expanded and selected entries the existence alone counts; their value is not read.
    QString value;
    if (list->mTargetExists(key, value)) set_pTreeNodeIsExpanded(true);
    if (list->mTargetExists(QStringLiteral("SEL-") + key, value)) set_pTreeNodeIsSelected(true);
    // A damaged value leaves the node's custom colours at their defaults.
    if (list->mTargetExists(QStringLiteral("CS-") + key, value)) mCustom().mReadViewStateText(value);
    if (list->mTargetExists(QStringLiteral("OM-") + key, value))
        set_pNodeColorStyleOverride(mReadOverrideModeText(value));
    // Scroll offsets and layout belong to the whole view, so only a link created without a parent
    // goes on.
    if (yArgs.yParentHLink) return;
    const QString viewKey = QLatin1Char('-') + pFamilyName() + QLatin1Char('-') + label;
    // The results of the two scroll lookups are not tested, so the value is emptied first;
    // otherwise text left by an earlier lookup could be read as an offset.
    value.clear();
    list->mTargetExists(QStringLiteral("SBPH-") + viewKey, value);
    set_pTreeViewHorizontalScrollBarOffset(mViewStateInt(value, 0));
    value.clear();
    list->mTargetExists(QStringLiteral("SBPV-") + viewKey, value);
    set_pTreeViewVerticalScrollBarOffset(mViewStateInt(value, 0));
    if (list->mTargetExists(QStringLiteral("TPOI-") + viewKey, value)) mLayout().mReadViewStateText(value);
}

// Each link's label is its own part and its parent's label; the links up to the first
// one with a valid cache are filled from the top down, so a walk over a deep tree stays
// linear.
QString TEC_DLink::mDLinkLabel(const QString& yInheritedLabel) const {
    // A cached label counts only while its FLabelFor equals this number, so a changed number makes
    // the labels cached before it stale at once, without visiting the links.
    const unsigned now = mParentChanges();
    std::vector<const TEC_DLink*> path;
    const TEC_DLink* link = this;
    for (; link && link->FLabelFor != now; link = dynamic_cast<const TEC_DLink*>(link->pHLinkParent()))
        path.push_back(link);
    // Without a link the walk ran past the top, or met a parent that is no TEC_DLink, and the
    // label starts empty.
    QString above = link ? link->FLabel : QString();
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        const TEC_DLink* p = *it;
        // Only pointer links add a part, in front of what is above. A pointer link with a parent
        // of class TB, below one with a parent of class TA, gets TB-TA-; a plain link between them
        // just passes TA- on.
        p->FLabel = p->mIsPointerNode() && p->pParent() ? p->pParent()->ClassName() + QLatin1Char('-') + above
                                                       : above;
        p->FLabelFor = now;
        above = p->FLabel;
    }
    // The inherited text stays out of the cache, so callers with different prefixes can share the
    // cached label.
    return yInheritedLabel + FLabel;
}

// ---- refresh ---------------------------------------------------------------------------

void TEC_DLink::set_pdNodeDisplayChangedMethod(const TNodeDisplayMethod& yMethod) {
    // Stored before the refresh, which calls the stored method. An empty method leaves the present
    // texts and colours as they are.
    FpdNodeDisplayChangedMethod = yMethod;
    if (yMethod) mRefreshDisplay(nullptr);
}

void TEC_DLink::mRefreshDisplay(TObject* ySender) {
    if (!FpdNodeDisplayChangedMethod) return;
    // A fresh record for each refresh: whatever the method does not fill in goes back to its
    // default, such as an empty text or clWindowText, and does not keep the value of the last
    // refresh.
    TNodeDisplay w;
    FpdNodeDisplayChangedMethod(w);
    set_pNodeDisplayName(w.wNodeText);
    FpNodeHint = w.wNodeHint;
    Fp1stColor = w.w1stColor;
    Fp2ndColor = w.w2ndColor;
    Fp1stStyle = w.w1stStyle;
    Fp2ndStyle = w.w2ndStyle;
    Fp1stColorCustom = w.w1Cc;
    Fp2ndColorCustom = w.w2Cc;
    Fp1stStyleCustom = w.w1Sc;
    Fp2ndStyleCustom = w.w2Sc;
    FpControlName = w.wNodeTabsheetName;
    FpTabLabel = w.wTabLabel;
    FpdEditControlName = w.wEditControlName;
    FpdEditControlLabelCaption = w.wEditLabelCaption;
    FpdEditControlHint = w.wEditControlHint;
}

void TEC_DLink::set_pNodeDisplayName(const QString& yName) {
    // Each refresh comes through here, so an unchanged name must not cost a repaint.
    if (yName == FpNodeDisplayName) return;
    FpNodeDisplayName = yName;
    if (FpTreeNodeDL)
        if (TTreeView* view = mTreeView()) view->Invalidate();
}

// ---- field links made when needed ---------------------------------------------------------

void TEC_DLink::mMakeFieldLinks() const {
    if (!mWaitsForFieldLinks()) return;
    // Set before any link is built: mMakeLink refuses field links while this link waits, and a
    // nested call returns at once. It also stays set when there is no harness, so the attempt is
    // not repeated.
    FpFieldLinksMade = true;
    auto* harness = dynamic_cast<TEC_Harness*>(pParent());
    if (!harness) return;
    // A cache of the harness's properties: made through a const link as well.
    auto* self = const_cast<TEC_DLink*>(this);
    // Whether the child link at the position comes from the given harness; a position past the end
    // counts as no.
    auto builtBy = [self](int yPosition, const TObject* yHarness) {
        return yPosition < self->mChildCount() && self->mChild(yPosition)->pParent() == yHarness;
    };
    // The links built through the entity's children come first, then the properties' in
    // layout order, then the items.
    auto throughAChild = [harness](const TEC_Link* yLink) {
        // Climbs to the ancestor directly below the harness and looks for it among the child
        // harnesses. If the climb ends without meeting the harness, f is null and the answer is
        // no.
        const TEX_Foundation* f = yLink->pParent();
        while (f && f->pGenericParent() != harness) f = f->pGenericParent();
        for (int i = 0; f && i < harness->mChildHarnessCount(); ++i)
            if (harness->mChildHarness(i) == f) return true;
        return false;
    };
    // Position is where the next property link belongs. With two links through children, then a
    // pointer link and an item, and the properties A, pointer B and C, it starts at 2: A goes in
    // at 2, B is found at 3, C goes in at 4 and the item ends up at 5.
    int position = 0;
    while (position < mChildCount() && throughAChild(mChild(position))) ++position;
    for (int i = 0; i < harness->mPropertyHarnessCount(); ++i) {
        TEP_Harness* property = harness->mPropertyHarness(i);
        if (!property) continue;
        // Pointer links are not held back by mMakeLink, so nothing is built here; an existing one
        // is only stepped over to keep the layout order.
        if (dynamic_cast<TEP_PointerHarness*>(property)) {
            if (builtBy(position, property)) ++position;
            continue;
        }
        // When no display link comes back the position stays, and the next property takes the
        // place.
        if (auto* field = AsDLink(property->mManagePropertyHLink(self, &ClassType(), pFamilyName(), position))) {
            ++position;
            // A field link goes straight to mBuildEditControl with this container. It is null
            // until a page was built for this link, and the base version then sets no edit
            // control.
            field->mBuildTabSheet(FpContainingWinControl);
        }
    }
}

// ---- field pages -----------------------------------------------------------------------

void TEC_DLink::set_pPageControl(TPageControl* yPageControl) {
    // The same control again must not rebuild the pages.
    if (yPageControl == FpPageControl) return;
    FpPageControl = yPageControl;
    mBuildTabSheet(nullptr);
}

void TEC_DLink::mBuildTabSheet(TWinControl* yParentContainer) {
    // Without recursion: each link with the container of its nearest object link.
    std::vector<std::pair<TEC_DLink*, TWinControl*>> stack{{this, yParentContainer}};
    TPageControl* pages = mPageControl();
    while (!stack.empty()) {
        // Copied out of the stack, because pop_back destroys the entry.
        auto [link, container] = stack.back();
        stack.pop_back();
        if (link->mIsObjectOrPointerNode()) {
            // An object or pointer link replaces the container it was handed with its own sheet,
            // so fields land on the page of the nearest such link above them.
            container = TVRNManager::mAddTabSheetAsNecessary(pages, link->FpControlName, link->FpTabLabel);
            link->FpContainingWinControl = container;
            // Pushed from last to first, so that the first child is popped first and the controls
            // are created in child order.
            for (int i = link->mChildCount() - 1; i >= 0; --i)
                if (auto* child = AsDLink(link->mChild(i)))
                    stack.emplace_back(child, container);
        } else {
            link->mBuildEditControl(gWinContainerList, container, link->FpdEditControlName,
                                    link->FpdEditControlLabelCaption, link->FpdEditControlHint,
                                    link->FpCanEdit, link->FpCanLock, link->FpEditControlWidth,
                                    link->FpEditControlHeight);
        }
    }
}

// The base version only finds or creates the control by its name in the container; caption, hint,
// permissions and sizes are there for overrides.
void TEC_DLink::mBuildEditControl(TWinContainerList*, TWinControl* yParentContainer,
                                  const QString& yEditControlName, const QString&, const QString&,
                                  bool, bool, int, int) {
    FpEP_CustomEdit = yParentContainer ? TEP_CustomEdit::mFindOrCreate(yParentContainer, yEditControlName)
                                       : nullptr;
}

// ---- binding ---------------------------------------------------------------------------

void TEC_DLink::SetpEditState(TEditControlDisplayState yState) {
    // A new link starts as esEnabled, so setting esEnabled on it applies nothing.
    if (yState == FpEditState) return;
    // Stored first, so that an override of mApplyEditState can read the new state.
    FpEditState = yState;
    mApplyEditState();
}

void TEC_DLink::mOnActivePublish(TObject* ySender) { TEC_Link::mOnActivePublish(ySender); }

// Connects the link to the lock box of its edit control, or disconnects it. Without a control or a
// lock box the edit state is left alone.
void TEC_DLink::mActivateControls(bool yActivate) {
    TCheckBox* lockBox = FpEP_CustomEdit ? FpEP_CustomEdit->pLockBox() : nullptr;
    if (!lockBox) return;
    if (yActivate) {
        lockBox->set_OnClick(Method<&TEC_DLink::mLockBoxOnClick>(this));
        // Called once directly, so that the edit state follows the box as it stands and does not
        // wait for the first click.
        mLockBoxOnClick(lockBox);
    } else if (lockBox->OnClick() == Method<&TEC_DLink::mLockBoxOnClick>(this)) {
        // Reached only while the box still calls this link; a handler set by another owner since
        // then stays in place.
        lockBox->set_OnClick({});
    }
}

void TEC_DLink::mControlOnChange(TObject* ySender) {
    if (FpEP_CustomEdit && FpEP_CustomEdit->FpOriginalOnChange)
        FpEP_CustomEdit->FpOriginalOnChange(ySender);
}

// Reads the box from the edit control and not from the sender. It sets only esEnabled or
// esDisabled, never esReadOnly.
void TEC_DLink::mLockBoxOnClick(TObject* ySender) {
    TCheckBox* lockBox = FpEP_CustomEdit ? FpEP_CustomEdit->pLockBox() : nullptr;
    if (lockBox) SetpEditState(lockBox->Checked() ? esEnabled : esDisabled);
}

// ---- rich text -------------------------------------------------------------------------

QString TEC_DLink::mConvertToRichEditString(TRichEdit* yRichEdit) { return yRichEdit->Rtf(); }

namespace {
// The characters of a too large value that are shown.
constexpr qsizetype kShownOfTooLargeValue = 64 * 1024;

QString TooLargeValueText(const QString& yValue) {
    // One decimal: a length of 2,340,000 gives 2.3.
    const QString size = QString::number(double(yValue.size()) / 1e6, 'f', 1); // MB of 1,000,000 bytes
    return Format(Text(texts::kNoteTooLargeToEdit), {size, int(kShownOfTooLargeValue)}) + QStringLiteral("\n\n") +
           rtf::FirstPlainText(yValue, kShownOfTooLargeValue);
}
} // namespace

// A control that shows the value as loaded, unedited since, is left as it is (its cursor
// and scroll position with it); nothing is written to tell. A note with pictures and no text
// is not blank.
void TEC_DLink::mLoadRichEdit(TRichEdit* yRichEdit, const QString& yString) {
    // Tested on the value as given and before the blank test, so a huge value is neither scanned
    // for blankness nor handed to set_Rtf.
    if (TRichEdit::IsTooLargeToLayOut(yString)) {
        // The comparison is with the full value, not with the shortened text on show; the control
        // is given both.
        if (!yRichEdit->ShowsLoaded(yString)) yRichEdit->ShowValueAsText(yString, TooLargeValueText(yString));
        return;
    }
    // Blank rich text is loaded as an empty string, and the comparison below uses the same form,
    // so a second blank value does not reload the control.
    const QString value = rtf::IsBlank(yString) ? QString() : yString;
    if (!yRichEdit->ShowsLoaded(value)) yRichEdit->set_Rtf(value);
}

// ---- diagnostics -----------------------------------------------------------------------

void TEC_DLink::mSnapShot(QString& ySB, int yIndent) const {
    TEC_Link::mSnapShot(ySB, yIndent);
    // Only a link with a tree node adds its text, in brackets after what the base class wrote.
    if (FpTreeNodeDL) ySB += Format("  [%s]", {FpTreeNodeDL->Text()});
}

void TEC_DLink::mSBExpand(QString& ySB, const QString& yHeading) const {
    ySB += Format("%sNode Name: %s", {yHeading, FpNodeDisplayName});
}

} // namespace quill
