#pragma once
// The code a source file holds for each GUID, read back from the markers the export wrote:
// a marker "/*~{GUID}~*/" (or "(*~{GUID}~*)") at the end of a line tags the lines that
// follow it, up to the next marker; the text in front of the marker closes the previous
// GUID's code. Offers to copy changed code into the notes go through the questions.
//
// The read-back knows what the export writes from the notes as they stand (TWrittenText,
// cut at its markers as the source is): a section's code in the source is compared line by
// line with what the export wrote after the section's marker, never by what a line says.
// Where they are equal nothing is asked. Otherwise the lines are matched in order, a
// comment by its text and a line with a comment beside it by its code: the export's own
// lines (comment boxes, triple bars, comments beside a line) are left out where they stood,
// also when edited in place or set beside or above the code by an export before; the lines
// written from the notes and kept in the source are taken from
// the notes as they stand there (with their trailing blanks and "<Class Name>"), the note
// lines the export left out (empty lines before a marker, a "}" or a Pascal keyword) stay,
// and every other line of the source is the user's. The code so made is offered when it
// differs from the section's contents.

#include "platform/core/char_search.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <memory>
#include <optional>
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

// What the export writes from the notes as they stand: the text, and for each of its
// characters the line of a section's contents it was written from, as 1 + a place in fLines
// (0: the export's own text: markers, comments, region lines, fill).
struct TWrittenText {
    struct TLine {
        int fSection; // a place in fSections
        int fLine;    // the line of the section's contents
    };
    struct TSection {
        QUuid fGuid;
        int fPrefix; // the blanks the export puts before each line
    };
    QString fText;
    std::vector<quint32> fFrom;
    std::vector<TLine> fLines;
    // The notes' minor sections in the order they are cut.
    std::vector<TSection> fSections;
    // The section whose marker of a GUID the export writes first.
    QHash<QUuid, int> fFirstMarker;
    // The characters that open a comment box: "/*" or "{".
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
    const TOneGuidOfCode* mItem(int yIndex) const { return &FItems[size_t(yIndex)]; }
    // The first entry of that GUID, nil for none.
    const TOneGuidOfCode* mLocate(const QUuid& yGuid) const;

    // Reads the file (at most 64 MiB; decoded by its byte-order mark, else as UTF-8 when
    // valid, else as code page 1252) and its lines; raises the file error.
    void mLoadFromFile(const QString& yFileName);
    // Empties the list, then stores the code of every marker's GUID in file order.
    void mLoadFromStringList(const QStringList& yInput);

    TCodeImportQuestions* pQuestions() const { return FQuestions; }
    void set_pQuestions(TCodeImportQuestions* y) { FQuestions = y; }

    // What the export writes from the notes, the sections numbered as they are cut: the
    // offers that follow count the sections from the first.
    void mSetWritten(TWrittenText yWritten);
    // Offers the source's code for the section (the next in the count) in place of its
    // contents when it differs from them; the section's GUID counts as placed.
    void mOfferImport(TOneMinorSection& vSection);
    // GUIDs whose dividers exist though no section of the export has them.
    void mCountAsPlaced(const QSet<QUuid>& yGuids) { FPlaced.unite(yGuids); }
    // The damaged markers and the GUIDs that no section placed, one line each with its
    // line number; empty when there are none.
    QString mUnplacedMarkers() const;
    // Shows them through the questions, when there are any.
    void mReportUnplacedMarkers() const;

    // A line the export wrote after a section's marker: the note line it was written from
    // (-1: the export's own) and where the text it set beside that line begins.
    struct TWrittenLine {
        QStringView fText; // into the text kept
        int fNoteLine = -1;
        qsizetype fCodeEnd = 0;
    };
    struct TWrittenSection {
        QUuid fGuid;
        int fPrefix = 0;
        std::vector<TWrittenLine> fLines;
    };

private:
    friend class TSourceSink;
    void mLoadFromLines(const std::vector<QStringView>& yLines);
    void mAdd(const QUuid& yGuid, QStringView yCode);
    // The source's code for the section of that number as it goes into the notes; nothing
    // when the source holds what the export wrote there, when it has no marker of the
    // section's GUID, or when the export wrote that GUID's first marker for another section.
    std::optional<QString> mCodeFor(size_t ySerial, const TOneMinorSection& ySection) const;
    std::vector<TOneGuidOfCode> FItems;
    QHash<QUuid, int> FFirst;
    // The GUIDs whose first marker is followed by no code.
    QSet<QUuid> FEmptyFirst;
    TCodeImportQuestions* FQuestions = nullptr;
    // By the order of the cut: what the export wrote after the first marker of a GUID, for
    // the section it wrote it for.
    std::vector<std::optional<TWrittenSection>> FWritten;
    QString FWrittenText;
    size_t FOffered = 0;
    int FBoxOpening = 2;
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
