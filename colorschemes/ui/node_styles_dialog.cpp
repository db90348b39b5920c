/*
 * Lets the user choose text colours and font styles for an outline node and its descendants,
 * separately for the text before and after the first pipe. The constructor builds both portions,
 * sizes the form, connects the controls and then shows the stored values. Clicks and ticks go
 * through mSetValue with the portion and a member of TPortionColorsStyles, so one set of handlers
 * serves both portions. In the other direction mRefreshDisplay derives radio buttons, check boxes
 * and visibility from FpPortions, while mPaintSamples colours the sample labels.
 */
#include "colorschemes/ui/node_styles_dialog.h"

#include "colorschemes/color_scheme_texts.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace quill {

namespace {

using V = TPortionColorsStyles;

// A panel under a blue heading, with "default" and "custom" radio buttons.
QWidget* ChoicePanel(const char* yHeading, QRadioButton*& wDefault, QRadioButton*& wCustom, QVBoxLayout*& wLayout) {
    // The panel starts without a parent and gets one when the caller adds it to a layout. Radio
    // buttons exclude each other among siblings, so a panel per choice keeps the four choices of a
    // portion independent. The layout goes back through wLayout for the caller to append further
    // controls.
    auto* panel = new QWidget;
    wLayout = new QVBoxLayout(panel);
    auto* heading = new QLabel(QString::fromLatin1(yHeading), panel);
    PaintLabel(heading, clBlue);
    wDefault = new QRadioButton(QStringLiteral("default"), panel);
    wCustom = new QRadioButton(QStringLiteral("custom"), panel);
    wDefault->setChecked(true);
    wLayout->addWidget(heading);
    wLayout->addWidget(wDefault);
    wLayout->addWidget(wCustom);
    return panel;
}

// A control that "custom" or "use for descendants" shows and hides keeps its room while
// hidden, so the boxes around it never move.
void KeepRoomWhenHidden(std::initializer_list<QWidget*> yWidgets) {
    for (QWidget* w : yWidgets) {
        // sizePolicy() returns a copy, so the changed policy has to be set again; its other
        // settings are kept.
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }
}

// Checking one button makes Qt uncheck its sibling. setChecked emits toggled but not clicked, so
// the handlers of mBindPortion, which listen to clicked, do not run when the display is refreshed.
void Choose(QRadioButton* yDefault, QRadioButton* yCustom, bool yCustomChosen) {
    (yCustomChosen ? yCustom : yDefault)->setChecked(true);
}

} // namespace

TqVRNColorStylesDialog::TqVRNColorStylesDialog()
    : TqDialogForm(QString::fromLatin1(texts::kProductName) +
                     QStringLiteral(":  Outline Node Colors and Styles Dialog")) {
    auto* layout = new QVBoxLayout(Dialog());
    mBuildPortion(ntp1st, QStringLiteral(" Primary Colors and Styles: before the first pipe \"|\""));
    mBuildPortion(ntp2nd, QStringLiteral("Secondary Colors and Styles:  after the first pipe \"|\""));
    auto* portions = new QHBoxLayout;
    portions->addWidget(qPortions[ntp1st].fPortionGroupBox);
    portions->addWidget(qPortions[ntp2nd].fPortionGroupBox);
    layout->addLayout(portions, 1);
    qColorsAndStylesOKButton = new QPushButton(QStringLiteral("OK"), Dialog());
    qColorsAndStylesOKButton->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(qColorsAndStylesOKButton);
    buttons->addStretch();
    layout->addLayout(buttons);
    mAddStatusBar(layout);
    set_BorderStyle(vcl::TFormBorderStyle::bsDialog);
    // Measured after both portions, the OK button and the status bar are in the layout, and before
    // mRefreshDisplay hides controls.
    mSetSize();
    ConnectSafely(qColorsAndStylesOKButton, &QPushButton::clicked, Dialog(), [this](bool) { set_ModalResult(vcl::mrOk); });
    mBindPortion(ntp1st);
    mBindPortion(ntp2nd);
    mRefreshDisplay();
    mPaintSamples(ntp1st);
    mPaintSamples(ntp2nd);
}

void TqVRNColorStylesDialog::mBuildPortion(TNodeTextPortion yPortion, const QString& yCaption) {
    TPortionControls& c = qPortions[yPortion];
    c.fPortionGroupBox = new QGroupBox(yCaption, Dialog());
    // Colour and styles side by side: the dialog stays low enough for small screens.
    auto* column = new QHBoxLayout(c.fPortionGroupBox);
    // Each ChoicePanel call points this at the new panel's layout, so controls added next belong
    // to the panel built last. Moving an addWidget across such a call would put the control into
    // another panel.
    QVBoxLayout* inner = nullptr;

    c.fColorGroupBox = new QGroupBox(QStringLiteral("Color"), c.fPortionGroupBox);
    auto* colors = new QVBoxLayout(c.fColorGroupBox);
    c.fNodeColorPanel = ChoicePanel("for Selected Node", c.fNodeColorDefault, c.fNodeColorCustom, inner);
    c.fUseNodeColorForDescendantsCheckBox = new QCheckBox(QStringLiteral("use for descendants"));
    c.fNodeColorButton = new QPushButton(QStringLiteral("Select Color"));
    c.fSelectedColorLabel = new QLabel(QStringLiteral("Selected Node Text Color "));
    // The casts give the braced list one element type; three different pointer types would not
    // compile here.
    for (QWidget* w : {static_cast<QWidget*>(c.fUseNodeColorForDescendantsCheckBox),
                       static_cast<QWidget*>(c.fNodeColorButton), static_cast<QWidget*>(c.fSelectedColorLabel)})
        inner->addWidget(w);
    c.fDescColorPanel = ChoicePanel("for Descendant Nodes", c.fDescColorDefault, c.fDescColorCustom, inner);
    c.fDescColorButton = new QPushButton(QStringLiteral("Select Color"));
    c.fDescendantsColorLabel = new QLabel(QStringLiteral("Descendant Nodes Text Color "));
    inner->addWidget(c.fDescColorButton);
    inner->addWidget(c.fDescendantsColorLabel);
    inner->addStretch();
    colors->addWidget(c.fNodeColorPanel);
    // The stretch factor gives spare height to the descendants' panel, so the node's panel above
    // it stays compact.
    colors->addWidget(c.fDescColorPanel, 1);

    c.fStyleGroupBox = new QGroupBox(QStringLiteral("Styles"), c.fPortionGroupBox);
    auto* styles = new QVBoxLayout(c.fStyleGroupBox);
    c.fNodeStylePanel = ChoicePanel("for Selected Node", c.fNodeStyleDefault, c.fNodeStyleCustom, inner);
    c.fUseNodeStyleForDescendantsCheckBox = new QCheckBox(QStringLiteral("use for descendants"));
    c.fNodeStyleCheckListBox = new TStyleCheckList;
    inner->addWidget(c.fUseNodeStyleForDescendantsCheckBox);
    inner->addWidget(c.fNodeStyleCheckListBox);
    c.fDescStylePanel = ChoicePanel("for Descendant Nodes", c.fDescStyleDefault, c.fDescStyleCustom, inner);
    c.fDescStyleCheckListBox = new TStyleCheckList;
    inner->addWidget(c.fDescStyleCheckListBox);
    inner->addStretch();
    styles->addWidget(c.fNodeStylePanel);
    styles->addWidget(c.fDescStylePanel, 1);

    // Covers each control that mRefreshDisplay shows or hides; one added there belongs in this
    // list too, or the boxes will shift when it disappears.
    KeepRoomWhenHidden({c.fUseNodeColorForDescendantsCheckBox, c.fNodeColorButton, c.fSelectedColorLabel,
                        c.fDescColorPanel, c.fDescColorButton, c.fDescendantsColorLabel,
                        c.fUseNodeStyleForDescendantsCheckBox, c.fNodeStyleCheckListBox, c.fDescStylePanel,
                        c.fDescStyleCheckListBox});
    column->addWidget(c.fColorGroupBox);
    column->addWidget(c.fStyleGroupBox);
}

void TqVRNColorStylesDialog::mBindPortion(TNodeTextPortion yPortion) {
    TPortionControls& c = qPortions[yPortion];
    // The member pointer travels as the type of an integral_constant, because a function parameter
    // cannot be used as a template argument, while TMember::value can. The value sent is fixed per
    // button and the signal's own argument is ignored: a click on "default" sends false, one on
    // "custom" sends true.
    const auto flag = [this, yPortion](QAbstractButton* yButton, auto yMember, bool yValue) {
        using TMember = decltype(yMember);
        ConnectSafely(yButton, &QAbstractButton::clicked, Dialog(), [this, yPortion, yValue](bool) {
            mSetValue<TMember::value>(yPortion, yValue);
        });
    };
    using std::integral_constant;
    flag(c.fNodeColorDefault, integral_constant<bool V::*, &V::fUseCustomNodeColor>{}, false);
    flag(c.fNodeColorCustom, integral_constant<bool V::*, &V::fUseCustomNodeColor>{}, true);
    flag(c.fDescColorDefault, integral_constant<bool V::*, &V::fUseCustomDescColor>{}, false);
    flag(c.fDescColorCustom, integral_constant<bool V::*, &V::fUseCustomDescColor>{}, true);
    flag(c.fNodeStyleDefault, integral_constant<bool V::*, &V::fUseCustomNodeStyle>{}, false);
    flag(c.fNodeStyleCustom, integral_constant<bool V::*, &V::fUseCustomNodeStyle>{}, true);
    flag(c.fDescStyleDefault, integral_constant<bool V::*, &V::fUseCustomDescStyle>{}, false);
    flag(c.fDescStyleCustom, integral_constant<bool V::*, &V::fUseCustomDescStyle>{}, true);
    // A check box, unlike the radio buttons, passes on its new state, so one connection covers
    // both ticking and clearing.
    ConnectSafely(c.fUseNodeColorForDescendantsCheckBox, &QCheckBox::clicked, Dialog(),
                  [this, yPortion](bool y) { mSetValue<&V::fUseNodeColorForDesc>(yPortion, y); });
    ConnectSafely(c.fUseNodeStyleForDescendantsCheckBox, &QCheckBox::clicked, Dialog(),
                  [this, yPortion](bool y) { mSetValue<&V::fUseNodeStyleForDesc>(yPortion, y); });
    ConnectSafely(c.fNodeColorButton, &QPushButton::clicked, Dialog(),
                  [this, yPortion](bool) { mSelectColor(yPortion, &V::fNodeColor, true); });
    ConnectSafely(c.fDescColorButton, &QPushButton::clicked, Dialog(),
                  [this, yPortion](bool) { mSelectColor(yPortion, &V::fDescColor, false); });
    // itemChanged also fires when code changes a tick, not just on a user's click. The whole set
    // is rebuilt from the list whichever item changed: with Bold ticked, ticking Italic sends bold
    // and italic together.
    ConnectSafely(c.fNodeStyleCheckListBox, &QListWidget::itemChanged, Dialog(), [this, yPortion](QListWidgetItem*) {
        mSetValue<&V::fNodeStyle>(yPortion,
                                  TKQCheckListMethods::mBuildFontStyles(qPortions[yPortion].fNodeStyleCheckListBox));
    });
    ConnectSafely(c.fDescStyleCheckListBox, &QListWidget::itemChanged, Dialog(), [this, yPortion](QListWidgetItem*) {
        mSetValue<&V::fDescStyle>(yPortion,
                                  TKQCheckListMethods::mBuildFontStyles(qPortions[yPortion].fDescStyleCheckListBox));
    });
}

// yMember selects the colour the dialog starts from and yNode the one that is stored, so the two
// must agree: true goes with fNodeColor, false with fDescColor. The choice is made on a local
// copy, so Cancel leaves the portion unchanged.
void TqVRNColorStylesDialog::mSelectColor(TNodeTextPortion yPortion, TColor V::*yMember, bool yNode) {
    TColor color = FpPortions[yPortion].*yMember;
    if (!ChooseColor(color)) return;
    if (yNode) mSetValue<&V::fNodeColor>(yPortion, color);
    else mSetValue<&V::fDescColor>(yPortion, color);
}

// Reads the stored colours whether or not custom colours are in use, so a hidden label already has
// its colour when it is shown.
void TqVRNColorStylesDialog::mPaintSamples(TNodeTextPortion yPortion) {
    PaintLabel(qPortions[yPortion].fSelectedColorLabel, FpPortions[yPortion].fNodeColor);
    PaintLabel(qPortions[yPortion].fDescendantsColorLabel, FpPortions[yPortion].fDescColor);
}

// Brings both portions into line with FpPortions, whichever of them changed. The ticks of the
// style lists and the sample colours are not set here.
void TqVRNColorStylesDialog::mRefreshDisplay() {
    for (const TNodeTextPortion portion : {ntp1st, ntp2nd}) {
        const TPortionControls& c = qPortions[portion];
        const V& v = FpPortions[portion];
        Choose(c.fNodeColorDefault, c.fNodeColorCustom, v.fUseCustomNodeColor);
        Choose(c.fDescColorDefault, c.fDescColorCustom, v.fUseCustomDescColor);
        c.fUseNodeColorForDescendantsCheckBox->setChecked(v.fUseNodeColorForDesc);
        c.fUseNodeColorForDescendantsCheckBox->setVisible(v.fUseCustomNodeColor);
        c.fNodeColorButton->setVisible(v.fUseCustomNodeColor);
        c.fSelectedColorLabel->setVisible(v.fUseCustomNodeColor);
        c.fDescColorButton->setVisible(v.fUseCustomDescColor);
        c.fDescendantsColorLabel->setVisible(v.fUseCustomDescColor);
        // The descendants' own choice disappears only when the node has a custom colour and passes
        // it on. With fUseCustomNodeColor false and fUseNodeColorForDesc true the result is
        // !(false && true), so the panel stays visible although the flag, whose check box is
        // hidden then, is still set.
        c.fDescColorPanel->setVisible(!(v.fUseCustomNodeColor && v.fUseNodeColorForDesc));

        // Styles follow the same rules as colours but from their own flags, so one descendants'
        // panel can be hidden while the other is shown.
        Choose(c.fNodeStyleDefault, c.fNodeStyleCustom, v.fUseCustomNodeStyle);
        Choose(c.fDescStyleDefault, c.fDescStyleCustom, v.fUseCustomDescStyle);
        c.fUseNodeStyleForDescendantsCheckBox->setChecked(v.fUseNodeStyleForDesc);
        c.fUseNodeStyleForDescendantsCheckBox->setVisible(v.fUseCustomNodeStyle);
        c.fNodeStyleCheckListBox->setVisible(v.fUseCustomNodeStyle);
        // This list lies inside the descendants' panel: while the panel is hidden the list is not
        // seen either, and it comes back with the panel according to the flag set here.
        c.fDescStyleCheckListBox->setVisible(v.fUseCustomDescStyle);
        c.fDescStylePanel->setVisible(!(v.fUseCustomNodeStyle && v.fUseNodeStyleForDesc));
    }
}

} // namespace quill
