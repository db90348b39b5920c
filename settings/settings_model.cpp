/*
 * Creates the settings tree with its default values, takes it down again, and keeps the lists of
 * recently used documents. Construction runs from the top: the root names the classes of its
 * sections and creates each one, and a section's constructor makes its own properties and child
 * parts inside a transaction. Destructors free the properties and set the child sections to null.
 * Window places come in from a form keeper through the mSaveLocationsFrom methods and go out as a
 * rectangle through mPositionRect. The history functions at the end work on lists the caller
 * passes in and compare files by resolved path, not by the text of the name.
 */
#include "settings/settings_model.h"

#include "framework/helpers/form_places.h"
#include "settings/report_window_view.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace quill {

namespace {

using TIni = TKTreeIni;

// These sets go to the properties and to the base constructors of the sections. kStoredOnly leaves
// out nmPublish, and kBothFlags adds nmPersistB. The classes whose own socket is kBothFlags are
// the ones whose layouts are declared without kPrimaryFile, so keep the two in step.
const TSetOfTEOSocket kValueSocket{nmPublish, nmPersistA};
const TSetOfTEOSocket kStoredOnly{nmPersistA};
const TSetOfTEOSocket kBothFlags{nmPublish, nmPersistA, nmPersistB};

// Every constructor of the settings runs in a transaction and names its child classes first.
template <class T, class F> void Construct(T* yThis, F&& yMake) {
    mInTransaction([&] {
        // This has to come before yMake, because some of the makers call mCreate on the class
        // references that are set here.
        yThis->mSetClassReferences();
        yThis->set_pParent(nullptr);
        yMake();
    });
}

// The window place every place section shares.
template <class S> QRect PositionRect(const S& yPlace) {
    // QRect takes left, top, width and height, not two corners. With the defaults of -1
    // throughout, the right edge becomes -1 + -1 - 1 = -3, left of the left edge, so isValid() is
    // false for a place that was never set.
    return QRect(yPlace.pLeft->pValue(), yPlace.pTop->pValue(), yPlace.pWidth->pValue(),
                 yPlace.pHeight->pValue());
}

// Copies the five place values from the form keeper in one transaction, so they change as a unit.
// S can be any section that has the five members MakePlace creates.
template <class S> void SavePlace(S& vPlace, const TKQInitializeForm& yKeeper) {
    mInTransaction([&] {
        vPlace.pLeft->set_pValue(yKeeper.pLeft());
        vPlace.pTop->set_pValue(yKeeper.pTop());
        vPlace.pWidth->set_pValue(yKeeper.pWidth());
        vPlace.pHeight->set_pValue(yKeeper.pHeight());
        vPlace.pIsMaximized->set_pValue(yKeeper.pIsMaximized());
    });
}

// Starts the place at -1 for all four numbers, which PositionRect turns into an invalid rectangle.
// Call it inside Construct, and pair it with FreePlace in the destructor.
template <class S> void MakePlace(S* yThis) {
    MakeProperty(yThis, yThis->pLeft, kValueSocket, -1);
    MakeProperty(yThis, yThis->pTop, kValueSocket, -1);
    MakeProperty(yThis, yThis->pWidth, kValueSocket, -1);
    MakeProperty(yThis, yThis->pHeight, kValueSocket, -1);
    MakeProperty(yThis, yThis->pIsMaximized, kValueSocket, false);
}

// Must name the same five members as MakePlace; a value added to one belongs in the other, and in
// WithPlace and SavePlace as well.
template <class S> void FreePlace(S* yThis) {
    FreeAll(yThis->pLeft, yThis->pTop, yThis->pWidth, yThis->pHeight, yThis->pIsMaximized);
}

} // namespace

// ---- sections ----------------------------------------------------------------------------

TIni::TVersionInformation::TVersionInformation() : TPart(kStoredOnly) {
    Construct(this, [&] {
        MakeProperty(this, pMajorVersion, kStoredOnly, 0);
        MakeProperty(this, pMinorVersion, kStoredOnly, 0);
        MakeProperty(this, pReleaseNumber, kStoredOnly, 0);
        MakeProperty(this, pBuildNumber, kStoredOnly, 0);
    });
}

TIni::TVersionInformation::~TVersionInformation() {
    FreeAll(pMajorVersion, pMinorVersion, pReleaseNumber, pBuildNumber);
}

TIni::TVisual_Parameters::TLocation::TLocation() : TPart(kValueSocket) {
    Construct(this, [&] { MakePlace(this); });
}

TIni::TVisual_Parameters::TLocation::~TLocation() { FreePlace(this); }

QRect TIni::TVisual_Parameters::TLocation::mPositionRect() const { return PositionRect(*this); }

void TIni::TVisual_Parameters::TLocation::mSaveLocationsFrom(const TKQInitializeForm& yKQInitializeForm) {
    SavePlace(*this, yKQInitializeForm);
}

TIni::TVisual_Parameters::TVisual_Parameters() : TPart(kValueSocket) {
    Construct(this, [&] {
        MakeProperty(this, pSubTitleIsVisible, kValueSocket, true);
        MakeProperty(this, pWrapRichEditLines, kValueSocket, true);
        MakeProperty(this, pFontSizeForTreeViewPlus, kValueSocket, 8);
        MakeProperty(this, pFontSizeForFields, kValueSocket, 8);
        MakeProperty(this, pFontSizeForTabs, kValueSocket, 8);
        MakeProperty(this, pCustomFontName, kValueSocket, QString());
        MakeProperty(this, pFontNameIsCustom, kValueSocket, false);
        MakeProperty(this, pDefaultREFieldsFontSize, kValueSocket, 10);
        MakeProperty(this, pDefaultREFieldsCustomFontName, kValueSocket, QString());
        MakeProperty(this, pDefaultREFieldsUseCustomFontName, kValueSocket, false);
        MakeProperty(this, pShowTheSaveAsWarningOnExport, kValueSocket, true);
        MakeProperty(this, pBuildNewSiblingNodeOnTitleEnterKeyPress, kValueSocket, true);
        MakeProperty(this, pEnableTreeViewTabToMoveNodes, kValueSocket, true);
        // The child is made through its class reference and not by naming TLocation, so the class
        // set in mSetClassReferences decides what is created.
        set_pLocation(pClassOfTLocation.mCreate());
    });
}

TIni::TVisual_Parameters::~TVisual_Parameters() {
    FreeAll(pSubTitleIsVisible, pWrapRichEditLines, pFontSizeForTreeViewPlus, pFontSizeForFields,
            pFontSizeForTabs, pCustomFontName, pFontNameIsCustom, pDefaultREFieldsFontSize,
            pDefaultREFieldsCustomFontName, pDefaultREFieldsUseCustomFontName,
            pShowTheSaveAsWarningOnExport, pBuildNewSiblingNodeOnTitleEnterKeyPress,
            pEnableTreeViewTabToMoveNodes);
    // The location is a child section and not a property, so it is let go through its setter
    // instead of FreeAll.
    set_pLocation(nullptr);
}

// Ignores its second argument: the location is cloned whatever the caller passes. The base class
// call is followed by a separate call for pLocation, which pairs it with the location of the other
// object.
void TIni::TVisual_Parameters::mClone(TObject* yObject, bool) {
    CloneFrom(this, yObject, [&](TVisual_Parameters& other) {
        TEC_Base::mClone(&other, true);
        pLocation->mClone(other.pLocation(), true);
    });
}

TIni::TImageFormLocation::TImageFormLocation() : TPart(kValueSocket) {
    Construct(this, [&] {
        MakeProperty(this, pIsVisible, kValueSocket, false);
        MakePlace(this);
    });
}

TIni::TImageFormLocation::~TImageFormLocation() {
    FreeAll(pIsVisible);
    FreePlace(this);
}

QRect TIni::TImageFormLocation::mPositionRect() const { return PositionRect(*this); }

void TIni::TImageFormLocation::mSaveLocationsFrom(const TKQInitializeForm& yKQInitializeForm) {
    SavePlace(*this, yKQInitializeForm);
}

TIni::TUsageInformation::TUsageInformation() : TPart(kValueSocket) {
    Construct(this, [&] {
        // The clock is read once, so the first use and the last activity start out exactly equal,
        // and pdaMD is the day of that same moment. For example, 45000.75 gives 45000, and -1.25
        // gives -1, where rounding down would give -2, the day before.
        const TDateTime now = Now();
        MakeProperty(this, pDateFirstUsed, kStoredOnly, now);
        MakeProperty(this, pDateOfLastActivity, kValueSocket, now);
        MakeProperty(this, pNumberOfTimesStarted, kValueSocket, 0);
        MakeProperty(this, pNumberOfActivities, kValueSocket, 0);
        // Starts at 1 and not 0, so the day on which the settings are created already counts as a
        // day of use.
        MakeProperty(this, pNumberOfDaysUsed, kValueSocket, 1);
        MakeProperty(this, pTotalAmountOfTimeUsed, kValueSocket, 0.0);
        MakeProperty(this, pdaActive, kValueSocket, true);
        MakeProperty(this, pdaDCount, kValueSocket, 0);
        MakeProperty(this, pdaID, kValueSocket, 0.0);
        MakeProperty(this, pdaRD, kValueSocket, 0.0);
        MakeProperty(this, pdaMP, kValueSocket, 0);
        // The date part; for days before 1899-12-30 the integer part is the date as well.
        MakeProperty(this, pdaMD, kValueSocket, std::trunc(now));
        MakeProperty(this, pdaDUam, kValueSocket, -1);
    });
}

TIni::TUsageInformation::~TUsageInformation() {
    FreeAll(pDateFirstUsed, pDateOfLastActivity, pNumberOfTimesStarted, pNumberOfActivities,
            pNumberOfDaysUsed, pTotalAmountOfTimeUsed, pdaActive, pdaDCount, pdaID, pdaRD, pdaMP,
            pdaMD, pdaDUam);
}

TIni::TCustomPaths::TCustomPaths() : TPart(kBothFlags) {
    Construct(this, [&] {
        MakeProperty(this, pCustomBasePath, kValueSocket, QString());
        MakeProperty(this, pCustomExportPath, kValueSocket, QString());
        MakeProperty(this, pCustomOutlinePath, kValueSocket, QString());
        MakeProperty(this, pCustomColorSchemePath, kValueSocket, QString());
        MakeProperty(this, pCustomReportFormatPath, kValueSocket, QString());
    });
}

TIni::TCustomPaths::~TCustomPaths() {
    FreeAll(pCustomBasePath, pCustomExportPath, pCustomOutlinePath, pCustomColorSchemePath,
            pCustomReportFormatPath);
}

// ---- lists --------------------------------------------------------------------------------

template <class Base> TIni::TFilePair<Base>::TFilePair() : TPart<Base>(kValueSocket) {
    Construct(this, [&] {
        MakeProperty(this, fFirst, kValueSocket, QString());
        MakeProperty(this, fSecond, kValueSocket, QString());
    });
}

template <class Base> TIni::TFilePair<Base>::~TFilePair() { FreeAll(fFirst, fSecond); }

// The constructor and destructor are defined in this source file, so other sources can link to
// them only for the bases instantiated here. A file pair on a third base class needs a line of its
// own.
template class TIni::TFilePair<TEC_Base>;
template class TIni::TFilePair<TEC_EPBaseWithPointer>;

namespace {
// Both are initialised from the sets at the top of the file and must stay below them. The first is
// the list's own socket, the second the one passed for its plugs.
const TSetOfTEOSocket kListSocket = kValueSocket;
const TSetOfTEOSocket kListPlugs = kBothFlags;
} // namespace

TIni::TOpenFileList::TOpenFileList() : TList(kListSocket, kListPlugs) {
    Construct(this, [&] {
        mInitializeList();
        // Made directly and not with MakeProperty, since it gets a socket but no starting value.
        pActiveFile.reset(this, std::make_unique<TEP_TOpenFile>(kValueSocket));
    });
}

TIni::TOpenFileList::~TOpenFileList() { FreeAll(pActiveFile); }

TIni::TOutlineHistoryList::TOutlineHistoryList() : TList(kListSocket, kListPlugs) {
    Construct(this, [&] { mInitializeList(); });
}

TIni::TReportLocationAndSize::TReportLocationAndSize() : TPart(kValueSocket) {
    Construct(this, [&] {
        MakePlace(this);
        MakeProperty(this, pReportSectionWidth, kValueSocket, -1);
        MakeProperty(this, pExampleWrapLines, kValueSocket, false);
        // The same three defaults as in TReportViewValues: -1 for the width and the zoom position,
        // and false for the wrapping.
        MakeProperty(this, pExampleZoomPosition, kValueSocket, -1);
    });
}

TIni::TReportLocationAndSize::~TReportLocationAndSize() {
    FreePlace(this);
    FreeAll(pReportSectionWidth, pExampleWrapLines, pExampleZoomPosition);
}

QRect TIni::TReportLocationAndSize::mPositionRect() const { return PositionRect(*this); }

void TIni::TReportLocationAndSize::mSaveLocationsFrom(const TKQInitializeForm& yKQInitializeForm) {
    // The outer transaction joins the place, which SavePlace writes in a transaction of its own,
    // with the three values from the report view, so that they are recorded as one change.
    mInTransaction([&] {
        SavePlace(*this, yKQInitializeForm);
        // An empty optional skips the whole block. A view that does answer overwrites all three
        // values as they are, including any -1 it left at the default.
        if (const std::optional<TReportViewValues> view = ReportWindowView().mViewValues()) {
            pReportSectionWidth->set_pValue(view->fReportSectionWidth);
            pExampleWrapLines->set_pValue(view->fExampleWrapLines);
            pExampleZoomPosition->set_pValue(view->fExampleZoomPosition);
        }
    });
}

TIni::TOpenReportList::TOpenReportList() : TList(kListSocket, kListPlugs) {
    Construct(this, [&] {
        mInitializeList();
        pActiveReport.reset(this, std::make_unique<TEP_TOpenReport>(kValueSocket));
        // Needs the class reference that the mSetClassReferences override of this class sets,
        // which Construct has already called by now.
        set_pReportLocationAndSize(pClassOfTReportLocationAndSize.mCreate());
    });
}

TIni::TOpenReportList::~TOpenReportList() {
    FreeAll(pActiveReport);
    set_pReportLocationAndSize(nullptr);
}

// Extends the list's version instead of replacing it: the base call comes first, then the class of
// the extra child is added. Without the base call, the references the list needs for itself would
// not be set here.
void TIni::TOpenReportList::mSetClassReferences() {
    TList::mSetClassReferences();
    pClassOfTReportLocationAndSize.set(&TReportLocationAndSize::StaticClass());
}

// yIncludeChildren reaches only the list part. The report location is cloned in any case, so false
// still brings the window place along.
void TIni::TOpenReportList::mClone(TObject* yObject, bool yIncludeChildren) {
    CloneFrom(this, yObject, [&](TOpenReportList& other) {
        TEC_BaseWithList::mClone(&other, yIncludeChildren);
        pReportLocationAndSize->mClone(other.pReportLocationAndSize(), true);
    });
}

TIni::TReportHistoryList::TReportHistoryList() : TList(kListSocket, kListPlugs) {
    Construct(this, [&] { mInitializeList(); });
}

// ---- the colour-scheme copy -----------------------------------------------------------------

TIni::TOneColorSet::TOneColorSet() : TPart(kBothFlags) {
    // The two colours start as custom and the two font style sets as not custom; these four flags
    // are stored without being published. The second style set begins with bold, while the first
    // begins empty, so the two differ before the user changes anything.
    Construct(this, [&] {
        MakeProperty(this, pColorSetName, kValueSocket, QString());
        MakeProperty(this, pFirstColor, kValueSocket, 0);
        MakeProperty(this, pFirstColorCustom, kStoredOnly, true);
        MakeProperty(this, pFirstFontStyles, kValueSocket, TIniFontStyles::TSetOf{});
        MakeProperty(this, pFirstFontStylesCustom, kStoredOnly, false);
        MakeProperty(this, pUseCustomSecondaryColor, kValueSocket, false);
        MakeProperty(this, pSecondColor, kValueSocket, 0);
        MakeProperty(this, pSecondColorCustom, kStoredOnly, true);
        MakeProperty(this, pUseCustomSecondaryStyles, kValueSocket, false);
        MakeProperty(this, pSecondFontStyles, kValueSocket, TIniFontStyles::TSetOf{gifsBold});
        MakeProperty(this, pSecondFontStylesCustom, kStoredOnly, false);
    });
}

TIni::TOneColorSet::~TOneColorSet() {
    FreeAll(pColorSetName, pFirstColor, pFirstColorCustom, pFirstFontStyles, pFirstFontStylesCustom,
            pUseCustomSecondaryColor, pSecondColor, pSecondColorCustom, pUseCustomSecondaryStyles,
            pSecondFontStyles, pSecondFontStylesCustom);
}

TIni::TColorSetList::TColorSetList() : TList(kBothFlags, kBothFlags) {
    Construct(this, [&] { mInitializeList(); });
}

TIni::TOneColorScheme::TOneColorScheme() : TPart(kBothFlags) {
    Construct(this, [&] {
        MakeProperty(this, pName, kValueSocket, QString());
        MakeProperty(this, pNotes, kValueSocket, QString());
        MakeProperty(this, pBackgroundColor, kValueSocket, 0);
        MakeProperty(this, pActiveTabColor, kValueSocket, -1);
        // The colour sets live in a list section that belongs to this scheme, so each scheme gets
        // its own list and shares none with another.
        set_pColorSetList(pClassOfTColorSetList.mCreate());
    });
}

TIni::TOneColorScheme::~TOneColorScheme() {
    FreeAll(pName, pNotes, pBackgroundColor, pActiveTabColor);
    set_pColorSetList(nullptr);
}

// Works like the clone of the visual parameters: the base class first, then the child list, with
// the second argument ignored.
void TIni::TOneColorScheme::mClone(TObject* yObject, bool) {
    CloneFrom(this, yObject, [&](TOneColorScheme& other) {
        TEC_Base::mClone(&other, true);
        pColorSetList->mClone(other.pColorSetList(), true);
    });
}

TIni::TColorSchemeList::TColorSchemeList() : TList(kBothFlags, kBothFlags) {
    Construct(this, [&] {
        mInitializeList();
        MakeProperty(this, pDefaultIndex, kValueSocket, 0);
        MakeProperty(this, pBackgroundCustomColors, kValueSocket, QString());
    });
}

TIni::TColorSchemeList::~TColorSchemeList() { FreeAll(pDefaultIndex, pBackgroundCustomColors); }

// ---- the root -----------------------------------------------------------------------------

TKTreeIni::TKTreeIni() : TEC_Base(kValueSocket) {
    // Does the work of Construct by hand but leaves the parent alone, since this is the root. The
    // whole tree is built in this one outer transaction, within which the sections run theirs.
    mInTransaction([&] {
        // Every mCreate below depends on this call, because it fills in the class references they
        // use.
        mSetClassReferences();
        MakeProperty(this, pIsANewlyCreatedIniObject, kValueSocket, true);
        mSetSection(&TKTreeIni::pVersionInformation, pClassOfTVersionInformation.mCreate());
        mSetSection(&TKTreeIni::pVisual_Parameters, pClassOfTVisual_Parameters.mCreate());
        mSetSection(&TKTreeIni::pImageFormLocation, pClassOfTImageFormLocation.mCreate());
        mSetSection(&TKTreeIni::pUsageInformation, pClassOfTUsageInformation.mCreate());
        mSetSection(&TKTreeIni::pCustomPaths, pClassOfTCustomPaths.mCreate());
        mSetSection(&TKTreeIni::pOpenFileList, pClassOfTOpenFileList.mCreate());
        mSetSection(&TKTreeIni::pOutlineHistoryList, pClassOfTOutlineHistoryList.mCreate());
        mSetSection(&TKTreeIni::pOpenReportList, pClassOfTOpenReportList.mCreate());
        mSetSection(&TKTreeIni::pReportHistoryList, pClassOfTReportHistoryList.mCreate());
        mSetSection(&TKTreeIni::pColorSchemeList, pClassOfTColorSchemeList.mCreate());
    });
}

TKTreeIni::~TKTreeIni() {
    FreeAll(pIsANewlyCreatedIniObject);
    // The section type is written out here because nullptr gives the template nothing to deduce it
    // from; in the constructor the result of mCreate does that.
    mSetSection<TVersionInformation>(&TKTreeIni::pVersionInformation, nullptr);
    mSetSection<TVisual_Parameters>(&TKTreeIni::pVisual_Parameters, nullptr);
    mSetSection<TImageFormLocation>(&TKTreeIni::pImageFormLocation, nullptr);
    mSetSection<TUsageInformation>(&TKTreeIni::pUsageInformation, nullptr);
    mSetSection<TCustomPaths>(&TKTreeIni::pCustomPaths, nullptr);
    mSetSection<TOpenFileList>(&TKTreeIni::pOpenFileList, nullptr);
    mSetSection<TOutlineHistoryList>(&TKTreeIni::pOutlineHistoryList, nullptr);
    mSetSection<TOpenReportList>(&TKTreeIni::pOpenReportList, nullptr);
    mSetSection<TReportHistoryList>(&TKTreeIni::pReportHistoryList, nullptr);
    mSetSection<TColorSchemeList>(&TKTreeIni::pColorSchemeList, nullptr);
}

// Each section created in the constructor needs its class set here first. The references inside
// nested sections, such as the location in the visual parameters, are set by those sections
// themselves.
void TKTreeIni::mSetClassReferences() {
    pClassOfTVersionInformation.set(&TVersionInformation::StaticClass());
    pClassOfTVisual_Parameters.set(&TVisual_Parameters::StaticClass());
    pClassOfTImageFormLocation.set(&TImageFormLocation::StaticClass());
    pClassOfTUsageInformation.set(&TUsageInformation::StaticClass());
    pClassOfTCustomPaths.set(&TCustomPaths::StaticClass());
    pClassOfTOpenFileList.set(&TOpenFileList::StaticClass());
    pClassOfTOutlineHistoryList.set(&TOutlineHistoryList::StaticClass());
    pClassOfTOpenReportList.set(&TOpenReportList::StaticClass());
    pClassOfTReportHistoryList.set(&TReportHistoryList::StaticClass());
    pClassOfTColorSchemeList.set(&TColorSchemeList::StaticClass());
}

// Goes through the sections one by one and always clones their contents, whatever the second
// argument says. A section left out here would keep its old values without any error, so add new
// ones to this list.
void TKTreeIni::mClone(TObject* yObject, bool) {
    CloneFrom(this, yObject, [&](TKTreeIni& other) {
        pVersionInformation->mClone(other.pVersionInformation(), true);
        pVisual_Parameters->mClone(other.pVisual_Parameters(), true);
        pImageFormLocation->mClone(other.pImageFormLocation(), true);
        pUsageInformation->mClone(other.pUsageInformation(), true);
        pCustomPaths->mClone(other.pCustomPaths(), true);
        pOpenFileList->mClone(other.pOpenFileList(), true);
        pOutlineHistoryList->mClone(other.pOutlineHistoryList(), true);
        pOpenReportList->mClone(other.pOpenReportList(), true);
        pReportHistoryList->mClone(other.pReportHistoryList(), true);
        pColorSchemeList->mClone(other.pColorSchemeList(), true);
        // The flag is a plain property of the root, so it is handled by itself after the sections.
        CloneValue(pIsANewlyCreatedIniObject, other.pIsANewlyCreatedIniObject);
    });
}

// ---- histories ----------------------------------------------------------------------------

namespace {

// Gives the form of a path used for comparing. For an existing file, canonicalFilePath resolves
// links and dots; for a missing one it returns an empty string, and the absolute path is tidied as
// text instead. So "/a/b/../c" becomes "/a/c" even when nothing is there. Relative paths are taken
// from the current directory.
QString CanonicalOrCleaned(const QString& yPath) {
    const QFileInfo info(yPath);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// Moves a file to the front of the history or adds it there. Adding B to A, B, C first removes B,
// leaving A, C, and then gives B, A, C. Only the primary file decides what counts as the same
// entry, so the new secondary file replaces the one stored before.
template <class L>
void AddToHistory(L& vList, const QString& yPrimaryFile, const QString& ySecondaryFile) {
    mInTransaction([&] {
        // Runs from the end because Delete moves later items down; the indexes still to be visited
        // stay correct. It does not stop at the first match, so duplicates already in the list go
        // too.
        for (int i = vList.Count() - 1; i >= 0; --i)
            if (mIsTheSameFile(vList.GetpItem(i)->fFirst->pValue(), yPrimaryFile)) vList.Delete(i);
        // Position 0 is the newest entry, which is why trimming takes items from the end. A full
        // list loses its last entry only if the file was not in it already; otherwise the removal
        // above has made room. The loop also shortens a list that was over the limit before.
        auto* item = vList.mInsertItem(0, true);
        item->fFirst->set_pValue(yPrimaryFile);
        item->fSecond->set_pValue(ySecondaryFile);
        while (vList.Count() > kHistoryLimit) vList.Delete(vList.Count() - 1);
    });
}

} // namespace

// Compares the resolved forms, so a link and its target count as one file. The final comparison is
// case-sensitive: two missing files whose names differ only in case are treated as different.
bool mIsTheSameFile(const QString& yFirst, const QString& ySecond) {
    // An empty name equals only another empty name, and this is decided without looking at the
    // disk.
    if (yFirst.isEmpty() || ySecond.isEmpty()) return yFirst == ySecond;
    return CanonicalOrCleaned(yFirst) == CanonicalOrCleaned(ySecond);
}

// A plain function for one list type, so that the AddToHistory template can stay private to this
// source file; the report version below does the same.
void mAddToOutlineHistory(TKTreeIni::TOutlineHistoryList& vList, const QString& yPrimaryFile,
                          const QString& ySecondaryFile) {
    AddToHistory(vList, yPrimaryFile, ySecondaryFile);
}

void mAddToReportHistory(TKTreeIni::TReportHistoryList& vList, const QString& yPrimaryFile,
                         const QString& ySecondaryFile) {
    AddToHistory(vList, yPrimaryFile, ySecondaryFile);
}

// Returns the names in list order, which is newest first because new entries are inserted at
// position 0. An empty list gives an empty result.
template <class L> QStringList mHistoryPrimaryFiles(const L& yList) {
    QStringList files;
    for (int i = 0; i < yList.Count(); ++i)
        files.append(yList.GetpItem(i)->fFirst->pValue());
    return files;
}

// Removes every entry whose primary file the given test accepts and tells whether there was any.
// The test sees the stored text of the name, not a resolved path, and is called from the oldest
// entry to the newest.
template <class L> bool mDeleteHistoryItems(L& vList, const THistoryMatch& yMatches) {
    bool any = false;
    mInTransaction([&] {
        // Counting down keeps neighbours from being missed. If items 1 and 2 both match, 2 goes
        // first and then 1; counting up, deleting 1 would move the other into its place, and the
        // loop would step past it.
        for (int i = vList.Count() - 1; i >= 0; --i)
            if (yMatches(vList.GetpItem(i)->fFirst->pValue())) {
                vList.Delete(i);
                any = true;
            }
    });
    return any;
}

// The two templates are defined in this source file, so each list type used elsewhere must be
// instantiated here, or the link fails.
template QStringList mHistoryPrimaryFiles(const TKTreeIni::TOutlineHistoryList&);
template QStringList mHistoryPrimaryFiles(const TKTreeIni::TReportHistoryList&);
template bool mDeleteHistoryItems(TKTreeIni::TOutlineHistoryList&, const THistoryMatch&);
template bool mDeleteHistoryItems(TKTreeIni::TReportHistoryList&, const THistoryMatch&);

} // namespace quill
