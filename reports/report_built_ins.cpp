// The built-in level sets and the seven standard fields that complete a report.

#include "reports/report_display_list.h"
#include "reports/report_texts.h"

#include <initializer_list>

namespace quill {

namespace {

using namespace report_parts;
using TPrefix = TQORePrefixes::TEnum;
using S = TQOFontStyles;

// fLevels owns nothing: it refers to an array that lives as long as the tables below because they
// are constants at namespace scope. A copy of a set must not outlive the set it came from.
template <class V> struct TBuiltInSet {
    const char* fName;
    std::initializer_list<V> fLevels;
};

struct TPrefixLevel {
    TPrefix fPrefix;
    TQORPrefixSurroundMode fSurround;
};
// A level's value; fDefault marks the one "use the default" level of a first set.
template <class V> struct TValueLevel {
    // Two levels may hold the same value and differ only in fDefault: colour 0 is the default in
    // "Default color" and real black in "All Black". Rows that leave the flag out get false.
    V fValue;
    bool fDefault = false;
};

// BuildSets makes the first row the chosen set of an empty list, so the order of the rows matters
// here and in the four tables below: another first row would change what a report without sets
// starts with.
const TBuiltInSet<TPrefixLevel> kPrefixSets[] = {
    {"Only Numbers 1. 2. 4. 1. ...", {{TPrefix::ArabicNumbers, psPeriod}}},
    {"MLA Outline I. A. 1. a. (1) (a) + bullets ...",
     {{TPrefix::RomanNumeralsUpperCase, psPeriod},
      {TPrefix::Capitals, psPeriod},
      {TPrefix::ArabicNumbers, psPeriod},
      {TPrefix::SmallLetters, psPeriod},
      {TPrefix::ArabicNumbers, psParentheses},
      {TPrefix::SmallLetters, psParentheses},
      {TPrefix::BulletNormal, psNothing}}},
    {"8 Levels: I. A. 1. a. i. a) 1) + bullets ...",
     {{TPrefix::RomanNumeralsUpperCase, psPeriod},
      {TPrefix::Capitals, psPeriod},
      {TPrefix::ArabicNumbers, psPeriod},
      {TPrefix::SmallLetters, psPeriod},
      {TPrefix::RomanNumeralsLowerCase, psPeriod},
      {TPrefix::SmallLetters, psParenthesis},
      {TPrefix::ArabicNumbers, psParenthesis},
      {TPrefix::BulletNormal, psNothing}}},
    {"All Bullets",
     {{TPrefix::BulletNormal, psNothing},
      {TPrefix::BulletWhite, psNothing},
      {TPrefix::BulletFisheye, psNothing},
      {TPrefix::BulletSquareWhite, psNothing},
      {TPrefix::BulletNormal, psNothing}}},
};

using TC = TValueLevel<qint32>;
// The lowest byte is red and the highest blue, as the set names bear out: 0x0000FF is red,
// 0x800000 navy, 0x0080FF orange.
const TBuiltInSet<TC> kColorSets[] = {
    {"Default color", {{0, true}}},
    {"Variety 1:  red green navy orange pink black",
     {{0x0000FF}, {0x004000}, {0x800000}, {0x0080FF}, {0x8000FF}, {0x000000}}},
    {"Variety 2:  navy maroon green purple black", {{0x800000}, {0x000080}, {0x004000}, {0x800040}, {0x000000}}},
    {"Variety 3:  orange blue pink green olive black",
     {{0x0080FF}, {0xFF0000}, {0x8000FF}, {0x008000}, {0x008080}, {0x000000}}},
    {"Variety 4:  Bright to Dark - red green blue ... black",
     {{0x0000FF}, {0x008000}, {0xFF0000}, {0x000080}, {0x800000}, {0x004000}, {0x000000}}},
    {"Variety 5:  Hues of Blue", {{0x800000}, {0xFF0000}, {0xFF8000}}},
    {"Variety 6:  Hues of Red", {{0x0000FF}, {0x404080}, {0x000080}, {0x000040}}},
    {"Variety 7:  Hues of Green", {{0x004000}, {0x008000}, {0x00FF00}}},
    {"All Black", {{0x000000}}},
    {"All Navy Blue", {{0x800000}}},
    {"All Maroon", {{0x000080}}},
    {"All Green", {{0x004000}}},
};

using TF = TValueLevel<const char*>;
const TBuiltInSet<TF> kFontNameSets[] = {
    {"Default Font", {{"default font", true}}},
    {"Variety 1", {{"Impact"}, {"Times New Roman"}, {"Tahoma"}}},
    {"Variety 2", {{"Courier New"}, {"Times New Roman"}, {"Arial"}}},
    {"Variety 3", {{"Verdana"}, {"Lucida Console"}, {"Trebuchet MS"}}},
    {"Tahoma", {{"Tahoma"}}},
};

using TS = TValueLevel<S::TSetOf>;
const S::TSetOf kNone{}, kB{S::ofsBold}, kI{S::ofsItalic}, kU{S::ofsUnderline};
// An empty style set marked as default leaves the styles to the default; the same set without the
// mark, as in "All Normal", asks for plain text.
const TBuiltInSet<TS> kStyleSets[] = {
    {"Default Font Styles", {{kNone, true}}},
    {"Variety 1:  bold underline italic normal", {{kB}, {kU}, {kI}, {kNone}}},
    {"Variety 2:  bold & underline, bold, underline ...", {{kB + kU}, {kB}, {kB}, {kU}, {kNone}}},
    {"Variety 3:  bold italic underline normal", {{kB}, {kI}, {kU}, {kNone}}},
    {"All Normal", {{kNone}}},
    {"All Bold", {{kB}}},
    {"All Italic", {{kI}}},
    {"All Underline", {{kU}}},
    {"All Bold and Underline", {{kB + kU}}},
    {"All Bold and Italic", {{kB + kI}}},
    {"All Italic and Underline", {{kI + kU}}},
    {"All Bold, Italic, and Underline", {{kB + kI + kU}}},
};

using TP = TValueLevel<qint32>;
// Percentages of the default size, all within kLevelPercentRange, so a clamp to that range leaves
// them as they are.
const TBuiltInSet<TP> kSizeSets[] = {
    {"Default size", {{100, true}}},
    {"Much larger to normal: 300 210 160 130 100", {{300}, {210}, {160}, {130}, {100}}},
    {"Much larger to normal: 300 300 210 160 130 100", {{300}, {300}, {210}, {160}, {130}, {100}}},
    {"Larger to normal: 200 167 125 100", {{200}, {167}, {125}, {100}}},
    {"Larger to normal: 200 200 167 125 100", {{200}, {200}, {167}, {125}, {100}}},
    {"200% of normal", {{200}}},
    {"150% of normal", {{150}}},
    {"125% of normal", {{125}}},
    {"80% of normal", {{80}}},
    {"75% of normal", {{75}}},
    {"67% of normal", {{67}}},
    {"50% of normal", {{50}}},
};

// Fills an empty list with its built-in sets (yLevel sets one level's values), then points
// the chosen sets of that kind at the first.
template <class List, class V, std::size_t N, class Level, class... Pointer>
void BuildSets(List* yList, const TBuiltInSet<V> (&ySets)[N], Level&& yLevel, Pointer*... yPointers) {
    // A list that holds even one set is left alone together with its pointers, which keeps the
    // choices of an existing report and makes a second call change nothing.
    if (yList->Count() > 0) return;
    // The sets have to be in the list before the pointers can be aimed at item 0; the fold after
    // the loop runs over however many pointers the caller passed.
    for (const auto& builtIn : ySets) {
        auto* set = yList->mAddItem();
        set->pName->set_pValue(QString::fromUtf8(builtIn.fName));
        for (const V& value : builtIn.fLevels) yLevel(set->mAddItem(), value);
    }
    (yPointers->set_pValue(yList->GetpItem(0)), ...);
}

// Serves colours, font names, styles and sizes alike by converting to the member's own TValue. The
// value is stored even when the default flag is set, so a default size level still holds 100.
template <class L, class V> void SetValueLevel(L* yLevel, TOwned<V>& vValue, const auto& yBuiltIn) {
    vValue->set_pValue(typename V::TValue(yBuiltIn.fValue)); // a font name from its UTF-8 text
    yLevel->pUseDefault->set_pValue(yBuiltIn.fDefault);
}

struct TStandardField {
    const char* fName;
    bool fActive;
    bool fRich;
    const char* fLabel;
};
// The names are the keys mInitializeTheFieldsAsNecessary searches by, so renaming one adds a
// second field to a report that holds the old name. The doubled backslash stores a backslash and
// the letter t, the escape that mNormalizeTabsInLabel turns into a tab. Both title fields start
// inactive, the other five active.
const TStandardField kStandardFields[] = {
    {"qRootTitleEdit", false, false, "Outline Title:\\t"},
    {"qOutlineNotesRichEdit", true, true, "Outline Notes:\\t"},
    {"qOutlineNodeTitleEdit", false, false, "Title:\\t"},
    {"qOutlineNodeExternalReferenceEdit", true, false, "Reference:\\t"},
    {"qOutlineNodeKeyWordsEdit", true, false, "Key Words:\\t"},
    {"qOutlineNodeSummaryMemo", true, false, "Summary:\\t"},
    {"qOutlineNodeNotesRichEdit", true, true, "Notes:\\t"},
};

} // namespace

// Each of the five calls checks its own list, so a report with prefix sets but no colour sets gets
// just the colours. yReport is dereferenced at once and must not be null.
void TQORReportDisplayListCore::mBuildTheLevelListsAsNecessary(TQOReport* yReport) {
    TQOReport& r = *yReport;
    BuildSets(r.pLevelPrefixList(), kPrefixSets,
              [](TOneLevelPrefix* yLevel, const TPrefixLevel& yValue) {
                  yLevel->pPrefix->set_pValue(yValue.fPrefix);
                  yLevel->pPrefixSurroundMode->set_pValue(yValue.fSurround);
              },
              r.pLevelPrefix());
    // Four pointers choose from this one list and all start at "Default color"; the prefix list
    // above has a single pointer.
    BuildSets(r.pLevelColorList(), kColorSets,
              [](TOneLevelColor* yLevel, const TC& yValue) { SetValueLevel(yLevel, yLevel->pTheColor, yValue); },
              r.pLevelColor(), r.pLevelColorPrefix(), r.pLevelColorFirst(), r.pLevelColorSecond());
    BuildSets(r.pLevelFontNameList(), kFontNameSets,
              [](TOneLevelFontName* yLevel, const TF& yValue) {
                  SetValueLevel(yLevel, yLevel->pTheFontName, yValue);
              },
              r.pLevelFontName(), r.pLevelFontNamePrefix(), r.pLevelFontNameFirst(), r.pLevelFontNameSecond());
    BuildSets(r.pLevelStylesList(), kStyleSets,
              [](TStyles* yLevel, const TS& yValue) { SetValueLevel(yLevel, yLevel->pFontStyles, yValue); },
              r.pLevelFontStyles(), r.pLevelFontStylesPrefix(), r.pLevelFontStylesFirst(),
              r.pLevelFontStylesSecond());
    BuildSets(r.pLevelPercentSizeList(), kSizeSets,
              [](TOneLevelPercentSize* yLevel, const TP& yValue) {
                  SetValueLevel(yLevel, yLevel->pPercentSize, yValue);
              },
              r.pLevelPercentSize(), r.pLevelPercentSizePrefix(), r.pLevelPercentSizeFirst(),
              r.pLevelPercentSizeSecond());
}

void TQORReportDisplayListCore::mInitializeTheFieldsAsNecessary(TQOReport* yRoot) {
    TQOReport::TFieldList* list = yRoot->pFieldList();
    for (const TStandardField& standard : kStandardFields) {
        const QString name = QString::fromUtf8(standard.fName);
        // A field already there keeps its settings, even when switched off or relabelled, and a
        // second run adds nothing. A report that lacks just the summary field gets that one alone.
        if (mFindOneField(list, name)) continue;
        TOneField* f = list->mAddItem();
        f->pName->set_pValue(name);
        f->pActive->set_pValue(standard.fActive);
        f->pIsARichEditField->set_pValue(standard.fRich);
        f->pLabelString->set_pValue(QString::fromUtf8(standard.fLabel));
        f->pShowLabel->set_pValue(true);
        f->pPlaceValueOnLineBelowLabel->set_pValue(false);
        f->pBlankLineAboveField->set_pValue(false);
        f->pBlankLineBelowField->set_pValue(false);
        f->pHideIfFieldIsEmpty->set_pValue(true);
        f->pPrimaryIndent->set_pValue(0);
        f->pSecondaryIndent->set_pValue(36);
        f->pParagraphIndent->set_pValue(36);
        // clDefault here, and the -1 sizes and empty font names below, are values that
        // TDisplayParameters takes to mean the default; -1 works because any size of 4 or less
        // does.
        f->pLabelColor->set_pValue(clDefault);
        f->pValueColor->set_pValue(clDefault);
        f->pLabelSize->set_pValue(-1);
        f->pValueSize->set_pValue(-1);
        f->pLabelFontStyles->set_pValue({});
        f->pValueFontStyles->set_pValue({});
        f->pLabelFontName->set_pValue(QString());
        f->pValueFontName->set_pValue(QString());
    }
}

} // namespace quill
