// Patterns and texts typed by the user: the first line is the pattern, the rest the text.
// Compiling or matching may refuse with ERegexError, but must end within the limits.
#include "platform/regex/regex.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* yData, std::size_t ySize) {
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(yData), qsizetype(ySize));
    const qsizetype cut = input.indexOf(u'\n');
    const QString pattern = cut < 0 ? input : input.left(cut);
    const QString subject = cut < 0 ? QString() : input.mid(cut + 1);
    try {
        quill::TRegexLimits limits;
        limits.fMatch = 100'000;
        limits.fHeapKiB = 16 * 1024;
        const quill::TRegex re(pattern, {}, limits);
        qsizetype start = 0;
        for (int i = 0; i < 64 && start <= subject.size(); ++i) {
            const auto m = re.mMatch(subject, start);
            if (!m) break;
            start = m->End() > start ? m->End() : start + 1;
        }
    } catch (const quill::ERegexError&) {
    }
    return 0;
}
