/*
 * Connects the main window to the place keepers and gives it its first folders. TMainFormPlace
 * translates window states between the form's enum and the keepers' one. mInitializeIni creates
 * the keepers, fills in folders that are still empty, and handles the command line once the paths
 * are set.
 */
#include "mainwindow/tree_persist.h"

#include "framework/class_methods.h"
#include "mainwindow/ktree_form.h"
#include "search/saved_searches.h"

#include <QCoreApplication>

namespace quill {

TWindowState TMainFormPlace::WindowState() const {
    switch (FForm.WindowState()) {
    case vcl::wsMaximizedForm: return wsMaximized;
    case vcl::wsMinimizedForm: return wsMinimized;
    // Every state other than maximized and minimized is reported as normal.
    default: return wsNormal;
    }
}

void TMainFormPlace::set_WindowState(TWindowState yState) {
    FForm.set_WindowState(yState == wsMaximized   ? vcl::wsMaximizedForm
                          : yState == wsMinimized ? vcl::wsMinimizedForm
                                                  : vcl::wsNormalForm);
}

TKTreePersist::TKTreePersist(TqKTreeForm* yParentForm) : FpParentForm(yParentForm) {}

// The resets fix the order of destruction. FMainPlace is freed only after this body, so it
// outlives the keeper that was given its pointer.
TKTreePersist::~TKTreePersist() {
    FpSavedSearches.reset();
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
    // Until the settings come from the start-up: the user's documents as the base folder.
    if (FpParentForm->pCustomBasePathForm().isEmpty())
        FpParentForm->set_pCustomBasePathForm(TKQInitializeForm::mGetMyDocumentsPath());
    if (FpParentForm->pCustomOutlineFilesPath().isEmpty())
        FpParentForm->set_pCustomOutlineFilesPath(TKQClassMethods::mCustomPath(QStringLiteral("Outlines"), {}));
    // Built from both paths, so it has to come after the two defaults above.
    const QString outlines =
        TKQClassMethods::mFullPath(FpParentForm->pCustomBasePathForm(), FpParentForm->pCustomOutlineFilesPath());
    TKQClassMethods::mTryToCreatePath(outlines, true);
    FpParentForm->set_pLastUsedSavePath(outlines + QLatin1Char('/'));
    // Last, the files named on the command line.
    FpParentForm->mHandleCommandline();
}

bool TKTreePersist::mSaveTheFiles() {
    ++FSaveCount;
    return true;
}

} // namespace quill
