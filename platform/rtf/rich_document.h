#pragma once
// The rich document model shared by the RTF reader and writer, the text-document bridge
// and the report renderer. Lengths are in twips (1/20 point), font sizes in half points.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace quill::rtf {

// 0x00RRGGBB, or kAutoColor for the automatic (default) colour / no background.
inline constexpr uint32_t kAutoColor = 0xFFFFFFFFu;

struct TCharFormat {
    QString fFontName;        // empty: the reader's default font
    uint8_t fCharset = 0;     // the font's \fcharset
    int32_t fSize = 24;       // half points
    uint32_t fColor = kAutoColor;
    uint32_t fBackground = kAutoColor;
    bool fBold = false;
    bool fItalic = false;
    bool fUnderline = false;
    bool fStrikeOut = false;

    bool operator==(const TCharFormat&) const = default;
};

enum class TAlignment : uint8_t { Left, Center, Right, Justify };
enum class TTabKind : uint8_t { Left, Center, Right, Decimal };
enum class TListKind : uint8_t { None, Bullet, Decimal, LowerAlpha, UpperAlpha, LowerRoman, UpperRoman };

struct TTabStop {
    int32_t fPosition = 0;
    TTabKind fKind = TTabKind::Left;
    bool operator==(const TTabStop&) const = default;
};

struct TListFormat {
    TListKind fKind = TListKind::None;
    uint8_t fLevel = 0;       // 0-based
    int32_t fStart = 1;       // first number of a numbered list
    bool operator==(const TListFormat&) const = default;
};

// In a rich edit's paragraph attributes (points): FirstIndent = (fLeftIndent + fFirstIndent)
// / 20 and LeftIndent = -fFirstIndent / 20.
struct TParagraphFormat {
    int32_t fLeftIndent = 0;   // all lines, from the left margin
    int32_t fFirstIndent = 0;  // first line, relative to fLeftIndent (may be negative)
    int32_t fRightIndent = 0;
    int32_t fSpaceBefore = 0;
    int32_t fSpaceAfter = 0;
    int32_t fLineSpacing = 0;  // 0: single; > 0 at least, < 0 exactly; with fLineMultiple 240 = single
    bool fLineMultiple = false;
    TAlignment fAlignment = TAlignment::Left;
    std::vector<TTabStop> fTabs;
    TListFormat fList;

    bool operator==(const TParagraphFormat&) const = default;
};

// An embedded object (picture, OLE object) kept as the RTF group it was read from,
// braces included, and written back byte for byte.
struct TEmbeddedObject {
    QByteArray fRtf;
    bool operator==(const TEmbeddedObject&) const = default;
};

// The character that stands for an object in a paragraph's text.
inline constexpr char16_t kObjectChar = 0xFFFC;

// A stretch of a paragraph's text in one character format; an object span covers exactly
// one kObjectChar.
struct TSpan {
    int32_t fStart = 0;
    int32_t fLength = 0;
    TCharFormat fFormat;
    std::shared_ptr<const TEmbeddedObject> fObject;

    bool operator==(const TSpan& y) const;
};

// One paragraph: its text holds '\t' for tabs and '\n' for line breaks; its spans cover the
// text in order without gaps.
struct TParagraph {
    TParagraphFormat fFormat;
    QString fText;
    std::vector<TSpan> fSpans;

    void mAppendText(QStringView yText, const TCharFormat& yFormat);
    void mAppendObject(std::shared_ptr<const TEmbeddedObject> yObject, const TCharFormat& yFormat);
    // Equal when text, paragraph format and each character's format and object agree,
    // however the text is cut into spans.
    bool operator==(const TParagraph& y) const;
};

struct TRichDocument {
    std::vector<TParagraph> fParagraphs;

    bool operator==(const TRichDocument&) const = default;
};

// A piece of a document as copy and paste carry it: whole paragraphs, each ended by its
// paragraph mark and so with its format, then the characters of the paragraph the piece ends
// in, without its mark (fOpen: text and spans only; its format is no part of the piece).
struct TRichFragment {
    std::vector<TParagraph> fParagraphs;
    TParagraph fOpen;

    bool operator==(const TRichFragment&) const = default;
};

// The characters [yFrom, yTo) of a paragraph, in the paragraph's format.
TParagraph ParagraphPart(const TParagraph& yParagraph, int32_t yFrom, int32_t yTo);

// Paragraphs joined by CR LF; objects leave no text.
QString PlainText(const TRichDocument& yDocument);
// No text other than characters <= 32, and no object.
bool IsBlank(const TRichDocument& yDocument);
bool IsBlankText(QStringView yText);

// Paste semantics: the source is inserted at the end of the target's last paragraph (the
// one holding the insertion point). The first source paragraph's text joins that paragraph,
// which takes the source paragraph's format; the other source paragraphs follow with their
// own; the insertion point ends in a new empty paragraph with the target paragraph's former
// format. Fonts and colours travel with the spans, so the written tables merge by themselves.
void AppendDocument(TRichDocument& wTarget, const TRichDocument& ySource);

} // namespace quill::rtf
