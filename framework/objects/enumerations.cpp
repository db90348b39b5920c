/*
 * Turns ordinals and sets of ordinals into text and back through a table of member names, where a
 * name's position is its ordinal. Text is read in a fixed order: as a plain integer, then by the
 * name before the first blank, then, if the caller allows it, by the integer after that blank.
 * Checking and converting follow the same order, so a text that passes the check converts without
 * raising. Set texts are cut at commas and each piece takes the single-value path.
 */
#include "framework/objects/enumerations.h"

#include "framework/objects/framework_texts.h"

namespace quill {

QString TKQUtil::mStringPart(const QString& yString) {
    const QString text = Trim(yString);
    const auto blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? text : text.left(blank);
}

// "csItalic 1" gives 1 and "csItalic" gives -1, which the range check on ordinals rejects, so
// callers need no separate failure flag.
int TKQUtil::mIntegerPart(const QString& yString) {
    const QString text = Trim(yString);
    const auto blank = text.indexOf(QLatin1Char(' '));
    if (blank < 1) return -1;
    int value = 0;
    return TryTextToInt(Trim(text.mid(blank + 1)), value) ? value : -1;
}

QString TKQUtil::mCutAtComma(QString& vString) {
    const auto comma = vString.indexOf(QLatin1Char(','));
    if (comma < 0) {
        const QString whole = Trim(vString);
        vString.clear();
        return whole;
    }
    const QString part = vString.left(comma);
    vString = vString.mid(comma + 1);
    return part;
}

void TEnumTable::mRaise(const QString& yMessage) const {
    FRaise(yMessage);
    throw EEnumConvertError(yMessage); // only when the raise function returned
}

int TEnumTable::mNameIndex(const QString& yName) const {
    for (int i = 0; i <= mHighest(); ++i)
        if (yName.compare(QLatin1String(FNames[i]), Qt::CaseInsensitive) == 0) return i;
    return -1;
}

bool TEnumTable::mValidate(const QString& yTestValue, bool yUseOrdAsDefault) const {
    int ordinal = 0;
    if (TryTextToInt(yTestValue, ordinal)) return mValidate(ordinal);
    // A known name wins over the number after it: with csItalic at position 1, "csItalic 0" is
    // valid and converts to 1.
    if (mNameIndex(TKQUtil::mStringPart(yTestValue)) >= 0) return true;
    return yUseOrdAsDefault && mValidate(TKQUtil::mIntegerPart(yTestValue));
}

QString TEnumTable::mConvert(int yOrdinal, TEnumToStrConversionType yType) const {
    // An ordinal outside the table does not raise here; its name is empty and its number is still
    // written.
    const QString name = mValidate(yOrdinal) ? QLatin1String(FNames[yOrdinal]) : QString();
    switch (yType) {
    case esNameOnly:
        return name;
    case esOrdinalValueOnly:
        return Format("%d", {yOrdinal});
    case esBothNameAndOrdinalValue:
        return Format("%s %d", {name, yOrdinal});
    }
    return QString();
}

int TEnumTable::mConvertOrdinal(int yTestValue) const {
    if (!mValidate(yTestValue)) mRaise(Format(texts::kInvalidEnumOrdinal, {yTestValue, FTypeName}));
    return yTestValue;
}

int TEnumTable::mConvert(const QString& yTestValue, bool yUseOrdAsDefault) const {
    if (!mValidate(yTestValue, yUseOrdAsDefault))
        mRaise(Format(texts::kInvalidEnumString, {yTestValue, FTypeName}));
    int ordinal = 0;
    if (TryTextToInt(yTestValue, ordinal)) return ordinal;
    const int byName = mNameIndex(TKQUtil::mStringPart(yTestValue));
    if (byName >= 0) return byName;
    // Reached only with yUseOrdAsDefault, for an unknown name followed by an ordinal in range.
    return mConvertOrdinal(TKQUtil::mIntegerPart(yTestValue));
}

namespace {

// Calls yPiece for every trimmed member text of a set text; false when the brackets
// are missing or yPiece refuses one.
template <class F> bool ForEachSetMember(const QString& yTestValue, F&& yPiece) {
    const QString text = Trim(yTestValue);
    if (text.size() < 2 || !text.startsWith(QLatin1Char('[')) || !text.endsWith(QLatin1Char(']')))
        return false;
    QString rest = Trim(text.mid(1, text.size() - 2));
    // "[]" succeeds without calling yPiece, and a comma after the last member is accepted. An
    // empty piece between two commas still reaches yPiece.
    while (!Trim(rest).isEmpty())
        if (!yPiece(Trim(TKQUtil::mCutAtComma(rest)))) return false;
    return true;
}

} // namespace

bool TEnumTable::mSetOfValidate(const QString& yTestValue, bool yUseOrdAsDefault) const {
    return ForEachSetMember(
        yTestValue, [&](const QString& yPiece) { return mValidate(yPiece, yUseOrdAsDefault); });
}

std::uint64_t TEnumTable::mSetOfConvert(const QString& yTestValue, bool yUseOrdAsDefault) const {
    // The whole text is checked first, so the walk below can ignore its own result.
    if (!mSetOfValidate(yTestValue, yUseOrdAsDefault))
        mRaise(Format(texts::kInvalidSetString, {yTestValue}));
    std::uint64_t bits = 0;
    ForEachSetMember(yTestValue, [&](const QString& yPiece) {
        // "[csBold 0, csItalic 1]" gives 1 | 2 = 3, and a repeated member sets the same bit again.
        // The mask keeps the shift count within 0 to 63, where the shift is defined.
        bits |= std::uint64_t(1) << (mConvert(yPiece, yUseOrdAsDefault) & 63);
        return true;
    });
    return bits;
}

QString TEnumTable::mSetOfConvert(std::uint64_t yBits, TEnumToStrConversionType yType) const {
    QString text;
    bool first = true;
    // Bits above the highest member are left out. The value 3 is written as two members, 0 as
    // "[]".
    for (int i = 0; i <= mHighest() && i < 64; ++i) {
        if (!((yBits >> i) & 1u)) continue;
        if (!first) text += QLatin1String(", ");
        first = false;
        text += mConvert(i, yType);
    }
    return QLatin1Char('[') + text + QLatin1Char(']');
}

} // namespace quill
