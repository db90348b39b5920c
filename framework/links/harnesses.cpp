// Harness trees: construction from the layout, view-state gathering, and the mirroring of
// collection changes with their change records.

#include "framework/links/harnesses.h"

#include "framework/links/view_state.h"
#include "framework/objects/framework_texts.h"
#include "framework/objects/manager.h"
#include "platform/xml/xml_document.h"

#include <algorithm>

namespace quill {

namespace {

// A relocated item harness remembers where it came from.
class THarnessRelocation : public TOnePartialChange {
public:
    // Carries the moved harness and the list it left. The two fields hold what rollback needs,
    // because the positions given to mRelocate are pre-order positions in a tree that has changed
    // since.
    THarnessRelocation(TEP_FinishChange yFinish, TEC_Harness* yItem, TEC_HarnessWithList* yOldParent,
                       int yOldIndex)
        : TOnePartialChange(nullptr, yFinish, pcRelocate, yItem), fOldParent(yOldParent),
          fOldIndex(yOldIndex) {}
    // The list harness the item was extracted from. It is not owned; rollback passes it to
    // mMoveItemHarness as the destination.
    TEC_HarnessWithList* fOldParent;
    // The item's position in fOldParent, taken before the extraction. Rollback extracts the item
    // first and then inserts at this index, so the number fits again even when old and new parent
    // are the same.
    int fOldIndex;
};

} // namespace

// ---- TEX_Harness ----------------------------------------------------------------------

TEX_Harness::TEX_Harness(TEE_Plug* yPlug, const THarnessFamily& yFamily)
    : TEX_Foundation(yPlug, false), FpFamily(&yFamily) {}

// Creates the bracket on demand, even on a const harness, through the mutable member. Code that
// just wants to look at existing links has to use mMadeBracket, or it would leave an empty bracket
// behind on harnesses without links.
TEC_Bracket* TEX_Harness::poBracket() const {
    if (!FpoBracket) FpoBracket = std::make_unique<TEC_Bracket>(pPlug());
    return FpoBracket.get();
}

// The common step behind the entity, list and property links. The three node flags are handed on
// to the recipe; the callers choose the bracket, and with it the recipes that are searched.
TEC_Link* TEX_Harness::mBuildANewHarnessLink(TEX_Foundation* yParent, TEC_Bracket* yBracket,
                                             bool yIsObjectNode, bool yIsListNode,
                                             bool yIsPointerNode, TEC_Link* yParentHLink,
                                             TClassOfTEC_Link yClassOfHLink,
                                             const QString& yFamilyName,
                                             const TAddChildLinkType& yAddMethod,
                                             int yDestinationPosition) {
    const THLinkDNA* dna =
        yBracket->pDNAList() ? yBracket->pDNAList()->mFindDNA(yClassOfHLink, yFamilyName) : nullptr;
    // Without a recipe the walk stops here: yAddMethod is not run, so nothing below this harness
    // gets a link by this route either.
    if (!dna) return nullptr;
    // A recipe that is no ILinkMaker creates no link, yet the walk goes on. The children's links
    // then go straight under yParentHLink, which skips one level in the tree but keeps the branch.
    auto* maker = dynamic_cast<const ILinkMaker*>(dna);
    TEC_Link* link = maker ? maker->mMakeLink(yParent, yBracket, yIsObjectNode, yIsListNode,
                                              yIsPointerNode, yParentHLink, yDestinationPosition)
                           : nullptr;
    // Callers without further steps, such as the property links, pass an empty delegate and end
    // here. Within a running build this call just queues the step, so the link returned below may
    // not have its children yet.
    if (yAddMethod) mRunAddStep({yAddMethod, link ? link : yParentHLink, yClassOfHLink, yFamilyName});
    return link;
}

namespace {
// The add steps still to run while a link tree is being built; nil when none is.
std::vector<TEX_Harness::TAddStep>* gPendingAddSteps = nullptr;
} // namespace

// The outermost step builds the whole tree below it from a list of steps: each step makes
// its children's links in order and leaves their own steps to the list, so a deep model
// costs no stack. They run first child first, as a recursion would take them.
void TEX_Harness::mRunAddStep(TAddStep yStep) {
    // A list is already being worked off further up the call stack, so this call comes from inside
    // an add method. Queuing the step instead of running it is what keeps the depth of the stack
    // constant.
    if (gPendingAddSteps) {
        gPendingAddSteps->push_back(std::move(yStep));
        return;
    }
    std::vector<TAddStep> steps{std::move(yStep)};
    gPendingAddSteps = &steps;
    // Resets the global pointer on the way out, also when an add method throws. Otherwise the next
    // build would push its steps onto a vector that no longer exists.
    struct TDone {
        ~TDone() { gPendingAddSteps = nullptr; }
    } done;
    while (!steps.empty()) {
        // The step is moved out and popped before it runs, because its add method pushes new steps
        // onto the same vector and may make it reallocate.
        const TAddStep step = std::move(steps.back());
        steps.pop_back();
        // Marks where the steps queued by this add method begin, so that the reversal below leaves
        // the older ones alone.
        const std::size_t first = steps.size();
        step.fAddMethod(step.fParentHLink, step.fClassOfHLink, step.fFamilyName);
        // Steps are taken from the back. If children A, B and C queue their steps in that order,
        // the tail becomes C, B, A, and A with its whole branch is finished before B starts.
        std::reverse(steps.begin() + std::ptrdiff_t(first), steps.end());
    }
}

void TEX_Harness::mFillThisOneInside(const TEC_Bracket* yBracket, const TEE_Plug* yPlug,
                                     const QString& yPrefix) {
    // A nil bracket means that no link was requested so far; the loop then does nothing.
    for (int i = 0; yBracket && i < yBracket->Count(); ++i)
        mFillLinkInside(yBracket->Items(i), yPlug, yPrefix);
}

void TEX_Harness::mFillLinkInside(const TEC_Link* yLink, const TEE_Plug* yPlug, const QString& yPrefix) {
    // The items go to the owner of yPlug, which need not be the object the link belongs to:
    // pointer harnesses pass the plug of the link's parent.
    auto* owner = yPlug ? dynamic_cast<TEX_Foundation*>(yPlug->pParent()) : nullptr;
    auto* shown = dynamic_cast<const IViewStateLink*>(yLink);
    // Links that are not display links, keep no view state or have no tree node at the moment are
    // left out, as is the whole call when yPlug has no foundation as its owner.
    if (!owner || !yLink->mIsDisplayLink() || !shown || !shown->mIsAssociatedWithTreeNode()) return;
    mAddLinkViewStateItems(owner->mHarnessExportList(),
                           mViewStateKey(yPrefix, yLink->pFamilyName(), shown->mViewStateLabel()),
                           shown->mLinkViewState());
}

TEX_Foundation* TEX_Harness::mDataObject() const {
    return pPlug() ? dynamic_cast<TEX_Foundation*>(pPlug()->pParent()) : nullptr;
}

void TEX_Harness::mStartFillHarnessExport() {
    // This goes to the harness the export starts from, whereas the fill below visits the whole
    // subtree.
    mScrollBarPositionsProcess(true);
    mFillHarnessExport();
}

void TEX_Harness::mFillHarnessExport() {
    // Walks the subtree in pre-order with its own stack. Children are pushed from last to first,
    // so the first one is taken next and items are exported in tree order.
    std::vector<TEX_Foundation*> stack{this};
    while (!stack.empty()) {
        TEX_Foundation* f = stack.back();
        stack.pop_back();
        // A foundation that is no harness contributes nothing itself, but its children are still
        // visited.
        if (auto* harness = dynamic_cast<TEX_Harness*>(f)) harness->mFillThisOne();
        const auto& children = f->pGenericChildList();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
}

// ---- property harnesses -----------------------------------------------------------------

TEP_Harness::TEP_Harness(const THarnessFamily& yFamily, TEP_Base* yProperty,
                         const TLayoutAttribute& yAttribute)
    : TEX_Harness(yProperty->pPlug(), yFamily), FpProperty(yProperty), FpAttribute(&yAttribute) {}

// The layout's harness name followed by the family's suffix, so in the family with suffix "_Save"
// the name ends in "_Save".
QString TEP_Harness::ClassName() const { return FpAttribute->fHarnessName + pFamily().pSuffix(); }

TEP_PointerHarness::TEP_PointerHarness(const THarnessFamily& yFamily, TEP_Base* yProperty,
                                       const TLayoutAttribute& yAttribute)
    : TEP_Harness(yFamily, yProperty, yAttribute) {
    // The subscription is tied to the same test and the same plug as the removal in the
    // destructor. Change one and the other has to follow, or the publisher keeps a delegate to a
    // freed harness.
    if (yFamily.mFollowsPointers())
        if (TEE_Publish* publish = yProperty->pPlugForPointerStructure()->pEE_Publish())
            publish->mAddMethod(Method<&TEP_PointerHarness::mOnPublish>(this));
}

TEC_Link* TEP_Harness::mManagePropertyHLink(TEC_Link* yParentHLink, TClassOfTEC_Link yClassOfHLink,
                                            const QString& yFamilyName, int yDestinationPosition) {
    // Without a bracket of recipes the property builds no link.
    TEC_Bracket* bracket = pFamily().mPropertyBracket(*this, yParentHLink);
    // The bracket comes from the family and not from poBracket, so a property without recipes does
    // not get an empty bracket. The empty delegate makes this link a leaf of the walk.
    return bracket ? mBuildANewHarnessLink(this, bracket, false, false, false, yParentHLink, yClassOfHLink,
                                           yFamilyName, TAddChildLinkType(), yDestinationPosition)
                   : nullptr;
}

TEC_Link* TEP_Harness::mManagePropertyPointerHLink(TEC_Link* yParentHLink,
                                                   TClassOfTEC_Link yClassOfHLink,
                                                   const QString& yFamilyName,
                                                   int yDestinationPosition) {
    // Uses the harness's own bracket and sets the pointer flag; mIsOwnPointerLink later recognises
    // the link by exactly these two marks.
    return mBuildANewHarnessLink(this, poBracket(), false, false, true, yParentHLink, yClassOfHLink,
                                 yFamilyName, TAddChildLinkType(), yDestinationPosition);
}

TEC_Harness* TEP_PointerHarness::mTargetHarness() const {
    // The pointer yields a model object, while links are built from harnesses. The target's plug
    // is what ties the two together, and the search covers the whole harness tree, since the
    // target may stand anywhere in it.
    auto* target = dynamic_cast<TEX_Foundation*>(pProperty()->mPointerTarget());
    auto* parent = dynamic_cast<TEC_Harness*>(pGenericParent());
    return target && parent ? parent->mFindHarnessForPrimary(target->pPlug()) : nullptr;
}

bool TEP_PointerHarness::mIsOwnPointerLink(const TEC_Link* yLink) const {
    // The flag alone is not enough: another pointer harness also makes pointer nodes, but holds
    // them in its own bracket.
    return yLink && yLink->mIsPointerNode() && yLink->pHoldingBracket() == mMadeBracket();
}

TEC_Link* TEP_PointerHarness::mBuildTheHLinks(TEC_Link* yParentHLink, TClassOfTEC_Link yClassOfHLink,
                                              const QString& yFamilyName, int yDestinationPosition) {
    TEC_Link* link = mManagePropertyPointerHLink(yParentHLink, yClassOfHLink, yFamilyName, yDestinationPosition);
    // When no link was made this does nothing, because a nil link does not pass mIsOwnPointerLink.
    mFillPointerLink(link, yClassOfHLink, yFamilyName);
    return link;
}

void TEP_PointerHarness::mAddChildHLinks(TEC_Link* yParentHLink, TClassOfTEC_Link yClassOfHLink,
                                         const QString& yFamilyName) {
    // The parent can be this harness's own pointer link, when the walk is asked to fill an
    // existing node. Building there would put a second pointer node below the first.
    if (mIsOwnPointerLink(yParentHLink)) mFillPointerLink(yParentHLink, yClassOfHLink, yFamilyName);
    else mBuildTheHLinks(yParentHLink, yClassOfHLink, yFamilyName, -1);
}

void TEP_PointerHarness::mFillPointerLink(TEC_Link* yPointerLink, TClassOfTEC_Link yClassOfHLink,
                                          const QString& yFamilyName) {
    if (!mIsOwnPointerLink(yPointerLink)) return;
    // The target's links get this pointer link as their parent but stay in the target harness's
    // bracket. The same target can therefore be shown in several places.
    if (TEC_Harness* target = mTargetHarness())
        target->mBuildTheHLinks(yPointerLink, yClassOfHLink, yFamilyName, -1);
}

void TEP_PointerHarness::mOnPublish(TObject*) {
    TEC_Bracket* bracket = mMadeBracket();
    // No bracket means that no pointer link was built, so there is nothing to bring up to date. A
    // later build reads the current target by itself.
    if (!bracket) return;
    // The old target's links have to go before the new ones are added, or both targets would
    // appear below the pointer. When the pointer is now nil, the pointer links simply stay empty.
    bracket->mRemoveChildLinks();
    if (TEC_Harness* target = mTargetHarness()) bracket->mAddLinks(target, -1);
}

void TEP_PointerHarness::mFillThisOne() {
    const TEC_Bracket* bracket = mMadeBracket();
    // One pointer harness can have several links under different parents, so the export list is
    // chosen per link. A link without a parent has no such object and is skipped.
    for (int i = 0; bracket && i < bracket->Count(); ++i)
        if (const TEC_Link* parent = bracket->Items(i)->pHLinkParent())
            mFillLinkInside(bracket->Items(i), parent->pPlug(), QStringLiteral("PE"));
}

TEP_PointerHarness::~TEP_PointerHarness() {
    // Reads the family and the property once more, so in a family that follows pointers both must
    // still exist when the harness is freed.
    if (pFamily().mFollowsPointers())
        if (TEE_Publish* publish = pProperty()->pPlugForPointerStructure()->pEE_Publish())
            publish->mRemoveMethod(Method<&TEP_PointerHarness::mOnPublish>(this));
}

// ---- entity harnesses -------------------------------------------------------------------

TEC_Harness::TEC_Harness(const THarnessFamily& yFamily, TEC_Base* yModel,
                         const TFamilyLayout& yLayout)
    : TEX_Harness(yModel->pPlug(), yFamily), FpModel(yModel), FpLayout(&yLayout) {}

TEC_Harness::~TEC_Harness() {
    // Properties first, then children, each leaving this harness.
    FProperties.clear();
    FChildren.clear();
}

QString TEC_Harness::ClassName() const { return FpLayout->pClassName() + pFamily().pSuffix(); }

// Fills a harness that mCreateHarness has just taken off the list. The new child and item
// harnesses are only created and queued here; their own mInitialize runs later from that loop.
// Property harnesses are complete at once and are not queued.
void TEC_Harness::mInitialize(std::vector<TBuildStep>& vPending) {
    const THarnessFamily& family = pFamily();
    const std::size_t first = vPending.size();
    for (const TLayoutChild& child : FpLayout->pChildren()) {
        TEC_Base* model = child.fChild(FpModel);
        auto harness = model ? family.mNewHarness(model, child.fLayout()) : nullptr;
        if (harness) {
            harness->set_pGenericParent(this);
            // The list gets a plain pointer while ownership moves to FChildren below. The harness
            // itself does not move, so the pointer stays valid.
            vPending.push_back({harness.get()});
        }
        // A missing child still takes a slot, with nil in it, so the positions in FChildren match
        // those of the layout's children. Code that uses mChildHarness has to test for nil.
        FChildren.push_back(std::move(harness));
    }
    // Filled in order: the first child comes off the list first.
    std::reverse(vPending.begin() + std::ptrdiff_t(first), vPending.end());
    // Item steps go on top of the child steps already queued, so a collection's items are filled
    // before its entity children.
    mBuildItemHarnesses(vPending);
    // One entry per attribute, nil where the property is missing.
    FProperties.reserve(FpLayout->pAttributes().size());
    for (const TLayoutAttribute& attribute : FpLayout->pAttributes()) {
        TEP_Base* property = attribute.fProperty(FpModel);
        auto harness = property ? family.mCreatePropertyHarness(property, attribute) : nullptr;
        if (harness) harness->set_pGenericParent(this);
        FProperties.push_back(std::move(harness));
    }
}

void TEC_Harness::mFreeChild(TEC_Harness* yChild) {
    // The slot is emptied and not erased, which keeps the positions of the other children and lets
    // callers count on an unchanged mChildHarnessCount.
    for (auto& child : FChildren)
        if (child.get() == yChild) child.reset();
}

void TEC_Harness::mFillThisOne() { mFillThisOneInside(mMadeBracket(), pPlug(), QStringLiteral("DE")); }

// Runs over this harness's own links, not those of its children. Recording leaves the positions
// with the link, while exporting writes them to the model's export list under the link's family
// name and label.
void TEC_Harness::mScrollBarPositionsProcess(bool yExport) {
    const TEC_Bracket* bracket = mMadeBracket();
    for (int i = 0; bracket && i < bracket->Count(); ++i) {
        TEC_Link* link = bracket->Items(i);
        auto* shown = dynamic_cast<IViewStateLink*>(link);
        if (!link->mIsDisplayLink() || !shown || !shown->mIsAssociatedWithTreeNode()) continue;
        if (!yExport) shown->mRecordScrollPositions();
        else
            mAddTreeViewStateItems(FpModel->mHarnessExportList(), link->pFamilyName(),
                                   shown->mViewStateLabel(), shown->mTreeViewState());
    }
}

TEC_Link* TEC_Harness::mBuildTheHLinks(TEC_Link* yParentHLink, TClassOfTEC_Link yClassOfHLink,
                                       const QString& yFamilyName, int yDestinationPosition) {
    // The next step is given as mAddChildHLinks, which is virtual. For a collection harness it
    // therefore runs the override, and that one adds the collection's own link after the entity's
    // children.
    return mBuildANewHarnessLink(this, poBracket(), true, false, false, yParentHLink, yClassOfHLink,
                                 yFamilyName, Method<&TEC_Harness::mAddChildHLinks>(this),
                                 yDestinationPosition);
}

void TEC_Harness::mAddChildHLinks(TEC_Link* yParentHLink, TClassOfTEC_Link yClassOfHLink,
                                  const QString& yFamilyName) {
    // Nil slots stand for children the model does not have. The position -1 appends, so the order
    // of this loop is the order of the links on screen.
    for (const auto& child : FChildren)
        if (child) child->mBuildTheHLinks(yParentHLink, yClassOfHLink, yFamilyName, -1);
    for (const auto& property : FProperties)
        if (property) property->mAddChildHLinks(yParentHLink, yClassOfHLink, yFamilyName);
}

TEC_Harness* TEC_Harness::mFindHarnessForPrimary(const TEE_Plug* yPlug) const {
    // The search starts at the top and not at this harness, as the wanted one may be in another
    // branch.
    const TEX_Foundation* top = this;
    while (top->pGenericParent()) top = top->pGenericParent();
    std::vector<const TEX_Foundation*> stack{top};
    while (!stack.empty()) {
        const TEX_Foundation* f = stack.back();
        stack.pop_back();
        // Property harnesses are built over plugs as well, but the cast leaves them out. The first
        // match in pre-order wins.
        if (auto* harness = dynamic_cast<const TEC_Harness*>(f); harness && harness->pPlug() == yPlug)
            return const_cast<TEC_Harness*>(harness);
        const auto& children = f->pGenericChildList();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
    return nullptr;
}

// ---- collection harnesses ---------------------------------------------------------------

TEC_HarnessWithList::TEC_HarnessWithList(const THarnessFamily& yFamily, TEC_BaseWithList* yModel,
                                         const TFamilyLayout& yLayout)
    : TEC_Harness(yFamily, yModel, yLayout), FpList(yModel) {
    // The subscription starts with construction, before the item harnesses exist; those are added
    // when mInitialize runs. The model collection has to outlive this harness, because the
    // destructor calls it again.
    FpList->mAddHarnessAlterationMethod(Method<&TEC_HarnessWithList::mAlterCollection>(this));
}

TEC_HarnessWithList::~TEC_HarnessWithList() {
    // Unsubscribing comes first, so that no change of the collection reaches a harness whose items
    // are being taken down.
    FpList->mRemoveHarnessAlterationMethod(Method<&TEC_HarnessWithList::mAlterCollection>(this));
    // Change records hold a delegate to mFinishMethod_HarnessList of this harness, so the change
    // list has to hear of its end. Manager and list may both be gone already when the program
    // shuts down, hence the two tests.
    if (gVRNManager && gVRNManager->pPartialChangeList())
        gVRNManager->pPartialChangeList()->mForget(this);
    // Must run before Clear: it reaches the harnesses whose links it drops through the lists that
    // Clear empties.
    mFreeBelow();
    Clear();
}

void TEC_HarnessWithList::mFreeBelow() {
    // Pre-order with the last child first; freed backwards, each harness goes after
    // everything below it and as the newest of its parent's harnesses.
    std::vector<TEC_Harness*> order, stack;
    // Collects entity children, passing over nil slots, and the items of a collection. Property
    // harnesses are not collected; they go together with the entity harness that owns them.
    auto pushBelow = [&stack](const TEC_Harness* yHarness) {
        for (int i = 0; i < yHarness->mChildHarnessCount(); ++i)
            if (TEC_Harness* child = yHarness->mChildHarness(i)) stack.push_back(child);
        if (auto* list = dynamic_cast<const TEC_HarnessWithList*>(yHarness))
            for (int i = 0; i < list->Count(); ++i) stack.push_back(list->Items(i));
    };
    for (int i = 0; i < Count(); ++i) stack.push_back(Items(i));
    while (!stack.empty()) {
        TEC_Harness* harness = stack.back();
        stack.pop_back();
        order.push_back(harness);
        pushBelow(harness);
    }
    // Links first, from the top: a top link takes its tree node with the whole branch of
    // nodes and frees the links below it, so no node goes on its own.
    set_poBracket(nullptr);
    FpBracketForList.reset();
    // Nothing has been freed at this point, so the plain pointers in order are still valid.
    // Dropping the brackets in a pass of their own keeps the removal of links apart from the
    // removal of harnesses.
    for (TEC_Harness* harness : order) {
        harness->set_poBracket(nullptr);
        if (auto* list = dynamic_cast<TEC_HarnessWithList*>(harness)) list->FpBracketForList.reset();
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        TEC_Harness* harness = *it;
        // The plain cast holds because order contains just child and item harnesses, and the
        // generic parent of both is an entity harness.
        auto* parent = static_cast<TEC_Harness*>(harness->pGenericParent());
        auto* list = dynamic_cast<TEC_HarnessWithList*>(parent);
        if (list && list->Count() > 0 && list->Items(list->Count() - 1) == harness)
            list->FpTheList.Delete(list->Count() - 1);
        else
            parent->mFreeChild(harness);
    }
}

std::unique_ptr<TEC_Harness> TEC_HarnessWithList::mCreateItemHarness(TEC_Base* yItem) {
    const TLayoutRef itemLayout = pLayout().pItemLayout();
    // A collection can lack an item layout as long as it stays empty; the first item turns that
    // into an error. The exception comes before any harness is made or inserted.
    if (!itemLayout) throw Exception(QStringLiteral("No item layout for ") + pLayout().pClassName());
    return pFamily().mCreateHarness(yItem, itemLayout());
}

TEC_Bracket* TEC_HarnessWithList::pBracketForList() const {
    if (!FpBracketForList) FpBracketForList = std::make_unique<TEC_Bracket>(pPlug());
    return FpBracketForList.get();
}

TEC_Link* TEC_HarnessWithList::mBuildTheListHLinks(TEC_Link* yParentHLink,
                                                   TClassOfTEC_Link yClassOfHLink,
                                                   const QString& yFamilyName) {
    // The link goes into the second bracket, apart from the entity's own link. With no recipe for
    // it the items get no links; with a recipe that makes no link they appear directly under
    // yParentHLink.
    return mBuildANewHarnessLink(this, pBracketForList(), true, true, false, yParentHLink,
                                 yClassOfHLink, yFamilyName,
                                 Method<&TEC_HarnessWithList::mAddListChildHLinks>(this), -1);
}

void TEC_HarnessWithList::mAddChildHLinks(TEC_Link* yParentHLink, TClassOfTEC_Link yClassOfHLink,
                                          const QString& yFamilyName) {
    TEC_Harness::mAddChildHLinks(yParentHLink, yClassOfHLink, yFamilyName);
    mBuildTheListHLinks(yParentHLink, yClassOfHLink, yFamilyName);
}

void TEC_HarnessWithList::mAddListChildHLinks(TEC_Link* yParentHLink, TClassOfTEC_Link yClassOfHLink,
                                              const QString& yFamilyName) {
    for (int i = 0; i < Count(); ++i) Items(i)->mBuildTheHLinks(yParentHLink, yClassOfHLink, yFamilyName, -1);
}

void TEC_HarnessWithList::mFillThisOne() {
    TEC_Harness::mFillThisOne();
    // Entity and collection links write to the same export list, since both use this harness's
    // plug. The prefix "LE" instead of "DE" keeps their entries apart.
    mFillThisOneInside(FpBracketForList.get(), pPlug(), QStringLiteral("LE"));
}

void TEC_HarnessWithList::mBuildItemHarnesses(std::vector<TBuildStep>& vPending) {
    const TLayoutRef itemLayout = pLayout().pItemLayout();
    // An empty collection passes without an item layout. Testing before the loop means that no
    // item harness is left half built.
    if (FpList->Count() > 0 && !itemLayout)
        throw Exception(QStringLiteral("No item layout for ") + pLayout().pClassName());
    // Each item is filled before its after-create holder fires; items in list order.
    const int first = Count();
    // Each item harness is created without its subtree and gets its parent in Add; filling follows
    // from the list.
    for (int i = 0; i < FpList->Count(); ++i)
        Add(pFamily().mNewHarness(FpList->mObjectAtPosition(i), itemLayout()));
    // The list is worked off from the back, so the pushing runs backwards too. Two items give
    // after-create 1, fill 1, after-create 0, fill 0. Taken from the end, item 0 is filled with
    // everything below it, then its event fires, then item 1 follows.
    for (int i = Count() - 1; i >= first; --i) {
        vPending.push_back({Items(i), this});
        vPending.push_back({Items(i)});
    }
}

int TEC_HarnessWithList::Add(std::unique_ptr<TEC_Harness> yItem) {
    yItem->set_pGenericParent(this);
    return FpTheList.Add(std::move(yItem));
}

void TEC_HarnessWithList::Insert(int yIndex, std::unique_ptr<TEC_Harness> yItem) {
    // The plain pointer is kept because yItem is empty once the list has taken it over.
    TEC_Harness* item = yItem.get();
    FpTheList.Insert(yIndex, std::move(yItem));
    item->set_pGenericParent(this);
}

std::unique_ptr<TEC_Harness> TEC_HarnessWithList::Extract(TEC_Harness* yItem) {
    const int index = FpTheList.IndexOf(yItem);
    // A harness that is not in this list gives nil and changes nothing, which rollback of an
    // insertion and mMoveItemHarness both rely on.
    return index < 0 ? nullptr : mExtractAt(index);
}

std::unique_ptr<TEC_Harness> TEC_HarnessWithList::mExtractAt(int yIndex) {
    std::unique_ptr<TEC_Harness> item = FpTheList.Extract(yIndex);
    item->set_pGenericParent(nullptr);
    return item;
}

// Two moves, so that the links and tree nodes follow as well.
void TEC_HarnessWithList::Exchange(int yFirstPos, int ySecondPos) {
    if (yFirstPos == ySecondPos) return;
    const int low = std::min(yFirstPos, ySecondPos), high = std::max(yFirstPos, ySecondPos);
    FpTheList.Items(low);
    FpTheList.Items(high);
    // With A B C D E and the positions 1 and 3, the first move brings D to 1 and gives A D B C E.
    // B has slid to 2, which is low + 1, and moving it to 3 gives A D C B E.
    Move(high, low);
    Move(low + 1, high);
}

void TEC_HarnessWithList::Move(int yCurrentIndex, int yNewIndex) {
    FpTheList.Items(yCurrentIndex);
    FpTheList.Move(yCurrentIndex, yNewIndex);
    // The harness list is already in its new order here. Without a bracket there are no links or
    // tree nodes to move along.
    if (TEC_Bracket* bracket = mMadeBracket())
        bracket->mMoveTreeNodesAsNecessaryB(FpBracketForList.get(), yCurrentIndex, yNewIndex);
}

void TEC_HarnessWithList::mMoveItemHarness(TEC_Harness* yItem, TEC_HarnessWithList* yDestination,
                                           int yIndex) {
    auto* from = dynamic_cast<TEC_HarnessWithList*>(yItem->pGenericParent());
    std::unique_ptr<TEC_Harness> owned = from ? from->Extract(yItem) : nullptr;
    if (!owned) return;
    // The index is checked after the extraction, so it counts the destination without the item.
    // With three harnesses left there, 0 to 3 are taken as they are, while -1 or 5 become 3, the
    // end.
    const int at = yIndex >= 0 && yIndex <= yDestination->Count() ? yIndex : yDestination->Count();
    yDestination->Insert(at, std::move(owned));
    // The old parent's brackets do the rearranging. They are told the item, its new parent and the
    // harness that now follows it, or nil when the item came last.
    if (TEC_Bracket* bracket = from->mMadeBracket())
        bracket->mRearrangeTreeNodesAsNecessary(
            from->mMadeBracketForList(), yItem, yDestination,
            at + 1 < yDestination->Count() ? yDestination->Items(at + 1) : nullptr);
}

void TEC_HarnessWithList::Clear() {
    while (FpTheList.Count() > 0) FpTheList.Delete(FpTheList.Count() - 1);
}

TOnePartialChange* TEC_HarnessWithList::mRecord(TTypeOfPartialChange yKind, TObject* yItemHarness,
                                               int ySource, int yDestination, int yNewIndex) {
    // Needs a manager with a change list, so changes can be mirrored only while these exist. The
    // list owns the record; the returned pointer lets the caller add to it.
    return gVRNManager->pPartialChangeList()->Add(std::make_unique<TOnePartialChange>(
        nullptr, Method<&TEC_HarnessWithList::mFinishMethod_HarnessList>(this), yKind, yItemHarness,
        ySource, yDestination, yNewIndex));
}

void TEC_HarnessWithList::mAlterCollection(TTypeOfPartialChange yTypeOfPartialChange,
                                           TObject* yChildObject, int ySourcePosition,
                                           int yDestinationPosition, int yNewIndex) {
    switch (yTypeOfPartialChange) {
    // The harness leaves the list at once but is not freed. The record owns it until the
    // transaction ends, so rollback can put back the same object with its subtree.
    case pcDeletion: {
        std::unique_ptr<TEC_Harness> item = mExtractAt(ySourcePosition);
        TEC_Harness* harness = item.get();
        mRecord(pcDeletion, harness, ySourcePosition, yDestinationPosition, yNewIndex)
            ->mTakeOwnership(std::move(item));
        break;
    }
    case pcMove:
        Move(ySourcePosition, yDestinationPosition);
        // No item harness is recorded, as the two positions are enough to undo a move or an
        // exchange.
        mRecord(pcMove, nullptr, ySourcePosition, yDestinationPosition, yNewIndex);
        break;
    case pcExchange:
        Exchange(ySourcePosition, yDestinationPosition);
        mRecord(pcExchange, nullptr, ySourcePosition, yDestinationPosition, yNewIndex);
        break;
    case pcNewObjectInsertion: {
        // The harness is built completely before it enters the list. If building throws, for
        // instance for lack of an item layout, the list and the records are as before.
        std::unique_ptr<TEC_Harness> item = mCreateItemHarness(static_cast<TEC_Base*>(yChildObject));
        TEC_Harness* harness = item.get();
        Insert(yDestinationPosition, std::move(item));
        // Links follow after the insertion, when the harness has its parent and its place among
        // its neighbours.
        if (TEC_Bracket* bracket = mMadeBracket())
            bracket->mAddLinksWithAndWithoutListNode(FpBracketForList.get(), harness,
                                                     yDestinationPosition);
        mRecord(pcNewObjectInsertion, harness, ySourcePosition, yDestinationPosition, yNewIndex);
        break;
    }
    case pcRelocate:
        // mRelocate makes its own record, since undoing a relocation needs the old parent as well;
        // a call to mRecord here would undo it twice.
        mRelocate(ySourcePosition, yDestinationPosition, yNewIndex);
        break;
    default:
        break;
    }
}

void TEC_HarnessWithList::mFinishMethod_HarnessList(TEP_FinishTransactionMode yMode,
                                                    TTypeOfPartialChange yKind,
                                                    TObject* yItemHarness, int ySource,
                                                    int yDestination) {
    // The arguments of the finish method do not include the record itself, but deletion needs the
    // harness it owns and relocation its extra fields.
    TOnePartialChange* record = TOnePartialChange::pFinishing();
    // Fires the before-destroy event while the harness is still whole; it is freed when the
    // parameter goes out of scope. Nil is accepted and does nothing.
    auto destroy = [this](std::unique_ptr<TObject> yHarness) {
        if (auto* harness = static_cast<TEC_Harness*>(yHarness.get()))
            harness->pACBD()->pOnBeforeDestroyEventHolder()->mCallAll(this);
    };
    if (yMode == ftCommit) {
        // Commit has work for a deletion only, where the harness was kept for a possible rollback.
        // The other changes were carried out when they were recorded.
        if (yKind == pcDeletion && record) destroy(record->mReleaseOwnership());
        return;
    }
    if (yMode != ftRollBack) return;
    switch (yKind) {
    case pcDeletion:
        if (std::unique_ptr<TObject> owned = record ? record->mReleaseOwnership() : nullptr) {
            // The position is limited to the current list: with source 4 and three harnesses
            // present, the harness goes to 3. Ownership passes by release because the record holds
            // it as a TObject.
            Insert(std::clamp(ySource, 0, Count()),
                   std::unique_ptr<TEC_Harness>(static_cast<TEC_Harness*>(owned.release())));
        }
        break;
    case pcMove:
        // The arguments are swapped against the original call: a move from 1 to 3 is undone by one
        // from 3 to 1. The exchange below is its own inverse and keeps its order.
        Move(yDestination, ySource);
        break;
    case pcExchange:
        Exchange(ySource, yDestination);
        break;
    case pcNewObjectInsertion:
        // Extract gives nil when the harness is no longer in this list, and then there is nothing
        // to destroy.
        if (std::unique_ptr<TEC_Harness> item = Extract(static_cast<TEC_Harness*>(yItemHarness)))
            destroy(std::move(item));
        break;
    case pcRelocate:
        // Old parent and index exist only in this record type, so the cast selects the record that
        // mRelocate made.
        if (auto* relocation = dynamic_cast<THarnessRelocation*>(record))
            mMoveItemHarness(static_cast<TEC_Harness*>(yItemHarness), relocation->fOldParent,
                             relocation->fOldIndex);
        break;
    default:
        break;
    }
}

// ---- recursive collection harnesses -----------------------------------------------------

TEC_HarnessWithRecursiveList* TEC_HarnessWithRecursiveList::mByIndex(int yIndex) const {
    if (yIndex < 0) return nullptr;
    std::vector<const TEC_HarnessWithRecursiveList*> stack{this};
    int position = 0;
    while (!stack.empty()) {
        const TEC_HarnessWithRecursiveList* node = stack.back();
        stack.pop_back();
        // For a root with A and B, where A contains A1, the positions are root 0, A 1, A1 2 and B
        // 3. Items that are not recursive harnesses take no position.
        if (position++ == yIndex) return const_cast<TEC_HarnessWithRecursiveList*>(node);
        // Pushed from last to first so that the first child is counted next.
        for (int i = node->Count() - 1; i >= 0; --i)
            if (auto* child = dynamic_cast<const TEC_HarnessWithRecursiveList*>(node->Items(i)))
                stack.push_back(child);
    }
    return nullptr;
}

// The model has already moved the item; this harness tree still stands as before, so the
// pre-order positions name the same harnesses as they named items before the move.
void TEC_HarnessWithRecursiveList::mRelocate(int ySourcePosition, int yDestinationPosition,
                                             int yNewIndex) {
    // Both harnesses are looked up before anything moves, because the move shifts the pre-order
    // positions. With root 0, A 1, A1 2 and B 3, source 3 and destination 1 put B under A.
    TEC_HarnessWithRecursiveList* item = mByIndex(ySourcePosition);
    TEC_HarnessWithRecursiveList* destination = mByIndex(yDestinationPosition);
    if (!item || !destination)
        throw Exception(QStringLiteral("The harness tree does not mirror the relocated item."));
    auto* oldParent = dynamic_cast<TEC_HarnessWithList*>(item->pGenericParent());
    if (!oldParent || oldParent->IndexOf(item) < 0) throw Exception(QString::fromUtf8(texts::kFailedExtraction));
    // Read before the move; afterwards the item is no longer at this place in oldParent.
    const int oldIndex = oldParent->IndexOf(item);
    mMoveItemHarness(item, destination, yNewIndex);
    gVRNManager->pPartialChangeList()->Add(std::make_unique<THarnessRelocation>(
        Method<&TEC_HarnessWithList::mFinishMethod_HarnessList>(this), item, oldParent, oldIndex));
}

// ---- families --------------------------------------------------------------------------

std::unique_ptr<TEC_Harness> THarnessFamily::mCreateHarness(TEC_Base* yModel,
                                                            const TFamilyLayout& yLayout) const {
    std::unique_ptr<TEC_Harness> harness = mNewHarness(yModel, yLayout);
    // A step without a sender means that the harness is to be filled. The root starts that way, so
    // no after-create event fires for it here.
    std::vector<TEC_Harness::TBuildStep> pending{{harness.get()}};
    while (!pending.empty()) {
        // Copied before the pop because mInitialize pushes onto the same vector. What it pushes
        // lies above the steps still waiting, so a whole subtree is done before the after-create
        // step of its top harness is reached.
        const TEC_Harness::TBuildStep step = pending.back();
        pending.pop_back();
        if (step.fSender) step.fHarness->pACBD()->pOnAfterCreateEventHolder()->mCallAll(step.fSender);
        else step.fHarness->mInitialize(pending);
    }
    return harness;
}

std::unique_ptr<TEP_Harness> THarnessFamily::mCreatePropertyHarness(
    TEP_Base* yProperty, const TLayoutAttribute& yAttribute) const {
    return mNewPropertyHarness(yProperty, yAttribute);
}

std::unique_ptr<TEC_Harness> THarnessFamily::mNewHarness(TEC_Base* yModel,
                                                         const TFamilyLayout& yLayout) const {
    // The recursive test has to come first: a recursive collection is also a TEC_BaseWithList and
    // would otherwise get a plain list harness, which ignores relocations.
    if (auto* recursive = dynamic_cast<TEC_BaseWithRecursiveList*>(yModel))
        return std::make_unique<TEC_HarnessWithRecursiveList>(*this, recursive, yLayout);
    if (auto* list = dynamic_cast<TEC_BaseWithList*>(yModel))
        return std::make_unique<TEC_HarnessWithList>(*this, list, yLayout);
    return std::make_unique<TEC_Harness>(*this, yModel, yLayout);
}

std::unique_ptr<TEP_Harness> THarnessFamily::mNewPropertyHarness(
    TEP_Base* yProperty, const TLayoutAttribute& yAttribute) const {
    // The presence of a plug for pointer data decides, not the layout attribute.
    if (yProperty->pPlugForPointerData())
        return std::make_unique<TEP_PointerHarness>(*this, yProperty, yAttribute);
    return std::make_unique<TEP_Harness>(*this, yProperty, yAttribute);
}

const THarnessFamily& THarnessFamily::Save() {
    // Made on the first call and kept to the end of the program. Harnesses store the address of
    // their family, so it has to outlive them.
    static const THarnessFamily sFamily("_Save");
    return sFamily;
}

const THarnessFamily& THarnessFamily::Load() {
    static const THarnessFamily sFamily("_Load");
    return sFamily;
}

} // namespace quill
