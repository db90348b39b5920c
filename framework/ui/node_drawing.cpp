/*
 * Paints a tree node's text in two passes of the tree view's custom-draw event. The handler works
 * out the node's look from its data object in both passes. Before the default drawing it sets the
 * canvas font and brush and stores the first part as the node's text, which the view then draws;
 * afterwards it writes the second part beside that text. Nothing is kept between the passes but
 * the node's text and the canvas settings.
 */
#include "framework/ui/node_drawing.h"

#include "framework/colors/color_schemes.h"
#include "framework/helpers/class_methods.h"
#include "framework/links/node_text.h"
#include "framework/objects/framework_texts.h"
#include "platform/core/exceptions.h"
#include "platform/core/trim.h"

namespace quill {

namespace {

QColor Painted(TColor yColor) { return ColorToQColor(yColor); }

bool IsBlank(const QString& yText) { return Trim(yText).isEmpty(); }

bool IsFocusedState(TNodeDrawState yState) {
    return yState == ndsSelectedFocused || yState == ndsFocused;
}

} // namespace

TNodeDrawState mNodeDrawState(vcl::TCustomDrawState yState) {
    const bool selected = yState.Contains(vcl::cdsSelected);
    const bool focused = yState.Contains(vcl::cdsFocused);
    if (selected) return focused ? ndsSelectedFocused : ndsSelected;
    return focused ? ndsFocused : ndsNormal;
}

TNodeLook mNodeLook(TObject* yData) {
    // Data of neither kind leaves both parts empty, and the two painting functions then return at
    // once, so the conspicuous default colours and styles stay unseen.
    TNodeLook look;
    if (auto* link = dynamic_cast<TNodeDrawSource*>(yData)) {
        // The call returns the first part and hands back the second through its reference
        // argument.
        look.f1stPart = mCutNodeTextB(link->mDisplayName(), look.f2ndPart);
        look.f1stColor = link->m1stNodeColor();
        look.f1stStyle = link->m1stNodeStyle();
        look.f2ndColor = link->m2ndNodeColor();
        look.f2ndStyle = link->m2ndNodeStyle();
        look.fBackground = link->mActiveBackgroundColor();
    } else if (auto* set = dynamic_cast<TOneColorSet*>(yData)) {
        // A colour set supplies no background, so fBackground stays clWindow.
        look.f1stPart = mCutNodeTextB(set->pPrefix(), look.f2ndPart);
        look.f1stColor = set->mNodeColor1st();
        look.f1stStyle = set->mNodeStyle1st();
        look.f2ndColor = set->mNodeColor2nd();
        look.f2ndStyle = set->mNodeStyle2nd();
    }
    return look;
}

QString mPrePaintNode(vcl::TCanvas& vCanvas, const TNodeLook& yLook, TNodeDrawState yState, bool yThemed) {
    if (IsBlank(yLook.f1stPart)) return {};
    auto& font = vCanvas.Font();
    if (yThemed || yState == ndsNormal) {
        font.set_Color(Painted(yLook.f1stColor));
        font.set_Style(yLook.f1stStyle);
    } else if (IsFocusedState(yState)) {
        vCanvas.Brush().set_Color(Painted(clNavy));
        font.set_Color(Painted(clHighlightText));
    } else {
        vCanvas.Brush().set_Color(Painted(clSilver));
        font.set_Color(Painted(yLook.f1stColor));
    }
    return yLook.f1stPart;
}

// With a text rectangle at left 40, top 10 and width 100, the second part starts at x 138 and y
// 11.
void mPostPaintNode(vcl::TCanvas& vCanvas, const TNodeLook& yLook, TNodeDrawState yState,
                    bool yThemed, const QRect& yTextRect) {
    if (IsBlank(yLook.f2ndPart)) return;
    auto& font = vCanvas.Font();
    font.set_Style(yLook.f2ndStyle);
    if (yThemed || yState == ndsNormal) font.set_Color(Painted(yLook.f2ndColor));
    else if (IsFocusedState(yState)) font.set_Color(Painted(clHighlightText));
    else font.set_Color(Painted(clWindowText));
    // Under Wine the text gets a solid background that has to match the node's state; elsewhere a
    // clear brush lets what is already painted show through.
    if (TKQClassMethods::mIsRunningWineB()) {
        const TColor brush = IsFocusedState(yState) ? clHighlight
                             : yState == ndsSelected ? clGradientInactiveCaption
                                                     : yLook.fBackground;
        vCanvas.Brush().set_Color(Painted(brush));
    } else {
        vCanvas.Brush().set_Style(vcl::bsClear);
    }
    if (yTextRect.left() < 0 || yTextRect.left() > 9999) return;
    // The class library's right edge lies just past the rectangle.
    vCanvas.TextOut(yTextRect.left() + yTextRect.width() - 2, yTextRect.top() + 1, yLook.f2ndPart);
}

void mTreeViewOnAdvancedCustomDrawItem(vcl::TCustomTreeView* Sender, vcl::TTreeNode* Node,
                                       vcl::TCustomDrawState State, vcl::TCustomDrawStage Stage,
                                       bool& PaintImages, bool& DefaultDraw) {
    if (!Sender || !Node || !Node->Data()) return;
    TNodeLook look;
    // EAbort passes on unchanged, other failures are wrapped with their message. The node's text
    // is emptied only in the first pass, before the view draws it.
    try {
        look = mNodeLook(Node->Data());
    } catch (const EAbort&) {
        if (Stage == vcl::cdPrePaint) Node->set_Text({});
        throw;
    } catch (const std::exception& e) {
        if (Stage == vcl::cdPrePaint) Node->set_Text({});
        throw Exception(QString::fromLatin1(texts::kWide), {QString::fromUtf8(e.what())});
    }
    const TNodeDrawState state = mNodeDrawState(State);
    const bool themed = Sender->Themed();
    if (Stage == vcl::cdPrePaint) Node->set_Text(mPrePaintNode(*Sender->Canvas(), look, state, themed));
    else mPostPaintNode(*Sender->Canvas(), look, state, themed, Node->DisplayRect(true));
}

vcl::TTVAdvancedCustomDrawItemEvent mNodeDrawingHandler() {
    return vcl::TTVAdvancedCustomDrawItemEvent::OfFunction<&mTreeViewOnAdvancedCustomDrawItem>();
}

} // namespace quill
