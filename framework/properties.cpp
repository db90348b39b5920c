/*
 * Links a property to the plugs that carry its events, and converts property texts. Validate and
 * change calls go to the property's own plug, while publication and the ready marks go to the plug
 * mPublishPlug picks.
 */
#include "framework/properties.h"

#include "framework/framework_texts.h"
#include "platform/rtf/rtf.h"

namespace quill {

TEP_Base::TEP_Base(TPlugLocation yPlugLocation, TSetOfTEOSocket ySocket) {
    mCreateOwnPlug(yPlugLocation, ySocket);
}

void TEP_Base::mSnapShot(QString& ySB, int yIndent) const {
    TEX_Foundation::mSnapShot(ySB, yIndent);
    const QString indent = mSnapShotIndent(yIndent + 2);
    ySB += QLatin1Char('\n') + Format("%s%s = '%s'", {indent, ClassName(), AsString()});
}

bool TEP_Base::mCallValidate() {
    return pPlug()->mCallValidate(this, nullptr, -1, -1);
}

void TEP_Base::mCallChange() {
    pPlug()->mCallChange(this, nullptr, -1, -1);
}

// The pointer structure's plug wins; the property's own plug is the fallback.
TEE_Plug* TEP_Base::mPublishPlug() const {
    TEE_Plug* structure = pPlugForPointerStructure();
    return structure ? structure : pPlug();
}

void TEP_Base::mMarkChanged() {
    TEE_Plug* plug = mPublishPlug();
    plug->mSetReady(nmPersistA, true);
    plug->mSetReady(nmPersistB, true);
    plug->mSetReady(nmPublish, true);
}

void TEP_Base::mStartPublication() {
    mPublishPlug()->mStartPublication(this);
}

qint32 TInt32Form::FromString(const QString& yText) {
    int value = 0;
    if (!TryTextToInt(yText, value)) throw EConvertError(texts::kNoInt32Value, {yText});
    return value;
}

TDateTime TDateTimeForm::FromString(const QString& yText) {
    // The text must hold the date as a floating-point number; anything else raises EConvertError.
    double value = 0;
    if (!TryTextToFloat(yText, value)) throw EConvertError(texts::kNoDateTimeValue, {yText});
    return value;
}

QString mNormalizeLineBreaks(const QString& yText) {
    QString text = yText;
    // CR LF shrinks to LF first, or the next step would turn "\r\n" into "\r\r\n". A lone CR
    // stays.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return text;
}

bool mIsSameRichText(const QString& a, const QString& b) {
    // Two blank documents count as equal even when their RTF differs.
    return a == b || (rtf::IsBlank(a) && rtf::IsBlank(b));
}

} // namespace quill
