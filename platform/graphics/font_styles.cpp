/*
 * Copies four style flags between a QFont and a style set.
 */
#include "platform/graphics/font_styles.h"

#include <QFont>

namespace quill {

void ApplyFontStyles(QFont& vFont, TFontStyles yStyles) {
    // Each flag is set either way, so styles missing from the set are switched off.
    vFont.setBold(yStyles.Contains(fsBold));
    vFont.setItalic(yStyles.Contains(fsItalic));
    vFont.setUnderline(yStyles.Contains(fsUnderline));
    vFont.setStrikeOut(yStyles.Contains(fsStrikeOut));
}

TFontStyles FontStylesOf(const QFont& yFont) {
    TFontStyles s;
    // Qt counts weights above Medium as bold, so a demi-bold font yields fsBold.
    if (yFont.bold()) s.Include(fsBold);
    if (yFont.italic()) s.Include(fsItalic);
    if (yFont.underline()) s.Include(fsUnderline);
    if (yFont.strikeOut()) s.Include(fsStrikeOut);
    return s;
}

} // namespace quill
