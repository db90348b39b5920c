#pragma once
// A list of handlers (method pointers) without duplicates. A single handler is kept in
// the list itself; a vector is made only for a second one and freed when one is left.
// Calls walk a snapshot and skip handlers removed meanwhile, so a handler may add or
// remove handlers, its own included, while it runs.

#include <algorithm>
#include <memory>
#include <span>
#include <vector>

namespace quill {

template <class M> class TEE_ActionMethodList {
public:
    TEE_ActionMethodList() = default;
    TEE_ActionMethodList(const TEE_ActionMethodList&) = delete;
    TEE_ActionMethodList& operator=(const TEE_ActionMethodList&) = delete;

    // Adds yMethod unless an equal method pointer is already listed.
    bool mAddActionMethod(const M& yMethod) {
        if (mContains(yMethod)) return false;
        if (FMore) {
            FMore->push_back(yMethod);
        } else if (FOne) {
            FMore = std::make_unique<std::vector<M>>(std::vector<M>{FOne, yMethod});
            FOne = M();
        } else {
            FOne = yMethod;
        }
        return true;
    }
    void mRemoveActionMethod(const M& yMethod) {
        if (!FMore) {
            if (FOne == yMethod) FOne = M();
            return;
        }
        auto it = std::find(FMore->begin(), FMore->end(), yMethod);
        if (it != FMore->end()) FMore->erase(it);
        if (FMore->size() == 1) {
            FOne = FMore->front();
            FMore.reset();
        }
    }
    bool mContains(const M& yMethod) const {
        const auto all = mView();
        return std::find(all.begin(), all.end(), yMethod) != all.end();
    }
    bool mHasMethods() const { return FMore || FOne; }
    int mCount() const { return int(mView().size()); }
    bool mListExists() const { return mHasMethods(); }

    // Calls every handler in registration order while yGoOn() holds.
    template <class GoOn, class... A> void mCallWhile(GoOn&& yGoOn, A&&... yArgs) const {
        mCallFirstThenWhile({}, std::forward<GoOn>(yGoOn), std::forward<A>(yArgs)...);
    }
    template <class... A> void mCallAll(A&&... yArgs) const {
        mCallWhile([] { return true; }, std::forward<A>(yArgs)...);
    }
    // The same after yFirst, handlers that cannot be removed, from one snapshot of both
    // taken before any runs; the snapshot of a few handlers stays on the stack.
    template <class GoOn, class... A>
    void mCallFirstThenWhile(std::span<const M> yFirst, GoOn&& yGoOn, A&&... yArgs) const {
        const std::span<const M> all = mView();
        const std::size_t count = yFirst.size() + all.size();
        if (count == 0) return;
        M few[kFew];
        std::vector<M> many;
        M* snapshot = few;
        if (count > kFew) {
            many.resize(count);
            snapshot = many.data();
        }
        std::copy(yFirst.begin(), yFirst.end(), snapshot);
        std::copy(all.begin(), all.end(), snapshot + yFirst.size());
        for (std::size_t i = 0; i < count; ++i) {
            if (!yGoOn()) return;
            if (i < yFirst.size() || mContains(snapshot[i])) snapshot[i](yArgs...);
        }
    }

private:
    static constexpr std::size_t kFew = 4;
    std::span<const M> mView() const {
        if (FMore) return {FMore->data(), FMore->size()};
        return FOne ? std::span<const M>(&FOne, 1) : std::span<const M>();
    }

    M FOne;                                  // the only handler
    std::unique_ptr<std::vector<M>> FMore;   // every handler, when there are two or more
};

// yFirst, then the handlers of yList (nil: none), from one snapshot.
template <class M, class... A>
void CallFirstThenAll(std::span<const M> yFirst, const TEE_ActionMethodList<M>* yList, A&&... yArgs) {
    static const TEE_ActionMethodList<M> sNone;
    (yList ? *yList : sNone).mCallFirstThenWhile(yFirst, [] { return true; }, std::forward<A>(yArgs)...);
}

} // namespace quill
