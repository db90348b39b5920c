#pragma once
// The layout of a shown document: the tree view above, left of, below or right of the
// field pages with a splitter between them, or filling the holding control alone. The
// top display link holds one and forwards its layout properties and commands to it.

#include "framework/links/tree_layout.h"
#include "framework/links/view_settings.h"

#include <QPointer>

class QWidget;

namespace quill::vcl {
class TControl;
class TPageControl;
class TSplitter;
class TTreeView;
} // namespace quill::vcl

namespace quill {

// The controls the layout takes from the link that holds it.
class TTreeLayoutHost {
public:
    virtual ~TTreeLayoutHost() = default;
    virtual vcl::TTreeView* mLayoutTreeView() const = 0;
    // The page control of the field pages; its parent control is shown and hidden with them.
    virtual vcl::TPageControl* mLayoutPageControl() const = 0;
};

class TTreeViewLayout {
public:
    // yRecorder records every setting change as a change of the document's primary file.
    TTreeViewLayout(TTreeLayoutHost& yHost, TViewSettingRecorder yRecorder);
    ~TTreeViewLayout(); // gives the splitter back its own handler
    TTreeViewLayout(const TTreeViewLayout&) = delete;
    TTreeViewLayout& operator=(const TTreeViewLayout&) = delete;

    // Setters of the orientation and the sizes: when the value changes, store, record
    // and lay out again.
    TTreeViewToPageControlOrientation pTreeViewToPageControlOrientation() const {
        return FSettings.fOrientation;
    }
    void set_pTreeViewToPageControlOrientation(TTreeViewToPageControlOrientation y);
    int pTopHeight() const { return pSize(lsTop); }
    void set_pTopHeight(int y) { set_pSize(lsTop, y); }
    int pLeftWidth() const { return pSize(lsLeft); }
    void set_pLeftWidth(int y) { set_pSize(lsLeft, y); }
    int pBottomHeight() const { return pSize(lsBottom); }
    void set_pBottomHeight(int y) { set_pSize(lsBottom, y); }
    int pRightWidth() const { return pSize(lsRight); }
    void set_pRightWidth(int y) { set_pSize(lsRight, y); }
    int pSize(TLayoutSide ySide) const { return FSettings.fSizes[ySide]; }
    void set_pSize(TLayoutSide ySide, int y);

    int pOffsetTop() const { return FOffsets[lsTop]; }
    void set_pOffsetTop(int y) { FOffsets[lsTop] = y; }
    int pOffsetLeft() const { return FOffsets[lsLeft]; }
    void set_pOffsetLeft(int y) { FOffsets[lsLeft] = y; }
    int pOffsetBottom() const { return FOffsets[lsBottom]; }
    void set_pOffsetBottom(int y) { FOffsets[lsBottom] = y; }
    int pOffsetRight() const { return FOffsets[lsRight]; }
    void set_pOffsetRight(int y) { FOffsets[lsRight] = y; }

    vcl::TSplitter* pSplitter() const;
    // Takes over the splitter's moved event; the splitter held before gets its own back.
    void set_pSplitter(vcl::TSplitter* y);
    vcl::TControl* pHoldingControl() const { return FpHoldingControl; }
    void set_pHoldingControl(vcl::TControl* y) { FpHoldingControl = y; }
    // The layout is live: nothing is laid out before.
    bool pIsShowingDL() const { return FpIsShowing; }
    void set_pIsShowingDL(bool y) { FpIsShowing = y; }

    void mResetOrientationOffsets(int yTopOffset, int yLeftOffset, int yBottomOffset, int yRightOffset);
    void mResetOrientation();
    // Recentres the divider of the current side; nothing in a full orientation.
    void mResetOrientationDivider();
    bool mNodeFieldsAreVisible() const { return mIsSideOrientation(FSettings.fOrientation); }

    // The commands (the link marks the menu event first).
    void mTopBottomToLeftRightOrReverse();
    void mToggleTreeviewFullsize();
    void mCenterTheDivider() { mResetOrientationDivider(); }

    // "TPOI--" view state: written unless the layout is the default; read through the setters.
    const TTreeLayoutSettings& mSettings() const { return FSettings; }
    bool mIsDefaultLayout() const { return FSettings.mIsDefault(); }
    QString mViewStateText() const { return FSettings.mViewStateText(); }
    void mReadViewStateText(const QString& yValue);

private:
    bool mIsLive() const;
    vcl::TControl* mFieldsParent() const;
    void mSplitterOnMoved(TObject* Sender);
    void mLayOutSide(TLayoutSide ySide);
    void mFillWithTree();
    void mApplySize(TLayoutSide ySide);

    TTreeLayoutHost& FHost;
    TViewSettingRecorder FRecorder;
    TTreeLayoutSettings FSettings;
    std::array<int, 4> FOffsets{0, 0, 0, 0};
    vcl::TSplitter* FpSplitter = nullptr;
    QPointer<QWidget> FSplitterWidget; // tells whether the splitter still exists
    TDelegate<void(TObject*)> FpOriginal_SplitterOnMoved;
    vcl::TControl* FpHoldingControl = nullptr;
    bool FpIsShowing = false;
};

} // namespace quill
