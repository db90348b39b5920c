#pragma once
// Popup menus and their items. An item with the caption "-" is a separator; an item with
// children is a submenu. The items' shortcuts work while the control that shows the menu,
// or a control inside it, has the focus; they come before the window's own shortcuts.

#include "platform/vcl/controls.h"

#include <QKeySequence>
#include <QPoint>

class QAction;
class QMenu;

namespace quill::vcl {

class TPopupMenu;

using TShortCut = QKeySequence;
// ShortCut(Qt::Key_Up, Qt::ControlModifier): the class library's shortcut builder.
inline TShortCut ShortCut(int yKey, Qt::KeyboardModifiers yModifiers = {}) {
    return QKeySequence(QKeyCombination(yModifiers, Qt::Key(yKey)));
}

class TMenuItem : public TComponent {
    QUILL_OBJECT(TMenuItem, TComponent)
public:
    TMenuItem();
    ~TMenuItem() override;

    QString Caption() const { return FCaption; }
    void set_Caption(const QString& yCaption);
    bool Enabled() const;
    void set_Enabled(bool yEnabled);
    bool Visible() const;
    void set_Visible(bool yVisible);
    // The check mark changes only when the program sets it (an action that checks itself
    // sets it before its command runs), never by the choosing of the item.
    bool Checked() const { return FChecked; }
    void set_Checked(bool yChecked);
    TShortCut ShortCut() const;
    void set_ShortCut(const TShortCut& yShortCut);
    QString Hint() const { return FHint; }
    void set_Hint(const QString& yHint);
    TNotifyEvent OnClick() const { return FOnClick; }
    void set_OnClick(TNotifyEvent yEvent) { FOnClick = yEvent; }
    bool IsLine() const { return FCaption == QLatin1String("-"); }

    int Count() const { return int(FItems.size()); }
    TMenuItem* Items(int yIndex) const { return FItems[size_t(yIndex)].get(); }
    TMenuItem* Parent() const { return FParent; }
    int MenuIndex() const;
    // The item takes yItem over and frees it with itself.
    TMenuItem* Add(std::unique_ptr<TMenuItem> yItem);
    TMenuItem* Insert(int yIndex, std::unique_ptr<TMenuItem> yItem);
    void Delete(int yIndex);
    void Clear();
    // Runs the click handler, as choosing the item does.
    void Click();
    // Some item's click handler is running.
    static bool mClickIsRunning();

    QAction* Action() const { return FAction; }
    // The menu that shows the item's children (made on first use).
    QMenu* SubMenu() { return mSubMenu(); }
    // The visible item, this one or one below, whose shortcut is yShortCut.
    TMenuItem* FindShortCut(const TShortCut& yShortCut);

private:
    friend class TPopupMenu;
    QMenu* mSubMenu();

    QAction* FAction;
    QMenu* FSubMenu = nullptr;
    TMenuItem* FParent = nullptr;
    std::vector<std::unique_ptr<TMenuItem>> FItems;
    QString FCaption;
    QString FHint;
    bool FChecked = false;
    TNotifyEvent FOnClick;
};

class TPopupMenu : public TComponent {
    QUILL_OBJECT(TPopupMenu, TComponent)
public:
    TPopupMenu();
    ~TPopupMenu() override;

    TMenuItem* Items() const { return FItems.get(); }
    bool AutoPopup() const { return FAutoPopup; }
    void set_AutoPopup(bool yAutoPopup) { FAutoPopup = yAutoPopup; }
    TNotifyEvent OnPopup() const { return FOnPopup; }
    void set_OnPopup(TNotifyEvent yEvent) { FOnPopup = yEvent; }
    // Shows the menu at a screen position (OnPopup first); returns when it closes.
    void Popup(QPoint yScreenPos);
    QMenu* Menu() const;
    TMenuItem* FindShortCut(const TShortCut& yShortCut) { return FItems->FindShortCut(yShortCut); }

private:
    std::unique_ptr<TMenuItem> FItems;
    bool FAutoPopup = true;
    TNotifyEvent FOnPopup;
};

} // namespace quill::vcl
