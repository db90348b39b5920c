// Bytes of an outline pair (primary, the separator line, secondary) -> open the pair.
// Whatever opens must also survive writing: the written pair opens again.

#include "fuzz/pair_fuzz.h"
#include "outline/outline_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* yData, size_t ySize) {
    return quill::fuzz::FuzzPair<quill::TKTRoot_Load, quill::TKTRoot_Save>(
        yData, ySize, "\n----tqOutlineEx----\n", QStringLiteral(".tqOutline"));
}
