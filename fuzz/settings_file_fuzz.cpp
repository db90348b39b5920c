// Bytes of a settings file -> read them. Whatever reads must also survive writing: the
// written file reads again. The files are held in memory.

#include "framework/objects/manager.h"
#include "fuzz/memory_files.h"
#include "settings/settings_files.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

using namespace quill;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* yData, size_t ySize) {
    static TVRNManager sManager;
    static fuzz::TMemoryFiles sFiles;
    gVRNManager = &sManager;
    sFiles.Clear();
    const QString inName = fuzz::kMemoryFolder + QStringLiteral("in.tqInit");
    sFiles.Put(inName, QByteArray(reinterpret_cast<const char*>(yData), qsizetype(ySize)));
    TDocumentReadOutcome outcome = droRead;
    std::unique_ptr<TKTreeIni> ini = TKTreeIni_Load::mReadDocument(inName, outcome);
    if (!ini) return 0;
    const QString outName = fuzz::kMemoryFolder + QStringLiteral("out.tqInit");
    if (!TKTreeIni_Save::mXMLQuickSave(ini.get(), true, true, false, outName, QString(), false).isEmpty())
        std::abort();
    if (!TKTreeIni_Load::mReadDocument(outName, outcome) || outcome != droRead) std::abort();
    return 0;
}
