// The test entry of the outline tree: creates the framework's globals in the program
// entry's order, installs the idle handler and the new-node notifications, shows the
// outline pair named on the command line (else a generated outline) in a bare window with
// the main window's named field controls, and prints the outline as indented titles when
// the window closes. It never writes a file.

#include "framework/colors/color_schemes.h"
#include "framework/links/framework_globals.h"
#include "framework/objects/manager.h"
#include "outline/outline_texts.h"
#include "outline/ui/outline_display.h"
#include "platform/vcl/application.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/std_controls.h"
#include "platform/vcl/tree_view.h"

#include <QApplication>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTextStream>
#include <csignal>
#include <map>
#include <memory>
#include <unistd.h>

namespace quill {
namespace {

using namespace vcl;
using TKey = TKTRoot::TKey;

// The window: tree on the left, the field pages on the right.
struct TTestTreeForm {
    std::unique_ptr<TPanel> fForm = std::make_unique<TPanel>();
    TTreeView* fTree = nullptr;
    TSplitter* fSplitter = nullptr;
    TPageControl* fPages = nullptr;
    TEdit* fTitle = nullptr;

    template <class C> C* mAdd(TWinControl* yParent, const char* yName) {
        C* control = Create<C>(fForm.get());
        control->set_Name(QString::fromUtf8(yName));
        control->set_Parent(yParent);
        return control;
    }
    // A labelled field in the next row of a page.
    template <class C> C* mField(TWinControl* yPage, const char* yName, const char* yLabel, int& vTop, int yHeight) {
        auto* label = mAdd<TLabel>(yPage, "");
        label->set_Caption(QString::fromUtf8(yLabel));
        label->SetBounds(8, vTop, 100, 20);
        C* control = mAdd<C>(yPage, yName);
        control->SetBounds(110, vTop, 420, yHeight);
        control->set_Anchors({akLeft, akTop, akRight});
        vTop += yHeight + 8;
        return control;
    }

    TTestTreeForm() {
        fForm->Widget()->setWindowTitle(QStringLiteral("Quillmar Outline - test tree"));
        fForm->SetBounds(0, 0, 1000, 700);
        fTree = mAdd<TTreeView>(fForm.get(), "qTreeView");
        fTree->set_Align(alLeft);
        fTree->set_Width(420);
        fSplitter = mAdd<TSplitter>(fForm.get(), "qSplitter");
        fSplitter->set_Align(alLeft);
        fPages = mAdd<TPageControl>(fForm.get(), "qPageControl");
        fPages->set_Align(alClient);
        auto* rootSheet = mAdd<TTabSheet>(fForm.get(), "qRootTabSheet");
        rootSheet->set_PageControl(fPages);
        auto* rootBox = mAdd<TScrollBox>(rootSheet, "qRootScrollBox");
        rootBox->set_Align(alClient);
        int top = 8;
        mField<TEdit>(rootBox, "qRootTitleEdit", "Outline Title:", top, 24);
        mField<TRichEdit>(rootBox, "qOutlineNotesRichEdit", "Notes:", top, 300);
        auto* nodeSheet = mAdd<TTabSheet>(fForm.get(), "qOutlineNodeTabSheet");
        nodeSheet->set_PageControl(fPages);
        top = 8;
        fTitle = mField<TEdit>(nodeSheet, "qOutlineNodeTitleEdit", "Node Title:", top, 24);
        mField<TEdit>(nodeSheet, "qOutlineNodeExternalReferenceEdit", "Reference:", top, 24);
        mField<TEdit>(nodeSheet, "qOutlineNodeKeyWordsEdit", "Key Words:", top, 24);
        mField<TMemo>(nodeSheet, "qOutlineNodeSummaryMemo", "Summary:", top, 48);
        mField<TRichEdit>(nodeSheet, "qOutlineNodeNotesRichEdit", "Notes:", top, 260);
        auto* active = mField<TCheckBox>(nodeSheet, "qNodeActiveCheckBox", "", top, 24);
        active->set_Caption(QStringLiteral("Node is active"));
    }

    // The new node's fields, with the cursor in its title.
    void mShowNewNode(TTreeNode* Sender) {
        if (fTitle->CanFocus()) fTitle->SetFocus();
    }
};

// An outline to try things on: three levels, a few nodes each.
std::unique_ptr<TKTRoot> GeneratedOutline() {
    auto root = std::make_unique<TKTRoot>();
    mInTransaction([&] {
        root->pRootTitle->set_pValue(QStringLiteral("Test Outline"));
        root->pKey->pTitle->set_pValue(QString::fromUtf8(texts::kOutlineTopKeyTitle));
        for (int i = 1; i <= 3; ++i) {
            TKey* key = root->pKey->mAddItem();
            key->pTitle->set_pValue(QStringLiteral("Node %1").arg(i));
            for (int j = 1; j <= 2; ++j) key->mAddItem()->pTitle->set_pValue(QStringLiteral("Node %1.%2").arg(i).arg(j));
        }
    });
    return root;
}

// The outline as titles, one line each, indented by a tab per level below the top key;
// an inactive key and a key drawn with an override set say so.
void PrintOutline(const TKTRoot& yRoot, const std::map<const TKey*, int>& yOverrides) {
    QTextStream out(stdout);
    std::vector<std::pair<const TKey*, int>> stack{{yRoot.pKey(), 0}};
    while (!stack.empty()) {
        auto [key, depth] = stack.back();
        stack.pop_back();
        out << QString(depth, QLatin1Char('\t')) << key->pTitle->pValue();
        if (!key->pNodeIsActive->pValue()) out << " (inactive)";
        if (const auto mode = yOverrides.find(key); mode != yOverrides.end()) out << " (override " << mode->second << ")";
        out << '\n';
        for (int i = key->Count() - 1; i >= 0; --i) stack.emplace_back(key->GetpItem(i), depth + 1);
    }
}

// The override modes of the shown keys.
std::map<const TKey*, int> OverrideModes(TTreeView* yTree) {
    std::map<const TKey*, int> modes;
    for (TTreeNode* n = yTree->Items().GetFirstNode(); n; n = n->GetNext())
        if (const TEC_DLink* link = TEC_DLink::mGetDLinkFromTreeNodeC(n))
            if (const auto* key = dynamic_cast<const TKey*>(link->mFindPrimaryObject()); key && link->pNodeColorStyleOverride())
                modes[key] = link->pNodeColorStyleOverride();
    return modes;
}

// SIGTERM closes the window as the user would, through the event loop.
int gTermPipe[2] = {-1, -1};
void OnTerm(int) {
    const char c = 1;
    [[maybe_unused]] const ssize_t written = ::write(gTermPipe[1], &c, 1);
}
void QuitOnTerm(QApplication& yApp) {
    if (::pipe(gTermPipe) != 0) return;
    auto* notifier = new QSocketNotifier(gTermPipe[0], QSocketNotifier::Read, &yApp);
    QObject::connect(notifier, &QSocketNotifier::activated, &yApp, &QApplication::quit);
    std::signal(SIGTERM, OnTerm);
}

std::unique_ptr<TKTRoot> OpenOutline(const QStringList& yArguments, bool& vFailed) {
    vFailed = false;
    if (yArguments.size() < 2) return GeneratedOutline();
    const QString primary = yArguments.at(1);
    QString secondary = primary + "Ex";
    if (primary.endsWith(QString::fromUtf8(texts::kOutlineExtension)))
        secondary = primary.left(primary.size() - int(qstrlen(texts::kOutlineExtension))) +
                    QString::fromUtf8(texts::kOutlineViewExtension);
    std::unique_ptr<TKTRoot> root;
    if (QFileInfo::exists(primary)) root = TKTRoot_Load::mXMLQuickLoad(primary, secondary, true);
    if (!root) {
        ShowMessage(QStringLiteral("The outline \"%1\" could not be opened.").arg(primary));
        vFailed = true;
    }
    return root;
}

int Run(QApplication& yApp) {
    bool failed = false;
    std::unique_ptr<TKTRoot> root = OpenOutline(yApp.arguments(), failed);
    if (!root) return failed ? 1 : 0;
    TTestTreeForm form;
    Application().set_OnIdle(TIdleEvent::OfFunction<&TEC_DLink::mOnIdleBuildPopup>());
    gOnNewChildNodeSelected = Method<&TTestTreeForm::mShowNewNode>(&form);
    gOnNewSiblingNodeSelected = Method<&TTestTreeForm::mShowNewNode>(&form);
    std::unique_ptr<TEC_Harness> harness = TKTRoot_Display::Create(root.get());
    mAddTreeView(*harness, QString::fromUtf8(texts::kMainDisplay), form.fTree, form.fPages, form.fSplitter,
                 form.fForm.get(), gColorSchemeList->mRetrieveTheColorSchemeByIndex(-1));
    form.fForm->Show();
    form.fTree->SetFocus();
    QuitOnTerm(yApp);
    const int result = yApp.exec();
    const std::map<const TKey*, int> overrides = OverrideModes(form.fTree);
    Application().set_OnIdle({});
    gOnNewChildNodeSelected = {};
    gOnNewSiblingNodeSelected = {};
    harness.reset();
    PrintOutline(*root, overrides);
    return result;
}

} // namespace
} // namespace quill

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    quill::TFrameworkGlobals globals;
    return quill::Run(app);
}
