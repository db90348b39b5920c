// Bytes of a saved-search file -> read them, put them in shape, write them and read the
// written file again. The files are held in memory.

#include "framework/helpers/version.h"
#include "framework/objects/manager.h"
#include "fuzz/memory_files.h"
#include "search/saved_search_files.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

using namespace quill;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* yData, size_t ySize) {
    static TVRNManager sManager;
    static fuzz::TMemoryFiles sFiles;
    gVRNManager = &sManager;
    sFiles.Clear();
    const QString inName = fuzz::kMemoryFolder + QStringLiteral("in.tqSearch");
    sFiles.Put(inName, QByteArray(reinterpret_cast<const char*>(yData), qsizetype(ySize)));
    TDocumentReadOutcome outcome = droRead;
    std::unique_ptr<TgSavedSearches> list = TgSavedSearches_Load::mReadDocument(inName, outcome);
    if (!list) return 0;
    TVersionInformationController version(true, 1, 0, 0, 0);
    list->mNormalize(version);
    const QString outName = fuzz::kMemoryFolder + QStringLiteral("out.tqSearch");
    if (!TgSavedSearches_Save::mXMLQuickSave(list.get(), true, true, false, outName, QString(), false).isEmpty())
        std::abort();
    std::unique_ptr<TgSavedSearches> back = TgSavedSearches_Load::mReadDocument(outName, outcome);
    if (!back || back->Count() != list->Count()) std::abort();
    return 0;
}
