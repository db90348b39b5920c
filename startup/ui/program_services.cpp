#include "startup/ui/program_services.h"

#include "colorschemes/ui/color_dialog_openers.h"
#include "framework/color_schemes.h"
#include "framework/links.h"
#include "framework/manager.h"
#include "framework/win_containers.h"
#include "platform/core/exceptions.h"
#include "platform/shell/single_instance.h"
#include "platform/vcl/application.h"
#include "platform/vcl/dialogs.h"
#include "startup/ui/first_frame.h"

namespace quill {

using shell::TOnlyOnceInstance;

namespace {

TColorDialogOpeners& ColorDialogOpeners() {
    static TColorDialogOpeners sOpeners;
    return sOpeners;
}

} // namespace

TQuillApplication::TQuillApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TQuillApplication::notify(QObject* yReceiver, QEvent* yEvent) {
    bool handled = false;
    vcl::CallSafely([&] { handled = QApplication::notify(yReceiver, yEvent); });
    return handled;
}

TProgramGlobals::TProgramGlobals()
    : FManager(std::make_unique<TVRNManager>()), FColorSchemes(std::make_unique<TColorSchemeList>()) {
    gVRNManager = FManager.get();
    gColorSchemeList = FColorSchemes.get();
    FSelectedFireList = std::make_unique<TSelectedFireList>();
    gSelectedFireList = FSelectedFireList.get();
    FWinContainers = std::make_unique<TWinContainerList>();
    gWinContainerList = FWinContainers.get();
}

TProgramGlobals::~TProgramGlobals() {
    gWinContainerList = nullptr;
    FWinContainers.reset();
    gSelectedFireList = nullptr;
    FSelectedFireList.reset();
    gColorSchemeList = nullptr;
    FColorSchemes.reset();
    gVRNManager = nullptr;
}

TProgramServices::TProgramServices() = default;

TProgramServices::~TProgramServices() {
    SetNodeDialogHooks(nullptr);
    FFrame.reset();
    TOnlyOnceInstance::mRelease();
}

bool TProgramServices::mIsAlreadyRunning() {
    return TOnlyOnceInstance::mIsAlreadyRunning(cProgramIdentifier, QStringLiteral("TqKTreeForm"), true, true);
}

QStringList TProgramServices::mLostParameters() { return TOnlyOnceInstance::mLostParameters(); }

void TProgramServices::mReportLostParameters(const QStringList& yParameters) {
    vcl::Dialogs().MessageBox(shell::HandOverFailedMessage(yParameters), QStringLiteral("Quillmar Outline"),
                              vcl::MB_OK | vcl::MB_ICONERROR);
}

QString TProgramServices::mInstall2AsNecessary() { return QString(); }

void TProgramServices::mShowTerminatingMessage(const QString& yMessage) {
    vcl::Dialogs().MessageBox(yMessage, QString::fromLatin1(kTerminatingCaption), vcl::MB_OK | vcl::MB_ICONWARNING);
}

void TProgramServices::mBuildSpashForm() {}

void TProgramServices::mCreateForms() {
    SetNodeDialogHooks(&ColorDialogOpeners());
    FFrame = std::make_unique<TFirstFrame>();
    vcl::Application().set_MainWindow(FFrame.get());
    FFrame->show();
}

int TProgramServices::mRunMessageLoop() { return QApplication::exec(); }

void TProgramServices::mFreeInstall() {}

void TProgramServices::mShowException(const std::exception& yError) { vcl::Application().ShowException(yError); }

} // namespace quill
