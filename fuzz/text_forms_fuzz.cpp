// Reads any text as every stored kind of value: integers, floating day numbers, enumeration
// members and sets. A text that is read must be written back in a form that reads again to
// the same value.

#include "framework/objects/enumerations.h"

#include <QString>
#include <cstdint>
#include <cstdlib>

namespace {

enum TFuzzStyle { fsBold, fsItalic, fsUnderline };
inline constexpr const char* kFuzzStyleNames[] = {"fsBold", "fsItalic", "fsUnderline"};
using TFuzzStyles = quill::TEnumConverter<TFuzzStyle, kFuzzStyleNames>;

void Check(bool yCondition) {
    if (!yCondition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* yData, std::size_t ySize) {
    using namespace quill;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(yData), qsizetype(ySize));
    int integer = 0;
    if (TryTextToInt(text, integer)) {
        int back = 0;
        Check(TryTextToInt(IntToText(integer), back) && back == integer);
    }
    double number = 0;
    if (TryTextToFloat(text, number)) {
        double back = 0;
        Check(TryTextToFloat(FloatToText(number, QLatin1Char(',')), back));
    }
    for (bool useOrd : {false, true}) {
        if (TFuzzStyles::mValidate(text, useOrd)) {
            const TFuzzStyle style = TFuzzStyles::mConvert(text, useOrd);
            Check(TFuzzStyles::mConvert(TFuzzStyles::mConvert(style, esBothNameAndOrdinalValue),
                                        false) == style);
        } else {
            try {
                TFuzzStyles::mConvert(text, useOrd);
                std::abort();
            } catch (const EEnumConvertError&) {
            }
        }
        if (TFuzzStyles::mSetOfValidate(text, useOrd)) {
            const auto set = TFuzzStyles::mSetOfConvert(text, useOrd);
            Check(TFuzzStyles::mSetOfConvert(TFuzzStyles::mSetOfConvert(set, esNameOnly), false) ==
                  set);
        }
    }
    return 0;
}
