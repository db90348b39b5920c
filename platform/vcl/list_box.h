#pragma once
// A list box: entries of text with an object each, one selected entry, entries drawn by
// the list or by its owner (of one height, or of a height per entry), and dragging an
// entry onto another. A drag moves nothing by itself: OnDragOver decides where it may
// go and OnDragDrop does the move, so a model can move first and the list follow.
// Writing (Items, ItemIndex) fires nothing; OnClick follows the user's choice only.
// A click on the space under the entries keeps the selected one.

#include "platform/vcl/canvas.h"
#include "platform/vcl/controls.h"

class QListWidget;

namespace quill::vcl {

enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable };
enum TOwnerDrawStateKind { odSelected, odFocused };
using TOwnerDrawState = TSetOf<TOwnerDrawStateKind>;
using TDrawItemEvent =
    TDelegate<void(TObject* Sender, int Index, const QRect& Rect, TOwnerDrawState State)>;
using TMeasureItemEvent = TDelegate<void(TObject* Sender, int Index, int& Height)>;

class TListBox : public TWinControl {
    QUILL_OBJECT(TListBox, TWinControl)
public:
    class TItems {
    public:
        int Count() const;
        int AddObject(const QString& yText, TObject* yObject);
        void Clear();
        void Delete(int yIndex);
        void Move(int yCurrentIndex, int yNewIndex);
        QString Strings(int yIndex) const;
        void set_Strings(int yIndex, const QString& yText);
        TObject* Objects(int yIndex) const;
        void BeginUpdate();
        void EndUpdate();

    private:
        friend class TListBox;
        TListBox* FOwner = nullptr;
    };

    TListBox();
    ~TListBox() override;
    TItems& Items() { return FItems; }
    const TItems& Items() const { return FItems; }
    int ItemIndex() const;
    void set_ItemIndex(int yIndex);
    // The entry at a point of the list's client area, -1 for none.
    int ItemAtPos(QPoint yPoint) const;
    QRect ItemRect(int yIndex) const;

    TListBoxStyle Style() const { return FStyle; }
    void set_Style(TListBoxStyle yStyle);
    int ItemHeight() const { return FItemHeight; }
    void set_ItemHeight(int yHeight) { FItemHeight = yHeight; }
    // The surface the draw handler paints on, its font the list's.
    TCanvas& Canvas() { return FCanvas; }
    TDrawItemEvent OnDrawItem() const { return FOnDrawItem; }
    void set_OnDrawItem(TDrawItemEvent e) { FOnDrawItem = e; }
    TMeasureItemEvent OnMeasureItem() const { return FOnMeasureItem; }
    void set_OnMeasureItem(TMeasureItemEvent e) { FOnMeasureItem = e; }

    // Entries can be dragged (dmAutomatic of the class library).
    bool DragAutomatic() const { return FDragAutomatic; }
    void set_DragAutomatic(bool yAutomatic);
    TDragOverEvent OnDragOver() const { return FOnDragOver; }
    void set_OnDragOver(TDragOverEvent e) { FOnDragOver = e; }
    TDragDropEvent OnDragDrop() const { return FOnDragDrop; }
    void set_OnDragDrop(TDragDropEvent e) { FOnDragDrop = e; }

    QListWidget* List() const { return FList; }

protected:
    QPalette::ColorRole mBackgroundRole() const override { return QPalette::Base; }
    QWidget* mClientArea() const override;
    bool mClickFromMouse() const override { return false; }

private:
    class TView;
    class TDelegateOfList;
    friend class TView;
    friend class TDelegateOfList;
    template <class F> void mWrite(F&& yChange) {
        ++FWriting;
        yChange();
        --FWriting;
    }
    QListWidget* FList;
    TItems FItems;
    TCanvas FCanvas;
    TListBoxStyle FStyle = lbStandard;
    int FItemHeight = 16;
    int FWriting = 0;
    bool FDragAutomatic = false;
    TDrawItemEvent FOnDrawItem;
    TMeasureItemEvent FOnMeasureItem;
    TDragOverEvent FOnDragOver;
    TDragDropEvent FOnDragDrop;
};

} // namespace quill::vcl
