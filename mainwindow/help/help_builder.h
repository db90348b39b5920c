#pragma once
// The help pages as RTF, built from their texts (resources/help/pages). A page text holds
// one paragraph a line:
//
//   # a comment line
//   A body paragraph, with *key words* between asterisks.
//   - a bullet paragraph
//   Note: a note paragraph ("Note" in bold; "Note 1", "Note 2" ... where the notes are numbered)
//
// Layout: the heading centred in navy at 20 points, the body at 10 points in black, key
// words in bold navy and the program's name, wherever it stands, in bold dark red; one
// sans-serif family throughout.

#include <QByteArray>
#include <QString>

namespace quill {

class THelpWindowList;

class THelpBuilder {
public:
    // Adds the six pages in order.
    static void mFillInAll(THelpWindowList& yList);
    // One page as RTF.
    static QByteArray mBuildPage(const QString& yHeading, const QString& yText, bool yNumberedNotes);
};

} // namespace quill
