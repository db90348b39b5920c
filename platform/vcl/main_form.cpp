#include "platform/vcl/main_form.h"

#include "platform/vcl/actions.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusTipEvent>

namespace quill::vcl {

namespace {

QString gApplicationHint;
TNotifyEvent gApplicationOnHint;

// The first enabled visible item below yItem with the shortcut, depth-first.
TMenuItem* FindEnabledShortCut(TMenuItem* yItem, const TShortCut& yShortCut, bool yOnlyEnabled) {
    for (int i = 0; i < yItem->Count(); ++i) {
        TMenuItem* child = yItem->Items(i);
        if (!child->Visible()) continue;
        if (!child->ShortCut().isEmpty() && child->ShortCut() == yShortCut &&
            (!yOnlyEnabled || child->Enabled()))
            return child;
        if (TMenuItem* found = FindEnabledShortCut(child, yShortCut, yOnlyEnabled)) return found;
    }
    return nullptr;
}

// The unshifted key of a shifted digit, "=" or "-".
int UnshiftedKey(int yKey) {
    static const std::pair<int, int> kTable[] = {
        {Qt::Key_Exclam, Qt::Key_1},      {Qt::Key_At, Qt::Key_2},         {Qt::Key_NumberSign, Qt::Key_3},
        {Qt::Key_Dollar, Qt::Key_4},      {Qt::Key_Percent, Qt::Key_5},    {Qt::Key_AsciiCircum, Qt::Key_6},
        {Qt::Key_Ampersand, Qt::Key_7},   {Qt::Key_Asterisk, Qt::Key_8},   {Qt::Key_ParenLeft, Qt::Key_9},
        {Qt::Key_ParenRight, Qt::Key_0},  {Qt::Key_Plus, Qt::Key_Equal},   {Qt::Key_Underscore, Qt::Key_Minus}};
    for (const auto& [shifted, plain] : kTable)
        if (yKey == shifted) return plain;
    return yKey;
}

} // namespace

QString ApplicationHint() { return gApplicationHint; }

void SetApplicationHint(const QString& yHint) {
    if (yHint == gApplicationHint) return;
    gApplicationHint = yHint;
    Fire(gApplicationOnHint, nullptr);
}

TNotifyEvent ApplicationOnHint() { return gApplicationOnHint; }
void SetApplicationOnHint(TNotifyEvent yEvent) { gApplicationOnHint = yEvent; }

THourglass::THourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
THourglass::~THourglass() { QApplication::restoreOverrideCursor(); }

// ---- TMainMenu

TMainMenu::TMainMenu() : FItems(std::make_unique<TMenuItem>()), FBar(new QMenuBar), FBarAlive(FBar) {}

TMainMenu::~TMainMenu() {
    FItems.reset();
    if (FBarAlive && !FBar->parent()) delete FBar;
}

TMenuItem* TMainMenu::mAddMenu(const QString& yCaption) {
    auto owned = std::make_unique<TMenuItem>();
    owned->set_Caption(yCaption);
    TMenuItem* item = FItems->Add(std::move(owned));
    QMenu* menu = item->SubMenu();
    menu->setTitle(yCaption);
    FBar->addMenu(menu);
    QObject::connect(menu, &QMenu::aboutToShow, menu, [item] { Fire(item->OnClick(), item); });
    return item;
}

TMenuItem* TMainMenu::FindShortCut(const TShortCut& yShortCut) const {
    return FindEnabledShortCut(FItems.get(), yShortCut, true);
}

// ---- the window

class TMainForm::TWindow : public QMainWindow {
public:
    explicit TWindow(TMainForm* yForm) : FForm(yForm) {
        setCentralWidget(new QWidget);
        setAttribute(Qt::WA_DeleteOnClose, false);
    }
    TMainForm* FForm;

protected:
    void showEvent(QShowEvent* e) override {
        QMainWindow::showEvent(e);
        if (!e->spontaneous() && FForm) Fire(FForm->FOnShow, FForm);
    }
    void closeEvent(QCloseEvent* e) override {
        if (!FForm || FForm->mCloseQuery())
            e->accept();
        else
            e->ignore();
    }
    void paintEvent(QPaintEvent* e) override {
        QMainWindow::paintEvent(e);
        if (FForm) Fire(FForm->FOnPaint, FForm);
    }
    void resizeEvent(QResizeEvent* e) override {
        QMainWindow::resizeEvent(e);
        mCanResize();
    }
    void changeEvent(QEvent* e) override {
        QMainWindow::changeEvent(e);
        if (e->type() == QEvent::WindowStateChange) mCanResize();
    }

private:
    void mCanResize() {
        if (!FForm || !FForm->FOnCanResize) return;
        int w = width(), h = height();
        bool resize = true;
        Fire(FForm->FOnCanResize, FForm, w, h, resize);
    }
};

// Takes the keys and status tips of the window's widgets before they do.
class TMainForm::TKeyFilter : public QObject {
public:
    explicit TKeyFilter(TMainForm* yForm) : FForm(yForm) { qApp->installEventFilter(this); }
    ~TKeyFilter() override {
        if (qApp) qApp->removeEventFilter(this);
    }
    bool eventFilter(QObject* yWatched, QEvent* yEvent) override {
        const QEvent::Type type = yEvent->type();
        if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::StatusTip)
            return false;
        auto* widget = qobject_cast<QWidget*>(yWatched);
        if (!widget) return false;
        if (type == QEvent::StatusTip) {
            if (widget->window() == FForm->Window() || qobject_cast<QMenu*>(widget))
                SetApplicationHint(static_cast<QStatusTipEvent*>(yEvent)->tip());
            return false;
        }
        if (widget->window() != FForm->Window()) return false;
        auto* key = static_cast<QKeyEvent*>(yEvent);
        if (type == QEvent::ShortcutOverride) {
            if (!FForm->mDispatchKey(key, widget, false)) return false;
            key->accept();
            return true;
        }
        if (FForm->mDispatchKey(key, widget, true)) return true;
        return mDialogKey(key, widget);
    }

private:
    bool mDialogKey(const QKeyEvent* yKey, QWidget* yWidget) {
        const bool tab = yKey->key() == Qt::Key_Tab || yKey->key() == Qt::Key_Backtab;
        if (!tab || (yKey->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
        TKeyCode code = VK_TAB;
        CallSafely([&] { FForm->mHandleDialogKey(TControl::FromWidget(yWidget), code, TControl::ShiftState(yKey->modifiers())); });
        return code == 0;
    }
    TMainForm* FForm;
};

// ---- TMainForm

TMainForm::TMainForm() : TMainForm(new TWindow(nullptr)) {}

TMainForm::TMainForm(TWindow* yWindow) : TWinControl(yWindow, yWindow->centralWidget()) {
    yWindow->FForm = this;
    FFilter = std::make_unique<TKeyFilter>(this);
}

TMainForm::~TMainForm() {
    mDoDestroy();
    // No update pass while the controls go.
    for (TActionList* list : FActionLists) list->set_AutoUpdate(false);
    FActionLists.clear();
    FFilter.reset();
    if (auto* w = static_cast<TWindow*>(Window())) w->FForm = nullptr;
    mDestroyChildren();
}

QMainWindow* TMainForm::Window() const { return static_cast<QMainWindow*>(Widget()); }

QString TMainForm::Caption() const { return Window()->windowTitle(); }
void TMainForm::set_Caption(const QString& yCaption) { Window()->setWindowTitle(yCaption); }

void TMainForm::set_ClientSize(int yWidth, int yHeight) {
    const int menuHeight = FMenu ? FMenu->Bar()->sizeHint().height() : 0;
    Window()->resize(yWidth, yHeight + menuHeight);
}

void TMainForm::set_MinSize(int yWidth, int yHeight) { Window()->setMinimumSize(yWidth, yHeight); }

void TMainForm::set_Menu(TMainMenu* yMenu) {
    FMenu = yMenu;
    if (yMenu) Window()->setMenuBar(yMenu->Bar());
}

void TMainForm::Show() {
    set_Visible(true);
    Window()->show();
}

void TMainForm::Close() { Window()->close(); }

bool TMainForm::mIsShown() const { return Window()->isVisible(); }

QRect TMainForm::mNormalBounds() const {
    const QMainWindow* w = Window();
    return (w->isMaximized() || w->isMinimized()) && w->normalGeometry().isValid() ? w->normalGeometry()
                                                                                   : w->geometry();
}

void TMainForm::mSetNormalBounds(const QRect& yBounds) { Window()->setGeometry(yBounds); }

TFormWindowState TMainForm::WindowState() const {
    const Qt::WindowStates s = Window()->windowState();
    return s & Qt::WindowMaximized ? wsMaximizedForm : s & Qt::WindowMinimized ? wsMinimizedForm : wsNormalForm;
}

void TMainForm::set_WindowState(TFormWindowState yState) {
    Qt::WindowStates s = Window()->windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized);
    if (yState == wsMaximizedForm) s |= Qt::WindowMaximized;
    if (yState == wsMinimizedForm) s |= Qt::WindowMinimized;
    Window()->setWindowState(s);
}

void TMainForm::mDoCreate() {
    // The client area: the window's central widget.
    Fire(FOnCreate, this);
}

void TMainForm::mDoDestroy() {
    if (FDestroyed) return;
    FDestroyed = true;
    Fire(FOnDestroy, this);
}

bool TMainForm::mCloseQuery() {
    bool canClose = true;
    bool completed = false;
    CallSafely([&] {
        if (FOnCloseQuery) FOnCloseQuery(this, canClose);
        completed = true;
    });
    return canClose && completed;
}

TShortCut TMainForm::mShortCutOfKey(const QKeyEvent* yEvent) {
    int key = yEvent->key();
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_unknown:
    case 0: return {};
    case Qt::Key_Enter: key = Qt::Key_Return; break;
    case Qt::Key_Backtab: key = Qt::Key_Tab; break;
    default: break;
    }
    const Qt::KeyboardModifiers mods =
        yEvent->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (mods & Qt::ShiftModifier) key = UnshiftedKey(key);
    return QKeySequence(QKeyCombination(mods, Qt::Key(key)));
}

bool TMainForm::mDispatchKey(const QKeyEvent* yEvent, QWidget* yReceiver, bool yRun) {
    const TShortCut shortCut = mShortCutOfKey(yEvent);
    if (shortCut.isEmpty()) return false;
    TControl* focused = TControl::FromWidget(yReceiver);
    // Anything known by this shortcut at all? Only then are the actions brought up to date.
    bool known = false;
    for (TControl* c = focused; c && !known; c = c->Parent())
        if (c->PopupMenu()) known = FindEnabledShortCut(c->PopupMenu()->Items(), shortCut, false);
    if (!known && FMenu) known = FindEnabledShortCut(FMenu->Items(), shortCut, false);
    for (size_t i = 0; !known && i < FActionLists.size(); ++i)
        for (int a = 0; a < FActionLists[i]->ActionCount() && !known; ++a)
            known = FActionLists[i]->Actions(a)->ShortCut() == shortCut;
    if (!known) return false;
    for (TActionList* list : FActionLists) list->UpdateActions();

    TMenuItem* item = nullptr;
    for (TControl* c = focused; c && !item; c = c->Parent())
        if (c->PopupMenu()) item = FindEnabledShortCut(c->PopupMenu()->Items(), shortCut, true);
    if (!item && FMenu) item = FMenu->FindShortCut(shortCut);
    if (item) {
        if (yRun) CallSafely([&] { item->Click(); });
        return true;
    }
    for (TActionList* list : FActionLists)
        if (TAction* action = list->FindShortCut(shortCut)) {
            if (yRun) CallSafely([&] { action->Execute(); });
            return true;
        }
    return false;
}

} // namespace quill::vcl
