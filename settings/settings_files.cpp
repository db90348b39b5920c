/*
 * Builds the static descriptions that tell the persistence code which attribute or element name
 * goes with which member of each settings class. A builder function makes its layout once, on its
 * first call, and returns a reference to that same object from then on. The layouts nest: the root
 * layout names the sections, and a section with parts of its own passes on the builder functions
 * for them. Nothing here reads or writes a file; the save and load families in the header take
 * KTreeIniLayout as their template argument. A new stored property therefore needs a line here as
 * well as its member in the settings class.
 */
#include "settings/settings_files.h"

#include "settings/settings_texts.h"

namespace quill {

namespace {

using TIni = TKTreeIni;
using TVisual = TIni::TVisual_Parameters;

// The window place three sections share, in this order.
template <class T> TLayoutOf<T> WithPlace(TLayoutOf<T> yLayout) {
    using namespace texts::ini;
    // The layout comes in and goes out by value, so a caller can add properties before the place,
    // as the image form does, or after it, as the report window does. T must have all five members
    // under these names, or the template does not compile.
    return yLayout.Property(kLeft, &T::pLeft)
        .Property(kTop, &T::pTop)
        .Property(kWidth, &T::pWidth)
        .Property(kHeight, &T::pHeight)
        .Property(kIsMaximized, &T::pIsMaximized);
}

const TFamilyLayout& VersionInformationLayout() {
    using namespace texts::ini;
    using T = TIni::TVersionInformation;
    // The local static is built on the first call, and the language makes that step safe between
    // threads. The reference returned stays valid until the program ends, so callers may keep it.
    static const TFamilyLayout sLayout = TLayoutOf<T>("TVersionInformation")
                                             .Property(kMajorVersion, &T::pMajorVersion)
                                             .Property(kMinorVersion, &T::pMinorVersion)
                                             .Property(kReleaseNumber, &T::pReleaseNumber)
                                             .Property(kBuildNumber, &T::pBuildNumber);
    return sLayout;
}

const TFamilyLayout& LocationLayout() {
    using T = TVisual::TLocation;
    static const TFamilyLayout sLayout = WithPlace(TLayoutOf<T>("TLocation"));
    return sLayout;
}

const TFamilyLayout& Visual_ParametersLayout() {
    using namespace texts::ini;
    using T = TVisual;
    // The window place is a child with a layout of its own, while the other values here are plain
    // properties of the section. LocationLayout is passed as a function and not called on this
    // line.
    static const TFamilyLayout sLayout =
        TLayoutOf<T>("TVisual_Parameters")
            .Property(kSubTitleIsVisible, &T::pSubTitleIsVisible)
            .Property(kWrapRichEditLines, &T::pWrapRichEditLines)
            .Property(kFontSizeForTreeViewPlus, &T::pFontSizeForTreeViewPlus)
            .Property(kFontSizeForFields, &T::pFontSizeForFields)
            .Property(kFontSizeForTabs, &T::pFontSizeForTabs)
            .Property(kCustomFontName, &T::pCustomFontName)
            .Property(kFontNameIsCustom, &T::pFontNameIsCustom)
            .Property(kDefaultREFieldsFontSize, &T::pDefaultREFieldsFontSize)
            .Property(kDefaultREFieldsCustomFontName, &T::pDefaultREFieldsCustomFontName)
            .Property(kDefaultREFieldsUseCustomFontName, &T::pDefaultREFieldsUseCustomFontName)
            .Property(kShowTheSaveAsWarningOnExport, &T::pShowTheSaveAsWarningOnExport)
            .Property(kBuildNewSiblingNodeOnTitleEnterKeyPress,
                      &T::pBuildNewSiblingNodeOnTitleEnterKeyPress)
            .Property(kEnableTreeViewTabToMoveNodes, &T::pEnableTreeViewTabToMoveNodes)
            .Child(kLocation, &T::pLocation, LocationLayout, kPrimaryFile);
    return sLayout;
}

const TFamilyLayout& ImageFormLocationLayout() {
    using namespace texts::ini;
    using T = TIni::TImageFormLocation;
    // pIsVisible is added before the layout goes through WithPlace, so it stands ahead of the five
    // place values.
    static const TFamilyLayout sLayout =
        WithPlace(TLayoutOf<T>("TImageFormLocation").Property(kIsVisible, &T::pIsVisible));
    return sLayout;
}

const TFamilyLayout& UsageInformationLayout() {
    using namespace texts::ini;
    using T = TIni::TUsageInformation;
    // Each attribute name is paired by hand with its member, and the compiler cannot notice two
    // names swapped between members of the same type. Check both halves of a line when adding or
    // moving one.
    static const TFamilyLayout sLayout =
        TLayoutOf<T>("TUsageInformation")
            .Property(kDateFirstUsed, &T::pDateFirstUsed)
            .Property(kDateOfLastActivity, &T::pDateOfLastActivity)
            .Property(kNumberOfTimesStarted, &T::pNumberOfTimesStarted)
            .Property(kNumberOfActivities, &T::pNumberOfActivities)
            .Property(kNumberOfDaysUsed, &T::pNumberOfDaysUsed)
            .Property(kTotalAmountOfTimeUsed, &T::pTotalAmountOfTimeUsed)
            .Property(kdaActive, &T::pdaActive)
            .Property(kdaDCount, &T::pdaDCount)
            .Property(kdaID, &T::pdaID)
            .Property(kdaRD, &T::pdaRD)
            .Property(kdaMP, &T::pdaMP)
            .Property(kdaMD, &T::pdaMD)
            .Property(kdaDUam, &T::pdaDUam);
    return sLayout;
}

const TFamilyLayout& CustomPathsLayout() {
    using namespace texts::ini;
    using T = TIni::TCustomPaths;
    // The root layout adds this section without kPrimaryFile, and its constructor uses the socket
    // set that includes nmPersistB. The colour scheme classes follow the same pairing.
    static const TFamilyLayout sLayout =
        TLayoutOf<T>("TCustomPaths")
            .Property(kCustomBasePath, &T::pCustomBasePath)
            .Property(kCustomExportPath, &T::pCustomExportPath)
            .Property(kCustomOutlinePath, &T::pCustomOutlinePath)
            .Property(kCustomColorSchemePath, &T::pCustomColorSchemePath)
            .Property(kCustomReportFormatPath, &T::pCustomReportFormatPath);
    return sLayout;
}

// The items of the four lists of file pairs differ only in names: the item's class and the
// attributes of its two file names.
struct TFilePairNames {
    const char* fClassName;
    // The attribute that goes with the item's fFirst member; the history code stores the primary
    // file there.
    const char* fFirst;
    // The attribute that goes with the item's fSecond member, the secondary file.
    const char* fSecond;
};

// These name sets are constexpr objects at namespace scope because they serve as reference
// template arguments below, which need an object with static storage. A local or temporary object
// would not compile there.
constexpr TFilePairNames kOpenFileNames{"TOpenFile", texts::ini::kPrimaryFileName,
                                        texts::ini::kSecondaryFileName};
constexpr TFilePairNames kOutlineHistoryItemNames{
    "TOutlineHistoryItem", texts::ini::kOHIPrimaryFile, texts::ini::kOHISecondaryFile};
constexpr TFilePairNames kOpenReportNames{"TOpenReport", texts::ini::kReportPrimaryFile,
                                          texts::ini::kReportSecondaryFile};
constexpr TFilePairNames kReportHistoryItemNames{"TReportHistoryItem", texts::ini::kRHIPrimaryFile,
                                                 texts::ini::kRHISecondaryFile};

// Names is a template argument and not a function parameter, so each name set gets its own
// instantiation and with it its own static sLayout. With a function parameter, the first caller's
// names would be fixed in the one static and returned for every other list with the same item
// class.
template <class Item, const TFilePairNames& Names> const TFamilyLayout& FilePairLayout() {
    static const TFamilyLayout sLayout = TLayoutOf<Item>(Names.fClassName)
                                             .Property(Names.fFirst, &Item::fFirst)
                                             .Property(Names.fSecond, &Item::fSecond);
    return sLayout;
}

// A list of recently used documents holds its file pairs and nothing else.
struct THistoryListNames {
    const char* fClassName;
    const char* fItemElement;
    // A reference to one of the constants above, so it can be passed on as the template argument
    // of FilePairLayout.
    const TFilePairNames& fItem;
};

constexpr THistoryListNames kOutlineHistoryListNames{
    "TOutlineHistoryList", texts::ini::kOutlineHistoryItem, kOutlineHistoryItemNames};
constexpr THistoryListNames kReportHistoryListNames{
    "TReportHistoryList", texts::ini::kReportHistoryItem, kReportHistoryItemNames};

// Serves both history lists in the same way as FilePairLayout: one instantiation, and so one
// static layout, for each list and name set. The item class comes from List::TItem, so the list
// type and the names must belong together; for the outlines that is TOutlineHistoryList with
// kOutlineHistoryListNames.
template <class List, const THistoryListNames& Names> const TFamilyLayout& HistoryListLayout() {
    static const TFamilyLayout sLayout =
        TLayoutOf<List>(Names.fClassName)
            .Items(Names.fItemElement, FilePairLayout<typename List::TItem, Names.fItem>,
                   kPrimaryFile);
    return sLayout;
}

const TFamilyLayout& OpenFileListLayout() {
    using namespace texts::ini;
    using T = TIni::TOpenFileList;
    // Unlike the history lists, this list has a property of its own, pActiveFile, beside its file
    // pairs, so it cannot use HistoryListLayout.
    static const TFamilyLayout sLayout =
        TLayoutOf<T>("TOpenFileList")
            .Property(kActiveFile, &T::pActiveFile)
            .Items(kOpenFile, FilePairLayout<TIni::TOpenFile, kOpenFileNames>, kPrimaryFile);
    return sLayout;
}

const TFamilyLayout& ReportLocationAndSizeLayout() {
    using namespace texts::ini;
    using T = TIni::TReportLocationAndSize;
    // WithPlace returns the layout with the place values already in it, and the three values read
    // from the report window follow them.
    static const TFamilyLayout sLayout =
        WithPlace(TLayoutOf<T>("TReportLocationAndSize"))
            .Property(kReportSectionWidth, &T::pReportSectionWidth)
            .Property(kExampleWrapLines, &T::pExampleWrapLines)
            .Property(kExampleZoomPosition, &T::pExampleZoomPosition);
    return sLayout;
}

const TFamilyLayout& OpenReportListLayout() {
    using namespace texts::ini;
    using T = TIni::TOpenReportList;
    // This is the one layout here that has both a child section and list items, which is why it
    // alone calls ListBeforeChildren to settle their order. The order of the Child and Items calls
    // in the chain does not show it.
    static const TFamilyLayout sLayout =
        TLayoutOf<T>("TOpenReportList")
            .Property(kActiveReport, &T::pActiveReport)
            .Child(kReportLocationAndSize, &T::pReportLocationAndSize, ReportLocationAndSizeLayout,
                   kPrimaryFile)
            .Items(kOpenReport, FilePairLayout<TIni::TOpenReport, kOpenReportNames>, kPrimaryFile)
            .ListBeforeChildren();
    return sLayout;
}

const TFamilyLayout& OneColorSetLayout() {
    using namespace texts::ini;
    using T = TIni::TOneColorSet;
    static const TFamilyLayout sLayout =
        TLayoutOf<T>("TOneColorSet")
            .Property(kColorSetName, &T::pColorSetName)
            .Property(kFirstColor, &T::pFirstColor)
            .Property(kFirstColorCustom, &T::pFirstColorCustom)
            .Property(kFirstFontStyles, &T::pFirstFontStyles)
            .Property(kFirstFontStylesCustom, &T::pFirstFontStylesCustom)
            .Property(kUseCustomSecondaryColor, &T::pUseCustomSecondaryColor)
            .Property(kSecondColor, &T::pSecondColor)
            .Property(kSecondColorCustom, &T::pSecondColorCustom)
            .Property(kUseCustomSecondaryStyles, &T::pUseCustomSecondaryStyles)
            .Property(kSecondFontStyles, &T::pSecondFontStyles)
            .Property(kSecondFontStylesCustom, &T::pSecondFontStylesCustom);
    return sLayout;
}

const TFamilyLayout& ColorSetListLayout() {
    using namespace texts::ini;
    // The colour classes nest four deep: the scheme list holds schemes, a scheme has one colour
    // set list as a child, and that list holds the colour sets. None of these steps passes
    // kPrimaryFile, in contrast to the file lists above.
    static const TFamilyLayout sLayout =
        TLayoutOf<TIni::TColorSetList>("TColorSetList").Items(kOneColorSet, OneColorSetLayout);
    return sLayout;
}

const TFamilyLayout& OneColorSchemeLayout() {
    using namespace texts::ini;
    using T = TIni::TOneColorScheme;
    static const TFamilyLayout sLayout = TLayoutOf<T>("TOneColorScheme")
                                             .Property(kName, &T::pName)
                                             .Property(kNotes, &T::pNotes)
                                             .Property(kBackgroundColor, &T::pBackgroundColor)
                                             .Property(kActiveTabColor, &T::pActiveTabColor)
                                             .Child(kColorSetList, &T::pColorSetList, ColorSetListLayout);
    return sLayout;
}

const TFamilyLayout& ColorSchemeListLayout() {
    using namespace texts::ini;
    using T = TIni::TColorSchemeList;
    static const TFamilyLayout sLayout =
        TLayoutOf<T>("TColorSchemeList")
            .Property(kDefaultIndex, &T::pDefaultIndex)
            .Property(kBackgroundCustomColors, &T::pBackgroundCustomColors)
            .Items(kOneColorScheme, OneColorSchemeLayout);
    return sLayout;
}

} // namespace

const TFamilyLayout& KTreeIniLayout() {
    using namespace texts::ini;
    using T = TKTreeIni;
    // The second argument, kKTreeIni, is given for the root alone; the other classes get their
    // element name from the Child or Items call of their owner. The sections stand in the same
    // order as in the TKTreeIni constructor. A new section needs a line here, and also one in that
    // constructor, the destructor, mSetClassReferences and mClone.
    static const TFamilyLayout sLayout =
        TLayoutOf<T>("TKTreeIni", kKTreeIni)
            .Property(kIsANewlyCreatedIniObject, &T::pIsANewlyCreatedIniObject)
            .Child(kVersionInformation, &T::pVersionInformation, VersionInformationLayout,
                   kPrimaryFile)
            .Child(kVisual_Parameters, &T::pVisual_Parameters, Visual_ParametersLayout,
                   kPrimaryFile)
            .Child(kImageFormLocation, &T::pImageFormLocation, ImageFormLocationLayout,
                   kPrimaryFile)
            .Child(kUsageInformation, &T::pUsageInformation, UsageInformationLayout, kPrimaryFile)
            .Child(kCustomPaths, &T::pCustomPaths, CustomPathsLayout)
            .Child(kOpenFileList, &T::pOpenFileList, OpenFileListLayout, kPrimaryFile)
            .Child(kOutlineHistoryList, &T::pOutlineHistoryList,
                   HistoryListLayout<TIni::TOutlineHistoryList, kOutlineHistoryListNames>,
                   kPrimaryFile)
            .Child(kOpenReportList, &T::pOpenReportList, OpenReportListLayout, kPrimaryFile)
            .Child(kReportHistoryList, &T::pReportHistoryList,
                   HistoryListLayout<TIni::TReportHistoryList, kReportHistoryListNames>,
                   kPrimaryFile)
            .Child(kColorSchemeList, &T::pColorSchemeList, ColorSchemeListLayout);
    return sLayout;
}

} // namespace quill
