// The display fonts from the settings, applied at start-up.

#include "framework/class_methods.h"
#include "mainwindow/ktree_form.h"

#include <QFontDatabase>

namespace quill {

namespace {
// The name must match an installed family exactly, capitals included; otherwise the fallback is
// returned without asking whether that one is installed.
QString InstalledOr(const QString& yName, const QString& yFallback) {
    return QFontDatabase::families().contains(yName) ? yName : yFallback;
}
} // namespace

void TqKTreeForm::mApplyStoredFonts(const TStoredFonts& yFonts) {
    FpTreeViewFontSize = TKQClassMethods::mKeepWithinLimits(yFonts.fTreeViewFontSize, 8, 72);
    // Unlike the other sizes, one above the limit is ignored instead of clamped: 16 leaves the
    // current size alone, while 5 is raised to 8.
    if (yFonts.fFontSizeFields <= 14) FpFontSizeFields = std::max(yFonts.fFontSizeFields, 8);
    FpOutlineTabFontSize = TKQClassMethods::mKeepWithinLimits(yFonts.fOutlineTabFontSize, 8, 14);
    FpOutlinePlusFontName = InstalledOr(yFonts.fOutlinePlusFontName, Font().family());
    FpOutlinePlusFontNameIsCustom = yFonts.fOutlinePlusFontNameIsCustom;
    mResetOutlinePlusFontName();
    FpDefaultREFieldsFontSize = TKQClassMethods::mKeepWithinLimits(yFonts.fDefaultREFieldsFontSize, 8, 36);
    FpDefaultREFieldsCustomFontName = InstalledOr(yFonts.fDefaultREFieldsCustomFontName, Font().family());
    // Kept as stored, without the check for an installed family.
    FpDefaultREFieldsUserCustomFontName = yFonts.fDefaultREFieldsUserCustomFontName;
}

} // namespace quill
