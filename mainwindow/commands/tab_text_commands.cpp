// Tab-indented text: the selected branch onto the clipboard (simple and full form), and
// clipboard text expanded into new nodes under the selected node.

#include "mainwindow/ktree_form.h"

#include "framework/objects/plugs.h"
#include "framework/ui/display_links.h"
#include "mainwindow/main_form_texts.h"
#include "outline/outline_model.h"
#include "platform/core/trim.h"
#include "platform/rtf/rtf.h"
#include "platform/vcl/clipboard.h"
#include "platform/vcl/dialogs.h"

#include <algorithm>

namespace quill {

namespace {

TEP_string* FieldProperty(TKTRoot::TKey* yKey, int yField) {
    switch (yField) {
    case tfExternalReference: return yKey->pExternalReference.get();
    case tfKeyWords: return yKey->pKeyWords.get();
    case tfSummary: return yKey->pSummary.get();
    default: return yKey->pNotes.get();
    }
}

// Imported notes as typed notes are: rich text in the outline's notes font, nothing for a
// blank text.
void TakeTheNotesFont(std::vector<TTabTextNode>& wNodes, const TKTreeOneTree& yTab) {
    for (TTabTextNode& node : wNodes)
        if (std::optional<QString>& notes = node.fFields[tfNotes])
            *notes = rtf::IsBlank(*notes) ? QString()
                                          : TqKTreeForm::mPlainNoteAsRtf(*notes, yTab.pREFontName(),
                                                                         yTab.pRECustomFontSize());
}

} // namespace

void TqKTreeForm::mConnectTabTextCommands() {
    mOn<&TqKTreeForm::qImportActionExecute>("qImportAction");
    mAction(QStringLiteral("qImportAction"))->set_OnUpdate(Method<&TqKTreeForm::qImportActionUpdate>(this));
    mOn<&TqKTreeForm::qSimpleTabExportActionExecute>("qSimpleTabExportAction");
    mOn<&TqKTreeForm::qFullTabExportActionExecute>("qFullTabExportAction");
}

bool TqKTreeForm::mImportIsPossible() const {
    return FpTabList && FpTabList->pActiveTab() && mIsOutlineNode(mSelectedTreeNode()) && vcl::TClipboard().HasText();
}

// Brought up to date before its key runs, so the state the Edit menu left never holds it.
void TqKTreeForm::qImportActionUpdate(TObject* Sender) {
    mAction(QStringLiteral("qImportAction"))->set_Enabled(mImportIsPossible());
}

void TqKTreeForm::qImportActionExecute(TObject* Sender) {
    vcl::TTreeNode* treeNode = mSelectedTreeNode();
    TKTRoot::TKey* parent = FpTabList ? mKeyOfTreeNode(treeNode) : nullptr;
    if (!parent || !mIsOutlineNode(treeNode)) return;
    const QString text = vcl::TClipboard().AsText();
    if (Trim(text).isEmpty()) return;
    vcl::THourglass hourglass;
    std::vector<TTabTextNode> nodes = mReadTabText(text);
    TakeTheNotesFont(nodes, *FpTabList->pActiveTab());
    mAddTabTextNodes(parent, nodes);
    treeNode->Expand(false);
    if (TEC_DLink* link = TEC_DLink::mGetDLinkFromTreeNodeC(treeNode)) link->mSetPendingPopup(mActiveTreeView(), treeNode);
}

// Each key and value is a transaction of its own; their publications wait for the last, so
// a deep text does not publish the whole path of every key again.
void TqKTreeForm::mAddTabTextNodes(TKTRoot::TKey* yParent, const std::vector<TTabTextNode>& yNodes) {
    TPublicationHold hold;
    // The key made last on each level.
    std::vector<TKTRoot::TKey*> levels;
    for (const TTabTextNode& node : yNodes) {
        levels.resize(size_t(node.fLevel));
        TKTRoot::TKey* key = (levels.empty() ? yParent : levels.back())->mAddItem();
        if (!key) break;
        levels.push_back(key);
        key->pTitle->set_pValue(node.fText);
        for (int f = 0; f < kTabTextFieldCount; ++f)
            if (node.fFields[f]) FieldProperty(key, f)->set_pValue(*node.fFields[f]);
    }
    hold.mEnd();
}

void TqKTreeForm::qSimpleTabExportActionExecute(TObject* Sender) { mTabExport(ttSimple); }
void TqKTreeForm::qFullTabExportActionExecute(TObject* Sender) { mTabExport(ttFull); }

void TqKTreeForm::mTabExport(TTabTextForm yForm) {
    const TEC_DLink* start = TEC_DLink::mGetDLinkFromTreeNodeC(FpTabList ? mSelectedTreeNode() : nullptr);
    if (!start) {
        vcl::ShowMessage(QString::fromUtf8(texts::kNoTreeNodeIsSelected));
        return;
    }
    vcl::THourglass hourglass;
    vcl::TClipboard().set_AsText(mWriteTabText(mTabTextBranch(start, yForm), yForm));
}

std::vector<TTabTextNode> TqKTreeForm::mTabTextBranch(const TEC_DLink* yStart, TTabTextForm yForm) {
    std::vector<TTabTextNode> nodes;
    std::vector<std::pair<const TEC_DLink*, int>> stack{{yStart, 0}};
    while (!stack.empty()) {
        const auto [link, level] = stack.back();
        stack.pop_back();
        if (!link->mIsObjectOrPointerNode() || !link->pIsAssociatedWithTreeNode() || !link->mBaseObjectIsActive(false))
            continue;
        TTabTextNode& node = nodes.emplace_back();
        node.fText = link->mDisplayName();
        node.fLevel = level;
        const size_t children = stack.size();
        // A key's field links show its four properties: read from the key, they need not be
        // made for every key of the branch.
        TKTRoot::TKey* key = yForm == ttFull ? dynamic_cast<TKTRoot::TKey*>(link->mRetrieveTheBaseObject()) : nullptr;
        if (key)
            for (int f = 0; f < kTabTextFieldCount; ++f) node.fFields[f] = FieldProperty(key, f)->pValue();
        else if (yForm == ttFull)
            link->mMakeFieldLinks();
        for (int i = 0; i < link->mChildCount(); ++i) {
            const TEC_DLink* child = AsDLink(link->mChild(i));
            if (!child) continue;
            if (child->mIsObjectOrPointerNode()) {
                stack.emplace_back(child, level + 1);
                continue;
            }
            const int f = yForm == ttFull && !key ? mTabTextFieldOfName(child->pdEditControlName()) : -1;
            if (f < 0) continue;
            if (auto* property = dynamic_cast<const TEP_string*>(child->mFindPrimaryObject()))
                node.fFields[f] = property->pValue();
        }
        std::reverse(stack.begin() + qsizetype(children), stack.end());
    }
    return nodes;
}

} // namespace quill
