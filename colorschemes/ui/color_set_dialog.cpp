/*
 * Lets the user edit the colours, font styles and name of one color set on a private copy, with a
 * live example of the result. mInitializeColorSetDialog takes in a set, copies it and pushes the
 * copy's values through the property setters, which bring the controls into line. A user's change
 * goes through the same setters, so field, working copy, controls and example move together; the
 * name alone goes straight into the copy. The received set stays as it was until
 * mUpdateReceivedColorSetAsNecessary is called, so a caller that skips that call discards the
 * edits.
 */
#include "colorschemes/ui/color_set_dialog.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

namespace quill {

namespace {

// A group with "default" and "custom" radio buttons on top.
QGroupBox* ChoiceGroup(const QString& yCaption, QRadioButton*& wDefault, QRadioButton*& wCustom,
                       QVBoxLayout*& wLayout) {
    // Both buttons are children of this group, so Qt makes them exclusive with each other and
    // independent of the pairs in other groups. wLayout goes back to the caller, who adds the
    // controls that belong to "custom" below the buttons.
    auto* group = new QGroupBox(yCaption);
    wLayout = new QVBoxLayout(group);
    wDefault = new QRadioButton(QStringLiteral("default"), group);
    wCustom = new QRadioButton(QStringLiteral("custom"), group);
    wLayout->addWidget(wDefault);
    wLayout->addWidget(wCustom);
    return group;
}

// Checks the wanted button instead of unchecking the other, because an exclusive radio button that
// is checked ignores setChecked(false). setChecked does not emit clicked, so calling this from a
// setter does not start that setter again.
void CheckChoice(QRadioButton* yDefault, QRadioButton* yCustom, bool yCustomChosen) {
    (yCustomChosen ? yCustom : yDefault)->setChecked(true);
}

} // namespace

TqEditOneColorSetDialog::TqEditOneColorSetDialog() : TqDialogForm(QStringLiteral("Edit One Color Set")) {
    set_BorderStyle(vcl::TFormBorderStyle::bsDialog);
    // Must come before the measuring below, which reads the font and texts of the labels made
    // here.
    mBuildControls();
    // Room for the example in the widest style it can take.
    QFont widest = qSecondaryTextExampleLabel->font();
    // Only this copy of the font changes, not the label. Both texts are measured joined and in
    // bold italic, so the row still fits when primary and secondary text take both styles at once.
    widest.setBold(true);
    widest.setItalic(true);
    const QFontMetrics metrics(widest);
    mSetSize(metrics.horizontalAdvance(qPrimaryTextExampleLabel->text() + qSecondaryTextExampleLabel->text()) + 60);
}

// Drops the working copy and forgets the received set, which is not deleted here since the dialog
// only borrows it.
TqEditOneColorSetDialog::~TqEditOneColorSetDialog() { set_pReceivedColorSet(nullptr); }

void TqEditOneColorSetDialog::mBuildControls() {
    auto* layout = new QVBoxLayout(Dialog());
    qExamplePanel = new QWidget(Dialog());
    qExamplePanel->setAutoFillBackground(true);
    auto* example = new QHBoxLayout(qExamplePanel);
    example->setSpacing(0);
    qPrimaryTextExampleLabel = new QLabel(QStringLiteral("Primary Text Example /  "), qExamplePanel);
    qSecondaryTextExampleLabel = new QLabel(QStringLiteral("Secondary Text Example"), qExamplePanel);
    example->addWidget(qPrimaryTextExampleLabel);
    example->addWidget(qSecondaryTextExampleLabel);
    example->addStretch();
    layout->addWidget(qExamplePanel);

    auto* nameRow = new QHBoxLayout;
    auto* nameLabel = new QLabel(QStringLiteral("Name:  "), Dialog());
    qColorSetNameEdit = new QLineEdit(Dialog());
    nameLabel->setBuddy(qColorSetNameEdit);
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(qColorSetNameEdit);
    layout->addLayout(nameRow);

    qEditPrimaryTextColor = NewAction(Dialog(), QStringLiteral("Edit Primary Color"));
    qEditSecondaryTextColor = NewAction(Dialog(), QStringLiteral("Edit Secondary Color"));
    // Each ChoiceGroup call below points this at the new group's layout, so the lines after a call
    // add to the group just made. Moving them past the next call would put their controls in the
    // wrong group.
    QVBoxLayout* inner = nullptr;

    auto* primary = new QGroupBox(QStringLiteral("Primary Text Colors and Styles"), Dialog());
    auto* primaryRow = new QHBoxLayout(primary);
    primaryRow->addWidget(ChoiceGroup(QStringLiteral("Primary Color"), qDefaultPrimaryColorRadioButton,
                                      qCustomPrimaryColorRadioButton, inner));
    inner->addWidget(ActionButton(qEditPrimaryTextColor, primary));
    inner->addStretch();
    primaryRow->addWidget(ChoiceGroup(QStringLiteral("Font Styles"), qDefaultPrimaryStylesRadioButton,
                                      qCustomPrimaryStylesRadioButton, inner));
    qPrimaryStylesCheckListBox = new TStyleCheckList(primary);
    inner->addWidget(qPrimaryStylesCheckListBox);
    layout->addWidget(primary);

    auto* secondary = new QGroupBox(QStringLiteral("Secondary Text Colors and Styles"), Dialog());
    auto* secondaryColumn = new QVBoxLayout(secondary);
    qUseCustomSecondaryColorInformationCheckBox =
        new QCheckBox(QStringLiteral("Use Custom Secondary Color"), secondary);
    qUseCustomSecondaryStyleInformationCheckBox =
        new QCheckBox(QStringLiteral("Use Custom Secondary Styles"), secondary);
    secondaryColumn->addWidget(qUseCustomSecondaryColorInformationCheckBox);
    secondaryColumn->addWidget(qUseCustomSecondaryStyleInformationCheckBox);
    auto* secondaryRow = new QHBoxLayout;
    qSecondaryColorGroupBox = ChoiceGroup(QStringLiteral("Secondary Color"), qDefaultSecondaryColorRadioButton,
                                          qCustomSecondaryColorRadioButton, inner);
    inner->addWidget(ActionButton(qEditSecondaryTextColor, qSecondaryColorGroupBox));
    inner->addStretch();
    qSecondaryStylesGroupBox = ChoiceGroup(QStringLiteral("Font Styles"), qDefaultSecondaryStylesRadioButton,
                                           qCustomSecondaryStylesRadioButton, inner);
    qSecondaryStylesCheckListBox = new TStyleCheckList(qSecondaryStylesGroupBox);
    inner->addWidget(qSecondaryStylesCheckListBox);
    secondaryRow->addWidget(qSecondaryColorGroupBox);
    secondaryRow->addWidget(qSecondaryStylesGroupBox);
    secondaryColumn->addLayout(secondaryRow);
    layout->addWidget(secondary);

    auto* buttons = new QHBoxLayout;
    qOKButton = new QPushButton(QStringLiteral("OK"), Dialog());
    qCancelButton = new QPushButton(QStringLiteral("Cancel"), Dialog());
    qOKButton->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(qOKButton);
    buttons->addWidget(qCancelButton);
    layout->addLayout(buttons);

    // The buttons only set the modal result. Neither one copies anything into the received set.
    ConnectSafely(qOKButton, &QPushButton::clicked, Dialog(), [this](bool) { set_ModalResult(vcl::mrOk); });
    ConnectSafely(qCancelButton, &QPushButton::clicked, Dialog(), [this](bool) { set_ModalResult(vcl::mrCancel); });
    ConnectSafely(qEditPrimaryTextColor, &QAction::triggered, Dialog(), [this](bool) { qEditPrimaryTextColorAction(); });
    ConnectSafely(qEditSecondaryTextColor, &QAction::triggered, Dialog(),
                  [this](bool) { qEditSecondaryTextColorAction(); });
    // Ties a button to one fixed value of a bool property. Setter and value are captured by copy
    // because the inner handler outlives this function. Clicking a button that is already checked
    // emits clicked again, but the value then equals the field and mSet returns at once.
    const auto radio = [this](QRadioButton* yButton, void (TqEditOneColorSetDialog::*ySetter)(bool), bool yValue) {
        ConnectSafely(yButton, &QRadioButton::clicked, Dialog(), [this, ySetter, yValue](bool) { (this->*ySetter)(yValue); });
    };
    radio(qDefaultPrimaryColorRadioButton, &TqEditOneColorSetDialog::set_pPrimaryCustomColor, false);
    radio(qCustomPrimaryColorRadioButton, &TqEditOneColorSetDialog::set_pPrimaryCustomColor, true);
    radio(qDefaultPrimaryStylesRadioButton, &TqEditOneColorSetDialog::set_pPrimaryCustomStyles, false);
    radio(qCustomPrimaryStylesRadioButton, &TqEditOneColorSetDialog::set_pPrimaryCustomStyles, true);
    radio(qDefaultSecondaryColorRadioButton, &TqEditOneColorSetDialog::set_pSecondaryCustomColor, false);
    radio(qCustomSecondaryColorRadioButton, &TqEditOneColorSetDialog::set_pSecondaryCustomColor, true);
    radio(qDefaultSecondaryStylesRadioButton, &TqEditOneColorSetDialog::set_pSecondaryCustomStyles, false);
    radio(qCustomSecondaryStylesRadioButton, &TqEditOneColorSetDialog::set_pSecondaryCustomStyles, true);
    // clicked passes the new state and fires for the user's clicks, not for the setChecked call
    // inside the setter.
    ConnectSafely(qUseCustomSecondaryColorInformationCheckBox, &QCheckBox::clicked, Dialog(),
                  [this](bool yChecked) { set_pUseCustomSecondaryColorInfo(yChecked); });
    ConnectSafely(qUseCustomSecondaryStyleInformationCheckBox, &QCheckBox::clicked, Dialog(),
                  [this](bool yChecked) { set_pUseCustomSecondaryStyleInfo(yChecked); });
    mStylesChanged(qPrimaryStylesCheckListBox, &TqEditOneColorSetDialog::set_pPrimaryStyles);
    mStylesChanged(qSecondaryStylesCheckListBox, &TqEditOneColorSetDialog::set_pSecondaryStyles);
    // textEdited fires for typing but not for setText, so loading a set's name does not come back
    // through here. The name has no part in the example, so no repaint is needed.
    ConnectSafely(qColorSetNameEdit, &QLineEdit::textEdited, Dialog(), [this](const QString& yText) {
        if (FpWorkingSet) FpWorkingSet->set_pName(yText);
    });
}

// itemChanged reports a single item, but the setter takes the whole set of styles, so the full
// list is read again on each change.
void TqEditOneColorSetDialog::mStylesChanged(TStyleCheckList* yList,
                                             void (TqEditOneColorSetDialog::*ySetter)(TFontStyles)) {
    ConnectSafely(yList, &QListWidget::itemChanged, Dialog(), [this, yList, ySetter](QListWidgetItem*) {
        (this->*ySetter)(TKQCheckListMethods::mBuildFontStyles(yList));
    });
}

// Shared path of the property setters: store the value, apply it to the working copy and the
// controls, then repaint the example. An equal value stops here, except while a set is being
// received. Without a working copy only the field changes and yApply is not run. For example,
// clicking "custom" for the primary color while the field is false stores true, sets the copy's
// flag, checks the button, shows the edit action and repaints.
template <class T, class A> void TqEditOneColorSetDialog::mSet(T& vField, const T& y, A&& yApply) {
    if (vField == y && !FReceiving) return;
    vField = y;
    if (!FpWorkingSet) return;
    yApply(*FpWorkingSet);
    mRefreshExample();
}

void TqEditOneColorSetDialog::set_pPrimaryColor(TColor y) {
    mSet(FpPrimaryColor, y, [&](TOneColorSet& s) { s.set_pNodeColor1st(y); });
}

void TqEditOneColorSetDialog::set_pSecondaryColor(TColor y) {
    mSet(FpSecondaryColor, y, [&](TOneColorSet& s) { s.set_pNodeColor2nd(y); });
}

// Also called while a set is loaded, when no click has changed the check box, so the box is set
// here along with the visibility of the group.
void TqEditOneColorSetDialog::set_pUseCustomSecondaryColorInfo(bool y) {
    mSet(FpUseCustomSecondaryColorInfo, y, [&](TOneColorSet& s) {
        s.set_pNodeUseCustomColor(y);
        qSecondaryColorGroupBox->setVisible(y);
        qUseCustomSecondaryColorInformationCheckBox->setChecked(y);
    });
}

void TqEditOneColorSetDialog::set_pUseCustomSecondaryStyleInfo(bool y) {
    mSet(FpUseCustomSecondaryStyleInfo, y, [&](TOneColorSet& s) {
        s.set_pNodeUseCustomStyles(y);
        qSecondaryStylesGroupBox->setVisible(y);
        qUseCustomSecondaryStyleInformationCheckBox->setChecked(y);
    });
}

void TqEditOneColorSetDialog::set_pPrimaryStyles(TFontStyles y) {
    mSet(FpPrimaryStyles, y, [&](TOneColorSet& s) {
        s.set_pNodeStyle1st(y);
        // Filling the list can emit itemChanged, which would read a half-filled list and call this
        // setter again with those styles. The blocker keeps the list silent until the end of the
        // lambda.
        const QSignalBlocker quiet(qPrimaryStylesCheckListBox);
        TKQCheckListMethods::mFillCheckListBoxAsNecessary(qPrimaryStylesCheckListBox, y);
    });
}

void TqEditOneColorSetDialog::set_pSecondaryStyles(TFontStyles y) {
    mSet(FpSecondaryStyles, y, [&](TOneColorSet& s) {
        s.set_pNodeStyle2nd(y);
        // Same guard as for the primary list: without it the refill would feed partial styles back
        // into this setter.
        const QSignalBlocker quiet(qSecondaryStylesCheckListBox);
        TKQCheckListMethods::mFillCheckListBoxAsNecessary(qSecondaryStylesCheckListBox, y);
    });
}

void TqEditOneColorSetDialog::set_pPrimaryCustomColor(bool y) {
    mSet(FpPrimaryCustomColor, y, [&](TOneColorSet& s) {
        s.set_pNodeColor1stCustom(y);
        CheckChoice(qDefaultPrimaryColorRadioButton, qCustomPrimaryColorRadioButton, y);
        qEditPrimaryTextColor->setVisible(y);
    });
}

void TqEditOneColorSetDialog::set_pSecondaryCustomColor(bool y) {
    mSet(FpSecondaryCustomColor, y, [&](TOneColorSet& s) {
        s.set_pNodeColor2ndCustom(y);
        CheckChoice(qDefaultSecondaryColorRadioButton, qCustomSecondaryColorRadioButton, y);
        qEditSecondaryTextColor->setVisible(y);
    });
}

// Going back to "default" clears the custom flag and hides the list, but leaves FpPrimaryStyles
// and the ticks alone, so choosing "custom" again shows the earlier selection.
void TqEditOneColorSetDialog::set_pPrimaryCustomStyles(bool y) {
    mSet(FpPrimaryCustomStyles, y, [&](TOneColorSet& s) {
        s.set_pNodeStyle1stCustom(y);
        CheckChoice(qDefaultPrimaryStylesRadioButton, qCustomPrimaryStylesRadioButton, y);
        qPrimaryStylesCheckListBox->setVisible(y);
    });
}

void TqEditOneColorSetDialog::set_pSecondaryCustomStyles(bool y) {
    mSet(FpSecondaryCustomStyles, y, [&](TOneColorSet& s) {
        s.set_pNodeStyle2ndCustom(y);
        CheckChoice(qDefaultSecondaryStylesRadioButton, qCustomSecondaryStylesRadioButton, y);
        qSecondaryStylesCheckListBox->setVisible(y);
    });
}

// Starts editing another set, or ends editing when y is null. Passing the set already held returns
// at once and keeps the working copy with its edits. The old copy is dropped before anything else,
// so after a null call the setters find nothing to apply to.
void TqEditOneColorSetDialog::set_pReceivedColorSet(TOneColorSet* y) {
    if (y == FpReceivedColorSet) return;
    FpWorkingSet.reset();
    FpReceivedColorSet = y;
    if (!y) return;
    FpWorkingSet = std::make_unique<TOneColorSet>(y, nullptr);
    // Makes mSet apply values that equal the fields. Otherwise a flag that is false both in its
    // field and in the new set would be skipped, and a group that should be hidden could stay
    // visible from construction.
    FReceiving = true;
    // Clears the flag on every way out of the function, including an exception from a setter. If
    // it stayed set, mSet would no longer skip unchanged values.
    struct TEnd {
        bool& fFlag;
        ~TEnd() { fFlag = false; }
    } end{FReceiving};
    TOneColorSet& copy = *FpWorkingSet;
    // Without a fallback yet: a colour that is not custom comes out black.
    set_pPrimaryColor(copy.mNodeColor1st());
    set_pSecondaryColor(copy.mNodeColor2nd());
    set_pUseCustomSecondaryColorInfo(copy.pNodeUseCustomColor());
    set_pUseCustomSecondaryStyleInfo(copy.pNodeUseCustomStyles());
    set_pPrimaryStyles(copy.pNodeStyle1st());
    set_pSecondaryStyles(copy.pNodeStyle2nd());
    qColorSetNameEdit->setText(copy.pName());
    set_pPrimaryCustomColor(copy.pNodeColor1stCustom());
    set_pSecondaryCustomColor(copy.pNodeColor2ndCustom());
    set_pPrimaryCustomStyles(copy.pNodeStyle1stCustom());
    set_pSecondaryCustomStyles(copy.pNodeStyle2ndCustom());
}

// Receives the set first, since that creates the working copy the fallback is attached to.
void TqEditOneColorSetDialog::mInitializeColorSetDialog(TOneColorSet* yColorSet, TOneColorSet* yTheDefault,
                                                        TColor yBackground) {
    set_pReceivedColorSet(yColorSet);
    // The default set gets no fallback when it is itself the one being edited, as it would
    // otherwise fall back on itself.
    if (FpWorkingSet && yColorSet != yTheDefault) FpWorkingSet->set_pDefaultColorSet(yTheDefault);
    QPalette palette = qExamplePanel->palette();
    palette.setColor(QPalette::Window, ColorToQColor(yBackground));
    qExamplePanel->setPalette(palette);
    // The setters painted the example before the fallback was attached, so it has to be painted
    // again.
    mRefreshExample();
}

// Returns true only when the received set was changed. With nothing received, or a copy that still
// compares equal, it does nothing and returns false.
bool TqEditOneColorSetDialog::mUpdateReceivedColorSetAsNecessary() {
    if (!FpWorkingSet || !FpReceivedColorSet || FpWorkingSet->mIsTheSameAsAnother(FpReceivedColorSet))
        return false;
    // Assigns into the existing object instead of replacing it, so pointers held elsewhere to the
    // received set stay valid.
    FpReceivedColorSet->mAssignFromAnother(FpWorkingSet.get());
    return true;
}

// The chooser works on a local copy that starts at the current color. If it returns false, neither
// the field nor the working copy is touched.
void TqEditOneColorSetDialog::qEditPrimaryTextColorAction() {
    TColor color = FpPrimaryColor;
    if (ChooseColor(color)) set_pPrimaryColor(color);
}

void TqEditOneColorSetDialog::qEditSecondaryTextColorAction() {
    TColor color = FpSecondaryColor;
    if (ChooseColor(color)) set_pSecondaryColor(color);
}

// Asks the working copy for its resulting colors and styles instead of using the Fp fields,
// because a color left on "default" comes from the fallback set and not from the field.
void TqEditOneColorSetDialog::mRefreshExample() {
    if (!FpWorkingSet) return;
    PaintLabel(qPrimaryTextExampleLabel, FpWorkingSet->mNodeColor1st(), FpWorkingSet->mNodeStyle1st());
    PaintLabel(qSecondaryTextExampleLabel, FpWorkingSet->mNodeColor2nd(), FpWorkingSet->mNodeStyle2nd());
}

} // namespace quill
