/*
 * Carries the parts of transactional properties that do not depend on the value type: passing
 * validation, change and publication to a property's plug, converting text, and rich text edited
 * in place. A rich-text value may stand in an editor for a while. An edit only marks it unwritten
 * and records a change, and the next read of the value fetches the text through mBringInValue.
 */
#include "framework/objects/properties.h"

#include "framework/objects/framework_texts.h"
#include "platform/rtf/rtf.h"

namespace quill {

TEP_Base::TEP_Base(TPlugLocation yPlugLocation, TSetOfTEOSocket ySocket) {
    mCreateOwnPlugOnFirstUse(yPlugLocation, ySocket);
}

void TEP_Base::mSnapShot(QString& ySB, int yIndent) const {
    TEX_Foundation::mSnapShot(ySB, yIndent);
    const QString indent = mSnapShotIndent(yIndent + 2);
    ySB += QLatin1Char('\n') + Format("%s%s = '%s'", {indent, ClassName(), AsString()});
}

bool TEP_Base::mCallValidate() {
    // A plug not made yet is served from its slot, because pPlug() would make it just for this
    // call.
    if (TEE_PlugSlot* late = mLatePlugSlot())
        return TEE_Plug::mCallValidateLate(*late, mLateParentPlug(), this, nullptr, -1, -1);
    return pPlug()->mCallValidate(this, nullptr, -1, -1);
}

void TEP_Base::mCallChange() {
    if (TEE_PlugSlot* late = mLatePlugSlot())
        return TEE_Plug::mCallChangeLate(*late, mLateParentPlug(), this, nullptr, -1, -1);
    pPlug()->mCallChange(this, nullptr, -1, -1);
}

// A pointer property publishes through its structure plug, other properties through their own.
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
    double value = 0;
    if (!TryTextToFloat(yText, value)) throw EConvertError(texts::kNoDateTimeValue, {yText});
    return value;
}

// One pass: a line feed without a carriage return before it gets one. A text that has
// none such is shared, not copied.
QString mNormalizeLineBreaks(const QString& yText) {
    const QChar* const begin = yText.constData();
    const qsizetype size = yText.size();
    // Counting first lets the result be allocated once at its exact size: "a\nb\r\nc" has 6
    // characters and one lone feed, so 7 are written.
    qsizetype lone = 0;
    for (qsizetype i = 0; i < size; ++i)
        if (begin[i] == u'\n' && (i == 0 || begin[i - 1] != u'\r')) ++lone;
    if (lone == 0) return yText;
    QString text(size + lone, Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < size; ++i) {
        if (begin[i] == u'\n' && (i == 0 || begin[i - 1] != u'\r')) *out++ = u'\r';
        *out++ = begin[i];
    }
    return text;
}

bool mIsSameRichText(const QString& a, const QString& b) {
    return a == b || (rtf::IsBlank(a) && rtf::IsBlank(b));
}

// The base destructor withdraws only records made by a set. An edit's record has its own flag and
// would otherwise call a destroyed property.
TEP_richedit::~TEP_richedit() {
    if (FEditPending && gVRNManager && gVRNManager->pPartialChangeList())
        gVRNManager->pPartialChangeList()->mForget(this);
}

void TEP_richedit::mEditedIn(const TRichTextEditor* yEditor) {
    FEditor = yEditor;
    // Set before the transaction starts, so validate and change handlers that read the value
    // already get the edited text.
    FUnwritten = true;
    mTransactionalChange([&] {
        // Later edits in the same transaction share the first record; commit or rollback clears
        // the flag.
        if (FEditPending) return;
        FEditPending = true;
        gVRNManager->pPartialChangeList()->Add(
            std::make_unique<TOnePartialChange>(this, Method<&TEP_richedit::mFinishEdit>(this), pcAssignment));
    });
}

// An edit is a change: what it did is known only once the value is written.
void TEP_richedit::mFinishEdit(TEP_FinishTransactionMode yMode, TTypeOfPartialChange, TObject*, int, int) {
    switch (yMode) {
    case ftPrepare: mMarkChanged(); break;
    case ftPublish: mStartPublication(); break;
    case ftCommit:
    case ftRollBack: FEditPending = false; break;
    }
}

void TEP_richedit::mLetGo(const TRichTextEditor* yEditor) {
    if (!yEditor || FEditor != yEditor) return;
    // Must run while FEditor is still set, or the last edits would be lost.
    mBringInValue();
    FEditor = nullptr;
}

void TEP_richedit::mBringInValue() const {
    if (!FEditor || !FUnwritten) return;
    // Cleared before the editor is asked, so a read of the value meanwhile returns the stored text
    // instead of recursing.
    FUnwritten = false;
    // The stored value is brought up to date, not changed: no event, no record.
    QString value;
    // The base store is called on purpose: the override would drop FEditor and end the editing.
    if (FEditor->mWriteValue(value)) const_cast<TEP_richedit*>(this)->TEP_string::mStoreValue(value);
}

void TEP_richedit::mStoreValue(const QString& yValue) {
    // Forgetting the editor keeps its unwritten edits from replacing the new value at the next
    // read.
    FEditor = nullptr;
    FUnwritten = false;
    TEP_string::mStoreValue(yValue);
}

const QString& TEP_richedit::mControlText() const {
    const QString& value = pValue();
    // The cheap shared-buffer test comes first; texts are compared only when the buffers differ.
    if (!FControlText || (!FControlText->fValue.isSharedWith(value) && FControlText->fValue != value))
        FControlText.reset(new TControlText{value, rtf::ControlText(value)});
    return FControlText->fText;
}

qsizetype TEP_richedit::mControlTextBytes() const {
    return FControlText ? FControlText->fText.capacity() * qsizetype(sizeof(QChar)) : 0;
}

} // namespace quill
