/*
 * Implements the outline tree: a root that owns its version, font and top key, and keys that own
 * their child keys. A changed key field runs the key's change handler, which does the work special
 * to that field and then stamps the modified date. The main window hears of changes through
 * OutlineWindow(), and the change and publish handlers skip that notice while a load is running.
 * For child lists, the change handler leaves the kind of change in gStructureChangeKind, where the
 * window finds it at publishing time.
 */
#include "outline/outline_model.h"

#include "framework/objects/model_parts.h"
#include "outline/outline_window_hooks.h"

namespace quill {

// Holds one value for all keys, so a second list change before the window has read it overwrites
// the first.
int gStructureChangeKind = 0;

namespace {

const TSetOfTEOSocket kRootSocket{nmPublish, nmPersistA, nmPersistB};
const TSetOfTEOSocket kVersionSocket{nmPersistA, nmPersistB};
const TSetOfTEOSocket kFontSocket{nmPublish, nmPersistA};
const TSetOfTEOSocket kKeySocket{nmChanged, nmPublish, nmPersistA, nmPersistB};
const TSetOfTEOSocket kKeyListSocket{nmPublish, nmPersistA, nmPersistB};
// Root, font and key date values: published and stored, no change handlers.
const TSetOfTEOSocket kValueSocket{nmPublish, nmPersistA};
// Without nmPublish, a new version stamp is stored but not published.
const TSetOfTEOSocket kVersionValueSocket{nmPersistA};
// Key fields: their changes stamp the key.
const TSetOfTEOSocket kKeyFieldSocket{nmChanged, nmPublish, nmPersistA};

bool Loading() { return gVRNManager->mIsCurrentlyLoading(); }

} // namespace

// ---- TKTRoot::TOVersion -------------------------------------------------------------

TKTRoot::TOVersion::TOVersion() : TKTRootPart(kVersionSocket) {
    mInTransaction([&] {
        mSetClassReferences();
        MakeProperty(this, pOMajorVersion, kVersionValueSocket, 0);
        MakeProperty(this, pOMinorVersion, kVersionValueSocket, 0);
        MakeProperty(this, pOReleaseNumber, kVersionValueSocket, 0);
        MakeProperty(this, pOBuildNumber, kVersionValueSocket, 0);
    });
}

TKTRoot::TOVersion::~TOVersion() { FreeAll(pOMajorVersion, pOMinorVersion, pOReleaseNumber, pOBuildNumber); }

void TKTRoot::TOVersion::mClone(TObject* yObject, bool) {
    CloneFrom(this, yObject, [&](TOVersion& other) {
        CloneValue(pOMajorVersion, other.pOMajorVersion);
        CloneValue(pOMinorVersion, other.pOMinorVersion);
        CloneValue(pOReleaseNumber, other.pOReleaseNumber);
        CloneValue(pOBuildNumber, other.pOBuildNumber);
    });
}

// ---- TKTRoot::ToReFont ----------------------------------------------------------------

TKTRoot::ToReFont::ToReFont() : TKTRootPart(kFontSocket) {
    mInTransaction([&] {
        mSetClassReferences();
        MakeProperty(this, pReCustomFontSize, kValueSocket, 10);
        MakeProperty(this, pReCustomFontName, kValueSocket, QString());
        MakeProperty(this, pReUseCustomFontName, kValueSocket, false);
    });
}

TKTRoot::ToReFont::~ToReFont() { FreeAll(pReCustomFontSize, pReCustomFontName, pReUseCustomFontName); }

void TKTRoot::ToReFont::mClone(TObject* yObject, bool) {
    CloneFrom(this, yObject, [&](ToReFont& other) {
        CloneValue(pReCustomFontSize, other.pReCustomFontSize);
        CloneValue(pReCustomFontName, other.pReCustomFontName);
        CloneValue(pReUseCustomFontName, other.pReUseCustomFontName);
    });
}

// ---- TKTRoot::TKey ------------------------------------------------------------------------

namespace {
// Every key's own handlers. The change hooks of the active flag, the key words and the
// reference run from the key's own change handler, before the stamp, as their own handlers
// would: a key then carries one change handler in place of four.
using TKey = TKTRoot::TKey;
// The last two entries work as a pair on the child list: the change handler records what happened,
// and the publish handler lets the window act on it.
constexpr TClassHandler kKeyHandlerList[] = {
    OnChange<&TKey::mOnChange>(),
    OnPublish<&TKey::mUseAsDeepActive>(PropertyPlug<&TKey::pNodeIsActive>()),
    OnAfterCreate<&TKey::mInitializeTheKey>(),
    OnPublish<&TKey::mStructureOnPublishForNodeSum>({chStructurePlug, nullptr}),
    OnChange<&TKey::omStructrureOnChangedForNodeSum>({chStructurePlug, nullptr})};
constexpr TClassHandlers kKeyHandlers{kKeyHandlerList};
} // namespace

TKTRoot::TKey::TKey() : TEC_BaseWithRecursiveList(kKeySocket, kKeyListSocket, kKeySocket, kKeyListSocket) {
    mInTransaction([&] {
        mSetClassReferences();
        // One reading of the clock serves both dates, so a new key starts with equal creation and
        // modified times.
        const TDateTime now = Now();
        MakeProperty(this, pCreationDate, kValueSocket, now);
        MakeProperty(this, pModifiedDate, kValueSocket, now);
        MakeProperty(this, pTitle, kKeyFieldSocket, QString());
        MakeProperty(this, pExternalReference, kKeyFieldSocket, QString());
        MakeProperty(this, pKeyWords, kKeyFieldSocket, QString());
        MakeProperty(this, pSummary, kKeyFieldSocket, QString());
        MakeProperty(this, pNotes, kKeyFieldSocket, QString());
        MakeProperty(this, pNodeIsActive, kKeyFieldSocket, true);
        // New children do not take their class from this setting: mInsertItem asks pClassOfTKey.
        set_pClassOfTEC_Base(&TKey::StaticClass());
        mUseClassHandlers(&kKeyHandlers);
    });
}

TKTRoot::TKey::~TKey() {
    // Comes first, while the title and the other fields still exist, so the window can still read
    // the key it is told about.
    OutlineWindow().mKeyIsGoing(this);
    FreeAll(pCreationDate, pModifiedDate, pTitle, pExternalReference, pKeyWords, pSummary, pNotes,
         pNodeIsActive);
}

// The constructor calls this, and a virtual call made there runs this version even for a derived
// key class. Passing TKey itself makes no TRarelyUsed record.
void TKTRoot::TKey::mSetClassReferences() { set_pClassOfTKey(&TKey::StaticClass()); }

TKTRoot::TKey::TRarelyUsed& TKTRoot::TKey::mRarelyUsed() {
    // Only setters come this way. The getters test the pointer instead, so reading a key does not
    // allocate the record.
    if (!FpRarelyUsed) FpRarelyUsed = std::make_unique<TRarelyUsed>();
    return *FpRarelyUsed;
}

void TKTRoot::TKey::set_pParent(TKTRoot* y) {
    // Setting nil on a key without a record changes nothing, so none is made; mSetTypedParent
    // relies on this for ordinary child keys.
    if (FpRarelyUsed || y) mRarelyUsed().fParent = y;
}

const TClass* TKTRoot::TKey::pClassOfTKey() const {
    const TClass* substituted = FpRarelyUsed ? FpRarelyUsed->fClassOfTKey : nullptr;
    return substituted ? substituted : &TKey::StaticClass();
}

void TKTRoot::TKey::set_pClassOfTKey(const TClass* y) {
    // TKey is stored as nil, so pClassOfTKey gives the same answer for a missing record and for
    // one made for another reason.
    if (FpRarelyUsed || y != &TKey::StaticClass()) mRarelyUsed().fClassOfTKey = y == &TKey::StaticClass() ? nullptr : y;
}

const QString& TKTRoot::TKey::pNodeSumFormat() const {
    // The getter returns a reference, so the empty text must be an object that outlives the call.
    static const QString sNone;
    return FpRarelyUsed ? FpRarelyUsed->fNodeSumFormat : sNone;
}

void TKTRoot::TKey::set_pNodeSumFormat(const QString& y) {
    if (FpRarelyUsed || !y.isEmpty()) mRarelyUsed().fNodeSumFormat = y;
}

void TKTRoot::TKey::mSetTypedParent(TEC_Base* yItem, TEC_BaseWithList* yParent) {
    auto* key = static_cast<TKey*>(yItem);
    key->FpRecursiveParent = static_cast<TKey*>(yParent);
    // A key that loses its parent key also loses its link to a root. A key that gains a parent
    // keeps fParent as it was.
    if (!yParent) key->set_pParent(nullptr);
}

// Covers the stored fields and, on request, the children. The run-time sum, its format and a
// substituted child class are not copied here.
void TKTRoot::TKey::mClone(TObject* yObject, bool yIncludeChildren) {
    CloneFrom(this, yObject, [&](TKey& other) {
        CloneValue(pCreationDate, other.pCreationDate);
        CloneValue(pModifiedDate, other.pModifiedDate);
        CloneValue(pTitle, other.pTitle);
        CloneValue(pExternalReference, other.pExternalReference);
        CloneValue(pKeyWords, other.pKeyWords);
        CloneValue(pSummary, other.pSummary);
        CloneValue(pNotes, other.pNotes);
        CloneValue(pNodeIsActive, other.pNodeIsActive);
        if (yIncludeChildren)
            mCloneItems(&other, [](TEC_BaseWithList* yList) -> TEC_Base* {
                return static_cast<TKey*>(yList)->mAddItem();
            });
    });
}

TKTRoot::TKey* TKTRoot::TKey::mInsertItem(int yIndex, bool) {
    // Making the child through pClassOfTKey lets a derived key class choose its children's class.
    // The cast requires that class to be TKey or a descendant.
    return static_cast<TKey*>(TEC_BaseWithList::mInsertItem(yIndex, CreateThrough<TKey>(pClassOfTKey())));
}

int TKTRoot::TKey::mAddNewObject() {
    // Read before the insertion, the count is the index of the new last child: with three children
    // present, the new one gets index 3.
    const int index = Count();
    mInsertItem(index, true);
    return index;
}

TKTRoot::TKey* TKTRoot::TKey::mAddItem() {
    const int index = Add();
    // Add is virtual, so an override may report failure with a negative index, which becomes nil
    // here.
    return index < 0 ? nullptr : GetpItem(index);
}

TKTRoot::TKey* TKTRoot::TKey::mExtractItem(TKey* yKey) {
    const int index = IndexOf(yKey);
    if (index < 0) return nullptr;
    TEC_BaseWithList::Delete(index);
    return yKey;
}

void TKTRoot::TKey::mClear() {
    // An empty list does not reach the base class, so clearing it cannot count as a change.
    if (Count() > 0) TEC_BaseWithList::mClear();
}

TKTRoot::TKey* TKTRoot::TKey::mRecursiveRoot() {
    // A key without a parent key is its own recursive root.
    TKey* key = this;
    while (key->FpRecursiveParent) key = key->FpRecursiveParent;
    return key;
}

bool TKTRoot::TKey::mHasAsAncestor(const TKey* yObject) const {
    if (!yObject) return false;
    // The walk starts at the parent, so a key is not its own ancestor.
    for (const TKey* key = FpRecursiveParent; key; key = key->FpRecursiveParent)
        if (key == yObject) return true;
    return false;
}

QString TKTRoot::TKey::mNodeTextOut() const { return OutlineWindow().mTheNodeTitleValue(this); }

void TKTRoot::TKey::mOnChange(TObject* ySender, TObject* yProperty, TObject* yChild, int ySource,
                              int yDestination) {
    // The comparison is by property object, and at most one field hook runs. A title change, for
    // example, matches none and goes straight to the stamp.
    if (yProperty == pNodeIsActive.get()) mActiveWasChanged(ySender, yProperty, yChild, ySource, yDestination);
    else if (yProperty == pKeyWords.get()) mKeyWordsOnChanged(ySender, yProperty, yChild, ySource, yDestination);
    else if (yProperty == pExternalReference.get())
        omReferenceOnChange(ySender, yProperty, yChild, ySource, yDestination);
    OnChangeForModified(ySender, yProperty, yChild, ySource, yDestination);
}

void TKTRoot::TKey::OnChangeForModified(TObject*, TObject*, TObject*, int, int) {
    // A loaded key must keep the modified date from its file; stamping here would replace it with
    // the time of loading.
    if (Loading()) return;
    // The modified date uses kValueSocket, which lacks nmChanged, so this assignment does not lead
    // back into the key's change handler.
    pModifiedDate->set_pValue(Now());
    OutlineWindow().mPublishCreatedAndModifiedTimeStamp();
}

void TKTRoot::TKey::mUseAsDeepActive(TObject*) {
    if (!Loading()) OutlineWindow().mNodeIsActiveWasChanged();
}

void TKTRoot::TKey::mInitializeTheKey(TObject*) {
    // Infinity means no sum, which keeps a real sum of 0 distinct. The empty format set next does
    // not create a TRarelyUsed record.
    FpNodeSumValue = std::numeric_limits<double>::infinity();
    set_pNodeSumFormat(QString());
}

void TKTRoot::TKey::mActiveWasChanged(TObject*, TObject*, TObject*, int, int) {
    // This also runs during a load, so the entity flag follows the loaded value; only the window's
    // notice is left out.
    set_pIsActive(pNodeIsActive->pValue());
    // The entity flag is set outside the property, so a finish method is registered to restore it
    // if the transaction is rolled back.
    gVRNManager->mPrepareForSimpleFinishMethodPrimary(this, Method<&TKey::mActiveFlagFinish>(this));
    if (!Loading()) OutlineWindow().mSumValuePotentiallyChanged(this, true);
}

// If the property started as true and was set to false, a rollback sets the entity flag to true
// again. Any other finish mode leaves the flag alone.
void TKTRoot::TKey::mActiveFlagFinish(TEP_FinishTransactionMode yMode, TTypeOfPartialChange, TObject*,
                                      int, int) {
    // The property's start value, whether or not it has been rolled back already.
    if (yMode == ftRollBack) set_pIsActive(pNodeIsActive->mOriginalValue());
}

void TKTRoot::TKey::mKeyWordsOnChanged(TObject*, TObject*, TObject*, int, int) {
    if (!Loading()) OutlineWindow().mSumValuePotentiallyChanged(this, false);
}

void TKTRoot::TKey::mStructureOnPublishForNodeSum(TObject*) {
    if (!Loading()) OutlineWindow().mResetAllSums();
}

void TKTRoot::TKey::omStructrureOnChangedForNodeSum(TObject*, TObject*, TObject* yChild, int ySource,
                                                    int yDestination) {
    if (Loading()) return;
    // An index of -1 means the child has no place on that side. Source -1 is an insertion (1), and
    // destination -1 a deletion (4). With both given, say 2 to 0, the kind is 2 if the child is a
    // key with a parent key, else 3.
    if (ySource == -1) gStructureChangeKind = 1;
    else if (yDestination == -1) gStructureChangeKind = 4;
    else if (auto* key = dynamic_cast<TKey*>(yChild); key && key->FpRecursiveParent) gStructureChangeKind = 2;
    else gStructureChangeKind = 3;
    // A key is reported as arrived only if its parent is already this key; a removal, or a child
    // that belongs elsewhere, is passed as nil.
    auto* arrived = yDestination == -1 ? nullptr : dynamic_cast<TKey*>(yChild);
    OutlineWindow().mNodeSumStructureChanged(this, arrived && arrived->FpRecursiveParent == this ? arrived : nullptr);
}

void TKTRoot::TKey::omReferenceOnChange(TObject*, TObject*, TObject*, int, int) {
    if (!Loading()) OutlineWindow().mResetImageSize();
}

// ---- TKTRoot ------------------------------------------------------------------------------

TKTRoot::TKTRoot() : TEC_Base(kRootSocket) {
    mInTransaction([&] {
        // Must precede the CreateThrough calls below, which read the class references; until then
        // these are null. The call runs TKTRoot's own version, even when a derived root is being
        // built.
        mSetClassReferences();
        MakeProperty(this, pRootTitle, kValueSocket, QStringLiteral("Quillmar Outline Title Node"));
        MakeProperty(this, pOutlineCreationTimeStamp, kValueSocket, Now());
        // Stays 0 until mStampOutlineBeforeSave sets the first save time.
        MakeProperty(this, pOutlineLastSavedTimestamp, kValueSocket, 0.0);
        MakeProperty(this, pOutlineNotes, kValueSocket, QString());
        MakeProperty(this, pColorSchemeName, kValueSocket, QString());
        set_pOVersion(CreateThrough<TOVersion>(FpClassOfTOVersion));
        set_poReFont(CreateThrough<ToReFont>(FpClassOfToReFont));
        set_pKey(CreateThrough<TKey>(FpClassOfTKey));
        pOutlineLastSavedTimestamp->pPlug()->mAddToPublish(Method<&TKTRoot::mLastSavedOn>(this));
    });
}

TKTRoot::~TKTRoot() {
    FreeAll(pRootTitle, pOutlineCreationTimeStamp, pOutlineLastSavedTimestamp, pOutlineNotes,
         pColorSchemeName);
    // Setting nil through the setters fires each child's before-destroy event while the root's
    // members still exist; leaving it to the member destructors would skip that event.
    set_pOVersion(nullptr);
    set_poReFont(nullptr);
    set_pKey(nullptr);
}

void TKTRoot::mSetClassReferences() {
    FpClassOfTOVersion = &TOVersion::StaticClass();
    FpClassOfToReFont = &ToReFont::StaticClass();
    FpClassOfTKey = &TKey::StaticClass();
}

void TKTRoot::set_pOVersion(std::unique_ptr<TOVersion> y) { ReplaceOwnedChild(this, pOVersion, std::move(y)); }
void TKTRoot::set_poReFont(std::unique_ptr<ToReFont> y) { ReplaceOwnedChild(this, poReFont, std::move(y)); }
void TKTRoot::set_pKey(std::unique_ptr<TKey> y) { ReplaceOwnedChild(this, pKey, std::move(y)); }

void TKTRoot::mClone(TObject* yObject, bool) {
    CloneFrom(this, yObject, [&](TKTRoot& other) {
        // The children are cloned with true whatever the caller passed, so cloning a root takes in
        // the whole key tree.
        pOVersion->mClone(other.pOVersion(), true);
        poReFont->mClone(other.poReFont(), true);
        pKey->mClone(other.pKey(), true);
        CloneValue(pRootTitle, other.pRootTitle);
        CloneValue(pOutlineCreationTimeStamp, other.pOutlineCreationTimeStamp);
        CloneValue(pOutlineLastSavedTimestamp, other.pOutlineLastSavedTimestamp);
        CloneValue(pOutlineNotes, other.pOutlineNotes);
        CloneValue(pColorSchemeName, other.pColorSchemeName);
    });
}

void TKTRoot::mLastSavedOn(TObject*) {
    if (!Loading()) OutlineWindow().mPublishOutlineCreationAndLastSavedTimeStamp();
}

} // namespace quill
