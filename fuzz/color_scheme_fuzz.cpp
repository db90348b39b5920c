// Bytes of a scheme file -> import into a scheme list. Whatever is imported must survive
// the way back: its export imports again as the same scheme.

#include "colorschemes/scheme_transfer.h"
#include "framework/objects/manager.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

using namespace quill;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* yData, size_t ySize) {
    static TVRNManager sManager;
    static QTemporaryDir sFolder;
    gVRNManager = &sManager;
    const QString inName = sFolder.filePath("in.tqColorScheme");
    {
        QFile file(inName);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(reinterpret_cast<const char*>(yData), qint64(ySize)) != qint64(ySize))
            return 0;
    }
    TColorSchemeList list;
    const TColorSchemeImportResult result = TColorSchemeTransfer::mImportOneColorScheme(&list, inName, true);
    if (result != csiAllOK) {
        if (list.Count() != 0) std::abort();
        return 0;
    }
    const QString outName = sFolder.filePath("out.tqColorScheme");
    if (!TColorSchemeTransfer::mExportOneColorScheme(list.Items(0), outName).isEmpty()) std::abort();
    TColorSchemeList again;
    if (TColorSchemeTransfer::mImportOneColorScheme(&again, outName, false) != csiAllOK) std::abort();
    if (!again.Items(0)->mIsExactlyTheSameAs(list.Items(0))) std::abort();
    return 0;
}
