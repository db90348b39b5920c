#pragma once
// What the search across open outlines asks of the main window: the open outlines in tab
// order, the active one, each one's tree view, the page control of the node fields and
// the focusing of a named field. The main window installs its implementation; until then
// (and in tests without one) there are no outlines.

#include <QString>

namespace quill {

class TObject;
class TEP_string;
class TgSavedSearches;
namespace vcl {
class TTreeView;
class TPageControl;
class TRichEdit;
} // namespace vcl

class TSearchWindowHooks {
public:
    virtual ~TSearchWindowHooks() = default;
    virtual int mOutlineCount() const { return 0; }
    // The open outline at a tab position; nil outside the list.
    virtual TObject* mOutline(int yIndex) const { return nullptr; }
    // The position of an open outline; -1 once it is closed.
    virtual int mIndexOfOutline(const TObject* yOutline) const { return -1; }
    virtual TObject* mActiveOutline() const { return nullptr; }
    // Shows the outline's tab and makes it the active outline (the field panel follows).
    virtual void mActivateOutline(TObject* yOutline) {}
    virtual vcl::TTreeView* mOutlineTreeView(const TObject* yOutline) const { return nullptr; }
    // The page control that holds the node's field edit controls.
    virtual vcl::TPageControl* mFieldPageControl() const { return nullptr; }
    // Focuses the field control of that name on the active field page; false when it cannot.
    virtual bool mFocusFieldByName(const QString& yName) { return false; }

    // ---- for the find commands
    // The saved searches of the persistence object; nil before they are loaded.
    virtual TgSavedSearches* mSavedSearches() const { return nullptr; }
    virtual vcl::TRichEdit* mHiddenRichEditForComparison() const { return nullptr; }
    // The External Reference of the active node when it is an outline node (not the root).
    virtual TEP_string* mActiveNodeExternalReference() const { return nullptr; }
};

} // namespace quill
