#pragma once
// What the report window reads of the main window: the folders, the recent-reports
// history and the window's place keeper (both held by its persistence object) and its
// Reports menu. The main window installs its implementation; without one there is no
// folder, no history, no place keeper and no menu.

#include "platform/vcl/vcl_types.h"
#include "settings/settings_model.h"

#include <QString>

namespace quill {

class TKQInitializeForm;
namespace vcl {
class TMenuItem;
}

class TReportMainWindowHooks {
public:
    virtual ~TReportMainWindowHooks() = default;
    // The user's base folder.
    virtual QString mReportBasePath() const { return {}; }
    // The export folder as the user set it: absolute, or relative to the base folder.
    virtual QString mReportExportFilesPath() const { return {}; }
    // The report-format folder as the user set it: absolute, or relative to the base folder.
    virtual QString mReportFormatFilesPath() const { return {}; }
    // The recently closed reports the settings keep; nil before they are applied.
    virtual TKTreeIni::TReportHistoryList* mReportHistory() const { return nullptr; }
    // The report window's place keeper; nil before the settings are applied.
    virtual TKQInitializeForm* mReportPlaceKeeper() const { return nullptr; }
    // The main window's Reports menu, whose first three items are its commands.
    virtual vcl::TMenuItem* mReportsMenu() const { return nullptr; }
    // What a report item of that menu runs when chosen (its Tag holds the tab); empty for
    // the report window's own selection.
    virtual vcl::TNotifyEvent mReportItemClick() { return {}; }
    // The main window's option that asks for the Save As warning on export.
    virtual bool mShowTheSaveAsWarningOnExport() const { return true; }
    virtual void mSetShowTheSaveAsWarningOnExport(bool yShow) {}
};

// The installed main window, or a stand-in without folders.
TReportMainWindowHooks& ReportMainWindow();
// Installs the main window's hooks (nil: back to the stand-in); the caller keeps ownership.
void SetReportMainWindow(TReportMainWindowHooks* yHooks);

} // namespace quill
