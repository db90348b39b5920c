/*
 * Renders a branch of the outline as rich text and hands the result to the preview, an export file
 * or the clipboard. A request builds the export parameters, and the head then sets the document
 * defaults and starts a writer that walks the links with a stack of its own, depth first, each
 * node's fields ahead of its child nodes. Indent, numbering level, prefix and inherited tree looks
 * travel down with each pending node. The form keeps the last rendering in FOutput, which export
 * and copy read, so a rendering has to come before either of them.
 */
#include "reports/ui/report_form.h"

#include "framework/colors/node_colors.h"
#include "framework/helpers/class_methods.h"
#include "framework/links/node_text.h"
#include "framework/objects/framework_texts.h"
#include "platform/core/format.h"
#include "platform/core/trim.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/shell/shell_open.h"
#include "platform/vcl/clipboard.h"
#include "platform/vcl/dialogs.h"
#include "reports/export_files.h"
#include "reports/report_texts.h"
#include "reports/ui/report_main_window_hooks.h"

#include <QApplication>
#include <QCursor>
#include <algorithm>
#include <cmath>

namespace quill {

namespace {

// The control's default size before a report sets its own.
constexpr int kControlDefaultSize = 10;

// Node indents add up with the depth, up to what a word processor's page holds beside the
// text (five inches of the six and a half a Letter or A4 page gives it): the deepest levels
// keep the last indent that fits. A note's own indents are bounded by the widest page.
constexpr int kMostNodeIndent = 360;       // points
constexpr int32_t kMostIndentTwips = 31680; // 22 inches
// A step that would pass the limit is dropped whole, not cut to fit: 340 + 20 gives 360, but 350 +
// 20 stays at 350.
int mDeeper(int yIndent, int yStep) { return yIndent + yStep <= kMostNodeIndent ? yIndent + yStep : yIndent; }
// Takes 64 bits so that callers can add two 32-bit indents without overflow before the sum is
// bounded.
int32_t mBoundedIndent(int64_t yTwips) { return int32_t(std::clamp<int64_t>(yTwips, -kMostIndentTwips, kMostIndentTwips)); }

// The walk knows two kinds of link: whatever is not a node here is treated as a field.
bool IsNode(const TEC_DLink* yLink) { return yLink->pIsAssociatedWithTreeNode(); }

// The hourglass for the lifetime of the object.
class TBusyCursor {
public:
    // Qt stacks override cursors, so each one set needs one restore. The destructor gives it on
    // every way out of the scope, early returns included.
    TBusyCursor() {
        if (qApp) QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~TBusyCursor() {
        if (qApp) QApplication::restoreOverrideCursor();
    }
};

// What a node's tree colours and styles are resolved from: whether it and its ancestors
// are active and what its parent hands down, per aspect. Carried down the walk, it makes
// each node's lookup a step of constant time.
struct TInheritedLooks {
    bool fAllActive = true;
    std::int32_t fHandedDown[4] = {};
    // The index is the aspect's distance from caFirstColor, so the aspects used here must be four
    // consecutive values with caFirstColor the lowest.
    std::int32_t& operator[](TColorAspect y) { return fHandedDown[y - caFirstColor]; }
    std::int32_t operator[](TColorAspect y) const { return fHandedDown[y - caFirstColor]; }
};

// A node link still to be written, with what its parent worked out for it.
struct TPendingNode {
    // Borrowed, not owned: the links must outlive the walk.
    const TEC_DLink* fLink;
    int fFirstIndent;
    int fLeftIndent;
    int fDepth;
    QString fPrefix;
    // The level in the bullet-and-numbering set that this node's children take, not the node's
    // own.
    int fNextSymbolPos;
    bool fVisible; // every ancestor link is expanded
    TInheritedLooks fLooks;
};

// The aspects a report takes from the tree: colours, styles, both or none.
class TTreeLooks {
public:
    // One list that follows the tree is enough to bring in both aspects of its kind, colours or
    // styles. With none, FAspects stays empty and the walk skips the inheritance work altogether.
    TTreeLooks(const TExportParameters& yEP, const TEC_DLink& yBranchRoot) : FScheme(yBranchRoot.mDrawScheme()) {
        if (yEP.pNodePrefixColorList()->pUseTreeViewColors() || yEP.pNodeTextColorList()->pUseTreeViewColors() ||
            yEP.pNodeTextSecondColorList()->pUseTreeViewColors())
            FAspects.insert(FAspects.end(), {caFirstColor, caSecondColor});
        if (yEP.pNodePrefixStylesList()->pUseTreeViewStyles() || yEP.pNodeTextStylesList()->pUseTreeViewStyles() ||
            yEP.pNodeTextSecondStylesList()->pUseTreeViewStyles())
            FAspects.insert(FAspects.end(), {caFirstStyle, caSecondStyle});
    }
    // What the branch root receives, found by walking up once.
    TInheritedLooks mOfBranchRoot(const TEC_DLink& yLink) const {
        TInheritedLooks looks;
        if (FAspects.empty()) return looks;
        looks.fAllActive = yLink.mBaseObjectIsActive(true);
        for (TColorAspect a : FAspects) looks[a] = mHandedDownAspectValue(yLink, FScheme, a);
        return looks;
    }
    // What yChild of the node yLink receives.
    TInheritedLooks mOfChild(const TEC_DLink& yLink, const TInheritedLooks& yLooks, const TEC_DLink& yChild) const {
        TInheritedLooks looks;
        if (FAspects.empty()) return looks;
        // Only the child's own state is asked for, since yLooks already holds the answer for all
        // its ancestors.
        looks.fAllActive = yLooks.fAllActive && yChild.mBaseObjectIsActive(false);
        // What a child receives is worked out from the parent link and what the parent itself
        // received; the child's own settings come in later, in mValue.
        for (TColorAspect a : FAspects) looks[a] = mDescAspectValueGiven(yLink, FScheme, a, yLooks[a]);
        return looks;
    }
    // The node's own value of an aspect the report takes.
    std::int32_t mValue(const TEC_DLink& yLink, const TInheritedLooks& yLooks, TColorAspect yAspect) const {
        return mNodeAspectValueGiven(yLink, FScheme, yAspect, yLooks.fAllActive, yLooks[yAspect]);
    }

private:
    const TOneColorScheme& FScheme;
    std::vector<TColorAspect> FAspects;
};

// One rendering: the output, the parameters and the shared blank-line flag. The walk keeps
// its pending nodes on a stack of its own, so an outline of any depth renders.
class TReportWriter {
public:
    TReportWriter(rtf::TRichBuilder& yOutput, const TExportParameters& yEP, const TEC_DLink& yBranchRoot)
        : FOut(yOutput), FEP(yEP), FLooks(yEP, yBranchRoot) {}

    void mReport_Output_Recursive(const TEC_DLink* yDLink, int yFirstIndent, int yLeftIndent, int yDepth,
                                  const QString& yPrefixString, int yNextSymbolPos);

private:
    // Text ends the state of standing after a blank line; an empty string leaves the flag as it
    // was.
    void mWrite(const QString& yText) {
        FOut.Add(yText);
        if (!yText.isEmpty()) vBlankLineExists = false;
    }
    // Expects the output to be at the start of a paragraph, where one line break makes an empty
    // line. The flag merges requests that meet: a blank line below one node and one above the next
    // give a single blank line.
    void mBlankLine(bool yWanted) {
        if (!yWanted || vBlankLineExists) return;
        FOut.Add(u"\n");
        vBlankLineExists = true;
    }
    void mNode(const TPendingNode& yNode, std::vector<TPendingNode>& wPending);
    void mNodeLine(const TPendingNode& yNode, int& wChildIndent, int& wChildLevel, QString& wPrefix);
    bool mPasses(const TEC_DLink* yChild, bool yVisible) const;
    void mField(const TEC_DLink* yDLink, int yBaseIndent);
    int mLabel(const TFieldDisplayData& yData, int yBaseIndent);
    void mFontOf(const TFieldDisplayData& yData, bool yForLabel) {
        yData.mAddFontAttributesAsNecessary(
            FOut, yForLabel, FEP.pZoomFactor(), FEP.pDefaultFontColor(), FEP.pDefaultFontStyles(),
            TqQOReportForm::mComputeFontSize(kControlDefaultSize, FEP.pDefaultFontSize(), 1.0),
            FEP.pDefaultFontName());
    }

    rtf::TRichBuilder& FOut;
    const TExportParameters& FEP;
    const TTreeLooks FLooks;
    // Starts as true so that a report never opens with a blank line.
    bool vBlankLineExists = true;
};

// Writes prefix, divider and the two parts of the node's text as one paragraph, and returns
// through the w parameters what the children build on: their first indent, their numbering level
// and the prefix theirs may extend.
void TReportWriter::mNodeLine(const TPendingNode& yNode, int& wChildIndent, int& wChildLevel, QString& wPrefix) {
    const int depth = yNode.fDepth;
    FOut.set_FirstIndent(yNode.fFirstIndent);
    mBlankLine(FEP.pBlankLineAbove());
    const bool title = depth == 0 && FEP.pKQTitleMode() != tmNoTitle;
    const bool centred = title && FEP.pKQTitleMode() == tmCentered;
    wPrefix = title ? QString() : yNode.fPrefix;
    wChildIndent = title ? yNode.fFirstIndent : mDeeper(yNode.fFirstIndent, kNodeIndentRange(FEP.pNodeIndent()));
    // A title takes no number, so its children start at the level it would have used: with
    // fNextSymbolPos 1 they get level 0. They also keep the title's indent instead of moving in.
    wChildLevel = title ? yNode.fNextSymbolPos - 1 : yNode.fNextSymbolPos;
    FOut.set_Alignment(centred ? rtf::TAlignment::Center : rtf::TAlignment::Left);
    const auto tree = [&](TColorAspect yAspect) { return FLooks.mValue(*yNode.fLink, yNode.fLooks, yAspect); };
    const auto first = [&](const TNodePrefixColorList& yColors, const TNodePrefixStyleList& yStyles) {
        // clDefault here, like kAllFontStyles below, stands for "no value from the tree". The tree
        // is asked only when the list follows it.
        yColors.mApplyAsNecessary(FOut, depth, yColors.pUseTreeViewColors() ? tree(caFirstColor) : clDefault);
        yStyles.mApplyAsNecessary(
            FOut, depth, yStyles.pUseTreeViewStyles() ? FontStylesFromInt(tree(caFirstStyle)) : kAllFontStyles, false);
    };
    if (!wPrefix.isEmpty()) {
        first(*FEP.pNodePrefixColorList(), *FEP.pNodePrefixStylesList());
        FEP.pNodePrefixSizeList()->mApplyAsNecessary(FOut, depth);
        FEP.pNodePrefixFontNameList()->mApplyAsNecessary(FOut, depth);
        mWrite(wPrefix);
        if (!FEP.pTextOfDivider().isEmpty()) {
            // The divider keeps the prefix's font and colour, but a line under or through the
            // number must not run on into it. The node text sets its own styles afterwards.
            FOut.SelAttributes().fUnderline = false;
            FOut.SelAttributes().fStrikeOut = false;
            mWrite(FEP.pTextOfDivider());
        }
    }
    FOut.set_LeftIndent(yNode.fLeftIndent);
    first(*FEP.pNodeTextColorList(), *FEP.pNodeTextStylesList());
    FEP.pNodeTextSizeList()->mApplyAsNecessary(FOut, depth);
    FEP.pNodeTextFontNameList()->mApplyAsNecessary(FOut, depth);
    QString second;
    // Either part may be empty and is then left out; the paragraph is ended below in any case.
    const QString firstPart = mCutNodeTextB(yNode.fLink->mDisplayName(), second);
    if (!firstPart.isEmpty()) mWrite(firstPart);
    if (!second.isEmpty()) {
        const TNodePrefixColorList& colors = *FEP.pNodeTextSecondColorList();
        const TNodePrefixStyleList& styles = *FEP.pNodeTextSecondStylesList();
        colors.mApplyAsNecessary(FOut, depth, colors.pUseTreeViewColors() ? tree(caSecondColor) : clDefault);
        styles.mApplyAsNecessary(
            FOut, depth, styles.pUseTreeViewStyles() ? FontStylesFromInt(tree(caSecondStyle)) : kAllFontStyles, true);
        FEP.pNodeTextSecondSizeList()->mApplyAsNecessary(FOut, depth);
        FEP.pNodeTextSecondFontNameList()->mApplyAsNecessary(FOut, depth);
        mWrite(second);
    }
    FOut.set_Alignment(centred ? rtf::TAlignment::Center : rtf::TAlignment::Left);
    FOut.Add(u"\n");
    mBlankLine(FEP.pBlankLineBelow());
}

// Decides for a child only; the branch root is written without this test. A node refused here
// takes its whole branch with it, because it never reaches the stack. The visibility and activity
// filters do not apply to fields.
bool TReportWriter::mPasses(const TEC_DLink* yChild, bool yVisible) const {
    if (IsNode(yChild)) {
        if (!yVisible && FEP.pExportNodeFilter() != nfWholeBranch) return false;
        return !FEP.pExportExcludeInactiveChildNodesFilter() || yChild->mBaseObjectIsActive(false);
    }
    return FEP.pKQNodeAndOrFieldMode() != nfNodeOnly &&
           FEP.pFieldDisplayDataList()->mFieldNameExists(yChild->pdEditControlName());
}

// Writes one node line and its fields, and leaves its child nodes on the stack, the first
// on top.
void TReportWriter::mNode(const TPendingNode& yNode, std::vector<TPendingNode>& wPending) {
    int childIndent = 0, childLevel = 0;
    QString prefix;
    // With fields only, the line is skipped and the initial values stand, so the fields of all
    // levels start from indent 0.
    if (FEP.pKQNodeAndOrFieldMode() != nfFieldOnly) mNodeLine(yNode, childIndent, childLevel, prefix);
    // With this filter the node's line is all there is: its fields are left out as well as its
    // child nodes.
    if (FEP.pExportNodeFilter() == nfOnlySelectedNode) return;
    const TEC_DLink* link = yNode.fLink;
    const bool childrenVisible = yNode.fVisible && link->pTreeNodeIsExpanded();
    // Has to run before the children are counted, so that any links it adds are found by the loop.
    link->mMakeFieldLinks();
    std::vector<const TEC_DLink*> children;
    for (int i = 0; i < link->mChildCount(); ++i)
        if (auto* child = dynamic_cast<const TEC_DLink*>(link->mChild(i)); child && mPasses(child, childrenVisible))
            children.push_back(child);
    // Fields go out at once and nodes wait on the stack, so a node's fields directly follow its
    // line wherever they stand among the children.
    for (const TEC_DLink* child : children)
        if (!IsNode(child)) mField(child, childIndent);
    // Unlike the first indent, the left indent does not add up with the depth: each child gets the
    // same value from the parameters.
    const int leftIndent = kNodeIndentRange(FEP.pNodeLeftIndent());
    const TPrefixList* prefixes = FEP.pPrefixList();
    // An empty bullet-and-numbering set gives no prefix at any level.
    const TNodePrefixData* kind = prefixes->mGetTheType(childLevel);
    const int nextLevel = prefixes->mGetNextNodeSymbolPos(childLevel);
    // Nodes of higher levels may still wait below this position, so only the part added here is
    // reversed. Children A, B, C end up as C, B, A: A is taken next, and its own children go on
    // top of B.
    const std::size_t firstChild = wPending.size();
    int counter = 0;
    for (const TEC_DLink* child : children) {
        if (!IsNode(child)) continue;
        // Counts only the nodes that passed the filters, so the numbering has no gaps.
        ++counter;
        QString childPrefix = kind ? TExportParameters::mNextSymbol(counter, kind->pNodeSymbolType(), prefix,
                                                                    kind->pSurroundMode(), FEP.pKQPrefixMode())
                                   : QString();
        wPending.push_back({child, childIndent, leftIndent, yNode.fDepth + 1, std::move(childPrefix), nextLevel,
                            childrenVisible, FLooks.mOfChild(*link, yNode.fLooks, *child)});
    }
    std::reverse(wPending.begin() + std::ptrdiff_t(firstChild), wPending.end());
}

void TReportWriter::mReport_Output_Recursive(const TEC_DLink* yDLink, int yFirstIndent, int yLeftIndent,
                                             int yDepth, const QString& yPrefixString, int yNextSymbolPos) {
    // A field link can be the root too; it is then written alone, without any walk.
    if (!IsNode(yDLink)) {
        mField(yDLink, yFirstIndent);
        return;
    }
    std::vector<TPendingNode> pending{{yDLink, yFirstIndent, yLeftIndent, yDepth, yPrefixString, yNextSymbolPos,
                                       yDLink->mIsVisible(), FLooks.mOfBranchRoot(*yDLink)}};
    while (!pending.empty()) {
        // The node is moved out before mNode runs, because mNode pushes onto the same vector and
        // could move its elements while a reference to one is in use.
        const TPendingNode node = std::move(pending.back());
        pending.pop_back();
        mNode(node, pending);
    }
}

// Returns the indent at which the value starts. With base 20, primary 10 and secondary 15, the
// label stands at 30 and a value on a new line at 45. The secondary indent counts only when a
// label is shown and the value goes below it.
int TReportWriter::mLabel(const TFieldDisplayData& yData, int yBaseIndent) {
    int indent = yBaseIndent + kFieldIndentRange(yData.pPrimary());
    FOut.set_FirstIndent(indent);
    if (yData.pShowLabel()) {
        mFontOf(yData, true);
        mWrite(yData.mNormalizedLabel());
        if (yData.pValueOnNewLine()) {
            FOut.Add(u"\n");
            indent += kFieldIndentRange(yData.pSecondary());
            FOut.set_FirstIndent(indent);
        }
    }
    FOut.set_LeftIndent(kFieldParagraphRange(yData.pParagraph()));
    return indent;
}

void TReportWriter::mField(const TEC_DLink* yDLink, int yBaseIndent) {
    const TFieldDisplayData* data = FEP.pFieldDisplayDataList()->mFindDisplayData(yDLink->pdEditControlName());
    auto* property = dynamic_cast<const TEP_string*>(yDLink->pEP_Primary());
    // A field without display data, or whose property is not a string kind, leaves nothing in the
    // report.
    if (!data || !property) return;
    if (dynamic_cast<const TEP_richedit*>(property)) {
        rtf::TRichDocument value = rtf::ReadRtf(QStringView(property->pValue()));
        // A note of pictures alone is not empty.
        if (data->pHideIfEmpty() && rtf::IsBlank(value)) return;
        mBlankLine(data->pPBlankLineAbove());
        const int d = mLabel(*data, yBaseIndent);
        // The value's paragraphs move by d, those without visible characters excepted.
        for (rtf::TParagraph& paragraph : value.fParagraphs) {
            rtf::TParagraphFormat& format = paragraph.fFormat;
            // A space counts as visible here, while a paragraph of tabs alone does not and keeps
            // its indent.
            const bool visible = std::any_of(paragraph.fText.cbegin(), paragraph.fText.cend(),
                                             [](QChar c) { return c.unicode() >= 32; });
            // d is in points and the format in twips, 20 to the point: d = 30 moves a left indent
            // of 720 to 1320.
            format.fLeftIndent = mBoundedIndent(int64_t(format.fLeftIndent) + (visible ? int64_t(d) * 20 : 0));
            // The first indent is relative to the left one, so the sum is bounded and the left
            // part taken off again. Left 1320 and first -360 give 960, and -360 is kept; at the
            // left limit of 31680 a positive first indent becomes 0.
            format.fFirstIndent = mBoundedIndent(int64_t(format.fLeftIndent) + format.fFirstIndent) - format.fLeftIndent;
        }
        FOut.Append(value);
        // Append does not pass through mWrite, so the flag is cleared by hand; otherwise the blank
        // line below could be left out.
        vBlankLineExists = false;
        mBlankLine(data->pPBlankLineBelow());
        return;
    }
    const bool memo = dynamic_cast<const TEP_memo*>(property) != nullptr;
    // A memo keeps its outer white space, so one holding only spaces is not empty and is still
    // written; other strings are trimmed first.
    const QString text = memo ? property->pValue() : Trim(property->pValue());
    if (text.isEmpty() && data->pHideIfEmpty()) return;
    mBlankLine(data->pPBlankLineAbove());
    mLabel(*data, yBaseIndent);
    // Comes after mLabel, which may have left the label's font set.
    mFontOf(*data, false);
    mWrite(text);
    FOut.Add(u"\n");
    mBlankLine(data->pPBlankLineBelow());
}

void ShowWarning(const char* yText, const char* yCaption) {
    vcl::Dialogs().MessageBox(QString::fromUtf8(yText), QString::fromUtf8(yCaption), vcl::MB_OK | vcl::MB_ICONWARNING);
}

// Warns at 30, 35, 40, 45 and 50, then at every number from 53 on: 52 passes silently, 53 does
// not.
bool IsGettingFull(int yNumber) { return yNumber >= 53 || (yNumber >= 30 && yNumber % 5 == 0); }

} // namespace

int TqQOReportForm::mComputeFontSize(int yDefault, int yEPFontSize, double yZoomFactor) {
    // A size below 5 counts as not set. With yDefault 10 and zoom 1.25 the product 12.5 becomes
    // 12, as nearbyint follows the current rounding mode, by default halves to even.
    return int(std::nearbyint((yEPFontSize >= 5 ? kFontSizeRange(yEPFontSize) : yDefault) * yZoomFactor));
}

bool TqQOReportForm::mReport_Output_Head(TEC_DLink* yDLink, const TExportParameters* yExportParameters) {
    TEC_DLink::mCheckIfInsideMenuEvent();
    if (!yExportParameters || !yDLink) return false;
    const TExportParameters& ep = *yExportParameters;
    // A fresh builder drops the previous rendering. The return above comes first, so a refused
    // call leaves the old output in place.
    FOutput = rtf::TRichBuilder();
    rtf::TCharFormat defaults;
    if (!ep.pDefaultFontName().isEmpty()) defaults.fFontName = ep.pDefaultFontName();
    if (ep.pDefaultFontColor() != clDefault) defaults.fColor = RtfColorOf(ep.pDefaultFontColor());
    // The character format counts in half points, hence the doubling: 10 points are stored as 20.
    defaults.fSize = mComputeFontSize(kControlDefaultSize, ep.pDefaultFontSize(), ep.pZoomFactor()) * 2;
    // The full set of styles means "not set" and leaves the format's own defaults, instead of
    // turning every style on.
    if (ep.pDefaultFontStyles() != kAllFontStyles) {
        defaults.fBold = ep.pDefaultFontStyles().Contains(fsBold);
        defaults.fItalic = ep.pDefaultFontStyles().Contains(fsItalic);
        defaults.fUnderline = ep.pDefaultFontStyles().Contains(fsUnderline);
        defaults.fStrikeOut = ep.pDefaultFontStyles().Contains(fsStrikeOut);
    }
    FOutput.set_DefAttributes(defaults);
    const TNodePrefixData* first = ep.pPrefixList()->mGetTheType(0);
    const QString prefix = first ? TExportParameters::mNextSymbol(1, first->pNodeSymbolType(), QString(),
                                                                  first->pSurroundMode(), ep.pKQPrefixMode())
                                 : QString();
    // An empty bullet-and-numbering set has no numbering level to go on with.
    const int next = ep.pPrefixList()->Count() > 0 ? 1 : -1;
    TReportWriter(FOutput, ep, *yDLink).mReport_Output_Recursive(yDLink, 0, 0, 0, prefix, next);
    return true;
}

bool TqQOReportForm::mUpdateRichEditExamples(bool yUseZoomFactor, bool yPerformWithoutShowing) {
    TBusyCursor busy;
    const TQORReportDisplayList& list = *FpQORTabList;
    // A refused call empties a showing preview but leaves FOutput alone. With
    // yPerformWithoutShowing a hidden window still renders, into FOutput only.
    if (!(pIsShowing() || yPerformWithoutShowing) || !FpActiveDLink || !list.pActiveReport()) {
        if (qQORGeneralExampleRichEdit && pIsShowing()) qQORGeneralExampleRichEdit->Clear();
        return false;
    }
    FpExportParameters = list.mBuildExportParameters(yUseZoomFactor ? list.pZoomFactor() : 1.0);
    if (!mReport_Output_Head(FpActiveDLink, FpExportParameters.get())) return false;
    if (qQORGeneralExampleRichEdit && pIsShowing()) qQORGeneralExampleRichEdit->LoadDocument(FOutput.Document());
    return true;
}

QString TqQOReportForm::pExportFolder() const {
    const TReportMainWindowHooks& window = ReportMainWindow();
    QString folder = TKQClassMethods::mFullPath(window.mReportBasePath(), window.mReportExportFilesPath());
    while (folder.size() > 1 && folder.endsWith('/')) folder.chop(1);
    return folder;
}

void TqQOReportForm::mSaveAsFileAndOpenInWordProcessor(bool yUseZoomFactor, bool yReportFormIsShowing) {
    const QString folder = pExportFolder();
    try {
        // No folder is no place to write: never the root of the file system.
        if (folder.isEmpty()) throw Exception(QString::fromLatin1(texts::kUnableToCreateDirectory), {folder});
        TKQClassMethods::mTryToCreatePath(folder, true);
    } catch (const Exception& e) {
        vcl::Dialogs().MessageDlg(e.Message(), vcl::mtError, {vcl::mbOK});
        return;
    }
    // The preview is exported as it stands unless it is hidden or zoomed for nothing.
    const bool resetZoom = !yUseZoomFactor && mZoomPosition() != 3;
    if (!pIsShowing() || resetZoom) mUpdateRichEditExamples(yUseZoomFactor, !yReportFormIsShowing);
    // The rendering above was made at 100 %, so the slider is brought back to match it.
    if (resetZoom) mResetTheZoom();
    QString fileName;
    int number = 0;
    try {
        number = mWriteExportFile(folder, FOutput.Rtf(), &fileName);
    } catch (const Exception& e) {
        vcl::Dialogs().MessageDlg(e.Message(), vcl::mtError, {vcl::mbOK});
        return;
    }
    // 0 means that no file number was free; a failed write arrives as an exception instead.
    if (number == 0) {
        ShowWarning(texts::kAlreadyFull, texts::kErrorCaption);
        return;
    }
    // The file is already written by now. Both warnings may appear for one export, and the file is
    // opened after they are closed.
    if (FpShowTheSaveAsWarningOnExport) ShowWarning(texts::kSaveAsWarning, texts::kWarningCaption);
    if (IsGettingFull(number)) ShowWarning(texts::kGettingFull, texts::kWarningCaption);
    // No opener, or one that fails: the box says where the file is.
    shell::OpenPath(fileName, [fileName](const QString&) {
        vcl::ShowError(Format(QString::fromLatin1(texts::kExportNotOpened), {fileName}));
    });
}

void TqQOReportForm::mCopyTheCurrentReportToTheWindowsClipboard() {
    // Renders at 100 % even while the window is hidden; if nothing was rendered, the clipboard
    // keeps what it had.
    if (!mUpdateRichEditExamples(false, true)) return;
    // Latin-1 maps each byte of the RTF to one character, so the text passes through unchanged.
    vcl::TClipboard().SetRichText(QString::fromLatin1(FOutput.Rtf()), FOutput.Text());
    mResetTheZoom();
}

} // namespace quill
