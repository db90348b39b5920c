/*
 * Decides when the preview is rendered: a start request counts if the list editor is closed and
 * OnIsShowing says yes, and both the timer's tick and the closing of the editor end in mRefresh,
 * which counts and fires OnRefresh.
 */
#include "reports/ui/preview_refresh.h"

namespace quill {

using namespace vcl;

TQORPreviewRefresh::TQORPreviewRefresh() {
    set_Name(QStringLiteral("qPreviewRefresh"));
    FTimer = Create<TTimer>(this);
    FTimer->set_Name(QStringLiteral("qRefreshTimer"));
    FTimer->set_Interval(kInterval);
    FTimer->set_Enabled(false);
    FTimer->set_OnTimer(Method<&TQORPreviewRefresh::qRefreshTimerTimer>(this));
}

TQORPreviewRefresh::~TQORPreviewRefresh() {
    if (&ReportWindow() == this) SetReportWindow(nullptr);
}

void TQORPreviewRefresh::set_pListEditorIsOpen(bool yOpen) {
    if (yOpen == FpListEditorIsOpen) return;
    FpListEditorIsOpen = yOpen;
    FTimer->set_Enabled(false);
    if (!yOpen) mRefresh();
}

void TQORPreviewRefresh::mStartTheRefresh() {
    if (FpListEditorIsOpen || !FOnIsShowing || !FOnIsShowing()) return;
    // Off and on again starts the interval over, so changes at 0, 100 and 200 ms render at 600.
    FTimer->set_Enabled(false);
    FTimer->set_Enabled(true);
}

void TQORPreviewRefresh::mStopTheRefresh() { FTimer->set_Enabled(false); }

void TQORPreviewRefresh::qRefreshTimerTimer(TObject*) { mRefresh(); }

void TQORPreviewRefresh::mRefresh() {
    ++FRefreshCount;
    Fire(FOnRefresh, this);
}

} // namespace quill
