#pragma once
// View settings of a display link: each change is recorded as a plain assignment whose
// finish method (the link's) marks the document changed and publishes the link. Also the
// field reader of the blank-separated view-state values.

#include "framework/objects/transactions.h"

#include <QString>
#include <functional>

namespace quill {

// Records a change whose argument puts the old value back on rollback.
using TRecordViewSetting = TDelegate<void(std::function<void()> yRestore)>;

// The link that holds the settings and its finish method for the file the setting lives in.
struct TViewSettingRecorder {
    TObject* fHoldingObject = nullptr;
    TEP_FinishChange fFinishMethod;
    // The link's own recording, which restores the value on rollback; without it the
    // change goes through the framework manager and a rollback keeps the new value.
    TRecordViewSetting fRecordRestorable{};

    // Records one change, as its own transaction or as part of the one that is open.
    void mRecord(std::function<void()> yRestore) const;
};

// Stores yValue and records the change when it differs; true when it did.
template <class T>
bool mAssignViewSetting(T& vField, const T& yValue, const TViewSettingRecorder& yRecorder) {
    if (vField == yValue) return false;
    const T old = vField;
    vField = yValue;
    yRecorder.mRecord([&vField, old] { vField = old; });
    return true;
}

// The text up to the first blank; vRest becomes what follows that blank (empty without one).
QString mNextViewStateField(QString& vRest);
// The field as an integer; yDefault when it is none.
int mViewStateInt(const QString& yField, int yDefault);

} // namespace quill
