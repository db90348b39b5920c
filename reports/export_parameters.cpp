/*
 * Turns report format settings into insertion attributes of a rich text builder and into the
 * prefix strings of outline nodes. Each level list looks up a value by depth and writes one kind
 * of attribute, so a full node format takes one call per list before its text. Fields set colour,
 * styles, size and font name in one call, from defaults the caller passes instead of the builder's
 * own. The prefix functions are static and keep no state, so the caller supplies the counter and
 * the parent's finished prefix.
 */
#include "reports/export_parameters.h"

#include <QColor>
#include <cmath>

namespace quill {

std::uint32_t RtfColorOf(TColor yColor) {
    if (yColor == clDefault || yColor == clNone) return rtf::kAutoColor;
    const QColor color = ColorToQColor(yColor);
    return (std::uint32_t(color.red()) << 16) | (std::uint32_t(color.green()) << 8) | std::uint32_t(color.blue());
}

namespace {

void SetStyles(rtf::TCharFormat& vFormat, TFontStyles yStyles) {
    vFormat.fBold = yStyles.Contains(fsBold);
    vFormat.fItalic = yStyles.Contains(fsItalic);
    vFormat.fUnderline = yStyles.Contains(fsUnderline);
    vFormat.fStrikeOut = yStyles.Contains(fsStrikeOut);
}

void CopyStyles(rtf::TCharFormat& vFormat, const rtf::TCharFormat& yFrom) {
    vFormat.fBold = yFrom.fBold;
    vFormat.fItalic = yFrom.fItalic;
    vFormat.fUnderline = yFrom.fUnderline;
    vFormat.fStrikeOut = yFrom.fStrikeOut;
}

int PointsOf(const rtf::TCharFormat& yFormat) { return yFormat.fSize / 2; }

// Halves to the even integer.
int RoundHalfEven(double yValue) { return int(std::nearbyint(yValue)); }

} // namespace

// ---- level lists -------------------------------------------------------------------------------

const TNodePrefixData* TPrefixList::mGetTheType(int yInput) const {
    if (FItems.empty()) return nullptr;
    if (yInput < 0) return FItems.front().get();
    return yInput >= Count() ? FItems.back().get() : FItems[std::size_t(yInput)].get();
}

// With three entries, inputs 0, 1, 2 and 7 give 1, 2, 2 and 2, so deeper levels stay on the last
// entry.
int TPrefixList::mGetNextNodeSymbolPos(int yInput) const {
    if (FItems.empty()) return -1;
    return std::min(Count() - 1, yInput + 1);
}

void TNodePrefixColorList::mApplyAsNecessary(rtf::TRichBuilder& yRichEdit, int yDepth, TColor y1stColor) const {
    // clDefault from the tree or the list means the builder's default colour; clNone goes on to
    // RtfColorOf and becomes automatic.
    const TColor color = FpUseTreeViewColors ? y1stColor : mGetTheColor(yDepth);
    yRichEdit.SelAttributes().fColor =
        color == clDefault ? yRichEdit.DefAttributes().fColor : RtfColorOf(color);
}

void TNodePrefixStyleList::mApplyAsNecessary(rtf::TRichBuilder& yRichEdit, int yDepth, TFontStyles y1stStyles,
                                             bool yIsSecondPart) const {
    const TFontStyles styles = FpUseTreeViewStyles ? y1stStyles : mGetTheStyles(yDepth);
    rtf::TCharFormat& insertion = yRichEdit.SelAttributes();
    // The full set is a marker even when it comes from the tree. Any other set, the empty one
    // included, is taken literally, and yIsSecondPart then has no effect.
    if (styles != kAllFontStyles) {
        SetStyles(insertion, styles);
        return;
    }
    CopyStyles(insertion, yRichEdit.DefAttributes());
    // Bold has to follow the copy, which overwrites the flag.
    if (yIsSecondPart) insertion.fBold = true;
}

void TNodePrefixSizeList::mApplyAsNecessary(rtf::TRichBuilder& yRichEdit, int yDepth) const {
    // Multiplying first keeps the percentage from being cut to whole multiples: 125 percent of 11
    // points is 1375 / 100 = 13 points, stored as 26 half points.
    yRichEdit.SelAttributes().fSize =
        kLevelPercentRange(mGetTheSize(yDepth)) * PointsOf(yRichEdit.DefAttributes()) / 100 * 2;
}

void TNodePrefixFontNameList::mApplyAsNecessary(rtf::TRichBuilder& yRichEdit, int yDepth) const {
    const QString name = mGetTheFontName(yDepth);
    yRichEdit.SelAttributes().fFontName = name.isEmpty() ? yRichEdit.DefAttributes().fFontName : name;
}

// ---- fields ------------------------------------------------------------------------------------

TFieldDisplayData::TFieldDisplayData(const QString& yName, bool yShowLabel, bool yValueOnNewLine,
                                     const QString& yExportLabel, TColor yLabelColor, TColor yValueColor,
                                     TFontStyles yLabelStyles, TFontStyles yValueStyles, int yLabelSize,
                                     int yValueSize, const QString& yLabelFontName,
                                     const QString& yValueFontName, int yPrimary, int ySecondary,
                                     int yParagraph, bool yPBlankLineAbove, bool yPBlankLineBelow,
                                     bool yHideIfEmpty)
    : FpShowLabel(yShowLabel), FpName(yName), FpExportLabel(yExportLabel), FpValueOnNewLine(yValueOnNewLine),
      FpParagraph(yParagraph), FpPrimary(yPrimary), FpSecondary(ySecondary),
      FpPBlankLineAbove(yPBlankLineAbove), FpPBlankLineBelow(yPBlankLineBelow), FpHideIfEmpty(yHideIfEmpty) {
    auto pair = std::make_unique<TDisplayParameterPair>();
    pair->set_pDPL(std::make_unique<TDisplayParameters>(yLabelColor, yLabelStyles, yLabelSize, yLabelFontName));
    pair->set_pDPV(std::make_unique<TDisplayParameters>(yValueColor, yValueStyles, yValueSize, yValueFontName));
    set_pDPP(std::move(pair));
}

QString TFieldDisplayData::mNormalizeTabsInLabel(const QString& yInput) {
    QString result;
    result.reserve(yInput.size());
    for (qsizetype i = 0; i < yInput.size(); ++i) {
        const QChar c = yInput[i];
        if (c != u'\\') {
            result += c;
            continue;
        }
        // Stepping onto the marked character keeps it from being read as a new escape, so two
        // backslashes give one. The bounds test must precede the read.
        if (++i >= yInput.size()) break;
        result += yInput[i] == u't' ? QChar(u'\t') : yInput[i];
    }
    return result;
}

void TFieldDisplayData::mAddFontAttributesAsNecessary(rtf::TRichBuilder& yRichEdit, bool yForLabel,
                                                      double yZoomFactor, TColor yDefaultColor,
                                                      TFontStyles yDefaultStyles, int yDefaultSize,
                                                      const QString& yDefaultFontName) const {
    const TDisplayParameters* p = FpDPP ? FpDPP->mRetrieveDisplayParameters(yForLabel) : nullptr;
    // Without parameters the insertion attributes stay as they were; the defaults are not applied.
    if (!p) return;
    rtf::TCharFormat& insertion = yRichEdit.SelAttributes();
    insertion.fColor = RtfColorOf(p->pFontColor() == clDefault ? yDefaultColor : p->pFontColor());
    SetStyles(insertion, p->pFontStyles() == kAllFontStyles ? yDefaultStyles : p->pFontStyles());
    const int size = p->pFontSize() >= 5 ? kFontSizeRange(p->pFontSize()) : yDefaultSize;
    // Rounding to whole points comes before doubling to half points: 11 at zoom 1.5 is 16.5,
    // becomes 16 and is stored as 32.
    insertion.fSize = RoundHalfEven(size * yZoomFactor) * 2;
    insertion.fFontName = p->pFontName().isEmpty() ? yDefaultFontName : p->pFontName();
}

TFieldDisplayData* TFieldDisplayDataList::mFindDisplayData(const QString& yInput) const {
    for (const auto& item : FItems)
        if (item->pName().compare(yInput, Qt::CaseInsensitive) == 0) return item.get();
    return nullptr;
}

// ---- symbols -----------------------------------------------------------------------------------

QString TExportParameters::mIntegerToRomanNumeral(int yInput, bool yUpperCase) {
    // Values must fall from row to row, with the subtractive pairs as rows of their own, because
    // the loop takes the largest value that still fits: 1994 takes m, cm, xc and iv. Zero and
    // negative numbers give an empty string; from 4000 on, m repeats.
    static const struct {
        int fValue;
        const char* fText;
    } kTable[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
                  {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
    QString result;
    int rest = yInput;
    for (const auto& entry : kTable)
        while (rest >= entry.fValue) {
            result += QLatin1String(entry.fText);
            rest -= entry.fValue;
        }
    return yUpperCase ? result.toUpper() : result;
}

QString TExportParameters::mIntegerToAlpha(int yInput, bool yUpperCase) {
    if (yInput <= 0) return QString();
    // Base 26 of n - 1, seven digits at most, leading zeros skipped, the first written digit
    // of a label of two or more letters one letter lower.
    long long m = yInput - 1;
    // Seven places hold every int: 26 to the sixth is about 309 million, to the seventh about 8
    // billion. digits[0] is the most significant.
    int digits[7];
    for (int place = 6; place >= 0; --place) {
        digits[place] = int(m % 26);
        m /= 26;
    }
    int first = 0;
    while (first < 6 && digits[first] == 0) ++first;
    QString result;
    for (int place = first; place < 7; ++place) {
        int digit = digits[place];
        // For 27, m is 26 with digits 1 and 0; the leading 1 drops to 0 and gives "aa". A leading
        // digit before the last place is not zero here, so it stays within the letters.
        if (place == first && place < 6) digit -= 1;
        result += QChar(u'a' + std::max(digit, 0));
    }
    return yUpperCase ? result.toUpper() : result;
}

QString TExportParameters::mAddSuffixChar(const QString& yInput, QChar yChar) {
    // An empty prefix stays empty so that a dot chain starts with "1" and not ".1"; a parent's
    // "1." does not grow to "1..".
    if (yInput.isEmpty() || yInput.endsWith(yChar)) return yInput;
    return yInput + yChar;
}

QString TExportParameters::mNextSymbol(int yCounter, TNodeSymbolType yNodeSymbolType, const QString& yPrefix,
                                       TSurroundMode ySurroundMode, TKQPrefixMode yKQPrefixMode) {
    if (yKQPrefixMode == pmNoPrefix) return QString();
    static const char16_t kBullets[] = {0x2022, 0x2023, 0x25E6, 0x2219, 0x25C9, 0x274F, 0x25A1, 0x25A0};
    QString symbol;
    switch (yNodeSymbolType) {
    case TNodeSymbolType::RomanNumeralsUpperCase:
    case TNodeSymbolType::RomanNumeralsLowerCase:
        symbol = mIntegerToRomanNumeral(yCounter, yNodeSymbolType == TNodeSymbolType::RomanNumeralsUpperCase);
        break;
    case TNodeSymbolType::ArabicNumbers:
        symbol = QString::number(yCounter);
        break;
    case TNodeSymbolType::Capitals:
    case TNodeSymbolType::SmallLetters:
        symbol = mIntegerToAlpha(yCounter, yNodeSymbolType == TNodeSymbolType::Capitals);
        break;
    default:
        // Each kind without a case above is taken for a bullet by its distance from BulletNormal,
        // so kBullets must follow the enumeration's order and a new numbering kind needs its own
        // case.
        symbol = QChar(kBullets[int(yNodeSymbolType) - int(TNodeSymbolType::BulletNormal)]);
    }
    // The rows follow the order of TSurroundMode and the index is not checked, so a new mode needs
    // a row at the same position.
    static const char* const kSurround[][2] = {{"", ""},   {"", "."},   {"", ")"},  {"(", ")"}, {"<", ">"},
                                               {"{", "}"}, {"[", "]"}, {"-", "-"}, {"_", "_"}};
    const auto& around = kSurround[int(ySurroundMode)];
    const QString surrounded = QLatin1String(around[0]) + symbol + QLatin1String(around[1]);
    if (yKQPrefixMode == pmDotChain) return mAddSuffixChar(yPrefix, u'.') + surrounded;
    return surrounded;
}

} // namespace quill
