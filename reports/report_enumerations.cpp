/*
 * Turns the constant caption tables into string lists, built on first use and then shared by
 * reference for the rest of the run.
 */
#include "reports/report_enumerations.h"

#include "reports/report_texts.h"

namespace quill {

namespace {
// The table itself is the template argument, so each table gets its own instantiation and with it
// its own static list.
template <const auto& Texts> const QStringList& CaptionsOf() {
    static const QStringList sList = [] {
        QStringList list;
        for (const char* text : Texts) list << QString::fromUtf8(text);
        return list;
    }();
    return sList;
}
} // namespace

const QStringList& NodeFilterCaptions() { return CaptionsOf<texts::kNodeFilterCaptions>(); }
const QStringList& NodeFieldExportCaptions() { return CaptionsOf<texts::kNodeFieldExportCaptions>(); }
const QStringList& PrefixModeCaptions() { return CaptionsOf<texts::kPrefixModeCaptions>(); }
const QStringList& TitleOnOrOffCaptions() { return CaptionsOf<texts::kTitleOnOrOffCaptions>(); }
const QStringList& PrefixesCaptions() { return CaptionsOf<texts::kPrefixesCaptions>(); }
const QStringList& PrefixSurroundModeCaptions() { return CaptionsOf<texts::kPrefixSurroundModeCaptions>(); }

} // namespace quill
