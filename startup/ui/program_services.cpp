/*
 * Carries out the steps of the program's start and end, from the single-instance guard over the
 * install object, splash and windows to the event loop. mInstall2AsNecessary has to run before
 * mBuildSpashForm and mCreateForms, because both use FInstall. Teardown goes the other way:
 * windows, install object, then the guard.
 */
#include "startup/ui/program_services.h"

#include "colorschemes/ui/color_dialog_openers.h"
#include "mainwindow/ktree_form.h"
#include "platform/shell/single_instance.h"
#include "platform/vcl/actions.h"
#include "platform/vcl/application.h"
#include "platform/vcl/dialogs.h"
#include "startup/about_box.h"
#include "startup/install.h"
#include "startup/splash_form.h"

namespace quill {

using shell::TOnlyOnceInstance;

namespace {

// Made at the first call and kept until the program ends, so the pointer given to
// SetNodeDialogHooks outlives the windows.
TColorDialogOpeners& ColorDialogOpeners() {
    static TColorDialogOpeners sOpeners;
    return sOpeners;
}

} // namespace

// Help > About, with the usage figures of the settings.
class TAboutCommand {
public:
    explicit TAboutCommand(TQoInstall& yInstall) : FUsage(*yInstall.pInitObject()->pUsageInformation()) {}
    void mExecute(TObject*) { mShowAboutBox(FUsage); }

private:
    TUsageFiguresFromSettings FUsage;
};

TQuillApplication::TQuillApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TQuillApplication::notify(QObject* yReceiver, QEvent* yEvent) {
    bool handled = false;
    // An exception should not travel through Qt's event dispatch. If one stops the handler, the
    // assignment is skipped and the event counts as not handled.
    vcl::CallSafely([&] { handled = QApplication::notify(yReceiver, yEvent); });
    return handled;
}

TProgramServices::TProgramServices() = default;

// mRunMessageLoop may have freed the forms already; resetting empty pointers again does nothing,
// so this also covers a start that ended before the loop.
TProgramServices::~TProgramServices() {
    mFreeForms();
    mFreeInstall();
    TOnlyOnceInstance::mRelease();
}

void TProgramServices::mFreeForms() {
    // The form goes before FAbout, because its About action calls a method on that object.
    FMainForm.reset();
    FAbout.reset();
    SetNodeDialogHooks(nullptr);
}

bool TProgramServices::mIsAlreadyRunning() {
    return TOnlyOnceInstance::mIsAlreadyRunning(cProgramIdentifier, QStringLiteral("TqKTreeForm"), true, true);
}

QStringList TProgramServices::mLostParameters() { return TOnlyOnceInstance::mLostParameters(); }

void TProgramServices::mReportLostParameters(const QStringList& yParameters) {
    vcl::Dialogs().MessageBox(shell::HandOverFailedMessage(yParameters), QStringLiteral("Quillmar Outline"),
                              vcl::MB_OK | vcl::MB_ICONERROR);
}

QString TProgramServices::mInstall2AsNecessary() {
    FInstall = std::make_unique<TQoInstall>();
    gQoInstall = FInstall.get();
    if (FInstall->mInstall2AsNecessary()) return QString();
    const QString error = FInstall->pErrorMessage();
    // An empty result means success, so a failure without a reason of its own gets a fixed text.
    return error.isEmpty() ? QString::fromLatin1(kTerminatingCaption) : error;
}

// The install object has shown its reason in this very box already.
void TProgramServices::mShowTerminatingMessage(const QString& yMessage) {}

void TProgramServices::mBuildSpashForm() { FInstall->mBuildSpashForm(); }

void TProgramServices::mCreateForms() {
    SetNodeDialogHooks(&ColorDialogOpeners());
    FMainForm = std::make_unique<TqKTreeForm>();
    FAbout = std::make_unique<TAboutCommand>(*FInstall);
    FMainForm->mAction(QStringLiteral("qHelpAboutAction"))->set_OnExecute(Method<&TAboutCommand::mExecute>(FAbout.get()));
    FMainForm->Show();
    // Comes last, so that the install object keeps its splash form until the main window has been
    // shown.
    FInstall->set_pSplashForm(nullptr);
}

int TProgramServices::mRunMessageLoop() {
    const int result = QApplication::exec();
    mFreeForms();
    return result;
}

void TProgramServices::mFreeInstall() {
    // Cleared first, so that nothing reaches a half-destroyed object through the global.
    gQoInstall = nullptr;
    FInstall.reset();
}

void TProgramServices::mShowException(const std::exception& yError) { vcl::Application().ShowException(yError); }

} // namespace quill
