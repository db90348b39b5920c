#pragma once
// Field pages: the labelled-field record of each edit control, new labelled controls
// placed in rows below a container's lowest control, and the two-column alignment.

#include "framework/links/win_containers.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/std_controls.h"

#include <QString>

namespace quill {

// The record of one labelled field: a non-visual control on the field container, named
// "Change_Control_for_" followed by the edit control's name.
class TEP_CustomEdit : public vcl::TControl {
    QUILL_OBJECT(TEP_CustomEdit, vcl::TControl)
public:
    TEP_CustomEdit();
    // Leaves gWinContainerList.
    ~TEP_CustomEdit() override;

    vcl::TControl* pControl() const { return FpControl; }
    void set_pControl(vcl::TControl* y) { FpControl = y; }
    int pEditWidth() const { return FpEditWidth; }
    void set_pEditWidth(int y) { FpEditWidth = y; }
    int pEditHeight() const { return FpEditHeight; }
    void set_pEditHeight(int y) { FpEditHeight = y; }
    vcl::TLabel* pNewLabel() const { return FpNewLabel; }
    void set_pNewLabel(vcl::TLabel* y) { FpNewLabel = y; }
    vcl::TCheckBox* pLockBox() const { return FpLockBox; }
    void set_pLockBox(vcl::TCheckBox* y) { FpLockBox = y; }
    // The change handler a form control had before the framework took it over.
    vcl::TNotifyEvent FpOriginalOnChange;

    static QString mRecordName(const QString& yEditControlName);
    // Among the container's direct children, the record for that control name; else a new
    // one (owner: the container's owner, or the container without one).
    static TEP_CustomEdit* mFindOrCreate(vcl::TWinControl* yContainer, const QString& yEditControlName);

private:
    vcl::TControl* FpControl = nullptr;
    int FpEditWidth = 0;
    int FpEditHeight = 0;
    vcl::TLabel* FpNewLabel = nullptr;
    vcl::TCheckBox* FpLockBox = nullptr;
};

// The tag that marks a control the framework has taken over.
inline constexpr std::intptr_t kTakenOverTag = 1;

// How far an edit field moves down and right when it loses its border (and back when it
// gets it again), so that its text stays where a bordered field's text is.
inline constexpr int kBorderShift = 3;

// The owner of new controls placed on a container.
vcl::TComponent* mOwnerForNewControls(vcl::TWinControl* yContainer);

// Depth-first through the container and every windowed control inside it (children in
// order): the first control for which yTest holds.
template <class P> vcl::TControl* mFindControlDepthFirst(vcl::TWinControl* yContainer, P&& yTest) {
    for (int i = 0; i < yContainer->ControlCount(); ++i) {
        vcl::TControl* c = yContainer->Controls(i);
        if (yTest(c)) return c;
        if (vcl::TWinControl* w = c->mAsWinControl())
            if (vcl::TControl* found = mFindControlDepthFirst(w, yTest)) return found;
    }
    return nullptr;
}

// A new control of class T on a new row of the container, with its label and, when
// asked, a lock box; the record gets all three and joins the container's list.
template <class T>
T* mCreateLabeledControl(TWinContainerList* yWinContainerList, vcl::TWinControl* yContainer,
                         TEP_CustomEdit* yRecord, const QString& yName, const QString& yCaption,
                         const QString& yHint, bool yWithLockBox, int yWidth, int yHeight);

// The shared part: places an already created control.
void mPlaceLabeledControl(TWinContainerList* yWinContainerList, vcl::TWinControl* yContainer,
                          TEP_CustomEdit* yRecord, vcl::TControl* yControl, const QString& yName,
                          const QString& yCaption, const QString& yHint, bool yWithLockBox,
                          int yWidth, int yHeight);

template <class T>
T* mCreateLabeledControl(TWinContainerList* yWinContainerList, vcl::TWinControl* yContainer,
                         TEP_CustomEdit* yRecord, const QString& yName, const QString& yCaption,
                         const QString& yHint, bool yWithLockBox, int yWidth, int yHeight) {
    T* control = vcl::Create<T>(mOwnerForNewControls(yContainer));
    mPlaceLabeledControl(yWinContainerList, yContainer, yRecord, control, yName, yCaption, yHint,
                         yWithLockBox, yWidth, yHeight);
    return control;
}

} // namespace quill
