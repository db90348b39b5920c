// Bytes of a settings file -> read them. Whatever reads must also survive writing: the
// written file reads again.

#include "framework/manager.h"
#include "settings/settings_files.h"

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
    const QString inName = sFolder.filePath("in.tqInit");
    {
        QFile file(inName);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        file.write(reinterpret_cast<const char*>(yData), qint64(ySize));
    }
    TDocumentReadOutcome outcome = droRead;
    std::unique_ptr<TKTreeIni> ini = TKTreeIni_Load::mReadDocument(inName, outcome);
    if (!ini) return 0;
    const QString outName = sFolder.filePath("out.tqInit");
    if (!TKTreeIni_Save::mXMLQuickSave(ini.get(), true, true, false, outName, QString(), false).isEmpty())
        std::abort();
    if (!TKTreeIni_Load::mReadDocument(outName, outcome) || outcome != droRead) std::abort();
    return 0;
}
