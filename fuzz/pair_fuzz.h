#pragma once
// Bytes of a document pair (primary, the separator line, secondary) -> open the pair.
// Whatever opens must also survive writing: the written pair opens again.

#include "framework/manager.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace quill::fuzz {

inline bool WriteFile(const QString& yName, const QByteArray& yData) {
    QFile file(yName);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(yData) == yData.size();
}

// Load and Save are the families' entry operations; yExtension the primary file's.
template <class Load, class Save>
int FuzzPair(const uint8_t* yData, size_t ySize, const char* ySeparator, const QString& yExtension) {
    static TVRNManager sManager;
    static QTemporaryDir sFolder;
    gVRNManager = &sManager;
    const QByteArray separator(ySeparator);
    const QByteArray input(reinterpret_cast<const char*>(yData), qsizetype(ySize));
    const qsizetype at = input.indexOf(separator);
    const QByteArray primary = at < 0 ? input : input.left(at);
    const QByteArray secondary = at < 0 ? QByteArray() : input.mid(at + separator.size());
    const QString primaryName = sFolder.filePath("in" + yExtension);
    const QString secondaryName = sFolder.filePath("in" + yExtension + "Ex");
    if (!WriteFile(primaryName, primary) || !WriteFile(secondaryName, secondary)) return 0;

    auto document = Load::mXMLQuickLoad(primaryName, secondaryName, true);
    if (!document) return 0;
    const QString outName = sFolder.filePath("out" + yExtension);
    const QString outViewName = sFolder.filePath("out" + yExtension + "Ex");
    if (!Save::mXMLQuickSave(document.get(), true, true, false, outName, outViewName, false).isEmpty())
        std::abort();
    if (!Load::mXMLQuickLoad(outName, outViewName, true)) std::abort();
    return 0;
}

} // namespace quill::fuzz
