/*
 * Keeps one global pointer to the installed hooks and answers with a static do-nothing object
 * while it is null.
 */
#include "reports/report_window_hooks.h"

namespace quill {

namespace {
TReportWindowHooks gNoWindow;
TReportWindowHooks* gReportWindow = nullptr;
} // namespace

TReportWindowHooks& ReportWindow() { return gReportWindow ? *gReportWindow : gNoWindow; }
void SetReportWindow(TReportWindowHooks* yHooks) { gReportWindow = yHooks; }

} // namespace quill
