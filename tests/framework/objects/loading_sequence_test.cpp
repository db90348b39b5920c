/*
 * Checks a registry that finds objects by a positive number. Objects may be added in any order, a
 * later one replaces an earlier one under the same number, and gaps answer null. Count is normally
 * one more than the highest number registered. Numbers far ahead of the rest show that the way
 * entries are stored does not change what a lookup returns.
 */
#include "framework/objects/loading_sequence.h"
#include "platform/core/exceptions.h"
#include "platform/core/object.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using namespace quill;

TEST(LoadingSequenceTest, RegistersByNumberAndReplaces) {
    // The objects live on the stack, so the sequence must only refer to them and not own them.
    TObject a, b, c;
    TLoadingSequence s;
    s.mAddNewObject(1, &a);
    s.mAddNewObject(3, &b);
    EXPECT_EQ(s.mRetrieve(1), &a);
    EXPECT_EQ(s.mRetrieve(2), nullptr); // the gap
    EXPECT_EQ(s.mRetrieve(3), &b);
    EXPECT_EQ(s.mRetrieve(4), nullptr);
    // Highest number 3 plus the unused index 0 makes 4.
    EXPECT_EQ(s.Count(), 4);
    s.mAddNewObject(1, &c);
    EXPECT_EQ(s.mRetrieve(1), &c);
}

TEST(LoadingSequenceTest, IsSparseAndIgnoresNumbersNotAboveZero) {
    TObject a;
    TLoadingSequence s;
    for (int n : {0, -1, INT_MIN}) s.mAddNewObject(n, &a);
    EXPECT_EQ(s.Count(), 0);
    EXPECT_EQ(s.mRetrieve(0), nullptr);
    EXPECT_EQ(s.mRetrieve(-1), nullptr);
    s.mAddNewObject(INT_MAX, &a); // a damaged file's huge number costs one entry
    EXPECT_EQ(s.mRetrieve(INT_MAX), &a);
    // Highest number plus one would overflow an int here, so Count stops at INT_MAX.
    EXPECT_EQ(s.Count(), INT_MAX);
}

TEST(LoadingSequenceTest, IndexedAccessRaisesOutOfRange) {
    TObject a;
    TLoadingSequence s;
    s.mAddNewObject(2, &a);
    EXPECT_EQ(s.Items(2), &a);
    // Count is 3, so index 0 is in range and answers null, while 3 is the first index that raises.
    EXPECT_EQ(s.Items(0), nullptr);
    EXPECT_THROW(s.Items(3), Exception);
    EXPECT_THROW(s.Items(-1), Exception);
}

// Numbers far ahead stand aside until the numbers before them come; then each number
// still finds its newest object, wherever it was registered.
TEST(LoadingSequenceTest, FarNumbersKeepTheirObjectsAsTheNumbersCatchUp) {
    std::vector<TObject> objects(5002);
    TLoadingSequence s;
    s.mAddNewObject(3000, &objects[0]);
    s.mAddNewObject(5000, &objects[1]);
    for (int n = 1; n <= 4999; ++n)
        if (n != 3000) s.mAddNewObject(n, &objects[std::size_t(n)]);
    EXPECT_EQ(s.mRetrieve(3000), &objects[0]);
    EXPECT_EQ(s.mRetrieve(4999), &objects[4999]);
    EXPECT_EQ(s.mRetrieve(5000), &objects[1]);
    s.mAddNewObject(5000, &objects[5000]);
    s.mAddNewObject(3000, &objects[3000]);
    EXPECT_EQ(s.mRetrieve(5000), &objects[5000]);
    EXPECT_EQ(s.mRetrieve(3000), &objects[3000]);
    EXPECT_EQ(s.mRetrieve(5001), nullptr);
    EXPECT_EQ(s.Count(), 5001);
}
