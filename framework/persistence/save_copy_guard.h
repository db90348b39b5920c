#pragma once
// Saving a copy of an open document pair under other names. The guard gives the tab the
// new names, with the primary file due and no forced save-as; when it goes, whatever
// happened, the tab is back under its own names, save flags, GUID and forced save-as.
// Tab is a displayed document: its file names, its root (GUID, plug) and its save flags.

#include "framework/objects/plugs.h"

#include <QString>
#include <QUuid>

namespace quill {

template <class Tab> class TSaveCopyGuard {
public:
    TSaveCopyGuard(Tab* yTab, const QString& yPrimary, const QString& ySecondary)
        : fTab(yTab), fPrimary(yTab->pPrimaryFullFileName()),
          fSecondary(yTab->pSecondaryFullFileName()), fP(yTab->pRoot()->pPlug()->mSavePrimary()),
          fS(yTab->pRoot()->pPlug()->mSaveSecondary()), fForced(yTab->pForceSaveAs()),
          fGuid(yTab->pRoot()->pGuid()) {
        fTab->set_pPrimaryFullFileName(yPrimary);
        fTab->set_pSecondaryFullFileName(ySecondary);
        fTab->set_pForceSaveAs(false);
        fTab->pRoot()->pPlug()->pEE_PersistPrimary()->set_pReady(true);
    }
    ~TSaveCopyGuard() {
        fTab->set_pPrimaryFullFileName(fPrimary);
        fTab->set_pSecondaryFullFileName(fSecondary);
        fTab->pRoot()->set_pGuid(fGuid);
        fTab->pRoot()->pPlug()->pEE_PersistPrimary()->set_pReady(fP);
        fTab->pRoot()->pPlug()->pEE_PersistSecondary()->set_pReady(fS);
        fTab->set_pForceSaveAs(fForced);
        fTab->set_pReadyToBeSaved(fP);
    }
    TSaveCopyGuard(const TSaveCopyGuard&) = delete;
    TSaveCopyGuard& operator=(const TSaveCopyGuard&) = delete;

private:
    Tab* fTab;
    QString fPrimary, fSecondary;
    bool fP, fS, fForced;
    QUuid fGuid;
};

} // namespace quill
