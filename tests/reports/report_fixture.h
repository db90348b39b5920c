/*
 * Stands in for the report window and logs the start and stop calls it receives, so a test can
 * read which came, and in what order.
 */
#pragma once
// A framework manager and a recording report window for each test.

#include "reports/report_model.h"
#include "reports/report_window_hooks.h"
#include "tests/support/manager_fixture.h"

#include <QString>
#include <vector>

namespace quill::testing {

class TRecordingReportWindow : public TReportWindowHooks {
public:
    std::vector<QString> fCalls;
    void mStartTheRefresh() override { fCalls.push_back("start"); }
    void mStopTheRefresh() override { fCalls.push_back("stop"); }
    // Hands out the log and leaves it empty, so each call returns only what was recorded since the
    // last one.
    std::vector<QString> mTake() { return std::exchange(fCalls, {}); }
};

class ReportFixture : public ManagerFixture {
protected:
    TRecordingReportWindow window;
    void SetUp() override {
        ManagerFixture::SetUp();
        SetReportWindow(&window);
    }
    void TearDown() override {
        // The window dies with the fixture, so it is unregistered before the manager is torn down.
        SetReportWindow(nullptr);
        ManagerFixture::TearDown();
    }
};

} // namespace quill::testing
