/*
 * Registers the window as receiver of handed-over parameters for its whole life, and at the first
 * showing handles the command line, comes to the front and runs the queue.
 */
#include "startup/ui/first_frame.h"

#include "platform/vcl/application.h"

namespace quill {

using shell::TOnlyOnceInstance;

TFirstFrame::TFirstFrame() {
    setWindowTitle(QStringLiteral("Quillmar Outline"));
    resize(900, 600);
    TOnlyOnceInstance::mSetReceiver(this);
}

TFirstFrame::~TFirstFrame() { TOnlyOnceInstance::mSetReceiver(nullptr); }

void TFirstFrame::showEvent(QShowEvent* yEvent) {
    QMainWindow::showEvent(yEvent);
    if (FShown) return;
    // Set before the calls below, so that mHoldsHandOvers already answers false when the queue
    // runs and a nested show event does not repeat these steps.
    FShown = true;
    TOnlyOnceInstance::mHandleCommandline([this](const QString& aParam) { mOpenTheParameterFile(aParam); });
    mBringToFront();
    TOnlyOnceInstance::mRunQueue();
}

void TFirstFrame::WMCopyData(const shell::TCopyDataStruct& yData) {
    TOnlyOnceInstance::mHandleTheCommandline(yData, [this](const QString& aParam) { mOpenTheParameterFile(aParam); });
}

void TFirstFrame::mBringToFront() { vcl::BringToFront(this); }

} // namespace quill
