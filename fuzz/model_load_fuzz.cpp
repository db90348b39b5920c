// Bytes of a document file -> inflate (unless plain XML) -> parse -> load into the test
// model through its loading family. The first half of the input is the primary file, the
// second the secondary. A model that loads must save and load again.

#include "framework/manager.h"
#include "tests/support/test_model_families.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

using namespace quill;
using namespace quill::testing;

namespace {

void Write(const QString& yName, const uint8_t* yData, size_t ySize) {
    QFile file(yName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    file.write(reinterpret_cast<const char*>(yData), qint64(ySize));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* yData, size_t ySize) {
    static TVRNManager sManager;
    gVRNManager = &sManager;
    static QTemporaryDir sDir;
    const QString primary = sDir.filePath("p"), secondary = sDir.filePath("s");
    const size_t half = ySize / 2;
    Write(primary, yData, half);
    Write(secondary, yData + half, ySize - half);
    bool primaryRead = false;
    std::unique_ptr<TTestRoot> root = TTestRoot_Load::mXMLQuickLoad(primary, secondary, true, &primaryRead);
    if (!root || !primaryRead) return 0;
    const QString again = sDir.filePath("again");
    if (!TTestRoot_Save::mXMLQuickSave(root.get(), true, true, false, again, again + "s", false).isEmpty())
        std::abort();
    if (!TTestRoot_Load::mXMLQuickLoad(again, again + "s", true)) std::abort();
    return 0;
}
