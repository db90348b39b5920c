// The persistence object's steps that belong to windows and parts built elsewhere: the
// report window. Each does nothing until
// its part fills it in, so the settings parts they own are written back as read.

#include "mainwindow/tree_persist.h"

namespace quill {

// The report window's reopening of fOpenReportList (last entry first, the active one noted).
void TKTreePersist::mReopenTheReportFormats() {}

void TKTreePersist::mRebuildTheRecentReportsMenu() {}

// The stored section width, word wrap and zoom position applied to the report window.
void TKTreePersist::mApplyTheReportWindowLayout() {}

// fOpenReportList refilled from the report window's tabs (last to first, active noted).
void TKTreePersist::mCopyTheOpenReports() {}

// The saved searches: saved_search_persist.cpp.

} // namespace quill
