#pragma once
// The report format's display family "MainView": the report is the single node of its
// tab's hidden tree view, and eight of its properties bind to the report window's
// controls of the same names on the page "qMainReportTabSheet". Every other part of the
// report has no recipe: its harnesses only mirror the model, lists and sets included.
//
//   auto harness = TQOReport_Display::Create(report);
//   mAddTreeView(*harness, "MainView", tree, movingPages, splitter, tabSheet, scheme);
//
// The harness follows the report until it is freed, which must happen before the report.

#include "framework/ui/display_family.h"
#include "reports/report_files.h"

namespace quill {

namespace texts {
inline constexpr const char* kMainView = "MainView";
inline constexpr const char* kMainReportTabSheet = "qMainReportTabSheet";
} // namespace texts

// The family's table.
const TDisplayFamily& QOReportDisplay();

using TQOReport_Display = TDisplayOf<TQOReport, QOReportLayout, QOReportDisplay>;

// The report window's controls that the eight property links adopt, in link order, with
// the property each shows.
struct TReportBoundControl {
    const char* fProperty;
    const char* fControlName;
};
extern const TReportBoundControl kReportBoundControls[8];

} // namespace quill
