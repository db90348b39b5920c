#pragma once
// Drawing of a tree node's two-part text: the first part in the tree view's default
// drawing, with the font and brush set before it, the second part written right after
// it. A node's data object is a display link (TNodeDrawSource) or a colour set (the
// scheme dialog's tree); anything else draws nothing.

#include "platform/graphics/colors.h"
#include "platform/graphics/font_styles.h"
#include "platform/vcl/tree_view.h"

#include <QString>

namespace quill {

// What the drawing needs of a display link; the link implements it.
class TNodeDrawSource {
public:
    virtual ~TNodeDrawSource() = default;
    // The node text (both parts), "<blank>" for a blank one. May raise.
    virtual QString mDisplayName() const = 0;
    virtual TColor m1stNodeColor() const = 0;
    virtual TFontStyles m1stNodeStyle() const = 0;
    virtual TColor m2ndNodeColor() const = 0;
    virtual TFontStyles m2ndNodeStyle() const = 0;
    // The scheme's background colour, behind the second part.
    virtual TColor mActiveBackgroundColor() const = 0;
};

// Both parts of a node text with their colours and styles.
struct TNodeLook {
    QString f1stPart;
    QString f2ndPart;
    TColor f1stColor = clRed;
    TFontStyles f1stStyle{fsUnderline};
    TColor f2ndColor = clGreen;
    TFontStyles f2ndStyle{fsStrikeOut};
    TColor fBackground = clWindow;
};

// Selected and focused, focused only, selected only, neither.
enum TNodeDrawState { ndsSelectedFocused, ndsFocused, ndsSelected, ndsNormal };
TNodeDrawState mNodeDrawState(vcl::TCustomDrawState yState);

// The look of a node's data object; raises when its text cannot be had.
TNodeLook mNodeLook(TObject* yData);

// Before the default drawing: sets the canvas font and brush, returns the text to draw
// (empty when the first part is blank).
QString mPrePaintNode(vcl::TCanvas& vCanvas, const TNodeLook& yLook, TNodeDrawState yState, bool yThemed);
// After it: writes the second part just right of yTextRect, the first part's text rectangle.
void mPostPaintNode(vcl::TCanvas& vCanvas, const TNodeLook& yLook, TNodeDrawState yState,
                    bool yThemed, const QRect& yTextRect);

// The tree view's drawing routine, installed as its advanced custom-draw handler:
// Sender->set_OnAdvancedCustomDrawItem(mNodeDrawingHandler()). A node whose texts cannot
// be had is drawn empty; the view reports the failure once, after painting.
void mTreeViewOnAdvancedCustomDrawItem(vcl::TCustomTreeView* Sender, vcl::TTreeNode* Node,
                                       vcl::TCustomDrawState State, vcl::TCustomDrawStage Stage,
                                       bool& PaintImages, bool& DefaultDraw);
vcl::TTVAdvancedCustomDrawItemEvent mNodeDrawingHandler();

} // namespace quill
