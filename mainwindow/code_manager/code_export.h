#pragma once
// The shadow-file export of an outline branch: every node's code sections (its notes) woven
// with its comment sections (its summary) and its active children, main section s of each
// node in pass s, into one generated source file beside the source file the command names.
//
//   TCodeManagerCommand command = mParseCodeManagerCommand("[CodeManager:#-+-:/src/Main.cs]");
//   if (command.fErrors.isEmpty() && mResolveCodeFile(command))   // raises for a relative name
//       mExportTheCodeBranch(selectedKey, command, &questions);   // writes /src/Main.shadow.cs
//
// With ExportGuids every non-empty divider in the notes gets a GUID, the shadow file a
// marker per tagged section; with ImportChangesUsingGuids the code of each GUID is read back
// from the source file first and offered for the notes.

#include "mainwindow/code_manager/code_sections.h"
#include "outline/outline_model.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

namespace quill {

class TCodeImportQuestions;

class TOneCodeNode {
public:
    TOneCodeNode() = default;
    // Frees the branch without recursion.
    ~TOneCodeNode();
    TOneCodeNode(TOneCodeNode&&) noexcept = default;
    TOneCodeNode(const TOneCodeNode&) = delete;
    TOneCodeNode& operator=(const TOneCodeNode&) = delete;

    int mCount() const { return int(FItems.size()); }
    TOneCodeNode* mItem(int yIndex) const { return const_cast<TOneCodeNode*>(&FItems[size_t(yIndex)]); }

    TMainSectionList* pCodeMainSectionList() const { return const_cast<TMainSectionList*>(&FCode); }
    TMainSectionList* pCommentsMainSectionList() const { return const_cast<TMainSectionList*>(&FComments); }

    // The code tree of yKey and its active descendants, depth first: each node's notes cut
    // (imports offered) and written back when the sections joined differ, a rich note in its formats.
    static std::unique_ptr<TOneCodeNode> mBuildCodeNodes(TKTRoot::TKey* yKey, TCodeManagerPSet yCMPSet,
                                                         TGuidCodeList* yGuidCodeList,
                                                         TExportLanguage yExportLanguage = elCSharp);
    // One pass for a main-section index: with ExportGuids and index 1 the header line,
    // then this node written into the text.
    void mAllByIndexB(int ySectionIndex, TCodeManagerPSet yCMPSet, TExportLanguage yExportLanguage,
                      const QString& yPath, const QString& yFileName, QString& wSB) const;
    // Writes the code node into the text of its parent (the whole branch, without recursion).
    static void mFillByIndexC(int ySectionIndex, TCodeManagerPSet yCMPSet, TExportLanguage yExportLanguage,
                              const TOneCodeNode* yOneCodeNode, QString& vSB);
    // yEnough line feeds, or one fewer with text after the last.
    static bool mEnoughLinesInString(QStringView yInput, int yEnough);

private:
    friend class TCodeCutter;
    std::vector<TOneCodeNode> FItems;
    TMainSectionList FCode;
    TMainSectionList FComments;
    // Until the node is cut: its key and the class path its parent hands down.
    TKTRoot::TKey* FKey = nullptr;
    QString FInherited;
};

// The main reference of a code-manager command, parsed.
struct TCodeManagerCommand {
    bool fIsCommand = false;  // begins with "[CodeManager:" and is long enough
    QString fErrors;          // one line per wrong parameter character
    TCodeManagerPSet fOptions;
    QString fFileName;        // trimmed, as written
    // Filled by mResolveCodeFile.
    TExportLanguage fLanguage = elUnknown;
    QString fFolder;          // F
    QString fName;            // N, the name without extension
    QString fSourceFile;      // the file named, read back with ImportChangesUsingGuids
};
TCodeManagerCommand mParseCodeManagerCommand(const QString& yMainReference);
// The language by the extension (false for any other), then folder and name; raises for
// a name that is not absolute.
bool mResolveCodeFile(TCodeManagerCommand& vCommand);
// The shadow file's name.
QString mShadowFileName(const TCodeManagerCommand& yCommand);

// The text of the shadow file for the branch of yKey (notes written back as they are cut).
QString mShadowText(TKTRoot::TKey* yKey, const TCodeManagerCommand& yCommand, TGuidCodeList* yGuidCodeList);
// The blank-line cleanup of a Pascal shadow file.
QString mCleanPascalBlankLines(const QString& yText);
// Reads the source file back (with ImportChangesUsingGuids), builds the shadow text and
// replaces the shadow file in two steps; raises the file errors.
void mExportTheCodeBranch(TKTRoot::TKey* yKey, const TCodeManagerCommand& yCommand,
                          TCodeImportQuestions* yQuestions);
// Replaces the file by yData as an outline's file is replaced: through a link to a regular
// file (the link stays), a fresh temporary synced and renamed over it, the folder synced; a
// read-only file is refused. The error text, empty on success; a failure leaves the old file
// and no temporary.
QString mReplaceFile(const QString& yFileName, const QByteArray& yData);

} // namespace quill
