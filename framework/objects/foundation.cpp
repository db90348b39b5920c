/*
 * Keeps each object in two linked structures: a generic tree of plain pointers, which does not own
 * its children, and the plug hierarchy, reached through a slot whose plug may be made only on
 * first use. While a plug is pending, its slot is linked under the plug of the generic parent, so
 * plug links must be changed before the generic parent is. Child pointers and the two optional
 * lists share one block that comes and goes with its contents. The debug dumps and the export
 * reset walk the generic tree.
 */
#include "framework/objects/foundation.h"

#include "framework/objects/entities.h"

#include "platform/core/format.h"

#include <QFile>
#include <algorithm>
#include <new>

namespace quill {


TEX_Foundation::TEX_Foundation(TEE_Plug* yPlug, bool yOwnsPlug) : FpPlugSlot{yPlug, yOwnsPlug} {}

TEX_Foundation::~TEX_Foundation() {
    // The order matters: unlinking a pending plug finds its parent plug through the generic
    // parent, so it precedes clearing that parent. The children's pending plugs stand under this
    // object's plug, so that plug is deleted last.
    mUnlinkLatePlug();
    set_pGenericParent(nullptr);
    mDropGenericChildren();
    if (FpPlugSlot.fOwnsPlug) delete FpPlugSlot.fPlug;
}

void TEX_Foundation::TExtrasFree::operator()(TExtras* yExtras) const {
    // The block comes from raw operator new and may be larger than TExtras, so it is destroyed and
    // released in two steps to match.
    yExtras->~TExtras();
    ::operator delete(yExtras);
}

TEX_Foundation::TExtras& TEX_Foundation::mExtras() {
    if (!FpExtras) FpExtras.reset(new (::operator new(sizeof(TExtras))) TExtras);
    return *FpExtras;
}

// Moves everything into a larger block. The lists keep their addresses because only their pointers
// move, but a TExtras reference or child span taken earlier dangles afterwards.
void TEX_Foundation::mGrowExtras() {
    TExtras* old = FpExtras.get();
    const auto grown = std::uint32_t(GentleGrowth(old ? old->fCapacity : 0));
    auto* block = new (::operator new(sizeof(TExtras) + grown * sizeof(TEX_Foundation*))) TExtras;
    if (old) {
        block->fHarnessExportList = std::move(old->fHarnessExportList);
        block->fHarnessAlterationList = std::move(old->fHarnessAlterationList);
        // The size is set before the copy because mChildren() takes its length from fSize.
        block->fSize = old->fSize;
        std::copy(old->mChildren().begin(), old->mChildren().end(), block->mChildren().begin());
    }
    block->fCapacity = grown;
    FpExtras.reset(block);
}

void TEX_Foundation::mFreeExtrasWhenEmpty() {
    if (FpExtras && FpExtras->fSize == 0 && !FpExtras->fHarnessExportList && !FpExtras->fHarnessAlterationList)
        FpExtras.reset();
}

void TEX_Foundation::set_pGenericParent(TEX_Foundation* yParent) {
    if (yParent == FpGenericParent) return;
    if (FpGenericParent && FpGenericParent->FpExtras) {
        // From the back: owners drop their newest children first.
        TExtras& extras = *FpGenericParent->FpExtras;
        const std::span<TEX_Foundation*> children = extras.mChildren();
        auto it = std::find(children.rbegin(), children.rend(), this);
        if (it != children.rend()) {
            // Closes the gap and keeps the order: removing B from [A, B, C] copies C over B, and
            // the smaller size then hides the last slot.
            std::copy(it.base(), children.end(), std::next(it).base());
            --extras.fSize;
        }
        // This may free the block, so extras must not be used after it.
        FpGenericParent->mFreeExtrasWhenEmpty();
    }
    FpGenericParent = yParent;
    if (!yParent) return;
    if (!yParent->FpExtras || yParent->FpExtras->fSize == yParent->FpExtras->fCapacity) yParent->mGrowExtras();
    TExtras& extras = *yParent->FpExtras;
    // The size grows first so that back() is the new slot.
    ++extras.fSize;
    extras.mChildren().back() = this;
}

// The span views the block directly and is valid only until a child is added or removed or the
// block is freed.
TEX_Foundation_List TEX_Foundation::pGenericChildList() const {
    return FpExtras ? FpExtras->mChildren() : TEX_Foundation_List();
}

void TEX_Foundation::mDropGenericChildren() {
    if (!FpExtras) return;
    // A child's plug not made yet stands under this object's plug, found through the
    // child's generic parent: it leaves with it.
    for (TEX_Foundation* child : FpExtras->mChildren()) {
        child->mUnlinkLatePlug();
        child->FpGenericParent = nullptr;
    }
    FpExtras->fSize = 0;
    mFreeExtrasWhenEmpty();
}

// Leaves fOwnsPlug as it was, so a caller that changes who owns the plug sets the flag afterwards.
void TEX_Foundation::set_pPlug(TEE_Plug* yPlug) {
    mUnlinkLatePlug();
    FpPlugSlot.fLateSocket = 0;
    if (yPlug == FpPlugSlot.fPlug) return;
    if (FpPlugSlot.fOwnsPlug) delete FpPlugSlot.fPlug;
    FpPlugSlot.fPlug = yPlug;
}

void TEX_Foundation::mCreateOwnPlug(TPlugLocation yPlugLocation, TSetOfTEOSocket ySocket) {
    set_pPlug(new TEE_Plug(this, yPlugLocation, ySocket));
    // Set only after set_pPlug, which reads the flag to decide whether the previous plug is freed;
    // set earlier, it would delete a borrowed one.
    FpPlugSlot.fOwnsPlug = true;
}

void TEX_Foundation::mCreateOwnPlugOnFirstUse(TPlugLocation yPlugLocation, TSetOfTEOSocket ySocket) {
    const auto kinds = std::uint8_t(ySocket.Bits() & 31u);
    // The plug is made at once when none of the low five socket bits is set, when a plug is
    // already held, or when the object already has a generic parent.
    if (kinds == 0 || FpPlugSlot.fPlug || FpGenericParent) return mCreateOwnPlug(yPlugLocation, ySocket);
    // A new plug starts ready for every kind it carries.
    FpPlugSlot.fOwnsPlug = true;
    FpPlugSlot.fLateSocket = FpPlugSlot.fLateReady = kinds;
    FpPlugSlot.fLateLocation = std::uint8_t(yPlugLocation);
}

// A publish handler can be noted in the slot of a pending plug; any other kind goes through
// pPlug(), which makes the plug.
void TEX_Foundation::mUseClassHandlersOfOwner(TEOSocket yKind) {
    if (yKind == nmPublish && FpPlugSlot.mIsLate()) TEE_Plug::mUseClassHandlersLate(FpPlugSlot);
    else pPlug()->mUseClassHandlers(yKind, true);
}

TEE_Plug* TEX_Foundation::mLateParentPlug() const {
    return FpPlugSlot.fLateLinked && FpGenericParent ? FpGenericParent->pPlug() : nullptr;
}

// Lets the const pPlug() create the plug; the slot is mutable for this reason.
TEE_Plug* TEX_Foundation::mMakeLatePlug() const {
    auto* self = const_cast<TEX_Foundation*>(this);
    return TEE_Plug::mMakeLate(self, FpPlugSlot, mLateParentPlug());
}

void TEX_Foundation::mUnlinkLatePlug() {
    if (FpPlugSlot.mIsLate()) TEE_Plug::mLinkLate(FpPlugSlot, mLateParentPlug(), nullptr);
}

THarnessExportList& TEX_Foundation::mHarnessExportList() {
    TExtras& extras = mExtras();
    if (!extras.fHarnessExportList) extras.fHarnessExportList = std::make_unique<THarnessExportList>();
    return *extras.fHarnessExportList;
}

THarnessAlterationList& TEX_Foundation::mHarnessAlterationSlot() {
    TExtras& extras = mExtras();
    if (!extras.fHarnessAlterationList) extras.fHarnessAlterationList = std::make_unique<THarnessAlterationList>();
    return *extras.fHarnessAlterationList;
}

void TEX_Foundation::mFreeHarnessAlterationSlot() {
    if (!FpExtras) return;
    FpExtras->fHarnessAlterationList.reset();
    mFreeExtrasWhenEmpty();
}

TRelationshipToParent TEX_Foundation::mAboveRelationship() const {
    // Reads the slot rather than pPlug(), so asking for the relationship does not make this
    // object's own pending plug.
    const TEE_Plug* parent = FpPlugSlot.fPlug ? FpPlugSlot.fPlug->pPrimaryParentPlug() : mLateParentPlug();
    if (!parent) return rpRoot;
    return parent->pPlugLocation() == plMainObject ? rpSingle : rpMultiple;
}

// A root is at level 1, its grandchild at level 3.
int TEX_Foundation::mAbsoluteLevel() const {
    int level = 1;
    for (const TEX_Foundation* p = FpGenericParent; p; p = p->FpGenericParent)
        ++level;
    return level;
}

// Positions count from 0, and 0 is also the answer for an object that is not in a collection or
// has no generic parent.
int TEX_Foundation::mOrderInCollection() const {
    if (mAboveRelationship() != rpMultiple || !FpGenericParent) return 0;
    const auto& siblings = FpGenericParent->pGenericChildList();
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() ? 0 : int(it - siblings.begin());
}

QString TEX_Foundation::mARS() const {
    // Indexed by TRelationshipToParent, so the entries must stay in the order root, single,
    // multiple.
    static const char* const kLetters[] = {" r", " s", " m"};
    return QString::fromLatin1(kLetters[mAboveRelationship()]);
}

void TEX_Foundation::mSnapShot(QString& ySB, int yIndent) const {
    ySB += Format("%s%d:%d  %s",
                  {mSnapShotIndent(yIndent), mAbsoluteLevel(), mOrderInCollection(), ClassName()});
    ySB += QLatin1Char('\n') +
           Format("%sOwnsPlug: %s", {mSnapShotIndent(yIndent + 2), pOwnsPlug() ? "True" : "False"});
    // pPlug() makes a pending plug, so taking a snapshot can change the object's state.
    if (TEE_Plug* plug = pPlug()) plug->mSnapShot(ySB, yIndent + 2);
}

void TEX_Foundation::mTakeAShapShot(QString& ySB, int yIndent) const {
    struct TFrame {
        const TEX_Foundation* fObject;
        int fIndent;
    };
    std::vector<TFrame> stack{{this, yIndent}};
    while (!stack.empty()) {
        // Copied, because pop_back would leave a reference dangling.
        TFrame f = stack.back();
        stack.pop_back();
        f.fObject->mSnapShot(ySB, f.fIndent);
        ySB += QLatin1Char('\n');
        const auto& children = f.fObject->pGenericChildList();
        // Pushed from the back so that the first child is popped first, which prints each object
        // before its children and siblings in list order.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.push_back({*it, f.fIndent + 1});
    }
}

bool TEX_Foundation::mClickTheShutter(const QString& yFileName) const {
    QString text;
    mTakeAShapShot(text, 0);
    QFile file(yFileName);
    // Opening empties an existing file. The result is false when opening fails or the write
    // reports an error.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return file.write(text.toUtf8()) >= 0;
}

void TEX_Foundation::mPrepareForHarnessExport() {
    // An explicit stack keeps deep trees off the call stack; the order of visits does not matter
    // for clearing.
    std::vector<TEX_Foundation*> stack{this};
    while (!stack.empty()) {
        TEX_Foundation* f = stack.back();
        stack.pop_back();
        if (THarnessExportList* list = f->pHarnessExportList()) list->Clear();
        for (TEX_Foundation* child : f->pGenericChildList())
            stack.push_back(child);
    }
}

// Handles both linking and unlinking. An object with neither a plug nor a pending one gets only
// its generic parent changed.
void mLinkToOwner(TEX_Foundation* yObject, TEX_Foundation* yOwner) {
    if (!yObject) return;
    if (yObject->FpPlugSlot.mIsLate())
        TEE_Plug::mLinkLate(yObject->FpPlugSlot, yObject->mLateParentPlug(), yOwner ? yOwner->pPlug() : nullptr);
    else if (TEE_Plug* plug = yObject->pPlug())
        plug->set_pPrimaryParentPlug(yOwner ? yOwner->pPlug() : nullptr);
    // Comes last because mLateParentPlug() above must still see the old generic parent to find the
    // plug being left.
    yObject->set_pGenericParent(yOwner);
}

} // namespace quill
