#pragma once
// Tab-indented outline text, the clipboard form of a branch: one line per node, indented by
// TABs, each line ended by CR LF; in the full form a node line may be followed by field
// blocks, a start line "{+name+}", the field's text and an end line "{-name-}", named by
// the edit control of the field (kTabTextFields). The format has no header and no escape:
// a field line equal to an end line ends its block.
//
//   std::vector<TTabTextNode> branch = ...;           // pre-order, fLevel = depth
//   QString text = mWriteTabText(branch, ttFull);
//   std::vector<TTabTextNode> read = mReadTabText(text); // fLevel = depth below the parent

#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <vector>

namespace quill {

enum TTabTextField { tfExternalReference, tfKeyWords, tfSummary, tfNotes };
inline constexpr int kTabTextFieldCount = 4;

struct TTabTextFieldKind {
    const char* fName;  // the block's name: the field's edit control
    bool fMultiLine;    // every line of the block joined by CR LF (the line end before the end
                        // line closes the block, it is no part of the value); else its first line
    bool fRich;         // the value is RTF: its plain text is written, plain text is read
};
// In the order a node's fields are written.
inline constexpr std::array<TTabTextFieldKind, kTabTextFieldCount> kTabTextFields{{
    {"qOutlineNodeExternalReferenceEdit", false, false},
    {"qOutlineNodeKeyWordsEdit", false, false},
    {"qOutlineNodeSummaryMemo", true, false},
    {"qOutlineNodeNotesRichEdit", true, true},
}};
// The field whose block has that name, -1 for none.
int mTabTextFieldOfName(QStringView yName);

// One node. Written: fText is the node's display name, the fields its stored values (notes
// as RTF), fLevel its depth below the first node. Read: fText is the title, the fields are
// the values to assign (absent: none), fLevel the depth below the parent of the import.
struct TTabTextNode {
    QString fText;
    int fLevel = 0;
    std::array<std::optional<QString>, kTabTextFieldCount> fFields;
};

enum TTabTextForm {
    ttSimple, // node lines only; the first node and its children both without TAB
    ttFull    // the first node without TAB, every field that is not empty in a block
};

// The node text of a display name: its two parts joined ("||" a literal bar, other bars
// dropped), "<blank>" when both are empty.
QString mTabTextNodeText(const QString& yDisplayName);

// The text of a branch given in pre-order.
QString mWriteTabText(const std::vector<TTabTextNode>& yNodes, TTabTextForm yForm);

// The nodes of a text, in pre-order, without recursion: the text is trimmed as a whole and
// split at CR LF, CR or LF; blank lines between nodes are skipped; a line with c leading
// TABs closes the levels from c on and goes under the deepest open node below c, else
// under the parent (level 0). Memory grows with the open nodes, never with the TABs.
std::vector<TTabTextNode> mReadTabText(const QString& yText);

} // namespace quill
