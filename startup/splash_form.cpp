/*
 * Builds the splash window, times how long it has been up and frees it once its minimum time is
 * over. The constructor lays out the labels, mShowAtOnce paints the window and notes the start
 * tick, and mCloseAfterMinimum takes ownership and asks mStopWait how long to keep it. Showing has
 * to come before closing: without it the start tick is still 0 and the wait is reckoned from the
 * zero of the tick counter.
 */
#include "startup/splash_form.h"

#include "startup/program_look.h"
#include "startup/startup_texts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace quill {

namespace {

TqGeneralSplashScreenForm::TTickCount gTickCount;

QLabel* PlaceLabel(QWidget* yParent, int yLeft, int yTop, const QString& yText) {
    auto* label = new QLabel(yText, yParent);
    label->move(yLeft, yTop);
    label->adjustSize();
    return label;
}

} // namespace

void TqGeneralSplashScreenForm::mSetTickCount(TTickCount yTickCount) { gTickCount = std::move(yTickCount); }

std::uint32_t TqGeneralSplashScreenForm::mTickCount() {
    if (gTickCount) return gTickCount();
    // Starts at the first call of mTickCount, so this clock reads about 0 then; only differences
    // between two readings mean anything.
    static QElapsedTimer sSince = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return std::uint32_t(sSince.elapsed());
}

TqGeneralSplashScreenForm::TqGeneralSplashScreenForm()
    : FWidget(std::make_unique<QWidget>(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint |
                                                     Qt::WindowStaysOnTopHint)) {
    FWidget->setFixedSize(279, 97);
    auto* panel = new QFrame(FWidget.get()); // qSplashScreenPanel
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(2);
    panel->setGeometry(0, 0, 279, 97);
    qSplashScreenIconImage = new QLabel(panel);
    qSplashScreenIconImage->setPixmap(mApplicationIcon().pixmap(32, 32));
    qSplashScreenIconImage->setGeometry(16, 8, 32, 32);
    qSplashScreenNameLabel = PlaceLabel(panel, 58, 14, QString::fromLatin1(texts::start::kProgramName));
    QFont name = QApplication::font();
    name.setPixelSize(16);
    name.setBold(true);
    qSplashScreenNameLabel->setFont(name);
    qSplashScreenNameLabel->setStyleSheet(QStringLiteral("color: #800000"));
    // PlaceLabel measured the text in the default font; the bold 16-pixel text needs a new size or
    // it would be cut off.
    qSplashScreenNameLabel->adjustSize();
    qSplashScreenVersionLabel = PlaceLabel(panel, 58, 43, mVersionCaption());
    qSplashScreenCopyrightLabel = PlaceLabel(panel, 58, 62, QString::fromLatin1(texts::start::kCopyright));
    FpMinimumElapsedTicks = 1500;
}

TqGeneralSplashScreenForm::~TqGeneralSplashScreenForm() = default;

QString TqGeneralSplashScreenForm::mVersionCaption() { return mProgramVersionCaption(); }

void TqGeneralSplashScreenForm::mShowAtOnce() {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        FWidget->move(screen->availableGeometry().center() - FWidget->rect().center());
    FWidget->show();
    FWidget->repaint();
    // The event loop is not running yet, so pending paint events are let through here; user input
    // stays queued.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Read after painting, so the time taken to show the window does not count towards the
    // minimum.
    FpStartTick = mTickCount();
}

std::int64_t TqGeneralSplashScreenForm::mStopWait() const {
    const std::uint32_t now = mTickCount();
    if (now <= FpStartTick) return 0;
    // Signed, so that an overrun goes below zero instead of wrapping: 400 ms after the start 1500
    // - 400 = 1100 remain, after 2000 ms the result is -500 and 0 is returned.
    const std::int64_t remaining = std::int64_t(FpMinimumElapsedTicks) - std::int64_t(now - FpStartTick);
    return remaining > 0 ? remaining : 0;
}

void TqGeneralSplashScreenForm::mCloseAfterMinimum(std::unique_ptr<TqGeneralSplashScreenForm> yForm) {
    if (!yForm) return;
    const std::int64_t remaining = yForm->mStopWait();
    if (remaining <= 0 || !QCoreApplication::instance()) return; // freed here, at once
    yForm->FWidget->raise(); // above the windows shown since
    // Freed when its time is up, or when the program quits before that.
    auto owner = std::make_shared<std::unique_ptr<TqGeneralSplashScreenForm>>(std::move(yForm));
    // The closure is copied into two connections, which a captured unique_ptr would not allow.
    // Whichever runs first frees the form; the other then resets an empty pointer, which does
    // nothing.
    const auto close = [owner] { owner->reset(); };
    QTimer::singleShot(int(remaining), QCoreApplication::instance(), close);
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, close);
}

} // namespace quill
