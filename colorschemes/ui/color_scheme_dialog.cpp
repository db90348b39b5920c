/*
 * Lets the user edit a working list of colour schemes: the list on the left, the active scheme's
 * name, colours, notes and tree of colour sets on the right. Control runs one way: a command
 * changes the working list, mPublishSchemeName brings the list box up to date, and
 * set_pActiveScheme fills the panel and rebuilds the tree, whose selected node sets the active
 * colour set. FFilling is raised while controls are filled by code, so that their change signals
 * are not taken for user input. Edits go straight into the working list; whether they are kept is
 * up to the code that opened the dialog.
 */
#include "colorschemes/ui/color_scheme_dialog.h"

#include "colorschemes/color_scheme_texts.h"
#include "colorschemes/ui/color_set_dialog.h"
#include "framework/objects/properties.h"
#include "framework/ui/node_drawing.h"
#include "platform/core/format.h"
#include "platform/core/trim.h"
#include "platform/vcl/dialogs.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStyledItemDelegate>

namespace quill {

namespace {

const char* const kSetLabels[] = {"Default", "Inactive", "Shadow"};

// The scheme list's items: a selected item in the highlight colours, any other on its
// scheme's background in its default set's stored primary colour.
class TSchemeItemDrawing : public QStyledItemDelegate {
public:
    explicit TSchemeItemDrawing(const TqColorSchemeDialog* yDialog, QObject* yParent)
        : QStyledItemDelegate(yParent), FDialog(yDialog) {}
    // Row i is painted from scheme i of the working list, read afresh at each paint, so a changed
    // colour shows as soon as the row is redrawn. Without a default set the text is black.
    void paint(QPainter* yPainter, const QStyleOptionViewItem& yOption, const QModelIndex& yIndex) const override {
        const TOneColorScheme* scheme = FDialog->pSchemeList()->mItemOrNil(yIndex.row());
        QColor fill = yOption.palette.color(QPalette::Highlight);
        QColor text = yOption.palette.color(QPalette::HighlightedText);
        if (!(yOption.state & QStyle::State_Selected) && scheme) {
            fill = ColorToQColor(scheme->pBackgroundColor());
            const TOneColorSet* d = scheme->pSchemeDefaultColorSet();
            text = ColorToQColor(d ? d->pNodeColor1st() : clBlack);
        }
        yPainter->fillRect(yOption.rect, fill);
        yPainter->setPen(text);
        yPainter->drawText(yOption.rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                           yIndex.data(Qt::DisplayRole).toString());
    }

private:
    const TqColorSchemeDialog* FDialog;
};

// "up" and "down" in a group box "  Move ".
QGroupBox* MoveGroup(QAction* yUp, QAction* yDown) {
    auto* group = new QGroupBox(QStringLiteral("  Move "));
    auto* row = new QHBoxLayout(group);
    row->addWidget(ActionButton(yUp, group));
    row->addWidget(ActionButton(yDown, group));
    return group;
}

// The label is created without a parent; the layout it is added to provides one.
QLabel* Label(const char* yText, QWidget* yBuddy) {
    auto* label = new QLabel(QString::fromLatin1(yText));
    label->setBuddy(yBuddy);
    return label;
}

} // namespace

// Returns true when the transfer gives no error text; otherwise the user has already seen the
// message box when false comes back.
bool TqColorSchemeDialog::mExportOneColorScheme(const TOneColorScheme* yScheme, const QString& yFileName) {
    const QString error = TColorSchemeTransfer::mExportOneColorScheme(yScheme, yFileName);
    if (error.isEmpty()) return true;
    vcl::Dialogs().MessageDlg(TColorSchemeTransfer::mExportErrorText(yFileName, error), vcl::mtError,
                              {vcl::mbOK});
    return false;
}

// The order matters: the list must exist before the controls that read it, and the actions and
// buttons must exist before mBindActions connects them.
TqColorSchemeDialog::TqColorSchemeDialog() : TqDialogForm(QStringLiteral("Edit Color Schemes")) {
    FpSchemeList = std::make_unique<TColorSchemeList>();
    mBuildControls();
    mBindActions();
    set_OnCloseQuery(Method<&TqColorSchemeDialog::FormCloseQueryEvent>(this));
}

TqColorSchemeDialog::~TqColorSchemeDialog() {
    // The tree goes before the list, because its nodes hold pointers to colour sets that the
    // list's schemes own.
    qAllColorSetsTreeView.reset();
    FpSchemeList.reset();
}

// Creates all actions first, since the buttons built further down, here and in mBuildSchemePanel,
// are made from them. The widgets made without a parent get one when they are added to the
// splitter.
void TqColorSchemeDialog::mBuildControls() {
    qEditBackgroundColorAction = NewAction(Dialog(), QStringLiteral("Edit Background Color"));
    qEditActiveTabColorAction = NewAction(Dialog(), QStringLiteral("Edit Tab Color"));
    qEditColorSetAction = NewAction(Dialog(), QStringLiteral("edit"));
    qSetAsDefaultSchemeAction = NewAction(Dialog(), QStringLiteral("make default"));
    qMoveSelectedColorSetUpAction = NewAction(Dialog(), QStringLiteral("up"));
    qMoveSelectedColorSetDownAction = NewAction(Dialog(), QStringLiteral("down"));
    qDeleteSelectedColorSchemeAction = NewAction(Dialog(), QStringLiteral("delete"));
    qCloneSelectedColorSchemeAction = NewAction(Dialog(), QStringLiteral("add/clone"));
    qMoveSelectedColorSchemeUpAction = NewAction(Dialog(), QStringLiteral("up"));
    qMoveSelectedColorSchemeDownAction = NewAction(Dialog(), QStringLiteral("down"));
    qExportColorSchemeFileSaveAs = NewAction(Dialog(), QStringLiteral("export as ..."),
                                             QStringLiteral("export as|Exports the active color scheme"));
    qImportColorScheme_FileOpen =
        NewAction(Dialog(), QStringLiteral("import ..."), QStringLiteral("Open|Opens an existing file"));
    qImportColorScheme_FileOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    // A shortcut works only for an action that belongs to a widget; adding it to the dialog makes
    // Ctrl+O work wherever the focus is in the window.
    Dialog()->addAction(qImportColorScheme_FileOpen);
    // No colour set is selected yet. From here on set_pActiveColorSet switches these three.
    qEditColorSetAction->setEnabled(false);
    qMoveSelectedColorSetUpAction->setEnabled(false);
    qMoveSelectedColorSetDownAction->setEnabled(false);

    auto* left = new QWidget;
    auto* leftColumn = new QVBoxLayout(left);
    qAvailableSchemesListBox = new QListWidget(left);
    qAvailableSchemesListBox->setItemDelegate(new TSchemeItemDrawing(this, qAvailableSchemesListBox));
    qAvailableSchemesListBox->setUniformItemSizes(true);
    leftColumn->addWidget(Label("Available Color Schemes", qAvailableSchemesListBox));
    leftColumn->addWidget(qAvailableSchemesListBox);
    for (QAction* action : {qDeleteSelectedColorSchemeAction, qCloneSelectedColorSchemeAction,
                            qSetAsDefaultSchemeAction, qExportColorSchemeFileSaveAs, qImportColorScheme_FileOpen})
        leftColumn->addWidget(ActionButton(action, left));
    leftColumn->addWidget(MoveGroup(qMoveSelectedColorSchemeUpAction, qMoveSelectedColorSchemeDownAction));

    auto* splitter = new QSplitter(Dialog());
    splitter->addWidget(left);
    splitter->addWidget(mBuildSchemePanel());
    // Extra width goes to the scheme panel, index 1, and not to the list.
    splitter->setStretchFactor(1, 1);

    qOKButton = new QPushButton(QStringLiteral("OK"), Dialog());
    qCancelButton = new QPushButton(QStringLiteral("Cancel"), Dialog());
    qOKButton->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(qOKButton);
    buttons->addWidget(qCancelButton);

    auto* layout = new QVBoxLayout(Dialog());
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);
    mAddStatusBar(layout);
    mSetSize(940, 620);
}

// The panel is returned without a parent, for the caller to place. It is one widget so that
// set_pActiveScheme can hide everything on it at once when no scheme is active.
QWidget* TqColorSchemeDialog::mBuildSchemePanel() {
    qSchemeEditPanel = new QWidget;
    auto* column = new QVBoxLayout(qSchemeEditPanel);
    qNameEdit = new QLineEdit(qSchemeEditPanel);
    column->addWidget(Label("Color Scheme Name:", qNameEdit));
    column->addWidget(qNameEdit);

    auto* colours = new QHBoxLayout;
    qActiveTabShape = new TRoundedShape(QStringLiteral("Active Tab Label"), qSchemeEditPanel);
    qActiveTabShape->setMinimumSize(140, 28);
    colours->addWidget(qActiveTabShape);
    colours->addWidget(ActionButton(qEditBackgroundColorAction, qSchemeEditPanel));
    colours->addWidget(ActionButton(qEditActiveTabColorAction, qSchemeEditPanel));
    colours->addStretch();
    column->addLayout(colours);

    qColorSchemeNotesMemo = new QPlainTextEdit(qSchemeEditPanel);
    qColorSchemeNotesMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    qColorSchemeNotesMemo->setMaximumHeight(90);
    // Tab moves on to the next control instead of putting a tab character into the notes.
    qColorSchemeNotesMemo->setTabChangesFocus(true);
    column->addWidget(Label("Notes:", qColorSchemeNotesMemo));
    column->addWidget(qColorSchemeNotesMemo);

    qAllColorSetsTreeView = std::make_unique<vcl::TTreeView>();
    vcl::TTreeView& tree = *qAllColorSetsTreeView;
    tree.set_ReadOnly(true);
    tree.set_RowSelect(true);
    tree.set_ShowLines(false);
    // The selected set stays marked while the focus is elsewhere, as the edit and move buttons act
    // on it.
    tree.set_HideSelection(false);
    tree.set_OnAdvancedCustomDrawItem(mNodeDrawingHandler());
    tree.set_OnChange(Method<&TqColorSchemeDialog::qAllColorSetsTreeViewChange>(this));
    tree.set_OnDblClick(Method<&TqColorSchemeDialog::qAllColorSetsTreeViewDblClick>(this));
    tree.Widget()->setMinimumSize(440, 260);
    auto* sets = new QHBoxLayout;
    sets->addWidget(tree.Widget(), 1);
    auto* setCommands = new QVBoxLayout;
    setCommands->addWidget(ActionButton(qEditColorSetAction, qSchemeEditPanel));
    setCommands->addWidget(MoveGroup(qMoveSelectedColorSetUpAction, qMoveSelectedColorSetDownAction));
    setCommands->addStretch();
    sets->addLayout(setCommands);
    column->addLayout(sets, 1);
    return qSchemeEditPanel;
}

// Connects everything after the controls are built. Each command is a callable that takes the
// dialog, so member functions and small lambdas with a step of -1 or 1 go through the same bind.
void TqColorSchemeDialog::mBindActions() {
    const auto bind = [this](QAction* yAction, auto yCommand) {
        ConnectSafely(yAction, &QAction::triggered, Dialog(), [this, yCommand](bool) { yCommand(this); });
    };
    bind(qEditBackgroundColorAction, std::mem_fn(&TqColorSchemeDialog::qEditBackgroundColor));
    bind(qEditActiveTabColorAction, std::mem_fn(&TqColorSchemeDialog::qEditActiveTabColor));
    bind(qEditColorSetAction, std::mem_fn(&TqColorSchemeDialog::qEditColorSet));
    bind(qSetAsDefaultSchemeAction, std::mem_fn(&TqColorSchemeDialog::qSetAsDefaultScheme));
    bind(qMoveSelectedColorSetUpAction, [](TqColorSchemeDialog* d) { d->qMoveSelectedColorSet(-1); });
    bind(qMoveSelectedColorSetDownAction, [](TqColorSchemeDialog* d) { d->qMoveSelectedColorSet(1); });
    bind(qDeleteSelectedColorSchemeAction, std::mem_fn(&TqColorSchemeDialog::qDeleteSelectedColorScheme));
    bind(qCloneSelectedColorSchemeAction, std::mem_fn(&TqColorSchemeDialog::qCloneSelectedColorScheme));
    bind(qMoveSelectedColorSchemeUpAction, [](TqColorSchemeDialog* d) { d->qMoveSelectedColorScheme(-1); });
    bind(qMoveSelectedColorSchemeDownAction, [](TqColorSchemeDialog* d) { d->qMoveSelectedColorScheme(1); });
    bind(qExportColorSchemeFileSaveAs, std::mem_fn(&TqColorSchemeDialog::qExportColorSchemeFileSaveAsExecute));
    bind(qImportColorScheme_FileOpen, std::mem_fn(&TqColorSchemeDialog::qImportColorScheme_FileOpenExecute));
    ConnectSafely(qOKButton, &QPushButton::clicked, Dialog(), [this](bool) { set_ModalResult(vcl::mrOk); });
    ConnectSafely(qCancelButton, &QPushButton::clicked, Dialog(), [this](bool) { set_ModalResult(vcl::mrCancel); });
    ConnectSafely(qAvailableSchemesListBox, &QListWidget::currentRowChanged, Dialog(), [this](int) {
        // While the list is being refilled the row changes several times; mPublishSchemeName sets
        // the active scheme itself when it is done.
        if (!FFilling) qAvailableSchemesListBoxClick();
    });
    // textEdited comes only from typing and not from setText, so no FFilling check is needed.
    // Publishing the same index refreshes the list text but leaves the panel alone, since the
    // scheme is already active; the cursor therefore stays where the user is typing.
    ConnectSafely(qNameEdit, &QLineEdit::textEdited, Dialog(), [this](const QString& yText) {
        const int index = mActiveIndex();
        if (!FpActiveScheme || index < 0) return;
        FpActiveScheme->set_pColorSchemeName(yText);
        mPublishSchemeName(index);
    });
    ConnectSafely(qColorSchemeNotesMemo, &QPlainTextEdit::textChanged, Dialog(), [this] {
        // textChanged also fires when code sets the text. Without the check, merely showing a
        // scheme would write its notes back, with line breaks converted, and could make the list
        // look changed.
        if (!FFilling && FpActiveScheme)
            FpActiveScheme->set_pColorSchemeNotes(mNormalizeLineBreaks(qColorSchemeNotesMemo->toPlainText()));
    });
}

// ---- the scheme list --------------------------------------------------------------------

void TqColorSchemeDialog::mInitialize() {
    // The working list must have been filled before this. It shows scheme 0, or no scheme when the
    // list is empty.
    mPublishSchemeName(0);
    // The tree shows scheme 0's background already: written back as the colour on screen
    // it would turn a system colour into a plain one.
    if (!FpActiveScheme) set_pSchemeBackgroundColor(QColorToColor(qAllColorSetsTreeView->Color()));
}

// Call this after each change to the list's names, order, count or default: it rewrites the list
// box and then makes scheme yActiveIndex the active one. An index outside the list leaves no
// scheme active. If that scheme is active already, only the list box is refreshed, as
// set_pActiveScheme returns at once.
void TqColorSchemeDialog::mPublishSchemeName(int yActiveIndex) {
    {
        // The guard's destructor lowers the flag on each way out of the block, an exception
        // included.
        FFilling = true;
        struct TEnd {
            bool& fFlag;
            ~TEnd() { fFlag = false; }
        } end{FFilling};
        // Item i stands for scheme i; the items are reused when the count is unchanged.
        QListWidget* box = qAvailableSchemesListBox;
        const int defaultIndex = FpSchemeList->pDefaultIndex();
        QStringList texts;
        texts.reserve(FpSchemeList->Count());
        for (int i = 0; i < FpSchemeList->Count(); ++i) {
            // The marks are added to the display text only, never to the scheme: a scheme named
            // "Navy " that is the default shows as "Navy (default)", and a blank name as "<empty
            // name>".
            QString text = Trim(FpSchemeList->Items(i)->pColorSchemeName());
            if (text.isEmpty()) text = QStringLiteral("<empty name>");
            if (i == defaultIndex) text += QStringLiteral(" (default)");
            texts << text;
        }
        if (box->count() == texts.size()) {
            for (int i = 0; i < texts.size(); ++i)
                if (box->item(i)->text() != texts[i]) box->item(i)->setText(texts[i]);
            // A scheme's colours or place may have changed while the texts stayed equal, so the
            // rows are repainted in any case.
            box->viewport()->update();
        } else {
            box->clear();
            box->addItems(texts);
        }
        mSelectListItem(yActiveIndex);
    }
    // Outside the block on purpose: set_pActiveScheme raises and lowers the same flag for its own
    // filling. It is a plain bool, so a nested use would lower it too early.
    set_pActiveScheme(FpSchemeList->mItemOrNil(yActiveIndex));
}

// An index outside the box becomes -1, which Qt takes as no current row.
void TqColorSchemeDialog::mSelectListItem(int yIndex) {
    qAvailableSchemesListBox->setCurrentRow(yIndex >= 0 && yIndex < qAvailableSchemesListBox->count() ? yIndex : -1);
}

int TqColorSchemeDialog::mActiveIndex() const {
    return FpActiveScheme ? FpSchemeList->IndexOf(FpActiveScheme) : -1;
}

// Makes the active scheme follow the current row. It also serves callers that have set the row
// themselves and cannot rely on a signal; calling it again for the same row changes nothing.
void TqColorSchemeDialog::qAvailableSchemesListBoxClick() {
    const int row = qAvailableSchemesListBox->currentRow();
    set_pActiveScheme(row >= 0 ? FpSchemeList->mItemOrNil(row) : nullptr);
}

// Makes y the scheme shown and edited, or empties the view for null. The scheme's identity
// decides, not its contents: for the scheme already active nothing is refreshed, so a command that
// keeps the scheme must update the affected controls itself.
void TqColorSchemeDialog::set_pActiveScheme(TOneColorScheme* y) {
    if (y == FpActiveScheme) return;
    // Taken before the tree is rebuilt, so the same kind of set stays selected when the user goes
    // from scheme to scheme: with Ctrl+F2 selected in one, Ctrl+F2 is selected in the next.
    const int position = mSelectedColorSetPosition();
    set_pActiveNode(nullptr);
    FpActiveScheme = y;
    qSchemeEditPanel->setVisible(y != nullptr);
    const bool one = y != nullptr;
    // At least one scheme must remain, so the last one cannot be deleted.
    qDeleteSelectedColorSchemeAction->setEnabled(one && FpSchemeList->Count() > 1);
    qCloneSelectedColorSchemeAction->setEnabled(one);
    qExportColorSchemeFileSaveAs->setEnabled(one);
    if (!y) {
        mBuildColorSetTree(-1);
        return;
    }
    {
        FFilling = true;
        struct TEnd {
            bool& fFlag;
            ~TEnd() { fFlag = false; }
        } end{FFilling};
        qNameEdit->setText(y->pColorSchemeName());
        // The copy for the memo gets plain "\n" breaks; the scheme keeps its own text until the
        // user edits the notes.
        QString notes = y->pColorSchemeNotes();
        qColorSchemeNotesMemo->setPlainText(notes.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
    qSetAsDefaultSchemeAction->setEnabled(FpSchemeList->IndexOf(y) != FpSchemeList->pDefaultIndex());
    // These two setters also write into the active scheme, which is harmless here as they write
    // back its own values. FpActiveScheme must already be y, or the colours would land in the
    // previous scheme.
    set_pSchemeBackgroundColor(y->pBackgroundColor());
    set_pSchemeActiveTabColor(y->pActiveTabColor());
    mBuildColorSetTree(position);
}

// Keeps three places in step: the remembered colour that the colour dialog starts from, the tree's
// background and the active scheme. The TColor is stored unconverted, and only the tree gets a
// QColor.
void TqColorSchemeDialog::set_pSchemeBackgroundColor(TColor y) {
    FpSchemeBackgroundColor = y;
    qAllColorSetsTreeView->set_Color(ColorToQColor(y));
    if (FpActiveScheme) FpActiveScheme->set_pBackgroundColor(y);
}

void TqColorSchemeDialog::set_pSchemeActiveTabColor(TColor y) {
    FpSchemeActiveTabColor = y;
    qActiveTabShape->set_BrushColor(ColorToQColor(y));
    if (FpActiveScheme) FpActiveScheme->set_pActiveTabColor(y);
}

// ---- the colour-set tree ------------------------------------------------------------------

int TqColorSchemeDialog::mSelectedColorSetPosition() const {
    // The position is the set's index in the scheme, because FNodes is filled in that order; the
    // null entries for missing sets are passed over. Without a selected node the result is -1.
    vcl::TTreeNode* selected = qAllColorSetsTreeView->Selected();
    for (std::size_t i = 0; i < FNodes.size(); ++i)
        if (FNodes[i] && FNodes[i] == selected) return int(i);
    return -1;
}

// Rebuilds the whole tree from the active scheme, which replaces all nodes; node pointers from
// before are no longer valid afterwards. The position to select is a set index (0 default, 1
// inactive, 2 shadow, 3 and up the overrides), and -1 asks for none. It ends by setting the active
// node from the tree's actual selection, so the buttons match what is shown.
void TqColorSchemeDialog::mBuildColorSetTree(int ySelectPosition) {
    vcl::TTreeView& tree = *qAllColorSetsTreeView;
    vcl::TTreeNodes& items = tree.Items();
    items.BeginUpdate();
    FNodes.clear();
    items.Clear();
    FpActiveNode = nullptr;
    if (FpActiveScheme) {
        const auto add = [&](vcl::TTreeNode* yParent, const QString& yLabel, TOneColorSet* ySet) {
            QString name = ySet ? ySet->pName() : QString();
            // A bar in a set's name is doubled to keep it apart from the single bar that divides
            // primary from secondary text: "A|B" becomes "A||B".
            name.replace(QStringLiteral("|"), QStringLiteral("||"));
            const QString text = yLabel + Format(": \"%s\" - primary text | secondary text", {name});
            if (ySet) ySet->set_pPrefix(text);
            // A missing set still takes a place, as null, so that the index in FNodes remains the
            // set's index in the scheme.
            FNodes.push_back(ySet ? items.AddChildObject(yParent, text, ySet) : nullptr);
            return FNodes.back();
        };
        const int count = FpActiveScheme->mColorSetCount();
        vcl::TTreeNode* root = add(nullptr, QString::fromLatin1(kSetLabels[0]), FpActiveScheme->mColorSetAt(0));
        vcl::TTreeNode* inactive = add(root, QString::fromLatin1(kSetLabels[1]), FpActiveScheme->mColorSetAt(1));
        // The shadow set hangs below the inactive one, or below the default when there is no
        // inactive set.
        add(inactive ? inactive : root, QString::fromLatin1(kSetLabels[2]), FpActiveScheme->mColorSetAt(2));
        // The overrides start at index 3, so 3 gives Ctrl+F1 and 13 gives Ctrl+F11.
        for (int i = 3; i < count; ++i) add(root, Format("Ctrl+F%d", {i - 2}), FpActiveScheme->mColorSetAt(i));
    }
    items.EndUpdate();
    for (int i = 0; i < items.TopLevelCount(); ++i) items.TopLevelItem(i)->Expand(true);
    // A scheme with fewer sets, or with a null entry at that place, gets no selection from here.
    if (ySelectPosition >= 0 && ySelectPosition < int(FNodes.size()) && FNodes[ySelectPosition])
        tree.set_Selected(FNodes[ySelectPosition]);
    set_pActiveNode(tree.Selected());
    const TOneColorSet* d = FpActiveScheme ? FpActiveScheme->pSchemeDefaultColorSet() : nullptr;
    // The sample tab shows the tab colour together with the default set's primary text colour, so
    // it is refreshed with each rebuild.
    qActiveTabShape->set_TextColor(ColorToQColor(d ? d->mNodeColor1st() : clBlack));
    tree.Invalidate();
}

void TqColorSchemeDialog::qAllColorSetsTreeViewChange(TObject*, vcl::TTreeNode* Node) { set_pActiveNode(Node); }

void TqColorSchemeDialog::qAllColorSetsTreeViewDblClick(TObject*) { qEditColorSet(); }

// A node carries its colour set as data, and the cast turns it into the active set. The edit
// button is named after the part of the node text before the first colon: "Ctrl+F3: ..." gives
// "edit Ctrl+F3".
void TqColorSchemeDialog::set_pActiveNode(vcl::TTreeNode* y) {
    FpActiveNode = y;
    set_pActiveColorSet(y ? dynamic_cast<TOneColorSet*>(y->Data()) : nullptr);
    const QString text = y ? y->Text() : QString();
    qEditColorSetAction->setText(y ? QStringLiteral("edit ") + text.left(text.indexOf(u':')) : QStringLiteral("edit"));
}

// Only override sets can be moved. The default, inactive and shadow sets are not in the override
// list, so at is -1 and both buttons go off. With eleven overrides, at 0 allows only down, at 10
// only up.
void TqColorSchemeDialog::set_pActiveColorSet(TOneColorSet* y) {
    FpActiveColorSet = y;
    qEditColorSetAction->setEnabled(y != nullptr);
    const TOverrideModeList* overrides = FpActiveScheme ? FpActiveScheme->pOverrideModeList() : nullptr;
    const int at = y && overrides ? overrides->IndexOf(y) : -1;
    qMoveSelectedColorSetUpAction->setEnabled(at > 0);
    qMoveSelectedColorSetDownAction->setEnabled(at >= 0 && at < overrides->Count() - 1);
}

// ---- commands ------------------------------------------------------------------------------

void TqColorSchemeDialog::qEditBackgroundColor() {
    TColor color = FpSchemeBackgroundColor;
    // The working list's own strings are passed, so custom colours that the dialog stores there
    // stay with the list.
    if (ChooseColor(color, &FpSchemeList->pBackgroundStrings())) set_pSchemeBackgroundColor(color);
}

void TqColorSchemeDialog::qEditActiveTabColor() {
    TColor color = FpSchemeActiveTabColor;
    // Here the strings are a local copy: the dialog offers the same custom colours, but changes to
    // them end with this call.
    QStringList custom = FpSchemeList->pBackgroundStrings();
    if (ChooseColor(color, &custom)) set_pSchemeActiveTabColor(color);
}

void TqColorSchemeDialog::qEditColorSet() {
    if (!FpActiveColorSet || !FpActiveScheme) return;
    TqEditOneColorSetDialog dialog;
    dialog.mInitializeColorSetDialog(FpActiveColorSet, FpActiveScheme->pSchemeDefaultColorSet(),
                                     FpActiveScheme->pBackgroundColor());
    // The set is updated only after OK, and the tree rebuilt only when the update reports true.
    // The selected position is worked out before mBuildColorSetTree clears the nodes, so the same
    // set stays selected.
    if (dialog.ShowModal() == vcl::mrOk && dialog.mUpdateReceivedColorSetAsNecessary())
        mBuildColorSetTree(mSelectedColorSetPosition());
}

void TqColorSchemeDialog::qSetAsDefaultScheme() {
    const int index = mActiveIndex();
    if (index < 0) return;
    FpSchemeList->set_pDefaultIndex(index);
    // The active scheme stays the same, so publishing will not refresh this action; it has to be
    // switched off here.
    qSetAsDefaultSchemeAction->setEnabled(false);
    mPublishSchemeName(index);
}

// yStep is -1 for up and 1 for down. The limits are checked again here, apart from the buttons'
// state, and a step past either end does nothing.
void TqColorSchemeDialog::qMoveSelectedColorSet(int yStep) {
    if (!FpActiveScheme || !FpActiveColorSet) return;
    TOverrideModeList* overrides = FpActiveScheme->pOverrideModeList();
    const int at = overrides->IndexOf(FpActiveColorSet);
    const int to = at + yStep;
    if (at < 0 || to < 0 || to >= overrides->Count()) return;
    overrides->Move(at, to);
    // Override index and tree position differ by the three fixed sets: an override moved from 0 to
    // 1 is selected at position 4, which is Ctrl+F2.
    mBuildColorSetTree(to + 3);
}

void TqColorSchemeDialog::qDeleteSelectedColorScheme() {
    const int at = mActiveIndex();
    if (at < 0 || FpSchemeList->Count() <= 1) return;
    // The second button is the default one, so Enter alone answers No.
    if (vcl::Dialogs().MessageBox(QStringLiteral("Are you sure you would like to delete this color scheme?"),
                                  QStringLiteral("Confirm"),
                                  vcl::MB_YESNO | vcl::MB_DEFBUTTON2 | vcl::MB_ICONQUESTION) != vcl::IDYES)
        return;
    // The default is kept as an index, so it has to follow the deletion. With default 4, deleting
    // scheme 2 makes it 3 and deleting scheme 5 leaves it at 4. Deleting scheme 4 itself hands the
    // default to its predecessor, 3, or to the new first scheme when it was at 0.
    const int defaultIndex = FpSchemeList->pDefaultIndex();
    FpSchemeList->mDeleteOneColorSchemeByIndex(at);
    if (at == defaultIndex) FpSchemeList->set_pDefaultIndex(std::max(at - 1, 0));
    else if (at < defaultIndex) FpSchemeList->set_pDefaultIndex(defaultIndex - 1);
    mPublishSchemeName(std::max(at - 1, 0));
}

// The clone goes directly below its source under a new name and becomes the active scheme.
void TqColorSchemeDialog::qCloneSelectedColorScheme() {
    const int at = mActiveIndex();
    if (at < 0) return;
    auto clone = std::make_unique<TOneColorScheme>(FpSchemeList.get(), FpActiveScheme);
    // A clone stands for no scheme of the original list. Keeping the source's shadow would make it
    // pass for the source when the dialog closes and when the chosen scheme is looked up.
    clone->set_pShadow(nullptr);
    clone->set_pColorSchemeName(FpSchemeList->mBuildNameForClonedScheme(FpActiveScheme->pColorSchemeName()));
    const int defaultIndex = FpSchemeList->pDefaultIndex();
    FpSchemeList->Insert(at + 1, std::move(clone));
    // Inserting at at + 1 pushes down what follows: cloning scheme 1 with default 3 makes the
    // default 4. When the source is itself the default, the index stays and the clone is not the
    // default.
    if (at < defaultIndex) FpSchemeList->set_pDefaultIndex(defaultIndex + 1);
    mPublishSchemeName(at + 1);
}

void TqColorSchemeDialog::qMoveSelectedColorScheme(int yStep) {
    const int at = mActiveIndex();
    const int to = at + yStep;
    if (at < 0 || to < 0 || to >= FpSchemeList->Count()) return;
    const int defaultIndex = FpSchemeList->pDefaultIndex();
    FpSchemeList->Move(at, to);
    // A move by one step swaps two neighbours, so the default index needs care only when it is one
    // of them. Moving scheme 2 to 3 turns default 2 into 3 and default 3 into 2. A longer step
    // would also shift the schemes in between, which this does not handle.
    if (defaultIndex == at) FpSchemeList->set_pDefaultIndex(to);
    else if (defaultIndex == to) FpSchemeList->set_pDefaultIndex(at);
    mPublishSchemeName(to);
}

namespace {
vcl::TFileDialogRequest SchemeFileRequest() {
    vcl::TFileDialogRequest request;
    request.Filter = QStringLiteral("Color Scheme File|*.tqColorScheme");
    return request;
}
} // namespace

void TqColorSchemeDialog::qImportColorScheme_FileOpenExecute() {
    vcl::TFileDialogRequest request = SchemeFileRequest();
    request.DefaultExt = QStringLiteral("*.tqColorScheme");
    if (vcl::Dialogs().OpenFile(request)) qImportColorScheme_FileOpenAccept(request.FileName);
}

void TqColorSchemeDialog::qImportColorScheme_FileOpenAccept(const QString& yFileName) {
    // With true, a scheme whose name is taken is added under a new name instead of being refused.
    const TColorSchemeImportResult result = mImportOneColorScheme(FpSchemeList.get(), yFileName, true);
    const bool added = result == csiAllOK || result == csiColorSchemeRenamed;
    // A new scheme is appended, so the last index is the one to show. The list is brought up to
    // date before the message box, which then appears over the finished result. After a failure
    // the active scheme stays as it was.
    if (added) mPublishSchemeName(FpSchemeList->Count() - 1);
    vcl::Dialogs().MessageDlg(TColorSchemeTransfer::mImportMessage(result, yFileName),
                              added ? vcl::mtCustom : vcl::mtError, {vcl::mbOK});
}

void TqColorSchemeDialog::qExportColorSchemeFileSaveAsExecute() {
    if (!FpActiveScheme) return;
    vcl::TFileDialogRequest request = SchemeFileRequest();
    request.DefaultExt = QString::fromLatin1(texts::kColorSchemeExtension);
    // The save dialog opens in the path given by the opener, with a file name proposed by the
    // scheme.
    request.InitialDir = FpxListColorSchemePath;
    request.FileName = FpActiveScheme->mBuildDefaultName();
    if (vcl::Dialogs().SaveFile(request)) qExportColorSchemeFileSaveAsAccept(request.FileName);
}

void TqColorSchemeDialog::qExportColorSchemeFileSaveAsAccept(const QString& yFileName) {
    if (FpActiveScheme) mExportOneColorScheme(FpActiveScheme, yFileName);
}

// ---- closing ---------------------------------------------------------------------------------

bool TqColorSchemeDialog::FormCloseQuery(int yModalResult) {
    // Only a Cancel can raise the question. A list without a model has nothing to be compared
    // with, so it closes at once.
    if (yModalResult != vcl::mrCancel || !FpSchemeList->pModel()) return true;
    // Changed means that no scheme is active, that the active one does not stand for the scheme
    // the outline started with, or that the list differs from its model. Merely selecting another
    // scheme therefore counts as a change, and so does an active clone, whose shadow is null.
    const bool changed = !FpActiveScheme || FpActiveScheme->pShadow() != FpOriginalActiveScheme ||
                         !FpSchemeList->mIsTheSameAs(FpSchemeList->pModel());
    if (!changed) return true;
    // Yes lets the dialog close and No keeps it open; No is the default button.
    return vcl::Dialogs().MessageBox(QStringLiteral("Discard changes?"), QString(),
                                     vcl::MB_YESNO | vcl::MB_DEFBUTTON2 | vcl::MB_ICONQUESTION) == vcl::IDYES;
}

// Anything but OK closes as Cancel does (the close box and Escape outside the modal loop too).
void TqColorSchemeDialog::FormCloseQueryEvent(TObject*, bool& CanClose) {
    CanClose = FormCloseQuery(ModalResult() == vcl::mrOk ? vcl::mrOk : vcl::mrCancel);
}

} // namespace quill
