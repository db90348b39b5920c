#include "mainwindow/code_manager/guid_code_list.h"

#include "framework/persistence/document_files.h"
#include "mainwindow/code_manager/code_manager_texts.h"
#include "mainwindow/code_manager/code_sections.h"
#include "platform/core/exceptions.h"
#include "platform/core/trim.h"

#include <QStringDecoder>

namespace quill {

namespace {

// Code page 1252 at 0x80-0x9F; the five unassigned codes stay as in Latin-1.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString FromCp1252(QByteArrayView yBytes) {
    QString text(yBytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < yBytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(yBytes[i]);
        text[i] = QChar(c >= 0x80 && c < 0xA0 ? kCp1252High[c - 0x80] : char16_t(c));
    }
    return text;
}

QString Decode(QByteArrayView yBytes, QStringConverter::Encoding yEncoding) {
    QStringDecoder decoder(yEncoding, QStringConverter::Flag::Stateless);
    return decoder.decode(yBytes);
}

// A marker line "code  /*~{GUID}~*/": its GUID (null for the all-zero one) and the code
// in front of it.
bool IsMarkerLine(QStringView yLine, QUuid& wGuid, QStringView& wCode) {
    constexpr qsizetype kMarker = 42;
    if (yLine.size() < kMarker) return false;
    if (!yLine.endsWith(QLatin1String("}~*/")) && !yLine.endsWith(QLatin1String("}~*)"))) return false;
    const qsizetype at = yLine.size() - kMarker;
    if (!yLine.mid(at).startsWith(QLatin1String("~{"))) return false;
    const QStringView before = TrimRight(yLine.left(at));
    if (!before.endsWith(QLatin1String("/*")) && !before.endsWith(QLatin1String("(*"))) return false;
    try {
        wGuid = mGuidFromText(yLine.mid(at + 1, kGuidTextLength));
    } catch (const Exception&) {
        return false;
    }
    wCode = TrimRight(before.chopped(2));
    return true;
}

} // namespace

QString mDecodeSourceText(const QByteArray& yBytes) {
    const QByteArrayView bytes(yBytes);
    if (bytes.startsWith("\xEF\xBB\xBF")) return Decode(bytes.sliced(3), QStringConverter::Utf8);
    if (bytes.startsWith("\xFF\xFE")) return Decode(bytes.sliced(2), QStringConverter::Utf16LE);
    if (bytes.startsWith("\xFE\xFF")) return Decode(bytes.sliced(2), QStringConverter::Utf16BE);
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    return utf8.hasError() ? FromCp1252(bytes) : text;
}

std::vector<QStringView> mSourceLineViews(QStringView yText) {
    std::vector<QStringView> lines;
    mForEachSourceLine(yText, [&lines](QStringView yLine) { lines.push_back(yLine); });
    return lines;
}

QStringList mSplitSourceLines(QStringView yText) {
    QStringList lines;
    for (const QStringView line : mSourceLineViews(yText)) lines.append(line.toString());
    return lines;
}

QStringList mSplitSourceLines(const QString& yText) { return mSplitSourceLines(QStringView(yText)); }

const TOneGuidOfCode* TGuidCodeList::mLocate(const QUuid& yGuid) const {
    const auto it = FFirst.constFind(yGuid);
    return it == FFirst.cend() ? nullptr : FItems[size_t(*it)].get();
}

void TGuidCodeList::mAdd(const QUuid& yGuid, const QString& yCode) {
    if (!FFirst.contains(yGuid)) FFirst.insert(yGuid, int(FItems.size()));
    FItems.push_back(std::make_unique<TOneGuidOfCode>(yGuid, yCode));
}

void TGuidCodeList::mLoadFromFile(const QString& yFileName) {
    QByteArray bytes;
    const QString error = DocumentFiles().ReadFile(yFileName, bytes, kMaxSourceFileSize);
    if (!error.isEmpty()) throw Exception(Format(QString::fromLatin1(texts::kCannotReadSource), {yFileName, error}));
    const QString text = mDecodeSourceText(bytes);
    mLoadFromLines(mSourceLineViews(text));
}

void TGuidCodeList::mLoadFromStringList(const QStringList& yInput) {
    mLoadFromLines(std::vector<QStringView>(yInput.begin(), yInput.end()));
}

void TGuidCodeList::mLoadFromLines(const std::vector<QStringView>& yLines) {
    FItems.clear();
    FFirst.clear();
    QUuid current;
    QString collector;
    const auto store = [&] {
        if (!collector.isEmpty() && !current.isNull()) mAdd(current, collector);
        collector.clear();
    };
    for (const QStringView line : yLines) {
        QUuid guid;
        QStringView code;
        const bool marker = IsMarkerLine(line, guid, code);
        if (!marker || !Trim(code).isEmpty()) {
            collector += marker ? code : line;
            collector += QLatin1String(texts::kCodeLineBreak);
        }
        if (!marker) continue;
        store();
        current = guid;
    }
    store();
}

void TGuidCodeList::mOfferImport(TOneMinorSection& vSection) const {
    if (vSection.pGuid().isNull()) return;
    const TOneGuidOfCode* entry = mLocate(vSection.pGuid());
    if (!entry) return;
    QString code = entry->pCodeString();
    if (const int offset = vSection.pOffset(); offset > 0) {
        const QString blanks(offset, u' ');
        QStringList lines = code.split(QLatin1String(texts::kCodeLineBreak));
        for (QString& line : lines)
            if (line.startsWith(blanks)) line.remove(0, offset);
        code = lines.join(QLatin1String(texts::kCodeLineBreak));
    }
    if (code == vSection.pContents()) return;
    const QString rule = QLatin1String(texts::kImportRule);
    QString question = code + rule;
    question += vSection.pContents();
    question += rule + QLatin1String(texts::kCopyChanges);
    const QString copyChanges = QLatin1String(texts::kCopyChanges);
    qsizetype lines = question.count(u'\n');
    if (question.endsWith(u'\n')) --lines;
    TCodeImportQuestions fallback;
    TCodeImportQuestions& questions = FQuestions ? *FQuestions : fallback;
    if (lines > 40) {
        questions.mShowLongQuestion(question);
        question = copyChanges;
    }
    if (questions.mCopyChanges(question)) vSection.set_pContents(code);
}

} // namespace quill
