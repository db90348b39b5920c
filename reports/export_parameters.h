#pragma once
// The rendering-ready form of one report format: plain values and per-level lists that
// the renderer reads without touching the model, the level prefix symbols, and the way
// level attributes and field fonts are applied to the output's insertion attributes.

#include "platform/graphics/colors.h"
#include "reports/report_enumerations.h"
#include "platform/graphics/font_styles.h"
#include "platform/rtf/rich_builder.h"

#include <QString>
#include <algorithm>
#include <memory>
#include <vector>

namespace quill {

enum TKQExportNodeFilter { nfWholeBranch, nfVisibleBranch, nfOnlySelectedNode };
enum TKQPrefixMode { pmNoPrefix, pmShortPrefix, pmDotChain };
enum TKQTitleMode { tmCentered, tmLeftJustified, tmNoTitle };
enum TKQNodeAndOrFieldMode { nfBoth, nfNodeOnly, nfFieldOnly };
// The symbol kinds, named and ordered as the report's.
using TNodeSymbolType = TQORePrefixes::TEnum;
enum class TSurroundMode {
    Nothing,
    Period,
    Parenthesis,
    Parentheses,
    Angles,
    Brackets,
    SquareBrackets,
    Dashes,
    Underscore
};

// The ranges of the report window's controls. A report file may hold any number; each is
// brought into its control's range where it is used, and the report keeps what it read.
struct TControlRange {
    int fMin;
    int fMax;
    constexpr int operator()(int yValue) const { return std::clamp(yValue, fMin, fMax); }
};
inline constexpr TControlRange kLevelPercentRange{50, 400};      // the level editor's size track bar
inline constexpr TControlRange kFontSizeRange{1, 512};           // the font dialog's sizes
inline constexpr TControlRange kNodeIndentRange{0, 200};         // the node indent track bars
inline constexpr TControlRange kFieldIndentRange{0, 200};        // primary and secondary field indents
inline constexpr TControlRange kFieldParagraphRange{-100, 200};  // the field's paragraph indent

// A TColor as the output's colour: clDefault and clNone are automatic, system colours
// take the palette's.
std::uint32_t RtfColorOf(TColor yColor);

// Getter and setter of one plain value.
#define QUILL_EXPORT_VALUE(Type, Name)                                                       \
public:                                                                                      \
    Type p##Name() const { return Fp##Name; }                                                \
    void set_p##Name(Type y) { Fp##Name = y; }                                               \
                                                                                             \
private:                                                                                     \
    Type Fp##Name{};

// Getter and owning setter of one list (the same object changes nothing).
#define QUILL_EXPORT_OWNED(Type, Name)                                                       \
public:                                                                                      \
    Type* p##Name() const { return Fp##Name.get(); }                                         \
    void set_p##Name(std::unique_ptr<Type> y) {                                              \
        if (y.get() != Fp##Name.get()) Fp##Name = std::move(y);                              \
    }                                                                                        \
                                                                                             \
private:                                                                                     \
    std::unique_ptr<Type> Fp##Name;

// ---- per-level lists ----------------------------------------------------------------------

// One value per level; a level below 0 reads the first, one beyond the last reads the
// last, an empty list reads the default.
template <class T> class TLevelValues {
public:
    explicit TLevelValues(T yDefault) : FDefault(yDefault) {}
    void Add(T yValue) { FItems.push_back(yValue); }
    int Count() const { return int(FItems.size()); }
    T mAt(int yLevel) const {
        if (FItems.empty()) return FDefault;
        if (yLevel < 0) return FItems.front();
        return yLevel >= Count() ? FItems.back() : FItems[std::size_t(yLevel)];
    }

private:
    T FDefault;
    std::vector<T> FItems;
};

class TNodePrefixData {
public:
    TNodePrefixData(TNodeSymbolType yNodeSymbolType, TSurroundMode ySurroundMode)
        : FpNodeSymbolType(yNodeSymbolType), FpSurroundMode(ySurroundMode) {}
    TNodeSymbolType pNodeSymbolType() const { return FpNodeSymbolType; }
    TSurroundMode pSurroundMode() const { return FpSurroundMode; }

private:
    TNodeSymbolType FpNodeSymbolType;
    TSurroundMode FpSurroundMode;
};

class TPrefixList {
public:
    void Add(std::unique_ptr<TNodePrefixData> yItem) { FItems.push_back(std::move(yItem)); }
    int Count() const { return int(FItems.size()); }
    // The level's symbol kind and surround form; nil for an empty list.
    const TNodePrefixData* mGetTheType(int yInput) const;
    // min(Count - 1, yInput + 1); -1 for an empty list.
    int mGetNextNodeSymbolPos(int yInput) const;

private:
    std::vector<std::unique_ptr<TNodePrefixData>> FItems;
};

class TNodePrefixColorList : public TLevelValues<TColor> {
public:
    explicit TNodePrefixColorList(bool yUseTreeViewColors)
        : TLevelValues(clDefault), FpUseTreeViewColors(yUseTreeViewColors) {}
    bool pUseTreeViewColors() const { return FpUseTreeViewColors; }
    TColor mGetTheColor(int yLevel) const { return mAt(yLevel); }
    // The insertion colour for a node part at depth yDepth whose tree colour is y1stColor.
    void mApplyAsNecessary(rtf::TRichBuilder& yRichEdit, int yDepth, TColor y1stColor) const;

private:
    bool FpUseTreeViewColors;
};

class TNodePrefixStyleList : public TLevelValues<TFontStyles> {
public:
    explicit TNodePrefixStyleList(bool yUseTreeViewStyles)
        : TLevelValues(kAllFontStyles), FpUseTreeViewStyles(yUseTreeViewStyles) {}
    bool pUseTreeViewStyles() const { return FpUseTreeViewStyles; }
    TFontStyles mGetTheStyles(int yLevel) const { return mAt(yLevel); }
    // The full set means the default styles, bold added for a node's second part.
    void mApplyAsNecessary(rtf::TRichBuilder& yRichEdit, int yDepth, TFontStyles y1stStyles,
                           bool yIsSecondPart) const;

private:
    bool FpUseTreeViewStyles;
};

class TNodePrefixSizeList : public TLevelValues<int> {
public:
    TNodePrefixSizeList() : TLevelValues(100) {}
    int mGetTheSize(int yLevel) const { return mAt(yLevel); }
    // Percent of the default size (within the level editor's range), the fraction dropped.
    void mApplyAsNecessary(rtf::TRichBuilder& yRichEdit, int yDepth) const;
};

class TNodePrefixFontNameList : public TLevelValues<QString> {
public:
    TNodePrefixFontNameList() : TLevelValues(QString()) {}
    QString mGetTheFontName(int yLevel) const { return mAt(yLevel); }
    void mApplyAsNecessary(rtf::TRichBuilder& yRichEdit, int yDepth) const;
};

// ---- fields ----------------------------------------------------------------------------------

// One font of a field: clDefault, the full style set, a size of 4 or less and an empty
// name each mean the default.
class TDisplayParameters {
public:
    TDisplayParameters(TColor yFontColor, TFontStyles yFontStyles, int yFontSize, const QString& yFontName)
        : FpFontColor(yFontColor), FpFontStyles(yFontStyles), FpFontSize(yFontSize), FpFontName(yFontName) {}
    TColor pFontColor() const { return FpFontColor; }
    TFontStyles pFontStyles() const { return FpFontStyles; }
    int pFontSize() const { return FpFontSize; }
    const QString& pFontName() const { return FpFontName; }

private:
    TColor FpFontColor;
    TFontStyles FpFontStyles;
    int FpFontSize;
    QString FpFontName;
};

class TDisplayParameterPair {
    QUILL_EXPORT_OWNED(TDisplayParameters, DPL)
    QUILL_EXPORT_OWNED(TDisplayParameters, DPV)
public:
    ~TDisplayParameterPair() {
        FpDPV.reset();
        FpDPL.reset();
    }
    const TDisplayParameters* mRetrieveDisplayParameters(bool yForLabel) const {
        return yForLabel ? pDPL() : pDPV();
    }
};

class TFieldDisplayData {
    QUILL_EXPORT_VALUE(bool, ShowLabel)
    QUILL_EXPORT_VALUE(QString, Name)
    QUILL_EXPORT_VALUE(QString, ExportLabel)
    QUILL_EXPORT_OWNED(TDisplayParameterPair, DPP)
    QUILL_EXPORT_VALUE(bool, ValueOnNewLine)
    QUILL_EXPORT_VALUE(int, Paragraph)
    QUILL_EXPORT_VALUE(int, Primary)
    QUILL_EXPORT_VALUE(int, Secondary)
    QUILL_EXPORT_VALUE(bool, PBlankLineAbove)
    QUILL_EXPORT_VALUE(bool, PBlankLineBelow)
    QUILL_EXPORT_VALUE(bool, HideIfEmpty)
public:
    TFieldDisplayData(const QString& yName, bool yShowLabel, bool yValueOnNewLine, const QString& yExportLabel,
                      TColor yLabelColor, TColor yValueColor, TFontStyles yLabelStyles,
                      TFontStyles yValueStyles, int yLabelSize, int yValueSize,
                      const QString& yLabelFontName, const QString& yValueFontName, int yPrimary,
                      int ySecondary, int yParagraph, bool yPBlankLineAbove, bool yPBlankLineBelow,
                      bool yHideIfEmpty);

    // The label with its escapes resolved.
    QString mNormalizedLabel() const { return mNormalizeTabsInLabel(FpExportLabel); }
    // A backslash marks the next character: "t" becomes a tab, anything else stays; a
    // backslash at the end is dropped.
    static QString mNormalizeTabsInLabel(const QString& yInput);
    // The label's or the value's font as the insertion attributes, defaults filled in, the
    // size zoomed (halves to even).
    void mAddFontAttributesAsNecessary(rtf::TRichBuilder& yRichEdit, bool yForLabel, double yZoomFactor,
                                       TColor yDefaultColor, TFontStyles yDefaultStyles, int yDefaultSize,
                                       const QString& yDefaultFontName) const;
};

class TFieldDisplayDataList {
public:
    void Add(std::unique_ptr<TFieldDisplayData> yItem) { FItems.push_back(std::move(yItem)); }
    int Count() const { return int(FItems.size()); }
    TFieldDisplayData* Items(int yIndex) const { return FItems[std::size_t(yIndex)].get(); }
    // The first entry of that name, compared without regard to case; nil when none.
    TFieldDisplayData* mFindDisplayData(const QString& yInput) const;
    bool mFieldNameExists(const QString& yInput) const { return mFindDisplayData(yInput) != nullptr; }

private:
    std::vector<std::unique_ptr<TFieldDisplayData>> FItems;
};

// ---- the parameters ----------------------------------------------------------------------------

class TExportParameters {
    QUILL_EXPORT_VALUE(int, NodeIndent)
    QUILL_EXPORT_VALUE(TKQExportNodeFilter, ExportNodeFilter)
    QUILL_EXPORT_OWNED(TFieldDisplayDataList, FieldDisplayDataList)
    QUILL_EXPORT_VALUE(TKQPrefixMode, KQPrefixMode)
    QUILL_EXPORT_VALUE(QString, TextOfDivider)
    QUILL_EXPORT_VALUE(QString, DefaultFontName)
    QUILL_EXPORT_VALUE(TColor, DefaultFontColor)
    QUILL_EXPORT_VALUE(int, DefaultFontSize)
    QUILL_EXPORT_VALUE(TFontStyles, DefaultFontStyles)
    QUILL_EXPORT_VALUE(bool, BlankLineBelow)
    QUILL_EXPORT_VALUE(bool, BlankLineAbove)
    QUILL_EXPORT_VALUE(int, NodeLeftIndent)
    QUILL_EXPORT_OWNED(TPrefixList, PrefixList)
    QUILL_EXPORT_OWNED(TNodePrefixColorList, NodePrefixColorList)
    QUILL_EXPORT_OWNED(TNodePrefixColorList, NodeTextColorList)
    QUILL_EXPORT_OWNED(TNodePrefixColorList, NodeTextSecondColorList)
    QUILL_EXPORT_OWNED(TNodePrefixStyleList, NodePrefixStylesList)
    QUILL_EXPORT_OWNED(TNodePrefixStyleList, NodeTextStylesList)
    QUILL_EXPORT_OWNED(TNodePrefixStyleList, NodeTextSecondStylesList)
    QUILL_EXPORT_OWNED(TNodePrefixSizeList, NodePrefixSizeList)
    QUILL_EXPORT_OWNED(TNodePrefixSizeList, NodeTextSizeList)
    QUILL_EXPORT_OWNED(TNodePrefixSizeList, NodeTextSecondSizeList)
    QUILL_EXPORT_VALUE(TKQTitleMode, KQTitleMode)
    QUILL_EXPORT_VALUE(TKQNodeAndOrFieldMode, KQNodeAndOrFieldMode)
    QUILL_EXPORT_OWNED(TNodePrefixFontNameList, NodePrefixFontNameList)
    QUILL_EXPORT_OWNED(TNodePrefixFontNameList, NodeTextFontNameList)
    QUILL_EXPORT_OWNED(TNodePrefixFontNameList, NodeTextSecondFontNameList)
    QUILL_EXPORT_VALUE(double, ZoomFactor)
    QUILL_EXPORT_VALUE(bool, ExportExcludeInactiveChildNodesFilter)
public:
    // The prefix of the yCounter-th node of a level; yPrefix is the parent node's prefix
    // (read by the dot chain only).
    static QString mNextSymbol(int yCounter, TNodeSymbolType yNodeSymbolType, const QString& yPrefix,
                               TSurroundMode ySurroundMode, TKQPrefixMode yKQPrefixMode);
    static QString mIntegerToRomanNumeral(int yInput, bool yUpperCase);
    static QString mIntegerToAlpha(int yInput, bool yUpperCase);
    // yInput followed by yChar, unless it is empty or ends with it already.
    static QString mAddSuffixChar(const QString& yInput, QChar yChar);
};

#undef QUILL_EXPORT_VALUE
#undef QUILL_EXPORT_OWNED

} // namespace quill
