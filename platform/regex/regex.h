#pragma once
// Regular expressions: PCRE2's 16-bit library run directly on QString data, with limits
// on backtracking, depth and heap, and JIT compilation where the library offers it. A
// pattern that does not compile, or a match that runs past a limit, raises ERegexError
// with a message for the user.

#include "platform/core/exceptions.h"
#include "platform/core/set_of.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

namespace quill {

class ERegexError : public Exception {
public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("ERegexError"); }
};

// Where a match and its groups lie, in UTF-16 code units; -1 for a group that took no part.
class TRegexMatch {
public:
    explicit TRegexMatch(QList<qsizetype> yOffsets) : FOffsets(std::move(yOffsets)) {}
    int GroupCount() const { return int(FOffsets.size() / 2); } // group 0 included
    qsizetype Start(int yGroup = 0) const { return FOffsets.value(2 * yGroup, -1); }
    qsizetype End(int yGroup = 0) const { return FOffsets.value(2 * yGroup + 1, -1); }
    qsizetype Length(int yGroup = 0) const {
        return Start(yGroup) < 0 ? 0 : End(yGroup) - Start(yGroup);
    }
    QString Captured(const QString& ySubject, int yGroup = 0) const;

private:
    QList<qsizetype> FOffsets;
};

// roUnicodeProperties: \b, \w and caseless matching know every letter, not ASCII only.
enum TRegexOption { roCaseless, roUnicodeProperties };
using TRegexOptions = TSetOf<TRegexOption>;

struct TRegexLimits {
    std::uint32_t fMatch = 10'000'000; // calls of the matcher's inner loop
    std::uint32_t fDepth = 250'000;    // nested backtracking frames
    std::uint32_t fHeapKiB = 64 * 1024;
    std::size_t fJitStackBytes = 1 << 20;
};

// One compiled pattern. Matching changes scratch state: use one object from one thread.
class TRegex {
public:
    explicit TRegex(const QString& yPattern, TRegexOptions yOptions = {},
                    const TRegexLimits& yLimits = {});
    ~TRegex();
    TRegex(TRegex&&) noexcept;
    TRegex& operator=(TRegex&&) noexcept;

    const QString& pPattern() const { return FPattern; }
    bool pUsesJit() const { return FUsesJit; }

    // The first match at or after yStart; nothing when there is none.
    std::optional<TRegexMatch> mMatch(const QString& ySubject, qsizetype yStart = 0) const;
    bool mIsMatch(const QString& ySubject) const { return mMatch(ySubject).has_value(); }

private:
    struct TState;
    QString FPattern;
    bool FUsesJit = false;
    std::unique_ptr<TState> FState;
};

} // namespace quill
