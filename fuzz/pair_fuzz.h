#pragma once
// Bytes of a document pair (primary, the separator line, secondary) -> open the pair.
// Whatever opens must also survive writing: the written pair opens again. The files are
// held in memory, so a run costs the parsing and loading, not the disk.

#include "framework/objects/manager.h"
#include "fuzz/memory_files.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

namespace quill::fuzz {

// Load and Save are the families' entry operations; yExtension the primary file's.
template <class Load, class Save>
int FuzzPair(const uint8_t* yData, size_t ySize, const char* ySeparator, const QString& yExtension) {
    static TVRNManager sManager;
    static TMemoryFiles sFiles;
    gVRNManager = &sManager;
    sFiles.Clear();
    const QByteArray separator(ySeparator);
    const QByteArray input(reinterpret_cast<const char*>(yData), qsizetype(ySize));
    const qsizetype at = input.indexOf(separator);
    const QString primaryName = kMemoryFolder + "in" + yExtension, secondaryName = primaryName + "Ex";
    sFiles.Put(primaryName, at < 0 ? input : input.left(at));
    sFiles.Put(secondaryName, at < 0 ? QByteArray() : input.mid(at + separator.size()));

    auto document = Load::mXMLQuickLoad(primaryName, secondaryName, true);
    if (!document) return 0;
    const QString outName = kMemoryFolder + "out" + yExtension, outViewName = outName + "Ex";
    if (!Save::mXMLQuickSave(document.get(), true, true, false, outName, outViewName, false).isEmpty())
        std::abort();
    if (!Load::mXMLQuickLoad(outName, outViewName, true)) std::abort();
    return 0;
}

} // namespace quill::fuzz
