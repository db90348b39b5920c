// Display families: the recipes of the display table in the harnesses' brackets, and the
// tree-view entry that shows a model through them.

#include "framework/ui/display_family.h"

#include "framework/objects/manager.h"
#include "platform/vcl/tree_view.h"

namespace quill {

namespace {

// A display recipe whose node display method asks its line for the texts of one harness.
class TDisplayRecipe : public THLinkDNAForDisplay {
public:
    TDisplayRecipe(const TDisplayLine& yLine, const QString& yFamilyName, const TEX_Harness& yHarness,
                   TEP_Base* yProperty)
        : THLinkDNAForDisplay(&TEC_DLink::StaticClass(), Method<&TDisplayRecipe::mTexts>(this),
                              yFamilyName, yLine.fOptions.fCanEdit, yLine.fOptions.fCanLock,
                              yLine.fOptions.fCanAddInsertDeleteViaTreeView, yLine.fOptions.fCanBeMoved,
                              yLine.fOptions.fUseListNode, yLine.fOptions.fEditWidth,
                              yLine.fOptions.fEditHeight, yLine.fDisplayClass, yProperty),
          FLine(&yLine), FHarness(&yHarness) {
        set_pDNAFieldLinksWhenShown(yLine.fOptions.fFieldLinksWhenShown);
    }

private:
    void mTexts(TNodeDisplay& wDisplay) { FLine->fTexts(*FHarness, wDisplay); }

    const TDisplayLine* FLine;
    const TEX_Harness* FHarness;
};

// The list recipe of a collection whose table gives none: no link of its own, the items
// hang under the entity's link.
const TDisplayLine kItemsUnderTheNode{[](const TEX_Harness&, TNodeDisplay&) {}, nullptr,
                                      {.fUseListNode = false}};

} // namespace

// ---- the family ------------------------------------------------------------------------

TDisplayFamily::TDisplayFamily(const char* yFamilyName, std::vector<TDisplayLayout> yLayouts)
    : THarnessFamily("_Display"), FpFamilyName(QString::fromUtf8(yFamilyName)),
      FpLayouts(std::move(yLayouts)) {
    for (const TDisplayLayout& display : FpLayouts) {
        const TFamilyLayout& layout = display.pLayout()();
        FpByLayout[&layout] = &display;
        for (const TDisplayLayout::TField& field : display.pFields())
            for (const TLayoutAttribute& attribute : layout.pAttributes())
                if (attribute.fName == field.fAttribute) FpByAttribute[&attribute] = &field.fLine;
    }
}

void TDisplayFamily::mAddRecipe(TEC_Bracket* yBracket, const TDisplayLine& yLine,
                                const TEX_Harness& yHarness, TEP_Base* yProperty) const {
    yBracket->pDNAList()->Add(std::make_unique<TDisplayRecipe>(yLine, FpFamilyName, yHarness, yProperty));
}

std::unique_ptr<TEC_Harness> TDisplayFamily::mNewHarness(TEC_Base* yModel,
                                                         const TFamilyLayout& yLayout) const {
    std::unique_ptr<TEC_Harness> harness = THarnessFamily::mNewHarness(yModel, yLayout);
    const auto display = FpByLayout.find(&yLayout);
    if (display == FpByLayout.end()) return harness;
    if (const TDisplayLine* node = display->second->pNode())
        mAddRecipe(harness->poBracket(), *node, *harness, nullptr);
    if (auto* list = dynamic_cast<TEC_HarnessWithList*>(harness.get())) {
        const TDisplayLine* listNode = display->second->pListNode();
        mAddRecipe(list->pBracketForList(), listNode ? *listNode : kItemsUnderTheNode, *harness, nullptr);
    }
    return harness;
}

std::unique_ptr<TEP_Harness> TDisplayFamily::mNewPropertyHarness(
    TEP_Base* yProperty, const TLayoutAttribute& yAttribute) const {
    // A property without a line shows nothing and carries no view state: no harness.
    const auto field = FpByAttribute.find(&yAttribute);
    if (field == FpByAttribute.end()) return nullptr;
    std::unique_ptr<TEP_Harness> harness = THarnessFamily::mNewPropertyHarness(yProperty, yAttribute);
    // A pointer builds its link through its bracket directly.
    if (dynamic_cast<TEP_PointerHarness*>(harness.get()))
        mAddRecipe(harness->poBracket(), *field->second, *harness, yProperty);
    return harness;
}

TEC_Bracket* TDisplayFamily::mPropertyBracket(const TEP_Harness& yHarness, const TEC_Link* yParentHLink) const {
    if (TEC_Bracket* made = yHarness.mMadeBracket()) return made;
    // A link that waits for its field links builds none now.
    if (const TEC_DLink* parent = AsDLink(yParentHLink); parent && parent->mWaitsForFieldLinks())
        return nullptr;
    const auto field = FpByAttribute.find(&yHarness.pAttribute());
    if (field == FpByAttribute.end()) return nullptr;
    TEC_Bracket* bracket = yHarness.poBracket();
    mAddRecipe(bracket, *field->second, yHarness, yHarness.pProperty());
    return bracket;
}

// ---- the tree-view entry ---------------------------------------------------------------

TEC_DLink* mAddTreeView(TEC_Harness& yHarness, const QString& yFamilyName, vcl::TTreeView* yTreeView,
                        vcl::TPageControl* yPageControl, vcl::TSplitter* ySplitter,
                        vcl::TControl* yHoldingControl, TOneColorScheme* yColorScheme) {
    TClassOfTEC_Link linkClass = &TEC_DLink::StaticClass();
    TEE_Plug* rootPlug = yHarness.pModel()->pPlug();
    const bool primaryWasReady = rootPlug->mIsReady(nmPersistA);
    TEC_DLink* top = nullptr;
    mInTransaction([&] {
        TEC_Bracket* bracket = yHarness.poBracket();
        if (TEC_Link* old = bracket->mFind_Link(linkClass, yFamilyName)) bracket->Remove(old);
        top = dynamic_cast<TEC_DLink*>(yHarness.mBuildTheHLinks(nullptr, linkClass, yFamilyName, -1));
        if (!top) return;
        top->mAddTreeNodesForPointerItems(linkClass, yFamilyName);
        top->set_pPageControl(yPageControl);
        top->set_pTreeView(yTreeView);
        top->set_pActiveColorScheme(yColorScheme);
        top->set_pSplitter(ySplitter);
        top->set_pHoldingControl(yHoldingControl);
        if (yTreeView && !yTreeView->Selected())
            if (vcl::TTreeNode* first = yTreeView->Items().GetFirstNode()) yTreeView->set_Selected(first);
    });
    // The view settings taken over and the first selection were recorded as changes of
    // the link; once they are finished, the files count as unchanged by the view.
    rootPlug->mSetReady(nmPersistB, false);
    if (!primaryWasReady) rootPlug->mSetReady(nmPersistA, false);
    return top;
}

} // namespace quill
