/*
 * Builds the single table that says how the outline's root and keys look in the tree and which
 * controls edit their fields. Each layout joins a node callback, which fills a TNodeDisplay from
 * the object it is handed, with field entries whose texts and sizes are fixed when the table is
 * built. Texts and FieldTexts make those texts, and the option constants say what the tree
 * permits. The control names repeat the ones a window sets on its own controls, so a rename has to
 * be made on both sides.
 */
#include "outline/ui/outline_display.h"

#include "framework/ui/control_links.h"
#include "outline/outline_texts.h"
#include "platform/core/format.h"

namespace quill {

namespace {

using TKey = TKTRoot::TKey;

// Every text of the family leaves the colours to the scheme: both black, the second part
// bold, nothing custom.
TNodeDisplay Texts(const QString& yNodeText, const QString& yNodeHint, const char* yTabsheetName,
                   const char* yTabLabel, const char* yEditControlName = "",
                   const char* yEditLabelCaption = "", const char* yEditControlHint = "") {
    TNodeDisplay w;
    w.wNodeText = yNodeText;
    w.wNodeHint = yNodeHint;
    w.wNodeTabsheetName = QString::fromUtf8(yTabsheetName);
    w.wTabLabel = QString::fromUtf8(yTabLabel);
    // The root, key and list nodes pass no control, so these three stay empty for them; only
    // FieldTexts fills them.
    w.wEditControlName = QString::fromUtf8(yEditControlName);
    w.wEditLabelCaption = QString::fromUtf8(yEditLabelCaption);
    w.wEditControlHint = QString::fromUtf8(yEditControlHint);
    w.w1stColor = 0;
    w.w2ndColor = 0;
    w.w2ndStyle = TFontStyles{fsBold};
    return w;
}

// A field of a page: node text and hint from its attribute name.
TNodeDisplay FieldTexts(const char* yAttribute, const char* yPage, const char* yTabLabel,
                        const char* yEditControlName, const char* yEditLabelCaption) {
    // The one attribute name serves three times: an attribute "X" gives the node text "X", the
    // node hint "X Hint" and the edit control's hint "X".
    const QString name = QString::fromUtf8(yAttribute);
    return Texts(name, name + " Hint", yPage, yTabLabel, yEditControlName, yEditLabelCaption, yAttribute);
}

// These two names go into the field texts only. The node callbacks name the window's own
// containers instead, qRootScrollBox and qOutlineNodeTabSheet.
constexpr const char* kRootPage = "KTRoot_MainDisplay_Display";
constexpr const char* kKeyPage = "Key_MainDisplay_Display";

// Recipe settings: every field may be edited, added to and moved in the tree; its edit
// control takes the page's width less ten and the given height.
// A key's field links are made when its fields are needed, not for every shown key.
constexpr TDisplayOptions kKeyNode{
    .fCanAddInsertDeleteViaTreeView = true, .fCanBeMoved = true, .fFieldLinksWhenShown = true};
constexpr TDisplayOptions kKeyList{
    .fCanAddInsertDeleteViaTreeView = true, .fCanBeMoved = true, .fUseListNode = false};
// Single-line edits pass a height of 0, the summary a fixed 48, and the two rich edits -10 to
// follow the page's height as well; the check box passes 0 for both.
constexpr TDisplayOptions FieldOptions(int yEditWidth, int yEditHeight) {
    // Options not named here keep the defaults of TDisplayOptions, and the designators must stay
    // in the order in which that struct declares them.
    return {.fCanAddInsertDeleteViaTreeView = true, .fCanBeMoved = true, .fEditWidth = yEditWidth,
            .fEditHeight = yEditHeight};
}

} // namespace

const TDisplayFamily& KTRootDisplay() {
    using namespace texts;
    // Made on the first call and kept until the program ends, so callers may hold the reference.
    // The lambdas capture nothing, which lets one table serve any number of roots.
    static const TDisplayFamily sFamily(
        kMainDisplay,
        {TDisplayLayoutOf<TKTRoot>(KTRootLayout)
             .Node([](const TKTRoot& yRoot, TNodeDisplay& w) {
                 // Replaces the whole of w, with the text read from the root's current title and a
                 // fixed hint.
                 w = Texts(yRoot.pRootTitle()->pValue(), QString::fromUtf8(kOutlineRootHint), "qRootScrollBox",
                           kKTRoot);
             })
             .Field(kRootTitle, DisplayClassOf<TEC_DLink_TEdit_String>(),
                    FieldTexts(kRootTitle, kRootPage, kKTRoot, "qRootTitleEdit", kRootTitle), FieldOptions(-10, 0))
             .Field(kOutlineNotes, DisplayClassOf<TEC_DLink_TRichEdit_RichEdit>(),
                    FieldTexts(kOutlineNotes, kRootPage, kKTRoot, "qOutlineNotesRichEdit", kOutlineNotes),
                    FieldOptions(-10, -10)),
         TDisplayLayoutOf<TKey>(KeyLayout)
             .Node(
                 [](const TKey& yKey, TNodeDisplay& w) {
                     // The fixed texts made once, shared by every key's link.
                     static const TNodeDisplay sKey = Texts(QString(), QString(), "qOutlineNodeTabSheet", "");
                     // This copy overwrites all of w, so it must come before the two texts taken
                     // from the key; in the other order they would be lost.
                     w = sKey;
                     w.wNodeText = yKey.mNodeTextOut();
                     w.wNodeHint = yKey.mHintForKey();
                 },
                 kKeyNode)
             .ListNode(
                 [](const TEC_HarnessWithList& yList, TNodeDisplay& w) {
                     // The same text is used for node and hint; three keys give "List: count =
                     // |3".
                     const QString text = Format(QString::fromUtf8(kKeyListText), {yList.Count()});
                     w = Texts(text, text, "Key_ListNode_MainDisplay_Display", "Key List");
                 },
                 kKeyList)
             .Field(kTitle, DisplayClassOf<TEC_DLink_TEdit_String>(),
                    FieldTexts(kTitle, kKeyPage, kKey, "qOutlineNodeTitleEdit", "Node Title:"), FieldOptions(-10, 0))
             .Field(kExternalReference, DisplayClassOf<TEC_DLink_TEdit_String>(),
                    FieldTexts(kExternalReference, kKeyPage, kKey, "qOutlineNodeExternalReferenceEdit",
                               "Reference:"),
                    FieldOptions(-10, 0))
             .Field(kKeyWords, DisplayClassOf<TEC_DLink_TEdit_String>(),
                    FieldTexts(kKeyWords, kKeyPage, kKey, "qOutlineNodeKeyWordsEdit", "Key Words:"),
                    FieldOptions(-10, 0))
             .Field(kSummary, DisplayClassOf<TEC_DLink_TMemo_Memo>(),
                    FieldTexts(kSummary, kKeyPage, kKey, "qOutlineNodeSummaryMemo", "Summary:"), FieldOptions(-10, 48))
             .Field(kNotes, DisplayClassOf<TEC_DLink_TRichEdit_RichEdit>(),
                    FieldTexts(kNotes, kKeyPage, kKey, "qOutlineNodeNotesRichEdit", "Notes:"), FieldOptions(-10, -10))
             .Field(kNodeIsActive, DisplayClassOf<TEC_DLink_TCheckbox_Boolean>(),
                    FieldTexts(kNodeIsActive, kKeyPage, kKey, "qNodeActiveCheckBox", kNodeIsActive),
                    FieldOptions(0, 0))});
    return sFamily;
}

} // namespace quill
