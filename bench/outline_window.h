#pragma once
// The main window showing one outline in its only tab, with the scripted dialog service
// answering; the tab's files ("/nonexistent/<name>.tqOutline" and its pair) are never written.
// Needs the application and the framework's globals.

#include "mainwindow/ktree_form.h"
#include "platform/vcl/dialogs.h"

#include <QString>
#include <map>
#include <memory>

namespace quill::bench {

struct TOutlineWindow {
    vcl::TScriptedDialogService fDialogs;
    std::unique_ptr<TqKTreeForm> fForm = std::make_unique<TqKTreeForm>();
    TKTreeOneTree* fTab = nullptr;

    TOutlineWindow(std::unique_ptr<TKTRoot> yRoot, const QString& yName) {
        fForm->set_pPersist(std::make_unique<TKTreePersist>(fForm.get()));
        const QString file = QStringLiteral("/nonexistent/") + yName;
        fTab = fForm->pTabList()->mAddOneTab(file + QStringLiteral(".tqOutline"),
                                             file + QStringLiteral(".tqOutlineEx"), fForm->qBalloonHint);
        fTab->set_pRoot(std::move(yRoot));
        fForm->pTabList()->set_pActiveTab(fTab);
        fForm->set_pIsShowing(true);
    }
};

// One window per outline size, made on first use; Clear() frees them before the framework's
// globals go.
template <class W> class TWindowsBySize {
public:
    W& operator()(int yKeys) {
        std::unique_ptr<W>& w = fWindows[yKeys];
        if (!w) w = std::make_unique<W>(yKeys);
        return *w;
    }
    void Clear() { fWindows.clear(); }

private:
    std::map<int, std::unique_ptr<W>> fWindows;
};

} // namespace quill::bench
