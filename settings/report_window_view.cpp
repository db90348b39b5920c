#include "settings/report_window_view.h"

namespace quill {

namespace {
TReportWindowView* gInstalled = nullptr;
}

TReportWindowView& ReportWindowView() {
    static TReportWindowView sNothing;
    return gInstalled ? *gInstalled : sNothing;
}

void SetReportWindowView(TReportWindowView* yView) { gInstalled = yView; }

} // namespace quill
