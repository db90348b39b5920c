#pragma once
// The program's own services for the entry sequence: the application object that
// catches what event handlers let through, and the steps over the guard, the install
// object, the dialogs and the main window.

#include "startup/program_entry.h"

#include <QApplication>
#include <memory>

namespace quill {

class THelpDialog;
class THelpWindowList;
class TQoInstall;
class TqKTreeForm;
class TqQOReportForm;
class TqImageForm;

// The application object: an exception that reaches an event goes to the standard box.
class TQuillApplication : public QApplication {
public:
    TQuillApplication(int& argc, char** argv);
    bool notify(QObject* yReceiver, QEvent* yEvent) override;
};

class TProgramServices : public TStartupServices {
public:
    TProgramServices();
    // The windows go first, then the install object, then the guard is released.
    ~TProgramServices() override;

    bool mIsAlreadyRunning() override;
    QStringList mLostParameters() override;
    QStringList mPendingParameters() override;
    void mReportHandOver() override;
    QString mInstall2AsNecessary() override;
    void mShowTerminatingMessage(const QString& yMessage) override;
    void mBuildSpashForm() override;
    void mCreateForms() override;
    int mRunMessageLoop() override;
    void mFreeInstall() override;
    void mShowException(const std::exception& yError) override;

private:
    void mFreeForms();
    std::unique_ptr<TQoInstall> FInstall;
    std::unique_ptr<TqKTreeForm> FMainForm;
    std::unique_ptr<TqQOReportForm> FReportForm;
    std::unique_ptr<TqImageForm> FImageForm;
    std::unique_ptr<THelpWindowList> FHelpWindowList;
    std::unique_ptr<THelpDialog> FHelpDialog;
};

} // namespace quill
