#pragma once
// A saved report pair with the standard fields and built-in sets, opened in the report
// window, as File > Open does.

#include "reports/report_files.h"
#include "reports/ui/report_form.h"
#include "reports/ui/report_tabs.h"

#include <QDir>
#include <gtest/gtest.h>

namespace quill::testing {

inline void OpenSavedReport(TqQOReportForm* yReports, const QString& yFolder, const QString& yName) {
    TQOReport report;
    TQORReportDisplayList::mInitializeTheFieldsAsNecessary(&report);
    TQORReportDisplayList::mBuildTheLevelListsAsNecessary(&report);
    QDir().mkpath(yFolder);
    const QString primary = QDir(yFolder).filePath(yName + ".tqReport");
    const QString secondary = QDir(yFolder).filePath(yName + ".tqReportEx");
    ASSERT_EQ(TQOReport_Save::mXMLQuickSave(&report, true, true, false, primary, secondary, false), QString());
    yReports->mOpenAReportFile(primary, secondary);
}

} // namespace quill::testing
