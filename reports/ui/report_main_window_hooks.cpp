/*
 * Holds a pointer to the installed hooks and answers with a static default object while that
 * pointer is null.
 */
#include "reports/ui/report_main_window_hooks.h"

namespace quill {

namespace {
TReportMainWindowHooks gNoMainWindow;
TReportMainWindowHooks* gReportMainWindow = nullptr;
} // namespace

TReportMainWindowHooks& ReportMainWindow() { return gReportMainWindow ? *gReportMainWindow : gNoMainWindow; }
void SetReportMainWindow(TReportMainWindowHooks* yHooks) { gReportMainWindow = yHooks; }

} // namespace quill
