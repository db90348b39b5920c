/*
 * Ties each enumeration to a table of member names, a type name and an error class by handing them
 * to TEnumConverter, then derives property classes from the converters for the report model to
 * hold. Enumerators, names and captions are linked by position alone, so a member that is added or
 * moved must change in the enumeration, its name table and its captions together. The numbers
 * matter outside as well, because the export builder casts several of these values straight to its
 * own enumerations.
 */
#pragma once
// The enumerated and set-valued settings of a report format: the eight types, their
// text forms, their property classes and the captions the report window shows.
//
// Plain enumerations (TQORNodeFilter, ...) name themselves in their messages and raise
// their own E...ConvertError; the converter classes (TQORePrefixes, TQOReTitleOnOrOff,
// TQOFontStyles) nest TEnum, their property class and EEnumConvertError, and their
// messages name "TEnum" or "TSetOf". Both are the framework's TEnumConverter.

#include "framework/objects/enumerations.h"

#include <QStringList>

namespace quill {

// ---- the member tables -------------------------------------------------------------------

enum class TQORNodeFilter { All, Visible, Single };
// mBuildExportParameters casts this to TKQNodeAndOrFieldMode by number, so OnlyFields must stay 2
// unless the export side moves with it.
enum class TQORReportNodeFieldExport { BothNodesAndFields, OnlyNodes, OnlyFields };
enum class TQORPrefixMode { NoPrefix, ShortPrefix, DotChain };
// Unscoped, so the ps names land directly in the quill namespace and must not clash with others
// there. Values run from psNothing at 0 to psUnderscore at 8 and are cast to TSurroundMode for the
// export.
enum TQORPrefixSurroundMode {
    psNothing,
    psPeriod,
    psParenthesis,
    psParentheses,
    psAngles,
    psBrackets,
    psSquareBrackets,
    psDashes,
    psUnderscore
};
// In the export, fmNone leaves the level formatting lists empty, fmSimple uses one chosen set for
// prefix, first and second text, and fmAdvanced uses a separate set for each of them.
enum TQONodeLevelFormattingMode { fmNone, fmSimple, fmAdvanced };

namespace report_enums {
// The name tables are inline constexpr so that the program has a single array of each. As they are
// template arguments of TEnumConverter, this also makes a converter the same type wherever the
// header is included.
inline constexpr const char* kNodeFilterNames[] = {"All", "Visible", "Single"};
inline constexpr const char* kNodeFieldExportNames[] = {"BothNodesAndFields", "OnlyNodes", "OnlyFields"};
inline constexpr const char* kPrefixModeNames[] = {"NoPrefix", "ShortPrefix", "DotChain"};
// Must follow TPrefixesEnum entry by entry: BulletNormal is number 5 in both. BulletSquareWhite2
// comes before BulletSquareWhite in both, so sorting one side alone would exchange their names.
inline constexpr const char* kPrefixesNames[] = {
    "RomanNumeralsUpperCase", "Capitals",      "ArabicNumbers",      "SmallLetters",
    "RomanNumeralsLowerCase", "BulletNormal",  "BulletTriangle",     "BulletWhite",
    "BulletOperator",         "BulletFisheye", "BulletSquareWhite2", "BulletSquareWhite",
    "BulletSquareBlack"};
inline constexpr const char* kTitleOnOrOffNames[] = {"ostShowTitle", "ostLeftTitle", "ostOnlyOutline"};
inline constexpr const char* kFontStylesNames[] = {"ofsBold", "ofsItalic", "ofsUnderline", "ofsStrikeOut"};
inline constexpr const char* kPrefixSurroundModeNames[] = {
    "psNothing", "psPeriod", "psParenthesis", "psParentheses", "psAngles",
    "psBrackets", "psSquareBrackets", "psDashes", "psUnderscore"};
inline constexpr const char* kNodeLevelFormattingModeNames[] = {"fmNone", "fmSimple", "fmAdvanced"};

// Named arrays are needed because a string literal can't be a template argument.
inline constexpr char kNodeFilterType[] = "TQORNodeFilter";
inline constexpr char kNodeFieldExportType[] = "TQORReportNodeFieldExport";
inline constexpr char kPrefixModeType[] = "TQORPrefixMode";
inline constexpr char kPrefixSurroundModeType[] = "TQORPrefixSurroundMode";
inline constexpr char kNodeLevelFormattingModeType[] = "TQONodeLevelFormattingMode";

// Scoped, and TQORePrefixes has no using enum, so its members are reached through the enumeration
// type, unlike those of the two below.
enum class TPrefixesEnum {
    RomanNumeralsUpperCase,
    Capitals,
    ArabicNumbers,
    SmallLetters,
    RomanNumeralsLowerCase,
    BulletNormal,
    BulletTriangle,
    BulletWhite,
    BulletOperator,
    BulletFisheye,
    BulletSquareWhite2,
    BulletSquareWhite,
    BulletSquareBlack
};
// These two are unscoped but stay inside report_enums; their converter classes bring the names in
// with using enum, which keeps them out of the quill namespace.
enum TTitleOnOrOffEnum { ostShowTitle, ostLeftTitle, ostOnlyOutline };
enum TFontStylesEnum { ofsBold, ofsItalic, ofsUnderline, ofsStrikeOut };

// A conversion error of its own per converter class.
template <int Kind> class TConverterError : public EEnumConvertError {
public:
    using EEnumConvertError::EEnumConvertError;
};
} // namespace report_enums

// ---- exceptions of the plain enumerations ------------------------------------------------

#define QUILL_REPORT_CONVERT_ERROR(Name)                                                     \
    class Name : public EConvertError {                                                      \
    public:                                                                                  \
        using EConvertError::EConvertError;                                                  \
        QString ClassName() const override { return QStringLiteral(#Name); }                 \
    };
// Each use makes a distinct class, so a handler can catch the failure of one enumeration without
// catching the others. ClassName gets its text from the macro argument and so can't drift from the
// class name.
QUILL_REPORT_CONVERT_ERROR(EQORNodeFilterConvertError)
QUILL_REPORT_CONVERT_ERROR(EQORReportNodeFieldExportConvertError)
QUILL_REPORT_CONVERT_ERROR(EQORPrefixModeConvertError)
QUILL_REPORT_CONVERT_ERROR(EQORPrefixSurroundModeConvertError)
QUILL_REPORT_CONVERT_ERROR(EQONodeLevelFormattingModeConvertError)
#undef QUILL_REPORT_CONVERT_ERROR

// ---- converters ----------------------------------------------------------------------------

using TQORNodeFilterConverter =
    TEnumConverter<TQORNodeFilter, report_enums::kNodeFilterNames, report_enums::kNodeFilterType,
                   EQORNodeFilterConvertError>;
using TQORReportNodeFieldExportConverter =
    TEnumConverter<TQORReportNodeFieldExport, report_enums::kNodeFieldExportNames,
                   report_enums::kNodeFieldExportType, EQORReportNodeFieldExportConvertError>;
using TQORPrefixModeConverter =
    TEnumConverter<TQORPrefixMode, report_enums::kPrefixModeNames, report_enums::kPrefixModeType,
                   EQORPrefixModeConvertError>;
using TQORPrefixSurroundModeConverter =
    TEnumConverter<TQORPrefixSurroundMode, report_enums::kPrefixSurroundModeNames,
                   report_enums::kPrefixSurroundModeType, EQORPrefixSurroundModeConvertError>;
using TQONodeLevelFormattingModeConverter =
    TEnumConverter<TQONodeLevelFormattingMode, report_enums::kNodeLevelFormattingModeNames,
                   report_enums::kNodeLevelFormattingModeType, EQONodeLevelFormattingModeConvertError>;

// The number in TConverterError has no meaning beyond making the error type distinct. A new
// converter class needs an unused one, or it would share its error type with another.
class TQORePrefixes
    : public TEnumConverter<report_enums::TPrefixesEnum, report_enums::kPrefixesNames, kTEnumTypeName,
                            report_enums::TConverterError<0>> {};
// The nested combo-box class is only declared here, so this header needs no widget code; it stays
// incomplete until its definition is included.
class TQOReTitleOnOrOff
    : public TEnumConverter<report_enums::TTitleOnOrOffEnum, report_enums::kTitleOnOrOffNames,
                            kTEnumTypeName, report_enums::TConverterError<1>> {
public:
    using enum report_enums::TTitleOnOrOffEnum;
    // The combo-box link of the title mode (the report window's layer defines it).
    class TEC_DLink_TComboBox_TENum;
};
// kAll also serves as the mask in mFontStylesToReportStyles, so a new style must be added here too
// or the conversion would drop it.
class TQOFontStyles
    : public TEnumConverter<report_enums::TFontStylesEnum, report_enums::kFontStylesNames,
                            kTEnumTypeName, report_enums::TConverterError<2>> {
public:
    using enum report_enums::TFontStylesEnum;
    // Every style: what the model takes for "the default styles".
    static constexpr TSetOf kAll{ofsBold, ofsItalic, ofsUnderline, ofsStrikeOut};
};

// ---- property classes -----------------------------------------------------------------------

#define QUILL_REPORT_ENUM_PROPERTY(Name, Converter)                                          \
    class Name : public Converter::TEP_TEnum {                                               \
        QUILL_OBJECT(Name, TEP_Base)                                                         \
    public:                                                                                  \
        using Converter::TEP_TEnum::TEP_TEnum;                                               \
    };
// Only the five plain enumerations need these classes, which inherit their constructors. They
// derive from the converter's property class instead of being aliases, so that each is a type with
// its own name.
QUILL_REPORT_ENUM_PROPERTY(TEP_TQORNodeFilter, TQORNodeFilterConverter)
QUILL_REPORT_ENUM_PROPERTY(TEP_TQORReportNodeFieldExport, TQORReportNodeFieldExportConverter)
QUILL_REPORT_ENUM_PROPERTY(TEP_TQORPrefixMode, TQORPrefixModeConverter)
QUILL_REPORT_ENUM_PROPERTY(TEP_TQORPrefixSurroundMode, TQORPrefixSurroundModeConverter)
QUILL_REPORT_ENUM_PROPERTY(TEP_TQONodeLevelFormattingMode, TQONodeLevelFormattingModeConverter)
#undef QUILL_REPORT_ENUM_PROPERTY

// ---- captions ----------------------------------------------------------------------------------

// One caption per member in ordinal order (the item index is the ordinal).
const QStringList& NodeFilterCaptions();
const QStringList& NodeFieldExportCaptions();
const QStringList& PrefixModeCaptions();
const QStringList& TitleOnOrOffCaptions();
const QStringList& PrefixesCaptions();
// Index 8 is the caption of psUnderscore, so a chosen item's index can be cast to the enumeration
// without a lookup.
const QStringList& PrefixSurroundModeCaptions();

} // namespace quill
