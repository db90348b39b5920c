/*
 * Describes how a report's object tree maps to named elements and attributes, and loads a report
 * by that description. QOReportLayout is the root; its Child calls lead to the version, the field
 * list and the five lists of level sets, whose layouts lead on through sets to single levels. The
 * save and load families are both instantiated with QOReportLayout, so one description governs
 * both directions. After a load, mXMLQuickLoad removes meaningless layout entries from the
 * report's harness list before handing it over.
 */
#include "reports/report_files.h"

#include "reports/report_texts.h"

namespace quill {

namespace {

using namespace report_parts;

// The layout is a function static, built on the first call and shared afterwards. Reaching layouts
// through functions also avoids depending on the order in which global objects are initialized.
const TFamilyLayout& RVersionLayout() {
    using namespace texts;
    static const TFamilyLayout sLayout = TLayoutOf<TRVersion>("TRVersion")
                                             .Property(kRMajorVersion, &TRVersion::pRMajorVersion)
                                             .Property(kRMinorVersion, &TRVersion::pRMinorVersion)
                                             .Property(kRReleaseNumber, &TRVersion::pRReleaseNumber)
                                             .Property(kRBuildNumber, &TRVersion::pRBuildNumber)
                                             .ViewStateLast();
    return sLayout;
}

// A name is paired with a member by hand, and nothing checks that they belong together. If
// kLabelColor were paired with pValueColor and the reverse, a save and load here would still agree
// with each other, but existing files would come back with the two colors exchanged.
const TFamilyLayout& OneFieldLayout() {
    using namespace texts;
    using F = TOneField;
    // A property added to TOneField takes part in saving and loading through this chain, so it
    // needs a line here as well as its member and its name constant.
    static const TFamilyLayout sLayout =
        TLayoutOf<F>("TOneField")
            .Property(kName, &F::pName)
            .Property(kActive, &F::pActive)
            .Property(kIsARichEditField, &F::pIsARichEditField)
            .Property(kLabelString, &F::pLabelString)
            .Property(kShowLabel, &F::pShowLabel)
            .Property(kPlaceValueOnLineBelowLabel, &F::pPlaceValueOnLineBelowLabel)
            .Property(kBlankLineAboveField, &F::pBlankLineAboveField)
            .Property(kBlankLineBelowField, &F::pBlankLineBelowField)
            .Property(kHideIfFieldIsEmpty, &F::pHideIfFieldIsEmpty)
            .Property(kPrimaryIndent, &F::pPrimaryIndent)
            .Property(kSecondaryIndent, &F::pSecondaryIndent)
            .Property(kParagraphIndent, &F::pParagraphIndent)
            .Property(kLabelFontAttributesIsCustom, &F::pLabelFontAttributesIsCustom)
            .Property(kValueFontAttributesIsCustom, &F::pValueFontAttributesIsCustom)
            .Property(kLabelColor, &F::pLabelColor)
            .Property(kValueColor, &F::pValueColor)
            .Property(kLabelSize, &F::pLabelSize)
            .Property(kValueSize, &F::pValueSize)
            .Property(kLabelFontStyles, &F::pLabelFontStyles)
            .Property(kValueFontStyles, &F::pValueFontStyles)
            .Property(kLabelFontName, &F::pLabelFontName)
            .Property(kValueFontName, &F::pValueFontName)
            .ViewStateLast();
    return sLayout;
}

const TFamilyLayout& FieldListLayout() {
    // The list has no attributes of its own, only items. OneFieldLayout is passed as a function,
    // not as the result of a call.
    static const TFamilyLayout sLayout =
        TLayoutOf<TFieldList>("TFieldList").Items(texts::kOneField, OneFieldLayout);
    return sLayout;
}

// A level: its two attributes.
template <class L, class P1, class P2>
TFamilyLayout LevelLayout(const char* yClass, const char* yFirst, TOwned<P1> L::*yFirstMember,
                          const char* ySecond, TOwned<P2> L::*ySecondMember) {
    // The class is deduced from both member pointers, so naming members of two different classes
    // doesn't compile. The two property types are deduced separately, which lets one helper serve
    // a prefix with its surround mode as well as a color with its default flag.
    return TLayoutOf<L>(yClass).Property(yFirst, yFirstMember).Property(ySecond, ySecondMember).ViewStateLast();
}

// A set: "Name", "CustomOrderedSet", then its levels.
template <class S>
TFamilyLayout SetLayout(const char* yClass, const char* yLevelElement, TLayoutRef yLevelLayout) {
    // No parameter mentions S, so callers must spell it out. The class given has to offer pName
    // and pCustomOrderedSet, which is what lets the five kinds of set share this helper.
    return TLayoutOf<S>(yClass)
        .Property(texts::kName, &S::pName)
        .Property(texts::kCustomOrderedSet, &S::pCustomOrderedSet)
        .ViewStateLast()
        .Items(yLevelElement, yLevelLayout);
}

// M can't be deduced either and is named by the caller. Unlike a set, a list is described by its
// items alone.
template <class M> TFamilyLayout ListLayout(const char* yClass, const char* ySetElement, TLayoutRef ySetLayout) {
    return TLayoutOf<M>(yClass).Items(ySetElement, ySetLayout);
}

// Defines a layout function with its own static, the same shape as the handwritten ones above. The
// uses below run from the inside out, levels first, then sets, then lists, because each one names
// a function that must already be defined.
#define QUILL_LAYOUT(Function, ...)                                                          \
    const TFamilyLayout& Function() {                                                        \
        static const TFamilyLayout sLayout = __VA_ARGS__;                                    \
        return sLayout;                                                                      \
    }

// The prefix level is the odd one out: its second attribute is the surround mode, while the other
// four kinds have a UseDefault flag there. This is why the export builder has no default case when
// it reads prefixes.
QUILL_LAYOUT(OneLevelPrefixLayout, LevelLayout("TOneLevelPrefix", texts::kPrefix, &TOneLevelPrefix::pPrefix,
                                               texts::kPrefixSurroundMode, &TOneLevelPrefix::pPrefixSurroundMode))
QUILL_LAYOUT(OneLevelColorLayout, LevelLayout("TOneLevelColor", texts::kTheColor, &TOneLevelColor::pTheColor,
                                              texts::kUseDefault, &TOneLevelColor::pUseDefault))
QUILL_LAYOUT(StylesLayout, LevelLayout("TStyles", texts::kFontStyles, &TStyles::pFontStyles,
                                       texts::kUseDefault, &TStyles::pUseDefault))
QUILL_LAYOUT(OneLevelPercentSizeLayout,
             LevelLayout("TOneLevelPercentSize", texts::kPercentSize, &TOneLevelPercentSize::pPercentSize,
                         texts::kUseDefault, &TOneLevelPercentSize::pUseDefault))
QUILL_LAYOUT(OneLevelFontNameLayout,
             LevelLayout("TOneLevelFontName", texts::kTheFontName, &TOneLevelFontName::pTheFontName,
                         texts::kUseDefault, &TOneLevelFontName::pUseDefault))

QUILL_LAYOUT(PrefixSetLayout, SetLayout<TOneLevePrefixOrderedSet>("TOneLevePrefixOrderedSet",
                                                                   texts::kOneLevelPrefix, OneLevelPrefixLayout))
QUILL_LAYOUT(ColorSetLayout, SetLayout<TOneLevelColorOrderSet>("TOneLevelColorOrderSet", texts::kOneLevelColor,
                                                                OneLevelColorLayout))
QUILL_LAYOUT(StylesSetLayout,
             SetLayout<TOneLevelStylesOrderedSet>("TOneLevelStylesOrderedSet", texts::kStyles, StylesLayout))
QUILL_LAYOUT(PercentSizeSetLayout,
             SetLayout<TOneLevelPercentSizeOrderedSet>("TOneLevelPercentSizeOrderedSet",
                                                       texts::kOneLevelPercentSize, OneLevelPercentSizeLayout))
QUILL_LAYOUT(FontNameSetLayout, SetLayout<TLevelFontNameSet>("TLevelFontNameSet", texts::kOneLevelFontName,
                                                              OneLevelFontNameLayout))

QUILL_LAYOUT(LevelPrefixListLayout,
             ListLayout<TLevelPrefixList>("TLevelPrefixList", texts::kOneLevePrefixOrderedSet, PrefixSetLayout))
QUILL_LAYOUT(LevelColorListLayout,
             ListLayout<TLevelColorList>("TLevelColorList", texts::kOneLevelColorOrderSet, ColorSetLayout))
QUILL_LAYOUT(LevelStylesListLayout, ListLayout<TLevelStylesList>("TLevelStylesList",
                                                                 texts::kOneLevelStylesOrderedSet, StylesSetLayout))
QUILL_LAYOUT(LevelPercentSizeListLayout,
             ListLayout<TLevelPercentSizeList>("TLevelPercentSizeList", texts::kOneLevelPercentSizeOrderedSet,
                                               PercentSizeSetLayout))
QUILL_LAYOUT(LevelFontNameListLayout,
             ListLayout<TLevelFontNameList>("TLevelFontNameList", texts::kLevelFontNameSet, FontNameSetLayout))
#undef QUILL_LAYOUT

// Written by earlier releases on every report; means nothing.
bool IsUnsetLayout(const TOneHarnessExportItem& yItem) {
    // Both tests must hold. The name may differ in case, but the value may not; simplified() trims
    // it and collapses runs of whitespace first, so "  left  -1 -1 -1   -1 " matches while "left 0
    // -1 -1 -1" is kept.
    return yItem.pName.startsWith(QLatin1String("TPOI--"), Qt::CaseInsensitive) &&
           yItem.pValue.simplified() == QLatin1String("left -1 -1 -1 -1");
}

// Works on the list of the object it is given and does not descend into children. The entries
// worth keeping are collected in a second list, in their old order, and assigned back at the end,
// so no index shifts during the loop. An object without a list is left as it is.
void DropUnsetLayout(TEX_Foundation* yObject) {
    THarnessExportList* list = yObject->pHarnessExportList();
    if (!list) return;
    THarnessExportList kept;
    for (int i = 0; i < list->Count(); ++i)
        if (!IsUnsetLayout(list->Items(i))) kept.Add(list->Items(i));
    *list = kept;
}

} // namespace

// The only layout here that passes an element name to TLayoutOf itself: as the root it has no
// parent whose Child or Items call could name it.
const TFamilyLayout& QOReportLayout() {
    using namespace texts;
    using R = TQOReport;
    // The chosen sets, such as pLevelColor, are properties of the report, while the sets they
    // point to belong to the child lists at the end of the chain. IndexOfTabControl is the one
    // property marked kSecondaryFile; without the mark, the tab position would no longer be kept
    // apart from what defines the report.
    static const TFamilyLayout sLayout =
        TLayoutOf<R>("TQOReport", kQOReport)
            .Property(kQOReportName, &R::pQOReportName)
            .Property(kQORNotes, &R::pQORNotes)
            .Property(kReportFontSize, &R::pReportFontSize)
            .Property(kReportFontName, &R::pReportFontName)
            .Property(kReportFontColor, &R::pReportFontColor)
            .Property(kReportFontStyles, &R::pReportFontStyles)
            .Property(kNodeFilter, &R::pNodeFilter)
            .Property(kNodeActiveInactiveFilter, &R::pNodeActiveInactiveFilter)
            .Property(kNodeFieldExport, &R::pNodeFieldExport)
            .Property(kUseTitleMode, &R::pUseTitleMode)
            .Property(kNodeIndent, &R::pNodeIndent)
            .Property(kNodeLeftIndent, &R::pNodeLeftIndent)
            .Property(kPrefixMode, &R::pPrefixMode)
            .Property(kPrefixTextDivider, &R::pPrefixTextDivider)
            .Property(kUseTreeViewColors, &R::pUseTreeViewColors)
            .Property(kUseTreeViewStyles, &R::pUseTreeViewStyles)
            .Property(kBlankLineAboveNode, &R::pBlankLineAboveNode)
            .Property(kBlankLineBelowNode, &R::pBlankLineBelowNode)
            .Property(kLevelPrefix, &R::pLevelPrefix)
            .Property(kLevelColor, &R::pLevelColor)
            .Property(kLevelColorPrefix, &R::pLevelColorPrefix)
            .Property(kLevelColorFirst, &R::pLevelColorFirst)
            .Property(kLevelColorSecond, &R::pLevelColorSecond)
            .Property(kLevelFontStyles, &R::pLevelFontStyles)
            .Property(kLevelFontStylesPrefix, &R::pLevelFontStylesPrefix)
            .Property(kLevelFontStylesFirst, &R::pLevelFontStylesFirst)
            .Property(kLevelFontStylesSecond, &R::pLevelFontStylesSecond)
            .Property(kLevelPercentSize, &R::pLevelPercentSize)
            .Property(kLevelPercentSizePrefix, &R::pLevelPercentSizePrefix)
            .Property(kLevelPercentSizeFirst, &R::pLevelPercentSizeFirst)
            .Property(kLevelPercentSizeSecond, &R::pLevelPercentSizeSecond)
            .Property(kLevelFontName, &R::pLevelFontName)
            .Property(kLevelFontNamePrefix, &R::pLevelFontNamePrefix)
            .Property(kLevelFontNameFirst, &R::pLevelFontNameFirst)
            .Property(kLevelFontNameSecond, &R::pLevelFontNameSecond)
            .Property(kNodeLevelMode, &R::pNodeLevelMode)
            .Property(kIndexOfTabControl, &R::pIndexOfTabControl, kSecondaryFile)
            .Child(kRVersion, &R::pRVersion, RVersionLayout)
            .Child(kFieldList, &R::pFieldList, FieldListLayout)
            .Child(kLevelPrefixList, &R::pLevelPrefixList, LevelPrefixListLayout)
            .Child(kLevelColorList, &R::pLevelColorList, LevelColorListLayout)
            .Child(kLevelStylesList, &R::pLevelStylesList, LevelStylesListLayout)
            .Child(kLevelPercentSizeList, &R::pLevelPercentSizeList, LevelPercentSizeListLayout)
            .Child(kLevelFontNameList, &R::pLevelFontNameList, LevelFontNameListLayout);
    return sLayout;
}

// Adds a cleanup step to the inherited mXMLQuickLoadDocument. Code that calls the inherited method
// directly gets the report with the meaningless entries still in it.
std::unique_ptr<TQOReport> TQOReport_Load::mXMLQuickLoad(const QString& yExportFileNamePrimary,
                                                         const QString& yExportFileNameSecondary,
                                                         bool yUseReadyFlag, QString* wError) {
    // The file names, the ready flag and wError go through unchanged, so an error text comes from
    // the inherited loader and nothing is added to it here.
    std::unique_ptr<TQOReport> report =
        mXMLQuickLoadDocument(yExportFileNamePrimary, yExportFileNameSecondary, yUseReadyFlag, wError);
    // Must come before the cleanup, which dereferences the report without a test of its own.
    if (!report) return nullptr;
    // Changes only the report in memory; the files just read are not rewritten by this call.
    DropUnsetLayout(report.get());
    return report;
}

} // namespace quill
