#include "reports/ui/report_form.h"

#include "framework/class_methods.h"
#include "framework/node_text.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/shell/shell_open.h"
#include "platform/vcl/clipboard.h"
#include "platform/vcl/dialogs.h"
#include "reports/export_files.h"
#include "reports/report_texts.h"

#include <QApplication>
#include <QCursor>
#include <algorithm>
#include <cmath>

namespace quill {

namespace {

// The control's default size before a report sets its own.
constexpr int kControlDefaultSize = 10;

bool IsNode(const TEC_DLink* yLink) { return yLink->pIsAssociatedWithTreeNode(); }

// The hourglass for the lifetime of the object.
class TBusyCursor {
public:
    TBusyCursor() {
        if (qApp) QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~TBusyCursor() {
        if (qApp) QApplication::restoreOverrideCursor();
    }
};

// One rendering: the output, the parameters and the shared blank-line flag.
class TReportWriter {
public:
    TReportWriter(rtf::TRichBuilder& yOutput, const TExportParameters& yEP) : FOut(yOutput), FEP(yEP) {}

    void mReport_Output_Recursive(const TEC_DLink* yDLink, int yFirstIndent, int yLeftIndent, int yDepth,
                                  const QString& yPrefixString, int yNextSymbolPos);

private:
    void mWrite(const QString& yText) {
        FOut.Add(yText);
        if (!yText.isEmpty()) vBlankLineExists = false;
    }
    void mBlankLine(bool yWanted) {
        if (!yWanted || vBlankLineExists) return;
        FOut.Add(u"\n");
        vBlankLineExists = true;
    }
    void mNodeLine(const TEC_DLink* yDLink, int yFirstIndent, int yLeftIndent, int yDepth,
                   const QString& yPrefixString, int yNextSymbolPos, int& wChildIndent, int& wChildLevel,
                   QString& wPrefix);
    bool mPasses(const TEC_DLink* yChild) const;
    void mField(const TEC_DLink* yDLink, int yBaseIndent);
    int mLabel(const TFieldDisplayData& yData, int yBaseIndent);
    void mFontOf(const TFieldDisplayData& yData, bool yForLabel) {
        yData.mAddFontAttributesAsNecessary(FOut, yForLabel, FEP.pZoomFactor(), FEP.pDefaultFontColor(),
                                            FEP.pDefaultFontStyles(), FEP.pDefaultFontSize(),
                                            FEP.pDefaultFontName());
    }

    rtf::TRichBuilder& FOut;
    const TExportParameters& FEP;
    bool vBlankLineExists = true;
};

void TReportWriter::mNodeLine(const TEC_DLink* yDLink, int yFirstIndent, int yLeftIndent, int yDepth,
                              const QString& yPrefixString, int yNextSymbolPos, int& wChildIndent,
                              int& wChildLevel, QString& wPrefix) {
    FOut.set_FirstIndent(yFirstIndent);
    mBlankLine(FEP.pBlankLineAbove());
    const bool title = yDepth == 0 && FEP.pKQTitleMode() != tmNoTitle;
    const bool centred = title && FEP.pKQTitleMode() == tmCentered;
    wPrefix = title ? QString() : yPrefixString;
    wChildIndent = title ? yFirstIndent : yFirstIndent + FEP.pNodeIndent();
    wChildLevel = title ? yNextSymbolPos - 1 : yNextSymbolPos;
    FOut.set_Alignment(centred ? rtf::TAlignment::Center : rtf::TAlignment::Left);
    const TColor firstColor = yDLink->m1stNodeColor();
    const TFontStyles firstStyles = yDLink->m1stNodeStyle();
    if (!wPrefix.isEmpty()) {
        FEP.pNodePrefixColorList()->mApplyAsNecessary(FOut, yDepth, firstColor);
        FEP.pNodePrefixStylesList()->mApplyAsNecessary(FOut, yDepth, firstStyles, false);
        FEP.pNodePrefixSizeList()->mApplyAsNecessary(FOut, yDepth);
        FEP.pNodePrefixFontNameList()->mApplyAsNecessary(FOut, yDepth);
        mWrite(wPrefix);
        if (!FEP.pTextOfDivider().isEmpty()) {
            FOut.SelAttributes().fUnderline = false;
            FOut.SelAttributes().fStrikeOut = false;
            mWrite(FEP.pTextOfDivider());
        }
    }
    FOut.set_LeftIndent(yLeftIndent);
    FEP.pNodeTextColorList()->mApplyAsNecessary(FOut, yDepth, firstColor);
    FEP.pNodeTextStylesList()->mApplyAsNecessary(FOut, yDepth, firstStyles, false);
    FEP.pNodeTextSizeList()->mApplyAsNecessary(FOut, yDepth);
    FEP.pNodeTextFontNameList()->mApplyAsNecessary(FOut, yDepth);
    QString second;
    const QString first = mCutNodeTextB(yDLink->mDisplayName(), second);
    if (!first.isEmpty()) mWrite(first);
    if (!second.isEmpty()) {
        FEP.pNodeTextSecondColorList()->mApplyAsNecessary(FOut, yDepth, yDLink->m2ndNodeColor());
        FEP.pNodeTextSecondStylesList()->mApplyAsNecessary(FOut, yDepth, yDLink->m2ndNodeStyle(), true);
        FEP.pNodeTextSecondSizeList()->mApplyAsNecessary(FOut, yDepth);
        FEP.pNodeTextSecondFontNameList()->mApplyAsNecessary(FOut, yDepth);
        mWrite(second);
    }
    FOut.set_Alignment(centred ? rtf::TAlignment::Center : rtf::TAlignment::Left);
    FOut.Add(u"\n");
    mBlankLine(FEP.pBlankLineBelow());
}

bool TReportWriter::mPasses(const TEC_DLink* yChild) const {
    if (IsNode(yChild)) {
        if (!yChild->mIsVisible() && FEP.pExportNodeFilter() != nfWholeBranch) return false;
        return !FEP.pExportExcludeInactiveChildNodesFilter() || yChild->mBaseObjectIsActive(false);
    }
    return FEP.pKQNodeAndOrFieldMode() != nfNodeOnly &&
           FEP.pFieldDisplayDataList()->mFieldNameExists(yChild->pdEditControlName());
}

void TReportWriter::mReport_Output_Recursive(const TEC_DLink* yDLink, int yFirstIndent, int yLeftIndent,
                                             int yDepth, const QString& yPrefixString, int yNextSymbolPos) {
    if (!IsNode(yDLink)) {
        mField(yDLink, yFirstIndent);
        return;
    }
    int childIndent = 0, childLevel = 0;
    QString prefix;
    if (FEP.pKQNodeAndOrFieldMode() != nfFieldOnly)
        mNodeLine(yDLink, yFirstIndent, yLeftIndent, yDepth, yPrefixString, yNextSymbolPos, childIndent,
                  childLevel, prefix);
    if (FEP.pExportNodeFilter() == nfOnlySelectedNode) return;
    std::vector<const TEC_DLink*> children;
    for (int i = 0; i < yDLink->mChildCount(); ++i)
        if (auto* child = dynamic_cast<const TEC_DLink*>(yDLink->mChild(i)); child && mPasses(child))
            children.push_back(child);
    for (const TEC_DLink* child : children)
        if (!IsNode(child))
            mReport_Output_Recursive(child, childIndent, FEP.pNodeLeftIndent(), yDepth + 1, QString(), 0);
    int counter = 0;
    const TPrefixList* prefixes = FEP.pPrefixList();
    for (const TEC_DLink* child : children) {
        if (!IsNode(child)) continue;
        ++counter;
        // An empty bullet-and-numbering set gives no prefix at any level.
        const TNodePrefixData* kind = prefixes->mGetTheType(childLevel);
        const QString childPrefix =
            kind ? TExportParameters::mNextSymbol(counter, kind->pNodeSymbolType(), prefix, kind->pSurroundMode(),
                                                  FEP.pKQPrefixMode())
                 : QString();
        mReport_Output_Recursive(child, childIndent, FEP.pNodeLeftIndent(), yDepth + 1, childPrefix,
                                 prefixes->mGetNextNodeSymbolPos(childLevel));
    }
}

int TReportWriter::mLabel(const TFieldDisplayData& yData, int yBaseIndent) {
    int indent = yBaseIndent + yData.pPrimary();
    FOut.set_FirstIndent(indent);
    if (yData.pShowLabel()) {
        mFontOf(yData, true);
        mWrite(yData.mNormalizedLabel());
        if (yData.pValueOnNewLine()) {
            FOut.Add(u"\n");
            indent += yData.pSecondary();
            FOut.set_FirstIndent(indent);
        }
    }
    FOut.set_LeftIndent(yData.pParagraph());
    return indent;
}

void TReportWriter::mField(const TEC_DLink* yDLink, int yBaseIndent) {
    const TFieldDisplayData* data = FEP.pFieldDisplayDataList()->mFindDisplayData(yDLink->pdEditControlName());
    auto* property = dynamic_cast<const TEP_string*>(yDLink->pEP_Primary());
    if (!data || !property) return;
    if (dynamic_cast<const TEP_richedit*>(property)) {
        rtf::TRichDocument value = rtf::ReadRtf(QStringView(property->pValue()));
        if (data->pHideIfEmpty() && rtf::PlainText(value).trimmed().isEmpty()) return;
        mBlankLine(data->pPBlankLineAbove());
        const int d = mLabel(*data, yBaseIndent);
        // The value's paragraphs move by d, those without visible characters excepted.
        if (d != 0)
            for (rtf::TParagraph& paragraph : value.fParagraphs)
                if (std::any_of(paragraph.fText.cbegin(), paragraph.fText.cend(),
                                [](QChar c) { return c.unicode() >= 32; }))
                    paragraph.fFormat.fLeftIndent += d * 20;
        FOut.Append(value);
        vBlankLineExists = false;
        mBlankLine(data->pPBlankLineBelow());
        return;
    }
    const bool memo = dynamic_cast<const TEP_memo*>(property) != nullptr;
    const QString text = memo ? property->pValue() : property->pValue().trimmed();
    if (text.isEmpty() && data->pHideIfEmpty()) return;
    mBlankLine(data->pPBlankLineAbove());
    mLabel(*data, yBaseIndent);
    mFontOf(*data, false);
    mWrite(text);
    FOut.Add(u"\n");
    mBlankLine(data->pPBlankLineBelow());
}

void ShowWarning(const char* yText, const char* yCaption) {
    vcl::Dialogs().MessageBox(QString::fromUtf8(yText), QString::fromUtf8(yCaption), vcl::MB_OK | vcl::MB_ICONWARNING);
}

bool IsGettingFull(int yNumber) { return yNumber >= 53 || (yNumber >= 30 && yNumber % 5 == 0); }

} // namespace

TqQOReportForm::TqQOReportForm() { AddLinkDestroyWatcher(this); }

TqQOReportForm::~TqQOReportForm() { RemoveLinkDestroyWatcher(this); }

void TqQOReportForm::mLinkDestroyed(TEC_Link* yLink) {
    if (yLink == FpActiveDLink) FpActiveDLink = nullptr;
}

int TqQOReportForm::mComputeFontSize(int yDefault, int yEPFontSize, double yZoomFactor) {
    return int(std::nearbyint((yEPFontSize >= 5 ? yEPFontSize : yDefault) * yZoomFactor));
}

bool TqQOReportForm::mReport_Output_Head(TEC_DLink* yDLink, const TExportParameters* yExportParameters) {
    TEC_DLink::mCheckIfInsideMenuEvent();
    if (!yExportParameters || !yDLink) return false;
    const TExportParameters& ep = *yExportParameters;
    FOutput = rtf::TRichBuilder();
    rtf::TCharFormat defaults;
    if (!ep.pDefaultFontName().isEmpty()) defaults.fFontName = ep.pDefaultFontName();
    if (ep.pDefaultFontColor() != clDefault) defaults.fColor = RtfColorOf(ep.pDefaultFontColor());
    defaults.fSize = mComputeFontSize(kControlDefaultSize, ep.pDefaultFontSize(), ep.pZoomFactor()) * 2;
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
    TReportWriter(FOutput, ep).mReport_Output_Recursive(yDLink, 0, 0, 0, prefix, next);
    return true;
}

bool TqQOReportForm::mUpdateRichEditExamples(bool yUseZoomFactor, bool yPerformWithoutShowing) {
    TBusyCursor busy;
    if (!(pIsShowing() || yPerformWithoutShowing) || !FpActiveDLink || !FpReportDisplayList.pActiveReport())
        return false;
    FpExportParameters =
        FpReportDisplayList.mBuildExportParameters(yUseZoomFactor ? FpReportDisplayList.pZoomFactor() : 1.0);
    return mReport_Output_Head(FpActiveDLink, FpExportParameters.get());
}

void TqQOReportForm::mSaveAsFileAndOpenInWordProcessor(bool yUseZoomFactor, bool yReportFormIsShowing) {
    const QString folder = FpExportFolder.endsWith('/') ? FpExportFolder.chopped(1) : FpExportFolder;
    try {
        TKQClassMethods::mTryToCreatePath(folder, true);
    } catch (const Exception& e) {
        vcl::Dialogs().MessageDlg(e.Message(), vcl::mtError, {vcl::mbOK});
        return;
    }
    if (!pIsShowing() || !yUseZoomFactor) mUpdateRichEditExamples(yUseZoomFactor, !yReportFormIsShowing);
    QString fileName;
    int number = 0;
    try {
        number = mWriteExportFile(folder, FOutput.Rtf(), &fileName);
    } catch (const Exception& e) {
        vcl::Dialogs().MessageDlg(e.Message(), vcl::mtError, {vcl::mbOK});
        return;
    }
    if (number == 0) {
        ShowWarning(texts::kAlreadyFull, texts::kErrorCaption);
        return;
    }
    if (FpShowTheSaveAsWarningOnExport) ShowWarning(texts::kSaveAsWarning, texts::kWarningCaption);
    if (IsGettingFull(number)) ShowWarning(texts::kGettingFull, texts::kWarningCaption);
    shell::OpenPath(fileName); // a file the desktop cannot open is not reported
}

void TqQOReportForm::mCopyTheCurrentReportToTheWindowsClipboard() {
    if (!mUpdateRichEditExamples(false, true)) return;
    vcl::TClipboard().SetRichText(QString::fromLatin1(FOutput.Rtf()), FOutput.Text());
}

} // namespace quill
