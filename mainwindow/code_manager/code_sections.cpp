#include "mainwindow/code_manager/code_sections.h"

#include "mainwindow/code_manager/code_manager_texts.h"
#include "mainwindow/code_manager/guid_code_list.h"
#include "platform/core/exceptions.h"
#include "platform/core/trim.h"
#include "platform/core/format.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory_resource>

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
    // Each byte's two digits, and where they go in "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}".
    static const std::array<std::array<char16_t, 2>, 256> kDigits = [] {
        std::array<std::array<char16_t, 2>, 256> digits{};
        for (int b = 0; b < 256; ++b) digits[size_t(b)] = {char16_t(u"0123456789ABCDEF"[b >> 4]), char16_t(u"0123456789ABCDEF"[b & 15])};
        return digits;
    }();
    static constexpr int kAt[16] = {1, 3, 5, 7, 10, 12, 15, 17, 20, 22, 25, 27, 29, 31, 33, 35};
    unsigned char raw[16];
    for (int i = 0; i < 4; ++i) raw[i] = (yGuid.data1 >> (24 - 8 * i)) & 0xFF;
    raw[4] = yGuid.data2 >> 8, raw[5] = yGuid.data2 & 0xFF, raw[6] = yGuid.data3 >> 8, raw[7] = yGuid.data3 & 0xFF;
    std::memcpy(raw + 8, yGuid.data4, 8);
    for (int i = 0; i < 16; ++i) std::memcpy(wText + kAt[i], kDigits[raw[i]].data(), 2 * sizeof(char16_t));
    wText[0] = u'{';
    wText[9] = wText[14] = wText[19] = wText[24] = u'-';
    wText[37] = u'}';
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

QUuid mGuidOfLine(QStringView yLine) {
    QUuid guid;
    VisitGuidTokens(yLine, [&](qsizetype yAt) {
        guid = mGuidFromText(yLine.mid(yAt + 1, kGuidTextLength));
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

namespace {

// The value of each ASCII character as a hexadecimal digit, -1 for none.
constexpr std::array<std::int8_t, 128> kHexDigits = [] {
    std::array<std::int8_t, 128> digits{};
    for (int c = 0; c < 128; ++c)
        digits[size_t(c)] = std::int8_t(c >= '0' && c <= '9'   ? c - '0'
                                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                               : -1);
    return digits;
}();

// yDigits hexadecimal digits from yFrom; false for any other character.
bool ReadHex(QStringView yText, qsizetype yFrom, int yDigits, quint64& wValue) {
    wValue = 0;
    for (const QChar c : yText.sliced(yFrom, yDigits)) {
        const int digit = c.unicode() < 128 ? kHexDigits[c.unicode()] : -1;
        if (digit < 0) return false;
        wValue = wValue << 4 | quint64(digit);
    }
    return true;
}

// The GUID of the registry form "{8-4-4-4-12}" in digits of either case; false for any
// other text.
bool ReadRegistryGuid(QStringView yText, QUuid& wGuid) {
    if (yText.size() != kGuidTextLength || yText.front() != u'{' || yText.back() != u'}') return false;
    for (const qsizetype dash : {9, 14, 19, 24})
        if (yText[dash] != u'-') return false;
    quint64 data1, data2, data3, head, tail;
    if (!ReadHex(yText, 1, 8, data1) || !ReadHex(yText, 10, 4, data2) || !ReadHex(yText, 15, 4, data3) ||
        !ReadHex(yText, 20, 4, head) || !ReadHex(yText, 25, 12, tail))
        return false;
    const auto byte = [tail](int yIndex) { return uchar(tail >> (8 * (5 - yIndex))); };
    wGuid = QUuid(uint(data1), ushort(data2), ushort(data3), uchar(head >> 8), uchar(head), byte(0), byte(1), byte(2),
                  byte(3), byte(4), byte(5));
    return true;
}

} // namespace

QUuid mGuidFromText(QStringView yText) {
    if (QUuid read; ReadRegistryGuid(yText, read)) return read; // the all-zero one reads as null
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

// mCutAtDividers into a vector of any allocator.
template <class TPieces>
void CutAtDividers(QStringView yText, QStringView yMarker, int yMaxDividers, TPieces& pieces) {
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
}

// The pieces of a text, kept on the stack while they are few.
class TPieces {
public:
    TPieces(QStringView yText, QStringView yMarker) { CutAtDividers(yText, yMarker, -1, FPieces); }
    auto begin() const { return FPieces.begin(); }
    auto end() const { return FPieces.end(); }
    size_t size() const { return FPieces.size(); }

private:
    std::array<std::byte, 1024> FBuffer;
    std::pmr::monotonic_buffer_resource FArena{FBuffer.data(), FBuffer.size()};
    std::pmr::vector<TDividedPiece> FPieces{&FArena};
};

} // namespace

std::vector<TDividedPiece> mCutAtDividers(QStringView yText, QStringView yMarker, int yMaxDividers) {
    std::vector<TDividedPiece> pieces;
    CutAtDividers(yText, yMarker, yMaxDividers, pieces);
    return pieces;
}

namespace {

bool IsAscii(QStringView yText) {
    for (const QChar c : yText)
        if (c.unicode() >= 0x80) return false;
    return true;
}

char16_t AsciiLower(char16_t y) { return y >= u'A' && y <= u'Z' ? char16_t(y + 32) : y; }

// The tokens of a divider, searched in its trimmed form lower-cased: an ASCII divider
// case-blind in place, any other in a lower-cased copy whose positions are then taken in
// the trimmed divider (lower-casing may lengthen it).
class TDividerTokens {
public:
    explicit TDividerTokens(QStringView yDividerLine) : FTrimmed(Trim(yDividerLine)) {
        if (!IsAscii(FTrimmed)) FLower = FTrimmed.toString().toLower();
    }
    // The position of a lower-case token, -1 for none.
    qsizetype mFind(QLatin1String yToken) const {
        if (!FLower.isNull()) return FLower.indexOf(yToken);
        for (qsizetype at = FTrimmed.indexOf(QChar(yToken.front())); at >= 0 && at + yToken.size() <= FTrimmed.size();
             at = FTrimmed.indexOf(QChar(yToken.front()), at + 1))
            if (mMatchesAt(at, yToken)) return at;
        return -1;
    }
    // The text after the token up to the next "]".
    QStringView mValue(const char* yToken) const {
        const QLatin1String token(yToken);
        const qsizetype at = mFind(token);
        if (at < 0) return {};
        const qsizetype start = at + token.size();
        const qsizetype close = FTrimmed.indexOf(u']', start);
        if (close <= start) return {};
        return FTrimmed.mid(start, close - start);
    }

private:
    bool mMatchesAt(qsizetype yAt, QLatin1String yToken) const {
        for (qsizetype i = 1; i < yToken.size(); ++i)
            if (AsciiLower(FTrimmed[yAt + i].unicode()) != char16_t(yToken[i].unicode())) return false;
        return true;
    }
    QStringView FTrimmed;
    QString FLower;
};

// The inherited path (shared) without a name, else with the name after a point.
QString ClassPath(const QString& yInherited, QStringView yName) {
    if (yName.isEmpty()) return yInherited;
    if (yInherited.isEmpty()) return yName.toString();
    QString path(yInherited.size() + 1 + yName.size(), Qt::Uninitialized);
    QChar* out = std::copy(yInherited.cbegin(), yInherited.cend(), path.data());
    *out++ = u'.';
    std::copy(yName.cbegin(), yName.cend(), out);
    return path;
}

} // namespace

QString mDividerTokenValue(const QString& yDividerLine, const char* yToken) {
    return TDividerTokens(yDividerLine).mValue(yToken).toString();
}

// ---- TOneMinorSection

TOneMinorSection::TOneMinorSection(const QString& yDividerLine, const QString& yContents, TCodeManagerPSet yCMPSet)
    : FOwnDividerLine(yDividerLine), FOwnContents(yContents) {
    mInit(FOwnDividerLine, FOwnContents, yCMPSet);
}

TOneMinorSection::TOneMinorSection(TViews, QStringView yDividerLine, QStringView yContents, TCodeManagerPSet yCMPSet) {
    mInit(yDividerLine, yContents, yCMPSet);
}

void TOneMinorSection::mInit(QStringView yDividerLine, QStringView yContents, TCodeManagerPSet yCMPSet) {
    static const QString kBeside = Text(texts::kBesideToken), kOnTop = Text(texts::kOnTopToken);
    static const QString kMain = Text(texts::kMainDivider), kMinor = Text(texts::kMinorDivider);
    FGuid = mGuidOfLine(yDividerLine);
    FDividerLine = yDividerLine;
    FOffset = LeadingBlanks(yDividerLine, true);
    FContents = yContents;
    if (yCMPSet.Contains(AlwaysTop)) FCommentsOnlyOnTop = true;
    else if (yCMPSet.Contains(AlwaysSide)) FCommentsOnlyOnTop = false;
    else if (yCMPSet.Contains(TopDefaultForGeneralComments))
        FCommentsOnlyOnTop = !yDividerLine.contains(kBeside);
    else FCommentsOnlyOnTop = yDividerLine.contains(kOnTop);
    if (yCMPSet.Contains(ExportGuids) && !yDividerLine.isEmpty() && (FGuid.isNull() || yCMPSet.Contains(ForceNewGuids))) {
        const QUuid guid = mNewCodeGuid();
        set_pDividerLine(mInsertNewGuid(yDividerLine.toString(), kMain, kMinor, guid));
        FGuid = guid;
    }
}

void TOneMinorSection::set_pDividerLine(const QString& y) {
    if (y == FDividerLine) return;
    FGuid = mGuidOfLine(y);
    FOwnDividerLine = y;
    FDividerLine = FOwnDividerLine;
    FOffset = LeadingBlanks(y, true);
}

void TOneMinorSection::set_pContents(const QString& y) {
    FOwnContents = y;
    FContents = FOwnContents;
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

int TOneMainSection::mOffset() const { return FFirst ? FFirst->pOffset() : 0; }

int TOneMainSection::mFirstLineIndent() const {
    return FFirst ? LeadingBlanks(FFirst->pContents(), false) : 0;
}

bool TOneMainSection::mHasContents() const {
    for (int i = 0; i < mCount(); ++i)
        if (!mItem(i)->pContents().isEmpty()) return true;
    return false;
}

void TOneMainSection::mAddContents(QStringView yDividerLine, QStringView yContents, TCodeManagerPSet yCMPSet,
                                   TGuidCodeList* yGuidCodeList) {
    const bool imports = yGuidCodeList && yCMPSet.Contains(ExportGuids) && yGuidCodeList->mCount() > 0;
    static const QString kMinor = Text(texts::kMinorDivider);
    const TPieces pieces(yContents, kMinor);
    if (FFirst || pieces.size() > 1) FMore.reserve(FMore.size() + pieces.size() - (FFirst ? 0 : 1));
    for (const TDividedPiece& piece : pieces) {
        TOneMinorSection& section =
            FFirst ? FMore.emplace_back(TOneMinorSection::TViews(), piece.fDivider, piece.fContents, yCMPSet)
                   : FFirst.emplace(TOneMinorSection::TViews(), yDividerLine, piece.fContents, yCMPSet);
        if (imports) yGuidCodeList->mOfferImport(section);
    }
}

void TOneMainSection::mAppendTo(QString& wText) const {
    for (int i = 0; i < mCount(); ++i) mItem(i)->mAppendTo(wText);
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
    const QString& text = mKeepText(yAllLines);
    const TPieces pieces(text, kMain);
    FItems.reserve(FItems.size() + pieces.size());
    for (const TDividedPiece& piece : pieces) {
        const TDividerTokens tokens(piece.fDivider);
        TOneMainSection& section = FItems.emplace_back();
        section.set_pFullClassName(ClassPath(yInheritedClassname, TrimRight(tokens.mValue(texts::kClassToken))));
        section.set_pRegion(tokens.mValue(texts::kRegionToken).toString());
        section.set_pIsNotes(tokens.mFind(QLatin1String(texts::kNotesToken)) >= 0);
        section.mAddContents(piece.fDivider, piece.fContents, yCMPSet, yGuidCodeList);
        wNewClassName = section.pFullClassName();
    }
}

const QString& TMainSectionList::mKeepText(const QString& yText) {
    // Characters of a raw-data string belong to the caller: they are copied.
    const QString kept = yText.data_ptr().isMutable() ? yText : QString(yText.constData(), yText.size());
    if (FItems.empty()) return FText = kept;
    return FMoreTexts.emplace_back(kept);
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
    for (const auto& item : FItems) item.mAppendTo(text);
    return text;
}

bool TMainSectionList::mJoinsTo(QStringView yText) const {
    qsizetype at = 0;
    for (const auto& main : FItems) {
        for (int i = 0; i < main.mCount(); ++i) {
            for (const QStringView part : main.mItem(i)->mParts()) {
                if (yText.mid(at, part.size()) != part) return false;
                at += part.size();
            }
        }
    }
    return at == yText.size();
}

} // namespace quill
