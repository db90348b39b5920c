#pragma once
// The code a source file holds for each GUID, read back from the markers the export wrote:
// a marker "/*~{GUID}~*/" (or "(*~{GUID}~*)") at the end of a line tags the lines that
// follow it, up to the next marker; the text in front of the marker closes the previous
// GUID's code. Offers to copy changed code into the notes go through the questions.

#include "platform/core/char_search.h"

#include <QHash>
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

    // Offers the code stored for the section's GUID in place of its contents (the
    // section's offset taken off the stored lines) when it differs.
    void mOfferImport(TOneMinorSection& vSection) const;

private:
    void mLoadFromLines(const std::vector<QStringView>& yLines);
    void mAdd(const QUuid& yGuid, const QString& yCode);
    std::vector<std::unique_ptr<TOneGuidOfCode>> FItems;
    QHash<QUuid, int> FFirst;
    TCodeImportQuestions* FQuestions = nullptr;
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
