#pragma once
// The program's entry sequence over replaceable services, so that its order and its
// failure paths run without windows:
//
//   1 the single-instance check: another instance runs -> 0, or 1 when files were lost
//     (files handed over unanswered are told, and are no loss)
//   3 the install object and its first-run work; a message -> the terminating box, 1
//   4 the splash, the windows, the message loop
//   5 the install object freed
//
// An exception before the loop is shown in the standard error box and ends with 1.

#include <QString>
#include <QStringList>
#include <exception>

namespace quill {

// The program's identifier: names the guard's lock and socket, prefixes every hand-over.
inline constexpr const char* cProgramIdentifier = "{8F3A6C21-4B7D-4E95-A0C8-5D1E2F7B9364}";

class TStartupServices {
public:
    virtual ~TStartupServices() = default;
    // Step 1: true when another instance runs (it has been handed this command line).
    virtual bool mIsAlreadyRunning() = 0;
    // The parameters the hand-over could not deliver, and those it delivered unanswered
    // (they open once the first instance answers).
    virtual QStringList mLostParameters() = 0;
    virtual QStringList mPendingParameters() = 0;
    // Tells what became of a hand-over that did not all go through.
    virtual void mReportHandOver() = 0;
    // Step 3: creates the install object and runs its first-run work; its error message.
    virtual QString mInstall2AsNecessary() = 0;
    // The warning box captioned "Program is terminating ...".
    virtual void mShowTerminatingMessage(const QString& yMessage) = 0;
    // Step 4.
    virtual void mBuildSpashForm() = 0;
    virtual void mCreateForms() = 0;
    virtual int mRunMessageLoop() = 0;
    // Step 5: the global cleared first, then the object freed.
    virtual void mFreeInstall() = 0;
    // The standard error box of an error that nothing caught.
    virtual void mShowException(const std::exception& yError) = 0;
};

inline constexpr const char* kTerminatingCaption = "Program is terminating ...";

// Runs the steps; the process's exit code.
int RunProgramEntry(TStartupServices& yServices);

} // namespace quill
