#include "mainwindow/tree_persist.h"

#include "mainwindow/ktree_form.h"

namespace quill {

TWindowState TMainFormPlace::WindowState() const {
    switch (FForm.WindowState()) {
    case vcl::wsMaximizedForm: return wsMaximized;
    case vcl::wsMinimizedForm: return wsMinimized;
    default: return wsNormal;
    }
}

void TMainFormPlace::set_WindowState(TWindowState yState) {
    FForm.set_WindowState(yState == wsMaximized   ? vcl::wsMaximizedForm
                          : yState == wsMinimized ? vcl::wsMinimizedForm
                                                  : vcl::wsNormalForm);
}

TKTreePersist::TKTreePersist(TqKTreeForm* yParentForm) : FpParentForm(yParentForm) {}

TKTreePersist::~TKTreePersist() {
    FpUsageAndDonationCenter.reset();
    FpVersionInformationController.reset();
    FpQORInitializeForm.reset();
    FpImageInitializeForm.reset();
    FpKQInitializeForm.reset();
}

void TKTreePersist::mInitializeIni() {
    FMainPlace = std::make_unique<TMainFormPlace>(*FpParentForm);
    FpKQInitializeForm = std::make_unique<TKQInitializeForm>(FMainPlace.get(), texts::kMainFormName);
    FpQORInitializeForm = std::make_unique<TKQInitializeForm>(nullptr, texts::kReportFormName);
    FpImageInitializeForm = std::make_unique<TKQInitializeForm>(nullptr, texts::kImageFormName);
}

void TKTreePersist::mInitializeSavedSearches(const QString& yPath, const QString& ySavedSearchesExtension) {}

bool TKTreePersist::mSaveTheFiles() {
    ++FSaveCount;
    return true;
}

} // namespace quill
