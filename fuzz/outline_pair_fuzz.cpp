// Bytes of an outline pair (primary, the separator line, secondary) -> open the pair.
// Whatever opens must also survive writing: the written pair opens again.

#include "framework/manager.h"
#include "outline/outline_files.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

using namespace quill;

namespace {

constexpr char kSeparator[] = "\n----tqOutlineEx----\n";

bool WriteFile(const QString& yName, const QByteArray& yData) {
    QFile file(yName);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(yData) == yData.size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* yData, size_t ySize) {
    static TVRNManager sManager;
    static QTemporaryDir sFolder;
    gVRNManager = &sManager;
    const QByteArray input(reinterpret_cast<const char*>(yData), qsizetype(ySize));
    const qsizetype at = input.indexOf(kSeparator);
    const QByteArray primary = at < 0 ? input : input.left(at);
    const QByteArray secondary = at < 0 ? QByteArray() : input.mid(at + qsizetype(sizeof kSeparator) - 1);
    const QString primaryName = sFolder.filePath("in.tqOutline");
    const QString secondaryName = sFolder.filePath("in.tqOutlineEx");
    if (!WriteFile(primaryName, primary) || !WriteFile(secondaryName, secondary)) return 0;

    std::unique_ptr<TKTRoot> root = TKTRoot_Load::mXMLQuickLoad(primaryName, secondaryName, true);
    if (!root) return 0;
    const QString outName = sFolder.filePath("out.tqOutline");
    const QString outViewName = sFolder.filePath("out.tqOutlineEx");
    if (!TKTRoot_Save::mXMLQuickSave(root.get(), true, true, false, outName, outViewName, false).isEmpty())
        std::abort();
    if (!TKTRoot_Load::mXMLQuickLoad(outName, outViewName, true)) std::abort();
    return 0;
}
