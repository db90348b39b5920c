#pragma once
// The program's own services for the entry sequence: the application object that
// catches what event handlers let through, the framework's globals in their order, and
// the steps over the guard, the dialogs and the windows.

#include "startup/program_entry.h"

#include <QApplication>
#include <memory>

namespace quill {

class TVRNManager;
class TColorSchemeList;
class TSelectedFireList;
class TWinContainerList;
class TFirstFrame;

// The application object: an exception that reaches an event goes to the standard box.
class TQuillApplication : public QApplication {
public:
    TQuillApplication(int& argc, char** argv);
    bool notify(QObject* yReceiver, QEvent* yEvent) override;
};

// The program-wide objects, created in order and freed in reverse, each global cleared
// before its object goes.
class TProgramGlobals {
public:
    TProgramGlobals();
    ~TProgramGlobals();

private:
    std::unique_ptr<TVRNManager> FManager;
    std::unique_ptr<TColorSchemeList> FColorSchemes;
    std::unique_ptr<TSelectedFireList> FSelectedFireList;
    std::unique_ptr<TWinContainerList> FWinContainers;
};

class TProgramServices : public TStartupServices {
public:
    TProgramServices();
    // The windows go first, then the guard is released.
    ~TProgramServices() override;

    bool mIsAlreadyRunning() override;
    QStringList mLostParameters() override;
    void mReportLostParameters(const QStringList& yParameters) override;
    QString mInstall2AsNecessary() override;
    void mShowTerminatingMessage(const QString& yMessage) override;
    void mBuildSpashForm() override;
    void mCreateForms() override;
    int mRunMessageLoop() override;
    void mFreeInstall() override;
    void mShowException(const std::exception& yError) override;

private:
    std::unique_ptr<TFirstFrame> FFrame;
};

} // namespace quill
