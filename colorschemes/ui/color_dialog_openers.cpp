/*
 * Runs the two colour dialogs for a node. Each method copies the current data into a dialog, shows
 * it modally and writes back only after OK, so Cancel leaves the node and the scheme list
 * untouched. The node dialog works on plain value copies of the node's two text portions. The
 * scheme dialog works on a copy of the global list, and its chosen scheme has to be translated
 * back into a scheme of the global list.
 */
#include "colorschemes/ui/color_dialog_openers.h"

#include "colorschemes/ui/color_scheme_dialog.h"
#include "colorschemes/ui/node_styles_dialog.h"
#include "framework/objects/manager.h"
#include "framework/ui/display_links.h"

namespace quill {

namespace {

using V = TPortionColorsStyles;

// The values are positional and must follow the field order of TPortionColorsStyles: five for the
// colours, then the matching five for the styles.
V PortionOf(const TCustomColors& yColors, const TCustomStyles& yStyles) {
    return {yColors.pUseCustomNode(),  yColors.pNodeColor(), yColors.pUseNodeForDesc(),
            yColors.pUseCustomDesc(),  yColors.pDescColor(), yStyles.pUseCustomNode(),
            yStyles.pNodeStyle(),      yStyles.pUseNodeForDesc(), yStyles.pUseCustomDesc(),
            yStyles.pDescStyle()};
}

// Loads one part into the dialog in the opener's order: colours, then styles.
void LoadPortion(TqVRNColorStylesDialog& vDialog, TNodeTextPortion yPortion, const V& y) {
    vDialog.mSetValue<&V::fNodeColor>(yPortion, y.fNodeColor);
    vDialog.mSetValue<&V::fDescColor>(yPortion, y.fDescColor);
    vDialog.mSetValue<&V::fUseCustomNodeColor>(yPortion, y.fUseCustomNodeColor);
    vDialog.mSetValue<&V::fUseCustomDescColor>(yPortion, y.fUseCustomDescColor);
    vDialog.mSetValue<&V::fUseNodeColorForDesc>(yPortion, y.fUseNodeColorForDesc);
    vDialog.mSetValue<&V::fNodeStyle>(yPortion, y.fNodeStyle);
    vDialog.mSetValue<&V::fDescStyle>(yPortion, y.fDescStyle);
    vDialog.mSetValue<&V::fUseCustomNodeStyle>(yPortion, y.fUseCustomNodeStyle);
    vDialog.mSetValue<&V::fUseCustomDescStyle>(yPortion, y.fUseCustomDescStyle);
    vDialog.mSetValue<&V::fUseNodeStyleForDesc>(yPortion, y.fUseNodeStyleForDesc);
}

// Writes all ten values, changed or not; the caller has already found that something differs and
// opens the transaction around both portions.
void StorePortion(TCustomColors& vColors, TCustomStyles& vStyles, const V& y) {
    vColors.set_pNodeColor(y.fNodeColor);
    vColors.set_pDescColor(y.fDescColor);
    vColors.set_pUseCustomNode(y.fUseCustomNodeColor);
    vColors.set_pUseCustomDesc(y.fUseCustomDescColor);
    vColors.set_pUseNodeForDesc(y.fUseNodeColorForDesc);
    vStyles.set_pNodeStyle(y.fNodeStyle);
    vStyles.set_pDescStyle(y.fDescStyle);
    vStyles.set_pUseCustomNode(y.fUseCustomNodeStyle);
    vStyles.set_pUseCustomDesc(y.fUseCustomDescStyle);
    vStyles.set_pUseNodeForDesc(y.fUseNodeStyleForDesc);
}

} // namespace

void TColorDialogOpeners::mChangeColorsAndStyles(TEC_DLink& yLink) {
    TEC_DLink* top = yLink.mFindRootDLink();
    // Settled before the dialog opens, so that the redraw at the end has a tree to work on.
    if (!top || !top->pTreeView()) return;
    TCustomColors* colors[] = {yLink.p1stCustomColors(), yLink.p2ndCustomColors()};
    TCustomStyles* styles[] = {yLink.p1stCustomStyles(), yLink.p2ndCustomStyles()};
    if (!colors[0] || !colors[1] || !styles[0] || !styles[1]) return;
    const V before[] = {PortionOf(*colors[0], *styles[0]), PortionOf(*colors[1], *styles[1])};
    TqVRNColorStylesDialog dialog;
    LoadPortion(dialog, ntp1st, before[0]);
    LoadPortion(dialog, ntp2nd, before[1]);
    if (dialog.ShowModal() != vcl::mrOk) return;
    // OK without a change ends here, so no transaction is made for it.
    if (dialog.pPortion(ntp1st) == before[0] && dialog.pPortion(ntp2nd) == before[1]) return;
    mInTransaction([&] {
        StorePortion(*colors[0], *styles[0], dialog.pPortion(ntp1st));
        StorePortion(*colors[1], *styles[1], dialog.pPortion(ntp2nd));
    });
    top->pTreeView()->Invalidate();
}

void TColorDialogOpeners::mSelectAndEditColorSchemes(TEC_DLink& yLink) {
    TEC_DLink* top = yLink.mFindRootDLink();
    if (!top || !gColorSchemeList) return;
    TOneColorScheme* current = top->pActiveColorScheme();
    TqColorSchemeDialog dialog;
    dialog.set_pxListColorSchemePath(gColorSchemeList->pListColorSchemePath());
    dialog.pSchemeList()->mAssignFrom(gColorSchemeList);
    // The dialog compares its active scheme with this one when it is cancelled, to decide whether
    // to ask about discarding changes.
    dialog.set_pOriginalActiveScheme(current);
    dialog.mInitialize();
    // mInitialize has selected row 0; this moves on to the outline's scheme. An index of -1 clears
    // the selection. The direct click call then makes the active scheme agree with the row even if
    // the row did not change and no signal came; it does nothing when they already agree.
    dialog.qAvailableSchemesListBox->setCurrentRow(gColorSchemeList->IndexOf(current));
    dialog.qAvailableSchemesListBoxClick();
    if (dialog.ShowModal() != vcl::mrOk) return;
    TColorSchemeList* copy = dialog.pSchemeList();
    if (!gColorSchemeList->mIsTheSameAs(copy)) {
        gColorSchemeList->mReturnInformationFrom(copy);
        if (top->pTreeView()) top->pTreeView()->Invalidate();
    }
    TOneColorScheme* chosen = dialog.pActiveScheme();
    TOneColorScheme* scheme = nullptr;
    // The chosen scheme belongs to the dialog's copy and dies with it, so it must not be given to
    // the link. Its shadow is the scheme of the global list it was copied from. A scheme cloned in
    // the dialog has no shadow and is found by position: row 4 of the copy is item 4 of the global
    // list after the copy back.
    if (chosen) scheme = chosen->pShadow() ? chosen->pShadow() : gColorSchemeList->mItemOrNil(copy->IndexOf(chosen));
    // No scheme chosen: the outline keeps its own while it is still in the list.
    if (!scheme && gColorSchemeList->IndexOf(current) >= 0) scheme = current;
    if (!scheme) scheme = gColorSchemeList->mRetrieveTheColorSchemeByIndex(-1);
    top->set_pActiveColorScheme(scheme);
}

} // namespace quill
