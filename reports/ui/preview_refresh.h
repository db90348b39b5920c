#pragma once
// The report preview's refresh timer: one-shot, 400 ms. A committed change of the active
// report restarts it (the report's publish handler through the report window hooks), and
// so do the zoom slider and the default-font command; a change of the name or notes
// stops it. It runs only while the window shows and the level-set list editor is closed;
// closing the editor renders once. When it fires it renders the preview (OnRefresh).
//
//   auto* refresh = Create<TQORPreviewRefresh>(form);
//   refresh->set_OnIsShowing(Method<&TqForm::mIsShowing>(form));
//   refresh->set_OnRefresh(Method<&TqForm::mRenderPreview>(form));
//   SetReportWindow(refresh);

#include "platform/vcl/timers.h"
#include "reports/report_window_hooks.h"

namespace quill {

using TQueryEvent = TDelegate<bool()>;

class TQORPreviewRefresh : public vcl::TComponent, public TReportWindowHooks {
    QUILL_OBJECT(TQORPreviewRefresh, vcl::TComponent)
public:
    static constexpr int kInterval = 400;

    TQORPreviewRefresh();
    ~TQORPreviewRefresh() override;

    vcl::TTimer* qRefreshTimer() const { return FTimer; }
    // Whether the window shows; without a handler it does not.
    TQueryEvent OnIsShowing() const { return FOnIsShowing; }
    void set_OnIsShowing(TQueryEvent e) { FOnIsShowing = e; }
    // Renders the preview.
    vcl::TNotifyEvent OnRefresh() const { return FOnRefresh; }
    void set_OnRefresh(vcl::TNotifyEvent e) { FOnRefresh = e; }

    // The level-set list editor is open: nothing restarts the timer. Closing it stops the
    // timer and renders once.
    bool pListEditorIsOpen() const { return FpListEditorIsOpen; }
    void set_pListEditorIsOpen(bool yOpen);

    // The 400 ms start over (only while showing and the editor is closed).
    void mStartTheRefresh() override;
    void mStopTheRefresh() override;
    // How many renderings the timer and the editor's closing have made.
    int mRefreshCount() const { return FRefreshCount; }

private:
    void qRefreshTimerTimer(TObject* Sender);
    void mRefresh();
    vcl::TTimer* FTimer;
    TQueryEvent FOnIsShowing;
    vcl::TNotifyEvent FOnRefresh;
    bool FpListEditorIsOpen = false;
    int FRefreshCount = 0;
};

} // namespace quill
