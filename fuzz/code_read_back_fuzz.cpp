// Reads any bytes back as a source file with GUID markers: every entry has a GUID and code.

#include "mainwindow/code_manager/guid_code_list.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* yData, std::size_t ySize) {
    const QByteArray bytes(reinterpret_cast<const char*>(yData), qsizetype(ySize));
    quill::TGuidCodeList list;
    list.mLoadFromStringList(quill::mSplitSourceLines(quill::mDecodeSourceText(bytes)));
    (void)list.mUnplacedMarkers();
    for (int i = 0; i < list.mCount(); ++i) {
        const quill::TOneGuidOfCode* entry = list.mItem(i);
        if (entry->pGuid().isNull() || entry->pCodeString().isEmpty() || !list.mLocate(entry->pGuid())) std::abort();
    }
    return 0;
}
