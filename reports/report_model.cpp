/*
 * Builds the report model in memory and gives its properties their starting values. Each
 * constructor makes its properties inside one transaction, and the socket passed along decides
 * which of the marks nmPublish, nmPersistA and nmPersistB a property carries. TQOReport first
 * fills its class pointers, then makes its values and its level-set pointers, then creates seven
 * children through those class pointers and registers the publish handlers last. The handlers end
 * in the refresh calls of the report window. Destruction and disconnecting deal with the pointers
 * before the lists, because the pointers aim at sets that the lists hold.
 */
#include "reports/report_model.h"

#include "framework/objects/model_parts.h"
#include "reports/report_texts.h"
#include "reports/report_window_hooks.h"

namespace quill {

namespace {

// Both persist marks are present: TQOReport has values under nmPersistA and one,
// pIndexOfTabControl, under nmPersistB.
const TSetOfTEOSocket kReportSocket{nmPublish, nmPersistA, nmPersistB};
// The version stamp leaves out nmPublish, and so does the socket of its four numbers.
const TSetOfTEOSocket kVersionSocket{nmPersistA, nmPersistB};
// Values of the primary file whose changes publish.
const TSetOfTEOSocket kValueSocket{nmPublish, nmPersistA};
const TSetOfTEOSocket kVersionValueSocket{nmPersistA};
// Used for pIndexOfTabControl alone, which is neither a publishing value nor one of the primary
// file.
const TSetOfTEOSocket kSecondaryValueSocket{nmPersistB};

// The "use default" colour value.
constexpr qint32 kDefaultColor = 0x20000000;

// Shorthand for a property with kValueSocket. A value that must not publish, such as a version
// number, calls MakeProperty with its own socket instead.
template <class P, class V> void Make(TEX_Foundation* yOwner, TOwned<P>& vProperty, V yValue) {
    MakeProperty(yOwner, vProperty, kValueSocket, yValue);
}

// The pointer gets a socket but no target, so a level-set pointer starts out without a set. P
// needs a constructor that takes a socket alone.
template <class P> void MakePointer(TEX_Foundation* yOwner, TOwned<P>& vProperty) {
    vProperty.reset(yOwner, std::make_unique<P>(kValueSocket));
}

} // namespace

namespace report_parts {

// ---- levels -----------------------------------------------------------------------------------

TOneLevelPrefix::TOneLevelPrefix() : TPartOf(kReportSocket) {
    mInTransaction([&] {
        // In the terms of the captions in report_texts.h, these two defaults describe a prefix
        // such as I. with a capital Roman numeral and a period after it.
        Make(this, pPrefix, TQORePrefixes::TEnum::RomanNumeralsUpperCase);
        Make(this, pPrefixSurroundMode, psPeriod);
    });
}

TOneLevelColor::TOneLevelColor() : TPartOf(kReportSocket) {
    mInTransaction([&] {
        Make(this, pTheColor, 0);
        Make(this, pUseDefault, false);
    });
}

TStyles::TStyles() : TPartOf(kReportSocket) {
    mInTransaction([&] {
        Make(this, pFontStyles, TQOFontStyles::kAll);
        Make(this, pUseDefault, false);
    });
}

TOneLevelPercentSize::TOneLevelPercentSize() : TPartOf(kReportSocket) {
    mInTransaction([&] {
        Make(this, pPercentSize, 100);
        Make(this, pUseDefault, false);
    });
}

TOneLevelFontName::TOneLevelFontName() : TPartOf(kReportSocket) {
    mInTransaction([&] {
        Make(this, pTheFontName, QString());
        Make(this, pUseDefault, false);
    });
}

// ---- version stamp and fields -------------------------------------------------------------

TRVersion::TRVersion() : TPartOf(kVersionSocket) {
    mInTransaction([&] {
        MakeProperty(this, pRMajorVersion, kVersionValueSocket, 0);
        MakeProperty(this, pRMinorVersion, kVersionValueSocket, 0);
        MakeProperty(this, pRReleaseNumber, kVersionValueSocket, 0);
        MakeProperty(this, pRBuildNumber, kVersionValueSocket, 0);
    });
}

TOneField::TOneField() : TPartOf(kReportSocket) {
    mInTransaction([&] {
        Make(this, pName, QString());
        Make(this, pActive, false);
        Make(this, pIsARichEditField, false);
        // The default label ends in a backslash and the letter t, not in a tab character, so the
        // stored text is 14 characters long.
        Make(this, pLabelString, QString::fromLatin1(texts::kDefaultFieldLabel));
        Make(this, pShowLabel, true);
        Make(this, pPlaceValueOnLineBelowLabel, false);
        Make(this, pBlankLineAboveField, false);
        Make(this, pBlankLineBelowField, false);
        Make(this, pHideIfFieldIsEmpty, true);
        Make(this, pPrimaryIndent, 0);
        Make(this, pSecondaryIndent, 0);
        Make(this, pParagraphIndent, 0);
        Make(this, pLabelFontAttributesIsCustom, false);
        Make(this, pValueFontAttributesIsCustom, false);
        // Field colours start at the use-default value, whereas pReportFontColor and the colour of
        // a level start at 0.
        Make(this, pLabelColor, kDefaultColor);
        Make(this, pValueColor, kDefaultColor);
        // No real font has a size of -1, so code that reads the two sizes must test for it before
        // using them.
        Make(this, pLabelSize, -1);
        Make(this, pValueSize, -1);
        Make(this, pLabelFontStyles, TQOFontStyles::kAll);
        Make(this, pValueFontStyles, TQOFontStyles::kAll);
        Make(this, pLabelFontName, QString());
        Make(this, pValueFontName, QString());
    });
}

} // namespace report_parts

// ---- the report -----------------------------------------------------------------------------------

TQOReport::TQOReport() : TEC_Base(kReportSocket) {
    mInTransaction([&] {
        // Must come first: the CreateThrough calls below are given the FpClassOf pointers, which
        // are null until this call. During construction the virtual call reaches this class's own
        // version, not an override in a derived class.
        mSetClassReferences();
        Make(this, pQOReportName, QString());
        Make(this, pQORNotes, QString());
        Make(this, pReportFontSize, 10);
        Make(this, pReportFontName, QString::fromLatin1(texts::kDefaultReportFontName));
        Make(this, pReportFontColor, 0);
        // The report's own font starts with an empty style set, while fields and style levels
        // start from kAll.
        Make(this, pReportFontStyles, TQOFontStyles::TSetOf());
        Make(this, pNodeFilter, TQORNodeFilter::All);
        Make(this, pNodeActiveInactiveFilter, true);
        Make(this, pNodeFieldExport, TQORReportNodeFieldExport::BothNodesAndFields);
        Make(this, pUseTitleMode, TQOReTitleOnOrOff::ostOnlyOutline);
        Make(this, pNodeIndent, 36);
        Make(this, pNodeLeftIndent, 36);
        Make(this, pPrefixMode, TQORPrefixMode::ShortPrefix);
        Make(this, pPrefixTextDivider, QString::fromLatin1(texts::kDefaultPrefixTextDivider));
        Make(this, pUseTreeViewColors, false);
        Make(this, pUseTreeViewStyles, false);
        Make(this, pBlankLineAboveNode, false);
        Make(this, pBlankLineBelowNode, false);
        // One pointer for prefixes and four each for colour, styles, size and font name make 1 + 4
        // * 4 = 17. A further pointer also belongs in FreeAll and in mLevelSetPointers, or
        // mDisconnectAllPointers will pass it by.
        MakePointer(this, pLevelPrefix);
        MakePointer(this, pLevelColor);
        MakePointer(this, pLevelColorPrefix);
        MakePointer(this, pLevelColorFirst);
        MakePointer(this, pLevelColorSecond);
        MakePointer(this, pLevelFontStyles);
        MakePointer(this, pLevelFontStylesPrefix);
        MakePointer(this, pLevelFontStylesFirst);
        MakePointer(this, pLevelFontStylesSecond);
        MakePointer(this, pLevelPercentSize);
        MakePointer(this, pLevelPercentSizePrefix);
        MakePointer(this, pLevelPercentSizeFirst);
        MakePointer(this, pLevelPercentSizeSecond);
        MakePointer(this, pLevelFontName);
        MakePointer(this, pLevelFontNamePrefix);
        MakePointer(this, pLevelFontNameFirst);
        MakePointer(this, pLevelFontNameSecond);
        Make(this, pNodeLevelMode, fmNone);
        MakeProperty(this, pIndexOfTabControl, kSecondaryValueSocket, 0);
        // The children go in through their setters, so they get the same parent link and
        // after-create event as a later replacement.
        set_pRVersion(CreateThrough<TRVersion>(FpClassOfTRVersion));
        set_pFieldList(CreateThrough<TFieldList>(FpClassOfTFieldList));
        set_pLevelPrefixList(CreateThrough<TLevelPrefixList>(FpClassOfTLevelPrefixList));
        set_pLevelColorList(CreateThrough<TLevelColorList>(FpClassOfTLevelColorList));
        set_pLevelStylesList(CreateThrough<TLevelStylesList>(FpClassOfTLevelStylesList));
        set_pLevelPercentSizeList(CreateThrough<TLevelPercentSizeList>(FpClassOfTLevelPercentSizeList));
        set_pLevelFontNameList(CreateThrough<TLevelFontNameList>(FpClassOfTLevelFontNameList));
        // The plugs of pQOReportName and pQORNotes can be reached only once those properties
        // exist, so these lines must stay below the Make calls.
        pPlug()->mAddToPublish(Method<&TQOReport::ExampleRefresh>(this));
        pQOReportName->pPlug()->mAddToPublish(Method<&TQOReport::QOReportNameStopRefresh>(this));
        pQORNotes->pPlug()->mAddToPublish(Method<&TQOReport::QORNotesStopRefresh>(this));
    });
}

TQOReport::~TQOReport() {
    // The level-set pointers are freed here, ahead of the children, so that none of them still
    // aims at a set when the lists are freed.
    FreeAll(pQOReportName, pQORNotes, pReportFontSize, pReportFontName, pReportFontColor,
         pReportFontStyles, pNodeFilter, pNodeActiveInactiveFilter, pNodeFieldExport, pUseTitleMode,
         pNodeIndent, pNodeLeftIndent, pPrefixMode, pPrefixTextDivider, pUseTreeViewColors,
         pUseTreeViewStyles, pBlankLineAboveNode, pBlankLineBelowNode, pLevelPrefix, pLevelColor,
         pLevelColorPrefix, pLevelColorFirst, pLevelColorSecond, pLevelFontStyles,
         pLevelFontStylesPrefix, pLevelFontStylesFirst, pLevelFontStylesSecond, pLevelPercentSize,
         pLevelPercentSizePrefix, pLevelPercentSizeFirst, pLevelPercentSizeSecond, pLevelFontName,
         pLevelFontNamePrefix, pLevelFontNameFirst, pLevelFontNameSecond, pNodeLevelMode,
         pIndexOfTabControl);
    // Null frees the old child and puts nothing in its place, but still fires the before-destroy
    // event.
    set_pRVersion(nullptr);
    set_pFieldList(nullptr);
    set_pLevelPrefixList(nullptr);
    set_pLevelColorList(nullptr);
    set_pLevelStylesList(nullptr);
    set_pLevelPercentSizeList(nullptr);
    set_pLevelFontNameList(nullptr);
}

// The one place that names the concrete class of each child. The pointers refer to static class
// objects and own nothing.
void TQOReport::mSetClassReferences() {
    FpClassOfTRVersion = &TRVersion::StaticClass();
    FpClassOfTFieldList = &TFieldList::StaticClass();
    FpClassOfTLevelPrefixList = &TLevelPrefixList::StaticClass();
    FpClassOfTLevelColorList = &TLevelColorList::StaticClass();
    FpClassOfTLevelStylesList = &TLevelStylesList::StaticClass();
    FpClassOfTLevelPercentSizeList = &TLevelPercentSizeList::StaticClass();
    FpClassOfTLevelFontNameList = &TLevelFontNameList::StaticClass();
}

// The seven setters differ only in the member they hand over. Null is a legal argument, as the
// destructor shows.
void TQOReport::set_pRVersion(std::unique_ptr<TRVersion> y) { ReplaceOwnedChild(this, pRVersion, std::move(y)); }
void TQOReport::set_pFieldList(std::unique_ptr<TFieldList> y) { ReplaceOwnedChild(this, pFieldList, std::move(y)); }
void TQOReport::set_pLevelPrefixList(std::unique_ptr<TLevelPrefixList> y) {
    ReplaceOwnedChild(this, pLevelPrefixList, std::move(y));
}
void TQOReport::set_pLevelColorList(std::unique_ptr<TLevelColorList> y) {
    ReplaceOwnedChild(this, pLevelColorList, std::move(y));
}
void TQOReport::set_pLevelStylesList(std::unique_ptr<TLevelStylesList> y) {
    ReplaceOwnedChild(this, pLevelStylesList, std::move(y));
}
void TQOReport::set_pLevelPercentSizeList(std::unique_ptr<TLevelPercentSizeList> y) {
    ReplaceOwnedChild(this, pLevelPercentSizeList, std::move(y));
}
void TQOReport::set_pLevelFontNameList(std::unique_ptr<TLevelFontNameList> y) {
    ReplaceOwnedChild(this, pLevelFontNameList, std::move(y));
}

void TQOReport::mClone(TObject* yObject, bool yIncludeChildren) {
    // A null argument, an object of another class and the report itself all leave this report
    // unchanged, and the caller is not told.
    auto* other = dynamic_cast<TQOReport*>(yObject);
    if (!other || other == this) return;
    mInTransaction([&] {
        // The children are cloned with true whatever yIncludeChildren says; the flag reaches only
        // the base call. This report must hold all seven children, because they are called
        // directly.
        pRVersion->mClone(other->pRVersion(), true);
        pFieldList->mClone(other->pFieldList(), true);
        pLevelPrefixList->mClone(other->pLevelPrefixList(), true);
        pLevelColorList->mClone(other->pLevelColorList(), true);
        pLevelStylesList->mClone(other->pLevelStylesList(), true);
        pLevelPercentSizeList->mClone(other->pLevelPercentSizeList(), true);
        pLevelFontNameList->mClone(other->pLevelFontNameList(), true);
        TEC_Base::mClone(other, yIncludeChildren);
    });
}

// The result holds plain pointers to properties that the report still owns, so it must not be kept
// longer than the report.
std::vector<TEP_Base*> TQOReport::mLevelSetPointers() const {
    return {pLevelPrefix(),           pLevelColor(),           pLevelColorPrefix(),
            pLevelColorFirst(),       pLevelColorSecond(),     pLevelFontStyles(),
            pLevelFontStylesPrefix(), pLevelFontStylesFirst(), pLevelFontStylesSecond(),
            pLevelPercentSize(),      pLevelPercentSizePrefix(), pLevelPercentSizeFirst(),
            pLevelPercentSizeSecond(), pLevelFontName(),       pLevelFontNamePrefix(),
            pLevelFontNameFirst(),    pLevelFontNameSecond()};
}

void TQOReport::mDisconnectAllPointers() {
    mInTransaction([&] {
        // The report's own pointers let go first. The list calls that follow release pointers from
        // elsewhere, such as those of a clone aimed at these sets.
        for (TEP_Base* pointer : mLevelSetPointers()) pointer->mDetach();
        pLevelPrefixList->mDisconnectAllPointers();
        pLevelColorList->mDisconnectAllPointers();
        pLevelStylesList->mDisconnectAllPointers();
        pLevelPercentSizeList->mDisconnectAllPointers();
        pLevelFontNameList->mDisconnectAllPointers();
    });
}

// The sender is not used: the target is whatever ReportWindow() returns, not a window kept by the
// report.
void TQOReport::ExampleRefresh(TObject*) { ReportWindow().mStartTheRefresh(); }
void TQOReport::QOReportNameStopRefresh(TObject*) { ReportWindow().mStopTheRefresh(); }
void TQOReport::QORNotesStopRefresh(TObject*) { ReportWindow().mStopTheRefresh(); }

} // namespace quill
