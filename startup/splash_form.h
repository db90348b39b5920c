#pragma once
// The splash window: the program's name, version and copyright in a small frameless
// window on top, shown while the main window is made, for at least 1500 ms.

#include "platform/core/object.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class QWidget;
class QLabel;

namespace quill {

class TqGeneralSplashScreenForm : public TObject {
    QUILL_OBJECT(TqGeneralSplashScreenForm, TObject)
public:
    // FormCreate: the window, its labels and the minimum of 1500 ms.
    TqGeneralSplashScreenForm();
    ~TqGeneralSplashScreenForm() override;

    // "version %s   %s": the four-part version and the program file's date.
    static QString mVersionCaption();
    std::uint32_t pMinimumElapsedTicks() const { return FpMinimumElapsedTicks; }
    void set_pMinimumElapsedTicks(std::uint32_t y) { FpMinimumElapsedTicks = y; }
    // Shows the window centred on the screen and paints it at once (FormShow).
    void mShowAtOnce();
    // The milliseconds still to wait for the minimum; 0 when it has passed or the
    // tick counter wrapped.
    std::int64_t mStopWait() const;
    // Hides and frees the window once the minimum has passed: a single-shot timer when
    // time remains, else at once.
    static void mCloseAfterMinimum(std::unique_ptr<TqGeneralSplashScreenForm> yForm);

    QWidget* Widget() const { return FWidget.get(); }
    QLabel* qSplashScreenNameLabel = nullptr;
    QLabel* qSplashScreenVersionLabel = nullptr;
    QLabel* qSplashScreenCopyrightLabel = nullptr;
    QLabel* qSplashScreenIconImage = nullptr;

    // The tick counter in milliseconds; tests put a clock of their own in place.
    using TTickCount = std::function<std::uint32_t()>;
    static void mSetTickCount(TTickCount yTickCount);
    static std::uint32_t mTickCount();

private:
    std::unique_ptr<QWidget> FWidget;
    std::uint32_t FpStartTick = 0;
    std::uint32_t FpMinimumElapsedTicks = 1500;
};

} // namespace quill
