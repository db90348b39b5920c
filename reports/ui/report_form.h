#pragma once
// The report window's rendering and export: an outline branch, reached through its
// display links, written as rich text following the active report's export parameters,
// then saved as a numbered export file and opened, or put on the clipboard. The window
// itself (tabs, preview, zoom) is not part of this yet.

#include "framework/links.h"
#include "framework/ui/display_links.h"
#include "platform/rtf/rich_builder.h"
#include "reports/report_display_list.h"

#include <memory>

namespace quill {

class TqQOReportForm : public ILinkDestroyWatcher {
public:
    TqQOReportForm();
    ~TqQOReportForm() override;
    TqQOReportForm(const TqQOReportForm&) = delete;
    TqQOReportForm& operator=(const TqQOReportForm&) = delete;

    // The link of the outline node to report on; cleared when the link goes.
    TEC_DLink* pActiveDLink() const { return FpActiveDLink; }
    void set_pActiveDLink(TEC_DLink* y) { FpActiveDLink = y; }
    TQORReportDisplayList& pReportDisplayList() { return FpReportDisplayList; }
    TExportParameters* pExportParameters() const { return FpExportParameters.get(); }
    // What the main window's report commands hand over.
    const QString& pExportFolder() const { return FpExportFolder; }
    void set_pExportFolder(const QString& y) { FpExportFolder = y; }
    bool pShowTheSaveAsWarningOnExport() const { return FpShowTheSaveAsWarningOnExport; }
    void set_pShowTheSaveAsWarningOnExport(bool y) { FpShowTheSaveAsWarningOnExport = y; }
    bool pIsShowing() const { return false; }

    // The output of the last rendering.
    const rtf::TRichBuilder& pOutput() const { return FOutput; }

    // Renders yDLink's branch into the output; false without parameters.
    bool mReport_Output_Head(TEC_DLink* yDLink, const TExportParameters* yExportParameters);
    // (yEPFontSize when 5 or more, else yDefault) x yZoomFactor, halves to even.
    static int mComputeFontSize(int yDefault, int yEPFontSize, double yZoomFactor);
    // Builds the parameters and renders; true when a rendering was made.
    bool mUpdateRichEditExamples(bool yUseZoomFactor, bool yPerformWithoutShowing);

    // Renders and writes the next free "QuillmarExport<n>.rtf" of the export folder, then
    // opens it through the shell.
    void mSaveAsFileAndOpenInWordProcessor(bool yUseZoomFactor, bool yReportFormIsShowing);
    // Renders at 100 % and puts RTF and plain text on the clipboard.
    void mCopyTheCurrentReportToTheWindowsClipboard();

    void mLinkDestroyed(TEC_Link* yLink) override;

private:
    TEC_DLink* FpActiveDLink = nullptr;
    TQORReportDisplayList FpReportDisplayList;
    std::unique_ptr<TExportParameters> FpExportParameters;
    QString FpExportFolder;
    bool FpShowTheSaveAsWarningOnExport = true;
    rtf::TRichBuilder FOutput;
};

} // namespace quill
