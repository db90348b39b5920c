/*
 * Edits one saved search at a time in a modal dialog and manages the list of named searches.
 * set_pOneSearch copies a search into the controls; nothing flows back until OK or Save Search As
 * calls mSaveToActiveSearch, whereas renaming, deleting and marking change the list at once. The
 * rows of the name box mirror the search list index for index, and every insertion or removal must
 * be made in both. Entries 0 and 1 keep their places, and named searches follow from index 2, the
 * last one used or saved in front. The owner sets the list and the cursor text before it selects a
 * search.
 */
#include "search/ui/find_dialog.h"

#include "platform/core/format.h"
#include "platform/core/trim.h"
#include "platform/vcl/clipboard.h"
#include "platform/vcl/main_form.h"
#include "platform/vcl/status_hints.h"
#include "search/search_texts.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFontDatabase>
#include <QKeyEvent>

namespace quill {

using namespace texts::search;

namespace {


// Changes a copy of the control's font, so its family and size stay. An unchanged weight returns
// early, which spares a font update each time mUpdateTheControls runs.
void Emphasize(vcl::TControl* yControl, bool yBold) {
    QFont font = yControl->Font();
    if (font.bold() == yBold) return;
    font.setBold(yBold);
    yControl->set_Font(font);
}

// The position is relative to yParent, so controls inside a group box count from that box and not
// from the form.
template <class T> T* Place(vcl::TWinControl* yParent, const char* yName, int yLeft, int yTop, int yWidth, int yHeight) {
    auto* control = vcl::Create<T>(yParent);
    control->set_Parent(yParent);
    control->set_Name(Text(yName));
    control->SetBounds(yLeft, yTop, yWidth, yHeight);
    return control;
}

// A button at least as wide as its caption needs in the font it shows.
int FitWidth(vcl::TButton* yButton, int yWidth) { return std::max(yWidth, yButton->Widget()->sizeHint().width()); }

// Packs the pointer for rows that are inserted through Qt's own combo box.
// qSearchNameComboBoxChange reads it back as the row's search.
QVariant ItemData(TgSavedSearches::TOneSearch* ySearch) { return QVariant::fromValue<quintptr>(quintptr(ySearch)); }

} // namespace

// Shift+Ctrl+1 to 9 run the quick-mark actions while the dialog is open.
class TqKNodeFindForm::TKeyPreview : public QObject {
public:
    // The filter sits on the application because the key goes to whichever control has the focus.
    // It must be removed before the form goes, as it keeps a bare pointer to it.
    explicit TKeyPreview(TqKNodeFindForm* yForm) : FForm(yForm) { qApp->installEventFilter(this); }
    ~TKeyPreview() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* yWatched, QEvent* yEvent) override {
        const QEvent::Type type = yEvent->type();
        // Qt first asks with ShortcutOverride whether a widget wants the key for itself. Accepting
        // that makes the key arrive as an ordinary KeyPress, and the action runs just then.
        // Shift+Ctrl+3 thus passes here twice but toggles mark 3 once.
        if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) return false;
        auto* widget = qobject_cast<QWidget*>(yWatched);
        // Keys meant for other windows, such as a message box opened from the dialog, pass through
        // untouched.
        if (!widget || widget->window() != FForm->Dialog()) return false;
        const vcl::TShortCut shortCut = vcl::TMainForm::mShortCutOfKey(static_cast<QKeyEvent*>(yEvent));
        if (shortCut.isEmpty()) return false;
        for (vcl::TAction* action : FForm->qShortcutActions) {
            if (action->ShortCut() != shortCut) continue;
            yEvent->accept();
            if (type == QEvent::KeyPress) vcl::CallSafely([&] { action->Execute(); });
            return true;
        }
        return false;
    }

private:
    TqKNodeFindForm* FForm;
};

TqKNodeFindForm::TqKNodeFindForm() {
    set_Name(QStringLiteral("qKNodeFindForm"));
    set_Caption(Text(kFindCaption));
    set_BorderStyle(vcl::TFormBorderStyle::bsDialog);
    set_CloseOnEscape(true);
    SetBounds(0, 0, 640, 458);
    // The controls come first: the hints need the status bar, and set_pOneSearch(nullptr) at the
    // end writes into nearly every control.
    mBuildControls();
    set_OnShow(Method<&TqKNodeFindForm::FormShow>(this));
    set_OnCloseQuery(Method<&TqKNodeFindForm::FormCloseQuery>(this));
    FHints = std::make_unique<vcl::TStatusBarHints>(this, qFindDialogBoxStatusBar);
    FKeyPreview = std::make_unique<TKeyPreview>(this);
    set_pOneSearch(nullptr);
}

TqKNodeFindForm::~TqKNodeFindForm() {
    // Both helpers were given this form, so they are released while it and its controls still
    // exist.
    FKeyPreview.reset();
    FHints.reset();
}

void TqKNodeFindForm::mBuildControls() {
    const auto label = [&](vcl::TWinControl* yParent, const char* yCaption, int yLeft, int yTop) {
        auto* l = vcl::Create<vcl::TLabel>(yParent);
        l->set_Parent(yParent);
        l->set_Caption(Text(yCaption));
        l->SetBounds(yLeft, yTop, 120, 16);
        return l;
    };
    const auto check = [&](vcl::TWinControl* yParent, const char* yName, const char* yCaption, int yLeft, int yTop) {
        auto* box = Place<vcl::TCheckBox>(yParent, yName, yLeft, yTop, 170, 20);
        box->set_Caption(Text(yCaption));
        return box;
    };
    const auto group = [&](const char* yName, const char* yCaption, QStringList yItems, int yLeft, int yTop, int yWidth) {
        // The height follows the number of choices: 26 plus 20 for each, so two choices take 66
        // and four take 106.
        auto* g = Place<vcl::TRadioGroup>(this, yName, yLeft, yTop, yWidth, 26 + 20 * int(yItems.size()));
        g->set_Caption(Text(yCaption));
        g->mSetItems(yItems);
        g->set_OnClick(Method<&TqKNodeFindForm::qUpdateTheControlsClick>(this));
        return g;
    };
    label(this, "Text to Find:", 10, 12);
    qSearchTextComboBox = Place<vcl::TComboBox>(this, "qSearchTextComboBox", 110, 8, 380, 24);
    qSearchTextComboBox->set_DropDownCount(20);
    // Each edit of the text runs mUpdateTheControls, which enables Begin Search as soon as there
    // is something to find.
    qSearchTextComboBox->set_OnChange(Method<&TqKNodeFindForm::qUpdateTheControlsClick>(this));
    label(this, "Active Search: ", 10, 40);
    qActiveSearchValueLabel = Place<vcl::TLabel>(this, "qActiveSearchValueLabel", 110, 40, 340, 16);
    qActiveSearchValueLabel->set_AutoSize(false); // room for the name in bold

    qMatchWholeWordCheckBox = check(this, "qMatchWholeWordCheckBox", "Match Whole Word", 10, 66);
    qMatchCaseCheckBox = check(this, "qMatchCaseCheckBox", "Match Case", 10, 88);
    qWrapAroundInSearchCheckBox = check(this, "qWrapAroundInSearchCheckBox", "Wrap Around", 10, 110);
    qSearchDirectionRadioGroup = group("qSearchDirectionRadioGroup", "Search Direction", {"Up", "Down"}, 190, 66, 144);
    qSearchModeRadioGroup =
        group("qSearchModeRadioGroup", "Search Mode", {"Normal", "Regular Expressions"}, 340, 66, 180);
    qSearchScopeRadioGroup = group("qSearchScopeRadioGroup", "Search Scope",
                                   {"Only the Current Field", "Only the Current Node", "Only the Current Outline",
                                    "All Open Outlines"},
                                   10, 140, 212);
    qNodeRangeRadioGroup =
        group("qNodeRangeRadioGroup", "Nodes to Search", {"All Nodes", "Only Visible Nodes"}, 228, 140, 166);
    qFieldRangeRadioGroup =
        group("qFieldRangeRadioGroup", "Fields to Search", {"All Fields", "Only the Selected Fields"}, 402, 140, 228);
    // The selected fields in two columns below their choice, the named searches right below
    // them: no empty band while they are hidden.
    qSelectedFieldsGroupBox = Place<vcl::TGroupBox>(this, "qSelectedFieldsGroupBox", 402, 212, 228, 84);
    qSelectedFieldsGroupBox->set_Caption(QStringLiteral("Selected Fields"));
    qNodeTitleCheckBox = check(qSelectedFieldsGroupBox, "qNodeTitleCheckBox", "Node Title", 6, 18);
    qKeyWordsCheckBox = check(qSelectedFieldsGroupBox, "qKeyWordsCheckBox", "Key Words", 6, 38);
    qNotesCheckBox = check(qSelectedFieldsGroupBox, "qNotesCheckBox", "Notes", 6, 58);
    qReferenceCheckBox = check(qSelectedFieldsGroupBox, "qReferenceCheckBox", "External Reference", 92, 18);
    qSummaryCheckBox = check(qSelectedFieldsGroupBox, "qSummaryCheckBox", "Summary", 92, 38);
    // The default width of 170 would make the two columns overlap. The left one now ends at 6 + 84
    // = 90, before the right one starts at 92, and that ends at 226 inside the 228 wide box.
    for (vcl::TCheckBox* box : {qNodeTitleCheckBox, qKeyWordsCheckBox, qNotesCheckBox}) box->set_Width(84);
    for (vcl::TCheckBox* box : {qReferenceCheckBox, qSummaryCheckBox}) box->set_Width(134);
    // All five boxes share one handler, which keeps at least one of them checked.
    for (vcl::TCheckBox* box : mFieldBoxes()) box->set_OnClick(Method<&TqKNodeFindForm::qKeyWordsCheckBoxClick>(this));

    qFindBoxOKButton = Place<vcl::TButton>(this, "qFindBoxOKButton", 510, 8, 110, 26);
    qFindBoxOKButton->set_Caption(QStringLiteral("Begin Search"));
    // The width can be measured once the caption is set. The right edge stays at 630: a hint of
    // 140 puts the button at 490, the minimum of 120 at 510.
    qFindBoxOKButton->SetBounds(630 - FitWidth(qFindBoxOKButton, 120), 8, FitWidth(qFindBoxOKButton, 120), 26);
    qFindBoxOKButton->set_Default(true);
    // Closing with mrOk is what makes FormCloseQuery save the controls into the search.
    qFindBoxOKButton->set_ModalResult(vcl::mrOk);

    qActionList = vcl::Create<vcl::TActionList>(this);
    const auto action = [&](const char* yName, const char* yCaption, vcl::TNotifyEvent yExecute) {
        auto* a = vcl::Create<vcl::TAction>(qActionList);
        a->set_Name(Text(yName));
        a->set_Caption(Text(yCaption));
        a->set_OnExecute(yExecute);
        return a;
    };
    // The name list, then its three actions, then the quick marks, one row each.
    auto* named = Place<vcl::TGroupBox>(this, "qNamedSearchesGroupBox", 10, 302, 620, 116);
    named->set_Caption(QStringLiteral("Named Searches"));
    vcl::TLabel* nameLabel = label(named, "Search Name:", 8, 26);
    // The label has to take its real width before nameLeft is computed from it. At a width of 80
    // the combo box starts at 96 and is 504 wide; its right edge is 600 whatever the font.
    nameLabel->set_AutoSize(true);
    const int nameLeft = nameLabel->Left() + nameLabel->Width() + 8;
    qSearchNameComboBox = Place<vcl::TComboBox>(named, "qSearchNameComboBox", nameLeft, 22, 600 - nameLeft, 24);
    qSearchNameComboBox->set_Style(vcl::csDropDownList);
    // In a fixed-width font a mark such as "3:" and the two-blank filler take the same room, so
    // the names line up.
    qSearchNameComboBox->set_Font(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    qSearchNameComboBox->set_OnChange(Method<&TqKNodeFindForm::qSearchNameComboBoxChange>(this));
    qSaveSearchAsAction = action("qSaveSearchAsAction", "Save Search As ...",
                                 Method<&TqKNodeFindForm::qSaveSearchAsActionExecute>(this));
    qRenameSearchAction = action("qRenameSearchAction", "Rename As ...",
                                 Method<&TqKNodeFindForm::qRenameSearchActionExecute>(this));
    qDeleteSearchAction = action("qDeleteSearchAction", "Delete Search",
                                 Method<&TqKNodeFindForm::qDeleteSearchActionExecute>(this));
    // Each button starts 6 behind the previous one, whose width may have grown to fit its caption.
    int left = 8;
    for (auto [a, name] : {std::pair{qSaveSearchAsAction, "qSaveSearchAsButton"},
                           std::pair{qRenameSearchAction, "qRenameSearchAsButton"},
                           std::pair{qDeleteSearchAction, "qDeleteSearchButton"}}) {
        auto* button = Place<vcl::TButton>(named, name, left, 52, 120, 26);
        button->set_Action(a);
        button->SetBounds(left, 52, FitWidth(button, 120), 26);
        left += button->Width() + 6;
    }
    qQuickMarkLabel = label(named, "Mark as a Quick Search:  Shift+Ctrl+#", 8, 88);
    qQuickMarkLabel->set_AutoSize(true);
    // The mark is a template argument and must be known at compile time, so the handlers are made
    // as an array that the loop below can index at run time.
    const auto marks =
        Numbered<9>([this](auto n) { return Method<&TqKNodeFindForm::qShortcutActionExecute<n()>>(this); });
    for (int n = 1; n <= 9; ++n) {
        const QByteArray name = "qShortcut" + QByteArray::number(n) + "Action";
        vcl::TAction* a = action(name.constData(), QByteArray::number(n).constData(), marks[size_t(n - 1)]);
        // FormCreate's shortcuts.
        a->set_ShortCut(QKeySequence(QKeyCombination(Qt::ShiftModifier | Qt::ControlModifier, Qt::Key(Qt::Key_0 + n))));
        qShortcutActions[size_t(n - 1)] = a;
        const QByteArray button = "Button" + QByteArray::number(n);
        // The buttons stand 30 apart from 350 to 590, and the last ends at 618, within the 620
        // wide group.
        qShortcutButtons[size_t(n - 1)] = Place<vcl::TButton>(named, button.constData(), 320 + 30 * n, 84, 28, 24);
        qShortcutButtons[size_t(n - 1)]->set_Action(a);
    }
    qBuildReferenceSearchStringAction =
        action("qBuildReferenceSearchStringAction", "Build Reference Search",
               Method<&TqKNodeFindForm::qBuildReferenceSearchStringActionExecute>(this));
    qBuildReferenceSearchStringAction->set_Hint(Text(kBuildReferenceHint));
    qBuildReferenceSearchStringButton = Place<vcl::TButton>(this, "qBuildReferenceSearchStringButton", 505, 38, 125, 26);
    qBuildReferenceSearchStringButton->set_Action(qBuildReferenceSearchStringAction);
    // Measured after the action has been assigned, because the caption comes from the action.
    const int referenceWidth = FitWidth(qBuildReferenceSearchStringButton, 120);
    qBuildReferenceSearchStringButton->SetBounds(630 - referenceWidth, 38, referenceWidth, 26);
    qBuildReferenceSearchStringButton->set_ShowHint(true);
    qFindDialogBoxStatusBar = Place<vcl::TStatusBar>(this, "qFindDialogBoxStatusBar", 0, 428, 640, 22);
}

// Loading and saving turn position f into TFieldSelectionMember(f), so this order must follow that
// enum. It differs from the order on screen.
std::array<vcl::TCheckBox*, 5> TqKNodeFindForm::mFieldBoxes() const {
    return {qNodeTitleCheckBox, qSummaryCheckBox, qKeyWordsCheckBox, qReferenceCheckBox, qNotesCheckBox};
}

bool TqKNodeFindForm::mNoFieldIsSelected() const {
    for (vcl::TCheckBox* box : mFieldBoxes())
        if (box->Checked()) return false;
    return true;
}

// A search "Foo" with mark 3 becomes "3: Foo". Without a mark it gets three leading blanks with
// the filler and one without.
QString TqKNodeFindForm::mSearchComboBoxName(const TOneSearch* yOneSearch, bool yAddFiller) {
    const int mark = yOneSearch->pShortcutCode->pValue();
    const QString prefix = mark > 0 ? Format(QStringLiteral("%d:"), {mark}) : yAddFiller ? QStringLiteral("  ") : QString();
    return Format(QStringLiteral("%s %s"), {prefix, yOneSearch->pName->pValue()});
}

// Makes yOneSearch the current search and shows it. Nothing is saved from the search shown before.
// Null shows the defaults: all open outlines, all nodes and fields, downwards, wrapping around,
// normal mode.
void TqKNodeFindForm::set_pOneSearch(TOneSearch* yOneSearch) {
    FpOneSearch = yOneSearch;
    if (yOneSearch) {
        qSearchNameComboBox->set_ItemIndex(FpSearchList ? FpSearchList->IndexOf(yOneSearch) : -1);
        mLoadFromActiveSearch(yOneSearch);
    } else {
        qActiveSearchValueLabel->set_Caption(Text(kEmptySearch));
        qSearchNameComboBox->set_ItemIndex(-1);
        qSearchTextComboBox->Items().Clear();
        qSearchTextComboBox->set_Text(QString());
        qMatchWholeWordCheckBox->set_Checked(false);
        qMatchCaseCheckBox->set_Checked(false);
        qNodeRangeRadioGroup->set_ItemIndex(0);
        qSearchDirectionRadioGroup->set_ItemIndex(1);
        qSearchScopeRadioGroup->set_ItemIndex(3);
        qWrapAroundInSearchCheckBox->set_Checked(true);
        qFieldRangeRadioGroup->set_ItemIndex(0);
        qSearchModeRadioGroup->set_ItemIndex(0);
        // All fields checked keeps the rule that at least one is selected.
        for (vcl::TCheckBox* box : mFieldBoxes()) box->set_Checked(true);
    }
    // Comes last, since visibility, enabling and bold type are derived from the values just set.
    mUpdateTheControls();
}

void TqKNodeFindForm::mLoadFromActiveSearch(TOneSearch* ySearch) {
    if (!ySearch) return;
    qSearchTextComboBox->Items().Clear();
    QString first;
    // The text at the cursor is offered for entry 0 alone and goes in front of the history. Named
    // searches open with their own last text.
    if (FpSearchList && FpSearchList->IndexOf(ySearch) == 0 && !FpTextAtCursor.isEmpty()) {
        first = FpTextAtCursor;
        qSearchTextComboBox->Items().Add(first);
    }
    // Matches the most that mSaveToActiveSearch writes: the current text and up to 33 older ones.
    const int count = std::min(ySearch->pSearchHistory->Count(), 34);
    for (int i = 0; i < count; ++i) {
        const QString text = ySearch->pSearchHistory->GetpItem(i)->pSearchText->pValue();
        // A history entry equal to the cursor text is skipped, so that it does not appear twice.
        if (first.isEmpty() || text != first) qSearchTextComboBox->Items().Add(text);
    }
    if (qSearchTextComboBox->Items().Count() > 0) qSearchTextComboBox->set_ItemIndex(0);
    else qSearchTextComboBox->set_Text(QString());
    qMatchWholeWordCheckBox->set_Checked(ySearch->pWholeWord->pValue());
    qMatchCaseCheckBox->set_Checked(ySearch->pMatchCase->pValue());
    qWrapAroundInSearchCheckBox->set_Checked(ySearch->pWrapAround->pValue());
    qSearchDirectionRadioGroup->set_ItemIndex(ySearch->pSearchDirectionIsDown->pValue() ? 1 : 0);
    qSearchModeRadioGroup->set_ItemIndex(ySearch->pSearchModeIsRegularExpressions->pValue() ? 1 : 0);
    qNodeRangeRadioGroup->set_ItemIndex(ySearch->pNodeRangeIsOnlyVisible->pValue() ? 1 : 0);
    qFieldRangeRadioGroup->set_ItemIndex(ySearch->pFieldRangeIsOnlySelected->pValue() ? 1 : 0);
    qSearchScopeRadioGroup->set_ItemIndex(int(ySearch->pSearchScope->pValue()));
    const TFieldSelectionEnum::TSetOf fields = ySearch->pFieldSelection->pValue();
    const std::array<vcl::TCheckBox*, 5> boxes = mFieldBoxes();
    for (int f = 0; f < 5; ++f) boxes[size_t(f)]->set_Checked(fields.Contains(TFieldSelectionMember(f)));
    qActiveSearchValueLabel->set_Caption(mSearchComboBoxName(ySearch, false));
    // The constructor and the caller load a search before the dialog is shown, when it cannot take
    // the focus yet.
    if (Dialog()->isVisible() && qSearchTextComboBox->CanFocus()) qSearchTextComboBox->SetFocus();
}

void TqKNodeFindForm::mSaveToActiveSearch(TOneSearch* ySearch) {
    if (!ySearch) return;
    // One transaction covers the history and all settings of the search.
    mInTransaction([&] {
        TgSavedSearches::TSearchHistory* history = ySearch->pSearchHistory();
        const QString text = qSearchTextComboBox->Text();
        QStringList texts;
        // The text in use goes to the front and its older copy is dropped: from a, b, c with b in
        // use the history becomes b, a, c. If the box is empty, no new entry is added.
        if (!text.isEmpty()) texts << text;
        for (int i = 0; i < std::min(qSearchTextComboBox->Items().Count(), 33); ++i) {
            const QString item = qSearchTextComboBox->Items().Strings(i);
            if (item != text) texts << item;
        }
        // An unchanged history is not cleared and rebuilt, so its items stay the same objects.
        if (history->mTexts() != texts) {
            history->mClear();
            for (const QString& t : texts) history->mAddItem()->pSearchText->set_pValue(t);
        }
        ySearch->pWholeWord->set_pValue(qMatchWholeWordCheckBox->Checked());
        ySearch->pMatchCase->set_pValue(qMatchCaseCheckBox->Checked());
        ySearch->pNodeRangeIsOnlyVisible->set_pValue(qNodeRangeRadioGroup->ItemIndex() == 1);
        ySearch->pSearchDirectionIsDown->set_pValue(qSearchDirectionRadioGroup->ItemIndex() == 1);
        const int scope = qSearchScopeRadioGroup->ItemIndex();
        // No choice at all, index -1, is stored as all open outlines, the same scope that the
        // empty dialog shows.
        ySearch->pSearchScope->set_pValue(scope >= 0 && scope <= 3 ? TSearchScopeMember(scope) : scopeAllOpen);
        ySearch->pWrapAround->set_pValue(qWrapAroundInSearchCheckBox->Checked());
        ySearch->pFieldRangeIsOnlySelected->set_pValue(qFieldRangeRadioGroup->ItemIndex() == 1);
        ySearch->pSearchModeIsRegularExpressions->set_pValue(qSearchModeRadioGroup->ItemIndex() == 1);
        TFieldSelectionEnum::TSetOf fields;
        const std::array<vcl::TCheckBox*, 5> boxes = mFieldBoxes();
        for (int f = 0; f < 5; ++f)
            if (boxes[size_t(f)]->Checked()) fields.Include(TFieldSelectionMember(f));
        ySearch->pFieldSelection->set_pValue(fields);
    });
}

// Derives the state of the dialog from the current values and changes none of them, so it may be
// called at any time. A hidden control keeps its value, which is still saved.
void TqKNodeFindForm::mUpdateTheControls() {
    const int scope = qSearchScopeRadioGroup->ItemIndex();
    // Choosing among nodes makes sense from a whole outline upwards (2 and 3), choosing among
    // fields from a whole node upwards (1 to 3).
    qNodeRangeRadioGroup->set_Visible(scope == 2 || scope == 3);
    qFieldRangeRadioGroup->set_Visible(scope >= 1 && scope <= 3);
    qSelectedFieldsGroupBox->set_Visible(scope >= 1 && scope <= 3 && qFieldRangeRadioGroup->ItemIndex() == 1);
    qMatchWholeWordCheckBox->set_Visible(qSearchModeRadioGroup->ItemIndex() == 0);
    qFindBoxOKButton->set_Enabled(!qSearchTextComboBox->Text().isEmpty());
    const int chosen = qSearchNameComboBox->ItemIndex();
    // Entries 0 and 1 cannot be renamed, deleted or marked. The reference search writes into entry
    // 1 by its position.
    const bool named = chosen > 1;
    qDeleteSearchAction->set_Enabled(named);
    qRenameSearchAction->set_Enabled(named);
    for (vcl::TAction* a : qShortcutActions) a->set_Enabled(named);
    qQuickMarkLabel->set_Enabled(named);
    Emphasize(qActiveSearchValueLabel, chosen > 0);
    qActiveSearchValueLabel->set_FontColor(chosen > 0 ? QColor(Qt::red) : QApplication::palette().color(QPalette::WindowText));
    // Bold type points out each setting that differs from the defaults of set_pOneSearch(nullptr),
    // as such a setting narrows or redirects the search.
    Emphasize(qSearchDirectionRadioGroup, qSearchDirectionRadioGroup->ItemIndex() != 1);
    Emphasize(qSearchModeRadioGroup, qSearchModeRadioGroup->ItemIndex() != 0);
    Emphasize(qNodeRangeRadioGroup, qNodeRangeRadioGroup->ItemIndex() == 1);
    Emphasize(qFieldRangeRadioGroup, qFieldRangeRadioGroup->ItemIndex() == 1);
    Emphasize(qSearchScopeRadioGroup, scope != 3);
}

void TqKNodeFindForm::FormShow(TObject* Sender) { mUpdateTheControls(); }

void TqKNodeFindForm::qSearchNameComboBoxChange(TObject* Sender) {
    const int index = qSearchNameComboBox->ItemIndex();
    // The row's object is the search itself. With no row selected the dialog falls back to its
    // defaults.
    set_pOneSearch(index < 0 ? nullptr : static_cast<TOneSearch*>(qSearchNameComboBox->Items().Objects(index)));
}

void TqKNodeFindForm::qUpdateTheControlsClick(TObject* Sender) { mUpdateTheControls(); }

// Runs for any of the five field boxes. If the click cleared the last one, that box is checked
// again after the message.
void TqKNodeFindForm::qKeyWordsCheckBoxClick(TObject* Sender) {
    if (!mNoFieldIsSelected()) return;
    vcl::Dialogs().MessageDlg(Text(kAtLeastOneField), vcl::mtError, {vcl::mbOK});
    if (auto* box = dynamic_cast<vcl::TCheckBox*>(Sender)) box->set_Checked(true);
}

// Replaces just the text of the row, which keeps its search object. The list must be set; a search
// that is not in it, index -1, is ignored.
void TqKNodeFindForm::mRefreshNameItem(const TOneSearch* ySearch) {
    const int index = FpSearchList->IndexOf(ySearch);
    if (index >= 0 && index < qSearchNameComboBox->Items().Count())
        qSearchNameComboBox->Editor()->setItemText(index, mSearchComboBoxName(ySearch, true));
}

void TqKNodeFindForm::qSaveSearchAsActionExecute(TObject* Sender) {
    // Cancelling the prompt or giving a name in use leaves the list as it was. The search that was
    // open keeps its stored settings, since the edits in the controls go to the new one.
    if (!FpSearchList) return;
    QString name;
    if (!vcl::Dialogs().InputQuery(Text(kSaveSearchAsCaption), Text(kSaveSearchAsPrompt), name)) return;
    if (FpSearchList->mFindSearchByName(name)) {
        vcl::Dialogs().MessageDlg(Format(Text(kNameInUse), {name}), vcl::mtError, {vcl::mbOK});
        return;
    }
    TOneSearch* search = nullptr;
    mInTransaction([&] {
        // Goes to index 2, behind the two fixed entries. In a shorter list it goes to the end.
        search = FpSearchList->mInsertItem(std::min(2, FpSearchList->Count()), true);
        search->pName->set_pValue(name);
    });
    mSaveToActiveSearch(search);
    const int index = FpSearchList->IndexOf(search);
    // The row must be in place before set_pOneSearch selects it by its list index. The three
    // blanks equal what mSearchComboBoxName gives for a search without a mark.
    qSearchNameComboBox->Editor()->insertItem(index, QStringLiteral("   ") + name, ItemData(search));
    set_pOneSearch(search);
}

void TqKNodeFindForm::qRenameSearchActionExecute(TObject* Sender) {
    // Also covers a search that is no longer in the list, whose index is -1.
    if (!FpSearchList || !FpOneSearch || FpSearchList->IndexOf(FpOneSearch) <= 1) return;
    QString name = FpOneSearch->pName->pValue();
    if (!vcl::Dialogs().InputQuery(Text(kRenameCaption), Text(kRenamePrompt), name)) return;
    // Tested before the look-up by name, which would otherwise find this very search and report
    // its name as in use.
    if (name == FpOneSearch->pName->pValue()) return;
    if (FpSearchList->mFindSearchByName(name)) {
        vcl::Dialogs().MessageDlg(Format(Text(kNameInUse), {name}), vcl::mtError, {vcl::mbOK});
        return;
    }
    mInTransaction([&] { FpOneSearch->pName->set_pValue(name); });
    mRefreshNameItem(FpOneSearch);
    qSearchNameComboBox->set_ItemIndex(FpSearchList->IndexOf(FpOneSearch));
    qActiveSearchValueLabel->set_Caption(mSearchComboBoxName(FpOneSearch, false));
}

void TqKNodeFindForm::qDeleteSearchActionExecute(TObject* Sender) {
    if (!FpSearchList || !FpOneSearch) return;
    const int index = FpSearchList->IndexOf(FpOneSearch);
    // Entry 0 always stays, so there is a search to fall back to afterwards.
    if (index <= 0) return;
    // MB_DEFBUTTON2 makes No the default button, so pressing Enter at once deletes nothing.
    const int answer = vcl::Dialogs().MessageBox(Format(Text(kConfirmDelete), {FpOneSearch->pName->pValue()}),
                                                 Text(kConfirmCaption),
                                                 vcl::MB_YESNO | vcl::MB_ICONQUESTION | vcl::MB_DEFBUTTON2);
    if (answer != vcl::IDYES) return;
    qSearchNameComboBox->Editor()->removeItem(index);
    // Cleared before the deletion, so that the form does not keep a pointer to a search that is
    // gone. The row has been removed as well, which keeps the box and the list in step.
    FpOneSearch = nullptr;
    mInTransaction([&] { FpSearchList->Delete(index); });
    set_pOneSearch(FpSearchList->Count() > 0 ? FpSearchList->GetpItem(0) : nullptr);
}

// Gives the current search the mark, or takes it away if it has it already. A mark belongs to one
// search at a time: if B holds 3 and A is marked 3, B falls to 0, and doing it again clears A too.
void TqKNodeFindForm::mToggleQuickSearchMark(int yMark) {
    if (!FpSearchList || !FpOneSearch || qSearchNameComboBox->ItemIndex() <= 0) return;
    std::vector<TOneSearch*> changed;
    mInTransaction([&] {
        if (FpOneSearch->pShortcutCode->pValue() == yMark) {
            FpOneSearch->pShortcutCode->set_pValue(0);
        } else {
            FpOneSearch->pShortcutCode->set_pValue(yMark);
            for (int i = 0; i < FpSearchList->Count(); ++i) {
                TOneSearch* other = FpSearchList->GetpItem(i);
                if (other == FpOneSearch || other->pShortcutCode->pValue() != yMark) continue;
                other->pShortcutCode->set_pValue(0);
                changed.push_back(other);
            }
        }
    });
    changed.push_back(FpOneSearch);
    // The chosen row is noted and set again around the rewriting of the row texts, so the
    // selection stays on the current search.
    const int chosen = qSearchNameComboBox->ItemIndex();
    for (TOneSearch* s : changed) mRefreshNameItem(s);
    qSearchNameComboBox->set_ItemIndex(chosen);
    qActiveSearchValueLabel->set_Caption(mSearchComboBoxName(FpOneSearch, false));
}

// Saves on OK. Closing in another way leaves the search's settings as they were.
void TqKNodeFindForm::FormCloseQuery(TObject* Sender, bool& CanClose) {
    if (ModalResult() != vcl::mrOk) return;
    // Refused until everything is done: if saving or the check below throws, CanClose stays false
    // and the dialog remains open.
    CanClose = false;
    mSaveToActiveSearch(FpOneSearch);
    if (!FpSearchList || !FpOneSearch) {
        CanClose = true;
        return;
    }
    const int index = FpSearchList->IndexOf(FpOneSearch);
    // The rows and the list must still agree here; a difference means that the wrong search would
    // be moved.
    if (qSearchNameComboBox->ItemIndex() != index) throw Exception(Text(kWrongParentIndex));
    // Brings the search just used to the front of the named ones. From index 5 it goes to 2, and 2
    // to 4 move down by one. The rows are not reordered, as the dialog is closing.
    if (index > 2) mInTransaction([&] { FpSearchList->Move(index, 2); });
    CanClose = true;
}

// Packs the controls into the word that TFindCommands::mPerformTheReferenceSearch unpacks, so both
// must keep the same layout. Each bit marks a departure from the defaults, so the default settings
// give 0. Match Case on, Wrap Around off and only the current node give 2 + 4 + 0x2000 = 0x2006.
// The largest value is 0x3FFF, which fits the four hex digits of the command.
int TqKNodeFindForm::mReferenceFlags() const {
    int flags = 0;
    const auto bit = [&](int yBit, bool ySet) {
        if (ySet) flags |= 1 << yBit;
    };
    bit(0, qMatchWholeWordCheckBox->Checked());
    bit(1, qMatchCaseCheckBox->Checked());
    bit(2, !qWrapAroundInSearchCheckBox->Checked());
    bit(3, qSearchDirectionRadioGroup->ItemIndex() == 0);
    bit(4, qSearchModeRadioGroup->ItemIndex() == 1);
    bit(5, qNodeRangeRadioGroup->ItemIndex() == 1);
    bit(6, qFieldRangeRadioGroup->ItemIndex() == 1);
    bit(7, !qNodeTitleCheckBox->Checked());
    bit(8, !qSummaryCheckBox->Checked());
    bit(9, !qKeyWordsCheckBox->Checked());
    bit(10, !qReferenceCheckBox->Checked());
    bit(11, !qNotesCheckBox->Checked());
    // Without a choice, index -1 counts as 0, the current field. The scope is stored as its
    // distance from 3, so that all open outlines becomes 0.
    const int scope = std::clamp(qSearchScopeRadioGroup->ItemIndex(), 0, 3);
    return flags | ((3 - scope) << 12);
}

// Doubles each bar outside double quotes: a|b "c|d" becomes a||b "c|d". After a quote that is
// never closed, the remaining bars stay single.
QString TqKNodeFindForm::mDoubleTheBars(const QString& yText) {
    QString text;
    bool quoted = false;
    for (QChar c : yText) {
        if (c == QLatin1Char('"')) quoted = !quoted;
        text += c;
        if (c == QLatin1Char('|') && !quoted) text += c;
    }
    return text;
}

QString TqKNodeFindForm::mBuildReferenceSearchString() const {
    return Format(Text(kReferenceCommand), {mReferenceFlags(), mDoubleTheBars(qSearchTextComboBox->Text())});
}

void TqKNodeFindForm::qBuildReferenceSearchStringActionExecute(TObject* Sender) {
    vcl::TClipboard clipboard;
    // The clipboard is filled before the result closes the dialog, because TFindCommands reads the
    // command from there. The result is not mrOk, so FormCloseQuery saves nothing and the open
    // search stays unchanged.
    clipboard.set_AsText(mBuildReferenceSearchString());
    set_ModalResult(kReferenceSearchResult);
}

} // namespace quill
