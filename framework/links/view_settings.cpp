/*
 * Passes setting changes on for recording and takes blank-separated values apart field by field.
 */
#include "framework/links/view_settings.h"

#include "framework/objects/manager.h"
#include "framework/objects/text_forms.h"

namespace quill {

void TViewSettingRecorder::mRecord(std::function<void()> yRestore) const {
    if (fRecordRestorable) fRecordRestorable(std::move(yRestore));
    else if (gVRNManager) gVRNManager->mPrepareForSimpleFinishMethodPrimary(fHoldingObject, fFinishMethod);
}

QString mNextViewStateField(QString& vRest) {
    const qsizetype blank = vRest.indexOf(QLatin1Char(' '));
    QString field;
    // The swap empties vRest, so reading past the end goes on giving empty fields: "left 200"
    // yields "left", "200", then "". Two blanks in a row yield an empty field between them.
    if (blank < 0) {
        field.swap(vRest);
    } else {
        field = vRest.left(blank);
        vRest.remove(0, blank + 1);
    }
    return field;
}

int mViewStateInt(const QString& yField, int yDefault) {
    int value = 0;
    return TryTextToInt(yField, value) ? value : yDefault;
}

} // namespace quill
