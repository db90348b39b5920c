// Bytes of a document file -> inflate (unless plain XML) -> parse -> load into the test
// model through its loading family. The first half of the input is the primary file, the
// second the secondary. A model that loads must save and load again. The files are held in
// memory.

#include "framework/objects/manager.h"
#include "fuzz/memory_files.h"
#include "tests/support/test_model_families.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

using namespace quill;
using namespace quill::testing;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* yData, size_t ySize) {
    static TVRNManager sManager;
    gVRNManager = &sManager;
    static fuzz::TMemoryFiles sFiles;
    sFiles.Clear();
    const QString primary = fuzz::kMemoryFolder + "p", secondary = fuzz::kMemoryFolder + "s";
    const qsizetype half = qsizetype(ySize / 2);
    const QByteArray input(reinterpret_cast<const char*>(yData), qsizetype(ySize));
    sFiles.Put(primary, input.left(half));
    sFiles.Put(secondary, input.mid(half));
    bool primaryRead = false;
    std::unique_ptr<TTestRoot> root = TTestRoot_Load::mXMLQuickLoad(primary, secondary, true, &primaryRead);
    if (!root || !primaryRead) return 0;
    const QString again = fuzz::kMemoryFolder + QStringLiteral("again");
    if (!TTestRoot_Save::mXMLQuickSave(root.get(), true, true, false, again, again + "s", false).isEmpty())
        std::abort();
    if (!TTestRoot_Load::mXMLQuickLoad(again, again + "s", true)) std::abort();
    return 0;
}
