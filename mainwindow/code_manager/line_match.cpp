#include "mainwindow/code_manager/line_match.h"

#include <algorithm>
#include <array>

namespace quill {

namespace {

// Step d of the furthest reaching paths from one end (v by diagonal k = x - y): true as soon
// as one meets the paths from the other end.
template <class TSame, class TMeets>
bool Reach(int d, int* v, int& vKStart, int& vKEnd, int n, int m, const TSame& ySame, const TMeets& yMeets) {
    for (int k = -d + vKStart; k <= d - vKEnd; k += 2) {
        int x = (k == -d || (k != d && v[k - 1] < v[k + 1])) ? v[k + 1] : v[k - 1] + 1;
        int y = x - k;
        while (x < n && y < m && ySame(x, y)) ++x, ++y;
        v[k] = x;
        if (x > n) vKEnd += 2;
        else if (y > m) vKStart += 2;
        else if (yMeets(k, x, y)) return true;
    }
    return false;
}

class TMatcher {
public:
    TMatcher(std::span<const int> yA, std::span<const int> yB) : FA(yA), FB(yB), FMatch(yA.size(), -1) {
        const size_t room = yA.size() + yB.size() + 4;
        FForward.resize(room);
        FBackward.resize(room);
    }

    std::vector<int> mRun() {
        // The parts still to compare (a0, a1, b0, b1), taken in order: no recursion.
        std::vector<std::array<int, 4>> pending{{0, int(FA.size()), 0, int(FB.size())}};
        while (!pending.empty()) {
            auto [a0, a1, b0, b1] = pending.back();
            pending.pop_back();
            for (; a0 < a1 && b0 < b1 && FA[size_t(a0)] == FB[size_t(b0)]; ++a0, ++b0) FMatch[size_t(a0)] = b0;
            for (; a0 < a1 && b0 < b1 && FA[size_t(a1 - 1)] == FB[size_t(b1 - 1)]; --a1, --b1) FMatch[size_t(a1 - 1)] = b1 - 1;
            if (a0 == a1 || b0 == b1) continue;
            int x = 0, y = 0;
            if (!mSplit(a0, a1, b0, b1, x, y) || (x == a0 && y == b0) || (x == a1 && y == b1)) continue;
            pending.push_back({x, a1, y, b1});
            pending.push_back({a0, x, b0, y});
        }
        return std::move(FMatch);
    }

private:
    // Where the furthest reaching paths from both ends of the part first overlap: a point on
    // a shortest edit script that divides it in two halves. False when nothing is equal.
    bool mSplit(int a0, int a1, int b0, int b1, int& wX, int& wY) {
        const int n = a1 - a0, m = b1 - b0, delta = n - m;
        const int maxD = (n + m + 1) / 2, off = maxD, length = 2 * maxD + 2;
        const bool front = (delta & 1) != 0;
        int* const v1 = FForward.data();
        int* const v2 = FBackward.data();
        std::fill(v1, v1 + length, -1);
        std::fill(v2, v2 + length, -1);
        v1[off + 1] = 0, v2[off + 1] = 0;
        const auto same = [&](int x, int y) { return FA[size_t(a0 + x)] == FB[size_t(b0 + y)]; };
        const auto sameBack = [&](int x, int y) { return FA[size_t(a1 - 1 - x)] == FB[size_t(b1 - 1 - y)]; };
        // Diagonals whose paths left the part's rectangle at either side are not followed.
        int k1start = 0, k1end = 0, k2start = 0, k2end = 0;
        const auto forwardMeets = [&](int k1, int x1, int y1) {
            const int other = off + delta - k1;
            if (!front || other < 0 || other >= length || v2[other] == -1 || x1 < n - v2[other]) return false;
            wX = a0 + x1, wY = b0 + y1;
            return true;
        };
        const auto backwardMeets = [&](int k2, int x2, int) {
            const int other = off + delta - k2;
            if (front || other < 0 || other >= length || v1[other] == -1 || v1[other] < n - x2) return false;
            wX = a0 + v1[other], wY = b0 + v1[other] - (other - off);
            return true;
        };
        for (int d = 0; d < maxD; ++d)
            if (Reach(d, v1 + off, k1start, k1end, n, m, same, forwardMeets) ||
                Reach(d, v2 + off, k2start, k2end, n, m, sameBack, backwardMeets))
                return true;
        return false;
    }
    std::span<const int> FA, FB;
    std::vector<int> FMatch;
    std::vector<int> FForward, FBackward;
};

} // namespace

std::vector<int> mMatchLines(std::span<const int> yA, std::span<const int> yB) { return TMatcher(yA, yB).mRun(); }

} // namespace quill
