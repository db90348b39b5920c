/*
 * Compiles patterns with TRegex and runs them over QString subjects, checking offsets, captures,
 * errors and limits. A match holds positions, so its captures are read by passing the same subject
 * in again, and its end can serve as the start of the next search. Bad patterns throw from the
 * constructor, while a search that passes its limits throws from the match call.
 */
#include "platform/regex/regex.h"

#include <gtest/gtest.h>

using namespace quill;

namespace {

TEST(Regex, MatchesWithGroupsAndOffsets) {
    const TRegex re(QStringLiteral("(\\d+)-(x)?(\\w+)"));
    const QString subject = QStringLiteral("ab 12-cd 34-xef");
    auto m = re.mMatch(subject);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Start(), 3);
    EXPECT_EQ(m->Captured(subject), QStringLiteral("12-cd"));
    EXPECT_EQ(m->Captured(subject, 1), QStringLiteral("12"));
    // The optional x is absent in "12-cd", so group 2 took no part: its start is -1 and its text
    // empty.
    EXPECT_EQ(m->Start(2), -1);
    EXPECT_EQ(m->Captured(subject, 2), QString());
    // The search resumes at offset 8, just after "12-cd". In "34-xef" group 2 takes the x, which
    // leaves "ef" to group 3.
    m = re.mMatch(subject, m->End());
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Captured(subject, 3), QStringLiteral("ef"));
    EXPECT_FALSE(re.mMatch(subject, m->End()));
    // A start one past the end of the subject gives no match instead of throwing.
    EXPECT_FALSE(re.mMatch(subject, subject.size() + 1));
}

TEST(Regex, CaseAndUnicode) {
    EXPECT_FALSE(TRegex(QStringLiteral("straße")).mIsMatch(QStringLiteral("STRASSE")));
    EXPECT_TRUE(TRegex(QStringLiteral("ärger"), {roCaseless}).mIsMatch(QStringLiteral("ÄRGER")));
    EXPECT_FALSE(TRegex(QStringLiteral("ärger")).mIsMatch(QStringLiteral("ÄRGER")));
    // Offsets count UTF-16 code units, as QString does, also past a surrogate pair.
    const QString subject = QStringLiteral("\U0001F600x");
    const auto m = TRegex(QStringLiteral("x")).mMatch(subject);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Start(), 2);
    // A lone surrogate in the text does not stop the match.
    QString broken = QStringLiteral("a?b");
    broken[1] = QChar(0xD800);
    EXPECT_TRUE(TRegex(QStringLiteral("b")).mIsMatch(broken));
}

TEST(Regex, InvalidPatternSaysWhereAndWhy) {
    try {
        TRegex re(QStringLiteral("ab(c"));
        FAIL() << "compiled";
    } catch (const ERegexError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("\"ab(c\""))) << e.what();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("missing closing parenthesis")))
            << e.what();
        // The pattern has four characters, so position 5 is just past its end, counted from 1.
        EXPECT_TRUE(e.Message().contains(QStringLiteral("position 5"))) << e.what();
    }
}

TEST(Regex, RunawayBacktrackingHitsTheLimit) {
    // Nested quantifiers on a text that almost matches explode without limits.
    const QString subject = QString(40, u'a') + u'!';
    for (bool small : {false, true}) {
        TRegexLimits limits;
        if (small) limits.fMatch = 1000;
        const TRegex re(QStringLiteral("^(a+)+$"), {}, limits);
        // Giving up must throw: a plain false would read as "does not match". Both the default
        // limits and the small one have to stop it.
        EXPECT_THROW(re.mIsMatch(subject), ERegexError) << small;
    }
    const TRegex re(QStringLiteral("^(a+)+$"));
    EXPECT_TRUE(re.mIsMatch(QString(40, u'a')));
}

TEST(Regex, DeepRecursionHitsTheLimit) {
    TRegexLimits limits;
    limits.fDepth = 100;
    limits.fJitStackBytes = 32 * 1024;
    limits.fHeapKiB = 256;
    const TRegex re(QStringLiteral("^(a|ab)*$"), {}, limits);
    // The second a first matches alone, fails at b, and is retried as "ab".
    EXPECT_TRUE(re.mIsMatch(QStringLiteral("aaba")));
    EXPECT_THROW(re.mIsMatch(QString(200000, u'a') + u'!'), ERegexError);
}

} // namespace
