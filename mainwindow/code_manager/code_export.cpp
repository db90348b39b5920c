#include "mainwindow/code_manager/code_export.h"

#include "framework/helpers/class_methods.h"
#include "framework/persistence/document_files.h"
#include "mainwindow/code_manager/code_manager_texts.h"
#include "mainwindow/code_manager/guid_code_list.h"
#include "mainwindow/code_manager/shadow_build.h"
#include "platform/core/char_search.h"
#include "platform/core/exceptions.h"
#include "platform/core/format.h"
#include "platform/core/trim.h"
#include "platform/rtf/rtf.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

namespace quill {

namespace {

constexpr int kMarkerColumn = 122;
constexpr int kMaxCommentWidth = 120;

// yCount blanks; up to 256 without a copy of their own.
QString Blanks(qsizetype yCount) {
    static const QString kBlanks(256, u' ');
    if (yCount <= 0) return {};
    return yCount <= kBlanks.size() ? QString::fromRawData(kBlanks.constData(), yCount) : QString(yCount, u' ');
}

// What differs between the two languages.
struct TLanguageTexts {
    const char* fShadow;
    const char* fHeader;
    const char* fMarker;
    const char* fBox;
    const char* fRegionStart;
    const char* fRegionEnd;
    int fBoxOpening; // the characters that open a boxed comment line
};
constexpr TLanguageTexts kPascalTexts{texts::kShadowPascal, texts::kHeaderPascal, texts::kMarkerPascal,
                                      texts::kBoxPascal,    texts::kRegionStartPascal, texts::kRegionEndPascal, 1};
constexpr TLanguageTexts kCSharpTexts{texts::kShadowCSharp, texts::kHeaderCSharp, texts::kMarkerCSharp,
                                      texts::kBoxCSharp,    texts::kRegionStartCSharp, texts::kRegionEndCSharp, 2};
const TLanguageTexts& LanguageTexts(TExportLanguage y) { return y == elPascal ? kPascalTexts : kCSharpTexts; }

// A format of two "%s", cut into the three texts around them.
using TCutFormat = std::array<QString, 3>;
TCutFormat CutFormat(const char* yFormat) {
    TCutFormat parts;
    const QString format = QString::fromLatin1(yFormat);
    const qsizetype first = format.indexOf(QLatin1String("%s")), second = format.indexOf(QLatin1String("%s"), first + 2);
    parts[0] = format.left(first);
    parts[1] = format.mid(first + 2, second - first - 2);
    parts[2] = format.mid(second + 2);
    return parts;
}

// The marker and the comment box of a language, cut.
struct TCutTexts {
    TCutFormat fMarker;
    TCutFormat fBox;
};
const TCutTexts& CutTexts(TExportLanguage y) {
    static const TCutTexts kPascal{CutFormat(kPascalTexts.fMarker), CutFormat(kPascalTexts.fBox)};
    static const TCutTexts kCSharp{CutFormat(kCSharpTexts.fMarker), CutFormat(kCSharpTexts.fBox)};
    return y == elPascal ? kPascal : kCSharp;
}

struct TPass {
    TCodeManagerPSet fSet;
    const TLanguageTexts& fTexts;
    const TCutTexts& fCut;
    bool Has(TCodeManagerFlags y) const { return fSet.Contains(y); }
};

constexpr QStringView kLineEnd = u"\r\n";

const QLatin1String kEmptyLineEnd("\r\n\r\n");
const QLatin1String kClassNameUse(" <class name>.");

bool EndsWithEmptyLine(const TCodeText& yText) {
    return (yText.mSize() == 2 && yText.mEndsWith(kCrLf)) || yText.mEndsWith(kEmptyLineEnd);
}

// The marker of yGuid at the end of the text's last line, in the fixed column.
void AppendMarker(TCodeText& vText, const TOneMainSection* yC, const QUuid& yGuid, const TPass& yPass) {
    if (!yPass.Has(ExportGuids) || !yC || !yC->mHasContents() || yGuid.isNull()) return;
    while (vText.mSize() > 2 && vText.mEndsWith(kCrLf)) vText.mChop(2);
    const qsizetype fill = std::max<qsizetype>(0, kMarkerColumn - vText.mLastLineLength());
    char16_t guid[kGuidTextLength];
    mWriteCodeGuidText(yGuid, guid);
    const TCutFormat& marker = yPass.fCut.fMarker;
    vText.mAppend(marker[0]);
    vText.mAppendBlanks(fill);
    vText.mAppend({marker[1], QStringView(guid, kGuidTextLength), marker[2], kLineEnd});
}

void AppendCodeLines(TCodeText& vB, const TOneMainSection& yC, const TOneMinorSection& yMinor) {
    const qsizetype offset = std::max(0, yC.mOffset());
    const QString& classPath = yC.pFullClassName();
    const QStringView contents = yMinor.pContents();
    const bool mayName = !classPath.isEmpty() && ContainsChar(contents, u'<');
    mForEachSourceLine(contents, [&](QStringView yLine) {
        const QStringView code = TrimRight(yLine);
        const bool named = mayName && ContainsChar(code, u'<') && code.contains(kClassNameUse, Qt::CaseInsensitive);
        if (code.endsWith(u'}') && Trim(code) == u'}' && EndsWithEmptyLine(vB)) vB.mChop(2);
        const qsizetype indent = code.isEmpty() ? 0 : offset;
        if (named) {
            const QString replaced = code.toString().replace(QLatin1String("<Class Name>"), classPath, Qt::CaseInsensitive);
            vB.mAppendLine(indent, replaced);
        } else {
            vB.mAppendLine(indent, code);
        }
    });
}

bool IsBlankOrTab(QChar y) { return y == u' ' || y == u'\t'; }

// A piece may end before position yCut: before a blank or tab, or after a hyphen.
bool CanCut(const QString& yLine, qsizetype yCut) {
    return (yCut < yLine.size() && IsBlankOrTab(yLine[yCut])) || yLine[yCut - 1] == u'-';
}

// Pieces of at most yWidth characters, cut where a blank, tab or hyphen allows; a longer
// word stays whole.
QStringList WrapAt(QString yLine, int yWidth) {
    QStringList pieces;
    while (yLine.size() > yWidth) {
        qsizetype lead = 0;
        while (lead < yLine.size() && IsBlankOrTab(yLine[lead])) ++lead;
        qsizetype cut = -1;
        for (qsizetype c = yWidth; c > lead && cut < 0; --c)
            if (CanCut(yLine, c)) cut = c;
        for (qsizetype c = std::max<qsizetype>(yWidth, lead) + 1; c < yLine.size() && cut < 0; ++c)
            if (CanCut(yLine, c)) cut = c;
        if (cut < 0) break;
        pieces.append(yLine.left(cut));
        while (cut < yLine.size() && IsBlankOrTab(yLine[cut])) ++cut;
        yLine.remove(0, cut);
    }
    if (!yLine.isEmpty() || pieces.isEmpty()) pieces.append(yLine);
    return pieces;
}

bool IsTripleBar(QStringView yLine) { return Trim(yLine).startsWith(QLatin1String("///")); }

// The parts and a line break at the end of the text, made room for at once.
void AppendLine(QString& vText, std::initializer_list<QStringView> yParts) {
    qsizetype size = kLineEnd.size();
    for (const QStringView part : yParts) size += part.size();
    const qsizetype at = vText.size();
    vText.resize(at + size);
    QChar* out = vText.data() + at;
    for (const QStringView part : yParts) {
        if (part.isEmpty()) continue; // may have no characters at all
        std::memcpy(out, part.data(), size_t(part.size()) * sizeof(QChar));
        out += part.size();
    }
    std::memcpy(out, kLineEnd.data(), size_t(kLineEnd.size()) * sizeof(QChar));
}

// The comment lines of a minor section, each with its line break.
struct TCommentBlocks {
    QString fBoxed;
    int fBoxedLines = 0;
    QString fTripleBar;

    // A boxed line: the prefix, then the text filled with blanks to yWidth in the box.
    void mAppendBoxed(QStringView yPrefix, QStringView yText, int yWidth, const TPass& yPass) {
        const TCutFormat& box = yPass.fCut.fBox;
        AppendLine(fBoxed, {box[0], yPrefix, box[1], yText, Blanks(yWidth - yText.size()), box[2]});
        ++fBoxedLines;
    }
};

TCommentBlocks FormatComments(const TOneMainSection& yM, const TOneMinorSection& yMinor, const TPass& yPass) {
    TCommentBlocks blocks;
    const QString prefix = Blanks(yM.mOffset());
    const QStringView contents = yMinor.pContents();
    int width = 0, lines = 0;
    mForEachSourceLine(contents, [&](QStringView yLine) {
        ++lines;
        if (!IsTripleBar(yLine)) width = std::max(width, int(std::min<qsizetype>(TrimRight(yLine).size(), kMaxCommentWidth)));
    });
    if (yPass.Has(GeneralComments)) {
        const TCutFormat& box = yPass.fCut.fBox;
        blocks.fBoxed.reserve(lines * (box[0].size() + prefix.size() + box[1].size() + width + box[2].size() + 2));
    }
    mForEachSourceLine(contents, [&](QStringView yLine) {
        if (IsTripleBar(yLine)) {
            if (yPass.Has(TripleBar)) AppendLine(blocks.fTripleBar, {prefix, yLine});
            return;
        }
        if (!yPass.Has(GeneralComments)) return;
        const QStringView trimmed = TrimRight(yLine);
        if (width >= 1 && trimmed.size() > width) {
            for (const QString& piece : WrapAt(trimmed.toString(), width))
                blocks.mAppendBoxed(prefix, TrimRight(QStringView(piece)), width, yPass);
        } else {
            blocks.mAppendBoxed(prefix, trimmed, width, yPass);
        }
    });
    return blocks;
}

// B's first m lines each with its comment beside, the widest line setting their column.
QString BesideLines(const QString& yLines, QStringView yBoxed, const TPass& yPass) {
    std::vector<qsizetype> ends; // the CR of each line
    for (qsizetype at = yLines.indexOf(kCrLf); at >= 0; at = yLines.indexOf(kCrLf, at + 2)) ends.push_back(at);
    qsizetype widest = 0, start = 0;
    for (qsizetype end : ends) widest = std::max(widest, end - start), start = end + 2;
    QString joined;
    start = 0;
    qsizetype boxed = 0; // where the next boxed line starts
    for (size_t j = 0; j < ends.size() && boxed < yBoxed.size(); ++j) {
        const qsizetype length = ends[j] - start;
        const qsizetype boxedEnd = yBoxed.indexOf(kCrLf, boxed);
        QString comment = Trim(yBoxed.mid(boxed, boxedEnd - boxed)).toString();
        boxed = boxedEnd + 2;
        if (widest > length) comment.insert(yPass.fTexts.fBoxOpening, QString(widest - length, u'-'));
        joined += QStringView(yLines).mid(start, length).toString() + u' ' + comment + kCrLf;
        start = ends[j] + 2;
    }
    return joined;
}

// The boxed block beside B's first lines (or above B), the triple-bar block above.
void PlaceComments(TCodeText& vB, TCommentBlocks& vBlocks, bool yOnTop, const TPass& yPass) {
    const int m = vBlocks.fBoxedLines;
    const qsizetype besideLength = m > 0 && !yOnTop ? vB.mLengthOfLines(m) : -1;
    if (besideLength >= 0) {
        const QString lines = vB.mLeft(besideLength);
        vB.mRemoveLeft(besideLength);
        vB.mPrepend(BesideLines(lines, vBlocks.fBoxed, yPass));
        vB.mPrepend(vBlocks.fTripleBar);
    } else {
        vB.mPrepend(vBlocks.fTripleBar);
        vB.mPrepend(vBlocks.fBoxed);
    }
    vBlocks = {};
}

void WrapInRegion(TCodeText& vB, const TOneMainSection& yC, const TPass& yPass) {
    const QString name = Trim(yC.pRegion());
    const QString fill = Blanks(yC.mTotalIndent() + yC.pRegion().size() - name.size());
    vB.mPrepend(Format(Text(yPass.fTexts.fRegionStart), {fill, name}) + kCrLf);
    if (!vB.mEndsWith(kEmptyLineEnd)) vB.mAppend(kCrLf);
    vB.mAppend(Format(Text(yPass.fTexts.fRegionEnd), {fill}));
    vB.mAppend(kCrLf);
}

// A line break that sets a block of several lines off, unless one is there already.
void SetOff(TCodeText& vText) {
    if (vText.mIsEmpty() || EndsWithEmptyLine(vText)) return;
    const QString end = vText.mRight(3);
    const QStringView body = end.endsWith(kCrLf) ? QStringView(end).chopped(2) : QStringView(end);
    if (body.endsWith(u'{')) return;
    vText.mAppend(kCrLf);
}

// Two lines or more: the start up to the second line feed holds as many as the whole text.
bool HasSeveralLines(const TCodeText& yText) {
    const qsizetype length = yText.mLengthOfLines(2);
    return TOneCodeNode::mEnoughLinesInString(yText.mLeft(length < 0 ? yText.mSize() : length), 2);
}

void AppendBlock(TCodeText& vP, TCodeText&& vB, const TPass& yPass) {
    if (yPass.Has(ExportGuids)) {
        const QString first = vB.mFirstLine();
        const QStringView trimmed = Trim(QStringView(first));
        const bool marker = (first.endsWith(QLatin1String("}~*/")) || first.endsWith(QLatin1String("}~*)"))) &&
                            (trimmed.startsWith(QLatin1String("/*~")) || trimmed.startsWith(QLatin1String("(*~")));
        if (marker && vP.mEndsWith(kCrLf)) {
            vP.mChop(2);
            vP.mAppend(Blanks(kMarkerColumn - vP.mLastLineLength()));
            qsizetype blanks = 0;
            while (blanks < first.size() && first[blanks] == u' ') ++blanks;
            vB.mRemoveLeft(blanks);
        }
    } else if ((yPass.Has(GeneralComments) || yPass.Has(TripleBar)) && HasSeveralLines(vB)) {
        SetOff(vP);
        SetOff(vB);
    }
    vP.mAppend(std::move(vB));
}

// The nodes of a branch cut so far, in the order they are cut: depth first, as the text is
// written. The text is written on a thread of its own while the branch is cut, each node
// waited for before it is read; a node is not changed once it is cut.
class TCutProgress {
public:
    void mCut(const TOneCodeNode* yNode) {
        const std::lock_guard lock(FMutex);
        FCut.push_back(yNode);
        if (FCut.size() >= FWakeAt) FChanged.notify_one();
    }
    void mFinish(bool yFailed) {
        {
            const std::lock_guard lock(FMutex);
            FFinished = true;
            FFailed = yFailed;
        }
        FChanged.notify_one();
    }
    // False when the cutting failed before the node. The nodes waited for come in the
    // order they are cut, some left out.
    bool mWaitFor(const TOneCodeNode* yNode) {
        std::unique_lock lock(FMutex);
        for (;;) {
            while (FNext < FCut.size())
                if (FCut[FNext++] == yNode) return true;
            if (FFinished) return !FFailed;
            FWakeAt = FCut.size() + kBatch; // woken once for a batch, not for every node
            FChanged.wait(lock);
        }
    }

private:
    static constexpr size_t kBatch = 256;
    std::mutex FMutex;
    std::condition_variable FChanged;
    std::vector<const TOneCodeNode*> FCut;
    size_t FNext = 0;
    size_t FWakeAt = kBatch;
    bool FFinished = false;
    bool FFailed = false;
};

// The progress the text written on this thread waits for, or that the branch cut on this
// thread reports to; none when the two are done one after the other.
thread_local TCutProgress* tCutProgress = nullptr;

// Raised where the text stops as the cutting failed.
struct TCutFailed {};

// One code node being written: its sections for the pass, its text so far, where it goes on.
struct TFillFrame {
    const TOneCodeNode* fNode = nullptr;
    const TOneMainSection* fC = nullptr;
    const TOneMainSection* fM = nullptr;
    int fCodeCount = 0;
    int fCount = 0;   // minor sections to walk; 0 when there are none or they are skipped
    int fNext = 0;    // the next minor section
    int fNextChild = 0; // the next child after the minor sections
    QUuid fG0;
    TCodeText fB;
};

TFillFrame StartFrame(const TOneCodeNode* yNode, int yIndex, const TPass& yPass) {
    if (tCutProgress && !tCutProgress->mWaitFor(yNode)) throw TCutFailed();
    TFillFrame f;
    f.fNode = yNode;
    f.fC = yNode->pCodeMainSectionList() ? yNode->pCodeMainSectionList()->mSection(yIndex) : nullptr;
    f.fM = yNode->pCommentsMainSectionList() ? yNode->pCommentsMainSectionList()->mSection(yIndex) : nullptr;
    f.fCodeCount = f.fC ? f.fC->mCount() : 0;
    const bool skipped = f.fC && f.fC->pIsNotes() && !yPass.Has(CodeNotes);
    f.fCount = skipped ? 0 : std::max(f.fCodeCount, f.fM ? f.fM->mCount() : 0);
    f.fNextChild = f.fCodeCount;
    return f;
}

// Minor section k of the frame; true when child k is to be written next.
bool WriteMinorSection(TFillFrame& f, int k, const TPass& yPass) {
    const TOneMinorSection* code = k < f.fCodeCount ? f.fC->mItem(k) : nullptr;
    if (code && k == 0) f.fG0 = code->pGuid();
    else if (code) AppendMarker(f.fB, f.fC, code->pGuid(), yPass);
    TCommentBlocks blocks;
    const TOneMinorSection* comment = f.fM && k < f.fM->mCount() ? f.fM->mItem(k) : nullptr;
    if (comment) blocks = FormatComments(*f.fM, *comment, yPass);
    if (!code) return false;
    AppendCodeLines(f.fB, *f.fC, *code);
    if (f.fM) PlaceComments(f.fB, blocks, comment && comment->pCommentsOnlyOnTop(), yPass);
    return k < f.fNode->mCount();
}

TShadowBlock FinishFrame(TFillFrame& f, const TPass& yPass) {
    if (yPass.Has(Regions) && f.fC && !f.fC->pRegion().isEmpty() && !f.fB.mIsEmpty()) WrapInRegion(f.fB, *f.fC, yPass);
    return {f.fC, f.fG0, std::move(f.fB)};
}

void AttachBlock(TCodeText& vParent, TShadowBlock&& yBlock, const TPass& yPass) {
    AppendMarker(vParent, yBlock.fC, yBlock.fG0, yPass);
    AppendBlock(vParent, std::move(yBlock.fB), yPass);
}

// The blocks of yNode made beforehand, nil for none.
std::vector<TShadowBlock>* ReadyBlocksOf(TReadyBlocks* yReady, const TOneCodeNode* yNode) {
    if (!yReady) return nullptr;
    const auto found = yReady->find(yNode);
    return found == yReady->end() ? nullptr : found->second;
}

TShadowBlock FillBlock(const TOneCodeNode* yNode, int ySectionIndex, const TPass& yPass, TReadyBlocks* yReady) {
    std::deque<TFillFrame> stack; // a frame's text stays in place while its children write into it
    stack.push_back(StartFrame(yNode, ySectionIndex, yPass));
    for (;;) {
        TFillFrame& f = stack.back();
        const TOneCodeNode* child = nullptr;
        if (f.fNext < f.fCount) {
            const int k = f.fNext++;
            if (WriteMinorSection(f, k, yPass)) child = f.fNode->mItem(k);
        } else if (f.fNextChild < f.fNode->mCount()) {
            child = f.fNode->mItem(f.fNextChild++);
        } else {
            TShadowBlock block = FinishFrame(f, yPass);
            stack.pop_back();
            if (stack.empty()) return block;
            AttachBlock(stack.back().fB, std::move(block), yPass);
            continue;
        }
        if (!child) continue;
        if (std::vector<TShadowBlock>* ready = ReadyBlocksOf(yReady, child))
            AttachBlock(f.fB, std::move((*ready)[size_t(ySectionIndex - 1)]), yPass);
        else stack.push_back(StartFrame(child, ySectionIndex, yPass));
    }
}

bool IsKeyword(const QString& yLine, std::initializer_list<const char*> yWords) {
    const QString trimmed = Trim(yLine);
    for (const char* word : yWords)
        if (trimmed.compare(QLatin1String(word), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The lines without each blank line that stands next to a keyword line (yAbove: above it).
QStringList DropBlankBeside(const QStringList& yLines, std::initializer_list<const char*> yWords, bool yAbove) {
    std::vector<bool> drop(size_t(yLines.size()), false);
    for (qsizetype i = 0; i < yLines.size(); ++i) {
        const qsizetype blank = yAbove ? i - 1 : i + 1;
        if (blank >= 0 && blank < yLines.size() && IsKeyword(yLines[i], yWords) && Trim(yLines[blank]).isEmpty())
            drop[size_t(blank)] = true;
    }
    QStringList kept;
    for (qsizetype i = 0; i < yLines.size(); ++i)
        if (!drop[size_t(i)]) kept.append(yLines[i]);
    return kept;
}

// The sections of yKey's notes, written back when they join differently (new GUIDs,
// accepted imports), and of its summary.
void CutNodeTexts(TKTRoot::TKey* yKey, TOneCodeNode& vNode, TCodeManagerPSet yCMPSet, TGuidCodeList* yGuidCodeList,
                  const QString& yInherited, QString& wClassPath, std::vector<TNotesWriteBack>* vLater) {
    const QString plain = rtf::PlainText(yKey->pNotes()->pValue());
    TMainSectionList& code = *vNode.pCodeMainSectionList();
    code.mBuildSectionsM(plain, yCMPSet, yGuidCodeList, yInherited, wClassPath);
    if (!code.mJoinsTo(plain)) {
        QString value = rtf::PlainValue(code.mAsString());
        if (vLater) vLater->push_back({yKey, std::move(value)});
        else yKey->pNotes()->set_pValue(value);
    }
    // The summary's dividers keep what they have: no GUIDs, no imports.
    QString unused;
    vNode.pCommentsMainSectionList()->mBuildSectionsM(yKey->pSummary()->pValue(),
                                                      yCMPSet - TCodeManagerPSet{ExportGuids, ForceNewGuids}, nullptr,
                                                      QString(), unused);
}

} // namespace

// ---- TOneCodeNode

TOneCodeNode::~TOneCodeNode() {
    if (FItems.empty()) return;
    // Each block of children is freed once their own children are taken out of them.
    std::vector<std::pmr::vector<TOneCodeNode>> pending;
    pending.push_back(std::move(FItems));
    while (!pending.empty()) {
        std::pmr::vector<TOneCodeNode> block = std::move(pending.back());
        pending.pop_back();
        for (TOneCodeNode& node : block)
            if (!node.FItems.empty()) pending.push_back(std::move(node.FItems));
    }
}

std::unique_ptr<TOneCodeNode> TOneCodeNode::mBuildCodeNodes(TKTRoot::TKey* yKey, TCodeManagerPSet yCMPSet,
                                                            TGuidCodeList* yGuidCodeList) {
    auto root = std::make_unique<TOneCodeNode>();
    mBuildCodeNodesInto(*root, yKey, yCMPSet, yGuidCodeList);
    return root;
}

void TOneCodeNode::mBuildCodeNodesInto(TOneCodeNode& vRoot, TKTRoot::TKey* yKey, TCodeManagerPSet yCMPSet,
                                       TGuidCodeList* yGuidCodeList) {
    mBuildCodeNodesInto({yKey, &vRoot, QString()}, yCMPSet, yGuidCodeList, nullptr);
}

void TOneCodeNode::mBuildCodeNodesInto(const TCodeNodePlace& yPlace, TCodeManagerPSet yCMPSet,
                                       TGuidCodeList* yGuidCodeList, std::vector<TNotesWriteBack>* vLater) {
    std::vector<TCodeNodePlace> stack{yPlace};
    while (!stack.empty()) {
        const TCodeNodePlace next = std::move(stack.back());
        stack.pop_back();
        const size_t first = stack.size();
        mCutInto(next, yCMPSet, yGuidCodeList, vLater, stack);
        std::reverse(stack.begin() + qsizetype(first), stack.end());
        if (tCutProgress) tCutProgress->mCut(next.fNode);
    }
}

void TOneCodeNode::mCutInto(const TCodeNodePlace& yPlace, TCodeManagerPSet yCMPSet, TGuidCodeList* yGuidCodeList,
                            std::vector<TNotesWriteBack>* vLater, std::vector<TCodeNodePlace>& vChildren) {
    QString classPath;
    CutNodeTexts(yPlace.fKey, *yPlace.fNode, yCMPSet, yGuidCodeList, yPlace.fInherited, classPath, vLater);
    const size_t first = vChildren.size();
    for (int i = 0; i < yPlace.fKey->Count(); ++i) {
        TKTRoot::TKey* child = yPlace.fKey->GetpItem(i);
        if (mIsCut(child)) vChildren.push_back({child, nullptr, classPath});
    }
    // All children added at once: none moves while a place points at it.
    yPlace.fNode->FItems.reserve(vChildren.size() - first);
    for (size_t j = first; j < vChildren.size(); ++j) vChildren[j].fNode = yPlace.fNode->mAddChild();
}

void TOneCodeNode::mAllByIndexB(int ySectionIndex, TCodeManagerPSet yCMPSet, TExportLanguage yExportLanguage,
                                const QString& yPath, const QString& yFileName, TCodeText& wSB) const {
    wSB = mAllByIndex(*this, ySectionIndex, yCMPSet, yExportLanguage, yPath, yFileName, nullptr);
}

void TOneCodeNode::mFillByIndexC(int ySectionIndex, TCodeManagerPSet yCMPSet, TExportLanguage yExportLanguage,
                                 const TOneCodeNode* yOneCodeNode, TCodeText& vSB) {
    const TPass pass{yCMPSet, LanguageTexts(yExportLanguage), CutTexts(yExportLanguage)};
    AttachBlock(vSB, FillBlock(yOneCodeNode, ySectionIndex, pass, nullptr), pass);
}

TShadowBlock mFillBlock(const TOneCodeNode& yNode, int ySectionIndex, TCodeManagerPSet yCMPSet,
                        TExportLanguage yExportLanguage, TReadyBlocks* yReady) {
    const TPass pass{yCMPSet, LanguageTexts(yExportLanguage), CutTexts(yExportLanguage)};
    return FillBlock(&yNode, ySectionIndex, pass, yReady);
}

TCodeText mAllByIndex(const TOneCodeNode& yTree, int ySectionIndex, TCodeManagerPSet yCMPSet,
                      TExportLanguage yExportLanguage, const QString& yPath, const QString& yFileName,
                      TReadyBlocks* yReady) {
    const TPass pass{yCMPSet, LanguageTexts(yExportLanguage), CutTexts(yExportLanguage)};
    TCodeText text;
    if (yCMPSet.Contains(ExportGuids) && ySectionIndex == 1)
        text.mAppend(Format(Text(pass.fTexts.fHeader), {Format(Text(pass.fTexts.fShadow), {yPath, yFileName})}) + kCrLf);
    AttachBlock(text, FillBlock(&yTree, ySectionIndex, pass, yReady), pass);
    return text;
}

bool TOneCodeNode::mEnoughLinesInString(const QString& yInput, int yEnough) {
    const qsizetype feeds = yInput.count(u'\n');
    if (feeds >= yEnough) return true;
    return feeds == yEnough - 1 && feeds > 0 && !yInput.endsWith(u'\n');
}

// ---- the command

TCodeManagerCommand mParseCodeManagerCommand(const QString& yMainReference) {
    TCodeManagerCommand command;
    const QString command0 = Text(texts::kCodeManagerCommand);
    if (yMainReference.size() < 20 || !yMainReference.startsWith(command0, Qt::CaseInsensitive)) return command;
    command.fIsCommand = true;
    struct TOption {
        char16_t fChar;
        TCodeManagerPSet fSet;
    };
    static const std::vector<TOption> kPositions[4] = {
        {{u'-', {}}, {u'#', {ExportGuids}}, {u'&', {ExportGuids, ImportChangesUsingGuids}},
         {u'!', {ExportGuids, ForceNewGuids}}, {u'+', {Regions}}},
        {{u'-', {}}, {u'+', {TripleBar}}},
        {{u'-', {}}, {u'+', {GeneralComments}}, {u'^', {GeneralComments, TopDefaultForGeneralComments}},
         {u'u', {GeneralComments, AlwaysTop}}, {u'U', {GeneralComments, AlwaysTop}},
         {u'r', {GeneralComments, AlwaysSide}}, {u'R', {GeneralComments, AlwaysSide}}},
        {{u'-', {}}, {u'+', {CodeNotes}}}};
    static const char* const kErrors[4] = {texts::kFirstPositionError, texts::kSecondPositionError,
                                           texts::kThirdPositionError, texts::kFourthPositionError};
    const qsizetype at = command0.size();
    for (int p = 0; p < 4; ++p) {
        const QChar c = yMainReference[at + p];
        const auto& options = kPositions[p];
        const auto found = std::find_if(options.begin(), options.end(), [c](const TOption& o) { return o.fChar == c; });
        if (found == options.end()) command.fErrors += Text(kErrors[p]);
        else command.fOptions = command.fOptions + found->fSet;
    }
    if (yMainReference[at + 4] != u':') command.fErrors += Text(texts::kColonError);
    command.fFileName = Trim(yMainReference.mid(at + 5, yMainReference.size() - 1 - (at + 5)));
    return command;
}

bool mResolveCodeFile(TCodeManagerCommand& vCommand) {
    const QFileInfo file(vCommand.fFileName);
    const QString extension = u'.' + file.suffix().toLower();
    vCommand.fLanguage = extension == QLatin1String(texts::kPascalExtension) ? elPascal
                         : extension == QLatin1String(texts::kCSharpExtension) ? elCSharp
                                                                                : elUnknown;
    if (vCommand.fLanguage == elUnknown) return false;
    if (!QDir::isAbsolutePath(vCommand.fFileName))
        throw Exception(Format(Text(texts::kNotAnAbsoluteName), {vCommand.fFileName}));
    vCommand.fFolder = QDir::cleanPath(file.path());
    vCommand.fName = file.completeBaseName();
    vCommand.fSourceFile = Format(Text(texts::kSourceFile), {vCommand.fFolder, vCommand.fName, u'.' + file.suffix()});
    return true;
}

QString mShadowFileName(const TCodeManagerCommand& yCommand) {
    return Format(Text(LanguageTexts(yCommand.fLanguage).fShadow), {yCommand.fFolder, yCommand.fName});
}

QString mCleanPascalBlankLines(const QString& yText) {
    QStringList lines = yText.split(kCrLf);
    lines = DropBlankBeside(lines, {"private", "public", "protected", "strict private", "strict protected", "end;"}, true);
    lines = DropBlankBeside(lines, {"private", "public", "protected", "strict private", "strict protected", "type", "var"},
                            false);
    return lines.join(kCrLf);
}

TCodeText mWriteShadowText(const TOneCodeNode& yTree, const TCodeManagerCommand& yCommand, TReadyBlocks* yReady) {
    TCodeText text;
    for (int index = 1; index <= mShadowPasses(yCommand.fLanguage); ++index)
        text.mAppend(mAllByIndex(yTree, index, yCommand.fOptions, yCommand.fLanguage, yCommand.fFolder, yCommand.fName,
                                 yReady));
    if (yCommand.fLanguage == elPascal) text = TCodeText(mCleanPascalBlankLines(text.mToString()));
    return text;
}

namespace {

// Makes a progress current on this thread while it lives.
class TCutProgressScope {
public:
    explicit TCutProgressScope(TCutProgress* yProgress) : FOuter(std::exchange(tCutProgress, yProgress)) {}
    ~TCutProgressScope() { tCutProgress = FOuter; }
    TCutProgressScope(const TCutProgressScope&) = delete;
    TCutProgressScope& operator=(const TCutProgressScope&) = delete;

private:
    TCutProgress* FOuter;
};

// The branch is cut here (its notes written back, its questions asked) while its text is
// written on a thread of its own; one after the other when no thread starts.
TShadow BuildShadowInOrder(TKTRoot::TKey* yKey, const TCodeManagerCommand& yCommand, TGuidCodeList* yGuidCodeList) {
    TShadow shadow;
    const TCodeTreeMemory::TScope room(*shadow.fMemory.emplace_back(std::make_unique<TCodeTreeMemory>()));
    shadow.fTree = std::make_unique<TOneCodeNode>();
    TCutProgress progress;
    std::exception_ptr writeError;
    std::jthread writer;
    try {
        writer = std::jthread([&] {
            const TCodeText::TStore store;
            const TCutProgressScope waiting(&progress);
            try {
                shadow.fText = mWriteShadowText(*shadow.fTree, yCommand, nullptr);
            } catch (...) {
                writeError = std::current_exception();
            }
        });
    } catch (const std::system_error&) {
        const TCutProgressScope alone(nullptr);
        TOneCodeNode::mBuildCodeNodesInto(*shadow.fTree, yKey, yCommand.fOptions, yGuidCodeList);
        const TCodeText::TStore store;
        shadow.fText = mWriteShadowText(*shadow.fTree, yCommand, nullptr);
        return shadow;
    }
    try {
        const TCutProgressScope reporting(&progress);
        TOneCodeNode::mBuildCodeNodesInto(*shadow.fTree, yKey, yCommand.fOptions, yGuidCodeList);
    } catch (...) {
        progress.mFinish(true);
        writer.join();
        throw;
    }
    progress.mFinish(false);
    writer.join();
    if (writeError) std::rethrow_exception(writeError);
    return shadow;
}

// Shared by several threads where nothing is asked and no GUID forced; else, or when the
// threads would make a GUID, in order.
TShadow BuildShadow(TKTRoot::TKey* yKey, const TCodeManagerCommand& yCommand, TGuidCodeList* yGuidCodeList) {
    if (!yGuidCodeList && !yCommand.fOptions.Contains(ForceNewGuids))
        if (std::optional<TShadow> shadow = mShadowOnThreads(yKey, yCommand)) return std::move(*shadow);
    return BuildShadowInOrder(yKey, yCommand, yGuidCodeList);
}

// Frees the tree on a thread of its own, beside the writing that mostly waits for the disk
// (here when no thread starts); the thread is joined as the result goes.
std::jthread FreeBeside(TShadow& vShadow) {
    TShadow tree{std::move(vShadow.fMemory), std::move(vShadow.fTree), TCodeText()};
    try {
        return std::jthread([tree = std::move(tree)]() mutable {
            tree.fTree.reset();
            tree.fMemory.clear();
        });
    } catch (const std::system_error&) {
        return {}; // freed here, the tree before its room
    }
}

} // namespace

TCodeText mShadowCodeText(TKTRoot::TKey* yKey, const TCodeManagerCommand& yCommand, TGuidCodeList* yGuidCodeList) {
    return BuildShadow(yKey, yCommand, yGuidCodeList).fText;
}

QString mShadowText(TKTRoot::TKey* yKey, const TCodeManagerCommand& yCommand, TGuidCodeList* yGuidCodeList) {
    return mShadowCodeText(yKey, yCommand, yGuidCodeList).mToString();
}

void mExportTheCodeBranch(TKTRoot::TKey* yKey, const TCodeManagerCommand& yCommand,
                          TCodeImportQuestions* yQuestions) {
    if (!yKey || yCommand.fLanguage == elUnknown) return;
    std::unique_ptr<TGuidCodeList> list;
    if (yCommand.fOptions.Contains(ImportChangesUsingGuids)) {
        list = std::make_unique<TGuidCodeList>();
        list->set_pQuestions(yQuestions);
        list->mLoadFromFile(yCommand.fSourceFile);
    }
    const QString shadow = mShadowFileName(yCommand);
    TShadow text = BuildShadow(yKey, yCommand, list.get());
    const std::jthread freeing = FreeBeside(text);
    const QString error = mReplaceFile(shadow, text.fText.mUtf8Pieces());
    if (!error.isEmpty()) throw Exception(Format(Text(texts::kCannotWriteShadow), {shadow, error}));
}

namespace {

// The two-step replacement, yWrite writing the temporary.
template <class TWrite>
QString ReplaceFileWith(const QString& yFileName, TWrite yWrite) {
    if (QString special = mSpecialFileError(yFileName); !special.isEmpty()) return special;
    TDocumentFiles& files = DocumentFiles();
    const QString temporary = TKQClassMethods::mAddSuffix(yFileName, true);
    QString error = yWrite(files, temporary);
    if (error.isEmpty() && !files.Rename(temporary, yFileName))
        error = Format(Text(texts::kCannotReplace), {temporary, yFileName});
    if (!error.isEmpty()) {
        files.Remove(temporary);
        return error;
    }
    return files.SyncFolder(QFileInfo(yFileName).absolutePath());
}

} // namespace

QString mReplaceFile(const QString& yFileName, const QByteArray& yData) {
    return ReplaceFileWith(yFileName, [&yData](TDocumentFiles& yFiles, const QString& yTemporary) {
        return yFiles.WriteFile(yTemporary, yData, true, true);
    });
}

QString mReplaceFile(const QString& yFileName, const TDocumentFiles::TBytePieces& yPieces) {
    return ReplaceFileWith(yFileName, [&yPieces](TDocumentFiles& yFiles, const QString& yTemporary) {
        return yFiles.WriteFilePieces(yTemporary, yPieces, true, true);
    });
}

} // namespace quill
