#pragma once
// The main window in an offscreen test: the framework's globals, scripted dialogs, an
// install object with new settings whose base folder is a temporary folder (applied as at
// start-up), and outlines made in memory and attached to tabs as the file commands do.

#include "mainwindow/ktree_form.h"
#include "outline/outline_model.h"
#include "platform/vcl/dialogs.h"
#include "startup/install.h"
#include "tests/support/manager_fixture.h"

#include <QDir>
#include <QMainWindow>
#include <QTest>
#include <QTemporaryDir>
#include <memory>

namespace quill::testing {

class MainWindowFixture : public ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        dialogs = std::make_unique<vcl::TScriptedDialogService>();
        mNewInstall();
        form = std::make_unique<TqKTreeForm>();
        form->set_pPersist(std::make_unique<TKTreePersist>(form.get()));
        if (FApplyTheSettings) form->pPersist()->mInitializeIni();
    }
    void TearDown() override {
        form.reset();
        gQoInstall = nullptr;
        install.reset();
        dialogs.reset();
        ManagerFixture::TearDown();
    }
    // The install object of a start: the settings read from the file, or new ones based
    // in the temporary folder.
    void mNewInstall() {
        gQoInstall = nullptr;
        install = std::make_unique<TQoInstall>(folder.path(), "quillmar", QStringList{});
        install->set_pFullInitPathName(mIniPath());
        if (install->pInitObject()->pIsANewlyCreatedIniObject->pValue())
            install->pInitObject()->pCustomPaths->pCustomBasePath->set_pValue(folder.path());
        gQoInstall = install.get();
    }
    QString mIniPath() const { return mPath("settings/quillmar.tqInit"); }
    QString mPath(const QString& yName) const { return QDir(folder.path()).filePath(yName); }
    // An unchanged outline with two keys, in a tab named yName, made active.
    TKTreeOneTree* mOpen(const QString& yName, bool yActivate = true) {
        auto root = std::make_unique<TKTRoot>();
        root->pRootTitle->set_pValue(yName + " title");
        root->pKey()->mAddItem()->pTitle->set_pValue("first");
        root->pKey()->mAddItem()->pTitle->set_pValue("second");
        root->pPlug()->mResetPersistReady(false);
        TKTreeOneTree* tab = form->pTabList()->mAddOneTab(mPath(yName + ".tqOutline"), mPath(yName + ".tqOutlineEx"),
                                                          form->qBalloonHint);
        tab->set_pRoot(std::move(root));
        if (yActivate) form->pTabList()->set_pActiveTab(tab);
        return tab;
    }
    // A data change of the outline (marks it unsaved).
    static void mEdit(TKTreeOneTree* yTab, const QString& yTitle = "changed") {
        yTab->pRoot()->pKey()->GetpItem(0)->pTitle->set_pValue(yTitle);
    }
    // Shows the window, waits until it is active and switches pIsShowing on.
    bool mShowActive() {
        form->Show();
        form->Window()->activateWindow();
        if (!QTest::qWaitForWindowActive(form->Window())) return false;
        form->set_pIsShowing(true);
        return true;
    }
    vcl::TAction* mAction(const char* yName) const { return form->mAction(QString::fromUtf8(yName)); }
    int mSaves() const { return form->pPersist()->pSaveCount(); }
    std::vector<QString> mQuestions() const {
        std::vector<QString> texts;
        for (const auto& q : dialogs->mAsked) texts.push_back(q.Text);
        return texts;
    }

    QTemporaryDir folder;
    std::unique_ptr<vcl::TScriptedDialogService> dialogs;
    std::unique_ptr<TQoInstall> install;
    // Whether SetUp applies the settings (off for tests that run the start-up themselves).
    bool FApplyTheSettings = true;
    std::unique_ptr<TqKTreeForm> form;
};

} // namespace quill::testing
