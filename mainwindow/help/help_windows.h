#pragma once
// The program's built-in help pages: one TOneHelpWindow per page, in the owning list
// gHelpWindowList, each linked to its neighbours. A page is opened by its exact title:
//
//   gHelpWindowList->mDisplayThisHelpDialog("2.3:  Image Size Limits");
//
// The help window shows it; until one is installed (SetHelpDisplay), nothing shows.

#include <QString>
#include <memory>
#include <vector>

namespace quill {

class TOneHelpWindow {
public:
    TOneHelpWindow(const QString& yTitle, const QString& yRtfString);

    const QString& pTitle() const { return FpTitle; }
    const QString& pRtfString() const { return FpRtfString; }
    TOneHelpWindow* pPreviousWindow() const { return FpPreviousWindow; }
    void set_pPreviousWindow(TOneHelpWindow* y) { FpPreviousWindow = y; }
    TOneHelpWindow* pNextWindow() const { return FpNextWindow; }
    void set_pNextWindow(TOneHelpWindow* y) { FpNextWindow = y; }

    // The help window shows this page and takes the focus.
    void mDisplayHelpDialog();

private:
    QString FpTitle;
    QString FpRtfString;
    TOneHelpWindow* FpPreviousWindow = nullptr;
    TOneHelpWindow* FpNextWindow = nullptr;
};

class THelpWindowList {
public:
    THelpWindowList() = default;
    // Clears gHelpWindowList when it is this list.
    ~THelpWindowList();
    THelpWindowList(const THelpWindowList&) = delete;
    THelpWindowList& operator=(const THelpWindowList&) = delete;

    int Count() const { return int(FItems.size()); }
    TOneHelpWindow* Items(int yIndex) const { return FItems.at(size_t(yIndex)).get(); }
    TOneHelpWindow* mAdd(std::unique_ptr<TOneHelpWindow> yPage);
    // Links each page to its neighbours in list order; the ends have none.
    void mAddPreviousAndNext();
    // The page of exactly that title; nil for none.
    TOneHelpWindow* mFind(const QString& yTitle) const;
    // Shows the page of exactly that title; nothing for an unknown one.
    void mDisplayThisHelpDialog(const QString& yTitle) const;
    // Hides the help window (the main window closes).
    static void mHideHelpDialog();

    // The program's list: the six pages, linked, made the global one.
    static std::unique_ptr<THelpWindowList> mCreateTheProgramList();

private:
    std::vector<std::unique_ptr<TOneHelpWindow>> FItems;
};

// The program's help pages; nil while there are none.
extern THelpWindowList* gHelpWindowList;

// What shows a page: the help window installs itself; the default shows nothing.
class THelpDisplay {
public:
    virtual ~THelpDisplay() = default;
    virtual void mDisplayHelpPage(TOneHelpWindow* yPage) {}
    virtual void mHideHelpPages() {}
};
THelpDisplay& HelpDisplay();
// nullptr restores the default.
void SetHelpDisplay(THelpDisplay* yDisplay);

} // namespace quill
