/*
 * Mirrors a model object as a tree of harnesses and turns that tree into display links. The
 * constructor recurses into the shown children and the list items, and mBuildTheHLinks later walks
 * the same structure, passing the link of one harness as parent to those below. From then on a
 * collection reports its changes to mAlter, which updates the harnesses and, except for a
 * deletion, has a bracket adjust the links. Insertions and deletions are also recorded in the
 * manager's partial change list, through which mFinish learns how the transaction ended.
 */
#pragma once
// A stand-in display harness over the test model: one display link per entity (its
// items hang under it), an edit-field link per string property; collections follow
// their changes and put them back on rollback.

#include "framework/objects/entities.h"
#include "framework/ui/control_links.h"
#include "tests/support/test_model.h"

#include <algorithm>

namespace quill::testing {

inline const QString kFamily = QStringLiteral("MainDisplay");

class TTestDisplayHarness : public TEX_Foundation, public ILinkHarness {
public:
    TTestDisplayHarness(TEX_Foundation* yObject, TTestDisplayHarness* yOwner = nullptr)
        : TEX_Foundation(yObject->pPlug()), fObject(yObject), fOwner(yOwner),
          fBracket(std::make_unique<TEC_Bracket>(yObject->pPlug())) {
        // Children that are also list items are left out here. They get their harness in fItems
        // below and would otherwise be shown twice.
        for (TEX_Foundation* child : yObject->pGenericChildList())
            if ((!mList() || mList()->IndexOf(child) < 0) && mShown(child))
                fParts.push_back(std::make_unique<TTestDisplayHarness>(child, this));
        if (TEC_BaseWithList* list = mList()) {
            fListBracket = std::make_unique<TEC_Bracket>(list->pPlug());
            for (int i = 0; i < list->Count(); ++i)
                fItems.push_back(std::make_unique<TTestDisplayHarness>(list->mObjectAtPosition(i), this));
            list->mAddHarnessAlterationMethod(Method<&TTestDisplayHarness::mAlter>(this));
        }
        auto* property = dynamic_cast<TEP_Base*>(yObject);
        // sCanEdit and sCanLock are read here, so a test has to set them before it makes the
        // harness.
        fRecipe = std::make_unique<THLinkDNAForDisplay>(
            &TEC_DLink::StaticClass(), Method<&TTestDisplayHarness::mDisplay>(this), kFamily,
            sCanEdit, sCanLock, true, true, true, -4, 0,
            property ? DisplayClassOf<TEC_DLink_TEdit_String>() : DisplayClassOf<TEC_DLink>(), property);
    }
    ~TTestDisplayHarness() override {
        // The list and the partial change list can both hold callbacks to this object. They must
        // drop them here, or a later alteration or the end of a transaction would call a destroyed
        // harness.
        if (TEC_BaseWithList* list = mList())
            list->mRemoveHarnessAlterationMethod(Method<&TTestDisplayHarness::mAlter>(this));
        if (gVRNManager && gVRNManager->pPartialChangeList()) gVRNManager->pPartialChangeList()->mForget(this);
    }
    static inline bool sCanEdit = true;
    static inline bool sCanLock = false;

    TEC_BaseWithList* mList() const { return dynamic_cast<TEC_BaseWithList*>(fObject); }
    TEC_Bracket* poBracket() const override { return fBracket.get(); }
    // Empty: the items hang under the collection's own link.
    TEC_Bracket* pBracketForList() const override { return fListBracket.get(); }
    TEC_DLink* mLink() const { return fBracket->Count() ? static_cast<TEC_DLink*>(fBracket->Items(0)) : nullptr; }
    TTestDisplayHarness* mItem(int yIndex) const { return fItems.at(yIndex).get(); }
    TTestDisplayHarness* mPart(int yIndex) const { return fParts.at(yIndex).get(); }

    TEC_Link* mBuildTheHLinks(TEC_Link* yParentHLink, TClassOfTEC_Link, const QString& yFamilyName,
                              int yDestinationPosition) override {
        const bool object = !dynamic_cast<TEP_Base*>(fObject);
        // This link has to exist first, as it is the parent of those below. yDestinationPosition
        // applies to it alone; the parts and then the items follow in stored order with -1.
        TEC_DLink* link = fRecipe->mBuildLink(this, fBracket.get(), object, false, false, yParentHLink,
                                              yDestinationPosition);
        for (auto& part : fParts) part->mBuildTheHLinks(link, nullptr, yFamilyName, -1);
        for (auto& item : fItems) item->mBuildTheHLinks(link, nullptr, yFamilyName, -1);
        return link;
    }
    // Pre-order position among the recursive item harnesses (this one is 0).
    TTestDisplayHarness* mByIndex(int yIndex) {
        std::vector<TTestDisplayHarness*> stack{this};
        while (!stack.empty()) {
            TTestDisplayHarness* h = stack.back();
            stack.pop_back();
            if (yIndex-- == 0) return h;
            for (auto it = h->fItems.rbegin(); it != h->fItems.rend(); ++it) stack.push_back(it->get());
        }
        return nullptr;
    }

private:
    static bool mShown(TEX_Foundation* yChild) {
        return dynamic_cast<TEC_Base*>(yChild) || dynamic_cast<TEP_string*>(yChild);
    }
    static QString mName(TObject* yObject) {
        if (auto* node = dynamic_cast<TTestNode*>(yObject)) return node->pTitle()->pValue();
        if (auto* item = dynamic_cast<TTestItem*>(yObject))
            return item->pParent ? item->pName()->pValue() : QStringLiteral("payload");
        if (auto* root = dynamic_cast<TTestRoot*>(yObject)) return root->pTitle()->pValue();
        return yObject->ClassName();
    }
    void mDisplay(TNodeDisplay& w) {
        // A property harness needs an owner, as the branch below takes the class name from it
        // without a check.
        TObject* owner = fOwner ? fOwner->fObject : nullptr;
        if (dynamic_cast<TEP_Base*>(fObject)) {
            w.wEditControlName = owner->ClassName() + QStringLiteral("Text");
            w.wEditLabelCaption = QStringLiteral("Text");
            w.wEditControlHint = QStringLiteral("The text");
            return;
        }
        w.wNodeText = mName(fObject);
        w.wNodeHint = QStringLiteral("About ") + w.wNodeText;
        w.wNodeTabsheetName = QStringLiteral("Page") + fObject->ClassName();
        w.wTabLabel = fObject->ClassName();
    }

    void mAlter(TTypeOfPartialChange yKind, TObject* yChild, int ySource, int yDestination, int yNewIndex) {
        switch (yKind) {
        case pcNewObjectInsertion: {
            auto harness = std::make_unique<TTestDisplayHarness>(static_cast<TEX_Foundation*>(yChild), this);
            TTestDisplayHarness* item = harness.get();
            fItems.insert(fItems.begin() + yDestination, std::move(harness));
            fBracket->mAddLinksWithAndWithoutListNode(fListBracket.get(), item, yDestination);
            mRecord(pcNewObjectInsertion, item, yDestination);
            break;
        }
        case pcMove: {
            // yDestination counts after the removal: moving 0 to 2 in [A,B,C] leaves [B,C] and
            // then gives [B,C,A].
            auto harness = std::move(fItems[ySource]);
            fItems.erase(fItems.begin() + ySource);
            fItems.insert(fItems.begin() + yDestination, std::move(harness));
            fBracket->mMoveTreeNodesAsNecessaryB(fListBracket.get(), ySource, yDestination);
            break;
        }
        case pcDeletion: {
            // The harness is parked, not destroyed, because a rollback may need it back together
            // with its links.
            fDeleted.push_back(std::move(fItems[ySource]));
            fItems.erase(fItems.begin() + ySource);
            mRecord(pcDeletion, fDeleted.back().get(), ySource);
            break;
        }
        case pcRelocate: {
            // Both harnesses are looked up before anything moves, since the two indexes refer to
            // the old order.
            TTestDisplayHarness* moved = mByIndex(ySource);
            TTestDisplayHarness* destination = mByIndex(yDestination);
            TTestDisplayHarness* oldParent = moved->fOwner;
            auto it = std::find_if(oldParent->fItems.begin(), oldParent->fItems.end(),
                                   [&](auto& h) { return h.get() == moved; });
            auto harness = std::move(*it);
            oldParent->fItems.erase(it);
            const int count = int(destination->fItems.size());
            // The count is taken after the removal. With two items, a yNewIndex of 0 stays 0,
            // while -1 or 5 becomes 2, the end, and leaves before null.
            const int at = yNewIndex >= 0 && yNewIndex < count ? yNewIndex : count;
            TTestDisplayHarness* before = at < count ? destination->fItems[at].get() : nullptr;
            destination->fItems.insert(destination->fItems.begin() + at, std::move(harness));
            moved->fOwner = destination;
            oldParent->fBracket->mRearrangeTreeNodesAsNecessary(oldParent->fListBracket.get(), moved, destination, before);
            break;
        }
        default:
            break;
        }
    }
    void mRecord(TTypeOfPartialChange yKind, TTestDisplayHarness* yItem, int yPosition) {
        gVRNManager->pPartialChangeList()->Add(std::make_unique<TOnePartialChange>(
            this, Method<&TTestDisplayHarness::mFinish>(this), yKind, yItem, yPosition, yPosition));
    }
    void mFinish(TEP_FinishTransactionMode yMode, TTypeOfPartialChange yKind, TObject* yObject,
                 int ySource, int) {
        auto* item = static_cast<TTestDisplayHarness*>(yObject);
        const auto deleted = std::find_if(fDeleted.begin(), fDeleted.end(), [&](auto& h) { return h.get() == item; });
        if (yKind == pcDeletion && deleted != fDeleted.end()) {
            // On rollback the harness moves back to its old position, and the next line drops the
            // emptied slot. On commit that same line destroys the harness itself.
            if (yMode == ftRollBack) fItems.insert(fItems.begin() + ySource, std::move(*deleted));
            if (yMode == ftRollBack || yMode == ftCommit) fDeleted.erase(deleted);
        }
        // A rolled-back insertion destroys the new harness, which is found by address because its
        // position may have changed since.
        if (yKind == pcNewObjectInsertion && yMode == ftRollBack)
            std::erase_if(fItems, [&](auto& h) { return h.get() == item; });
    }

    TEX_Foundation* fObject;
    // Not owned, and changed when the harness is relocated to another parent.
    TTestDisplayHarness* fOwner;
    std::vector<std::unique_ptr<TTestDisplayHarness>> fParts;
    std::vector<std::unique_ptr<TTestDisplayHarness>> fItems;
    std::vector<std::unique_ptr<TTestDisplayHarness>> fDeleted;
    std::unique_ptr<TEC_Bracket> fListBracket;
    std::unique_ptr<TEC_Bracket> fBracket;
    std::unique_ptr<THLinkDNAForDisplay> fRecipe;
};

} // namespace quill::testing
