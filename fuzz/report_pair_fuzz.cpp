// Bytes of a report-format pair (primary, the separator line, secondary) -> open the pair.
// Whatever opens must also survive writing: the written pair opens again.

#include "fuzz/pair_fuzz.h"
#include "reports/report_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* yData, size_t ySize) {
    return quill::fuzz::FuzzPair<quill::TQOReport_Load, quill::TQOReport_Save>(
        yData, ySize, "\n----tqReportEx----\n", QStringLiteral(".tqReport"));
}
