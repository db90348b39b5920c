#pragma once
// What the display link that hooks a tree view keeps while it holds it: the view's own
// handlers, called through and handed back on release, the popup menu the link gave the
// view, the watch on the view's end and the last mouse position. Only that link has one.

#include "platform/vcl/controls.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/tree_view.h"

#include <QMetaObject>
#include <QPoint>
#include <memory>

namespace quill {

struct TTreeViewHook {
    vcl::TTVChangedEvent fOnChange;
    vcl::TTVExpandedEvent fOnExpanded;
    vcl::TTVExpandedEvent fOnCollapsed;
    vcl::TNotifyEvent fOnMouseLeave;
    vcl::TMouseMoveEvent fOnMouseMove;
    vcl::TMouseEvent fOnMouseDown;
    vcl::TDragOverEvent fOnDragOver;
    vcl::TDragDropEvent fOnDragDrop;
    vcl::TTVExpandedEvent fOnDeletion;
    std::unique_ptr<vcl::TPopupMenu> fOwnPopupMenu;
    QMetaObject::Connection fViewGone;
    QPoint fMousePos;
};

} // namespace quill
