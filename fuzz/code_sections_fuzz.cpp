// Cuts any text into code sections: joined again it gives the text back; with GUIDs for
// every divider, a second cut of the result keeps it as it is (one token per divider).

#include "mainwindow/code_manager/code_sections.h"
#include "platform/core/exceptions.h"

#include <QString>
#include <cstdint>
#include <cstdlib>

namespace {
int gNext = 0;
QUuid Numbered() { return QUuid(uint(++gNext), 1, 2, 3, 4, 5, 6, 7, 8, 9, 10); }
QString Joined(const QString& yText, quill::TCodeManagerPSet ySet) {
    quill::TMainSectionList list;
    QString path;
    list.mBuildSectionsM(yText, ySet, nullptr, QStringLiteral("Outer"), path);
    return list.mAsString();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* yData, std::size_t ySize) {
    static const quill::TGuidMaker previous = quill::SetCodeGuidMaker(&Numbered);
    (void)previous;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(yData), qsizetype(ySize));
    try {
        if (Joined(text, {}) != text) std::abort();
        const QString tagged = Joined(text, {quill::ExportGuids});
        if (Joined(tagged, {quill::ExportGuids}) != tagged) std::abort();
    } catch (const quill::Exception&) {
        // a divider with a GUID token that holds no GUID
    }
    return 0;
}
