/*
 * Builds menus as a tree of items, each owning a QAction and, on first need, the QMenu that shows
 * its children. Insert places an item's action in its parent's menu, and the destructor takes it
 * out again. Choosing an action leads through its triggered signal to Click, which runs the
 * handler while sClickingAction names that action; the destructor reads this to decide when the
 * action can go. A popup menu wraps a parentless root item and shows that item's submenu.
 */
#include "platform/vcl/menus.h"

#include <QAction>
#include <QMenu>
#include <algorithm>

namespace quill::vcl {

namespace {
// The action whose click handler is running: freeing its item defers the action's end.
QAction* sClickingAction = nullptr;
} // namespace

TMenuItem::TMenuItem() : FAction(new QAction) {
    QObject::connect(FAction, &QAction::triggered, FAction, [this] {
        // setChecked emits toggled, not triggered, so putting the mark back does not run this
        // handler again.
        FAction->setChecked(FChecked); // Qt ticks a checkable action itself; only the program does here
        Click();
    });
    FAction->setShortcutContext(Qt::WidgetShortcut); // the controls look shortcuts up themselves
}

TMenuItem::~TMenuItem() {
    // Children go first: their destructors still use this item's FSubMenu, which is deleted last.
    Clear();
    if (FParent && FParent->FSubMenu) FParent->FSubMenu->removeAction(FAction);
    // An item freed by its own click handler goes once the click is over.
    FAction->disconnect();
    if (FAction == sClickingAction)
        FAction->deleteLater();
    else
        delete FAction;
    delete FSubMenu;
}

void TMenuItem::set_Caption(const QString& yCaption) {
    FCaption = yCaption;
    FAction->setSeparator(IsLine());
    FAction->setText(IsLine() ? QString() : yCaption);
}

bool TMenuItem::Enabled() const { return FAction->isEnabled(); }
void TMenuItem::set_Enabled(bool yEnabled) { FAction->setEnabled(yEnabled); }
bool TMenuItem::Visible() const { return FAction->isVisible(); }
void TMenuItem::set_Visible(bool yVisible) { FAction->setVisible(yVisible); }
void TMenuItem::set_Checked(bool yChecked) {
    FChecked = yChecked;
    FAction->setCheckable(true);
    FAction->setChecked(yChecked);
}
TShortCut TMenuItem::ShortCut() const { return FAction->shortcut(); }
void TMenuItem::set_ShortCut(const TShortCut& yShortCut) { FAction->setShortcut(yShortCut); }
void TMenuItem::set_Hint(const QString& yHint) {
    FHint = yHint;
    FAction->setStatusTip(yHint);
}

int TMenuItem::MenuIndex() const {
    if (!FParent) return -1;
    const auto& list = FParent->FItems;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == this; });
    return int(it - list.begin());
}

QMenu* TMenuItem::mSubMenu() {
    if (!FSubMenu) {
        FSubMenu = new QMenu;
        FSubMenu->setToolTipsVisible(false);
        // Without a parent the menu is not attached here; Insert does it when the item joins a
        // menu.
        if (FParent) FAction->setMenu(FSubMenu);
    }
    return FSubMenu;
}

TMenuItem* TMenuItem::Add(std::unique_ptr<TMenuItem> yItem) { return Insert(Count(), std::move(yItem)); }

TMenuItem* TMenuItem::Insert(int yIndex, std::unique_ptr<TMenuItem> yItem) {
    yIndex = std::clamp(yIndex, 0, Count());
    TMenuItem* item = yItem.get();
    item->FParent = this;
    QMenu* menu = mSubMenu();
    // A null action makes insertAction append: with 3 items, index 9 is clamped to 3 and nothing
    // stands there.
    QAction* before = yIndex < Count() ? FItems[size_t(yIndex)]->FAction : nullptr;
    menu->insertAction(before, item->FAction);
    if (item->FSubMenu) item->FAction->setMenu(item->FSubMenu);
    FItems.insert(FItems.begin() + yIndex, std::move(yItem));
    return item;
}

// yIndex must be from 0 to Count() - 1; unlike in Insert, it is not clamped.
void TMenuItem::Delete(int yIndex) { FItems.erase(FItems.begin() + yIndex); }

void TMenuItem::Clear() {
    while (!FItems.empty()) FItems.pop_back();
}

void TMenuItem::Click() {
    // A handler may click another item, so the outer action is put back afterwards. Past Fire only
    // locals and the static are used, as this item may be gone.
    QAction* const previous = sClickingAction;
    sClickingAction = FAction;
    const TNotifyEvent handler = FOnClick; // the item may be freed while it runs
    Fire(handler, this);
    sClickingAction = previous;
}

bool TMenuItem::mClickIsRunning() { return sClickingAction != nullptr; }

TMenuItem* TMenuItem::FindShortCut(const TShortCut& yShortCut) {
    // A hidden item hides its whole branch from the search; a disabled one is still found.
    if (!Visible()) return nullptr;
    if (!ShortCut().isEmpty() && ShortCut() == yShortCut) return this;
    for (auto& i : FItems)
        if (TMenuItem* found = i->FindShortCut(yShortCut)) return found;
    return nullptr;
}

// The root's menu is made at once because Menu() returns the field without creating it.
TPopupMenu::TPopupMenu() : FItems(std::make_unique<TMenuItem>()) { FItems->mSubMenu(); }

TPopupMenu::~TPopupMenu() = default;

QMenu* TPopupMenu::Menu() const { return FItems->FSubMenu; }

void TPopupMenu::Popup(QPoint yScreenPos) {
    Fire(FOnPopup, this);
    Menu()->exec(yScreenPos);
}

} // namespace quill::vcl
