/*
 * Wraps Qt's dialog widgets as controls: each constructor makes the Qt widget, hands it to
 * TWinControl and keeps a typed pointer to it, and values such as captions, check marks and slider
 * positions are read straight from that widget. User input comes back through Qt signals, which
 * fire the control's events. A button also follows a TAction as its client, and a radio group
 * builds its rows from TRadioButton children whose clicks it passes on as its own.
 */
#include "platform/vcl/dialog_controls.h"

#include "platform/vcl/focus_frame.h"
#include "platform/vcl/forms.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QLabel>
#include <QSlider>
#include <QStatusBar>

namespace quill::vcl {

namespace {
// Starts with the control itself and climbs the parents; null when no form holds it.
TForm* FormOf(TControl* yControl) {
    for (TControl* c = yControl; c; c = c->Parent())
        if (auto* f = dynamic_cast<TForm*>(c)) return f;
    return nullptr;
}
} // namespace

// ---- TButton

TButton::TButton() : TWinControl(new QPushButton), FButton(static_cast<QPushButton*>(Widget())) {
    DrawFocusFrame(FButton);
    mConnect(FButton, &QPushButton::clicked, [this] { CallSafely([this] { mClicked(); }); });
}

// Takes the button off the action's client list, so that the action does not call a button that is
// gone.
TButton::~TButton() { set_Action(nullptr); }

QString TButton::Caption() const { return FButton->text(); }
void TButton::set_Caption(const QString& yCaption) { FButton->setText(yCaption); }
bool TButton::Default() const { return FButton->isDefault(); }
void TButton::set_Default(bool yDefault) { FButton->setDefault(yDefault); }

void TButton::set_Action(TAction* yAction) {
    if (yAction == FAction) return;
    if (FAction) FAction->mRemoveClient(this);
    FAction = yAction;
    if (!FAction) return;
    FAction->mAddClient(this);
    // Taking the present caption as the action's makes the comparison in mActionChanged succeed,
    // so a newly set action replaces whatever the button showed.
    FActionCaption = Caption();
    mActionChanged();
}

// With "Save" taken last and still shown, an action renamed "Save all" renames the button; a
// button since given "Keep" stays "Keep".
void TButton::mActionChanged() {
    // A caption set on the button itself since the last change is its own and stays.
    if (Caption() == FActionCaption) set_Caption(FAction->Caption());
    FActionCaption = FAction->Caption();
    if (!FAction->Hint().isEmpty()) set_Hint(FAction->Hint());
    set_Enabled(FAction->Enabled());
    set_Visible(FAction->Visible());
}

// The action is going, so the pointer is just dropped: a later set_Action must not call
// mRemoveClient on it.
void TButton::mActionFreed() { FAction = nullptr; }

void TButton::Click() {
    if (Enabled()) FButton->click();
}

void TButton::mClicked() {
    // OnClick is the fallback, fired when there is no action or its Execute returns false. The
    // modal result comes last, so a handler can still change FModalResult for this click.
    if (!FAction || !FAction->Execute()) Fire(OnClick(), this);
    if (FModalResult == mrNone) return;
    if (TForm* form = FormOf(this)) form->set_ModalResult(FModalResult);
}

// ---- TRadioButton

TRadioButton::TRadioButton()
    : TWinControl(new QRadioButton), FButton(static_cast<QRadioButton*>(Widget())) {
    DrawFocusFrame(FButton);
    // Qt emits clicked for the user's clicks but not for setChecked, which keeps set_Checked
    // silent.
    mConnect(FButton, &QRadioButton::clicked, [this] { Fire(OnClick(), this); });
}

QString TRadioButton::Caption() const { return FButton->text(); }
void TRadioButton::set_Caption(const QString& yCaption) { FButton->setText(yCaption); }
bool TRadioButton::Checked() const { return FButton->isChecked(); }
void TRadioButton::set_Checked(bool yChecked) { FButton->setChecked(yChecked); }

// ---- TGroupBox

TGroupBox::TGroupBox() : TWinControl(new QGroupBox), FBox(static_cast<QGroupBox*>(Widget())) {}

QString TGroupBox::Caption() const { return FBox->title(); }
void TGroupBox::set_Caption(const QString& yCaption) { FBox->setTitle(yCaption); }

// ---- TRadioGroup

void TRadioGroup::mSetItems(const QStringList& yItems) {
    constexpr int kRow = 20, kTop = 18;
    for (const QString& text : yItems) {
        auto* button = Create<TRadioButton>(this);
        button->set_Parent(this);
        button->set_Caption(text);
        button->SetBounds(8, kTop + kRow * Count(), std::max(40, Width() - 16), kRow);
        button->set_OnClick(Method<&TRadioGroup::mButtonClick>(this));
        FButtons.push_back(button);
    }
}

int TRadioGroup::ItemIndex() const {
    for (int i = 0; i < Count(); ++i)
        if (FButtons[size_t(i)]->Checked()) return i;
    return -1;
}

void TRadioGroup::set_ItemIndex(int yIndex) {
    for (int i = 0; i < Count(); ++i) {
        QRadioButton* b = FButtons[size_t(i)]->Button();
        // An exclusive Qt button refuses to be unchecked while it is the checked one, so exclusion
        // is lifted for the write. With -1, or an index past the end, no button stays checked.
        b->setAutoExclusive(false);
        b->setChecked(i == yIndex);
        b->setAutoExclusive(true);
    }
}

// Handlers get the group as sender, not the button that was clicked; ItemIndex tells which one it
// was.
void TRadioGroup::mButtonClick(TObject* Sender) { Fire(OnClick(), this); }

// ---- TStatusBar

TStatusBar::TStatusBar() : TWinControl(new QStatusBar), FBar(static_cast<QStatusBar*>(Widget())) {
    FBar->setSizeGripEnabled(false);
    SetBounds(0, 0, 100, std::max(19, FBar->sizeHint().height()));
    set_Align(alBottom);
}

void TStatusBar::set_SimpleText(const QString& yText) {
    FSimpleText = yText;
    if (yText.isEmpty())
        FBar->clearMessage();
    else
        FBar->showMessage(yText);
}

void TStatusBar::mAddPanel(int yWidth) {
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setFrameShape(QFrame::StyledPanel);
    label->setFrameShadow(QFrame::Sunken);
    // A positive width is fixed with stretch 0; otherwise the label gets stretch 1 and shares the
    // remaining room.
    if (yWidth > 0) label->setFixedWidth(yWidth);
    FBar->addWidget(label, yWidth > 0 ? 0 : 1);
    FPanels.push_back(label);
    // Tall enough for the panels' text and frames.
    if (Height() < FBar->minimumSizeHint().height()) set_Height(FBar->minimumSizeHint().height());
}

// An index out of range reads as an empty text, and set_PanelText ignores it.
QString TStatusBar::PanelText(int yIndex) const {
    return yIndex >= 0 && yIndex < PanelCount() ? FPanels[size_t(yIndex)]->text() : QString();
}

void TStatusBar::set_PanelText(int yIndex, const QString& yText) {
    if (yIndex >= 0 && yIndex < PanelCount()) FPanels[size_t(yIndex)]->setText(yText);
}

// ---- TTrackBar

TTrackBar::TTrackBar() : TWinControl(new QSlider(Qt::Horizontal)), FSlider(static_cast<QSlider*>(Widget())) {
    FSlider->setSingleStep(1);
    FSlider->setPageStep(1);
    FSlider->setFocusPolicy(Qt::StrongFocus);
    FSlider->setTickPosition(QSlider::TicksBelow);
    FSlider->setTickInterval(1);
    mConnect(FSlider, &QSlider::valueChanged, [this] {
        // Qt emits valueChanged for the program's writes too; a nonzero FWriting marks those and
        // holds OnChange back.
        if (FWriting == 0) Fire(FOnChange, this);
    });
}

int TTrackBar::Min() const { return FSlider->minimum(); }
int TTrackBar::Max() const { return FSlider->maximum(); }
int TTrackBar::Position() const { return FSlider->value(); }
int TTrackBar::PageSize() const { return FSlider->pageStep(); }
void TTrackBar::set_PageSize(int yPageSize) { FSlider->setPageStep(yPageSize); }

void TTrackBar::set_Frequency(int yFrequency) {
    FSlider->setTickPosition(yFrequency > 0 ? QSlider::TicksBelow : QSlider::NoTicks);
    FSlider->setTickInterval(yFrequency);
}

void TTrackBar::set_Min(int yMin) {
    // Moving a limit can push the slider's value along with it, so limits go through mWrite as
    // well: with the position at 2, a new minimum of 5 moves it to 5 without an OnChange.
    mWrite([&] { FSlider->setMinimum(yMin); });
}

void TTrackBar::set_Max(int yMax) {
    mWrite([&] { FSlider->setMaximum(yMax); });
}

void TTrackBar::set_Position(int yPosition) {
    mWrite([&] { FSlider->setValue(yPosition); });
}

} // namespace quill::vcl
