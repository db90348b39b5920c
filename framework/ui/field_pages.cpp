/*
 * Builds labelled edit fields on containers, keeps them aligned, and finds or adds the tab sheets
 * of a page control. Each field has a non-visual record, parented to the container, that ties
 * together the control, its label, an optional lock box and the requested size.
 * mPlaceLabeledControl sets a new field on the row below the existing controls and adds its record
 * to the container's list. mAdjustLeftOffsets later walks that list, lines up labels and controls
 * in two columns and only then applies the requested sizes.
 */
#include "framework/ui/field_pages.h"

#include "framework/objects/manager.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/std_controls.h"

#include <algorithm>

namespace quill {

using namespace vcl;

namespace {
const QString kRecordPrefix = QStringLiteral("Change_Control_for_");

bool IsWindowed(TControl* yControl) { return yControl && yControl->mAsWinControl(); }

// A field created with its border stands kBorderShift right of its column once its edit
// state took the border off; the columns are worked out without that shift.
int BorderShift(const TControl* yControl) {
    // The cast yields null for a null control as well, so a record without a control gets a shift
    // of 0.
    auto* edit = dynamic_cast<const TCustomEdit*>(yControl);
    return edit && edit->BorderStyle() == bsNone ? kBorderShift : 0;
}

bool IsNamed(const TControl* yControl, const QString& yName) {
    return yControl->Name().compare(yName, Qt::CaseInsensitive) == 0;
}

// The greatest bottom edge of the container's visible fields plus 6; 4 for none.
int NextRowTop(TWinControl* yContainer) {
    int bottom = -1;
    for (int i = 0; i < yContainer->ControlCount(); ++i) {
        TControl* c = yContainer->Controls(i);
        // Records are children of the same container but show nothing, so their bounds must not
        // push the next row down.
        if (dynamic_cast<TEP_CustomEdit*>(c)) continue;
        bottom = std::max(bottom, c->Top() + c->Height());
    }
    return bottom < 0 ? 4 : bottom + 6;
}
} // namespace

TEP_CustomEdit::TEP_CustomEdit() : TControl(nullptr) {}

TEP_CustomEdit::~TEP_CustomEdit() {
    // mAdjustLeftOffsets dereferences every listed record, so a destroyed one must not stay in the
    // list. The list itself may already be gone.
    if (gWinContainerList) gWinContainerList->mForgetRecord(this);
}

QString TEP_CustomEdit::mRecordName(const QString& yEditControlName) {
    return kRecordPrefix + yEditControlName;
}

TComponent* mOwnerForNewControls(TWinControl* yContainer) {
    return yContainer->Owner() ? yContainer->Owner() : yContainer;
}

TEP_CustomEdit* TEP_CustomEdit::mFindOrCreate(TWinControl* yContainer, const QString& yEditControlName) {
    // The record's name compared in its two parts: no text is made for a record found.
    const auto isRecordName = [&](const QString& yName) {
        // The size test comes first because sliced needs a name at least as long as the prefix.
        // For "Edit1" only names of 19 + 5 = 24 characters go on to the text comparisons.
        return yName.size() == kRecordPrefix.size() + yEditControlName.size() &&
               yName.startsWith(kRecordPrefix, Qt::CaseInsensitive) &&
               QStringView(yName).sliced(kRecordPrefix.size()).compare(yEditControlName, Qt::CaseInsensitive) == 0;
    };
    for (int i = 0; i < yContainer->ControlCount(); ++i)
        if (TControl* c = yContainer->Controls(i); isRecordName(c->Name()))
            if (auto* record = dynamic_cast<TEP_CustomEdit*>(c)) return record;
    auto* record = Create<TEP_CustomEdit>(mOwnerForNewControls(yContainer));
    record->set_Name(mRecordName(yEditControlName));
    // Parenting the record to the container is what lets the next call for the same name find it.
    record->set_Parent(yContainer);
    return record;
}

void mPlaceLabeledControl(TWinContainerList* yWinContainerList, TWinControl* yContainer,
                          TEP_CustomEdit* yRecord, TControl* yControl, const QString& yName,
                          const QString& yCaption, const QString& yHint, bool yWithLockBox,
                          int yWidth, int yHeight) {
    // Taken before the control gets its parent, or the new control would count as an existing row.
    // With the lowest edge at 30 the row is 36, the label's top 38 and the control's top 35.
    const int rowTop = NextRowTop(yContainer);
    TComponent* owner = mOwnerForNewControls(yContainer);
    yControl->set_Name(yName);
    yControl->set_Parent(yContainer);
    int x = 4;
    if (yWithLockBox) {
        auto* lockBox = Create<TCheckBox>(owner);
        lockBox->set_Parent(yContainer);
        lockBox->set_Caption(QString());
        lockBox->SetBounds(4, rowTop, lockBox->Height(), lockBox->Height());
        lockBox->set_Checked(false);
        yRecord->set_pLockBox(lockBox);
        // The label starts at the lock box's right edge: a box 17 high is made 17 wide at left 4,
        // so x is 21.
        x = lockBox->Width() + 4;
    }
    auto* label = Create<TLabel>(owner);
    label->set_Parent(yContainer);
    label->set_Caption(yCaption);
    label->set_Hint(yHint);
    label->set_Left(x);
    label->set_Top(rowTop + 2);
    yRecord->set_pNewLabel(label);
    yRecord->set_pControl(yControl);
    // The size is only stored here; the control keeps its own until mAdjustLeftOffsets runs.
    yRecord->set_pEditWidth(yWidth);
    yRecord->set_pEditHeight(yHeight);
    yWinContainerList->mFindOrAddWinControl(yContainer)->Add(yRecord);
    yControl->set_Top(rowTop - 1);
    // Read after the caption is set, since the label's width follows its text. With x 21 and a
    // label 50 wide the control starts at 82.
    yControl->set_Left(x + label->Width() + 11);
    yControl->set_Hint(yHint);
    yControl->set_Tag(kTakenOverTag);
}

void TWinContainer::mAdjustLeftOffsets() {
    int labelColumn = 0;
    int controlColumn = 0;
    for (TEP_CustomEdit* r : FList)
        if (r->pNewLabel()) labelColumn = std::max(labelColumn, r->pNewLabel()->Left());
    // Finds where each control would stand if it moved along with its label, and keeps the
    // rightmost place. Labels at 4 and 21 with controls at 65 and 102 give 21 + 65 - 4 = 82 and
    // 102, so the column is 102. This needs the old label positions, so no label may move before
    // this loop ends.
    for (TEP_CustomEdit* r : FList)
        if (r->pNewLabel() && IsWindowed(r->pControl()))
            controlColumn = std::max(controlColumn, labelColumn + r->pControl()->Left() -
                                                        BorderShift(r->pControl()) - r->pNewLabel()->Left());
    for (TEP_CustomEdit* r : FList) {
        TControl* control = r->pControl();
        if (TLabel* label = r->pNewLabel()) {
            if (label->Left() < labelColumn) label->set_Left(labelColumn);
            const int shift = BorderShift(control);
            // Controls only ever move right. A borderless edit goes to the column plus its shift,
            // 105 for a column of 102.
            if (IsWindowed(control) && control->Left() - shift < controlColumn)
                control->set_Left(controlColumn + shift);
        }
        if (!control) continue;
        TWinControl* container = control->Parent() ? control->Parent() : FpWinControl;
        if (r->pEditWidth() > 0) control->set_Width(r->pEditWidth());
        // A negative width is a right margin, measured from the control's final left edge, so it
        // must follow the move above. With a client width of 400, a left of 102 and -10, the width
        // is 288 and the right edge 390. Zero leaves the width alone.
        if (r->pEditWidth() < 0) {
            control->set_Width(container->ClientWidth() + r->pEditWidth() - control->Left());
            // The added anchor keeps that margin when the container is resized.
            control->set_Anchors(TAnchors(control->Anchors()).Include(akRight));
        }
        if (r->pEditHeight() > 0) control->set_Height(r->pEditHeight());
        if (r->pEditHeight() < 0) {
            control->set_Height(container->ClientHeight() + r->pEditHeight() - control->Top());
            control->set_Anchors(TAnchors(control->Anchors()).Include(akBottom));
        }
    }
}

void TWinContainerList::mAdjustAllOffsets() {
    for (const auto& container : FList) container->mAdjustLeftOffsets();
}

// ---- field pages -----------------------------------------------------------------------

TTabSheet* TVRNManager::mFindTabSheet(TWinControl* yWinControl) {
    // The search starts at the control itself, so a tab sheet is its own result, and with nested
    // page controls the innermost sheet wins.
    for (TWinControl* c = yWinControl; c; c = c->Parent())
        if (auto* sheet = dynamic_cast<TTabSheet*>(c)) return sheet;
    return nullptr;
}

TWinControl* TVRNManager::mFindWinControlInPages(TPageControl* yPageControl, const QString& yName) {
    if (!yPageControl) return nullptr;
    const auto windowedOfName = [&](TControl* c) {
        // Admitting only windowed controls is what makes the static_cast below valid.
        return IsNamed(c, yName) && c->mAsWinControl();
    };
    for (int i = 0; i < yPageControl->ControlCount(); ++i) {
        auto* page = dynamic_cast<TTabSheet*>(yPageControl->Controls(i));
        if (!page) continue;
        if (IsNamed(page, yName)) return page;
        if (TControl* found = mFindControlDepthFirst(page, windowedOfName))
            return static_cast<TWinControl*>(found);
    }
    return nullptr;
}

// Returns the control of that name, adding a sheet with a scroll box only when there is none. For
// an existing control the header text is ignored.
TWinControl* TVRNManager::mAddTabSheetAsNecessary(TPageControl* yPageControl,
                                                  const QString& yWinControlName,
                                                  const QString& yTabSheetHeader) {
    if (!yPageControl) return nullptr;
    TWinControl* control = mFindWinControlInPages(yPageControl, yWinControlName);
    if (!control) {
        TComponent* owner = mOwnerForNewControls(yPageControl);
        auto* sheet = Create<TTabSheet>(owner);
        sheet->set_PageControl(yPageControl);
        sheet->set_Caption(yTabSheetHeader);
        auto* box = Create<TScrollBox>(owner);
        box->set_Name(yWinControlName);
        box->set_Parent(sheet);
        box->set_Align(alClient);
        if (!yTabSheetHeader.isEmpty()) {
            auto* header = Create<TLabel>(owner);
            header->set_Parent(box);
            QFont font = header->Font();
            font.setPointSizeF(font.pointSizeF() * 2);
            header->set_Font(font);
            header->set_Caption(yTabSheetHeader);
            // Font and caption are set first because they determine the size read here. The header
            // is a child of the box, so NextRowTop counts it: 26 high at top 4, it puts the first
            // field's row at 36.
            header->SetBounds(4, 4, header->Width(), header->Height());
        }
        control = box;
    }
    // Runs for found controls too, so a tab that was made visible is hidden again by the next
    // call.
    if (TTabSheet* sheet = mFindTabSheet(control)) sheet->set_TabVisible(false);
    return control;
}

} // namespace quill
