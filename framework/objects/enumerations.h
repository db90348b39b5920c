#pragma once
// Text forms of stored enumerations and sets. A model declares one converter per
// enumeration from a table of member names:
//   enum TCsFontStyle { csBold, csItalic, csUnderline, csStrikeOut };
//   inline constexpr const char* kCsFontStyleNames[] = {"csBold", "csItalic", ...};
//   using TCsFontStyles = TEnumConverter<TCsFontStyle, kCsFontStyleNames>;
// and uses TCsFontStyles::TEP_TEnum or TCsFontStyles::TEP_TSetOf as property kinds.
// The messages name the type ("TEnum" unless given) and raise the exception class given
// (EEnumConvertError unless given):
//   inline constexpr char kFilterName[] = "TFilter";
//   using TFilters = TEnumConverter<TFilter, kFilterNames, kFilterName, EFilterConvertError>;

#include "framework/objects/properties.h"
#include "platform/core/set_of.h"

#include <QString>
#include <cstdint>
#include <span>

namespace quill {

enum TEnumToStrConversionType : int { esNameOnly, esOrdinalValueOnly, esBothNameAndOrdinalValue };

class EEnumConvertError : public EConvertError {
public:
    using EConvertError::EConvertError;
    QString ClassName() const override { return QStringLiteral("EEnumConvertError"); }
};

// Small text helpers of the converters.
class TKQUtil {
public:
    // The trimmed text up to its first blank.
    static QString mStringPart(const QString& yString);
    // The trimmed text after the first blank of the trimmed text, as an integer; -1 when
    // there is no blank, the text begins with it, or no integer follows.
    static int mIntegerPart(const QString& yString);
    // The text before the first comma, leaving what follows in vString; without a comma
    // the trimmed whole, vString becoming empty.
    static QString mCutAtComma(QString& vString);
};

// The conversions over one table of member names, shared by every enumeration.
class TEnumTable {
public:
    using TRaise = void (*)(const QString& yMessage);
    // yTypeName: the type the messages name; yRaise throws the converter's exception.
    constexpr TEnumTable(std::span<const char* const> yNames, const char* yTypeName, TRaise yRaise)
        : FNames(yNames), FTypeName(yTypeName), FRaise(yRaise) {}

    int mHighest() const { return int(FNames.size()) - 1; }
    bool mValidate(int yTestValue) const { return yTestValue >= 0 && yTestValue <= mHighest(); }
    bool mValidate(const QString& yTestValue, bool yUseOrdAsDefault) const;
    QString mConvert(int yOrdinal, TEnumToStrConversionType yType) const;
    int mConvertOrdinal(int yTestValue) const;
    int mConvert(const QString& yTestValue, bool yUseOrdAsDefault) const;
    bool mSetOfValidate(const QString& yTestValue, bool yUseOrdAsDefault) const;
    std::uint64_t mSetOfConvert(const QString& yTestValue, bool yUseOrdAsDefault) const;
    QString mSetOfConvert(std::uint64_t yBits, TEnumToStrConversionType yType) const;

private:
    int mNameIndex(const QString& yName) const;
    [[noreturn]] void mRaise(const QString& yMessage) const;
    std::span<const char* const> FNames;
    const char* FTypeName;
    TRaise FRaise;
};

inline constexpr char kTEnumTypeName[] = "TEnum";

template <class E, const auto& Names, const char* TypeName = kTEnumTypeName,
          class Exception = quill::EEnumConvertError>
class TEnumConverter {
public:
    using TEnum = E;
    using TSetOf = quill::TSetOf<E>;
    using EEnumConvertError = Exception;
    static void mRaise(const QString& yMessage) { throw Exception(yMessage); }
    static constexpr TEnumTable kTable{std::span<const char* const>(Names), TypeName, &mRaise};

    static bool mValidate(int yTestValue) { return kTable.mValidate(yTestValue); }
    static bool mValidate(const QString& yTestValue, bool yUseOrdAsDefault) {
        return kTable.mValidate(yTestValue, yUseOrdAsDefault);
    }
    static QString mConvert(E yEnum, TEnumToStrConversionType yType) {
        return kTable.mConvert(int(yEnum), yType);
    }
    static E mConvert(int yTestValue) { return E(kTable.mConvertOrdinal(yTestValue)); }
    static E mConvert(int yTestValue, E yDefault) {
        return mValidate(yTestValue) ? E(yTestValue) : yDefault;
    }
    static E mConvert(const QString& yTestValue, bool yUseOrdAsDefault) {
        return E(kTable.mConvert(yTestValue, yUseOrdAsDefault));
    }
    static E mConvert(const QString& yTestValue, E yDefault, bool yUseOrdAsDefault) {
        return mValidate(yTestValue, yUseOrdAsDefault) ? mConvert(yTestValue, yUseOrdAsDefault)
                                                       : yDefault;
    }
    static bool mSetOfValidate(const QString& yTestValue, bool yUseOrdAsDefault) {
        return kTable.mSetOfValidate(yTestValue, yUseOrdAsDefault);
    }
    static TSetOf mSetOfConvert(const QString& yTestValue, bool yUseOrdAsDefault) {
        return TSetOf::FromBits(kTable.mSetOfConvert(yTestValue, yUseOrdAsDefault));
    }
    static TSetOf mSetOfConvert(const QString& yTestValue, TSetOf yDefault, bool yUseOrdAsDefault) {
        return mSetOfValidate(yTestValue, yUseOrdAsDefault)
                   ? mSetOfConvert(yTestValue, yUseOrdAsDefault)
                   : yDefault;
    }
    static QString mSetOfConvert(TSetOf ySetOfTEnum, TEnumToStrConversionType yType) {
        return kTable.mSetOfConvert(ySetOfTEnum.Bits(), yType);
    }

    // Files hold the long form ("csBold 0", "[csBold 0, csItalic 1]"); readers accept
    // names, ordinals and both.
    struct TEnumForm : TEqualForm<E> {
        static QString ToString(E yValue) { return mConvert(yValue, esBothNameAndOrdinalValue); }
        static E FromString(const QString& yText) { return mConvert(yText, true); }
    };
    struct TSetOfForm : TEqualForm<TSetOf> {
        static QString ToString(TSetOf yValue) {
            return mSetOfConvert(yValue, esBothNameAndOrdinalValue);
        }
        static TSetOf FromString(const QString& yText) { return mSetOfConvert(yText, true); }
    };

    class TEP_TEnum : public TEP_generic<E, TEnumForm> {
        QUILL_OBJECT(TEP_TEnum, TEP_Base)
    public:
        using TEP_generic<E, TEnumForm>::TEP_generic;
    };
    class TEP_TSetOf : public TEP_generic<TSetOf, TSetOfForm> {
        QUILL_OBJECT(TEP_TSetOf, TEP_Base)
    public:
        using TEP_generic<TSetOf, TSetOfForm>::TEP_generic;
    };
};

} // namespace quill
