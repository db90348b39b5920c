#pragma once
// Typed properties: a value with its previous value and its value at the start of the
// running transaction, a plug, a transactional setter and a text form. A property kind
// is TEP_generic over a value type and a text form:
//   struct TForm { static QString ToString(const T&); static T FromString(const QString&);
//                  static bool Same(const T&, const T&); };

#include "framework/objects/foundation.h"
#include "framework/objects/manager.h"
#include "framework/objects/text_forms.h"
#include "platform/core/exceptions.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace quill {

class TEP_Base : public TEX_Foundation {
    QUILL_OBJECT(TEP_Base, TEX_Foundation)
public:
    TEP_Base(TPlugLocation yPlugLocation, TSetOfTEOSocket ySocket);

    // Only pointer properties have these two plugs.
    virtual TEE_Plug* pPlugForPointerData() const { return nullptr; }
    virtual TEE_Plug* pPlugForPointerStructure() const { return nullptr; }

    void mSnapShot(QString& ySB, int yIndent) const override;
    TElementType mElementType() const override { return etNormalProperty; }
    virtual QString AsString() const = 0;
    // A transactional set from text.
    virtual void set_AsString(const QString& yText) = 0;
    // Pointer properties: the object pointed at, and forgetting a target that dies.
    virtual TObject* mPointerTarget() const { return nullptr; }
    virtual void mForgetTarget(TObject* yTarget) {}
    virtual void mDetach() {}
    virtual void mAttachObject(TObject* yObject) {}
    virtual bool mCanAttachObject(TObject* yObject) const { return false; }
    // pValue := the value of another property of the same class (a transactional set).
    virtual void mPropertyClone(TObject* yObject) = 0;
    // Stores the value of a text without events or change record: the first value of an
    // object that a load has just created (raises when the text does not convert).
    virtual void mLoadNewValue(const QString& yText) = 0;

    // Only when the element has the attribute: AsString := its text (raises when the
    // text does not convert).
    void mLoadProperty(const xml::TXMLNode& yXMLNode, const QString& yName);

    // Runs the validate handlers of the own plug; true without a validate object.
    bool mCallValidate();
    void mCallChange();
    // Prepare and publish act on this plug.
    TEE_Plug* mPublishPlug() const;

protected:
    // ftPrepare for a changed value: readies both persist objects and the publisher.
    void mMarkChanged();
    void mStartPublication();
    // Runs yWork as one transactional change: the bracket, validation and change.
    template <class F> void mTransactionalChange(F&& yWork) {
        mInTransaction([&] {
            yWork();
            if (!mCallValidate()) Abort();
            mCallChange();
        });
    }
};

template <class T, class Form> class TEP_generic : public TEP_Base {
public:
    using TValue = T;

    TEP_generic(TSetOfTEOSocket ySocket, T yValue)
        : TEP_Base(plPropertyValue, ySocket), fValue(std::move(yValue)) {}
    ~TEP_generic() override {
        if (fPending && gVRNManager && gVRNManager->pPartialChangeList())
            gVRNManager->pPartialChangeList()->mForget(this);
    }

    const T& pValue() const {
        mBringInValue();
        return fValue;
    }
    // Nothing when the value is the same; else the transactional change.
    void set_pValue(const T& yValue) {
        if (mIsSameValue(yValue)) return;
        mTransactionalChange([&] {
            mRecordOnce();
            fPending->fPrevious = fValue;
            mStoreValue(yValue);
        });
    }
    const T& mPreviousValue() const { return fPending ? fPending->fPrevious : pValue(); }
    const T& mOriginalValue() const { return fPending ? fPending->fOriginal : pValue(); }

    virtual bool mIsSameValue(const T& yValue) const { return Form::Same(yValue, pValue()); }
    // Stores without any event.
    virtual void mStoreValue(const T& yValue) { fValue = yValue; }

    static QString mConvertToString(const T& yValue) { return Form::ToString(yValue); }
    static T mConvertFromString(const QString& yText) { return Form::FromString(yText); }
    static bool mTryConvertFromString(const QString& yText, T& wValue) {
        try {
            wValue = Form::FromString(yText);
            return true;
        } catch (const EConvertError&) {
            return false;
        }
    }
    static T mConvertFromStringDefault(const QString& yText, const T& yDefaultValue) {
        T value;
        return mTryConvertFromString(yText, value) ? value : yDefaultValue;
    }

    QString AsString() const override { return mValueToText(pValue()); }
    void set_AsString(const QString& yText) override { set_pValue(mValueFromText(yText)); }
    // Stores without a change record; the model's change handlers still run.
    void mLoadNewValue(const QString& yText) override {
        mStoreValue(mValueFromText(yText));
        mCallChange();
    }
    void mPropertyClone(TObject* yObject) override {
        if (auto* other = dynamic_cast<const TEP_generic*>(yObject)) set_pValue(other->pValue());
    }

protected:
    // A property whose value stands elsewhere for a time (an editor showing it edited) stores
    // it before it is read.
    virtual void mBringInValue() const {}
    virtual QString mValueToText(const T& yValue) const { return Form::ToString(yValue); }
    virtual T mValueFromText(const QString& yText) const { return Form::FromString(yText); }
    // Called when a transaction has finished with this property (committed or rolled
    // back), with the start value it had.
    virtual void mAfterFinish(const T& yOriginal) {}
    // Replaces the kept previous and start values that yMatch accepts by yReplacement.
    template <class P> void mReplaceKeptValues(P&& yMatch, const T& yReplacement) {
        if (!fPending) return;
        if (yMatch(fPending->fPrevious)) fPending->fPrevious = yReplacement;
        if (yMatch(fPending->fOriginal)) fPending->fOriginal = yReplacement;
    }

private:
    // The values kept while a transaction runs; between transactions all three are equal
    // and only the value is stored.
    struct TPending {
        T fPrevious;
        T fOriginal;
        std::uint64_t fSerial;
    };

    // The first set in a transaction keeps the start value and appends the record.
    void mRecordOnce() {
        TPartialChangeList* list = gVRNManager->pPartialChangeList();
        if (fPending && fPending->fSerial == list->pTransactionSerial()) return;
        // Kept values of a transaction still being finished (a handler of its publication
        // sets the value again): that transaction is done with this property.
        mEndPending();
        const T& now = pValue();
        fPending.reset(new TPending{now, now, list->pTransactionSerial()});
        list->Add(std::make_unique<TOnePartialChange>(this, Method<&TEP_generic::mFinish>(this),
                                                      pcAssignment));
    }

    void mFinish(TEP_FinishTransactionMode yMode, TTypeOfPartialChange, TObject*, int, int) {
        switch (yMode) {
        case ftRollBack:
            if (!fPending) return;
            mStoreValue(fPending->fOriginal);
            mEndPending();
            break;
        case ftPrepare:
            if (fPending && !mIsSameValue(fPending->fOriginal)) mMarkChanged();
            break;
        case ftPublish:
            mStartPublication();
            break;
        case ftCommit:
            mEndPending();
            break;
        }
    }

    void mEndPending() {
        if (!fPending) return;
        T original = std::move(fPending->fOriginal);
        fPending.reset();
        mAfterFinish(original);
    }

    T fValue;
    std::unique_ptr<TPending> fPending;
};

// ---- text forms --------------------------------------------------------------------

template <class T> struct TEqualForm {
    static bool Same(const T& a, const T& b) { return a == b; }
};

struct TInt32Form : TEqualForm<qint32> {
    static QString ToString(qint32 yValue) { return IntToText(yValue); }
    static qint32 FromString(const QString& yText);
};

struct TStringForm : TEqualForm<QString> {
    static QString ToString(const QString& yValue) { return yValue; }
    static QString FromString(const QString& yText) { return yText; }
};

struct TBooleanForm : TEqualForm<bool> {
    static QString ToString(bool yValue) { return BoolToText(yValue); }
    static bool FromString(const QString& yText) { return TextToBool(yText); }
};

// Day numbers written with the user's decimal separator, read with either.
struct TDateTimeForm : TEqualForm<TDateTime> {
    static QString ToString(TDateTime yValue) { return FloatToText(yValue, DecimalSeparator()); }
    static TDateTime FromString(const QString& yText);
};

// Every CR LF becomes LF, then every LF becomes CR LF; lone CRs stay.
QString mNormalizeLineBreaks(const QString& yText);
// Identical texts, or two blank ones (no text, no picture, no object).
bool mIsSameRichText(const QString& a, const QString& b);

// ---- the typed properties ------------------------------------------------------------

class TEP_Int32 : public TEP_generic<qint32, TInt32Form> {
    QUILL_OBJECT(TEP_Int32, TEP_Base)
public:
    using TEP_generic::TEP_generic;
};

class TEP_string : public TEP_generic<QString, TStringForm> {
    QUILL_OBJECT(TEP_string, TEP_Base)
public:
    using TEP_generic::TEP_generic;
};

// Multi-line text: files hold its line breaks as a line feed alone, reading gives CR LF.
class TEP_memo : public TEP_string {
    QUILL_OBJECT(TEP_memo, TEP_string)
public:
    using TEP_string::TEP_string;
    static QString mConvertFromString(const QString& yText) { return mNormalizeLineBreaks(yText); }

protected:
    QString mValueToText(const QString& yValue) const override {
        return QString(yValue).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    }
    QString mValueFromText(const QString& yText) const override {
        return mConvertFromString(yText);
    }
};

// Where a rich-text value is shown and edited (the notes control): after the user's edits
// the value is what the editor writes of what it shows.
class TRichTextEditor {
public:
    // False when the editor can no longer tell (its control is gone): the value last
    // written stands.
    virtual bool mWriteValue(QString& wValue) const = 0;

protected:
    ~TRichTextEditor() = default;
};

class TEP_richedit : public TEP_string {
    QUILL_OBJECT(TEP_richedit, TEP_string)
public:
    using TEP_string::TEP_string;
    ~TEP_richedit() override;
    static QString mConvertFromString(const QString& yText) { return mNormalizeLineBreaks(yText); }
    bool mIsSameValue(const QString& yValue) const override {
        return mIsSameRichText(yValue, pValue());
    }
    // The user edited the value where yEditor shows it: one transactional change, and from
    // now on the value is yEditor's, written when it is read (once per edit), until a value
    // is stored from elsewhere or the editor lets go. Until the first edit the stored value
    // stands, byte for byte.
    void mEditedIn(const TRichTextEditor* yEditor);
    bool mIsEditedIn(const TRichTextEditor* yEditor) const { return yEditor && FEditor == yEditor; }
    // yEditor stops showing the value: what it holds of the user's edits is written first.
    void mLetGo(const TRichTextEditor* yEditor);
    void mStoreValue(const QString& yValue) override;
    // The text the notes control shows for the value (rtf::ControlText), made once per
    // value and kept with the property until the value changes: the search reads it.
    const QString& mControlText() const;
    // The memory the kept text holds, in bytes; 0 while none is kept.
    qsizetype mControlTextBytes() const;

protected:
    QString mValueFromText(const QString& yText) const override {
        return mConvertFromString(yText);
    }
    void mBringInValue() const override;

private:
    void mFinishEdit(TEP_FinishTransactionMode yMode, TTypeOfPartialChange, TObject*, int, int);
    const TRichTextEditor* FEditor = nullptr;
    mutable bool FUnwritten = false; // edits in FEditor since the value was last written
    bool FEditPending = false; // an edit recorded in the running transaction
    struct TControlText {
        QString fValue; // shares the value it was made from
        QString fText;
    };
    mutable std::unique_ptr<TControlText> FControlText;
};

class TEP_boolean : public TEP_generic<bool, TBooleanForm> {
    QUILL_OBJECT(TEP_boolean, TEP_Base)
public:
    using TEP_generic::TEP_generic;
};

class TEP_TDateTime : public TEP_generic<TDateTime, TDateTimeForm> {
    QUILL_OBJECT(TEP_TDateTime, TEP_Base)
public:
    using TEP_generic::TEP_generic;
};

} // namespace quill
