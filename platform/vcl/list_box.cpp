/*
 * Wraps a QListWidget as a control whose entries each carry an object pointer. Adding, deleting,
 * moving and selecting from code go through mWrite, whose counter FWriting keeps the selection
 * signal from reaching OnClick. A nested view turns Qt's drag events into the box's own drag
 * events, and a nested delegate hands painting and measuring to the owner's handlers according to
 * FStyle. The view, the delegate and the items all hold a plain pointer back to the box, so none
 * of them may be used after it.
 */
#include "platform/vcl/list_box.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace quill::vcl {

namespace {

// AddObject stores the object's address under this role as a quintptr and Objects reads it back as
// the same type, so the two must change together.
constexpr int kObjectRole = Qt::UserRole + 1;

// Qt reports a null source for a drag that began in another application, and that null goes on to
// FromWidget.
TObject* DragSource(const QDropEvent* yEvent) {
    return TControl::FromWidget(qobject_cast<const QWidget*>(yEvent->source()));
}

} // namespace

// The list widget: drags reach the box's handlers instead of moving entries.
class TListBox::TView : public QListWidget {
public:
    explicit TView(TListBox* yOwner) : FOwner(yOwner) {}

protected:
    // A press on no entry keeps the selected one, as the platform's list boxes do.
    void mousePressEvent(QMouseEvent* e) override {
        // The event's position and indexAt both use viewport coordinates, so no mapping is needed.
        if (indexAt(e->position().toPoint()).isValid()) {
            QListWidget::mousePressEvent(e);
            return;
        }
        // Only the focus moves here. Accepting the press keeps it from going on to the parent
        // widget.
        setFocus(Qt::MouseFocusReason);
        e->accept();
    }
    // The enter event asks the same question as a move, because Qt sends no moves to a widget that
    // refused the enter.
    void dragEnterEvent(QDragEnterEvent* e) override { mOver(e, dsDragEnter); }
    void dragMoveEvent(QDragMoveEvent* e) override { mOver(e, dsDragMove); }
    void dropEvent(QDropEvent* e) override {
        const QPoint at = e->position().toPoint();
        // A Qt item view that started the drag removes the dragged rows when the drag ends as a
        // move. The base handler is not called either, so Qt inserts nothing and any change to the
        // list is the handler's.
        e->setDropAction(Qt::CopyAction); // the source keeps its entries
        e->accept();
        Fire(FOwner->FOnDragDrop, FOwner, DragSource(e), at.x(), at.y());
    }

private:
    // Without a handler the drag is refused. With one, accept starts as true, so a handler that
    // leaves it alone allows the drop.
    void mOver(QDragMoveEvent* e, TDragState yState) {
        bool accept = false;
        if (FOwner->FOnDragOver) {
            accept = true;
            const QPoint at = e->position().toPoint();
            Fire(FOwner->FOnDragOver, FOwner, DragSource(e), at.x(), at.y(), yState, accept);
        }
        if (accept) {
            e->setDropAction(Qt::CopyAction);
            e->accept();
        } else {
            e->ignore();
        }
    }
    TListBox* FOwner;
};

// Owner-drawn entries: the box's canvas over the painter, the handler's sizes.
class TListBox::TDelegateOfList : public QStyledItemDelegate {
public:
    TDelegateOfList(TListBox* yOwner, QObject* yParent) : QStyledItemDelegate(yParent), FOwner(yOwner) {}
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        // An owner-drawn style without a draw handler falls back to Qt's own drawing.
        if (FOwner->FStyle == lbStandard || !FOwner->FOnDrawItem) {
            QStyledItemDelegate::paint(p, o, i);
            return;
        }
        const bool selected = o.state & QStyle::State_Selected;
        const QPalette& palette = o.palette;
        TCanvas& canvas = FOwner->FCanvas;
        // The same painter goes on to the next entry, so whatever the handler changes on it is
        // undone by the restore below.
        p->save();
        canvas.mBegin(p, FOwner->FList->font(),
                      palette.color(selected ? QPalette::HighlightedText : QPalette::Text),
                      palette.color(selected ? QPalette::Highlight : QPalette::Base));
        canvas.FillRect(o.rect);
        TOwnerDrawState state;
        if (selected) state.Include(odSelected);
        if (o.state & QStyle::State_HasFocus) state.Include(odFocused);
        Fire(FOwner->FOnDrawItem, FOwner, i.row(), o.rect, state);
        canvas.mEnd();
        p->restore();
    }
    // The width stays Qt's; an owner-drawn style replaces only the height. It starts as
    // FItemHeight, and only lbOwnerDrawVariable asks the handler, so a handler that leaves it
    // alone gets 16 by default.
    QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        QSize size = QStyledItemDelegate::sizeHint(o, i);
        if (FOwner->FStyle == lbStandard) return size;
        int height = FOwner->FItemHeight;
        if (FOwner->FStyle == lbOwnerDrawVariable) Fire(FOwner->FOnMeasureItem, FOwner, i.row(), height);
        size.setHeight(height);
        return size;
    }

private:
    TListBox* FOwner;
};

// ---- TItems

int TListBox::TItems::Count() const { return FOwner->FList->count(); }

// Only the address is kept: deleting the entry does not delete the object. The entry goes to the
// end, so its index is the new count less one, 2 for the third entry.
int TListBox::TItems::AddObject(const QString& yText, TObject* yObject) {
    auto* item = new QListWidgetItem(yText);
    item->setData(kObjectRole, QVariant::fromValue<quintptr>(quintptr(yObject)));
    FOwner->mWrite([&] { FOwner->FList->addItem(item); });
    return Count() - 1;
}

void TListBox::TItems::Clear() {
    FOwner->mWrite([&] { FOwner->FList->clear(); });
}

// takeItem hands the item to the caller, which must delete it. An index out of range is ignored.
void TListBox::TItems::Delete(int yIndex) {
    if (yIndex < 0 || yIndex >= Count()) return;
    FOwner->mWrite([&] { delete FOwner->FList->takeItem(yIndex); });
}

// yNewIndex is the index the entry has afterwards. With A, B, C, moving 0 to 2 takes A out, leaves
// B, C and inserts at 2, giving B, C, A. The moved entry is not selected again here.
void TListBox::TItems::Move(int yCurrentIndex, int yNewIndex) {
    if (yCurrentIndex == yNewIndex || yCurrentIndex < 0 || yCurrentIndex >= Count() || yNewIndex < 0 ||
        yNewIndex >= Count())
        return;
    FOwner->mWrite([&] {
        QListWidgetItem* item = FOwner->FList->takeItem(yCurrentIndex);
        FOwner->FList->insertItem(yNewIndex, item);
    });
}

QString TListBox::TItems::Strings(int yIndex) const {
    const QListWidgetItem* item = FOwner->FList->item(yIndex);
    return item ? item->text() : QString();
}

// A new text leaves the selection alone, so this needs no mWrite.
void TListBox::TItems::set_Strings(int yIndex, const QString& yText) {
    if (QListWidgetItem* item = FOwner->FList->item(yIndex)) item->setText(yText);
}

// Null means either an index out of range or an entry added without an object.
TObject* TListBox::TItems::Objects(int yIndex) const {
    const QListWidgetItem* item = FOwner->FList->item(yIndex);
    return item ? reinterpret_cast<TObject*>(item->data(kObjectRole).value<quintptr>()) : nullptr;
}

// Qt keeps a flag here, not a count: the first EndUpdate turns painting on again, even inside an
// outer pair.
void TListBox::TItems::BeginUpdate() { FOwner->FList->setUpdatesEnabled(false); }
void TListBox::TItems::EndUpdate() { FOwner->FList->setUpdatesEnabled(true); }

// ---- TListBox

TListBox::TListBox() : TWinControl(new TView(this)), FList(static_cast<QListWidget*>(Widget())) {
    FItems.FOwner = this;
    // setItemDelegate takes no ownership, so the list is also made the delegate's parent.
    FList->setItemDelegate(new TDelegateOfList(this, FList));
    FList->setSelectionMode(QAbstractItemView::SingleSelection);
    // Entries may differ in height under lbOwnerDrawVariable, so the size of one must not be used
    // for the rest.
    FList->setUniformItemSizes(false);
    // A click moves the current row before it selects (a key selects first): the choice is
    // made once the selection changed.
    mConnect(FList, &QListWidget::itemSelectionChanged, [this] {
        // FWriting is a counter, so a write inside another write stays silent until the outer one
        // ends.
        if (!FWriting) Fire(OnClick(), this);
    });
}

// This runs before the members that the view and the delegate reach through FOwner are destroyed.
TListBox::~TListBox() { mReleaseWidget(); }

// ItemAtPos and ItemRect work in viewport coordinates, so the viewport has to be the client area.
QWidget* TListBox::mClientArea() const { return FList->viewport(); }

// The selection is read, not the current row, since a row can be current without being selected.
int TListBox::ItemIndex() const {
    const QModelIndexList selected = FList->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.front().row();
}

// Any index outside the list means no entry, not just -1. In single selection setCurrentRow also
// selects the row, so the other branch needs no separate select.
void TListBox::set_ItemIndex(int yIndex) {
    mWrite([&] {
        if (yIndex < 0 || yIndex >= FList->count()) {
            FList->clearSelection();
            FList->setCurrentRow(-1);
        } else {
            FList->setCurrentRow(yIndex);
        }
    });
}

int TListBox::ItemAtPos(QPoint yPoint) const {
    const QModelIndex index = FList->indexAt(yPoint);
    return index.isValid() ? index.row() : -1;
}

QRect TListBox::ItemRect(int yIndex) const {
    const QListWidgetItem* item = FList->item(yIndex);
    return item ? FList->visualItemRect(item) : QRect();
}

// Entry heights come from the delegate's sizeHint, which depends on the style, so a change needs a
// new layout.
void TListBox::set_Style(TListBoxStyle yStyle) {
    if (yStyle == FStyle) return;
    FStyle = yStyle;
    FList->doItemsLayout();
}

void TListBox::set_DragAutomatic(bool yAutomatic) {
    FDragAutomatic = yAutomatic;
    FList->setDragEnabled(yAutomatic);
    FList->setAcceptDrops(yAutomatic);
    FList->setDropIndicatorShown(yAutomatic);
    FList->setDragDropMode(yAutomatic ? QAbstractItemView::DragDrop : QAbstractItemView::NoDragDrop);
    // A copy as the default matches the action that mOver and dropEvent answer with.
    FList->setDefaultDropAction(Qt::CopyAction);
}

} // namespace quill::vcl
