#pragma once
// Moving code into the code manager's layout: a piece of code becomes a child node (its
// leading comments the summary, the code the notes under a "===" divider); a Pascal method
// implementation becomes a child of the node that declares it; the common indentation of a
// section moves into its divider line.

#include "outline/outline_model.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace quill {

// A text's leading comment lines ("// ..." as they stand, "/* ... */" as the text inside)
// and the code lines from the first other line on.
struct TCodeTextParts {
    QStringList fComments;
    QStringList fCode;
};
TCodeTextParts mSplitCodeText(const QString& yText);

struct TMethodHeader {
    QString fDeclaration;    // "procedure Name(...);" as the class declares it
    QString fImplementation; // "procedure <Class Name>.Name(...);"
    QString fClassPath;      // "TOuter.TInner"
};
// The header of a method implementation ("procedure TFoo.Bar;"), none for anything else.
std::optional<TMethodHeader> mParseMethodHeader(const QString& yL1);

// The node under yKey (depth first, yKey first) whose title is the declaration and whose
// class path (the " = class(" titles above it) is the header's, trying the declaration
// alone, then with " override;", " overload;" and " virtual;"; nil for none.
TKTRoot::TKey* mFindDeclarationNode(TKTRoot::TKey* yKey, const TMethodHeader& yHeader);

// Makes the code node for a text under yKey (in method mode under the declaration node,
// else yKey with wDeclarationMissing set); nil when the text holds nothing or, in method
// mode, no method header.
TKTRoot::TKey* mCreateCodeNode(TKTRoot::TKey* yKey, const QString& yText, bool yMethodMode,
                               bool& wDeclarationMissing);

// The text that replaces a selection whose first line is a "===" divider: the smallest
// indentation of the other non-blank lines moved in front of the divider; none when the
// selection is not such a section.
std::optional<QString> mMoveIndentIntoDivider(const QString& ySelection);

// What replaces a selection made into a child: its leading blanks, then the placeholder
// divider and CR LF.
QString mCodePlaceholderLine(const QString& ySelection);

} // namespace quill
