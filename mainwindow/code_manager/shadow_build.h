#pragma once
// How a shadow text is put together from a code tree, for the cut made in order and for the
// cut shared by several threads (shadow_threads.cpp). A node's text for a pass is its block:
// made from its sections and its children's blocks, then placed at the end of its parent's
// text (a marker, a line set off). Blocks made beforehand, on other threads, are placed as
// they come.

#include "mainwindow/code_manager/code_export.h"
#include "mainwindow/code_manager/code_tree_memory.h"

#include <QUuid>

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace quill {

// A node's text for one pass, made but not yet placed in its parent's.
struct TShadowBlock {
    const TOneMainSection* fC = nullptr; // the pass's code section
    QUuid fG0;                           // the GUID of its first minor section
    TCodeText fB;
};
// Blocks made beforehand, one a pass (index 1 first), by the node they are of.
using TReadyBlocks = std::unordered_map<const TOneCodeNode*, std::vector<TShadowBlock>*>;

// The block of yNode for pass ySectionIndex, its descendants' blocks made in or taken from
// yReady (may be nil).
TShadowBlock mFillBlock(const TOneCodeNode& yNode, int ySectionIndex, TCodeManagerPSet yCMPSet,
                        TExportLanguage yExportLanguage, TReadyBlocks* yReady);
// The text of one pass: the header line with ExportGuids and index 1, then the tree's block.
TCodeText mAllByIndex(const TOneCodeNode& yTree, int ySectionIndex, TCodeManagerPSet yCMPSet,
                      TExportLanguage yExportLanguage, const QString& yPath, const QString& yFileName,
                      TReadyBlocks* yReady);

// The code tree and the text written from it. The tree is freed while the text goes to the
// file: freeing its many small blocks before the writing makes the writing much slower. The
// members go in the reverse order: the tree before its room.
struct TShadow {
    std::vector<std::unique_ptr<TCodeTreeMemory>> fMemory; // the tree's room, freed after it
    std::unique_ptr<TOneCodeNode> fTree;
    TCodeText fText;
};
// The number of passes of a language.
inline int mShadowPasses(TExportLanguage yLanguage) { return yLanguage == elPascal ? 3 : 1; }
// The text of the whole tree, every pass, blocks made beforehand taken from yReady.
TCodeText mWriteShadowText(const TOneCodeNode& yTree, const TCodeManagerCommand& yCommand, TReadyBlocks* yReady);

// The shadow of yKey's branch cut and written by several threads: the nodes near the top cut
// here, each branch below them cut and its blocks made by one thread, then the notes written
// back in the order of a cut from the top. None, with nothing changed, when the branch is
// small, one thread is all there is, or the cut would make a GUID or fails (the cut in order
// then makes them, or raises where it fails). Nothing is asked: no GUID list is read.
std::optional<TShadow> mShadowOnThreads(TKTRoot::TKey* yKey, const TCodeManagerCommand& yCommand);
// The threads an export shares its cut among: 0 for the machine's cores (at most eight), 1
// for a cut in order; tests set it. Returns the number it replaces.
unsigned SetShadowThreads(unsigned yThreads);

} // namespace quill
