#pragma once
// The code a source file holds for each GUID, read back from the markers the export wrote:
// a marker "/*~{GUID}~*/" (or "(*~{GUID}~*)") at the end of a line tags the lines that
// follow it, up to the next marker; the text in front of the marker closes the previous
// GUID's code. Offers to copy changed code into the notes go through the questions. The
// comments the export itself wrote are not code: they are left out of what is offered.

#include "platform/core/char_search.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <memory>
#include <vector>

namespace quill {

class TOneMinorSection;

// The two questions of an import offer; the defaults show nothing and refuse.
class TCodeImportQuestions {
public:
    virtual ~TCodeImportQuestions() = default;
    // A question too long for a question box, shown first in a plain box.
    virtual void mShowLongQuestion(const QString& yText) {}
    // "Import Changes", Yes and No, No the default: true for Yes.
    virtual bool mCopyChanges(const QString& yQuestion) { return false; }
    // The markers of the source file that could not be placed, in a plain box.
    virtual void mShowUnplacedMarkers(const QString& yText) {}
};

// The comment lines the export writes from one node's summary (boxed and triple-bar lines,
// trimmed), and the characters that open a boxed line ("/*" or "{").
struct TExportComments {
    QStringList fLines;
    int fBoxOpening = 2;
};

class TOneGuidOfCode {
public:
    TOneGuidOfCode(const QUuid& yGuid, const QString& yCodeString) : FGuid(yGuid), FCodeString(yCodeString) {}
    const QUuid& pGuid() const { return FGuid; }
    const QString& pCodeString() const { return FCodeString; }

private:
    QUuid FGuid;
    QString FCodeString;
};

class TGuidCodeList {
public:
    int mCount() const { return int(FItems.size()); }
    const TOneGuidOfCode* mItem(int yIndex) const { return FItems[size_t(yIndex)].get(); }
    // The first entry of that GUID, nil for none.
    const TOneGuidOfCode* mLocate(const QUuid& yGuid) const;

    // Reads the file (at most 64 MiB; decoded by its byte-order mark, else as UTF-8 when
    // valid, else as code page 1252) and its lines; raises the file error.
    void mLoadFromFile(const QString& yFileName);
    // Empties the list, then stores the code of every marker's GUID in file order.
    void mLoadFromStringList(const QStringList& yInput);

    TCodeImportQuestions* pQuestions() const { return FQuestions; }
    void set_pQuestions(TCodeImportQuestions* y) { FQuestions = y; }

    // The comments of the node whose notes are cut next.
    void set_pExportComments(TExportComments y) { FExportComments = std::move(y); }
    // The code stored for a section's GUID as it is offered: without the export's comments
    // of the node and without the section's offset.
    QString mCodeFor(const TOneGuidOfCode& yEntry, int yOffset) const;
    // Offers that code in place of the section's contents when it differs, a final line
    // break aside; the section's GUID counts as placed.
    void mOfferImport(TOneMinorSection& vSection);
    // The damaged markers and the GUIDs that no section placed, one line each with its
    // line number; empty when there are none.
    QString mUnplacedMarkers() const;
    // Shows them through the questions, when there are any.
    void mReportUnplacedMarkers() const;

private:
    void mLoadFromLines(const std::vector<QStringView>& yLines);
    void mAdd(const QUuid& yGuid, const QString& yCode);
    std::vector<std::unique_ptr<TOneGuidOfCode>> FItems;
    QHash<QUuid, int> FFirst;
    TCodeImportQuestions* FQuestions = nullptr;
    TExportComments FExportComments;
    QString FFileName;
    // Line numbers (from 1) of the damaged markers, and of each marker with its GUID.
    std::vector<int> FDamaged;
    std::vector<std::pair<int, QUuid>> FMarkers;
    QSet<QUuid> FPlaced;
};

// The text of a source file's bytes: by its byte-order mark (UTF-8, UTF-16 LE or BE),
// else UTF-8 when valid, else code page 1252.
QString mDecodeSourceText(const QByteArray& yBytes);
// Lines split at CR LF, CR or LF; a line break at the end opens no further line.
QStringList mSplitSourceLines(QStringView yText);
QStringList mSplitSourceLines(const QString& yText);
// The same lines as views into yText.
std::vector<QStringView> mSourceLineViews(QStringView yText);
// The first CR or LF from yFrom on, yEnd for none.
inline const QChar* mFindLineBreak(const QChar* yFrom, const QChar* yEnd) { return FindEither(yFrom, yEnd, u'\r', u'\n'); }
// Calls yVisit with each of those lines in order.
template <class TVisit>
void mForEachSourceLine(QStringView yText, TVisit yVisit) {
    const QChar* const end = yText.data() + yText.size();
    const QChar* start = yText.data();
    for (const QChar* at = mFindLineBreak(start, end); at != end; at = mFindLineBreak(start, end)) {
        yVisit(QStringView(start, at));
        if (*at == u'\r' && at + 1 != end && at[1] == u'\n') ++at;
        start = at + 1;
    }
    if (start != end) yVisit(QStringView(start, end));
}

inline constexpr qsizetype kMaxSourceFileSize = qsizetype(64) * 1024 * 1024;

} // namespace quill
