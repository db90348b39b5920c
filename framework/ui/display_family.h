#pragma once
// Display families: the harness family that shows a model in a tree view and in bound
// edit controls. The harnesses are those of every family (framework/links/harnesses.h), built
// from the model's layout; a display table says, per model class, which of them carry a
// display recipe and what their links show.
//
// Declaring a model's display family
// -----------------------------------
//
//   const TDisplayFamily& KTRootDisplay() {
//       static const TDisplayFamily sFamily(
//           "MainDisplay",
//           {TDisplayLayoutOf<TKTRoot>(KTRootLayout)
//                .Node([](const TKTRoot& yRoot, TNodeDisplay& w) { w.wNodeText = ...; })
//                .Field("RootTitle", DisplayClassOf<TEC_DLink_TEdit_String>(), RootTitleTexts(),
//                       {.fEditWidth = -10}),
//            TDisplayLayoutOf<TKTRoot::TKey>(KeyLayout)
//                .Node(..., {.fCanAddInsertDeleteViaTreeView = true, .fCanBeMoved = true})
//                .ListNode([](const TEC_HarnessWithList& yList, TNodeDisplay& w) { ... })});
//       return sFamily;
//   }
//   using TKTRoot_Display = TDisplayOf<TKTRoot, KTRootLayout, KTRootDisplay>;
//   auto harness = TKTRoot_Display::Create(root);
//   mAddTreeView(*harness, "MainDisplay", treeView, pages, splitter, tabSheet, scheme);
//
// - Node(texts[, options]): the entity's own link and tree node; the texts come from the
//   model object. Without a Node line the entity gets no link and nothing below it shows.
// - ListNode(texts[, options]): the recipe of a collection's own link. By default it
//   builds no link (pDNAUseListNode false) and the items hang under the entity's node;
//   collections without a ListNode line get that default.
// - Field(attribute, display class, texts[, options]): the property's edit-field link.
// - Pointer<T>(attribute, texts[, options]): a pointer property's own link and tree node,
//   with the links of its target (of class T) below it, following the pointer; the texts
//   come from the target, nil when the pointer points at nothing. Without a Pointer line
//   the pointer shows nothing.
// - Options: edit and lock permissions, tree permissions, use of the list node and the
//   edit control's size rules, as in THLinkDNAForDisplay. On a Node line,
//   fFieldLinksWhenShown makes the entity's field links only once its fields are needed
//   (its selection, a search or a report through them), not for every shown entity.

#include "framework/links/harnesses.h"
#include "framework/ui/display_links.h"

#include <QString>
#include <functional>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace quill {

namespace vcl {
class TTreeView;
class TPageControl;
class TSplitter;
class TControl;
} // namespace vcl

// The texts a recipe's links show, from the harness that built them.
using TDisplayTexts = std::function<void(const TEX_Harness& yHarness, TNodeDisplay& wDisplay)>;

// The recipe settings besides class, family and texts.
struct TDisplayOptions {
    bool fCanEdit = true;
    bool fCanLock = false;
    bool fCanAddInsertDeleteViaTreeView = false;
    bool fCanBeMoved = false;
    bool fUseListNode = true;
    int fEditWidth = 0;
    int fEditHeight = 0;
    bool fFieldLinksWhenShown = false;
};

// One recipe line of a display table.
struct TDisplayLine {
    TDisplayTexts fTexts;
    TDisplayClass fDisplayClass = nullptr;
    TDisplayOptions fOptions;
};

// The display lines of one model class.
class TDisplayLayout {
public:
    TLayoutRef pLayout() const { return FpLayout; }
    const TDisplayLine* pNode() const { return FpNode ? &*FpNode : nullptr; }
    const TDisplayLine* pListNode() const { return FpListNode ? &*FpListNode : nullptr; }
    struct TField {
        QString fAttribute;
        TDisplayLine fLine;
    };
    // The lines of the properties: edit fields and pointers.
    const std::vector<TField>& pFields() const { return FpFields; }

protected:
    TLayoutRef FpLayout = nullptr;
    std::optional<TDisplayLine> FpNode;
    std::optional<TDisplayLine> FpListNode;
    std::vector<TField> FpFields;
};

// The typed builder of the display lines of model class M.
template <class M> class TDisplayLayoutOf : public TDisplayLayout {
public:
    explicit TDisplayLayoutOf(TLayoutRef yLayout) { FpLayout = yLayout; }

    TDisplayLayoutOf& Node(std::function<void(const M& yModel, TNodeDisplay& wDisplay)> yTexts,
                           TDisplayOptions yOptions = {}) {
        FpNode = TDisplayLine{[yTexts](const TEX_Harness& yHarness, TNodeDisplay& w) {
                                  yTexts(*static_cast<const M*>(yHarness.mDataObject()), w);
                              },
                              nullptr, yOptions};
        return *this;
    }

    TDisplayLayoutOf& ListNode(
        std::function<void(const TEC_HarnessWithList& yHarness, TNodeDisplay& wDisplay)> yTexts,
        TDisplayOptions yOptions = {.fUseListNode = false}) {
        static_assert(std::is_base_of_v<TEC_BaseWithList, M>);
        FpListNode = TDisplayLine{[yTexts](const TEX_Harness& yHarness, TNodeDisplay& w) {
                                      yTexts(static_cast<const TEC_HarnessWithList&>(yHarness), w);
                                  },
                                  nullptr, yOptions};
        return *this;
    }

    TDisplayLayoutOf& Field(const char* yAttribute, TDisplayClass yDisplayClass,
                            const TNodeDisplay& yTexts, TDisplayOptions yOptions = {}) {
        FpFields.push_back({QString::fromUtf8(yAttribute),
                            {[yTexts](const TEX_Harness&, TNodeDisplay& w) { w = yTexts; },
                             yDisplayClass, yOptions}});
        return *this;
    }

    template <class T>
    TDisplayLayoutOf& Pointer(const char* yAttribute,
                              std::function<void(const T* yTarget, TNodeDisplay& wDisplay)> yTexts,
                              TDisplayOptions yOptions = {}) {
        FpFields.push_back({QString::fromUtf8(yAttribute),
                            {[yTexts](const TEX_Harness& yHarness, TNodeDisplay& w) {
                                 const TEP_Base* pointer = static_cast<const TEP_Harness&>(yHarness).pProperty();
                                 yTexts(dynamic_cast<const T*>(pointer->mPointerTarget()), w);
                             },
                             nullptr, yOptions}});
        return *this;
    }
};

// A display family: the harnesses of every family, with the recipes of its table in
// their brackets. Its pointer harnesses follow their pointers.
class TDisplayFamily : public THarnessFamily {
public:
    TDisplayFamily(const char* yFamilyName, std::vector<TDisplayLayout> yLayouts);

    const QString& pFamilyName() const { return FpFamilyName; }
    bool mFollowsPointers() const override { return true; }
    // A field's recipe goes into its harness's bracket when the field's first link is
    // made: most shown entities never show their fields.
    TEC_Bracket* mPropertyBracket(const TEP_Harness& yHarness, const TEC_Link* yParentHLink) const override;

protected:
    std::unique_ptr<TEC_Harness> mNewHarness(TEC_Base* yModel,
                                             const TFamilyLayout& yLayout) const override;
    std::unique_ptr<TEP_Harness> mNewPropertyHarness(TEP_Base* yProperty,
                                                     const TLayoutAttribute& yAttribute) const override;

private:
    // The recipe of a line, made for one harness, into a bracket's recipe list.
    void mAddRecipe(TEC_Bracket* yBracket, const TDisplayLine& yLine, const TEX_Harness& yHarness,
                    TEP_Base* yProperty) const;

    QString FpFamilyName;
    std::vector<TDisplayLayout> FpLayouts;
    // The lines by model layout and by layout attribute.
    std::unordered_map<const TFamilyLayout*, const TDisplayLayout*> FpByLayout;
    std::unordered_map<const TLayoutAttribute*, const TDisplayLine*> FpByAttribute;
};
using TDisplayFamilyRef = const TDisplayFamily& (*)();

// The display family of model root M.
template <class M, TLayoutRef Layout, TDisplayFamilyRef Family> class TDisplayOf {
public:
    // The display harness tree over the root; it follows the model until it is freed,
    // which must happen before the root goes.
    static std::unique_ptr<TEC_Harness> Create(M* yRoot) { return Family().mCreateHarness(yRoot, Layout()); }
};

// Shows the model of a display family's root harness in a tree view, in one transaction:
// frees the harness's display link of that family, builds the link tree, and gives the new
// top link the page control, tree view, colour scheme, splitter and holding control; selects
// the first tree node when none is selected. Showing a model is no change of its files.
// Returns the top link; nil when the harness builds none.
TEC_DLink* mAddTreeView(TEC_Harness& yHarness, const QString& yFamilyName, vcl::TTreeView* yTreeView,
                        vcl::TPageControl* yPageControl, vcl::TSplitter* ySplitter,
                        vcl::TControl* yHoldingControl, TOneColorScheme* yColorScheme);

} // namespace quill
