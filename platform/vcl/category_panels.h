#pragma once
// A category panel: a caption bar above a client area that the user folds away by
// clicking the bar. Collapsed, the panel is only as high as its bar and keeps the height
// it had open for the next unfolding; aligned to the top of their parent, a column of
// them closes up. A disabled panel keeps its state and takes no input.
//
//   auto* panel = Create<TCategoryPanel>(form);
//   panel->set_Parent(box);  panel->set_Align(alTop);  panel->set_Height(120);
//   panel->set_Caption("Node scope");
//   auto* combo = Create<TComboBox>(form);  combo->set_Parent(panel);  // in the client area

#include "platform/vcl/controls.h"

class QToolButton;

namespace quill::vcl {

class TCategoryPanel : public TWinControl {
    QUILL_OBJECT(TCategoryPanel, TWinControl)
public:
    TCategoryPanel();
    QString Caption() const { return FCaption; }
    void set_Caption(const QString& yCaption);
    bool Collapsed() const { return FCollapsed; }
    void set_Collapsed(bool yCollapsed);
    // The height the panel has while open.
    int ExpandedHeight() const { return FCollapsed ? FExpandedHeight : Height(); }
    // The caption bar's height: the panel's height while collapsed.
    int CaptionHeight() const;
    TNotifyEvent OnCollapse() const { return FOnCollapse; }
    void set_OnCollapse(TNotifyEvent e) { FOnCollapse = e; }
    TNotifyEvent OnExpand() const { return FOnExpand; }
    void set_OnExpand(TNotifyEvent e) { FOnExpand = e; }

private:
    void mShowState();
    void mTabIntoTheClientArea();
    QToolButton* FBar;
    QString FCaption;
    bool FCollapsed = false;
    int FExpandedHeight = 0;
    TNotifyEvent FOnCollapse, FOnExpand;
};

} // namespace quill::vcl
