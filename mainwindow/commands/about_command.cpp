// Help > About: the About box with the usage centre of this run.

#include "mainwindow/ktree_form.h"
#include "mainwindow/tree_persist.h"
#include "startup/about_box.h"

namespace quill {

void TqKTreeForm::qHelpAboutActionExecute(TObject* Sender) {
    if (!FpPersist || !FpPersist->pIni()) return;
    // The centre is made when the window first shows; before that, the stored figures.
    std::unique_ptr<IUsageAndDonationCenter> figures;
    if (const TUsageAndDonationCenter* center = FpPersist->pUsageAndDonationCenter())
        figures = std::make_unique<TUsageFiguresFromCenter>(*center);
    else
        figures = std::make_unique<TUsageFiguresFromSettings>(*FpPersist->pIni()->pUsageInformation());
    if (mShowAboutBox(*figures)) FpHasBeenUnlocked = true;
}

} // namespace quill
