/*
 * Walks the input once: mRun sends braces to the group stack, backslashes to mControl and the rest
 * to mTextRun. mControl hands words to mWord, which changes the top group state, fills the font,
 * colour and list tables, or emits characters. Text output is preceded by mBeforeText, so the sink
 * hears of a new format before the text that has it. Character format is scoped by group, while
 * the paragraph format and the tables belong to the parser and outlive groups. A font number is
 * resolved when its word is read, so the font table must come before the text that uses it.
 */
#pragma once
// The RTF tokenizer and group machine shared by the document reader and the plain-text
// pass. It reads 8-bit data or UTF-16 values (a unit above 0xFF is literal text), keeps an
// explicit group stack (bounded depth), skips ignored destinations in one scan, and hands
// text, paragraph ends and objects to a sink:
//   static constexpr bool kFormats;   // the sink wants formats and object data
//   QString& mOut();                  // where text goes
//   void mFormatChanged(parser);      // before text, after the character format changed
//   void mParagraphEnd(parser);
//   void mObject(QByteArray, parser);
//   void mFinish(parser, bool yTrailingHasContent, bool yAnyParagraphEnded);
//   bool mDone();                     // optional: true ends the reading early

#include "platform/rtf/code_pages.h"
#include "platform/rtf/rich_document.h"
#include "platform/rtf/rtf_keywords.h"

#include <QStringView>

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <vector>

namespace quill::rtf::detail {

// Deeper groups are only counted, in fOverflow; their words and text act on the state of the
// deepest group that was pushed.
inline constexpr size_t kMaxGroupDepth = 512;
// Levels are stored as 0 to 8.
inline constexpr int kMaxListLevels = 9;
inline constexpr size_t kMaxLists = 128; // list definitions and overrides each
inline constexpr size_t kMaxTableEntries = 4096; // fonts, colours

// What becomes of a group's characters and words. Nested groups inherit it, so each font's own
// group inside the font table is a FontTable group too. Characters build names in FontTable, only
// ';' counts in ColorTable, and the list and Pn destinations drop them.
enum class TDest : uint8_t { Text, FontTable, ColorTable, ListTable, ListOverride, Pn };

// Bits combined in TGroupState::fFlags: bold with underline is 1 | 4 = 5.
enum TFlag : uint8_t { flBold = 1, flItalic = 2, flUnderline = 4, flStrikeOut = 8 };

// The part of the state that '{' saves and '}' restores. It is copied whole for a new group, so a
// field added here is inherited by nested groups.
struct TGroupState {
    // Cached page of fFont, set before the state is used. It has to be worked out again whenever
    // the font, the font table or the ANSI code page changes.
    const TCodePage* fPage = nullptr;
    int32_t fFont = -1;        // index into the font table; -1: the default font
    // In half-points, as \fs gives it: 24 is 12 points.
    int32_t fSize = 24;
    int32_t fColor = -1;       // colour table index; -1: automatic
    int32_t fBackground = -1;  // -1: none
    uint8_t fFlags = 0;
    uint8_t fUc = 1;
    TDest fDest = TDest::Text;
    qsizetype fGroupStart = 0; // offset of the group's '{'
};

// Opened by \f inside the font table; the charset, code page and name that follow go to the newest
// entry.
struct TFontEntry {
    int fNumber = 0;
    QString fName;
    int fCharset = 0;
    // 0 means not given; any other value takes precedence over fCharset.
    int fCodePage = 0;
    const TCodePage* fPage = nullptr; // resolved on first use
};

struct TListLevel {
    int fFormat = 0; // \levelnfc
    int fStart = 1;
};

// The position in fLevels is the level number that \ilvl selects, so levels must be added in the
// order they are read.
struct TListDefinition {
    int fId = 0;
    std::vector<TListLevel> fLevels;
};

// Turns the number from \levelnfc into the list kind that the paragraph format carries.
TListKind ListKindOfLevelFormat(int yFormat);

template <class TChar, class TSink>
class TParser {
public:
    // Keeps only pointers and a reference, so the input and the sink must outlive the parser. The
    // read position never returns to the start: one parser serves one reading.
    TParser(const TChar* yBegin, const TChar* yEnd, TSink& wSink)
        : fBegin(yBegin), fP(yBegin), fEnd(yEnd), fSink(wSink) {}

    void mRun() {
        // Anything before the first '{' is ignored. Without a brace the main loop does not run,
        // and the sink still gets mFinish.
        while (fP < fEnd && *fP != '{')
            ++fP;
        while (fP < fEnd) {
            // The requires test lets a sink leave out mDone; the check is then not compiled at
            // all.
            if constexpr (requires { fSink.mDone(); })
                if (fSink.mDone())
                    break;
            const TChar c = *fP;
            if (c == '{') {
                // Waiting bytes must be decoded with the page of the group they were read in, so
                // they go out before the stack changes.
                mFlushBytes();
                mBeginGroup(fP - fBegin);
                ++fP;
            } else if (c == '}') {
                mFlushBytes();
                ++fP;
                // The outermost brace ends the document; whatever follows it is not read.
                if (mEndGroup())
                    break;
            } else if (c == '\\') {
                mControl();
            } else if (c == '\r' || c == '\n') {
                // A bare line break only wraps the RTF source. It is not text, does not count as a
                // fallback character and leaves fFresh alone.
                ++fP;
            } else {
                mTextRun();
            }
        }
        // The data may end inside an open group with bytes still waiting. After a normal close
        // fBytes is already empty, and the flush returns before it touches the empty stack.
        mFlushBytes();
        fSink.mFinish(*this, fParaHasContent, fAnyParagraphEnded);
    }

    // Formats in force (used by sinks with kFormats).
    TCharFormat mCharFormat() const {
        // Needs an open group. It is meant for sink calls made during the reading; by mFinish the
        // stack may be empty.
        const TGroupState& s = fStack.back();
        TCharFormat format;
        // A font index of -1 falls back to the default font; if there is none, the name and
        // charset keep their initial values.
        if (const TFontEntry* font = mFont(s.fFont)) {
            format.fFontName = font->fName;
            format.fCharset = static_cast<uint8_t>(font->fCharset);
        }
        format.fSize = s.fSize;
        format.fColor = mColor(s.fColor);
        // Background index 0 means no background, while text colour 0 is looked up like any other
        // index.
        format.fBackground = s.fBackground > 0 ? mColor(s.fBackground) : kAutoColor;
        format.fBold = s.fFlags & flBold;
        format.fItalic = s.fFlags & flItalic;
        format.fUnderline = s.fFlags & flUnderline;
        format.fStrikeOut = s.fFlags & flStrikeOut;
        return format;
    }

    TParagraphFormat mParagraphFormat() const {
        // Works on a copy, so a resolved list is not written back to fPara. A list set by \pn
        // wins; \ls is consulted only when there is none.
        TParagraphFormat format = fPara;
        if (format.fList.fKind == TListKind::None && fLs > 0)
            mResolveWordList(format.fList);
        return format;
    }

private:
    // ---- groups
    void mBeginGroup(qsizetype yOffset) {
        fStar = false;
        fFresh = true;
        fSkip = 0;
        if (fStack.size() >= kMaxGroupDepth) {
            ++fOverflow;
            return;
        }
        // The outermost group starts with the ANSI page because no font has been read yet.
        if (fStack.empty()) {
            TGroupState root;
            root.fPage = &TCodePage::mGet(fAnsiCodePage);
            fStack.push_back(root);
        } else {
            // push_back must cope with an argument taken from the same vector, even when the
            // vector grows.
            fStack.push_back(fStack.back());
        }
        // Replaces the offset copied from the parent; mCaptureGroup cuts an object's bytes from
        // here.
        fStack.back().fGroupStart = yOffset;
    }

    // True when the outermost group closed.
    bool mEndGroup() {
        fStar = fFresh = false;
        fSkip = 0;
        // Uncounted depth unwinds first. With 514 groups open, 512 are on the stack and fOverflow
        // is 2, so the first two closing braces pop nothing.
        if (fOverflow > 0) {
            --fOverflow;
            return false;
        }
        if (fStack.empty())
            return true;
        const TDest closed = fStack.back().fDest;
        fStack.pop_back();
        if (fStack.empty())
            return true;
        // Groups of single fonts inherit the destination, so their closing does not count. Only
        // when the parent is not a FontTable group has the table itself ended.
        if (closed == TDest::FontTable && fStack.back().fDest != TDest::FontTable)
            mFontTableClosed();
        // The restored format may differ from the one last announced to the sink.
        fDirty = true;
        return false;
    }

    // Consumes the rest of the current group, its closing brace included; gives the number
    // of groups the data left open.
    int mSkipGroup() {
        // Counts braces on the raw input and leaves the stack alone until the end, so inner groups
        // cost no state and have no depth limit. From inside a group, "a{b}c}" takes depth through
        // 1, 2, 1, 0 and gives 0.
        int depth = 1;
        while (fP < fEnd) {
            const TChar c = *fP++;
            if (c == '{') {
                ++depth;
            } else if (c == '}') {
                if (--depth == 0)
                    break;
            } else if (c == '\\' && fP < fEnd) {
                // Words are read only to find \bin: its raw data may hold braces, which would
                // upset the count.
                if (IsLetter(*fP)) {
                    // Eight characters are enough to recognise "bin". The length n counts all
                    // letters, so a longer word cannot match by its start.
                    char word[8];
                    const size_t n = mReadLetters(word, sizeof word);
                    const auto [param, hasParam] = mReadParameter();
                    if (n == 3 && std::string_view(word, 3) == "bin" && hasParam)
                        mSkipBinary(param);
                } else {
                    // Steps over the escaped character, so that \{ and \} do not count as braces.
                    ++fP;
                }
            }
        }
        // Drops the skipped group's own state, or lowers fOverflow, also when the data ended
        // first.
        mEndGroup();
        return depth;
    }

    // The clamp keeps fP inside the input: a negative count moves nothing, and a count of 100 with
    // 40 units left moves 40.
    void mSkipBinary(int32_t yCount) {
        const qsizetype left = fEnd - fP;
        fP += std::clamp<qsizetype>(yCount, 0, left);
    }

    // An object group is kept whole; one that the data leaves open is dropped.
    void mCaptureGroup() {
        // A group beyond the depth limit has no state of its own, so fGroupStart would be the
        // offset of another group.
        if (fOverflow > 0) {
            mSkipGroup();
            return;
        }
        // Must be read before mSkipGroup, which pops the state that holds the offset.
        const TChar* start = fBegin + fStack.back().fGroupStart;
        if (mSkipGroup() > 0)
            return;
        QByteArray bytes;
        // A sink without formats is still told that there is an object, but gets an empty array.
        if constexpr (TSink::kFormats) {
            bytes.reserve(fP - start);
            // The range includes both braces. A UTF-16 unit above 0xFF has no byte value and
            // becomes '?'.
            for (const TChar* q = start; q < fP; ++q)
                bytes.append(static_cast<char>(*q <= 0xFF ? *q : '?'));
        }
        // The object's group is already closed, so the sink sees the formats of the enclosing
        // group.
        mBeforeObject();
        fSink.mObject(std::move(bytes), *this);
        fDirty = true;
    }

    // ---- text
    static bool IsLetter(TChar c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    // Printable ASCII without the three characters that have a meaning in RTF; such runs can be
    // copied without a code page.
    static bool IsPlain(TChar c) {
        return c >= 0x20 && c < 0x80 && c != '\\' && c != '{' && c != '}';
    }

    void mTextRun() {
        // Text ends the fresh state, so a later \pict in this group no longer stands for the whole
        // group.
        fFresh = false;
        if (fStack.empty()) {
            ++fP;
            return;
        }
        const TGroupState& s = fStack.back();
        // The fast path copies a whole run at once. Double-byte pages are excluded because an
        // ASCII-range byte may be the second half of a character there. fBytes is empty here,
        // since braces and control words flush before the page can change.
        if (s.fDest == TDest::Text && fSkip == 0 && s.fPage->mIsSingleByte() && IsPlain(*fP)) {
            const TChar* start = fP;
            while (fP < fEnd && IsPlain(*fP))
                ++fP;
            // Must precede the append, as it may write pending cell tabs of its own.
            mBeforeText();
            QString& out = fSink.mOut();
            if constexpr (sizeof(TChar) == 1)
                out.append(QLatin1StringView(reinterpret_cast<const char*>(start), fP - start));
            else
                out.append(QStringView(start, fP - start));
            return;
        }
        const TChar c = *fP++;
        if (c == '\t')
            mLiteral(u'\t');
        else if (c > 0xFF)
            mLiteral(static_cast<char16_t>(c));
        else if (c >= 0x20)
            mByte(static_cast<unsigned char>(c));
    }

    // One byte of text in the current code page (a literal character or \'hh).
    void mByte(unsigned char yByte) {
        // A byte escape counts as one fallback character, just like a literal one.
        if (fSkip > 0) {
            --fSkip;
            return;
        }
        const TGroupState& s = fStack.back();
        if (yByte < 0x20 && yByte != '\t')
            return;
        // Bytes are collected because a character may take two of them, and they can arrive as two
        // separate \'hh escapes.
        if (s.fDest == TDest::Text && !s.fPage->mIsSingleByte()) {
            fBytes.append(static_cast<char>(yByte));
            return;
        }
        mChar(s.fPage->mChar(yByte));
    }

    // For characters that are already Unicode. Unlike mChar it honours fSkip, so it serves input
    // that may be a fallback character.
    void mLiteral(char16_t yChar) {
        if (fSkip > 0) {
            --fSkip;
            return;
        }
        mChar(yChar);
    }

    void mChar(char16_t yChar) {
        // Waiting bytes come earlier in the text, so they must reach the output before this
        // character.
        mFlushBytes();
        switch (fStack.back().fDest) {
        case TDest::Text:
            mBeforeText();
            fSink.mOut().append(QChar(yChar));
            break;
        case TDest::FontTable:
            mFontNameChar(yChar);
            break;
        // Each ';' closes one entry. The table {\colortbl;\red255;} commits an automatic colour as
        // entry 0 and red as entry 1.
        case TDest::ColorTable:
            if (yChar == ';')
                mCommitColor();
            break;
        default:
            break;
        }
    }

    // Decodes with the page of the top group, so it has to run before anything changes the group,
    // font or code page.
    void mFlushBytes() {
        if (fBytes.isEmpty())
            return;
        mBeforeText();
        QString& out = fSink.mOut();
        // Marks where the new text begins, so the clean-up below does not touch earlier output.
        const qsizetype start = out.size();
        fStack.back().fPage->mDecode(fBytes, out);
        fBytes.clear();
        // decoders stand in control characters for bytes they cannot map
        const auto control = [](QChar c) { return c.unicode() < 0x20 && c != u'\t'; };
        if (std::any_of(out.cbegin() + start, out.cend(), control))
            out.erase(std::remove_if(out.begin() + start, out.end(), control), out.end());
    }

    void mBeforeText() {
        if constexpr (TSink::kFormats) {
            // The flag is cleared first, and one announcement covers any number of format words
            // read since the last text.
            if (fDirty) {
                fDirty = false;
                fSink.mFormatChanged(*this);
            }
        }
        fParaHasContent = true;
        // Cell ends become tabs only when more content follows, so a row has no trailing tab:
        // "a\cell b\cell\row" gives a, one tab and b.
        if (fPendingCells > 0) {
            fSink.mOut().append(QString(fPendingCells, u'\t'));
            fPendingCells = 0;
        }
    }

    void mBeforeObject() {
        // Pending tabs are text and need the format announced; without them fDirty stays set for
        // the next text.
        if (fPendingCells > 0)
            mBeforeText();
        fParaHasContent = true;
    }

    void mParagraphEnd() {
        // A backslash before a line break gets here without passing through mWord, so bytes may
        // still be waiting that belong to this paragraph.
        mFlushBytes();
        fPendingCells = 0;
        fSink.mParagraphEnd(*this);
        fParaHasContent = false;
        fAnyParagraphEnded = true;
        // Makes the first text of the next paragraph announce its format. fPara is kept, so the
        // next paragraph inherits it until \pard.
        fDirty = true;
    }

    // ---- control words and symbols
    size_t mReadLetters(char* wWord, size_t yCapacity) {
        size_t n = 0;
        while (fP < fEnd && IsLetter(*fP)) {
            if (n < yCapacity)
                wWord[n] = static_cast<char>(*fP);
            ++n;
            ++fP;
        }
        return n;
    }

    std::pair<int32_t, bool> mReadParameter() {
        bool negative = false;
        // A minus sign belongs to the word only when a digit follows; otherwise it is left as
        // text.
        if (fP < fEnd && *fP == '-' && fP + 1 < fEnd && fP[1] >= '0' && fP[1] <= '9') {
            negative = true;
            ++fP;
        }
        if (fP >= fEnd || *fP < '0' || *fP > '9')
            return {0, false};
        int64_t value = 0;
        while (fP < fEnd && *fP >= '0' && *fP <= '9') {
            // Clamped at each digit in 64 bits, so long numbers cannot overflow: 99999999999 ends
            // as 2147483647, whose negative also fits.
            value = std::min<int64_t>(value * 10 + (*fP - '0'), std::numeric_limits<int32_t>::max());
            ++fP;
        }
        // One space after the digits is a delimiter, a second one is text. For \bin it must be
        // consumed here so that the count starts at the data.
        if (fP < fEnd && *fP == ' ')
            ++fP;
        return {static_cast<int32_t>(negative ? -value : value), true};
    }

    void mControl() {
        ++fP;
        if (fP >= fEnd)
            return;
        if (fStack.empty()) {
            ++fP;
            return;
        }
        if (IsLetter(*fP)) {
            char word[32];
            const size_t n = mReadLetters(word, sizeof word);
            const auto [param, hasParam] = mReadParameter();
            // The same delimiter rule for a word without a number, where mReadParameter leaves the
            // space alone.
            if (!hasParam && fP < fEnd && *fP == ' ')
                ++fP;
            // A word longer than the buffer becomes unknown, as a view of n characters would run
            // past the end of it.
            const TKeyword keyword =
                n <= sizeof word ? LookupKeyword(std::string_view(word, n)) : TKeyword::unknown;
            // The word may change the page or the destination. Byte escapes do not come this way,
            // so the halves of a double-byte character stay together.
            mFlushBytes();
            mWord(keyword, param, hasParam);
            return;
        }
        const TChar c = *fP++;
        fFresh = fFresh && c == '*';
        switch (c) {
        case '\'': {
            // Both digits must be present before anything is consumed. Otherwise the escape yields
            // nothing and what follows is read as ordinary input.
            const int hi = fP < fEnd ? HexDigit(*fP) : -1;
            const int lo = hi >= 0 && fP + 1 < fEnd ? HexDigit(fP[1]) : -1;
            if (lo >= 0) {
                fP += 2;
                mByte(static_cast<unsigned char>(hi * 16 + lo));
            }
            break;
        }
        case '*':
            fStar = true;
            break;
        // These three symbols are the non-breaking space, the non-breaking hyphen and the soft
        // hyphen.
        case '~':
            mLiteral(0x00A0);
            break;
        case '_':
            mLiteral(0x2011);
            break;
        case '-':
            mLiteral(0x00AD);
            break;
        case '{':
        case '}':
        case '\\':
            mLiteral(static_cast<char16_t>(c));
            break;
        // An escaped line break acts as \par. In a CR LF pair the CR ends the paragraph and mRun
        // then ignores the bare LF.
        case '\r':
        case '\n':
            if (fSkip > 0)
                --fSkip;
            else if (fStack.back().fDest == TDest::Text)
                mParagraphEnd();
            break;
        case '\t':
            mLiteral(u'\t');
            break;
        default:
            // An unlisted symbol yields nothing but still uses up one fallback character.
            if (fSkip > 0)
                --fSkip;
            break;
        }
    }

    void mWord(TKeyword yKeyword, int32_t yParam, bool yHasParam) {
        // \* applies to the very next word only, so it is cleared even if that word is then
        // skipped.
        const bool star = std::exchange(fStar, false);
        const bool fresh = std::exchange(fFresh, false);
        // A control word counts as one fallback character. The data of \bin has to be stepped over
        // even then, or it would be parsed as RTF.
        if (fSkip > 0) {
            --fSkip;
            if (yKeyword == TKeyword::bin && yHasParam)
                mSkipBinary(yParam);
            return;
        }
        // The outermost group is neither skipped nor given another destination, since that would
        // swallow the whole document and empty the stack.
        const bool nested = fStack.size() > 1 || fOverflow > 0;
        if (nested && (IsSkippedDestination(yKeyword) ||
                       (star && !mIsKnownAfterStar(yKeyword)))) {
            mSkipGroup();
            return;
        }
        // Refers to the top of the stack. mCaptureGroup and mSkipGroup pop it, so s must not be
        // used after them.
        TGroupState& s = fStack.back();
        switch (yKeyword) {
        case TKeyword::ansi: mSetAnsiCodePage(1252); break;
        case TKeyword::mac: mSetAnsiCodePage(10000); break;
        case TKeyword::pc:
        case TKeyword::pca: mSetAnsiCodePage(437); break;
        case TKeyword::ansicpg: mSetAnsiCodePage(yParam); break;
        // Only the number is kept, since \deff usually comes before the fonts; mFontTableClosed
        // turns it into an index.
        case TKeyword::deff: fDefaultFontNumber = yParam; break;
        case TKeyword::uc: s.fUc = static_cast<uint8_t>(std::clamp(yParam, 0, 16)); break;
        case TKeyword::u: mUnicode(yParam); break;
        case TKeyword::bin:
            if (yHasParam)
                mSkipBinary(yParam);
            break;
        case TKeyword::fonttbl:
            if (nested)
                s.fDest = TDest::FontTable;
            break;
        case TKeyword::colortbl:
            if (nested)
                s.fDest = TDest::ColorTable;
            break;
        case TKeyword::listtable:
            if (nested)
                s.fDest = TDest::ListTable;
            break;
        case TKeyword::listoverridetable:
            if (nested)
                s.fDest = TDest::ListOverride;
            break;
        case TKeyword::pn:
            // Accepted only from Text, so a \pn inside a table does not turn that group into a
            // paragraph's numbering.
            if (nested && s.fDest == TDest::Text)
                s.fDest = TDest::Pn;
            break;
        case TKeyword::pict:
        case TKeyword::object:
            // kept only where it opens its group: the group's bytes are then the object's
            if (nested && fresh)
                mCaptureGroup();
            else if (nested)
                mSkipGroup();
            break;
        case TKeyword::f: mFontWord(s, yParam); break;
        case TKeyword::plain:
            s.fFont = s.fColor = s.fBackground = -1;
            // The page must follow the font, here back to the default font's page or the ANSI one.
            s.fPage = mPage(-1);
            s.fSize = 24;
            s.fFlags = 0;
            fDirty = true;
            break;
        case TKeyword::fcharset:
            if (s.fDest == TDest::FontTable && !fFonts.empty())
                fFonts.back().fCharset = yParam;
            break;
        case TKeyword::cpg:
            if (s.fDest == TDest::FontTable && !fFonts.empty())
                fFonts.back().fCodePage = yParam;
            break;
        case TKeyword::red: mColorPart(16, yParam); break;
        case TKeyword::green: mColorPart(8, yParam); break;
        case TKeyword::blue: mColorPart(0, yParam); break;
        case TKeyword::par:
            if (s.fDest == TDest::Text)
                mParagraphEnd();
            break;
        // Ends the paragraph, so that the cells of a row come out as one line separated by tabs.
        case TKeyword::row:
            if (s.fDest == TDest::Text)
                mParagraphEnd();
            break;
        case TKeyword::sect:
            // Only unfinished text is closed, so a \par right before \sect does not produce an
            // empty paragraph. Waiting bytes were flushed before mWord, so the flag is up to date.
            if (s.fDest == TDest::Text && fParaHasContent)
                mParagraphEnd();
            break;
        case TKeyword::cell:
        case TKeyword::nestcell:
            if (s.fDest == TDest::Text)
                fPendingCells = std::min(fPendingCells + 1, 4096);
            break;
        // A line break inside the paragraph. Like the characters below it goes through mChar, so
        // it reaches the sink only from a Text group.
        case TKeyword::line: mChar(u'\n'); break;
        case TKeyword::tab: mChar(u'\t'); break;
        case TKeyword::emdash: mChar(0x2014); break;
        case TKeyword::endash: mChar(0x2013); break;
        case TKeyword::bullet: mChar(0x2022); break;
        case TKeyword::lquote: mChar(0x2018); break;
        case TKeyword::rquote: mChar(0x2019); break;
        case TKeyword::ldblquote: mChar(0x201C); break;
        case TKeyword::rdblquote: mChar(0x201D); break;
        case TKeyword::emspace: mChar(0x2003); break;
        case TKeyword::enspace: mChar(0x2002); break;
        case TKeyword::qmspace: mChar(0x2005); break;
        case TKeyword::zwj: mChar(0x200D); break;
        case TKeyword::zwnj: mChar(0x200C); break;
        case TKeyword::ltrmark: mChar(0x200E); break;
        case TKeyword::rtlmark: mChar(0x200F); break;
        default:
            // For a sink without formats the format functions are not even instantiated.
            if constexpr (TSink::kFormats)
                mFormatWord(s, yKeyword, yParam, yHasParam);
            break;
        }
    }

    // Starred destinations that are entered all the same. \shppict is among them because its inner
    // group holds the \pict to capture.
    bool mIsKnownAfterStar(TKeyword yKeyword) const {
        switch (yKeyword) {
        case TKeyword::pn:
        case TKeyword::listtable:
        case TKeyword::listoverridetable:
        case TKeyword::shppict:
            return true;
        default:
            return false;
        }
    }

    void mUnicode(int32_t yParam) {
        // The parameter is a signed 16-bit number, so upper code units arrive negative: -4064 +
        // 65536 = 61472, which is 0xF020.
        const char16_t c = static_cast<char16_t>(yParam < 0 ? yParam + 65536 : yParam);
        if (c >= 0x20 || c == u'\t')
            mChar(c);
        fSkip = fStack.back().fUc;
    }

    // ---- formats (sinks with kFormats only)
    void mFormatWord(TGroupState& s, TKeyword yKeyword, int32_t yParam, bool yHasParam) {
        // A toggle word without a number switches on, and 0 switches off: \b and \b1 set bold, \b0
        // clears it.
        const bool on = !yHasParam || yParam != 0;
        switch (yKeyword) {
        case TKeyword::fs: s.fSize = yHasParam ? std::clamp(yParam, 1, 3276) : 24; break;
        case TKeyword::cf: s.fColor = yHasParam ? yParam : -1; break;
        case TKeyword::cb:
        case TKeyword::highlight:
        case TKeyword::chcbpat: s.fBackground = yHasParam ? yParam : -1; break;
        case TKeyword::b: mSetFlag(s, flBold, on); break;
        case TKeyword::i: mSetFlag(s, flItalic, on); break;
        case TKeyword::strike:
        case TKeyword::striked: mSetFlag(s, flStrikeOut, on); break;
        case TKeyword::ul: case TKeyword::uld: case TKeyword::uldb: case TKeyword::uldash:
        case TKeyword::uldashd: case TKeyword::uldashdd: case TKeyword::ulhwave:
        case TKeyword::ulldash: case TKeyword::ulth: case TKeyword::ulthd:
        case TKeyword::ulthdash: case TKeyword::ulthdashd: case TKeyword::ulthdashdd:
        case TKeyword::ulthldash: case TKeyword::ululdbwave: case TKeyword::ulw:
        case TKeyword::ulwave: mSetFlag(s, flUnderline, on); break;
        case TKeyword::ulnone: mSetFlag(s, flUnderline, false); break;
        default:
            // Returns before fDirty is set, because paragraph words leave the character format
            // unchanged.
            mParagraphWord(s, yKeyword, yParam, yHasParam);
            return;
        }
        fDirty = true;
    }

    static void mSetFlag(TGroupState& s, uint8_t yFlag, bool yOn) {
        s.fFlags = yOn ? (s.fFlags | yFlag) : (s.fFlags & ~yFlag);
    }

    void mParagraphWord(TGroupState& s, TKeyword yKeyword, int32_t yParam, bool yHasParam) {
        // Inside \pn and the list tables the words describe numbering, so they must not reach the
        // paragraph format below.
        if (s.fDest == TDest::Pn) {
            mPnWord(yKeyword, yParam);
            return;
        }
        if (s.fDest == TDest::ListTable || s.fDest == TDest::ListOverride) {
            mListWord(s.fDest, yKeyword, yParam);
            return;
        }
        TParagraphFormat& p = fPara;
        switch (yKeyword) {
        case TKeyword::pard:
            // Resets the list as well, whether it came from \pn or from \ls.
            p = TParagraphFormat();
            fLs = fIlvl = 0;
            fTabKind = TTabKind::Left;
            break;
        case TKeyword::li: p.fLeftIndent = yParam; break;
        case TKeyword::ri: p.fRightIndent = yParam; break;
        case TKeyword::fi: p.fFirstIndent = yParam; break;
        case TKeyword::sb: p.fSpaceBefore = yParam; break;
        case TKeyword::sa: p.fSpaceAfter = yParam; break;
        case TKeyword::sl: p.fLineSpacing = yParam; break;
        case TKeyword::slmult: p.fLineMultiple = yHasParam && yParam != 0; break;
        case TKeyword::ql: p.fAlignment = TAlignment::Left; break;
        case TKeyword::qc: p.fAlignment = TAlignment::Center; break;
        case TKeyword::qr: p.fAlignment = TAlignment::Right; break;
        case TKeyword::qj:
        case TKeyword::qd: p.fAlignment = TAlignment::Justify; break;
        case TKeyword::tqr: fTabKind = TTabKind::Right; break;
        case TKeyword::tqc: fTabKind = TTabKind::Center; break;
        case TKeyword::tqdec: fTabKind = TTabKind::Decimal; break;
        case TKeyword::tx:
        case TKeyword::tb:
            // An alignment word applies to the next tab stop only: \tqr\tx2880\tx4320 gives a
            // right tab at 2880 and a left one at 4320. Stops after the 64th are dropped.
            if (p.fTabs.size() < 64)
                p.fTabs.push_back({yParam, yKeyword == TKeyword::tx ? fTabKind : TTabKind::Left});
            fTabKind = TTabKind::Left;
            break;
        // Only the numbers are stored; they are looked up when the sink asks for the paragraph
        // format.
        case TKeyword::ls: fLs = yParam; break;
        case TKeyword::ilvl: fIlvl = std::clamp(yParam, 0, kMaxListLevels - 1); break;
        default: break;
        }
    }

    // Writes straight into fPara, so the numbering outlives the \pn group and lasts until \pard.
    void mPnWord(TKeyword yKeyword, int32_t yParam) {
        TListFormat& l = fPara.fList;
        const auto numbered = [&](TListKind yKind) { l.fKind = yKind; };
        switch (yKeyword) {
        case TKeyword::pnlvlblt: l.fKind = TListKind::Bullet; l.fLevel = 0; break;
        case TKeyword::pnlvlbody:
            // A numbering kind that was given earlier is kept: after \pnucrm, \pnlvlbody leaves
            // UpperRoman in place.
            if (l.fKind == TListKind::None || l.fKind == TListKind::Bullet)
                l.fKind = TListKind::Decimal;
            l.fLevel = 0;
            break;
        case TKeyword::pnlvl:
            if (l.fKind == TListKind::None)
                l.fKind = TListKind::Decimal;
            // The word counts from 1 and the field from 0: \pnlvl3 is stored as 2, and values
            // outside 1 to 9 are clamped.
            l.fLevel = static_cast<uint8_t>(std::clamp(yParam, 1, kMaxListLevels) - 1);
            break;
        case TKeyword::pndec: numbered(TListKind::Decimal); break;
        case TKeyword::pnucltr: numbered(TListKind::UpperAlpha); break;
        case TKeyword::pnlcltr: numbered(TListKind::LowerAlpha); break;
        case TKeyword::pnucrm: numbered(TListKind::UpperRoman); break;
        case TKeyword::pnlcrm: numbered(TListKind::LowerRoman); break;
        case TKeyword::pnstart: l.fStart = yParam; break;
        default: break;
        }
    }

    // The tables carry no back references, so each word applies to the newest override, list or
    // level, and does nothing if there is none yet.
    void mListWord(TDest yDest, TKeyword yKeyword, int32_t yParam) {
        if (yDest == TDest::ListOverride) {
            if (yKeyword == TKeyword::listoverride && fOverrides.size() < kMaxLists)
                fOverrides.emplace_back();
            else if (!fOverrides.empty() && yKeyword == TKeyword::listid)
                fOverrides.back().first = yParam;
            else if (!fOverrides.empty() && yKeyword == TKeyword::ls)
                fOverrides.back().second = yParam;
            return;
        }
        switch (yKeyword) {
        case TKeyword::list:
            if (fLists.size() < kMaxLists)
                fLists.emplace_back();
            break;
        case TKeyword::listid:
            if (!fLists.empty())
                fLists.back().fId = yParam;
            break;
        case TKeyword::listlevel:
            if (!fLists.empty() && fLists.back().fLevels.size() < kMaxListLevels)
                fLists.back().fLevels.emplace_back();
            break;
        case TKeyword::levelnfc:
        // Both words write the same field, so the one read last decides.
        case TKeyword::levelnfcn:
            if (TListLevel* level = mLastLevel())
                level->fFormat = yParam;
            break;
        case TKeyword::levelstartat:
            if (TListLevel* level = mLastLevel())
                level->fStart = yParam;
            break;
        default: break;
        }
    }

    TListLevel* mLastLevel() {
        if (fLists.empty() || fLists.back().fLevels.empty())
            return nullptr;
        return &fLists.back().fLevels.back();
    }

    // Follows \ls to an override, its list id to a definition, and \ilvl to a level. With
    // \ls2\ilvl1 and an override of list 77 for number 2, the result is fLevels[1] of list 77.
    // Without a match wList is left unchanged.
    void mResolveWordList(TListFormat& wList) const {
        for (const auto& [listId, ls] : fOverrides) {
            if (ls != fLs)
                continue;
            for (const TListDefinition& list : fLists) {
                if (list.fId != listId || size_t(fIlvl) >= list.fLevels.size())
                    continue;
                const TListLevel& level = list.fLevels[fIlvl];
                wList.fKind = ListKindOfLevelFormat(level.fFormat);
                wList.fLevel = static_cast<uint8_t>(fIlvl);
                wList.fStart = level.fStart;
                return;
            }
        }
    }

    // ---- fonts and colours
    void mSetAnsiCodePage(int yCodePage) {
        fAnsiCodePage = yCodePage;
        // Fonts without a page of their own have cached the old ANSI page. The caches must be
        // cleared before the loop below, because mPage returns a cached page as it is.
        for (TFontEntry& font : fFonts)
            font.fPage = nullptr;
        for (TGroupState& state : fStack)
            state.fPage = mPage(state.fFont);
    }

    void mFontWord(TGroupState& s, int32_t yNumber) {
        // Inside the font table \f starts a new entry; elsewhere it selects one.
        if (s.fDest == TDest::FontTable) {
            mFinishFontName();
            if (fFonts.size() < kMaxTableEntries) {
                fFonts.push_back({yNumber, {}, 0, 0, nullptr});
                // If a number is defined twice, the later entry is the one found.
                fFontIndex[yNumber] = static_cast<int>(fFonts.size() - 1);
                fFontNameDone = false;
            }
            return;
        }
        const auto found = fFontIndex.find(yNumber);
        // An unknown number selects the default font.
        s.fFont = found == fFontIndex.end() ? -1 : found->second;
        s.fPage = mPage(s.fFont);
        fDirty = true;
    }

    void mFontNameChar(char16_t yChar) {
        // After the ';' the rest is ignored until the next \f opens an entry.
        if (fFonts.empty() || fFontNameDone || yChar < 0x20)
            return;
        if (yChar == ';') {
            mFinishFontName();
            fFontNameDone = true;
        } else if (fFonts.back().fName.size() < 256) {
            fFonts.back().fName.append(QChar(yChar));
        }
    }

    // Runs at ';', at the next \f and at the end of the table, so a name without its ';' is
    // trimmed too. Trimming twice changes nothing.
    void mFinishFontName() {
        if (!fFonts.empty())
            fFonts.back().fName = fFonts.back().fName.trimmed();
    }

    void mFontTableClosed() {
        mFinishFontName();
        const auto found = fFontIndex.find(fDefaultFontNumber);
        fDefaultFont = found == fFontIndex.end() ? -1 : found->second;
        // States with font -1 now mean the default font just found, so their pages have to be
        // resolved again.
        for (TGroupState& state : fStack)
            state.fPage = mPage(state.fFont);
    }

    const TFontEntry* mFont(int yIndex) const {
        const int index = yIndex >= 0 ? yIndex : fDefaultFont;
        return index >= 0 && size_t(index) < fFonts.size() ? &fFonts[index] : nullptr;
    }

    // The order is the font's own code page, then the page of its charset, then the ANSI page; 0
    // means no answer at a step. The result is cached in the entry until mSetAnsiCodePage clears
    // it.
    const TCodePage* mPage(int yFontIndex) {
        const int index = yFontIndex >= 0 ? yFontIndex : fDefaultFont;
        if (index < 0 || size_t(index) >= fFonts.size())
            return &TCodePage::mGet(fAnsiCodePage);
        TFontEntry& font = fFonts[index];
        if (!font.fPage) {
            int page = font.fCodePage ? font.fCodePage : CodePageOfCharset(font.fCharset);
            font.fPage = &TCodePage::mGet(page ? page : fAnsiCodePage);
        }
        return font.fPage;
    }

    void mColorPart(int yShift, int32_t yValue) {
        if (fStack.back().fDest != TDest::ColorTable)
            return;
        // Replaces one byte of 0xRRGGBB and keeps the others, so the parts may come in any order:
        // 255, 128 and 0 give 0xFF8000.
        fColorValue = (fColorValue & ~(0xFFu << yShift)) |
                      (static_cast<uint32_t>(std::clamp(yValue, 0, 255)) << yShift);
        fColorSet = true;
    }

    void mCommitColor() {
        // fColorSet tells an empty entry, which is automatic, from an explicit black whose value
        // is also 0.
        if (fColors.size() < kMaxTableEntries)
            fColors.push_back(fColorSet ? fColorValue : kAutoColor);
        fColorValue = 0;
        fColorSet = false;
    }

    uint32_t mColor(int32_t yIndex) const {
        // An index outside the table, -1 included, gives the automatic colour.
        return yIndex >= 0 && size_t(yIndex) < fColors.size() ? fColors[yIndex] : kAutoColor;
    }

    const TChar* fBegin;
    const TChar* fP;
    const TChar* fEnd;
    TSink& fSink;
    std::vector<TGroupState> fStack;
    size_t fOverflow = 0;
    int fSkip = 0;
    bool fStar = false;
    bool fFresh = false; // nothing but \* read since the group opened
    // Starts true so that the first text announces its format.
    bool fDirty = true;
    bool fParaHasContent = false;
    bool fAnyParagraphEnded = false;
    int fPendingCells = 0;
    QByteArray fBytes; // double-byte text waiting to be decoded

    int fAnsiCodePage = 1252;
    int fDefaultFontNumber = 0;
    int fDefaultFont = -1;
    std::vector<TFontEntry> fFonts;
    // From \f number to position in fFonts. Positions stay valid when the vector grows, which
    // pointers would not.
    std::unordered_map<int, int> fFontIndex;
    bool fFontNameDone = false;
    std::vector<uint32_t> fColors;
    uint32_t fColorValue = 0;
    bool fColorSet = false;

    // Outside the group stack on purpose: closing a group does not undo paragraph words.
    TParagraphFormat fPara;
    TTabKind fTabKind = TTabKind::Left;
    // 0 means that no list is selected.
    int fLs = 0;
    int fIlvl = 0;
    std::vector<TListDefinition> fLists;
    std::vector<std::pair<int, int>> fOverrides; // list id, \ls number
};

} // namespace quill::rtf::detail
