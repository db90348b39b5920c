/*
 * Builds a small object tree that exercises lists, recursion, ownership and links. The root owns
 * an item list, a top node and a favourite link, and nodes nest through their own lists. Both list
 * classes name the class of their entries in the constructor, and the add and get methods count on
 * that when they cast what the framework hands back.
 */
#pragma once
// A tiny model built from the framework's classes: a root with a title, a list of
// pointable items, a recursive node tree and a pointer; items and nodes keep a typed
// parent reference, nodes own a pointable payload and point at items.

#include "framework/objects/entities.h"

namespace quill::testing {

inline const TSetOfTEOSocket kObjectSocket{nmChanged, nmPublish, nmPersistA, nmPersistB};
inline const TSetOfTEOSocket kTopSocket{nmPublish, nmPersistA, nmPersistB};
inline const TSetOfTEOSocket kValueSocket{nmChanged, nmPublish, nmPersistA};

class TTestList;

class TTestItem : public TEC_EPBaseWithPointer {
    QUILL_CREATABLE_OBJECT(TTestItem, TEC_EPBaseWithPointer)
public:
    TTestItem() : TEC_EPBaseWithPointer(kObjectSocket) { ++sLive; }
    ~TTestItem() override { --sLive; }
    // Constructions less destructions of TTestItem objects, node payloads as well as list entries,
    // so compare it with its value at the start of a test.
    static inline int sLive = 0;
    TOwned<TEP_string> pName{this, kValueSocket, QString()};
    TOwned<TEP_Int32> pCount{this, kValueSocket, 0};
    // Not owned. It is set by TTestList's override, so a node's payload, which is in no list,
    // keeps null.
    TTestList* pParent = nullptr;
};

class TTestList : public TEC_BaseWithList {
    QUILL_CREATABLE_OBJECT(TTestList, TEC_BaseWithList)
public:
    TTestList() : TEC_BaseWithList(kObjectSocket, kTopSocket, kObjectSocket, kTopSocket) {
        set_pClassOfTEC_Base(&TTestItem::StaticClass());
    }
    TTestItem* GetpItem(int yIndex) const {
        return static_cast<TTestItem*>(mObjectAtPosition(yIndex));
    }
    TTestItem* mAddTestItem(const QString& yName) {
        auto* item = static_cast<TTestItem*>(mAddItem());
        item->pName()->set_pValue(yName);
        return item;
    }

protected:
    void mSetTypedParent(TEC_Base* yItem, TEC_BaseWithList* yParent) override {
        static_cast<TTestItem*>(yItem)->pParent = static_cast<TTestList*>(yParent);
    }
};

class TTestItemPointer : public TEP_Pointer<TTestItem> {
    QUILL_OBJECT(TTestItemPointer, TEP_Base)
public:
    using TEP_Pointer::TEP_Pointer;
};

class TTestNode : public TEC_BaseWithRecursiveList {
    QUILL_CREATABLE_OBJECT(TTestNode, TEC_BaseWithRecursiveList)
public:
    TTestNode() : TEC_BaseWithRecursiveList(kObjectSocket, kTopSocket, kObjectSocket, kTopSocket) {
        // Naming its own class makes each added entry a node with a list of its own, so the tree
        // can nest to any depth.
        set_pClassOfTEC_Base(&TTestNode::StaticClass());
    }
    TOwned<TEP_string> pTitle{this, kValueSocket, QString()};
    TOwned<TTestItem> pPayload{this};
    TOwned<TTestItemPointer> pLink{this, kValueSocket};
    // The root's top node is a member and no list entry, so it keeps null here.
    TTestNode* pRecursiveParent = nullptr;

    TTestNode* GetpItem(int yIndex) const {
        return static_cast<TTestNode*>(mObjectAtPosition(yIndex));
    }
    TTestNode* mAddNode(const QString& yTitle) {
        auto* node = static_cast<TTestNode*>(mAddItem());
        node->pTitle()->set_pValue(yTitle);
        return node;
    }

protected:
    void mSetTypedParent(TEC_Base* yItem, TEC_BaseWithList* yParent) override {
        static_cast<TTestNode*>(yItem)->pRecursiveParent = static_cast<TTestNode*>(yParent);
    }
};

class TTestRoot : public TEC_Base {
    QUILL_CREATABLE_OBJECT(TTestRoot, TEC_Base)
public:
    TTestRoot() : TEC_Base(kTopSocket) {}
    TOwned<TEP_string> pTitle{this, kValueSocket, QStringLiteral("Title")};
    // Members are destroyed in reverse order: the favourite first, then the nodes with their
    // links, and last the items these may point at. Keep this order.
    TOwned<TTestList> pItems{this};
    TOwned<TTestNode> pTop{this};
    TOwned<TTestItemPointer> pFavourite{this, kValueSocket};
};

} // namespace quill::testing
