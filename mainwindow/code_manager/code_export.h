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

#include "framework/persistence/document_files.h"
#include "mainwindow/code_manager/code_sections.h"
#include "mainwindow/code_manager/code_text.h"
#include "outline/outline_model.h"

#include <QString>

#include <memory>
#include <vector>

namespace quill {

class TCodeImportQuestions;
class TOneCodeNode;

// A key and the code node it is cut into, with the class path its parent hands down.
struct TCodeNodePlace {
    TKTRoot::TKey* fKey = nullptr;
    TOneCodeNode* fNode = nullptr;
    QString fInherited;
};
// Notes to be written back once the cut is done: the key and its new value.
struct TNotesWriteBack {
    TKTRoot::TKey* fKey;
    QString fValue;
};

// The children and lists are held by value, with shallow constness.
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
    // The new child stays in place until the next one is added.
    TOneCodeNode* mAddChild() { return &FItems.emplace_back(); }

    TMainSectionList* pCodeMainSectionList() const { return const_cast<TMainSectionList*>(&FCode); }
    TMainSectionList* pCommentsMainSectionList() const { return const_cast<TMainSectionList*>(&FComments); }

    // The code tree of yKey and its active descendants, depth first: each node's notes cut
    // (imports offered) and written back as plain text when the sections joined differ.
    static std::unique_ptr<TOneCodeNode> mBuildCodeNodes(TKTRoot::TKey* yKey, TCodeManagerPSet yCMPSet,
                                                         TGuidCodeList* yGuidCodeList);
    // The same into a root made before. Each node is announced to a text written beside it
    // (on a thread of its own) once the node and its children's places are there.
    static void mBuildCodeNodesInto(TOneCodeNode& vRoot, TKTRoot::TKey* yKey, TCodeManagerPSet yCMPSet,
                                    TGuidCodeList* yGuidCodeList);
    // The same below a place, the notes to write back kept in vLater when it is given.
    static void mBuildCodeNodesInto(const TCodeNodePlace& yPlace, TCodeManagerPSet yCMPSet,
                                    TGuidCodeList* yGuidCodeList, std::vector<TNotesWriteBack>* vLater);
    // Whether a child key has a code node of its own: an active one.
    static bool mIsCut(const TKTRoot::TKey* yChild) { return yChild && yChild->pNodeIsActive()->pValue(); }
    // Cuts the place's key into its node and makes a node for each active child, their
    // places appended to vChildren in order.
    static void mCutInto(const TCodeNodePlace& yPlace, TCodeManagerPSet yCMPSet, TGuidCodeList* yGuidCodeList,
                         std::vector<TNotesWriteBack>* vLater, std::vector<TCodeNodePlace>& vChildren);
    // One pass for a main-section index: with ExportGuids and index 1 the header line,
    // then this node written into the text.
    void mAllByIndexB(int ySectionIndex, TCodeManagerPSet yCMPSet, TExportLanguage yExportLanguage,
                      const QString& yPath, const QString& yFileName, TCodeText& wSB) const;
    // Writes the code node into the text of its parent (the whole branch, without recursion).
    static void mFillByIndexC(int ySectionIndex, TCodeManagerPSet yCMPSet, TExportLanguage yExportLanguage,
                              const TOneCodeNode* yOneCodeNode, TCodeText& vSB);
    // yEnough line feeds, or one fewer with text after the last.
    static bool mEnoughLinesInString(const QString& yInput, int yEnough);

private:
    std::pmr::vector<TOneCodeNode> FItems{CodeTreeMemory()};
    TMainSectionList FCode;
    TMainSectionList FComments;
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
TCodeText mShadowCodeText(TKTRoot::TKey* yKey, const TCodeManagerCommand& yCommand, TGuidCodeList* yGuidCodeList);
QString mShadowText(TKTRoot::TKey* yKey, const TCodeManagerCommand& yCommand, TGuidCodeList* yGuidCodeList);
// The blank-line cleanup of a Pascal shadow file.
QString mCleanPascalBlankLines(const QString& yText);
// Reads the source file back (with ImportChangesUsingGuids), builds the shadow text and
// replaces the shadow file in two steps; raises the file errors.
void mExportTheCodeBranch(TKTRoot::TKey* yKey, const TCodeManagerCommand& yCommand,
                          TCodeImportQuestions* yQuestions);
// Replaces the file by yData: a fresh temporary beside it (never through a link), synced,
// renamed over it, the folder synced. The error text, empty on success; a failure leaves
// the old file and no temporary.
QString mReplaceFile(const QString& yFileName, const QByteArray& yData);
// The same, the data handed out in pieces.
QString mReplaceFile(const QString& yFileName, const TDocumentFiles::TBytePieces& yPieces);

} // namespace quill
