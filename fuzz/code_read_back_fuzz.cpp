// Reads any bytes back as a source file with GUID markers: every entry has a GUID and code.
// Then the bytes before the first NUL byte (all of them without one) stand for what the
// export wrote, each of their lines written from the line of that number of one section,
// whose GUID is their first marker's; the bytes after it are the source read back. The
// section's code is offered, and never when the source is what was written.

#include "mainwindow/code_manager/code_sections.h"
#include "mainwindow/code_manager/guid_code_list.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

namespace {

class TYes : public quill::TCodeImportQuestions {
public:
    int fAsked = 0;
    bool mCopyChanges(const QString&) override { return ++fAsked > 0; }
};

// The text as the export's, its lines numbered as the lines of the section with yGuid.
quill::TWrittenText Written(const QString& yText, const QUuid& yGuid) {
    quill::TWrittenText written;
    written.fText = yText;
    written.fSections.push_back({yGuid, int(yText.size() % 5)});
    written.fFirstMarker.insert(yGuid, 0);
    written.fBoxOpening = 1 + int(yText.size() % 2);
    quint32 line = 1;
    for (qsizetype i = 0; i < yText.size(); ++i) {
        written.fFrom.push_back(line);
        const bool lineBreak = yText[i] == u'\n' || (yText[i] == u'\r' && (i + 1 == yText.size() || yText[i + 1] != u'\n'));
        if (lineBreak) ++line;
    }
    for (quint32 i = 0; i < line; ++i) written.fLines.push_back({0, int(i)});
    return written;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* yData, std::size_t ySize) {
    const QByteArray bytes(reinterpret_cast<const char*>(yData), qsizetype(ySize));
    quill::TGuidCodeList list;
    list.mLoadFromStringList(quill::mSplitSourceLines(quill::mDecodeSourceText(bytes)));
    (void)list.mUnplacedMarkers();
    for (int i = 0; i < list.mCount(); ++i) {
        const quill::TOneGuidOfCode* entry = list.mItem(i);
        if (entry->pGuid().isNull() || entry->pCodeString().isEmpty() || !list.mLocate(entry->pGuid())) std::abort();
    }

    const qsizetype nul = bytes.indexOf('\0');
    const QString written = quill::mDecodeSourceText(nul < 0 ? bytes : bytes.left(nul));
    const QString source = nul < 0 ? written : quill::mDecodeSourceText(bytes.mid(nul + 1));
    quill::TGuidCodeList writtenList;
    writtenList.mLoadFromStringList(quill::mSplitSourceLines(written));
    if (writtenList.mCount() == 0) return 0;
    const QUuid guid = writtenList.mItem(0)->pGuid();
    quill::TGuidCodeList read;
    TYes yes;
    read.set_pQuestions(&yes);
    read.mLoadFromStringList(quill::mSplitSourceLines(source));
    read.mSetWritten(Written(written, guid));
    quill::TOneMinorSection section("[" + quill::mCodeGuidText(guid) + "]===", written, {quill::ExportGuids});
    read.mOfferImport(section);
    if (source == written && yes.fAsked != 0) std::abort();
    return 0;
}
