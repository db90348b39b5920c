// The line matching against a dynamic-programming longest common subsequence, on random
// sequences over small alphabets (many repeats), and on a large part far apart.

#include "mainwindow/code_manager/line_match.h"

#include <gtest/gtest.h>

#include <random>

namespace quill::testing {
namespace {

size_t LcsLength(const std::vector<int>& yA, const std::vector<int>& yB) {
    std::vector<std::vector<size_t>> t(yA.size() + 1, std::vector<size_t>(yB.size() + 1, 0));
    for (size_t i = 1; i <= yA.size(); ++i)
        for (size_t j = 1; j <= yB.size(); ++j)
            t[i][j] = yA[i - 1] == yB[j - 1] ? t[i - 1][j - 1] + 1 : std::max(t[i - 1][j], t[i][j - 1]);
    return t[yA.size()][yB.size()];
}

// A valid common subsequence: places grow, matched elements are equal; returns its length.
size_t CheckedLength(const std::vector<int>& yA, const std::vector<int>& yB, const std::vector<int>& yMatch) {
    EXPECT_EQ(yMatch.size(), yA.size());
    size_t length = 0;
    int last = -1;
    for (size_t i = 0; i < yMatch.size(); ++i) {
        if (yMatch[i] < 0) continue;
        EXPECT_GT(yMatch[i], last);
        EXPECT_LT(size_t(yMatch[i]), yB.size());
        if (size_t(yMatch[i]) < yB.size()) {
            EXPECT_EQ(yA[i], yB[size_t(yMatch[i])]);
        }
        last = yMatch[i];
        ++length;
    }
    return length;
}

TEST(LineMatchTest, FindsALongestCommonSubsequence) {
    std::mt19937 random(7);
    for (int round = 0; round < 3000; ++round) {
        const int alphabet = 1 + int(random() % 6);
        std::vector<int> a(random() % 25), b(random() % 25);
        for (int& x : a) x = int(random() % unsigned(alphabet));
        for (int& x : b) x = int(random() % unsigned(alphabet));
        SCOPED_TRACE(round);
        EXPECT_EQ(CheckedLength(a, b, mMatchLines(a, b)), LcsLength(a, b));
    }
}

// 5,000 lines of which 3,000 are replaced: every kept line is matched, however far apart.
TEST(LineMatchTest, MatchesEveryKeptLineOfALargePart) {
    std::vector<int> a(5000), b(5000);
    for (int i = 0; i < 5000; ++i) {
        a[size_t(i)] = i;
        b[size_t(i)] = i % 5 < 3 ? 10000 + i : i;
    }
    const std::vector<int> match = mMatchLines(a, b);
    for (int i = 0; i < 5000; ++i) EXPECT_EQ(match[size_t(i)], i % 5 < 3 ? -1 : i) << i;
}

} // namespace
} // namespace quill::testing
