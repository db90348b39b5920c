/*
 * Carries out the steps the entry sequence asks for: the one-instance guard, the install object,
 * the windows, the message loop and the tear-down. The install step must have created FInstall
 * before the splash and window steps run, because they use it without a check. The windows are
 * freed in an explicit order when the message loop ends, and the destructor repeats this for a
 * start that stopped earlier; on pointers already empty the resets do nothing.
 */
#include "app/program_services.h"

#include "colorschemes/ui/color_dialog_openers.h"
#include "images/ui/image_form.h"
#include "mainwindow/help/ui/help_dialog.h"
#include "mainwindow/ktree_form.h"
#include "reports/ui/report_form.h"
#include "platform/shell/single_instance.h"
#include "platform/vcl/actions.h"
#include "platform/vcl/application.h"
#include "platform/vcl/dialogs.h"
#include "startup/install.h"
#include "startup/splash_form.h"
#include "startup/startup_texts.h"

#include <QMainWindow>

namespace quill {

using shell::TOnlyOnceInstance;

namespace {

// A function-local static lives until the program exits, so the pointer given to
// SetNodeDialogHooks outlasts the forms.
TColorDialogOpeners& ColorDialogOpeners() {
    static TColorDialogOpeners sOpeners;
    return sOpeners;
}

} // namespace

TQuillApplication::TQuillApplication(int& argc, char** argv) : QApplication(argc, argv) {
    vcl::Application().set_Title(QString::fromLatin1(texts::start::kProgramName));
}

// The result is filled in from inside the guarded call, so it stays false when
// QApplication::notify throws before returning.
bool TQuillApplication::notify(QObject* yReceiver, QEvent* yEvent) {
    bool handled = false;
    vcl::CallSafely([&] { handled = QApplication::notify(yReceiver, yEvent); });
    return handled;
}

TProgramServices::TProgramServices() = default;

TProgramServices::~TProgramServices() {
    mFreeForms();
    mFreeInstall();
    TOnlyOnceInstance::mRelease();
}

// The members' own destruction would not do: in reverse order of declaration the image form would
// go before the main form, which still has to let go of it.
void TProgramServices::mFreeForms() {
    FHelpDialog.reset();
    FReportForm.reset(); // its items leave the main window's menu first
    FMainForm.reset();   // lets go of the image window
    FHelpWindowList.reset();
    FImageForm.reset();
    SetNodeDialogHooks(nullptr);
}

bool TProgramServices::mIsAlreadyRunning() {
    if (TOnlyOnceInstance::mIsAlreadyRunning(cProgramIdentifier, QStringLiteral("TqKTreeForm"), true, true)) return true;
    // Without a private folder this start runs alone: said once, before any window.
    if (const QString& alone = TOnlyOnceInstance::mSoleInstanceMessage(); !alone.isEmpty())
        vcl::Dialogs().MessageDlg(alone, vcl::mtWarning, {vcl::mbOK});
    return false;
}

QStringList TProgramServices::mLostParameters() { return TOnlyOnceInstance::mLostParameters(); }

QStringList TProgramServices::mPendingParameters() { return TOnlyOnceInstance::mPendingParameters(); }

void TProgramServices::mReportHandOver() {
    const int icon = TOnlyOnceInstance::mLostParameters().isEmpty() ? vcl::MB_ICONINFORMATION : vcl::MB_ICONERROR;
    vcl::Dialogs().MessageBox(shell::HandOverMessage(), QStringLiteral("Quillmar Outline"), vcl::MB_OK | icon);
}

QString TProgramServices::mInstall2AsNecessary() {
    FInstall = std::make_unique<TQoInstall>();
    gQoInstall = FInstall.get();
    if (FInstall->mInstall2AsNecessary()) return QString();
    const QString error = FInstall->pErrorMessage();
    // The empty string is the success result, so a failure without a text of its own must return
    // the caption instead.
    return error.isEmpty() ? QString::fromLatin1(kTerminatingCaption) : error;
}

// The install object has shown its reason in this very box already.
void TProgramServices::mShowTerminatingMessage(const QString& yMessage) {}

void TProgramServices::mBuildSpashForm() { FInstall->mBuildSpashForm(); }

void TProgramServices::mCreateForms() {
    SetNodeDialogHooks(&ColorDialogOpeners());
    FHelpWindowList = THelpWindowList::mCreateTheProgramList();
    FMainForm = std::make_unique<TqKTreeForm>();
    FReportForm = std::make_unique<TqQOReportForm>();
    InstallReportForm(FReportForm.get());
    FImageForm = std::make_unique<TqImageForm>();
    FHelpDialog = std::make_unique<THelpDialog>(FMainForm->Window());
    FMainForm->Show();
    FInstall->set_pSplashForm(nullptr);
}

int TProgramServices::mRunMessageLoop() {
    const int result = QApplication::exec();
    mFreeForms();
    return result;
}

// The global only borrows the object, so it is cleared before the object is destroyed.
void TProgramServices::mFreeInstall() {
    gQoInstall = nullptr;
    FInstall.reset();
}

void TProgramServices::mShowException(const std::exception& yError) { vcl::Application().ShowException(yError); }

} // namespace quill
