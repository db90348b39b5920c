/*
 * Builds the table that tells the display framework how a report appears: one root node with eight
 * bound fields. RootLines makes the layout from two parallel arrays, the property and control
 * names and the link classes, and QOReportDisplay wraps it in a family that is built once and
 * shared by its callers.
 */
#include "reports/ui/report_display.h"

#include "framework/ui/control_links.h"
#include "platform/core/format.h"
#include "reports/report_texts.h"
#include "reports/ui/report_combo_links.h"

namespace quill {

// The position of a row matters: RootLines pairs row i with classes[i]. Row 5, the divider edit,
// meets the TEdit link, for example, so a row that moves must take its class along.
const TReportBoundControl kReportBoundControls[8] = {
    {texts::kNodeFilter, "qMAR_NodeScopeComboBox"},
    {texts::kNodeActiveInactiveFilter, "qMAR_ExcludeInactiveNodesCheckBox"},
    {texts::kNodeFieldExport, "qMAR_NodeAndOrFieldExportComboBox"},
    {texts::kUseTitleMode, "qMAR_TitleModeComboBox"},
    {texts::kPrefixMode, "qBulletsAndNumberingComboBox"},
    {texts::kPrefixTextDivider, "qMAR_NumberTextDividerEdit"},
    {texts::kBlankLineAboveNode, "qMAR_NodeBlankLineAboveCheckBox"},
    {texts::kBlankLineBelowNode, "qMAR_NodeBlankLineBelowCheckBox"},
};

namespace {

// Both colours black, the second part bold, nothing custom.
TNodeDisplay Texts(const QString& yNodeText, const QString& yNodeHint, const char* yPage, const char* yTabLabel) {
    TNodeDisplay w;
    w.wNodeText = yNodeText;
    w.wNodeHint = yNodeHint;
    w.wNodeTabsheetName = QString::fromUtf8(yPage);
    w.wTabLabel = QString::fromUtf8(yTabLabel);
    w.w1stColor = 0;
    w.w2ndColor = 0;
    w.w2ndStyle = TFontStyles{fsBold};
    return w;
}

// A bound property: its name as node text and label, the control of the window. The
// control gets no hint from it: a property name says nothing in the status bar.
TNodeDisplay BoundTexts(const TReportBoundControl& yBound) {
    const QString name = QString::fromUtf8(yBound.fProperty);
    TNodeDisplay w = Texts(name, name + QStringLiteral(" Hint"), "QOReport_MainView_Display", texts::kQOReport);
    w.wEditControlName = QString::fromUtf8(yBound.fControlName);
    w.wEditLabelCaption = name;
    return w;
}

constexpr TDisplayOptions kRootOptions{};
constexpr TDisplayOptions kBoundOptions{.fCanAddInsertDeleteViaTreeView = true, .fCanBeMoved = true};

TDisplayLayout RootLines() {
        TDisplayLayoutOf<TQOReport> root(QOReportLayout);
        root.Node(
            [](const TQOReport& yReport, TNodeDisplay& w) {
                // The name is read from the report passed in, so the shared table holds no report
                // of its own. The texts of the bound fields are fixed when the table is built.
                w = Texts(Format(QStringLiteral("%s"), {yReport.pQOReportName->pValue()}),
                          QString::fromUtf8(texts::kQOReport), texts::kMainReportTabSheet, "Global Report Parameters");
            },
            kRootOptions);
        const TDisplayClass classes[8] = {
            DisplayClassOf<TEC_DLink_TComboBox_TQORNodeFilter>(),
            DisplayClassOf<TEC_DLink_TCheckbox_Boolean>(),
            DisplayClassOf<TEC_DLink_TComboBox_TQORReportNodeFieldExport>(),
            DisplayClassOf<TQOReTitleOnOrOff::TEC_DLink_TComboBox_TENum>(),
            DisplayClassOf<TEC_DLink_TComboBox_TQORPrefixMode>(),
            DisplayClassOf<TEC_DLink_TEdit_String>(),
            DisplayClassOf<TEC_DLink_TCheckbox_Boolean>(),
            DisplayClassOf<TEC_DLink_TCheckbox_Boolean>(),
        };
        for (int i = 0; i < 8; ++i)
            root.Field(kReportBoundControls[i].fProperty, classes[i], BoundTexts(kReportBoundControls[i]),
                       kBoundOptions);
        return root;
}

} // namespace

const TDisplayFamily& QOReportDisplay() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for the harnesses that use it.
    static const TDisplayFamily sFamily(texts::kMainView, {RootLines()});
    return sFamily;
}

} // namespace quill
