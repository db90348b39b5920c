#pragma once
// The main window's persistence object: applies the settings when the window is first
// shown and writes the settings and saved-search files at every save of the settings.
// It owns the three window-place keepers, the usage statistics and the version
// bookkeeping; the settings object belongs to the start-up's install object.
//
// The report window's steps are in report_persist.cpp; the image window and the saved
// searches are reached through their own files.

#include "framework/helpers/form_places.h"
#include "framework/helpers/version.h"
#include "platform/graphics/font_styles.h"
#include "platform/vcl/main_form.h"
#include "settings/settings_model.h"
#include "startup/usage_statistics.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace quill {

class TqImageForm;
class TqKTreeForm;
class TgSavedSearches;

// A window's place as the place keepers see it.
class TMainFormPlace : public TFormPlace {
public:
    explicit TMainFormPlace(vcl::TMainForm& yForm) : FForm(yForm) {}
    QRect BoundsRect() const override { return FForm.mNormalBounds(); }
    void SetBounds(int yLeft, int yTop, int yWidth, int yHeight) override {
        FForm.mSetNormalBounds(QRect(yLeft, yTop, yWidth, yHeight));
    }
    TWindowState WindowState() const override;
    void set_WindowState(TWindowState yState) override;
    bool Visible() const override { return FForm.mIsShown(); }

private:
    vcl::TMainForm& FForm;
};

// The image window's place: its position; its size is the one fitted to its picture.
class TImageFormPlace : public TMainFormPlace {
public:
    explicit TImageFormPlace(TqImageForm& yForm);
    void SetBounds(int yLeft, int yTop, int yWidth, int yHeight) override;

private:
    TqImageForm& FImageForm;
};

// The form names of the three place keepers.
namespace texts {
inline constexpr const char* kMainFormName = "Main Form for Quillmar Outline";
inline constexpr const char* kReportFormName = "Report Form for Quillmar Outline";
inline constexpr const char* kImageFormName = "Image Form for Quillmar Outline";
} // namespace texts

class TKTreePersist : public TObject {
    QUILL_OBJECT(TKTreePersist, TObject)
public:
    // Stores the main window; nothing else is made before mInitializeIni.
    explicit TKTreePersist(TqKTreeForm* yParentForm);
    ~TKTreePersist() override;

    TqKTreeForm* pParentForm() const { return FpParentForm; }
    // The settings object of the install object; not owned. Nil before mInitializeIni.
    TKTreeIni* pIni() const { return FpIni; }
    TKQInitializeForm* pKQInitializeForm() const { return FpKQInitializeForm.get(); }
    const QString& pLocationOfGlobalIni() const { return FpLocationOfGlobalIni; }
    TKQInitializeForm* pQORInitializeForm() const { return FpQORInitializeForm.get(); }
    // The saved searches; nil until the search part loads them.
    const QString& pLocationOfGlobalSavedSearches() const { return FpLocationOfGlobalSavedSearches; }
    TKQInitializeForm* pImageInitializeForm() const { return FpImageInitializeForm.get(); }
    TVersionInformationController* pVersionInformationController() const {
        return FpVersionInformationController.get();
    }
    // The usage statistics; nil before mInitializeIni.
    TUsageAndDonationCenter* pUsageAndDonationCenter() const { return FpUsageAndDonationCenter.get(); }
    // mInitializeIni ran to its end: until then no settings are written and hand-overs wait.
    bool pIniIsInitialized() const { return FpIniIsInitialized; }

    // The start-up application of the settings (run once from FormShow).
    void mInitializeIni();
    // Loads the saved searches from yPath with the extension changed.
    void mInitializeSavedSearches(const QString& yPath, const QString& ySavedSearchesExtension);
    // The report folder made, then the report formats open at the last save reopened.
    void mLoadTheReports();
    // Opens built-in files by names relative to yBasePath (the letter case of a file
    // name need not match); a missing file is passed over.
    void mOutsideLoadC(const QStringList& yFileNameList, const QString& yBasePath);
    // Opens an existing ".tqOutline" or ".tqReport" file with its twin.
    void mLoadC(const QString& yFileNameToLoad);
    // Copies the state into the settings and writes the settings file, then the saved
    // searches; true when both were written.
    bool mSaveTheFiles();
    // How many times mSaveTheFiles ran.
    int pSaveCount() const { return FSaveCount; }

    // ---- the saved searches (saved_search_persist.cpp)
    // Loaded by mInitializeSavedSearches; never nil afterwards.
    TgSavedSearches* pSavedSearches() const { return FpSavedSearches.get(); }
    void set_pSavedSearches(std::unique_ptr<TgSavedSearches> y);
    // Writes the saved searches when they changed (after a successful settings write); a
    // failure is shown in the error box and gives false.
    bool mSaveTheSavedSearches();

    static TFontStyles mIniFontStylesToFontStyles(TIniFontStyles::TSetOf yStyles) {
        return TIniFontStyles::mToFontStyles(yStyles);
    }
    static TIniFontStyles::TSetOf mFontStylesToIniFontStyles(TFontStyles yStyles) {
        return TIniFontStyles::mFromFontStyles(yStyles);
    }

private:
    // The steps of mInitializeIni.
    void mCreatePlaceKeepers();
    void mApplyTheVersion();
    void mApplyTheFolders();
    void mApplyTheColorSchemes();
    void mApplyThePlaces();
    void mApplyTheOptionsAndFonts();
    void mReopenTheOutlines();
    void mOpenTheBuiltInFiles();
    // The steps of mSaveTheFiles before the write.
    void mCopyTheStateIntoTheSettings();
    void mCopyTheOpenOutlines();
    // The error box of a failed write.
    static void mShowSaveError(const QString& yFileName, const QString& yError);

    void mLoadTheUsageStatistics();
    // ---- the report window (report_persist.cpp) and the saved searches
    void mReopenTheReportFormats();
    void mRebuildTheRecentReportsMenu();
    void mApplyTheReportWindowLayout();
    void mCopyTheOpenReports();
    void mLoadTheSavedSearches();
    // The error text of the saved-search write, empty on success or when there are none.
    QString mWriteTheSavedSearches();

    TqKTreeForm* FpParentForm;
    TKTreeIni* FpIni = nullptr;
    std::unique_ptr<TMainFormPlace> FMainPlace;
    std::unique_ptr<TKQInitializeForm> FpKQInitializeForm;
    QString FpLocationOfGlobalIni;
    std::unique_ptr<TMainFormPlace> FReportPlace;
    std::unique_ptr<TKQInitializeForm> FpQORInitializeForm;
    std::unique_ptr<TgSavedSearches> FpSavedSearches;
    QString FpLocationOfGlobalSavedSearches;
    std::unique_ptr<TImageFormPlace> FImagePlace;
    std::unique_ptr<TKQInitializeForm> FpImageInitializeForm;
    std::unique_ptr<TVersionInformationController> FpVersionInformationController;
    std::unique_ptr<TUsageAndDonationCenter> FpUsageAndDonationCenter;
    bool FpIniIsInitialized = false;
    bool FNotSavedWasSaid = false;
    int FSaveCount = 0;
};

// The full name without its extension, as the start-up boxes show it.
QString WithoutExtension(const QString& yName);

} // namespace quill
