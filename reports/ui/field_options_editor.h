#pragma once
// The field options of the report settings: the seven outline fields in a list with a
// check box each (the field's pActive), and the option controls that write to every
// selected field. The controls show the common value of the selected fields, or a
// neutral state (grey box, "----", no choice) where they differ. The editor is a panel
// of its own that the settings panel holds; it works on the display list's active report.

#include "platform/vcl/actions.h"
#include "platform/vcl/containers.h"
#include "reports/report_model.h"

#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace quill {

class TQORReportDisplayListCore;

namespace vcl {
class TButton;
class TCheckBox;
class TEdit;
class TLabel;
class TRadioGroup;
class TTrackBar;
} // namespace vcl

class TQORFieldOptionsEditor : public vcl::TPanel {
    QUILL_OBJECT(TQORFieldOptionsEditor, vcl::TPanel)
public:
    using TOneField = TQOReport::TFieldList::TOneField;
    // The option boxes and indents, in the order of their tables.
    enum TFieldBox { fbShowLabel, fbPlaceBelow, fbHideIfEmpty, fbBlankAbove, fbBlankBelow, fbCount };
    enum TFieldIndent { fiPrimary, fiSecondary, fiParagraph, fiCount };
    enum TFieldFont { ffLabel, ffValue, ffCount };

    explicit TQORFieldOptionsEditor(TQORReportDisplayListCore& yDisplayList);
    ~TQORFieldOptionsEditor() override;

    // Guards: the list is being filled; the controls are being filled from the fields.
    bool pBuildingFieldListView = false;
    bool pFieldListViewChangedIsChanging = false;

    // Fills the list from the active report: no item focused or selected, then the controls.
    void mBuildFieldListView();
    void mShowTheSelectedFieldOptions();
    void mAdjustFieldOptionVisibility();
    // Shows a field's label or value font in its example label.
    void mShowFieldFontExample(vcl::TLabel* yLabel, TOneField* yField, TFieldFont yPart);

    TOneField* mFieldOfItem(const QTreeWidgetItem* yItem) const;
    QTreeWidgetItem* mFocusedFieldItem() const;
    int mSelectedFieldCount() const;
    std::vector<TOneField*> mSelectedFields() const;
    // The list's item of a row of the field table (0 "Outline Title" .. 6 "Notes").
    QTreeWidgetItem* mRowItem(int yRow) const { return FRowItems[yRow]; }

    QTreeWidget* qFieldNamesListView() const { return FListView; }
    vcl::TCheckBox* mBox(TFieldBox yBox) const { return FBoxes[yBox]; }
    vcl::TEdit* qFieldLabelEdit() const { return FLabelEdit; }
    vcl::TLabel* qFieldLabelCaption() const { return FLabelCaption; }
    vcl::TTrackBar* mIndentBar(TFieldIndent yIndent) const { return FIndentBars[yIndent]; }
    vcl::TLabel* mIndentValueLabel(TFieldIndent yIndent) const { return FIndentValues[yIndent]; }
    vcl::TRadioGroup* mFontGroup(TFieldFont yPart) const { return FFontGroups[yPart]; }
    vcl::TLabel* mFontExampleLabel(TFieldFont yPart) const { return FFontExamples[yPart]; }
    vcl::TAction* qEditFieldLabelFontAction() const { return FFontActions[ffLabel]; }
    vcl::TAction* qEditFieldValueFontAction() const { return FFontActions[ffValue]; }
    // A box showing "some yes, some no".
    static bool mIsGrey(const vcl::TCheckBox* yBox);

    // Handlers (the list's own signals reach the first two).
    void qFieldNamesListViewClick();
    void qFieldNamesListViewItemChecked(QTreeWidgetItem* yItem);
    void qFieldBoxClick(TObject* Sender);
    void qFieldLabelEditChange(TObject* Sender);
    void qFieldIndentTrackBarChange(TObject* Sender);
    void qFieldFontsRadioGroupClick(TObject* Sender);
    void qEditFieldFontActionExecute(TObject* Sender);

private:
    void mBuildList();
    void mBuildControls();
    bool mChecked(const vcl::TCheckBox* yBox) const;
    void mSetGrey(vcl::TCheckBox* yBox, bool yGrey, bool yChecked);
    TOneField* mFocusedField() const;
    void mSetOptionsVisible(bool yVisible);

    TQORReportDisplayListCore& FDisplayList;
    QTreeWidget* FListView = nullptr;
    QTreeWidgetItem* FRowItems[7] = {};
    vcl::TCheckBox* FBoxes[fbCount] = {};
    vcl::TLabel* FLabelCaption = nullptr;
    vcl::TEdit* FLabelEdit = nullptr;
    vcl::TLabel* FIndentCaptions[fiCount] = {};
    vcl::TTrackBar* FIndentBars[fiCount] = {};
    vcl::TLabel* FIndentValues[fiCount] = {};
    vcl::TPanel* FIndentGroup = nullptr;
    vcl::TRadioGroup* FFontGroups[ffCount] = {};
    vcl::TLabel* FFontExamples[ffCount] = {};
    vcl::TActionList* FActionList = nullptr;
    vcl::TAction* FFontActions[ffCount] = {};
    vcl::TButton* FFontButtons[ffCount] = {};
};

} // namespace quill
