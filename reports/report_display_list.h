#pragma once
// The model side of the report window's list of open report formats (the tabs are in
// reports/ui/report_tabs.h): the active report, the default font kept in step with it,
// the zoom, and the operations that complete a report (built-in level sets, standard
// fields) and flatten it into export parameters.

#include "reports/export_parameters.h"
#include "reports/report_model.h"

#include <QString>
#include <memory>
#include <optional>

namespace quill {

// The report's default font.
struct TReportFont {
    QString fName;
    TColor fColor = 0;
    int fSize = 10;
    TFontStyles fStyles;
};

class TQORReportDisplayListCore {
public:
    // The report of the active tab; nil without one.
    TQOReport* pActiveReport() const { return FpActiveReport; }
    void set_pActiveReport(TQOReport* y) { FpActiveReport = y; }
    // The font the window keeps; until it keeps one, the active report's default font.
    TReportFont pReportFont() const;
    void set_pReportFont(std::optional<TReportFont> y) { FpReportFont = std::move(y); }
    // The preview's zoom (1.0 until the report window keeps its slider).
    double pZoomFactor() const { return FpZoomFactor; }
    void set_pZoomFactor(double y) { FpZoomFactor = y; }

    // Fresh parameters from the active report; nil without one. Empty chosen sets are
    // pointed at the first set of their list (the report changes).
    std::unique_ptr<TExportParameters> mBuildExportParameters(double yZoomFactor) const;
    // Every empty list of level sets gets the built-in sets, and the chosen sets of that
    // kind point at the first of them.
    static void mBuildTheLevelListsAsNecessary(TQOReport* yReport);
    // Adds each of the seven standard fields the report lacks.
    static void mInitializeTheFieldsAsNecessary(TQOReport* yRoot);
    // The first field whose name equals ySearchName (case counts); nil when none.
    static TQOReport::TFieldList::TOneField* mFindOneField(const TQOReport::TFieldList* yFieldList,
                                                           const QString& ySearchName);
    static TFontStyles mReportStylesToFontStyles(TQOFontStyles::TSetOf ySetOfTReportStyles);
    static TQOFontStyles::TSetOf mFontStylesToReportStyles(TFontStyles yFontSyles);

private:
    TQOReport* FpActiveReport = nullptr;
    std::optional<TReportFont> FpReportFont;
    double FpZoomFactor = 1.0;
};

} // namespace quill
