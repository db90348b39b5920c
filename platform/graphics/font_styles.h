#pragma once
// The class library's font-style set. Bits 0 to 3: bold, italic, underline, strike-out,
// which is also the integer form the files use (1 bold, 2 italic, 4 underline, 8 strike-out).

#include "platform/core/set_of.h"

class QFont;

namespace quill {

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSetOf<TFontStyle>;

inline constexpr TFontStyles kAllFontStyles{fsBold, fsItalic, fsUnderline, fsStrikeOut};

// The set from its integer form; bits above the four styles are dropped.
constexpr TFontStyles FontStylesFromInt(int yBits) {
    return TFontStyles::FromBits(std::uint64_t(yBits) & kAllFontStyles.Bits());
}
constexpr int FontStylesToInt(TFontStyles yStyles) {
    return int(yStyles.Bits());
}

// Sets bold, italic, underline and strike-out of the font to the set's members.
void ApplyFontStyles(QFont& vFont, TFontStyles yStyles);
TFontStyles FontStylesOf(const QFont& yFont);

} // namespace quill
