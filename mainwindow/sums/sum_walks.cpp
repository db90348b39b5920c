// The node sums over an outline: the caches of the keys, their recomputation and the tree
// texts with the sums in front. A change resets the caches along its path to the top key
// and the walk from the top recomputes only what was reset, so a change costs time in
// proportion to the depth and the width of that path, never to the outline. No walk
// recurses.

#include "framework/objects/plugs.h"
#include "mainwindow/ktree_form.h"
#include "mainwindow/sums/node_sums.h"
#include "mainwindow/sums/summary_format_form.h"
#include "platform/core/trim.h"

#include <cmath>
#include <limits>
#include <vector>

namespace quill {

namespace {

using TKey = TKTRoot::TKey;
constexpr double kNotComputed = std::numeric_limits<double>::infinity();
constexpr double kNoValue = -kNotComputed;

bool IsActive(const TKey* yKey) { return yKey->pNodeIsActive->pValue(); }

// yKey and every descendant reached through active children (inactive children are not
// entered), in pre-order.
template <class F> void ForEachReachable(TKey* yKey, F&& yDo) {
    std::vector<TKey*> stack{yKey};
    while (!stack.empty()) {
        TKey* key = stack.back();
        stack.pop_back();
        yDo(key);
        for (int i = key->Count() - 1; i >= 0; --i)
            if (TKey* child = key->GetpItem(i); IsActive(child)) stack.push_back(child);
    }
}

// Every key of the subtree, active or not.
template <class F> void ForEachKey(TKey* yKey, F&& yDo) {
    std::vector<TKey*> stack{yKey};
    while (!stack.empty()) {
        TKey* key = stack.back();
        stack.pop_back();
        yDo(key);
        for (int i = key->Count() - 1; i >= 0; --i) stack.push_back(key->GetpItem(i));
    }
}

void ResetChain(TKey* yKey) {
    for (TKey* key = yKey; key; key = key->pRecursiveParent()) key->set_pNodeSumValue(kNotComputed);
}

void MarkForPublication(TKey* yKey) { yKey->pPlug()->mSetReady(nmPublish, true); }

void ReadToken(TKey* yKey) { yKey->set_pNodeSumFormat(TFG::mGetFormatMatchString(yKey->pKeyWords->pValue())); }

struct TSumFrame {
    TKey* fKey;
    // Whether the key's active format (its own token, else its nearest ancestor's) adds
    // the key's own value to its children's: handed down the walk, not looked up per key.
    bool fPlus;
    int fNext = 0;
    double fTotal = 0;
    bool fHasValues = false;
    void Add(double yValue) {
        if (!std::isfinite(yValue)) return;
        fTotal += yValue;
        fHasValues = true;
    }
    // The key's sum once its children are counted; an overflowing total is no value.
    double Sum() const {
        const auto value = [](double y) { return std::isfinite(y) ? y : kNoValue; };
        if (fHasValues && !fPlus) return value(fTotal);
        const double own = mNodeValueFromText(fKey->pKeyWords->pValue());
        return std::isfinite(own) ? value(fTotal + own) : kNoValue;
    }
};

// Computes every sum not computed yet in yTop's active subtree.
void ComputeSums(TKey* yTop) {
    if (!IsActive(yTop) || yTop->pNodeSumValue() != kNotComputed) return;
    std::vector<TSumFrame> stack{{yTop, TFG::mGetFormatMatchSumIsPlus(TFG::mGetActiveFormat(yTop))}};
    while (!stack.empty()) {
        TSumFrame& frame = stack.back();
        if (frame.fNext < frame.fKey->Count()) {
            TKey* child = frame.fKey->GetpItem(frame.fNext++);
            if (!IsActive(child)) continue;
            if (child->pNodeSumValue() == kNotComputed) {
                const QString& own = child->pNodeSumFormat();
                const bool plus = own.isEmpty() ? frame.fPlus : TFG::mGetFormatMatchSumIsPlus(own);
                stack.push_back({child, plus});
            } else {
                frame.Add(child->pNodeSumValue());
            }
            continue;
        }
        const double sum = frame.Sum();
        frame.fKey->set_pNodeSumValue(sum);
        stack.pop_back();
        if (!stack.empty()) stack.back().Add(sum);
    }
}

bool HasValue(const TKey* yKey) {
    const QString& words = yKey->pKeyWords->pValue();
    return !words.isEmpty() && std::isfinite(mNodeValueFromText(words));
}

bool ActiveWithAncestors(const TKey* yKey) {
    for (const TKey* key = yKey; key; key = key->pRecursiveParent())
        if (!IsActive(key)) return false;
    return true;
}

} // namespace

void mResetNodeSums(TKTRoot::TKey* yTop) {
    ForEachKey(yTop, [](TKey* yKey) { yKey->set_pNodeSumValue(kNotComputed); });
}

void mComputeNodeSums(TKTRoot::TKey* yTop) { ComputeSums(yTop); }

// ---- the walks of an open outline

void TKTreeOneTree::mResetAllSumFormatStrings() {
    if (FpRoot && IsActive(FpRoot->pKey())) ForEachReachable(FpRoot->pKey(), ReadToken);
}

void TKTreeOneTree::mRebuildAllTheNodeDoubleValues() {
    if (FpRoot) ComputeSums(FpRoot->pKey());
}

void TKTreeOneTree::mResetAllSumsInRoot() {
    if (!FpRoot) return;
    ForEachKey(FpRoot->pKey(), [](TKey* yKey) {
        yKey->set_pNodeSumValue(kNotComputed);
        MarkForPublication(yKey);
    });
}

// ---- the model's hooks

QString TqKTreeForm::mTheNodeTitleValue(const TKTRoot::TKey* yKey) {
    const QString title = TOutlineWindowHooks::mTheNodeTitleValue(yKey);
    // Without a value the ancestors need not be looked at: a deep key shows in O(1).
    if (!yKey || yKey->pNodeSumValue() == kNoValue || !ActiveWithAncestors(yKey)) return title;
    // A key that came into the outline unseen by the hooks is computed when first shown.
    if (yKey->pNodeSumValue() == kNotComputed) ComputeSums(const_cast<TKey*>(yKey));
    if (!std::isfinite(yKey->pNodeSumValue())) return title;
    const std::optional<TSumFormatMatch> match = TFG::mGetFormatMatch(TFG::mGetActiveFormat(yKey));
    if (!match) return title;
    return TFG::mBuildTheSumString(TFG::mParseTheFormat(*match), yKey->pNodeSumValue()) + title;
}

void TqKTreeForm::mSumValuePotentiallyChanged(TKTRoot::TKey* yKey, bool yUpdateChildren) {
    if (!yKey) return;
    const QString token = TFG::mGetFormatMatchString(yKey->pKeyWords->pValue());
    const bool changed = token != yKey->pNodeSumFormat();
    if (changed) {
        if (TFG::mGetFormatMatchSumIsPlus(token) != TFG::mGetFormatMatchSumIsPlus(yKey->pNodeSumFormat()))
            ForEachReachable(yKey, [](TKey* yEach) { yEach->set_pNodeSumValue(kNotComputed); });
        yKey->set_pNodeSumFormat(token);
    }
    // A key made active again reads the tokens below it and counts its branch again: keys
    // that were out of reach when the outline opened have no token stored, and sums cached
    // below it may date from before a change of an ancestor's sign.
    if (yUpdateChildren && IsActive(yKey))
        ForEachReachable(yKey, [](TKey* yEach) {
            ReadToken(yEach);
            yEach->set_pNodeSumValue(kNotComputed);
        });
    ResetChain(yKey);
    ComputeSums(yKey->mRecursiveRoot());
    if (yUpdateChildren || changed) ForEachReachable(yKey, MarkForPublication);
    else MarkForPublication(yKey);
}

void TqKTreeForm::mNodeSumStructureChanged(TKTRoot::TKey* yParent, TKTRoot::TKey* yArrived) {
    if (!yParent) return;
    // A departure counts; an arrival only with a value in its branch: a branch without
    // one (a new key) has no sum under any format and changes none above.
    bool counts = !yArrived;
    if (yArrived) {
        // Its keys read their tokens and count again under their new ancestors.
        ForEachKey(yArrived, [&](TKey* yKey) { counts = counts || HasValue(yKey); });
        const double sum = counts ? kNotComputed : kNoValue;
        ForEachKey(yArrived, [&](TKey* yKey) { yKey->set_pNodeSumValue(sum); });
        if (IsActive(yArrived)) ForEachReachable(yArrived, ReadToken);
        ForEachReachable(yArrived, MarkForPublication);
    }
    MarkForPublication(yParent);
    if (!counts) return;
    ResetChain(yParent);
    ComputeSums(yParent->mRecursiveRoot());
}

void TqKTreeForm::mResetAllSums() {
    // Insertions, moves and deletions were counted as they happened; any other change of a
    // child list counts the whole outline again.
    if (gStructureChangeKind == 3)
        if (TKTreeOneTree* tab = FpTabList ? FpTabList->pActiveTab() : nullptr) {
            tab->mResetAllSumsInRoot();
            tab->mRebuildAllTheNodeDoubleValues();
        }
    gStructureChangeKind = 0;
}

// ---- the Summary Format Builder

void TqKTreeForm::qSummaryFormatActionExecute(TObject*) {
    TKTreeOneTree* tab = FpTabList ? FpTabList->pActiveTab() : nullptr;
    TKTRoot::TKey* key = tab && tab->pTreeView() ? mKeyOfTreeNode(mSelectedTreeNode()) : nullptr;
    if (!key) return;
    TqSummaryFormatForm dialog;
    dialog.set_pNodeTitle(Trim(key->pTitle->pValue()));
    dialog.set_pSumValue(key->pNodeSumValue());
    dialog.set_pKeyValue(key->pKeyWords->pValue());
    if (dialog.ShowModal() == vcl::mrOk) key->pKeyWords->set_pValue(dialog.mNewKey());
}

void TqKTreeForm::mConnectSumCommands() { mOn<&TqKTreeForm::qSummaryFormatActionExecute>("qSummaryFormatAction"); }

} // namespace quill
