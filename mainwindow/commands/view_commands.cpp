// The view side of the main window: display font sizes and names, word wrap, the summary
// hint, the layout keys, the font and folder dialogs and the notes re-font walk.

#include "mainwindow/ktree_form.h"

#include "framework/helpers/class_methods.h"
#include "framework/objects/manager.h"
#include "framework/ui/display_links.h"
#include "mainwindow/view_texts.h"
#include "platform/rtf/rtf.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/rtf_writer.h"
#include "platform/vcl/font_names.h"
#include "settings/ui/default_paths_dialog.h"
#include "settings/ui/rich_edit_font_dialog.h"
#include "settings/ui/tree_view_font_dialog.h"


#include <algorithm>

namespace quill {

namespace {
// Limits in points that the size setters hold their values to, whether a value comes from a step
// command or from a font dialog. The callers pass sizes unchecked, so a new way of changing a size
// should go through its setter as well.
constexpr int kMinFontSize = 8;
constexpr int kMaxTreeFontSize = 72;
constexpr int kMaxFieldFontSize = 14;
constexpr int kMaxTabFontSize = 14;
constexpr int kMaxNotesFontSize = 36;
constexpr int kRtfDefaultHalfPoints = 24; // what a run without a size reads as

// Leaves a control that already has the size alone, so its font is not set again for nothing.
// yControl must not be null.
void SetPointSize(vcl::TControl* yControl, int ySize) {
    QFont f = yControl->Font();
    if (f.pointSize() == ySize) return;
    f.setPointSize(ySize);
    yControl->set_Font(f);
}

void SetFamily(vcl::TControl* yControl, const QString& yName) {
    QFont f = yControl->Font();
    if (f.family() == yName) return;
    f.setFamily(yName);
    yControl->set_Font(f);
}
} // namespace

// ---- setters

QString TqKTreeForm::mInstalledFontName(const QString& yName, const QString& yFallback) {
    // The fallback is returned without being checked itself; the callers here pass the form's own
    // font family.
    return vcl::IsInstalledFont(yName) ? yName : yFallback;
}

void TqKTreeForm::set_pTreeViewFontSize(int ySize) {
    // Clamped before the comparison, so a step past the end changes nothing: at 72, one step up
    // asks for 73, which becomes 72 and equals the stored size.
    ySize = std::clamp(ySize, kMinFontSize, kMaxTreeFontSize);
    if (ySize == FpTreeViewFontSize) return;
    FpTreeViewFontSize = ySize;
    // Only the active tree is updated here, and only while the window is showing; otherwise just
    // the stored size changes.
    if (FpIsShowing && FpTabList && FpTabList->pActiveTab())
        SetPointSize(FpTabList->pActiveTab()->pTreeView(), ySize);
}

void TqKTreeForm::set_pFontSizeFields(int ySize) {
    // A size above the limit is dropped, not lowered to it: at 12, a request for 20 leaves 12. A
    // size below 8 is raised to 8 by the next line.
    if (ySize > kMaxFieldFontSize) return;
    ySize = std::max(ySize, kMinFontSize);
    if (ySize == FpFontSizeFields) return;
    FpFontSizeFields = ySize;
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{
             qRootTitleEdit, qRootCreatedOnValueLabel, qRootModifiedOnValueLabel, qOutlineNodeTitleEdit,
             qOutlineNodeExternalReferenceEdit, qOutlineNodeKeyWordsEdit, qOutlineNodeSummaryMemo})
        SetPointSize(c, ySize);
}

void TqKTreeForm::set_pOutlineTabFontSize(int ySize) {
    ySize = std::clamp(ySize, kMinFontSize, kMaxTabFontSize);
    if (ySize == FpOutlineTabFontSize) return;
    FpOutlineTabFontSize = ySize;
    // The tabs take their font from the page control, so no single tab is visited.
    if (FpIsShowing && FpTabList) SetPointSize(qPageControl, ySize);
}

// Stores the name only. The controls keep their font until mResetOutlinePlusFontName runs. A font
// that is not installed is replaced by the form's own.
void TqKTreeForm::set_pOutlinePlusFontName(const QString& yName) {
    const QString name = mInstalledFontName(yName, Font().family());
    if (name != FpOutlinePlusFontName) FpOutlinePlusFontName = name;
}

void TqKTreeForm::set_pDefaultREFieldsFontSize(int ySize) {
    // Changes the stored default only; no outline that is already open is touched here.
    FpDefaultREFieldsFontSize = std::clamp(ySize, kMinFontSize, kMaxNotesFontSize);
}

void TqKTreeForm::set_pDefaultREFieldsCustomFontName(const QString& yName) {
    FpDefaultREFieldsCustomFontName = mInstalledFontName(yName, Font().family());
}

void TqKTreeForm::mResetOutlinePlusFontName() {
    const QString name = mDisplayFontName();
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{
             qPageControl, qMovingPageControl, qRootTitleEdit, qRootCreatedOnValueLabel, qRootModifiedOnValueLabel,
             qOutlineNodeTitleEdit, qOutlineNodeExternalReferenceEdit, qOutlineNodeKeyWordsEdit,
             qOutlineNodeSummaryMemo})
        SetFamily(c, name);
    // Of the outline trees, only the one in the active tab gets the font here.
    if (FpTabList && FpTabList->pActiveTab()) SetFamily(FpTabList->pActiveTab()->pTreeView(), name);
}

void TqKTreeForm::set_pWrapRichEdit(bool y) {
    if (y == FpWrapRichEdit) return;
    FpWrapRichEdit = y;
    // Two actions show this one setting, so both ticks are set whichever of them was used.
    mAction(QStringLiteral("qRichEditWordWrapAction"))->set_Checked(y);
    mAction(QStringLiteral("qViewRichEditWordWrapAction"))->set_Checked(y);
    // Before the window shows, only the stored value and the ticks change, and the memos are left
    // alone.
    if (FpIsShowing) mApplyWordWrap();
}

void TqKTreeForm::mApplyWordWrap() {
    // Wrapped lines never run past the right edge, so the horizontal bar is needed only when
    // wrapping is off.
    const vcl::TScrollStyle bars = FpWrapRichEdit ? vcl::ssVertical : vcl::ssBoth;
    for (vcl::TCustomMemo* m : std::initializer_list<vcl::TCustomMemo*>{
             qOutlineNodeNotesRichEdit, qOutlineNotesRichEdit, qOutlineNodeSummaryMemo}) {
        // Both properties are compared first, so a memo that is already right is not set again.
        if (m->WordWrap() != FpWrapRichEdit) m->set_WordWrap(FpWrapRichEdit);
        if (m->ScrollBars() != bars) m->set_ScrollBars(bars);
    }
}

void TqKTreeForm::set_pShowSummaryAsPopupHint(bool y) {
    if (y == FpShowSummaryAsPopupHint) return;
    FpShowSummaryAsPopupHint = y;
    mAction(QStringLiteral("qViewSummaryAsPopupHintAction"))->set_Checked(y);
    mAction(QStringLiteral("qShowOrHideSubTitlesAction"))->set_Checked(y);
    // The manager is global and may not exist yet; the setting is then kept in the form alone.
    if (gVRNManager) gVRNManager->set_pShowSubTitles(y);
}

// ---- commands

void TqKTreeForm::mRunOnSelectedLink(void (TEC_DLink::*yCommand)(TObject*)) {
    // Without a selected link the command does nothing. The link's command is given a null sender,
    // so it cannot tell which action ran it.
    if (TEC_DLink* link = mSelectedDLink()) (link->*yCommand)(nullptr);
}

// Takes the new value from the tick of the action that ran, as it stands at that moment. The cast
// is unchecked, so this may only be connected to a TAction.
template <void (TqKTreeForm::*Set)(bool)> void TqKTreeForm::mSetFromTick(TObject* Sender) {
    (this->*Set)(static_cast<vcl::TAction*>(Sender)->Checked());
}

// Adds Step to the stored size and leaves the limits to the setter. With the tree at 8, a step of
// -1 asks for 7, which set_pTreeViewFontSize clamps back to 8, so nothing changes.
template <void (TqKTreeForm::*Set)(int), int TqKTreeForm::*Size, int Step> void TqKTreeForm::mStepSize(TObject*) {
    (this->*Set)(this->*Size + Step);
}

void TqKTreeForm::mConnectViewCommands() {
    // set_pFontSizeFields returns early for an unchanged size, so the size already stored has to
    // be put on the controls here once.
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{
             qRootTitleEdit, qRootCreatedOnValueLabel, qRootModifiedOnValueLabel, qOutlineNodeTitleEdit,
             qOutlineNodeExternalReferenceEdit, qOutlineNodeKeyWordsEdit, qOutlineNodeSummaryMemo})
        SetPointSize(c, FpFontSizeFields);
    // The ticks need the same start: the setter updates them only when the value changes.
    for (const char* name : {"qViewSummaryAsPopupHintAction", "qShowOrHideSubTitlesAction"})
        mAction(QString::fromUtf8(name))->set_Checked(FpShowSummaryAsPopupHint);
    using F = TqKTreeForm;
    mOn<&F::mOnSelectedLink<&TEC_DLink::mToggleTreeviewFullsize>>("qToggleFieldNodesVisibleHiddenAction");
    mOn<&F::mOnSelectedLink<&TEC_DLink::mCenterTheDivider>>("qCenterTheDividingLineAction");
    mOn<&F::mOnSelectedLink<&TEC_DLink::mTopBottomToLeftRightOrReverse>>("qToggleTopOrLeftAction");
    mOn<&F::mSetFromTick<&F::set_pShowSummaryAsPopupHint>>("qViewSummaryAsPopupHintAction");
    mOn<&F::mSetFromTick<&F::set_pShowSummaryAsPopupHint>>("qShowOrHideSubTitlesAction");
    mOn<&F::mSetFromTick<&F::set_pWrapRichEdit>>("qViewRichEditWordWrapAction");
    mOn<&F::mSetFromTick<&F::set_pWrapRichEdit>>("qRichEditWordWrapAction");
    mOn<&F::mStepSize<&F::set_pTreeViewFontSize, &F::FpTreeViewFontSize, 1>>("qFontSizeIncreaseAction");
    mOn<&F::mStepSize<&F::set_pTreeViewFontSize, &F::FpTreeViewFontSize, -1>>("qFontSizeDecreaseAction");
    mOn<&F::mStepSize<&F::set_pFontSizeFields, &F::FpFontSizeFields, 1>>("qFontSizeFieldIncreaseAction");
    mOn<&F::mStepSize<&F::set_pFontSizeFields, &F::FpFontSizeFields, -1>>("qFontSizeFieldDecreaseAction");
    mOn<&F::mStepSize<&F::set_pOutlineTabFontSize, &F::FpOutlineTabFontSize, 1>>("qFontSizeTabIncreaseAction");
    mOn<&F::mStepSize<&F::set_pOutlineTabFontSize, &F::FpOutlineTabFontSize, -1>>("qFontSizeTabDecreaseAction");
    mOn<&F::qSettingsTreeviewFontActionExecute>("qSettingsTreeviewFontAction");
    mOn<&F::qSettingsRichEditFieldFontDialogActionExecute>("qSettingsRichEditFieldFontDialogAction");
    mOn<&F::qSettingsDefaultREFontNameActionExecute>("qSettingsDefaultREFontNameAction");
    mOn<&F::qSettingsEditDefaultDirectoriesActionExecute>("qSettingsEditDefaultDirectoriesAction");
}

// The link of the node selected in the active tab's tree, or null when there is no tab list,
// active tab or tree. Callers have to test the result.
TEC_DLink* TqKTreeForm::mSelectedDLink() const {
    TKTreeOneTree* tab = FpTabList ? FpTabList->pActiveTab() : nullptr;
    if (!tab || !tab->pTreeView()) return nullptr;
    return TEC_DLink::mGetDLinkFromTreeNodeC(tab->pTreeView()->Selected());
}

// ---- font and folder dialogs

namespace {
// Guards the three font dialogs, which do not open without an active tree. The handlers rely on it
// when they use the active tab without a further test.
bool HasActiveTree(const TKTreeListOfDisplayedTrees* yList) {
    return yList && yList->pActiveTab() && yList->pActiveTab()->pTreeView();
}
} // namespace

void TqKTreeForm::qSettingsTreeviewFontActionExecute(TObject* Sender) {
    if (!HasActiveTree(FpTabList.get())) return;
    TqDefaultTreeviewForm dialog;
    dialog.set_Caption(QString::fromUtf8(texts::kGlobalFontsCaption));
    // The dialog works on copies, so leaving it by anything but OK changes no setting.
    dialog.set_pDTreeViewFontSize(FpTreeViewFontSize);
    dialog.set_pDFieldFontSize(FpFontSizeFields);
    dialog.set_pDTabFontSize(FpOutlineTabFontSize);
    dialog.set_pDefaultFontName(Font().family());
    dialog.set_pDFontName(FpOutlinePlusFontName);
    dialog.set_pIsCustomFontName(FpOutlinePlusFontNameIsCustom);
    dialog.mFillFontNames();
    if (dialog.ShowModal() != vcl::mrOk) return;
    // The setters apply the limits again, so a size from the dialog is treated like one from a
    // step command.
    set_pTreeViewFontSize(dialog.pDTreeViewFontSize());
    set_pFontSizeFields(dialog.pDFieldFontSize());
    set_pOutlineTabFontSize(dialog.pDTabFontSize());
    set_pOutlinePlusFontName(dialog.pDFontName());
    FpOutlinePlusFontNameIsCustom = dialog.pIsCustomFontName();
    // Comes last, because the font name is worked out afresh by mDisplayFontName and should follow
    // the name and the custom flag just stored.
    mResetOutlinePlusFontName();
}

void TqKTreeForm::qSettingsRichEditFieldFontDialogActionExecute(TObject* Sender) {
    if (!HasActiveTree(FpTabList.get())) return;
    // These settings belong to the active outline's tab. The form's defaults are edited by
    // qSettingsDefaultREFontNameActionExecute instead.
    TKTreeOneTree* tab = FpTabList->pActiveTab();
    TqRichEditFontDialog dialog;
    dialog.set_Caption(QString::fromUtf8(texts::kNotesFontCurrentCaption));
    dialog.set_pDefaultFontName(tab->pREDefaultFontName());
    dialog.set_pCFontSize(tab->pRECustomFontSize());
    dialog.set_pCustomFontName(tab->pRECustomFontName());
    dialog.set_pUseCustomFontName(tab->pREUseCustomFontName());
    dialog.mFillFontNames();
    if (dialog.ShowModal() != vcl::mrOk) return;
    tab->set_pRECustomFontSize(dialog.pCFontSize());
    tab->set_pRECustomFontName(dialog.pCustomFontName());
    tab->set_pREUseCustomFontName(dialog.pUseCustomFontName());
    // Built only after the size, name and custom flag are on the tab, so that the resulting font
    // name reflects the new choice.
    tab->set_pREFontName(tab->mBuildCurrentREFontName());
}

void TqKTreeForm::qSettingsDefaultREFontNameActionExecute(TObject* Sender) {
    if (!HasActiveTree(FpTabList.get())) return;
    TqRichEditFontDialog dialog;
    dialog.set_Caption(QString::fromUtf8(texts::kNotesFontDefaultsCaption));
    dialog.set_pDefaultFontName(Font().family());
    dialog.set_pCFontSize(FpDefaultREFieldsFontSize);
    dialog.set_pCustomFontName(FpDefaultREFieldsCustomFontName);
    dialog.set_pUseCustomFontName(FpDefaultREFieldsUserCustomFontName);
    dialog.mFillFontNames();
    if (dialog.ShowModal() != vcl::mrOk) return;
    // Only the form's defaults change; the active tab's own notes font stays as it is.
    set_pDefaultREFieldsFontSize(dialog.pCFontSize());
    set_pDefaultREFieldsCustomFontName(dialog.pCustomFontName());
    FpDefaultREFieldsUserCustomFontName = dialog.pUseCustomFontName();
}

void TqKTreeForm::qSettingsEditDefaultDirectoriesActionExecute(TObject* Sender) {
    using M = TKQClassMethods;
    TqDefaultPathsForm dialog;
    dialog.set_Caption(QString::fromUtf8(texts::kDefaultDirectoriesCaption));
    dialog.set_pBasePath(FpCustomBasePath);
    // The four folders are stored apart from the base path and joined with it for display.
    dialog.set_pExportPath(M::mFullPath(FpCustomBasePath, FpCustomExportFilesPath));
    dialog.set_pOutlinePath(M::mFullPath(FpCustomBasePath, FpCustomOutlineFilesPath));
    dialog.set_pColorSchemePath(M::mFullPath(FpCustomBasePath, FpCustomColorSchemeFilesPath));
    dialog.set_pReportFormatPath(M::mFullPath(FpCustomBasePath, FpCustomReportFormatFilesPath));
    if (dialog.ShowModal() != vcl::mrOk) return;
    // The base path is set first, since the folders below are joined with FpCustomBasePath when
    // they are created.
    set_pCustomBasePathForm(dialog.pBasePath());
    M::mTryToCreatePath(FpCustomBasePath, true);
    // yStored refers to the form's member and is read after yAssign has run, so the folder created
    // is the one just set. Passed by value, it would still hold the path from before the dialog.
    // yDefault is the folder name handed to mCustomPath along with the dialog's value.
    const auto folder = [&](const QString& yValue, const char* yDefault, auto yAssign, const QString& yStored) {
        yAssign(M::mCustomPath(QString::fromUtf8(yDefault), yValue));
        M::mTryToCreatePath(M::mFullPath(FpCustomBasePath, yStored), true);
    };
    folder(dialog.pExportPath(), texts::kExportsFolder,
           [&](const QString& y) { set_pCustomExportFilesPath(y); }, FpCustomExportFilesPath);
    folder(dialog.pOutlinePath(), texts::kOutlinesFolder,
           [&](const QString& y) { set_pCustomOutlineFilesPath(y); }, FpCustomOutlineFilesPath);
    folder(dialog.pColorSchemePath(), texts::kColorSchemesFolder,
           [&](const QString& y) { set_pCustomColorSchemeFilesPath(y); }, FpCustomColorSchemeFilesPath);
    folder(dialog.pReportFormatPath(), texts::kReportsFolder,
           [&](const QString& y) { set_pCustomReportFormatFilesPath(y); }, FpCustomReportFormatFilesPath);
}

// ---- the notes re-font walk

QString TqKTreeForm::mReFontNote(const QString& yRtf, const QString& yPreviousName, const QString& yFontName,
                                 int yPreviousSize, int yFontSize) {
    // Plain text comes back unchanged; ReFontAll turns plain notes into rich text by
    // mPlainNoteAsRtf instead.
    if (!rtf::IsRtf(yRtf)) return yRtf;
    rtf::TRichDocument document = rtf::ReadRtf(yRtf);
    // A note without visible text is not rewritten, whatever fonts its markup names.
    if (rtf::PlainText(document).isEmpty()) return yRtf;
    bool changed = false;
    for (rtf::TParagraph& paragraph : document.fParagraphs)
        for (rtf::TSpan& span : paragraph.fSpans) {
            rtf::TCharFormat& f = span.fFormat;
            // An empty yFontName switches the name part off. Otherwise only spans in the previous
            // font, or with no font named, are changed: going from Arial to Verdana, a span in
            // "arial" becomes Verdana while one in Courier New keeps its font.
            if (!yFontName.isEmpty() && f.fFontName != yFontName &&
                (f.fFontName.isEmpty() || f.fFontName.compare(yPreviousName, Qt::CaseInsensitive) == 0)) {
                f.fFontName = yFontName;
                // The charset was recorded for the old font, so it is reset together with the
                // name.
                f.fCharset = 0;
                changed = true;
            }
            // Span sizes are in half points, and a yFontSize of 0 switches this part off. Going
            // from 10 to 14 points, a span of 20 becomes 28 and one of 36 stays. A span of 24 also
            // becomes 28, because a size of 12 points set on purpose reads the same as no size at
            // all.
            if (yFontSize > 0 && f.fSize != yFontSize * 2 &&
                (f.fSize == yPreviousSize * 2 || f.fSize == kRtfDefaultHalfPoints)) {
                f.fSize = yFontSize * 2;
                changed = true;
            }
        }
    // The original string is returned when no span changed, so the caller's comparison finds no
    // difference. Writing the document out again could alter the markup even though nothing was
    // re-fonted.
    return changed ? QString::fromLatin1(rtf::WriteRtf(document)) : yRtf;
}

// Gives every span the font, with none of the tests of mReFontNote, since plain text carries no
// formatting to preserve. A size of 0 or less leaves the size as the reader set it.
QString TqKTreeForm::mPlainNoteAsRtf(const QString& yText, const QString& yFontName, int yFontSize) {
    rtf::TRichDocument document = rtf::ReadRtf(QStringView(yText));
    for (rtf::TParagraph& paragraph : document.fParagraphs)
        for (rtf::TSpan& span : paragraph.fSpans) {
            span.fFormat.fFontName = yFontName;
            if (yFontSize > 0) span.fFormat.fSize = yFontSize * 2;
        }
    return QString::fromLatin1(rtf::WriteRtf(document));
}

namespace {
// Every notes property of an outline: the outline's own, then the keys' depth first from
// the top key.
template <class F> void ForEachNotes(TKTRoot* yRoot, F&& yVisit) {
    yVisit(*yRoot->pOutlineNotes.get());
    // A stack of our own replaces recursion, so the depth of the outline does not use up the call
    // stack.
    std::vector<TKTRoot::TKey*> pending{yRoot->pKey()};
    while (!pending.empty()) {
        TKTRoot::TKey* key = pending.back();
        pending.pop_back();
        yVisit(*key->pNotes.get());
        // Pushed last to first, so the first child is popped next: children 0, 1, 2 go on as 2, 1,
        // 0 and are visited as 0, 1, 2, each with its whole branch before the next.
        for (int i = key->Count() - 1; i >= 0; --i) pending.push_back(key->GetpItem(i));
    }
}

// A rich note is re-fonted by yReFont; a plain one that is not empty becomes rich text in
// the outline's notes font.
template <class F> void ReFontAll(TKTRoot* yRoot, const QString& yFontName, int yFontSize, F&& yReFont) {
    if (!yRoot) return;
    ForEachNotes(yRoot, [&](TEP_richedit& yNotes) {
        const QString value = yNotes.pValue();
        // An empty note goes to yReFont too, which returns it as it is, so it never gains markup.
        const QString refonted = rtf::IsRtf(value) || value.isEmpty()
                                     ? yReFont(value)
                                     : TqKTreeForm::mPlainNoteAsRtf(value, yFontName, yFontSize);
        // Notes that come out the same are not set, so only those really re-fonted count as
        // changed.
        if (refonted != value) yNotes.set_pValue(refonted);
    });
}
} // namespace

// In rich notes only the name changes, as both sizes are passed on as 0. yFontSize serves just the
// plain notes that are turned into rich text.
void TqKTreeForm::mApplyNotesFontNameToOutline(TKTRoot* yRoot, const QString& yPreviousName, const QString& yFontName,
                                               int yFontSize) {
    ReFontAll(yRoot, yFontName, yFontSize,
              [&](const QString& y) { return mReFontNote(y, yPreviousName, yFontName, 0, 0); });
}

// The counterpart for the size: the empty names leave the fonts of rich notes alone, and yFontName
// is used only for plain notes.
void TqKTreeForm::mApplyNotesFontSizeToOutline(TKTRoot* yRoot, int yPreviousSize, int yFontSize,
                                               const QString& yFontName) {
    ReFontAll(yRoot, yFontName, yFontSize,
              [&](const QString& y) { return mReFontNote(y, {}, {}, yPreviousSize, yFontSize); });
}

} // namespace quill
