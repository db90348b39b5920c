/*
 * Overridden hooks append a short label to one list, so a test sees which calls came and in what
 * order. The fixture installs the window once the manager is up and removes it before the manager
 * goes.
 */
#pragma once
// Records every call the outline model makes on the main window, installed for the
// fixture's lifetime.

#include "outline/outline_window_hooks.h"
#include "tests/support/manager_fixture.h"

#include <QString>
#include <vector>

namespace quill::testing {

class TRecordingWindow : public TOutlineWindowHooks {
public:
    std::vector<QString> fCalls;
    std::vector<int> fKindsSeen;

    void mPublishCreatedAndModifiedTimeStamp() override { fCalls.push_back("created/modified"); }
    void mPublishOutlineCreationAndLastSavedTimeStamp() override { fCalls.push_back("root stamps"); }
    void mNodeIsActiveWasChanged() override { fCalls.push_back("active"); }
    void mSumValuePotentiallyChanged(TKTRoot::TKey*, bool yUpdateChildren) override {
        fCalls.push_back(yUpdateChildren ? "sum children" : "sum");
    }
    // Stores the kind of change that is current at this call, then sets it back to 0 so that it
    // can't pass for the kind of the next edit.
    void mResetAllSums() override {
        fCalls.push_back("reset sums");
        fKindsSeen.push_back(gStructureChangeKind);
        gStructureChangeKind = 0;
    }
    void mResetImageSize() override { fCalls.push_back("image"); }
    // Not recorded; the prefix makes its use visible in the text.
    QString mTheNodeTitleValue(const TKTRoot::TKey* yKey) override {
        return "42 " + TOutlineWindowHooks::mTheNodeTitleValue(yKey);
    }
    // Hands out the calls since the last take and leaves fKindsSeen alone.
    std::vector<QString> mTake() { return std::exchange(fCalls, {}); }
};

class OutlineFixture : public ManagerFixture {
protected:
    TRecordingWindow window;
    void SetUp() override {
        ManagerFixture::SetUp();
        gStructureChangeKind = 0;
        SetOutlineWindow(&window);
    }
    void TearDown() override {
        SetOutlineWindow(nullptr);
        ManagerFixture::TearDown();
    }
};

} // namespace quill::testing
