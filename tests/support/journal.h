#pragma once
// Records notifications of named objects in the order they arrive.

#include "framework/objects/entities.h"
#include "tests/support/qt_printers.h"

#include <QString>
#include <map>
#include <vector>

namespace quill::testing {

class TJournal : public TObject {
public:
    std::vector<QString> fLines;

    // Publish handler on the object's plug (or the plug given).
    void mWatchPublish(TEX_Foundation* yObject, const QString& yName, TEE_Plug* yPlug = nullptr) {
        fNames[yObject] = yName;
        (yPlug ? yPlug : yObject->pPlug())->mAddToPublish(Method<&TJournal::mOnPublish>(this));
    }
    void mName(const TObject* yObject, const QString& yName) { fNames[yObject] = yName; }
    QString mNameOf(const TObject* yObject) const {
        auto it = fNames.find(yObject);
        return it == fNames.end() ? QStringLiteral("?") : it->second;
    }
    void mAdd(const QString& yLine) { fLines.push_back(yLine); }
    std::vector<QString> mTake() { return std::exchange(fLines, {}); }

    void mOnPublish(TObject* ySender) { fLines.push_back("publish " + mNameOf(ySender)); }

private:
    std::map<const TObject*, QString> fNames;
};

} // namespace quill::testing
