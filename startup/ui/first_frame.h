#pragma once
// The program's window until the main window exists: at its first showing it does the
// start-up's share (the command line, then hand-overs) and comes to the front; handed
// parameters are not opened yet.

#include "platform/shell/single_instance.h"

#include <QMainWindow>

namespace quill {

class TFirstFrame : public QMainWindow, public shell::THandOverReceiver {
public:
    TFirstFrame();
    ~TFirstFrame() override;

    void WMCopyData(const shell::TCopyDataStruct& yData) override;
    void mBringToFront() override;
    bool mHoldsHandOvers() const override { return !FShown; }
    // The handler of one parameter; nothing opens files here yet.
    void mOpenTheParameterFile(const QString& aParam) {}

protected:
    void showEvent(QShowEvent* yEvent) override;

private:
    bool FShown = false;
};

} // namespace quill
