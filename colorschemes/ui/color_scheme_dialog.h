#pragma once
// The "Edit Color Schemes" dialog: the whole scheme list on a working copy, and the
// scheme-file operations it offers to start-up and the main window.

#include "colorschemes/scheme_transfer.h"
#include "colorschemes/ui/dialog_parts.h"
#include "platform/vcl/tree_view.h"

#include <QString>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace quill {

class TqColorSchemeDialog : public TqDialogForm {
public:
    TqColorSchemeDialog();
    ~TqColorSchemeDialog() override;

    static TColorSchemeImportResult mImportOneColorScheme(TColorSchemeList* yColorSchemeList,
                                                          const QString& yColorSchemeFileName,
                                                          bool yAlwaysAdd) {
        return TColorSchemeTransfer::mImportOneColorScheme(yColorSchemeList, yColorSchemeFileName,
                                                           yAlwaysAdd);
    }
    static TFontStyles mCsFontStylesToFontStyles(TCsFontStyles::TSetOf ySetOfTCsFontStyles) {
        return TColorSchemeTransfer::mCsFontStylesToFontStyles(ySetOfTCsFontStyles);
    }
    // Writes the scheme; a failed write is shown in an error box. True when written.
    static bool mExportOneColorScheme(const TOneColorScheme* yScheme, const QString& yFileName);

    // The working copy, owned; set to nil with the form.
    TColorSchemeList* pSchemeList() const { return FpSchemeList.get(); }
    void set_pSchemeList(std::unique_ptr<TColorSchemeList> y) { FpSchemeList = std::move(y); }
    TOneColorScheme* pActiveScheme() const { return FpActiveScheme; }
    void set_pActiveScheme(TOneColorScheme* y);
    TColor pSchemeBackgroundColor() const { return FpSchemeBackgroundColor; }
    void set_pSchemeBackgroundColor(TColor y);
    TOneColorSet* pActiveColorSet() const { return FpActiveColorSet; }
    void set_pActiveColorSet(TOneColorSet* y);
    vcl::TTreeNode* pActiveNode() const { return FpActiveNode; }
    void set_pActiveNode(vcl::TTreeNode* y);
    TOneColorScheme* pOriginalActiveScheme() const { return FpOriginalActiveScheme; }
    void set_pOriginalActiveScheme(TOneColorScheme* y) { FpOriginalActiveScheme = y; }
    TColor pSchemeActiveTabColor() const { return FpSchemeActiveTabColor; }
    void set_pSchemeActiveTabColor(TColor y);
    const QString& pxListColorSchemePath() const { return FpxListColorSchemePath; }
    void set_pxListColorSchemePath(const QString& y) { FpxListColorSchemePath = y; }

    void mInitialize();
    // Refills the list box and selects yActiveIndex (none when out of range).
    void mPublishSchemeName(int yActiveIndex);
    void qAvailableSchemesListBoxClick();
    // The close query: true lets the dialog close with that result.
    bool FormCloseQuery(int yModalResult);
    // The tree's position of the selected set, -1 for none.
    int mSelectedColorSetPosition() const;

    // The commands.
    void qEditBackgroundColor();
    void qEditActiveTabColor();
    void qEditColorSet();
    void qSetAsDefaultScheme();
    void qMoveSelectedColorSet(int yStep);
    void qDeleteSelectedColorScheme();
    void qCloneSelectedColorScheme();
    void qMoveSelectedColorScheme(int yStep);
    void qImportColorScheme_FileOpenAccept(const QString& yFileName);
    void qExportColorSchemeFileSaveAsAccept(const QString& yFileName);

    // Controls and actions, for the opener and tests.
    QListWidget* qAvailableSchemesListBox;
    QLineEdit* qNameEdit;
    TRoundedShape* qActiveTabShape;
    QPlainTextEdit* qColorSchemeNotesMemo;
    QWidget* qSchemeEditPanel;
    std::unique_ptr<vcl::TTreeView> qAllColorSetsTreeView;
    QPushButton* qOKButton;
    QPushButton* qCancelButton;
    QAction* qEditBackgroundColorAction;
    QAction* qEditActiveTabColorAction;
    QAction* qEditColorSetAction;
    QAction* qSetAsDefaultSchemeAction;
    QAction* qMoveSelectedColorSetUpAction;
    QAction* qMoveSelectedColorSetDownAction;
    QAction* qDeleteSelectedColorSchemeAction;
    QAction* qCloneSelectedColorSchemeAction;
    QAction* qMoveSelectedColorSchemeUpAction;
    QAction* qMoveSelectedColorSchemeDownAction;
    QAction* qExportColorSchemeFileSaveAs;
    QAction* qImportColorScheme_FileOpen;

private:
    void FormCloseQueryEvent(TObject* Sender, bool& CanClose);
    void mBuildControls();
    QWidget* mBuildSchemePanel();
    void mBindActions();
    void mBuildColorSetTree(int ySelectPosition);
    void mSelectListItem(int yIndex);
    int mActiveIndex() const;
    void qAllColorSetsTreeViewChange(TObject* Sender, vcl::TTreeNode* Node);
    void qAllColorSetsTreeViewDblClick(TObject* Sender);
    void qImportColorScheme_FileOpenExecute();
    void qExportColorSchemeFileSaveAsExecute();

    std::unique_ptr<TColorSchemeList> FpSchemeList;
    TOneColorScheme* FpActiveScheme = nullptr;
    TColor FpSchemeBackgroundColor = clWindow;
    TOneColorSet* FpActiveColorSet = nullptr;
    vcl::TTreeNode* FpActiveNode = nullptr;
    TOneColorScheme* FpOriginalActiveScheme = nullptr;
    TColor FpSchemeActiveTabColor = clBtnFace;
    QString FpxListColorSchemePath;
    // The tree's nodes by position: 0 default, 1 inactive, 2 shadow, 3 to 13 the override sets.
    std::vector<vcl::TTreeNode*> FNodes;
    bool FFilling = false;
};

} // namespace quill
