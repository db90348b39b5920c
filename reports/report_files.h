#pragma once
// The report-format file pair: the primary ".tqReport" file with everything that defines
// the report, and the secondary ".tqReportEx" file with the serial numbers, the view state
// and IndexOfTabControl.

#include "framework/links/harnesses.h"
#include "reports/report_model.h"

#include <QString>
#include <memory>

namespace quill {

// Element and attribute layouts of the report's classes.
const TFamilyLayout& QOReportLayout();

// The writer: mXMLQuickSave(report, compress, two-step, indent, primary, secondary, use
// ready flag) gives the error text, empty on success.
using TQOReport_Save = TSaveFamily<TQOReport, QOReportLayout>;

// The reader.
class TQOReport_Load : public TLoadFamily<TQOReport, QOReportLayout> {
public:
    // The loaded report; nil when the primary file cannot be opened or reading it failed,
    // and then wError, when given, receives the reason.
    static std::unique_ptr<TQOReport> mXMLQuickLoad(const QString& yExportFileNamePrimary,
                                                    const QString& yExportFileNameSecondary,
                                                    bool yUseReadyFlag, QString* wError = nullptr);
};

} // namespace quill
