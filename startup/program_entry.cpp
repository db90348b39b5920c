/*
 * Runs the start-up steps through TStartupServices and turns their outcome into the exit code. A
 * second instance stops after the hand-over; otherwise the install work must succeed before the
 * splash, forms and message loop follow.
 */
#include "startup/program_entry.h"

namespace quill {

namespace {

// Steps 3 to 5; false when the install object's work failed.
bool InstallAndRun(TStartupServices& yServices) {
    const QString error = yServices.mInstall2AsNecessary();
    if (!error.isEmpty()) {
        yServices.mShowTerminatingMessage(error);
        yServices.mFreeInstall();
        return false;
    }
    yServices.mBuildSpashForm();
    yServices.mCreateForms();
    yServices.mRunMessageLoop();
    yServices.mFreeInstall();
    return true;
}

} // namespace

int RunProgramEntry(TStartupServices& yServices) {
    try {
        if (yServices.mIsAlreadyRunning()) {
            const QStringList lost = yServices.mLostParameters();
            // A hand-over that went through completely ends silently. Pending parameters alone are
            // reported but still give 0; lost ones give 1.
            if (lost.isEmpty() && yServices.mPendingParameters().isEmpty()) return 0;
            yServices.mReportHandOver();
            return lost.isEmpty() ? 0 : 1;
        }
        return InstallAndRun(yServices) ? 0 : 1;
    } catch (const std::exception& e) {
        yServices.mShowException(e);
        return 1;
    }
}

} // namespace quill
