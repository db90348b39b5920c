#pragma once
// What a report format tells the report window: restart or stop the preview timer. The
// report window installs its implementation; until then nothing happens.

namespace quill {

class TReportWindowHooks {
public:
    virtual ~TReportWindowHooks() = default;
    // Restarts the one-shot preview timer (the window decides whether it is showing).
    virtual void mStartTheRefresh() {}
    // Stops the preview timer.
    virtual void mStopTheRefresh() {}
};

// The installed report window, or a do-nothing stand-in.
TReportWindowHooks& ReportWindow();
// Installs the window's hooks (nil: back to the stand-in); the caller keeps ownership.
void SetReportWindow(TReportWindowHooks* yHooks);

} // namespace quill
