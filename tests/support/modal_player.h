#pragma once
// A person at the real Qt dialogs, for tests that run them: timer-driven steps, each on the
// next modal window.

#include <QApplication>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

namespace quill::testing {

// Plays the person at the real Qt dialogs: each step acts on the next modal window that
// is not the one the previous step acted on; what it saw is kept by the step.
class TModalPlayer {
public:
    explicit TModalPlayer(std::vector<std::function<void(QWidget*)>> ySteps) : FSteps(std::move(ySteps)) {
        QObject::connect(&FTimer, &QTimer::timeout, [this] { mPoll(); });
        FTimer.start(20);
    }
    size_t pDone() const { return FNext; }

private:
    void mPoll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == FLast || FNext >= FSteps.size()) return;
        FLast = modal;
        FSteps[FNext++](modal);
    }
    std::vector<std::function<void(QWidget*)>> FSteps;
    size_t FNext = 0;
    QWidget* FLast = nullptr;
    QTimer FTimer;
};

} // namespace quill::testing
