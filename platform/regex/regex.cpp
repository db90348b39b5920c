// Compiles a pattern with PCRE2 once and matches it against UTF-16 strings under limits on work
// and memory. The constructor builds the code, match context and match data that later matches
// reuse, plus a JIT stack when the pattern can be JIT-compiled; failures are thrown as
// ERegexError. A match copies its offsets out, because the next one overwrites the same match
// data, so one object must not match in two threads at once. The 16-bit unit width has to be
// defined before pcre2.h is included.
#define PCRE2_CODE_UNIT_WIDTH 16
#include "platform/regex/regex.h"

#include <pcre2.h>

namespace quill {

namespace {

QString ErrorText(int yCode) {
    PCRE2_UCHAR buffer[256];
    const int n = pcre2_get_error_message(yCode, buffer, sizeof buffer / sizeof buffer[0]);
    if (n < 0) return QStringLiteral("error %1").arg(yCode);
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(buffer), n);
}

bool IsLimitError(int yCode) {
    return yCode == PCRE2_ERROR_MATCHLIMIT || yCode == PCRE2_ERROR_DEPTHLIMIT ||
           yCode == PCRE2_ERROR_HEAPLIMIT || yCode == PCRE2_ERROR_JIT_STACKLIMIT ||
           yCode == PCRE2_ERROR_NOMEMORY;
}

// The pointer holds only while yText lives unchanged.
PCRE2_SPTR Units(const QString& yText) {
    return reinterpret_cast<PCRE2_SPTR>(yText.utf16());
}

} // namespace

// Filled step by step by the constructor; the PCRE2 free functions accept null, so a state half
// built when the constructor throws is released too.
struct TRegex::TState {
    pcre2_code* fCode = nullptr;
    pcre2_match_context* fContext = nullptr;
    pcre2_jit_stack* fJitStack = nullptr;
    pcre2_match_data* fData = nullptr;

    ~TState() {
        pcre2_match_data_free(fData);
        pcre2_jit_stack_free(fJitStack);
        pcre2_match_context_free(fContext);
        pcre2_code_free(fCode);
    }
};

TRegex::TRegex(const QString& yPattern, TRegexOptions yOptions, const TRegexLimits& yLimits)
    : FPattern(yPattern), FState(std::make_unique<TState>()) {
    // With invalid UTF allowed, an unpaired surrogate in a subject matches nothing instead of
    // failing the call.
    std::uint32_t options = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF;
    if (yOptions.Contains(roCaseless)) options |= PCRE2_CASELESS;
    if (yOptions.Contains(roUnicodeProperties)) options |= PCRE2_UCP;
    int code = 0;
    PCRE2_SIZE offset = 0;
    FState->fCode = pcre2_compile(Units(yPattern), PCRE2_SIZE(yPattern.size()), options, &code,
                                  &offset, nullptr);
    if (!FState->fCode)
        throw ERegexError("The regular expression \"%s\" is not valid: %s (at position %d).",
                          {yPattern, ErrorText(code), qsizetype(offset) + 1});
    FState->fContext = pcre2_match_context_create(nullptr);
    FState->fData = pcre2_match_data_create_from_pattern(FState->fCode, nullptr);
    if (!FState->fContext || !FState->fData)
        throw ERegexError("Out of memory for a regular expression.");
    pcre2_set_match_limit(FState->fContext, yLimits.fMatch);
    pcre2_set_depth_limit(FState->fContext, yLimits.fDepth);
    pcre2_set_heap_limit(FState->fContext, yLimits.fHeapKiB);
    if (pcre2_jit_compile(FState->fCode, PCRE2_JIT_COMPLETE) == 0) {
        FState->fJitStack = pcre2_jit_stack_create(32 * 1024, yLimits.fJitStackBytes, nullptr);
        if (FState->fJitStack) pcre2_jit_stack_assign(FState->fContext, nullptr, FState->fJitStack);
        FUsesJit = true;
    }
}

// Defaulted here, where TState is complete, as unique_ptr needs to delete it.
TRegex::~TRegex() = default;
TRegex::TRegex(TRegex&&) noexcept = default;
TRegex& TRegex::operator=(TRegex&&) noexcept = default;

std::optional<TRegexMatch> TRegex::mMatch(const QString& ySubject, qsizetype yStart) const {
    // A start equal to the size is let through, so an empty match at the end can be found.
    if (yStart < 0 || yStart > ySubject.size()) return std::nullopt;
    const int rc = pcre2_match(FState->fCode, Units(ySubject), PCRE2_SIZE(ySubject.size()),
                               PCRE2_SIZE(yStart), 0, FState->fData, FState->fContext);
    if (rc == PCRE2_ERROR_NOMATCH) return std::nullopt;
    if (rc < 0) {
        if (IsLimitError(rc))
            throw ERegexError("The regular expression \"%s\" needs too much work on this text "
                              "(%s). Try a simpler expression.",
                              {FPattern, ErrorText(rc)});
        throw ERegexError("The regular expression \"%s\" could not be matched: %s.",
                          {FPattern, ErrorText(rc)});
    }
    // One pair per group, group 0 being the whole match: "(a)|(b)" on "b" gives 0, 1, -1, -1, 0,
    // 1.
    const std::uint32_t pairs = pcre2_get_ovector_count(FState->fData);
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(FState->fData);
    QList<qsizetype> offsets;
    offsets.reserve(qsizetype(2 * pairs));
    for (std::uint32_t i = 0; i < 2 * pairs; ++i)
        offsets.append(ovector[i] == PCRE2_UNSET ? -1 : qsizetype(ovector[i]));
    return TRegexMatch(std::move(offsets));
}

// Needs the same subject that was matched, since only offsets are kept; a group that took no part
// gives a null string.
QString TRegexMatch::Captured(const QString& ySubject, int yGroup) const {
    const qsizetype s = Start(yGroup);
    return s < 0 ? QString() : ySubject.mid(s, Length(yGroup));
}

} // namespace quill
