#pragma once
// The main window's persistence object: applies the settings when the window is first
// shown and writes the settings and saved-search files at every save of the settings.
// It owns the three window-place keepers; the settings object belongs to the start-up.

#include "framework/form_places.h"
#include "framework/version.h"
#include "platform/vcl/main_form.h"

#include <QString>
#include <memory>
#include <vector>

namespace quill {

class TqKTreeForm;
class TgSavedSearches;

// One recently used outline (the settings keep the list, newest first).
struct TOutlineHistoryItem {
    QString fOHIPrimaryFile;
    QString fOHISecondaryFile;
};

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

// The form names of the three place keepers.
namespace texts {
inline constexpr const char* kMainFormName = "Main Form for Quillmar Outline";
inline constexpr const char* kReportFormName = "Report Form for Quillmar Outline";
inline constexpr const char* kImageFormName = "Image Form for Quillmar Outline";
} // namespace texts

class TKTreePersist : public TObject {
    QUILL_OBJECT(TKTreePersist, TObject)
public:
    explicit TKTreePersist(TqKTreeForm* yParentForm);
    ~TKTreePersist() override;

    TqKTreeForm* pParentForm() const { return FpParentForm; }
    TKQInitializeForm* pKQInitializeForm() const { return FpKQInitializeForm.get(); }
    TKQInitializeForm* pQORInitializeForm() const { return FpQORInitializeForm.get(); }
    TKQInitializeForm* pImageInitializeForm() const { return FpImageInitializeForm.get(); }
    const QString& pLocationOfGlobalIni() const { return FpLocationOfGlobalIni; }
    const QString& pLocationOfGlobalSavedSearches() const { return FpLocationOfGlobalSavedSearches; }
    TVersionInformationController* pVersionInformationController() const {
        return FpVersionInformationController.get();
    }
    // The usage statistics; nil until the start-up's usage centre is there.
    TObject* pUsageAndDonationCenter() const { return FpUsageAndDonationCenter.get(); }

    // The start-up application of the settings (run once from FormShow).
    void mInitializeIni();
    // Loads the saved searches from yPath with the extension changed.
    void mInitializeSavedSearches(const QString& yPath, const QString& ySavedSearchesExtension);
    // Copies the state into the settings and writes the settings file, then the saved
    // searches; false when the settings file could not be written.
    bool mSaveTheFiles();
    // The recently used outlines.
    std::vector<TOutlineHistoryItem>* pOutlineHistory() { return &FpOutlineHistory; }
    // How many times mSaveTheFiles ran (the settings write is called in every case).
    int pSaveCount() const { return FSaveCount; }

    // ---- the saved searches (saved_search_persist.cpp)
    // Loaded by mInitializeSavedSearches; never nil afterwards.
    TgSavedSearches* pSavedSearches() const { return FpSavedSearches.get(); }
    void set_pSavedSearches(std::unique_ptr<TgSavedSearches> y);
    // Writes the saved searches when they changed (after a successful settings write); a
    // failure is shown in the error box and gives false.
    bool mSaveTheSavedSearches();

private:
    TqKTreeForm* FpParentForm;
    std::unique_ptr<TMainFormPlace> FMainPlace;
    std::unique_ptr<TKQInitializeForm> FpKQInitializeForm;
    QString FpLocationOfGlobalIni;
    std::unique_ptr<TKQInitializeForm> FpQORInitializeForm;
    QString FpLocationOfGlobalSavedSearches;
    std::unique_ptr<TKQInitializeForm> FpImageInitializeForm;
    std::unique_ptr<TVersionInformationController> FpVersionInformationController;
    std::unique_ptr<TObject> FpUsageAndDonationCenter;
    std::vector<TOutlineHistoryItem> FpOutlineHistory;
    int FSaveCount = 0;
    std::unique_ptr<TgSavedSearches> FpSavedSearches;
};

} // namespace quill
