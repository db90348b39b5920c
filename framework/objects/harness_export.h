#pragma once
// The view-state items a model object carries between its display harness and its files.

#include "platform/core/set_of.h"

#include <QString>
#include <vector>

namespace quill {

namespace xml {
class TXMLNode;
}

// Which file of a document pair a value belongs to.
enum TPersistMode { pmPrimary, pmSecondary };
using TSetOfTPersistMode = TSetOf<TPersistMode>;
inline constexpr TSetOfTPersistMode kPrimaryFile{pmPrimary};
inline constexpr TSetOfTPersistMode kSecondaryFile{pmSecondary};
inline constexpr TSetOfTPersistMode kBothFiles{pmPrimary, pmSecondary};

struct TOneHarnessExportItem {
    QString pName;
    QString pValue;
    TPersistMode pPersistMode;
};

class THarnessExportList {
public:
    void Add(TOneHarnessExportItem yItem) { FList.push_back(std::move(yItem)); }
    void Clear() { FList.clear(); }
    // Drops the items of one file.
    void mRemoveFile(TPersistMode yPersistMode) {
        std::erase_if(FList, [yPersistMode](const auto& y) { return y.pPersistMode == yPersistMode; });
    }
    int Count() const { return int(FList.size()); }
    const TOneHarnessExportItem& Items(int yIndex) const { return FList[yIndex]; }
    // One attribute per item of that file, in the order gathered, on an element of a
    // document tree or of a document being streamed.
    template <class Node> void mExport(Node yXMLNode, TPersistMode yPersistMode) const {
        for (const TOneHarnessExportItem& item : FList)
            if (item.pPersistMode == yPersistMode) yXMLNode.SetAttribute(item.pName, item.pValue);
    }
    // The first item of that name (without regard to case), with its value.
    bool mTargetExists(const QString& yTargetName, QString& wValue) const {
        for (const auto& item : FList)
            if (item.pName.compare(yTargetName, Qt::CaseInsensitive) == 0) {
                wValue = item.pValue;
                return true;
            }
        return false;
    }

private:
    std::vector<TOneHarnessExportItem> FList;
};

} // namespace quill
