/*
 * Flattens the active report's settings into one parameter object for an export and converts style
 * sets between the report's type and the font's. mBuildExportParameters takes the default font
 * from pReportFont, passes style sets through mReportStylesToFontStyles, and walks the chosen
 * level sets with FillFrom, which can write a missing choice back into the report. Formatting
 * lists are built by four local lambdas, and the node level mode decides which chosen set they
 * read.
 */
#include "reports/report_display_list.h"

#include "reports/report_texts.h"

namespace quill {

namespace {

using namespace report_parts;

// Reads the levels of the chosen set; an empty choice takes the list's first set
// (assigned through the pointer, so the report changes).
template <class List, class Pointer, class Read> void FillFrom(Pointer* yPointer, List* yList, Read&& yRead) {
    // With no choice and an empty list the pointer stays null, so the test below returns and the
    // caller's export list stays empty.
    if (!yPointer->pValue() && yList->Count() > 0) yPointer->set_pValue(yList->GetpItem(0));
    auto* set = yPointer->pValue();
    if (!set) return;
    for (int i = 0; i < set->Count(); ++i) yRead(set->GetpItem(i));
}

} // namespace

// A kept font wins as a whole, never mixed with the report's attributes. With neither a kept font
// nor an active report the result is a plain TReportFont: color 0, size 10.
TReportFont TQORReportDisplayListCore::pReportFont() const {
    if (FpReportFont || !FpActiveReport) return FpReportFont.value_or(TReportFont{});
    const TQOReport& r = *FpActiveReport;
    return {r.pReportFontName->pValue(), r.pReportFontColor->pValue(), r.pReportFontSize->pValue(),
            mReportStylesToFontStyles(r.pReportFontStyles->pValue())};
}

// Bits are copied by position, not by name, so both set types must give a style the same bit. The
// mask drops bits the target set doesn't know.
TFontStyles TQORReportDisplayListCore::mReportStylesToFontStyles(TQOFontStyles::TSetOf ySetOfTReportStyles) {
    return TFontStyles::FromBits(ySetOfTReportStyles.Bits() & kAllFontStyles.Bits());
}

TQOFontStyles::TSetOf TQORReportDisplayListCore::mFontStylesToReportStyles(TFontStyles yFontSyles) {
    return TQOFontStyles::TSetOf::FromBits(yFontSyles.Bits() & TQOFontStyles::kAll.Bits());
}

// yFieldList must not be null. The result is the list's own item, not a copy, so a change made
// through it changes the report.
TQOReport::TFieldList::TOneField* TQORReportDisplayListCore::mFindOneField(const TQOReport::TFieldList* yFieldList,
                                                                        const QString& ySearchName) {
    for (int i = 0; i < yFieldList->Count(); ++i)
        if (yFieldList->GetpItem(i)->pName->pValue() == ySearchName) return yFieldList->GetpItem(i);
    return nullptr;
}

// The const covers only the pointer kept here, not the report behind it, which is why FillFrom can
// still assign chosen sets.
std::unique_ptr<TExportParameters> TQORReportDisplayListCore::mBuildExportParameters(double yZoomFactor) const {
    TQOReport* r = FpActiveReport;
    if (!r) return nullptr;
    auto p = std::make_unique<TExportParameters>();
    p->set_pZoomFactor(yZoomFactor);
    const TReportFont font = pReportFont();
    p->set_pDefaultFontName(font.fName);
    p->set_pDefaultFontColor(font.fColor);
    p->set_pDefaultFontSize(font.fSize);
    p->set_pDefaultFontStyles(font.fStyles);
    p->set_pNodeIndent(r->pNodeIndent->pValue());
    p->set_pNodeLeftIndent(r->pNodeLeftIndent->pValue());
    // Has to be in place before the field loop at the end, which adds to it through p.
    p->set_pFieldDisplayDataList(std::make_unique<TFieldDisplayDataList>());
    // These casts carry the number across, so the export enumerations must keep the member order
    // of the report's: DotChain, for example, arrives as 2.
    p->set_pKQPrefixMode(TKQPrefixMode(r->pPrefixMode->pValue()));
    p->set_pKQTitleMode(TKQTitleMode(r->pUseTitleMode->pValue()));
    p->set_pExportNodeFilter(TKQExportNodeFilter(r->pNodeFilter->pValue()));
    p->set_pExportExcludeInactiveChildNodesFilter(r->pNodeActiveInactiveFilter->pValue());
    p->set_pTextOfDivider(TFieldDisplayData::mNormalizeTabsInLabel(r->pPrefixTextDivider->pValue()));
    p->set_pBlankLineAbove(r->pBlankLineAboveNode->pValue());
    p->set_pBlankLineBelow(r->pBlankLineBelowNode->pValue());

    // Prefix levels are read whatever the node level mode is; only colors, styles, sizes and font
    // names depend on it.
    auto prefixes = std::make_unique<TPrefixList>();
    FillFrom(r->pLevelPrefix(), r->pLevelPrefixList(), [&](TOneLevelPrefix* yLevel) {
        prefixes->Add(std::make_unique<TNodePrefixData>(yLevel->pPrefix->pValue(),
                                                        TSurroundMode(yLevel->pPrefixSurroundMode->pValue())));
    });
    p->set_pPrefixList(std::move(prefixes));

    const bool colorsFromTree = r->pUseTreeViewColors->pValue();
    const bool stylesFromTree = r->pUseTreeViewStyles->pValue();
    const TQONodeLevelFormattingMode mode = r->pNodeLevelMode->pValue();
    // One list of each kind from a chosen set (empty in fmNone).
    auto colors = [&](auto* yPointer) {
        // In fmNone the list is still created, so the parameters get an empty list instead of
        // null, and the report's unset choices of this kind stay unset.
        auto list = std::make_unique<TNodePrefixColorList>(colorsFromTree);
        if (mode != fmNone)
            FillFrom(yPointer, r->pLevelColorList(), [&](TOneLevelColor* yLevel) {
                list->Add(yLevel->pUseDefault->pValue() ? clDefault : yLevel->pTheColor->pValue());
            });
        return list;
    };
    auto styles = [&](auto* yPointer) {
        auto list = std::make_unique<TNodePrefixStyleList>(stylesFromTree);
        if (mode != fmNone)
            FillFrom(yPointer, r->pLevelStylesList(), [&](TStyles* yLevel) {
                // The full style set marks "default" here, as clDefault does for colors; the
                // styles stored in such a level are ignored.
                list->Add(yLevel->pUseDefault->pValue() ? kAllFontStyles
                                                        : mReportStylesToFontStyles(yLevel->pFontStyles->pValue()));
            });
        return list;
    };
    auto sizes = [&](auto* yPointer) {
        auto list = std::make_unique<TNodePrefixSizeList>();
        if (mode != fmNone)
            FillFrom(yPointer, r->pLevelPercentSizeList(), [&](TOneLevelPercentSize* yLevel) {
                // A level that stores 150 but is marked default adds 100.
                list->Add(yLevel->pUseDefault->pValue() ? 100 : yLevel->pPercentSize->pValue());
            });
        return list;
    };
    auto names = [&](auto* yPointer) {
        auto list = std::make_unique<TNodePrefixFontNameList>();
        if (mode != fmNone)
            FillFrom(yPointer, r->pLevelFontNameList(), [&](TOneLevelFontName* yLevel) {
                list->Add(yLevel->pUseDefault->pValue() ? QString() : yLevel->pTheFontName->pValue());
            });
        return list;
    };
    // Also true in fmNone, where the pointer picked is never read. In fmSimple one chosen set
    // feeds the prefix, first and second lists alike; in fmAdvanced each of the three has its own
    // chosen set.
    const bool simple = mode != fmAdvanced;
    p->set_pNodePrefixColorList(colors(simple ? r->pLevelColor() : r->pLevelColorPrefix()));
    p->set_pNodeTextColorList(colors(simple ? r->pLevelColor() : r->pLevelColorFirst()));
    p->set_pNodeTextSecondColorList(colors(simple ? r->pLevelColor() : r->pLevelColorSecond()));
    p->set_pNodePrefixStylesList(styles(simple ? r->pLevelFontStyles() : r->pLevelFontStylesPrefix()));
    p->set_pNodeTextStylesList(styles(simple ? r->pLevelFontStyles() : r->pLevelFontStylesFirst()));
    p->set_pNodeTextSecondStylesList(styles(simple ? r->pLevelFontStyles() : r->pLevelFontStylesSecond()));
    p->set_pNodePrefixSizeList(sizes(simple ? r->pLevelPercentSize() : r->pLevelPercentSizePrefix()));
    p->set_pNodeTextSizeList(sizes(simple ? r->pLevelPercentSize() : r->pLevelPercentSizeFirst()));
    p->set_pNodeTextSecondSizeList(sizes(simple ? r->pLevelPercentSize() : r->pLevelPercentSizeSecond()));
    p->set_pNodePrefixFontNameList(names(simple ? r->pLevelFontName() : r->pLevelFontNamePrefix()));
    p->set_pNodeTextFontNameList(names(simple ? r->pLevelFontName() : r->pLevelFontNameFirst()));
    p->set_pNodeTextSecondFontNameList(names(simple ? r->pLevelFontName() : r->pLevelFontNameSecond()));

    p->set_pKQNodeAndOrFieldMode(TKQNodeAndOrFieldMode(r->pNodeFieldExport->pValue()));
    for (int i = 0; i < r->pFieldList->Count(); ++i) {
        const TOneField* f = r->pFieldList->GetpItem(i);
        // Skipping shifts positions: with fields 0 and 2 active, they become entries 0 and 1 of
        // the export list.
        if (!f->pActive->pValue()) continue;
        // Label and value are switched separately. With a flag off, the stored attributes of that
        // half are passed over for the default markers: clDefault, the full style set, size -1 and
        // an empty font name.
        const bool label = f->pLabelFontAttributesIsCustom->pValue();
        const bool value = f->pValueFontAttributesIsCustom->pValue();
        // The arguments are matched by position and neighbors often share a type, so a swapped
        // label and value pair would still compile.
        p->pFieldDisplayDataList()->Add(std::make_unique<TFieldDisplayData>(
            f->pName->pValue(), f->pShowLabel->pValue(), f->pPlaceValueOnLineBelowLabel->pValue(),
            f->pLabelString->pValue(), label ? f->pLabelColor->pValue() : clDefault,
            value ? f->pValueColor->pValue() : clDefault,
            label ? mReportStylesToFontStyles(f->pLabelFontStyles->pValue()) : kAllFontStyles,
            value ? mReportStylesToFontStyles(f->pValueFontStyles->pValue()) : kAllFontStyles,
            label ? f->pLabelSize->pValue() : -1, value ? f->pValueSize->pValue() : -1,
            label ? f->pLabelFontName->pValue() : QString(), value ? f->pValueFontName->pValue() : QString(),
            f->pPrimaryIndent->pValue(), f->pSecondaryIndent->pValue(), f->pParagraphIndent->pValue(),
            f->pBlankLineAboveField->pValue(), f->pBlankLineBelowField->pValue(),
            f->pHideIfFieldIsEmpty->pValue()));
    }
    return p;
}

} // namespace quill
