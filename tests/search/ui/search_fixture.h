/*
 * Hosts several outlines offscreen in one window and answers the search's window interface for
 * them. mOpen builds an outline with its form, tree, pages and display, and appends it to a list
 * whose positions serve as the outline indexes. The request and step helpers hand the active
 * outline's tree and pages to the search, which can count, look up, switch and focus outlines
 * through the hooks; mWhere and mMessages then tell a test what came of it. At least one outline
 * must be open before a request, a step or a focus by name, since these use the active outline
 * without a null check.
 */
#pragma once
// Open outlines shown offscreen as the main window shows them, each with its own tree and
// field pages, behind the search's main-window interface; scripted dialogs.

#include "outline/ui/outline_display.h"
#include "search/ui/multi_outline_search.h"
#include "tests/support/manager_fixture.h"

#include "framework/ui/display_links.h"
#include "framework/ui/field_pages.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/std_controls.h"

#include <QApplication>
#include <QTest>
#include <memory>
#include <vector>

namespace quill::testing {

class SearchFixture : public ManagerFixture, public TSearchWindowHooks {
protected:
    using TKey = TKTRoot::TKey;
    // One outline with its display. Members are destroyed in reverse order, so the harness goes
    // before the root it was created from, and the form goes last. The tree and pages are plain
    // pointers to controls made on that form. Deriving from TObject lets the hooks pass an outline
    // around as an opaque handle.
    struct TShown : TObject {
        std::unique_ptr<vcl::TPanel> fForm;
        vcl::TTreeView* fTree = nullptr;
        vcl::TPageControl* fPages = nullptr;
        std::unique_ptr<TKTRoot> fRoot;
        std::unique_ptr<TEC_Harness> fHarness;
    };

    void SetUp() override {
        ManagerFixture::SetUp();
        fDialogs = std::make_unique<vcl::TScriptedDialogService>();
        // One window holds every outline, as the main window does.
        fWindow = std::make_unique<vcl::TPanel>();
        fWindow->SetBounds(0, 0, 900, 600);
        fWindow->Widget()->show();
        fWindow->Widget()->activateWindow();
        // Qt gives keyboard focus only within the active window, and both mFocusFieldByName and
        // mWhere depend on focus.
        QApplication::setActiveWindow(fWindow->Widget());
    }
    void TearDown() override {
        // The outlines go first because their forms have fWindow as parent. The base fixture is
        // torn down last, so what it set up still exists while roots and displays are destroyed.
        fShown.clear();
        fWindow.reset();
        fList.reset();
        fDialogs.reset();
        ManagerFixture::TearDown();
    }

    // A shown outline: "top" with the given child titles (each also its notes' text).
    TShown* mOpen(std::initializer_list<const char*> yTitles) {
        auto s = std::make_unique<TShown>();
        s->fForm = std::make_unique<vcl::TPanel>();
        s->fForm->set_Parent(fWindow.get());
        s->fForm->SetBounds(0, 0, 900, 600);
        s->fTree = vcl::Create<vcl::TTreeView>(s->fForm.get());
        s->fTree->set_Parent(s->fForm.get());
        s->fTree->SetBounds(0, 0, 300, 560);
        auto* splitter = vcl::Create<vcl::TSplitter>(s->fForm.get());
        splitter->set_Parent(s->fForm.get());
        s->fPages = vcl::Create<vcl::TPageControl>(s->fForm.get());
        s->fPages->set_Parent(s->fForm.get());
        s->fRoot = std::make_unique<TKTRoot>();
        // The titles are set in one transaction and before the harness exists, so the tree is
        // built from a complete outline.
        mInTransaction([&] {
            s->fRoot->pRootTitle->set_pValue("Root");
            s->fRoot->pKey->pTitle->set_pValue("top");
            for (const char* title : yTitles) s->fRoot->pKey->mAddItem()->pTitle->set_pValue(title);
        });
        s->fHarness = TKTRoot_Display::Create(s->fRoot.get());
        mAddTreeView(*s->fHarness, texts::kMainDisplay, s->fTree, s->fPages, splitter, s->fForm.get(),
                     gColorSchemeList->mRetrieveTheColorSchemeByIndex(-1));
        s->fForm->Widget()->show();
        fShown.push_back(std::move(s));
        // The list holds pointers, so this address stays valid when later outlines make the vector
        // grow.
        TShown* shown = fShown.back().get();
        // Only the first outline opened is activated here. Opening three in a row therefore leaves
        // the first active and fActivations at 1.
        if (!fActive) mActivateOutline(shown);
        return shown;
    }
    // A negative index gives the "top" node itself, 0 and up its children in the order of their
    // titles.
    TKey* mKey(TShown* yShown, int yIndex) const {
        return yIndex < 0 ? yShown->fRoot->pKey() : yShown->fRoot->pKey()->GetpItem(yIndex);
    }
    // Walks the nodes in tree order and returns the first with that display name, so of two equal
    // titles the earlier one is found. Null if there is none.
    vcl::TTreeNode* mNode(TShown* yShown, const QString& yTitle) const {
        for (vcl::TTreeNode* n = yShown->fTree->Items().GetFirstNode(); n; n = n->GetNext())
            if (auto* link = TEC_DLink::mGetDLinkFromTreeNodeC(n); link && link->pNodeDisplayName() == yTitle) return n;
        return nullptr;
    }
    // A title that is not in the tree passes null on as the selection.
    void mSelect(TShown* yShown, const QString& yTitle) {
        yShown->fTree->set_Selected(mNode(yShown, yTitle));
    }
    // The visibility test passes over controls of the same name on hidden pages or forms. The
    // result is null if nothing matches, or if the first match is not a C.
    template <class C = vcl::TWinControl> C* mControl(TShown* yShown, const char* yName) const {
        return dynamic_cast<C*>(mFindControlDepthFirst(
            yShown->fPages, [&](vcl::TControl* c) { return c->Name() == QString::fromUtf8(yName) && c->Widget()->isVisible(); }));
    }
    // Focuses a field of the selected node with the cursor (and selection) given.
    void mFocus(TShown* yShown, const char* yName, int yStart, int yLength = 0) {
        auto* edit = mControl<vcl::TCustomEdit>(yShown, yName);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(edit);
        edit->SetFocus();
        edit->set_SelStart(yStart);
        edit->set_SelLength(yLength);
    }
    // Where the last hit shows: "<selected node>/<focused control>@<start>+<length>" (the
    // window's focus: after a dialog the window may not be active again yet).
    QString mWhere() const {
        // With node "a" selected and five characters marked from position 3 in an edit named
        // "Notes", the result is "a/Notes@3+5". Without a selected node the first part is "-";
        // without a focused edit the second is.
        QString node = QStringLiteral("-");
        if (fActive && fActive->fTree->Selected())
            node = TEC_DLink::mGetDLinkFromTreeNodeC(fActive->fTree->Selected())->pNodeDisplayName();
        QWidget* focus = mFocusInWindowOf(fWindow->Widget());
        vcl::TControl* control = nullptr;
        // The focused widget may be an inner part of a control, so the walk goes up the parents to
        // the first one that belongs to a control.
        for (QWidget* w = focus; w && !control; w = w->parentWidget()) control = vcl::TControl::FromWidget(w);
        auto* edit = dynamic_cast<vcl::TCustomEdit*>(control);
        if (!edit) return node + "/-";
        return QStringLiteral("%1/%2@%3+%4").arg(node, edit->Name()).arg(edit->SelStart()).arg(edit->SelLength());
    }
    // The messages shown since the last call.
    QStringList mMessages() {
        QStringList texts;
        for (const auto& q : fDialogs->mAsked) texts << q.Text;
        fDialogs->mAsked.clear();
        return texts;
    }
    // A request over the open outlines.
    std::unique_ptr<TMultiSearchPattern> mRequest(const QString& yText, TSearchScope yScope, bool yWrap = true,
                                                  bool yForward = true, bool yRegex = false, bool yMatchCase = false,
                                                  bool yHidden = true, std::unique_ptr<QStringList> yNames = nullptr) {
        return TMultiSearchPattern::Create(this, nullptr, yText, yForward, false, yMatchCase, yHidden, yWrap, yRegex,
                                           yScope, std::move(yNames), fActive->fTree, fActive->fPages, false);
    }
    void mStep(TSearchPattern& yRequest, bool yContinue = true, bool yReverse = false) {
        // fActive is read anew at each step, so after the search has switched outlines the next
        // step starts from the new one.
        yRequest.mFindTheNextOccurance(yContinue, nullptr, fActive->fTree, fActive->fPages, yReverse);
    }

    // TSearchWindowHooks
    int mOutlineCount() const override { return int(fShown.size()); }
    TObject* mOutline(int yIndex) const override {
        return yIndex >= 0 && yIndex < int(fShown.size()) ? fShown[size_t(yIndex)].get() : nullptr;
    }
    // Compares by identity; an outline that is not in the list, or null, gives -1.
    int mIndexOfOutline(const TObject* yOutline) const override {
        for (size_t i = 0; i < fShown.size(); ++i)
            if (fShown[i].get() == yOutline) return int(i);
        return -1;
    }
    TObject* mActiveOutline() const override { return fActive; }
    void mActivateOutline(TObject* yOutline) override {
        if (fActive) fActive->fForm->Widget()->hide();
        // The argument must be a TShown of this fixture and not null, as it is used at once.
        // Activating the active outline again hides and shows its form and still counts.
        fActive = static_cast<TShown*>(yOutline);
        fActive->fForm->Widget()->show();
        ++fActivations;
    }
    vcl::TTreeView* mOutlineTreeView(const TObject* yOutline) const override {
        return yOutline ? static_cast<const TShown*>(yOutline)->fTree : nullptr;
    }
    vcl::TPageControl* mFieldPageControl() const override { return fActive ? fActive->fPages : nullptr; }
    bool mFocusFieldByName(const QString& yName) override {
        // The temporary UTF-8 bytes live until the end of this statement, which covers the whole
        // lookup. Only visible fields of the active outline are found.
        auto* c = mControl(fActive, yName.toUtf8().constData());
        if (!c || !c->CanFocus()) return false;
        c->SetFocus();
        return true;
    }

    TgSavedSearches* mSavedSearches() const override { return fList.get(); }
    // Null if no outline is active, no node is selected, or the selected node stands for something
    // other than a key.
    TEP_string* mActiveNodeExternalReference() const override {
        vcl::TTreeNode* node = fActive ? fActive->fTree->Selected() : nullptr;
        auto* key = node ? dynamic_cast<TKey*>(TEC_DLink::mGetDLinkFromTreeNodeC(node)->mRetrieveTheBaseObject()) : nullptr;
        return key ? key->pExternalReference() : nullptr;
    }

    std::unique_ptr<vcl::TPanel> fWindow;
    // Stays null until a test fills it, so by default the search gets no saved list.
    std::unique_ptr<TgSavedSearches> fList;
    std::vector<std::unique_ptr<TShown>> fShown;
    // Not owned: points at an element of fShown.
    TShown* fActive = nullptr;
    int fActivations = 0;
    std::unique_ptr<vcl::TScriptedDialogService> fDialogs;
};

} // namespace quill::testing
