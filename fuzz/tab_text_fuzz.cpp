// Reads any text as pasted tab-indented nodes: every node has a title and goes at most one
// level below the node before it; nodes written back in the full form read again to nodes.

#include "mainwindow/tab_text/tab_text.h"

#include <QString>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* yData, std::size_t ySize) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(yData), qsizetype(ySize));
    const std::vector<quill::TTabTextNode> nodes = quill::mReadTabText(text);
    int previous = -1;
    for (const quill::TTabTextNode& node : nodes) {
        if (node.fLevel < 0 || node.fLevel > previous + 1 || node.fText.isEmpty()) std::abort();
        previous = node.fLevel;
    }
    if (quill::mReadTabText(quill::mWriteTabText(nodes, quill::ttFull)).empty() != nodes.empty()) std::abort();
    return 0;
}
