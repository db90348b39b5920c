#pragma once
// The view-state items a model object carries between its display harness and its files.

#include <QString>
#include <vector>

namespace quill {

enum TPersistMode { pmPrimary, pmSecondary };

struct TOneHarnessExportItem {
    QString pName;
    QString pValue;
    TPersistMode pPersistMode;
};

class THarnessExportList {
public:
    void Add(TOneHarnessExportItem yItem) { FList.push_back(std::move(yItem)); }
    void Clear() { FList.clear(); }
    int Count() const { return int(FList.size()); }
    const TOneHarnessExportItem& Items(int yIndex) const { return FList[yIndex]; }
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
