#pragma once
// The display family of the test model: a node per entity with a field per name or
// title; the list of items shows its own list node, the nodes hold their children
// directly, as outline nodes do. A second family also shows the pointers.

#include "framework/ui/control_links.h"
#include "framework/ui/display_family.h"
#include "tests/support/test_model_families.h"

#include <vector>

namespace quill::testing {

inline const QString kMainDisplay = QStringLiteral("MainDisplay");

inline TNodeDisplay TestField(const char* yEditControlName) {
    TNodeDisplay w;
    w.wNodeText = "Field";
    w.wEditControlName = yEditControlName;
    w.wEditLabelCaption = "Text:";
    w.wEditControlHint = "The text";
    return w;
}

// The display lines of the test model; with yShowPointers the root's favourite and each
// node's link show as pointer nodes with their target below them.
inline std::vector<TDisplayLayout> TestDisplayLayouts(bool yShowPointers) {
    static const TDisplayOptions kField{.fEditWidth = -10};
    auto root = TDisplayLayoutOf<TTestRoot>(TestRootLayout)
                    .Node([](const TTestRoot& yRoot, TNodeDisplay& w) {
                        w.wNodeText = yRoot.pTitle()->pValue();
                        w.wNodeHint = "Test root";
                        w.wNodeTabsheetName = "qRootPage";
                        w.wTabLabel = "Root";
                    })
                    .Field("Title", DisplayClassOf<TEC_DLink_TEdit_String>(), TestField("qRootTitleEdit"), kField);
    auto node = TDisplayLayoutOf<TTestNode>(TestNodeLayout)
                    .Node(
                        [](const TTestNode& yNode, TNodeDisplay& w) {
                            w.wNodeText = yNode.pTitle()->pValue();
                            w.wNodeHint = "About " + yNode.pTitle()->pValue();
                            w.wNodeTabsheetName = "qNodePage";
                        },
                        {.fCanAddInsertDeleteViaTreeView = true, .fCanBeMoved = true})
                    .Field("Title", DisplayClassOf<TEC_DLink_TEdit_String>(), TestField("qNodeTitleEdit"), kField);
    if (yShowPointers) {
        // "Fav a", "Link b"; "-" for none.
        auto texts = [](const char* yName) {
            return [yName](const TTestItem* yTarget, TNodeDisplay& w) {
                w.wNodeText = QString::fromUtf8(yName) + ' ' + (yTarget ? yTarget->pName()->pValue() : QStringLiteral("-"));
                w.wNodeTabsheetName = "qPointerPage";
            };
        };
        root.Pointer<TTestItem>("Favourite", texts("Fav"));
        node.Pointer<TTestItem>("Link", texts("Link"));
    }
    return {root,
            TDisplayLayoutOf<TTestList>(TestListLayout)
                .Node([](const TTestList&, TNodeDisplay& w) {
                    w.wNodeText = "Items";
                    w.wNodeTabsheetName = "qListPage";
                })
                .ListNode(
                    [](const TEC_HarnessWithList& yList, TNodeDisplay& w) {
                        w.wNodeText = Format("List: count = |%d", {yList.Count()});
                        w.wNodeTabsheetName = "qListPage";
                    },
                    {.fUseListNode = true}),
            TDisplayLayoutOf<TTestItem>(TestItemLayout)
                .Node([](const TTestItem& yItem, TNodeDisplay& w) {
                    w.wNodeText = yItem.pParent ? yItem.pName()->pValue() : QStringLiteral("payload");
                    w.wNodeTabsheetName = "qItemPage";
                })
                .Field("Name", DisplayClassOf<TEC_DLink_TEdit_String>(), TestField("qItemNameEdit"), kField),
            node};
}

inline const TDisplayFamily& TestDisplayFamily() {
    static const TDisplayFamily sFamily("MainDisplay", TestDisplayLayouts(false));
    return sFamily;
}

inline const TDisplayFamily& TestPointerDisplayFamily() {
    static const TDisplayFamily sFamily("MainDisplay", TestDisplayLayouts(true));
    return sFamily;
}

using TTestRoot_Display = TDisplayOf<TTestRoot, TestRootLayout, TestDisplayFamily>;
using TTestRoot_PointerDisplay = TDisplayOf<TTestRoot, TestRootLayout, TestPointerDisplayFamily>;

} // namespace quill::testing
