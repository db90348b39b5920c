#pragma once
// What the settings read from the report window when they record its place: the width
// of its entry panel, its "Wrap Lines" box and its zoom position. The report window
// installs its view; until then nothing is read and the stored values stay.

#include <optional>

namespace quill {

struct TReportViewValues {
    int fReportSectionWidth = -1;
    bool fExampleWrapLines = false;
    int fExampleZoomPosition = -1;
};

class TReportWindowView {
public:
    virtual ~TReportWindowView() = default;
    virtual std::optional<TReportViewValues> mViewValues() const { return std::nullopt; }
};

// The installed report window, or a stand-in that gives nothing.
TReportWindowView& ReportWindowView();
// Installs the report window's view (nil: back to the stand-in); the caller keeps ownership.
void SetReportWindowView(TReportWindowView* yView);

} // namespace quill
