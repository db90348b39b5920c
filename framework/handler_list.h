#pragma once
// A list of handlers (method pointers) without duplicates; its storage is made on first
// add and freed when it becomes empty. Calls walk a snapshot and skip handlers removed
// meanwhile, so a handler may add or remove handlers, its own included, while it runs.

#include <algorithm>
#include <vector>

namespace quill {

template <class M> class TEE_ActionMethodList {
public:
    // Adds yMethod unless an equal method pointer is already listed.
    bool mAddActionMethod(const M& yMethod) {
        if (mContains(yMethod)) return false;
        FpList.push_back(yMethod);
        return true;
    }
    void mRemoveActionMethod(const M& yMethod) {
        auto it = std::find(FpList.begin(), FpList.end(), yMethod);
        if (it != FpList.end()) FpList.erase(it);
        if (FpList.empty()) FpList = {};
    }
    bool mContains(const M& yMethod) const {
        return std::find(FpList.begin(), FpList.end(), yMethod) != FpList.end();
    }
    bool mHasMethods() const { return !FpList.empty(); }
    int mCount() const { return int(FpList.size()); }
    bool mListExists() const { return !FpList.empty(); }

    // Calls every handler in registration order while yGoOn() holds.
    template <class GoOn, class... A> void mCallWhile(GoOn&& yGoOn, A&&... yArgs) const {
        if (FpList.empty()) return;
        const std::vector<M> snapshot = FpList;
        for (const M& m : snapshot) {
            if (!yGoOn()) return;
            if (mContains(m)) m(yArgs...);
        }
    }
    template <class... A> void mCallAll(A&&... yArgs) const {
        mCallWhile([] { return true; }, std::forward<A>(yArgs)...);
    }

private:
    std::vector<M> FpList;
};

} // namespace quill
