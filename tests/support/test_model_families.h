/*
 * Maps each test class to the names its values take in a document, then binds the root's layout to
 * a saving and a loading family. The layouts form a tree from the root through the list and the
 * nodes down to the items; the typed parent pointers appear in none of them.
 */
#pragma once
// The document layout of the test model and its saving and loading families.

#include "framework/links/harnesses.h"
#include "tests/support/test_model.h"

namespace quill::testing {

// Serves both list entries and node payloads, so a name changed here changes in both places.
inline const TFamilyLayout& TestItemLayout() {
    static const TFamilyLayout sLayout = TLayoutOf<TTestItem>("TTestItem")
                                             .Property("Name", &TTestItem::pName)
                                             .Property("Count", &TTestItem::pCount);
    return sLayout;
}

inline const TFamilyLayout& TestListLayout() {
    static const TFamilyLayout sLayout =
        TLayoutOf<TTestList>("TTestList").Items("Item", TestItemLayout, kPrimaryFile);
    return sLayout;
}

inline const TFamilyLayout& TestNodeLayout() {
    // TestNodeLayout is handed to its own Items uncalled: calling it while sLayout is still being
    // initialised would be undefined behaviour.
    static const TFamilyLayout sLayout =
        TLayoutOf<TTestNode>("TTestNode")
            .Property("Title", &TTestNode::pTitle)
            .Property("Link", &TTestNode::pLink)
            .Child("Payload", &TTestNode::pPayload, TestItemLayout, kPrimaryFile)
            .Items("Node", TestNodeLayout);
    return sLayout;
}

inline const TFamilyLayout& TestRootLayout() {
    static const TFamilyLayout sLayout =
        TLayoutOf<TTestRoot>("TTestRoot", "TestRoot")
            .Property("Title", &TTestRoot::pTitle)
            .Property("Favourite", &TTestRoot::pFavourite)
            .Child("Items", &TTestRoot::pItems, TestListLayout)
            .Child("Top", &TTestRoot::pTop, TestNodeLayout);
    return sLayout;
}

using TTestRoot_Save = TSaveFamily<TTestRoot, TestRootLayout>;
using TTestRoot_Load = TLoadFamily<TTestRoot, TestRootLayout>;

} // namespace quill::testing
