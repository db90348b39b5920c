#include "mainwindow/code_manager/code_sections.h"

#include "mainwindow/code_manager/code_manager_texts.h"
#include "mainwindow/code_manager/guid_code_list.h"
#include "platform/core/exceptions.h"
#include "platform/core/trim.h"
#include "platform/core/format.h"

#include <cstring>

namespace quill {

namespace {


QUuid SystemGuid() { return QUuid::createUuid(); }
TGuidMaker gGuidMaker = &SystemGuid;

bool IsClosingPair(QStringView yLine, qsizetype yAt) {
    if (yAt + 2 > yLine.size() || yLine[yAt] != u'}') return false;
    return yLine[yAt + 1] == u']' || yLine[yAt + 1] == u'~';
}

int LeadingBlanks(QStringView yText, bool yControlToo) {
    int n = 0;
    while (n < yText.size() && (yText[n] == u' ' || (yControlToo && yText[n].unicode() < 32))) ++n;
    return n;
}

} // namespace

TGuidMaker SetCodeGuidMaker(TGuidMaker yMaker) {
    TGuidMaker previous = gGuidMaker;
    gGuidMaker = yMaker ? yMaker : &SystemGuid;
    return previous;
}

QUuid mNewCodeGuid() {
    const QUuid guid = gGuidMaker();
    if (guid.isNull()) throw Exception(Text(texts::kCouldNotCreateGuid));
    return guid;
}

void mWriteCodeGuidText(const QUuid& yGuid, char16_t* wText) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    unsigned char raw[16];
    for (int i = 0; i < 4; ++i) raw[i] = (yGuid.data1 >> (24 - 8 * i)) & 0xFF;
    raw[4] = yGuid.data2 >> 8, raw[5] = yGuid.data2 & 0xFF, raw[6] = yGuid.data3 >> 8, raw[7] = yGuid.data3 & 0xFF;
    std::memcpy(raw + 8, yGuid.data4, 8);
    char16_t* out = wText;
    *out++ = u'{';
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) *out++ = u'-';
        *out++ = char16_t(kHex[raw[i] >> 4]);
        *out++ = char16_t(kHex[raw[i] & 0xF]);
    }
    *out = u'}';
}

QString mCodeGuidText(const QUuid& yGuid) {
    QString text(kGuidTextLength, Qt::Uninitialized);
    mWriteCodeGuidText(yGuid, reinterpret_cast<char16_t*>(text.data()));
    return text;
}

namespace {

// Calls yVisit with each token's position ("[{" tokens first) until it returns true.
template <class TVisit>
bool VisitGuidTokens(QStringView yLine, TVisit yVisit) {
    for (const char16_t opening : {u'[', u'~'})
        for (qsizetype brace = yLine.indexOf(u'{', 1); brace >= 0; brace = yLine.indexOf(u'{', brace + 1))
            if (yLine[brace - 1] == opening && IsClosingPair(yLine, brace - 1 + kGuidTextLength) && yVisit(brace - 1))
                return true;
    return false;
}

} // namespace

std::vector<qsizetype> mGuidTokens(QStringView yLine) {
    std::vector<qsizetype> tokens;
    VisitGuidTokens(yLine, [&tokens](qsizetype yAt) {
        tokens.push_back(yAt);
        return false;
    });
    return tokens;
}

qsizetype mFindGuidToken(QStringView yLine) {
    qsizetype first = -1;
    VisitGuidTokens(yLine, [&first](qsizetype yAt) {
        first = yAt;
        return true;
    });
    return first;
}

QUuid mGuidOfLine(const QString& yLine) {
    QUuid guid;
    VisitGuidTokens(yLine, [&](qsizetype yAt) {
        guid = mGuidFromText(QStringView(yLine).mid(yAt + 1, kGuidTextLength));
        return !guid.isNull();
    });
    return guid;
}

QString mRemoveGuidToken(QString yLine) {
    for (bool removed = true; removed;) {
        removed = false;
        for (const qsizetype p : mGuidTokens(yLine)) {
            QUuid guid;
            try {
                guid = mGuidFromText(yLine.mid(p + 1, kGuidTextLength));
            } catch (const Exception&) {
                continue; // text of a token's length that holds no GUID stays
            }
            yLine.remove(p, kGuidTokenLength);
            if (!guid.isNull()) return yLine;
            removed = true;
            break;
        }
    }
    return yLine;
}

QUuid mGuidFromText(QStringView yText) {
    if (yText == QLatin1String(texts::kZeroGuid)) return {};
    const QUuid guid = QUuid::fromString(yText);
    if (guid.isNull() || yText.size() != kGuidTextLength || yText.front() != u'{')
        throw Exception(Format(Text(texts::kNotAValidGuid), {yText.toString()}));
    return guid;
}

namespace {

// The first "yMarker CR LF" at or after yFrom, -1 for none: the text before each line feed
// compared, the line feeds found by the fast search for one character.
qsizetype FindDividerEnd(QStringView yText, QStringView yMarker, qsizetype yFrom) {
    const qsizetype length = yMarker.size() + 2;
    for (qsizetype feed = yText.indexOf(u'\n', yFrom + length - 1); feed >= 0; feed = yText.indexOf(u'\n', feed + 1)) {
        const qsizetype at = feed + 1 - length;
        if (yText[feed - 1] == u'\r' && yText.sliced(at, yMarker.size()) == yMarker) return at;
    }
    return -1;
}

} // namespace

std::vector<TDividedPiece> mCutAtDividers(QStringView yText, QStringView yMarker, int yMaxDividers) {
    std::vector<TDividedPiece> pieces;
    QStringView divider;
    qsizetype from = 0;
    for (int found = 0; found != yMaxDividers; ++found) {
        const qsizetype at = FindDividerEnd(yText, yMarker, from);
        if (at < 0) break;
        const qsizetype lineStart = at == from ? from : std::max(from, yText.lastIndexOf(u'\n', at - 1) + 1);
        const qsizetype lineEnd = at + yMarker.size();
        pieces.push_back({divider, yText.mid(from, lineStart - from)});
        divider = yText.mid(lineStart, lineEnd - lineStart);
        from = lineEnd + 2;
    }
    pieces.push_back({divider, yText.mid(from)});
    return pieces;
}

namespace {

// The value of a token in the trimmed divider, found in its lower-cased form.
QString TokenValue(const QString& yTrimmed, const QString& yLower, const char* yToken) {
    const QLatin1String token(yToken);
    const qsizetype at = yLower.indexOf(token);
    if (at < 0) return {};
    const qsizetype start = at + token.size();
    const qsizetype close = yTrimmed.indexOf(u']', start);
    if (close <= start) return {};
    return yTrimmed.mid(start, close - start);
}

} // namespace

QString mDividerTokenValue(const QString& yDividerLine, const char* yToken) {
    const QString trimmed = Trim(yDividerLine);
    return TokenValue(trimmed, trimmed.toLower(), yToken);
}

// ---- TOneMinorSection

TOneMinorSection::TOneMinorSection(const QString& yDividerLine, const QString& yContents, TCodeManagerPSet yCMPSet) {
    static const QString kBeside = Text(texts::kBesideToken), kOnTop = Text(texts::kOnTopToken);
    set_pDividerLine(yDividerLine);
    FContents = yContents;
    if (yCMPSet.Contains(AlwaysTop)) FCommentsOnlyOnTop = true;
    else if (yCMPSet.Contains(AlwaysSide)) FCommentsOnlyOnTop = false;
    else if (yCMPSet.Contains(TopDefaultForGeneralComments))
        FCommentsOnlyOnTop = !yDividerLine.contains(kBeside);
    else FCommentsOnlyOnTop = yDividerLine.contains(kOnTop);
    if (yCMPSet.Contains(ExportGuids) && !yDividerLine.isEmpty() && (FGuid.isNull() || yCMPSet.Contains(ForceNewGuids))) {
        const QUuid guid = mNewCodeGuid();
        set_pDividerLine(mInsertNewGuid(FDividerLine, Text(texts::kMainDivider), Text(texts::kMinorDivider), guid));
        FGuid = guid;
    }
}

void TOneMinorSection::set_pDividerLine(const QString& y) {
    if (y == FDividerLine) return;
    FGuid = mGuidOfLine(y);
    FDividerLine = y;
    FOffset = LeadingBlanks(y, true);
}

QString TOneMinorSection::mInsertNewGuid(const QString& yLine, const QString& yMarkerA, const QString& yMarkerB,
                                         const QUuid& yNewGuid) {
    QString line = mRemoveGuidToken(yLine);
    qsizetype at = line.indexOf(yMarkerA);
    if (at < 0) at = line.indexOf(yMarkerB);
    if (at < 0) at = 0;
    return line.insert(at, Format(Text(texts::kGuidToken), {mCodeGuidText(yNewGuid)}));
}

std::array<QStringView, 3> TOneMinorSection::mParts() const {
    static const QString kLineBreak = Text(texts::kCodeLineBreak);
    return {FDividerLine, FDividerLine.isEmpty() ? QStringView() : QStringView(kLineBreak), FContents};
}

void TOneMinorSection::mAppendTo(QString& wText) const {
    for (const QStringView part : mParts()) wText += part;
}

QString TOneMinorSection::mAsString() const {
    QString text;
    mAppendTo(text);
    return text;
}

// ---- TOneMainSection

int TOneMainSection::mOffset() const { return FItems.empty() ? 0 : FItems.front()->pOffset(); }

int TOneMainSection::mFirstLineIndent() const {
    return FItems.empty() ? 0 : LeadingBlanks(FItems.front()->pContents(), false);
}

bool TOneMainSection::mHasContents() const {
    for (const auto& item : FItems)
        if (!item->pContents().isEmpty()) return true;
    return false;
}

void TOneMainSection::mAddContents(const QString& yDividerLine, QStringView yContents, TCodeManagerPSet yCMPSet,
                                   TGuidCodeList* yGuidCodeList) {
    const bool imports = yGuidCodeList && yCMPSet.Contains(ExportGuids) && yGuidCodeList->mCount() > 0;
    static const QString kMinor = Text(texts::kMinorDivider);
    const std::vector<TDividedPiece> pieces = mCutAtDividers(yContents, kMinor);
    FItems.reserve(FItems.size() + pieces.size());
    for (const TDividedPiece& piece : pieces) {
        const QString divider = FItems.empty() ? yDividerLine : piece.fDivider.toString();
        auto& section = FItems.emplace_back(std::make_unique<TOneMinorSection>(divider, piece.fContents.toString(), yCMPSet));
        if (imports) yGuidCodeList->mOfferImport(*section);
    }
}

void TOneMainSection::mAppendTo(QString& wText) const {
    for (const auto& item : FItems) item->mAppendTo(wText);
}

QString TOneMainSection::mAsString() const {
    QString text;
    mAppendTo(text);
    return text;
}

// ---- TMainSectionList

TOneMainSection* TMainSectionList::mSection(int yIndex) const {
    return yIndex >= 0 && yIndex < mCount() ? mItem(yIndex) : nullptr;
}

void TMainSectionList::mBuildSectionsM(const QString& yAllLines, TCodeManagerPSet yCMPSet,
                                       TGuidCodeList* yGuidCodeList, const QString& yInheritedClassname,
                                       QString& wNewClassName) {
    wNewClassName = yInheritedClassname;
    static const QString kMain = Text(texts::kMainDivider);
    const std::vector<TDividedPiece> pieces = mCutAtDividers(yAllLines, kMain);
    FItems.reserve(FItems.size() + pieces.size());
    for (const TDividedPiece& piece : pieces) {
        const QString divider = piece.fDivider.toString();
        const QString trimmed = Trim(divider);
        const QString lower = trimmed.toLower();
        auto& section = FItems.emplace_back(std::make_unique<TOneMainSection>());
        const QString name = TrimRight(TokenValue(trimmed, lower, texts::kClassToken));
        QString path = yInheritedClassname;
        if (!name.isEmpty()) path = path.isEmpty() ? name : path + u'.' + name;
        section->set_pFullClassName(path);
        section->set_pRegion(TokenValue(trimmed, lower, texts::kRegionToken));
        section->set_pIsNotes(lower.contains(QLatin1String(texts::kNotesToken)));
        section->mAddContents(divider, piece.fContents, yCMPSet, yGuidCodeList);
        wNewClassName = path;
    }
}

QString TMainSectionList::mParse(const QString& yPreviousDivider, const QString& zEndOfLineDivider,
                                 QString& vAllLines, QString& wCurrentContents) {
    const std::vector<TDividedPiece> pieces = mCutAtDividers(vAllLines, zEndOfLineDivider, 1);
    wCurrentContents = pieces.front().fContents.toString();
    if (pieces.size() == 1) {
        vAllLines.clear();
        return {};
    }
    const QString divider = pieces[1].fDivider.toString();
    const qsizetype rest = pieces[1].fDivider.data() - vAllLines.constData() + divider.size() + 2;
    vAllLines.remove(0, rest);
    return divider;
}

qsizetype TMainSectionList::mLastPos(const QString& ySubString, const QString& yMainString) {
    return yMainString.lastIndexOf(ySubString);
}

QString TMainSectionList::mAsString() const {
    QString text;
    for (const auto& item : FItems) item->mAppendTo(text);
    return text;
}

bool TMainSectionList::mJoinsTo(QStringView yText) const {
    qsizetype at = 0;
    for (const auto& main : FItems) {
        for (int i = 0; i < main->mCount(); ++i) {
            for (const QStringView part : main->mItem(i)->mParts()) {
                if (yText.mid(at, part.size()) != part) return false;
                at += part.size();
            }
        }
    }
    return at == yText.size();
}

} // namespace quill
