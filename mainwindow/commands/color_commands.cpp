// Node colours and colour schemes: the override keys, the node's own colours dialog,
// stepping through the schemes, the scheme editor, the Colors menu's labels and the
// scheme's colours on the tree and the field controls.

#include "mainwindow/ktree_form.h"

#include "framework/colors/color_schemes.h"
#include "framework/objects/manager.h"
#include "framework/ui/display_links.h"
#include "mainwindow/view_texts.h"
#include "platform/core/format.h"

namespace quill {

namespace {
// Limits how many Colors menu items are relabelled; it equals the number of override actions
// connected in mConnectColorCommands, F01 to F11.
constexpr int kOverrideItems = 11;
}

// Any link of the outline will do, since the scheme is read from its root. The scheme's name is
// stored in the active tab's outline as well as shown, so the link should belong to that tab.
// Without a link, a tab with a tree, or a scheme, nothing changes.
void TqKTreeForm::mSetBackgroundColor(TEC_DLink* yDLink) {
    TKTreeOneTree* tab = FpTabList ? FpTabList->pActiveTab() : nullptr;
    if (!yDLink || !tab || !tab->pTreeView()) return;
    TEC_DLink* root = yDLink->mFindRootDLink();
    TOneColorScheme* scheme = root ? root->pActiveColorScheme() : nullptr;
    if (!scheme) return;
    if (TKTRoot* outline = tab->pRoot()) outline->pColorSchemeName->set_pValue(scheme->pColorSchemeName());
    const QColor background = ColorToQColor(scheme->pBackgroundColor());
    const TOneColorSet* defaults = scheme->pSchemeDefaultColorSet();
    // A scheme without a default colour set gets black text.
    const QColor text = ColorToQColor(defaults ? defaults->mNodeColor1st() : clBlack);
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{
             tab->pTreeView(), qRootTitleEdit, qOutlineNotesRichEdit, qOutlineNodeTitleEdit, qOutlineNodeSummaryMemo,
             qOutlineNodeKeyWordsEdit, qOutlineNodeExternalReferenceEdit, qOutlineNodeNotesRichEdit}) {
        // Colours are set only where they differ, but every control is invalidated: two schemes
        // may share a background and text colour and still differ in what else is drawn.
        if (c->Color() != background) c->set_Color(background);
        if (c->FontColor() != text) c->set_FontColor(text);
        c->Invalidate();
    }
}

void TqKTreeForm::mProgressThroughTheColorSchemes(bool yForward) {
    TEC_DLink* link = mSelectedDLink();
    TEC_DLink* root = link ? link->mFindRootDLink() : nullptr;
    if (!root || !gColorSchemeList) return;
    TColorSchemeList& list = *gColorSchemeList;
    int i = list.IndexOf(root->pActiveColorScheme());
    if (i >= 0) {
        const int last = list.Count() - 1;
        // Wraps at both ends: with three schemes, forward from 2 goes to 0 and back from 0 goes to
        // 2. A list of one stays on its only scheme.
        i = yForward ? (i >= last ? 0 : i + 1) : (i == 0 ? last : i - 1);
    }
    TOneColorScheme* scheme = list.mRetrieveTheColorSchemeByIndex(i);
    // The root must have the new scheme before mSetBackgroundColor runs below, because that method
    // reads the scheme from the root and would otherwise paint the old one.
    root->set_pActiveColorScheme(scheme);
    // The name is stored only when the root link's base object is an outline; the cast gives null
    // for other objects.
    if (auto* outline = dynamic_cast<TKTRoot*>(root->mRetrieveTheBaseObject()))
        outline->pColorSchemeName->set_pValue(scheme->pColorSchemeName());
    vcl::TTreeView* tree = FpTabList->pActiveTab()->pTreeView();
    root->mSetPendingPopup(tree, tree->Selected());
    mSetBackgroundColor(link);
    qPageControl->mRepaintTabs();
}

void TqKTreeForm::qProgressThroughTheColorSchemesForwardActionExecute(TObject* Sender) {
    mProgressThroughTheColorSchemes(true);
}

void TqKTreeForm::qProgressThroughTheColorSchemesInReverseActionExecute(TObject* Sender) {
    mProgressThroughTheColorSchemes(false);
}

void TqKTreeForm::qEditColorSchemesActionExecute(TObject* Sender) {
    TEC_DLink* link = mSelectedDLink();
    if (!link) return;
    // The folder is handed to the list before the editor opens, and again on each call, so the
    // editor starts with the folder in force now.
    if (gColorSchemeList) gColorSchemeList->set_pListColorSchemePath(mColorSchemeFolder());
    link->mSelectAndEditColorSchemes(nullptr); // mAfterColorSchemesEdited follows
}

// After the scheme editor, from the tree's popup or the Colors menu: the outline's scheme
// on screen and in its ColorSchemeName.
void TqKTreeForm::mAfterColorSchemesEdited(TEC_DLink* Sender) {
    // The sender's root already holds the chosen scheme, so this one call both paints it and
    // stores its name. The tabs are repainted separately, as they are not among the controls it
    // colours.
    mSetBackgroundColor(Sender);
    if (gVRNManager && gVRNManager->pGroupingPageControl()) gVRNManager->pGroupingPageControl()->mRepaintTabs();
}

// Runs when the Colors menu is clicked, and names its items after the override sets of the
// selected outline's scheme. Doing it at each click keeps the names right when another outline or
// scheme has become active. With no scheme to read, the captions stay as they were.
void TqKTreeForm::Colors1Click(TObject* Sender) {
    TEC_DLink* link = mSelectedDLink();
    TEC_DLink* root = link ? link->mFindRootDLink() : nullptr;
    TOneColorScheme* scheme = root ? root->pActiveColorScheme() : nullptr;
    const TOverrideModeList* sets = scheme ? scheme->pOverrideModeList() : nullptr;
    if (!sets) return;
    vcl::TMenuItem* menu = mMenuItem(QStringLiteral("Colors1"));
    // Stops at the shorter of the two limits: a scheme with 8 sets renames items 0 to 7 and leaves
    // 8 to 10 with their earlier captions.
    for (int i = 0; i < kOverrideItems && i < sets->Count(); ++i) {
        const QString& name = sets->Items(i)->pName();
        menu->Items(i)->set_Caption(name);
        menu->Items(i)->set_Hint(Format(QString::fromUtf8(texts::kSetsTheNodeColorTo), {name}));
    }
}

void TqKTreeForm::mConnectColorCommands() {
    using F = TqKTreeForm;
    using L = TEC_DLink;
    // The number is a template argument, so each action gets a handler of its own with the
    // override built in. These numbers start at 1, while the menu items and sets in Colors1Click
    // are counted from 0.
    mOn<&F::mOnSelectedLink<&L::mNodeColorStyleOverride_<1>>>("qOffFocus_Ctrl_F01Action");
    mOn<&F::mOnSelectedLink<&L::mNodeColorStyleOverride_<2>>>("qOffFocus_Ctrl_F02Action");
    mOn<&F::mOnSelectedLink<&L::mNodeColorStyleOverride_<3>>>("qOffFocus_Ctrl_F03Action");
    mOn<&F::mOnSelectedLink<&L::mNodeColorStyleOverride_<4>>>("qOffFocus_Ctrl_F04Action");
    mOn<&F::mOnSelectedLink<&L::mNodeColorStyleOverride_<5>>>("qOffFocus_Ctrl_F05Action");
    mOn<&F::mOnSelectedLink<&L::mNodeColorStyleOverride_<6>>>("qOffFocus_Ctrl_F06Action");
    mOn<&F::mOnSelectedLink<&L::mNodeColorStyleOverride_<7>>>("qOffFocus_Ctrl_F07Action");
    mOn<&F::mOnSelectedLink<&L::mNodeColorStyleOverride_<8>>>("qOffFocus_Ctrl_F08Action");
    mOn<&F::mOnSelectedLink<&L::mNodeColorStyleOverride_<9>>>("qOffFocus_Ctrl_F09Action");
    mOn<&F::mOnSelectedLink<&L::mNodeColorStyleOverride_<10>>>("qOffFocus_Ctrl_F10Action");
    mOn<&F::mOnSelectedLink<&L::mNodeColorStyleOverride_<11>>>("qOffFocus_Ctrl_F11Action");
    // The twelfth key sets no colour; it clears the override the other eleven set.
    mOn<&F::mOnSelectedLink<&L::mClearTheNodeColorStyleOverrideMode>>("qOffFocus_Ctrl_F12Action");
    mOn<&F::mOnSelectedLink<&L::mChangeColorsAndStyles>>("qOffFocusNodeCustomColorsAndStylesAction");
    mOn<&F::qProgressThroughTheColorSchemesForwardActionExecute>("qProgressThroughTheColorSchemesForwardAction");
    mOn<&F::qProgressThroughTheColorSchemesInReverseActionExecute>("qProgressThroughTheColorSchemesInReverseAction");
    mOn<&F::qEditColorSchemesActionExecute>("qEditColorSchemesAction");
    // The menu itself is no action, so its click is attached directly instead of through mOn.
    mMenuItem(QStringLiteral("Colors1"))->set_OnClick(Method<&F::Colors1Click>(this));
}

} // namespace quill
