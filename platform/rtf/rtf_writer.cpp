/*
 * Writes the rich document model as RTF bytes, tells whether a document would survive writing and
 * reading, and makes the numbers that list paragraphs show. TWriter first collects the fonts and
 * colours of the paragraphs into TTables, then writes the header with those tables, then the
 * paragraphs, whose control words refer to table positions; the tables must therefore be full
 * before the header goes out. It tracks the character format in force and writes just the
 * differences. TReadBackCheck walks the same model without writing, and its limits must keep in
 * step with the writer and the reader.
 */
#include "platform/rtf/rtf_writer.h"

#include "platform/rtf/code_pages.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <string>

namespace quill::rtf {

namespace {

// Name and charset together make an entry, so one font used with two charsets stands in the table
// twice.
struct TFontKey {
    QString fName;
    uint8_t fCharset;
    bool operator==(const TFontKey&) const = default;
};

struct TTables {
    std::vector<TFontKey> fFonts;
    std::vector<uint32_t> fColors;

    // Fonts and colours are tabled in the order the spans first use them; 0 stands for
    // the automatic colour.
    int mFontIndex(const TCharFormat& yFormat) {
        // Neighbouring spans mostly share a font, so the last one found is tried before the
        // search. Entries are only ever appended, so a position once given out stays right.
        if (fLastFont >= 0 && fFonts[fLastFont].fName == yFormat.fFontName &&
            fFonts[fLastFont].fCharset == yFormat.fCharset)
            return fLastFont;
        const TFontKey key{yFormat.fFontName, yFormat.fCharset};
        auto found = std::find(fFonts.begin(), fFonts.end(), key);
        if (found == fFonts.end())
            found = fFonts.insert(fFonts.end(), key);
        return fLastFont = static_cast<int>(found - fFonts.begin());
    }
    int mColorIndex(uint32_t yColor) {
        if (yColor == kAutoColor)
            return 0;
        auto found = std::find(fColors.begin(), fColors.end(), yColor);
        if (found == fColors.end())
            found = fColors.insert(fColors.end(), yColor);
        // Table position 0 is the automatic colour, so the first stored colour is written as 1,
        // the second as 2.
        return static_cast<int>(found - fColors.begin()) + 1;
    }
    void mCollect(const TParagraph& yParagraph) {
        for (const TSpan& span : yParagraph.fSpans) {
            mFontIndex(span.fFormat);
            mColorIndex(span.fFormat.fColor);
            mColorIndex(span.fFormat.fBackground);
        }
    }
private:
    // A position and not a pointer, as it must outlive the growth of fFonts and the move of the
    // tables into TWriter.
    int fLastFont = -1; // the last font looked up
};

class TWriter {
public:
    explicit TWriter(TTables yTables) : fTables(std::move(yTables)) {}

    // The whole document; its fonts and colours join the tables given.
    // With yOpenEnd the last paragraph is written without its mark.
    QByteArray mWrite(const TRichDocument& yDocument, bool yOpenEnd = false) {
        // Runs over the whole document before the header, because the tables stand in front of the
        // text that refers to them. Colours already given keep their positions and new ones
        // follow.
        for (const TParagraph& paragraph : yDocument.fParagraphs)
            fTables.mCollect(paragraph);
        fOut.reserve(mEstimatedSize(yDocument));
        mWriteHeader();
        // The last paragraph is told by its address, so an equal paragraph earlier on still gets
        // its mark.
        for (const TParagraph& paragraph : yDocument.fParagraphs)
            mWriteParagraph(paragraph, !yOpenEnd || &paragraph != &yDocument.fParagraphs.back());
        fOut += '}';
        return QByteArray(fOut.data(), static_cast<qsizetype>(fOut.size()));
    }

    // The group's opening and the tables; the state is then the first paragraph's.
    void mWriteHeader() {
        fOut += "{\\rtf1\\ansi\\ansicpg1252\\deff0";
        mWriteFontTable();
        mWriteColorTable();
        fOut += "\\uc1";
        fNeedDelimiter = true;
        fState = {};
        // \deff0 makes font 0 the current one from the start, so text in the first table font
        // needs no \f word. The other fields begin at the model's defaults.
        fState.fFontName = fTables.fFonts.empty() ? QString() : fTables.fFonts.front().fName;
        fState.fCharset = fTables.fFonts.empty() ? 0 : fTables.fFonts.front().fCharset;
    }

    // The character format carries over from one paragraph to the next, since \pard resets
    // paragraph properties alone; fState is therefore not cleared here. Text that no span covers
    // is not written.
    void mWriteParagraph(const TParagraph& yParagraph, bool yEnded = true) {
        mWriteParagraphFormat(yParagraph.fFormat);
        for (const TSpan& span : yParagraph.fSpans) {
            mWriteCharFormat(span.fFormat);
            if (span.fObject) {
                fOut.append(span.fObject->fRtf.constData(), span.fObject->fRtf.size());
                // Takes the object's RTF to be a closed group, after which text can follow
                // directly. The character that stands for the object in the paragraph's text is
                // not written.
                fNeedDelimiter = false;
                continue;
            }
            const QStringView text = QStringView(yParagraph.fText).mid(span.fStart, span.fLength);
            for (QChar c : text)
                mChar(c.unicode());
        }
        if (!yEnded)
            return;
        mWord("par");
        // The line break ends the word \par and is no text in RTF, so no space is needed before
        // what follows.
        fOut += '\n';
        fNeedDelimiter = false;
    }

private:
    // Sets the reserved capacity and nothing else; a wrong estimate costs time or memory, not
    // output.
    static size_t mEstimatedSize(const TRichDocument& yDocument) {
        size_t size = 256;
        for (const TParagraph& paragraph : yDocument.fParagraphs)
            size += 16 + paragraph.fText.size() + 16 * paragraph.fSpans.size();
        return size;
    }

    // ---- tables
    void mWriteFontTable() {
        if (fTables.fFonts.empty())
            return;
        fOut += "{\\fonttbl";
        const std::vector<TFontKey>& fonts = fTables.fFonts;
        for (size_t i = 0; i < fonts.size(); ++i) {
            fOut += "{";
            mWord("f", static_cast<int>(i));
            mWord("fnil");
            mWord("fcharset", fonts[i].fCharset);
            // A semicolon ends the entry, so one within the name is left out. The name goes
            // through mChar, which puts the needed space after the charset number:
            // {\f0\fnil\fcharset0 Arial;}.
            for (QChar c : fonts[i].fName)
                if (c != u';')
                    mChar(c.unicode());
            fOut += ";}";
            fNeedDelimiter = false;
        }
        fOut += '}';
    }

    void mWriteColorTable() {
        if (fTables.fColors.empty())
            return;
        // The semicolon at once closes an empty entry 0, the automatic colour, which is why
        // mColorIndex counts from 1. A colour 0xFF8000 is written as \red255\green128\blue0;.
        fOut += "{\\colortbl ;";
        for (uint32_t color : fTables.fColors) {
            mWord("red", (color >> 16) & 0xFF);
            mWord("green", (color >> 8) & 0xFF);
            mWord("blue", color & 0xFF);
            fOut += ';';
        }
        fOut += '}';
        fNeedDelimiter = false;
    }

    // ---- primitives
    void mWord(const char* yWord) {
        fOut += '\\';
        fOut += yWord;
        fNeedDelimiter = true;
    }

    void mWord(const char* yWord, int yValue) {
        mWord(yWord);
        // Room enough for a 32-bit int, which takes at most 11 characters with its sign.
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, yValue).ptr;
        fOut.append(digits, end);
    }

    void mFlag(const char* yOn, const char* yOff, bool yValue) { mWord(yValue ? yOn : yOff); }

    // The characters RTF writes as control symbols: optional hyphen, no-break space,
    // non-breaking hyphen.
    static char SymbolOf(char16_t c) {
        switch (c) {
        case 0x00AD: return '-';
        case 0x00A0: return '~';
        case 0x2011: return '_';
        default: return 0;
        }
    }

    // Printable ASCII as itself; every other code unit (controls and DEL included) as a
    // control word, which no code page of a font can change.
    void mChar(char16_t c) {
        if (const char symbol = SymbolOf(c)) {
            fOut += '\\';
            fOut += symbol;
            fNeedDelimiter = false;
        } else if (c >= 0x20 && c < 0x7F) {
            // The reader swallows one space after a control word, so "a" after \b is written "\b
            // a", and a text space there comes out as two.
            if (fNeedDelimiter) {
                fOut += ' ';
                fNeedDelimiter = false;
            }
            if (c == '\\' || c == '{' || c == '}')
                fOut += '\\';
            fOut += static_cast<char>(c);
        } else if (c == '\t') {
            mWord("tab");
        } else if (c == '\n') {
            mWord("line");
        } else {
            mWord("u", c >= 0x8000 ? int(c) - 0x10000 : int(c));
            fOut += '?';
            fNeedDelimiter = false;
        }
    }

    // ---- content
    void mWriteParagraphFormat(const TParagraphFormat& p) {
        // Sets the paragraph properties back to their defaults, so whatever is left out below is
        // the default and not the value of the paragraph before.
        mWord("pard");
        // Indexed by the value of TAlignment, so the order must follow that enumeration; kTab and
        // kKind below depend on theirs in the same way.
        static constexpr std::array kAlign{"", "qc", "qr", "qj"};
        if (p.fAlignment != TAlignment::Left)
            mWord(kAlign[static_cast<size_t>(p.fAlignment)]);
        const auto nonZero = [this](const char* yWord, int32_t yValue) {
            if (yValue != 0)
                mWord(yWord, yValue);
        };
        nonZero("li", p.fLeftIndent);
        nonZero("ri", p.fRightIndent);
        nonZero("fi", p.fFirstIndent);
        nonZero("sb", p.fSpaceBefore);
        nonZero("sa", p.fSpaceAfter);
        // Both words go out together, even with a spacing of 0, or the multiple flag alone would
        // be lost.
        if (p.fLineSpacing != 0 || p.fLineMultiple) {
            mWord("sl", p.fLineSpacing);
            mWord("slmult", p.fLineMultiple ? 1 : 0);
        }
        static constexpr std::array kTab{"", "tqc", "tqr", "tqdec"};
        for (const TTabStop& tab : p.fTabs) {
            // The kind comes before the position, since in RTF it applies to the next \tx; a left
            // tab is the default and needs no word.
            if (tab.fKind != TTabKind::Left)
                mWord(kTab[static_cast<size_t>(tab.fKind)]);
            mWord("tx", tab.fPosition);
        }
        mWriteList(p.fList);
    }

    void mWriteList(const TListFormat& yList) {
        if (yList.fKind == TListKind::None) {
            // A paragraph outside lists closes the lists of all levels, so a numbered one after it
            // begins at its start number again.
            fCounters.fill(0);
            return;
        }
        const size_t level = std::min<size_t>(yList.fLevel, fCounters.size() - 1);
        // The number goes on when the same kind is still open at this level. With start 1, two
        // paragraphs at level 0 get 1 and 2; one at level 1 begins at its own start and leaves
        // level 0 alone, so the next at level 0 gets 3.
        const bool goesOn = fKinds[level] == yList.fKind && fCounters[level] > 0;
        fCounters[level] = goesOn ? fCounters[level] + 1 : yList.fStart;
        fKinds[level] = yList.fKind;
        // Deeper lists end here, so a later paragraph below this one starts numbering afresh.
        std::fill(fCounters.begin() + level + 1, fCounters.end(), 0);

        const bool bullet = yList.fKind == TListKind::Bullet;
        // The number as ordinary text, for readers that do not know paragraph numbering. The \pn
        // group after it describes the list itself, and its \* lets a reader that does not know
        // the group skip it.
        fOut += "{\\pntext";
        fNeedDelimiter = true;
        if (bullet) {
            mChar(0x2022);
        } else {
            for (QChar c : ListNumberText(yList.fKind, fCounters[level]))
                mChar(c.unicode());
            mChar('.');
        }
        mWord("tab");
        fOut += "}{\\*\\pn";
        if (bullet)
            mWord("pnlvlblt");
        // The model counts levels from 0, \pnlvl from 1: level 2 is written \pnlvl3. Level 0 has
        // words of its own instead, \pnlvlblt or \pnlvlbody.
        if (level > 0)
            mWord("pnlvl", static_cast<int>(level) + 1);
        else if (!bullet)
            mWord("pnlvlbody");
        mWord("pnindent0");
        static constexpr std::array kKind{"", "", "pndec", "pnlcltr", "pnucltr", "pnlcrm", "pnucrm"};
        if (!bullet)
            mWord(kKind[static_cast<size_t>(yList.fKind)]);
        mWord("pnstart", yList.fStart);
        fOut += bullet ? "{\\pntxtb\\u8226?}" : "{\\pntxta.}";
        fOut += '}';
        fNeedDelimiter = false;
    }

    // Writes a word for each property that differs from the state in force, then takes the new
    // format as that state. The font and colours must be in the tables already: the index
    // functions would add an unknown one after the tables have been written, and its number would
    // point at no entry.
    void mWriteCharFormat(const TCharFormat& y) {
        TCharFormat& s = fState;
        if (y == s)
            return;
        if (y.fFontName != s.fFontName || y.fCharset != s.fCharset)
            mWord("f", fTables.mFontIndex(y));
        if (y.fSize != s.fSize)
            mWord("fs", y.fSize);
        if (y.fColor != s.fColor)
            mWord("cf", fTables.mColorIndex(y.fColor));
        if (y.fBackground != s.fBackground)
            mWord("highlight", fTables.mColorIndex(y.fBackground));
        if (y.fBold != s.fBold)
            mFlag("b", "b0", y.fBold);
        if (y.fItalic != s.fItalic)
            mFlag("i", "i0", y.fItalic);
        if (y.fUnderline != s.fUnderline)
            mFlag("ul", "ulnone", y.fUnderline);
        if (y.fStrikeOut != s.fStrikeOut)
            mFlag("strike", "strike0", y.fStrikeOut);
        s = y;
    }

    TTables fTables;
    std::string fOut;
    // True while the output ends in a control word that a following text character would run into.
    // Code that adds to fOut directly must keep it right itself.
    bool fNeedDelimiter = false;
    TCharFormat fState;
    std::array<int, 9> fCounters{}; // numbers per level; 0: no list open at that level
    // The kind at a level counts just while that level's counter is above 0.
    std::array<TListKind, 9> fKinds{};
};

QString Roman(int yNumber) {
    static constexpr std::array<std::pair<int, const char*>, 13> kParts{{
        {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
        {40, "xl"}, {10, "x"}, {9, "ix"}, {5, "v"}, {4, "iv"}, {1, "i"}}};
    QString text;
    // Numbers outside 1 to 3999 are moved to the nearest end. The parts go from large to small
    // with the subtractive pairs among them, so taking the largest that fits is enough: 1994 gives
    // m, cm, xc, iv.
    int n = std::clamp(yNumber, 1, 3999);
    for (const auto& [value, letters] : kParts)
        for (; n >= value; n -= value)
            text += QLatin1StringView(letters);
    return text;
}

QString Letters(int yNumber) {
    QString text;
    // Counts a to z, then aa, ab and on, with no zero digit, hence the n - 1. For 28, 27 % 26 is 1
    // and gives "b", 27 / 26 leaves 1 and that gives "a" in front: "ab". Numbers below 1 count as
    // 1.
    for (int n = std::max(yNumber, 1); n > 0; n = (n - 1) / 26)
        text.prepend(QChar(u'a' + (n - 1) % 26));
    return text;
}

// What the reader keeps as it was written; the last format looked at is not looked at again.
class TReadBackCheck {
public:
    // Errs towards false: a needless false costs the caller a trip through writer and reader, a
    // wrong true would show a document that differs from its stored form.
    bool mParagraph(const TParagraph& yParagraph) {
        const TParagraphFormat& p = yParagraph.fFormat;
        if (p.fList.fKind != TListKind::None || p.fTabs.size() > 64)
            return false;
        // The lowest int32 is the one value whose negation does not fit the type.
        for (int32_t value : {p.fLeftIndent, p.fRightIndent, p.fFirstIndent, p.fSpaceBefore, p.fSpaceAfter, p.fLineSpacing})
            if (value == std::numeric_limits<int32_t>::min())
                return false;
        for (const TTabStop& tab : p.fTabs)
            if (tab.fPosition == std::numeric_limits<int32_t>::min())
                return false;
        int32_t end = 0;
        for (const TSpan& span : yParagraph.fSpans) {
            // The spans must cover the text without gap or overlap, each beginning where the one
            // before ended. An empty span or one out of order would not come back the same.
            if (span.fObject || span.fLength <= 0 || span.fStart != end || !mFormat(span.fFormat))
                return false;
            end += span.fLength;
        }
        if (end != yParagraph.fText.size())
            return false;
        // Tab and LF pass because the writer has the words \tab and \line for them.
        return std::none_of(yParagraph.fText.cbegin(), yParagraph.fText.cend(),
                            [](QChar c) { return c.unicode() < 0x20 && c != u'\t' && c != u'\n'; });
    }

private:
    bool mFormat(const TCharFormat& y) {
        if (fChecked && y == fLast)
            return true;
        // Sizes are in half-points, so the upper bound is 1638 points. A charset whose page is not
        // single-byte fails here.
        if (y.fSize < 1 || y.fSize > 3276 || !IsTableColor(y.fColor) || !IsTableColor(y.fBackground) ||
            !IsTableFontName(y.fFontName) || !TCodePage::mGet(PageOfCharset(y.fCharset)).mIsSingleByte())
            return false;
        for (uint32_t color : {y.fColor, y.fBackground})
            if (color != kAutoColor && std::find(fColors.begin(), fColors.end(), color) == fColors.end())
                fColors.push_back(color);
        const TFontKey font{y.fFontName, y.fCharset};
        if (std::find(fFonts.begin(), fFonts.end(), font) == fFonts.end())
            fFonts.push_back(font);
        fLast = y;
        fChecked = true;
        // Fonts and colours are gathered over the paragraphs seen so far, so the answer depends on
        // the whole document and not on this format alone.
        return fColors.size() <= kMostEntries && fFonts.size() <= kMostEntries;
    }
    static bool IsTableColor(uint32_t y) { return y == kAutoColor || y <= 0xFFFFFFu; }
    static bool IsTableFontName(const QString& y) {
        // Blanks at the ends are refused along with semicolons, which the writer leaves out of the
        // font table.
        return y.size() <= 256 && y.trimmed().size() == y.size() &&
               std::none_of(y.cbegin(), y.cend(), [](QChar c) { return c.unicode() < 0x20 || c == u';'; });
    }
    static int PageOfCharset(uint8_t yCharset) {
        const int page = CodePageOfCharset(yCharset);
        // A charset without a page of its own falls back to the page that the header names in
        // \ansicpg1252.
        return page ? page : 1252;
    }

    static constexpr size_t kMostEntries = 64; // far below the reader's bound
    TCharFormat fLast;
    bool fChecked = false;
    std::vector<uint32_t> fColors;
    std::vector<TFontKey> fFonts;
};

} // namespace

bool ReadsBackUnchanged(const TRichDocument& yDocument) {
    // One check serves all the paragraphs, because its table limits count the document's fonts and
    // colours together.
    TReadBackCheck check;
    return std::all_of(yDocument.fParagraphs.begin(), yDocument.fParagraphs.end(),
                       [&](const TParagraph& p) { return check.mParagraph(p); });
}

QString ListNumberText(TListKind yKind, int yNumber) {
    switch (yKind) {
    case TListKind::LowerAlpha: return Letters(yNumber);
    case TListKind::UpperAlpha: return Letters(yNumber).toUpper();
    case TListKind::LowerRoman: return Roman(yNumber);
    case TListKind::UpperRoman: return Roman(yNumber).toUpper();
    case TListKind::Decimal: return QString::number(yNumber);
    // Bullets and plain paragraphs have no number to show.
    default: return QString();
    }
}

QByteArray WriteRtf(const TRichDocument& yDocument) { return TWriter({}).mWrite(yDocument); }

QByteArray WriteRtf(const TRichFragment& yFragment) {
    TRichDocument document{yFragment.fParagraphs};
    // The open characters become a last paragraph in the default format, written without \par. It
    // is added even when empty, so that the mark left out is its own and the paragraph before
    // keeps its \par.
    TParagraph& open = document.fParagraphs.emplace_back();
    open.fText = yFragment.fOpen.fText;
    open.fSpans = yFragment.fOpen.fSpans;
    return TWriter({}).mWrite(document, true);
}

QByteArray WriteRtf(const TRichDocument& yDocument, std::vector<uint32_t> yColorTable) {
    TTables tables;
    // The given colours take the numbers from 1 on, used or not; a colour of the document that is
    // among them reuses its number, another is added behind them.
    tables.fColors = std::move(yColorTable);
    return TWriter(std::move(tables)).mWrite(yDocument);
}

} // namespace quill::rtf
