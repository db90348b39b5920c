/*
 * Carries rich documents and fragments into a QTextDocument and back, for loading, saving, copying
 * and pasting. Loading turns paragraphs into blocks, spans into formatted text and objects into
 * images; saving walks the blocks in the opposite direction. What Qt's formats cannot hold
 * exactly, such as the charset, an object's RTF or the raw line spacing, travels along in user
 * properties that the way back looks at first. The editing functions work through a QTextCursor
 * and take care which paragraph format and list survive when paragraph marks are removed or added,
 * bundling their changes as one undo step.
 */
#include "platform/rtf/text_document_bridge.h"

#include "platform/rtf/rtf.h"
#include "platform/rtf/rtf_keywords.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/rtf_writer.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QAbstractTextDocumentLayout>
#include <QPointer>
#include <QTextList>
#include <QUrl>

#include <cmath>
#include <utility>
#include <vector>

namespace quill::rtf {

namespace {

// Values the text document has no exact place for.
enum : int {
    // Numbered upwards from the range that Qt leaves to applications, so they do not meet Qt's own
    // properties.
    kCharsetProperty = QTextFormat::UserProperty + 1,
    kObjectRtfProperty,
    kLineSpacingProperty,
    kLineMultipleProperty,
    kListStartProperty,
};

// A twip is 1/1440 inch and a point 1/72 inch.
constexpr double kTwipsPerPoint = 20.0;
// 1440 twips to the inch over 96 pixels to the inch.
constexpr double kTwipsPerPixel = 15.0; // at 96 pixels per inch

// Rounds to the nearest twip instead of cutting off, so a value that was divided on its way into
// Qt comes back whole: 7 twips go in as 0.35 points and return as 7.
int32_t Twips(double yPoints) { return static_cast<int32_t>(std::lround(yPoints * kTwipsPerPoint)); }

QColor ToColor(uint32_t yRgb) { return QColor::fromRgb(QRgb(0xFF000000u | yRgb)); }
// Drops the alpha byte, which ToColor sets to opaque and the model does not hold.
uint32_t FromBrush(const QBrush& yBrush) { return yBrush.color().rgb() & 0xFFFFFFu; }

// ---- character formats
QTextCharFormat ToCharFormat(const TCharFormat& y) {
    QTextCharFormat format;
    if (!y.fFontName.isEmpty())
        format.setFontFamilies(QStringList{y.fFontName});
    format.setProperty(kCharsetProperty, int(y.fCharset));
    // The model counts half-points: 21 is 10.5 points.
    format.setFontPointSize(y.fSize / 2.0);
    format.setFontWeight(y.fBold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(y.fItalic);
    format.setFontUnderline(y.fUnderline);
    format.setFontStrikeOut(y.fStrikeOut);
    // An automatic colour is left unset rather than given as black or white. FromCharFormat asks
    // whether the property is there, and reads its absence as automatic.
    if (y.fColor != kAutoColor)
        format.setForeground(ToColor(y.fColor));
    if (y.fBackground != kAutoColor)
        format.setBackground(ToColor(y.fBackground));
    return format;
}

// Text without a font or size of its own takes yShown's, when given (the font it is shown in).
TCharFormat FromCharFormat(const QTextCharFormat& y, const QFont* yShown) {
    TCharFormat format;
    // The first family stands for the font, as the model has room for one name; a missing list
    // gives an empty name.
    format.fFontName = y.property(QTextFormat::FontFamilies).toStringList().value(0);
    if (format.fFontName.isEmpty() && yShown)
        format.fFontName = yShown->family();
    // Text that did not come through ToCharFormat has no such property and gets charset 0.
    format.fCharset = static_cast<uint8_t>(y.intProperty(kCharsetProperty));
    if (y.hasProperty(QTextFormat::FontPointSize))
        format.fSize = std::max(1, static_cast<int>(std::lround(y.fontPointSize() * 2)));
    else if (yShown && yShown->pointSizeF() > 0)
        format.fSize = std::max(1, static_cast<int>(std::lround(yShown->pointSizeF() * 2)));
    // Weights above medium count as bold, demi-bold among them; they are read as plain bold and go
    // back in as such.
    format.fBold = y.fontWeight() > QFont::Medium;
    format.fItalic = y.fontItalic();
    format.fUnderline = y.fontUnderline();
    format.fStrikeOut = y.fontStrikeOut();
    if (y.hasProperty(QTextFormat::ForegroundBrush))
        format.fColor = FromBrush(y.foreground());
    if (y.hasProperty(QTextFormat::BackgroundBrush))
        format.fBackground = FromBrush(y.background());
    return format;
}

// ---- paragraph formats
constexpr std::pair<TTabKind, QTextOption::TabType> kTabTypes[] = {
    {TTabKind::Left, QTextOption::LeftTab}, {TTabKind::Center, QTextOption::CenterTab},
    {TTabKind::Right, QTextOption::RightTab}, {TTabKind::Decimal, QTextOption::DelimiterTab}};

// The first row is also the answer for a value found in no row, so an unknown Qt style, a square
// bullet for example, is read as a bullet.
constexpr std::pair<TListKind, QTextListFormat::Style> kListStyles[] = {
    {TListKind::Bullet, QTextListFormat::ListDisc},
    {TListKind::Decimal, QTextListFormat::ListDecimal},
    {TListKind::LowerAlpha, QTextListFormat::ListLowerAlpha},
    {TListKind::UpperAlpha, QTextListFormat::ListUpperAlpha},
    {TListKind::LowerRoman, QTextListFormat::ListLowerRoman},
    {TListKind::UpperRoman, QTextListFormat::ListUpperRoman}};

// Looks a pair up by its first half, and First below by its second. Neither can fail: without a
// match they give the first row's value, so the order of the rows matters.
template <class TPairs, class TValue>
auto Second(const TPairs& yPairs, TValue yFirst) {
    for (const auto& pair : yPairs)
        if (pair.first == yFirst)
            return pair.second;
    return yPairs[0].second;
}

template <class TPairs, class TValue>
auto First(const TPairs& yPairs, TValue ySecond) {
    for (const auto& pair : yPairs)
        if (pair.second == ySecond)
            return pair.first;
    return yPairs[0].first;
}

QTextBlockFormat ToBlockFormat(const TParagraphFormat& y) {
    QTextBlockFormat format;
    // Qt measures these in points here, hence the division; FromBlock multiplies by the same
    // factor.
    format.setLeftMargin(y.fLeftIndent / kTwipsPerPoint);
    format.setRightMargin(y.fRightIndent / kTwipsPerPoint);
    format.setTextIndent(y.fFirstIndent / kTwipsPerPoint);
    format.setTopMargin(y.fSpaceBefore / kTwipsPerPoint);
    format.setBottomMargin(y.fSpaceAfter / kTwipsPerPoint);
    // Indexed by the value of TAlignment, so the order must follow that enumeration.
    static constexpr Qt::Alignment kAlign[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight,
                                               Qt::AlignJustify};
    format.setAlignment(kAlign[static_cast<size_t>(y.fAlignment)]);
    if (y.fLineSpacing != 0 || y.fLineMultiple) {
        // The raw values are kept beside Qt's line height, which cannot tell all the combinations
        // apart; a multiple of 0 or less, for one, sets no Qt height at all.
        format.setProperty(kLineSpacingProperty, y.fLineSpacing);
        format.setProperty(kLineMultipleProperty, y.fLineMultiple);
        // A multiple counts in 240ths of a single line: 360 gives 150 percent. Otherwise the value
        // is in twips and its sign picks the rule: -240 is exactly 12 points, 240 at least 12
        // points.
        if (y.fLineMultiple && y.fLineSpacing > 0)
            format.setLineHeight(y.fLineSpacing * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
        else if (!y.fLineMultiple && y.fLineSpacing < 0)
            format.setLineHeight(-y.fLineSpacing / kTwipsPerPoint, QTextBlockFormat::FixedHeight);
        else if (!y.fLineMultiple)
            format.setLineHeight(y.fLineSpacing / kTwipsPerPoint, QTextBlockFormat::MinimumHeight);
    }
    QList<QTextOption::Tab> tabs;
    for (const TTabStop& tab : y.fTabs)
        tabs.append(QTextOption::Tab(tab.fPosition / kTwipsPerPoint, Second(kTabTypes, tab.fKind),
                                     tab.fKind == TTabKind::Decimal ? QChar(u'.') : QChar()));
    if (!tabs.isEmpty())
        format.setTabPositions(tabs);
    return format;
}

void FromLineHeight(const QTextBlockFormat& y, TParagraphFormat& w) {
    // The kept raw values win over Qt's line height, which was derived from them. Blocks made
    // elsewhere lack them and are converted back below.
    if (y.hasProperty(kLineSpacingProperty)) {
        w.fLineSpacing = y.intProperty(kLineSpacingProperty);
        w.fLineMultiple = y.boolProperty(kLineMultipleProperty);
        return;
    }
    switch (y.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        // 100 percent is ordinary spacing and leaves the model's default. 150 gives 150 * 2.4 =
        // 360, the inverse of the sum in ToBlockFormat.
        if (std::lround(y.lineHeight()) != 100) {
            w.fLineSpacing = static_cast<int32_t>(std::lround(y.lineHeight() * 2.4));
            w.fLineMultiple = true;
        }
        break;
    case QTextBlockFormat::FixedHeight: w.fLineSpacing = -Twips(y.lineHeight()); break;
    case QTextBlockFormat::MinimumHeight: w.fLineSpacing = Twips(y.lineHeight()); break;
    default: break;
    }
}

TParagraphFormat FromBlock(const QTextBlock& yBlock) {
    const QTextBlockFormat y = yBlock.blockFormat();
    TParagraphFormat format;
    format.fLeftIndent = Twips(y.leftMargin());
    format.fRightIndent = Twips(y.rightMargin());
    format.fFirstIndent = Twips(y.textIndent());
    format.fSpaceBefore = Twips(y.topMargin());
    format.fSpaceAfter = Twips(y.bottomMargin());
    const Qt::Alignment align = y.alignment() & Qt::AlignHorizontal_Mask;
    // Tested one after the other because the alignment is a set of flags; with none of these set
    // the paragraph is left-aligned.
    format.fAlignment = align & Qt::AlignJustify ? TAlignment::Justify
                        : align & Qt::AlignHCenter ? TAlignment::Center
                        : align & (Qt::AlignRight | Qt::AlignTrailing) ? TAlignment::Right
                                                                       : TAlignment::Left;
    FromLineHeight(y, format);
    for (const QTextOption::Tab& tab : y.tabPositions())
        format.fTabs.push_back({Twips(tab.position), First(kTabTypes, tab.type)});
    if (const QTextList* list = yBlock.textList()) {
        const QTextListFormat listFormat = list->format();
        format.fList.fKind = First(kListStyles, listFormat.style());
        // Qt's list indent begins at 1, the model's level at 0. The clamp keeps the level within
        // the nine that the writer counts and within the narrow type.
        format.fList.fLevel = static_cast<uint8_t>(std::clamp(listFormat.indent() - 1, 0, 8));
        format.fList.fStart =
            listFormat.hasProperty(kListStartProperty) ? listFormat.intProperty(kListStartProperty) : 1;
    }
    return format;
}

QTextListFormat ToListFormat(const TListFormat& y) {
    QTextListFormat format;
    format.setStyle(Second(kListStyles, y.fKind));
    format.setIndent(y.fLevel + 1);
    // Kept as a property so that FromBlock can give it back. It also takes part in comparing list
    // formats, so two lists that differ in their start number alone are not joined.
    format.setProperty(kListStartProperty, y.fStart);
    return format;
}

// ---- objects
struct TPicture {
    QByteArray fData;
    bool fDecodable = false; // PNG or JPEG
    int fWidthTwips = 0;
    int fHeightTwips = 0;
};

// Reads the first \pict group inside an object's RTF: its kind, goal size and data.
TPicture ParsePicture(const QByteArray& yRtf) {
    TPicture picture;
    // The search stops at the first \pict, and without one the picture stays empty and not
    // decodable.
    qsizetype i = yRtf.indexOf("\\pict");
    if (i < 0)
        return picture;
    i += 5;
    // Depth 0 is the \pict group itself. Nested groups raise the depth and their words and digits
    // are passed over; the brace that closes the picture takes it to -1 and ends the loop.
    int depth = 0, high = -1;
    while (i < yRtf.size() && depth >= 0) {
        const char c = yRtf[i++];
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            --depth;
        } else if (c == '\\') {
            qsizetype start = i;
            while (i < yRtf.size() && std::isalpha(static_cast<unsigned char>(yRtf[i])))
                ++i;
            const QByteArray word = yRtf.mid(start, i - start);
            start = i;
            while (i < yRtf.size() && (std::isdigit(static_cast<unsigned char>(yRtf[i])) || yRtf[i] == '-'))
                ++i;
            // A word without a number, or with one that does not parse, gets 0.
            const int value = yRtf.mid(start, i - start).toInt();
            // No letters means a control symbol such as \* or \{. Its character is skipped too, so
            // that an escaped brace does not change the depth.
            if (word.isEmpty())
                ++i;
            else if (depth == 0 && (word == "pngblip" || word == "jpegblip"))
                picture.fDecodable = true;
            else if (depth == 0 && word == "picwgoal")
                picture.fWidthTwips = value;
            else if (depth == 0 && word == "pichgoal")
                picture.fHeightTwips = value;
            else if (depth == 0 && word == "bin" && value > 0) {
                // A single space separates the word from the raw bytes. These are taken in one
                // piece and jumped over, since they may hold braces and backslashes that mean
                // nothing. If the count runs past the end, mid() gives what is there and the loop
                // ends.
                if (i < yRtf.size() && yRtf[i] == ' ')
                    ++i;
                picture.fData.append(yRtf.mid(i, value));
                i += value;
            }
        } else if (depth == 0) {
            const int digit = HexDigit(static_cast<unsigned char>(c));
            // Line breaks and blanks between the hex digits are passed over without upsetting a
            // pair that is half read.
            if (digit < 0)
                continue;
            // Holds the first digit of a pair, -1 while none waits: "4" and "F" give 4 * 16 + 15 =
            // 79. A digit left without a partner is dropped.
            if (high < 0) {
                high = digit;
            } else {
                picture.fData.append(static_cast<char>(high * 16 + digit));
                high = -1;
            }
        }
    }
    return picture;
}

QByteArray PictureRtf(const QImage& yImage) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    yImage.save(&buffer, "PNG");
    QByteArray rtf = "{\\pict\\pngblip";
    // \picw and \pich take the size in pixels, the goal words the size to show in twips: 100
    // pixels become a goal of 1500.
    for (const auto& [word, value] :
         {std::pair{"\\picw", yImage.width()}, std::pair{"\\pich", yImage.height()},
          std::pair{"\\picwgoal", int(yImage.width() * kTwipsPerPixel)},
          std::pair{"\\pichgoal", int(yImage.height() * kTwipsPerPixel)}})
        rtf += word + QByteArray::number(value);
    rtf += '\n';
    rtf += png.toHex();
    rtf += '}';
    return rtf;
}

// The picture's resource is named for its data, so that an object pasted into a document
// never takes the name of another one already there.
void InsertObject(QTextCursor& wCursor, const TSpan& ySpan) {
    const TPicture picture = ParsePicture(ySpan.fObject->fRtf);
    QImage image = ObjectImage(*ySpan.fObject);
    // An object with no picture that can be shown gets a grey square in its place. Its RTF is kept
    // in the format below, so saving still writes the object and not the square.
    if (image.isNull()) {
        image = QImage(32, 32, QImage::Format_RGB32);
        image.fill(Qt::lightGray);
    }
    const QString name = QStringLiteral("quill-object:%1-%2")
                             .arg(qHash(ySpan.fObject->fRtf), 0, 16)
                             .arg(ySpan.fObject->fRtf.size());
    wCursor.document()->addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat format;
    // Takes over the span's character format, so that FromTextBlock finds the font, colours and
    // charset of the object again.
    format.merge(ToCharFormat(ySpan.fFormat));
    format.setName(name);
    // The goal size decides how large the picture is shown, whatever its pixels: 1500 twips give
    // 100. Without a goal the image's own size counts.
    format.setWidth(picture.fWidthTwips > 0 ? picture.fWidthTwips / kTwipsPerPixel : image.width());
    format.setHeight(picture.fHeightTwips > 0 ? picture.fHeightTwips / kTwipsPerPixel : image.height());
    format.setProperty(kObjectRtfProperty, ySpan.fObject->fRtf);
    wCursor.insertImage(format);
}

std::shared_ptr<const TEmbeddedObject> FromImage(const QTextImageFormat& yFormat,
                                                 const QTextDocument& yDocument) {
    auto object = std::make_shared<TEmbeddedObject>();
    object->fRtf = yFormat.property(kObjectRtfProperty).toByteArray();
    // RTF kept by InsertObject goes back byte for byte. Other images, which have no such property,
    // are written anew as PNG from the document's resource.
    if (!object->fRtf.isEmpty())
        return object;
    const QVariant resource = yDocument.resource(QTextDocument::ImageResource, QUrl(yFormat.name()));
    // The resource may be stored as a pixmap or as an image, so both are accepted.
    const QImage image = resource.typeId() == QMetaType::QPixmap ? resource.value<QPixmap>().toImage()
                                                                 : resource.value<QImage>();
    if (image.isNull())
        return nullptr;
    object->fRtf = PictureRtf(image);
    return object;
}

// The text a block holds; most spans need no change and are not copied (the cursor copies
// what it inserts).
QString ToBlockText(QStringView yText) {
    // insertText would begin a new block at an LF or a paragraph separator, which would split one
    // paragraph of the model into several. A line separator keeps the break within the block, and
    // FromTextBlock turns it back into LF.
    if (!yText.contains(u'\n') && !yText.contains(QChar::ParagraphSeparator))
        return QString::fromRawData(yText.data(), yText.size());
    QString text = yText.toString();
    text.replace(u'\n', QChar::LineSeparator);
    text.replace(QChar::ParagraphSeparator, QChar::LineSeparator);
    return text;
}

// The text-document formats of the last few model formats: a document uses a handful, and a
// format made once keeps its hash for the document's format lookups.
template <class TModel, class TQt, TQt (*Make)(const TModel&)>
class TFormatCache {
public:
    // The reference holds until the next call on the same cache, which may erase an entry or move
    // them all; a caller that needs it longer must copy the format.
    const TQt& mGet(const TModel& yFormat) {
        for (auto& [model, qt] : FEntries)
            if (model == yFormat)
                return qt;
        // The entry made first goes, however recently it was used. The cache is searched from
        // front to back, which is why it is kept small.
        if (FEntries.size() == kSize)
            FEntries.erase(FEntries.begin());
        return FEntries.emplace_back(yFormat, Make(yFormat)).second;
    }

private:
    static constexpr size_t kSize = 16;
    std::vector<std::pair<TModel, TQt>> FEntries;
};

} // namespace

QImage ObjectImage(const TEmbeddedObject& yObject) {
    const TPicture picture = ParsePicture(yObject.fRtf);
    // A null image tells the caller that the object holds no PNG or JPEG, or one that does not
    // decode.
    return picture.fDecodable ? QImage::fromData(picture.fData) : QImage();
}

void ToTextDocument(const TRichDocument& yDocument, QTextDocument& wTextDocument) {
    wTextDocument.clear();
    // The stacks are empty after clear(); the load itself is not undoable.
    const bool undo = wTextDocument.isUndoRedoEnabled();
    // The edits below would otherwise be recorded, and an undo could take the loaded text away
    // again. The former setting comes back at the end.
    wTextDocument.setUndoRedoEnabled(false);
    TFormatCache<TCharFormat, QTextCharFormat, ToCharFormat> charFormats;
    TFormatCache<TParagraphFormat, QTextBlockFormat, ToBlockFormat> blockFormats;
    QTextCursor cursor(&wTextDocument);
    cursor.beginEditBlock();
    // The list of the paragraph just before, or null. A paragraph joins it when the list format is
    // equal; a different kind, level or start, or a plain paragraph in between, leads to a new
    // list.
    QTextList* list = nullptr;
    bool first = true;
    for (const TParagraph& paragraph : yDocument.fParagraphs) {
        const QTextBlockFormat& blockFormat = blockFormats.mGet(paragraph.fFormat);
        const QTextCharFormat charFormat =
            paragraph.fSpans.empty() ? QTextCharFormat() : charFormats.mGet(paragraph.fSpans.front().fFormat);
        // clear() leaves one empty block, which becomes the first paragraph; inserting a block for
        // it would leave an empty line at the top.
        if (first) {
            cursor.setBlockFormat(blockFormat);
            cursor.setBlockCharFormat(charFormat);
            first = false;
        } else {
            cursor.insertBlock(blockFormat, charFormat);
        }
        const TListFormat& listFormat = paragraph.fFormat.fList;
        if (listFormat.fKind == TListKind::None)
            list = nullptr;
        else if (list && list->format() == ToListFormat(listFormat))
            list->add(cursor.block());
        else
            list = cursor.createList(ToListFormat(listFormat));
        for (const TSpan& span : paragraph.fSpans) {
            if (span.fObject)
                InsertObject(cursor, span);
            else
                cursor.insertText(ToBlockText(QStringView(paragraph.fText).mid(span.fStart, span.fLength)),
                                  charFormats.mGet(span.fFormat));
        }
    }
    // FromTextDocument takes one empty last block away, so an empty last paragraph needs a second
    // one behind it to survive: "a" and an empty paragraph become three blocks and come back as
    // two.
    if (!yDocument.fParagraphs.empty() && yDocument.fParagraphs.back().fText.isEmpty())
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.endEditBlock();
    wTextDocument.setUndoRedoEnabled(undo);
}

TParagraph FromTextBlock(const QTextBlock& yBlock, const QFont* yShown) {
    TParagraph paragraph;
    paragraph.fFormat = FromBlock(yBlock);
    for (auto it = yBlock.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        QString text = fragment.text();
        if (format.isImageFormat()) {
            // Neighbouring images of equal format share one fragment with a character for each, so
            // an object is made for every character and not for the fragment.
            for (qsizetype i = 0; i < text.size(); ++i)
                if (auto object = FromImage(format.toImageFormat(), *yBlock.document()))
                    paragraph.mAppendObject(std::move(object), FromCharFormat(format, yShown));
            continue;
        }
        text.replace(QChar::LineSeparator, u'\n');
        paragraph.mAppendText(text, FromCharFormat(format, yShown));
    }
    return paragraph;
}

TRichDocument FromTextDocument(const QTextDocument& yTextDocument, const QFont* yShown) {
    TRichDocument document;
    for (QTextBlock block = yTextDocument.begin(); block.isValid(); block = block.next())
        document.fParagraphs.push_back(FromTextBlock(block, yShown));
    // The counterpart of the extra block that ToTextDocument adds. In a document that the user
    // emptied, the one remaining block goes as well, which leaves no paragraphs.
    if (!document.fParagraphs.empty() && document.fParagraphs.back().fText.isEmpty())
        document.fParagraphs.pop_back();
    return document;
}

// ---- copy and paste

namespace {

// The cursor's block in yFormat and in yList, or in no list (a block's list is its format's
// object index).
void SetBlockFormat(QTextCursor& wCursor, QTextBlockFormat yFormat, const QTextList* yList) {
    // setBlockFormat replaces the whole format, list membership included, so the index must be set
    // even when the list does not change.
    yFormat.setObjectIndex(yList ? yList->objectIndex() : -1);
    wCursor.setBlockFormat(yFormat);
}

// The cursor's block in a paragraph's format: a list paragraph stays in the block's own list
// or joins the one before when it has the paragraph's list format, else starts one.
void SetParagraphFormat(QTextCursor& wCursor, const TParagraphFormat& yFormat) {
    QTextList* list = nullptr;
    if (yFormat.fList.fKind != TListKind::None) {
        const QTextListFormat format = ToListFormat(yFormat.fList);
        const QTextBlock previous = wCursor.block().previous();
        if (QTextList* own = wCursor.currentList(); own && own->format() == format)
            list = own;
        else if (previous.isValid() && previous.textList() && previous.textList()->format() == format)
            list = previous.textList();
        else
            list = wCursor.createList(format);
    }
    // createList has already put the block into the new list, but setting the paragraph's format
    // would take it out, so the list is passed along.
    SetBlockFormat(wCursor, ToBlockFormat(yFormat), list);
}

// A block's format and list, kept over edits that may take the block, and its list with it.
class TKeptFormat {
public:
    explicit TKeptFormat(const QTextBlock& yBlock)
        : FFormat(yBlock.blockFormat()), FList(yBlock.textList()), FInList(FList),
          FListFormat(FList ? FList->format() : QTextListFormat()) {}
    // The cursor's block in the kept format and list (a new list when that one went).
    void mApply(QTextCursor& wCursor) const {
        QTextList* list = FList;
        // The guarded pointer turns null when Qt deletes the list along with its last block.
        // FInList tells that case from a block that was in no list to begin with.
        if (FInList && !list)
            list = wCursor.createList(FListFormat);
        SetBlockFormat(wCursor, FFormat, list);
    }

private:
    // The order of these members matters: they are initialised as declared, and the last two read
    // FList.
    QTextBlockFormat FFormat;
    QPointer<QTextList> FList;
    bool FInList;
    QTextListFormat FListFormat;
};

void InsertCharacters(QTextCursor& wCursor, const TParagraph& yParagraph) {
    // Adds no paragraphs of its own, since ToBlockText has replaced the breaks that would begin a
    // block; InsertFragment makes the blocks.
    for (const TSpan& span : yParagraph.fSpans) {
        if (span.fObject)
            InsertObject(wCursor, span);
        else
            wCursor.insertText(ToBlockText(QStringView(yParagraph.fText).mid(span.fStart, span.fLength)),
                               ToCharFormat(span.fFormat));
    }
}

} // namespace

TRichFragment FragmentOfSelection(const QTextCursor& ySelection, const QFont* yShown) {
    TRichFragment fragment;
    const int start = ySelection.selectionStart(), end = ySelection.selectionEnd();
    for (QTextBlock block = ySelection.document()->findBlock(start); block.isValid(); block = block.next()) {
        const int from = std::max(start - block.position(), 0);
        // A block's length counts its mark, so this is the mark's position. Take "abc" at 0 and
        // "de" at 4, with 1 to 5 selected: the first mark, at 3, lies inside and gives the
        // paragraph "bc"; the second, at 6, does not, and "d" is the open part.
        const int markAt = block.position() + block.length() - 1;
        // A selection that ends right before the mark does not hold it, so the text is open even
        // when it reaches the end of the paragraph.
        if (end <= markAt) {
            fragment.fOpen = ParagraphPart(FromTextBlock(block, yShown), from, end - block.position());
            fragment.fOpen.fFormat = {};
            break;
        }
        fragment.fParagraphs.push_back(ParagraphPart(FromTextBlock(block, yShown), from, block.length() - 1));
    }
    return fragment;
}

void RemoveSelection(QTextCursor& wCursor) {
    QTextDocument* document = wCursor.document();
    const QTextBlock last = document->findBlock(wCursor.selectionEnd());
    // Within one block no mark is lost, so the format and list stay as they are.
    if (last == document->findBlock(wCursor.selectionStart())) {
        wCursor.removeSelectedText();
        return;
    }
    // Taken before the removal, which may delete the last block and its list. The merged paragraph
    // ends in the last block's mark, and so it gets that block's format, not the first one's.
    const TKeptFormat kept(last);
    wCursor.beginEditBlock();
    wCursor.removeSelectedText();
    kept.mApply(wCursor);
    wCursor.endEditBlock();
}

void InsertFragment(QTextCursor& wCursor, const TRichFragment& yFragment) {
    wCursor.beginEditBlock();
    if (wCursor.hasSelection())
        RemoveSelection(wCursor);
    // The block that takes the text after the insertion point is made first, in the format
    // and list of the one it is split from; the ended one then takes the paragraph's format.
    for (const TParagraph& paragraph : yFragment.fParagraphs) {
        InsertCharacters(wCursor, paragraph);
        // The cursor moves on to the new block, ahead of the text that followed it, and the
        // finished paragraph is the block before. Pasting a paragraph "X" and open "Y" between
        // "ab" and "cd" gives "abX" in the pasted format and "Ycd" in the old one.
        wCursor.insertBlock(wCursor.blockFormat(), wCursor.block().charFormat());
        QTextCursor ended(wCursor.block().previous());
        SetParagraphFormat(ended, paragraph.fFormat);
    }
    // Brings characters alone: the paragraph they land in keeps its own format and list.
    InsertCharacters(wCursor, yFragment.fOpen);
    wCursor.endEditBlock();
}

void BreakParagraph(QTextCursor& wCursor) {
    QTextDocument* document = wCursor.document();
    const int start = wCursor.selectionStart(), end = wCursor.selectionEnd();
    const QTextBlock last = document->findBlock(end);
    wCursor.beginEditBlock();
    if (last == document->findBlock(start)) {
        wCursor.removeSelectedText();
        // Both halves get the same paragraph format, and the new block keeps the character format
        // for what is typed next.
        wCursor.insertBlock(wCursor.blockFormat(), wCursor.charFormat());
    } else {
        // One mark stays between the text before and the text after; each gets its format back.
        const TKeptFormat before(document->findBlock(start)), after(last);
        // The tail is removed first, so that the positions before it stay right for the second
        // removal. With blocks "abc", "de" and "fgh" at 0, 4 and 7 and 1 to 8 selected, "f" goes
        // first, then 1 to 6, which spares the mark at 6; "a" and "gh" remain with one mark
        // between them.
        const int lastStart = last.position();
        QTextCursor range(document);
        range.setPosition(lastStart);
        range.setPosition(end, QTextCursor::KeepAnchor);
        range.removeSelectedText();
        range.setPosition(start);
        range.setPosition(lastStart - 1, QTextCursor::KeepAnchor);
        range.removeSelectedText();
        // The range cursor now stands at the end of the first paragraph. The removal may have
        // changed that block's format or deleted a list, so both sides get theirs from the copies
        // taken before.
        before.mApply(range);
        // One past the remaining mark, the beginning of the second paragraph.
        wCursor.setPosition(start + 1);
        after.mApply(wCursor);
    }
    wCursor.endEditBlock();
}

void ReadIntoTextDocument(const QString& yRtf, QTextDocument& wDocument) {
    ToTextDocument(ReadRtf(QStringView(yRtf)), wDocument);
}

void ReadIntoTextDocument(const TRichDocument& yDocument, QTextDocument& wDocument) {
    // A document that would come back the same is loaded directly, which saves writing and parsing
    // it. Any other takes that trip, so the editor shows what the stored RTF will give when it is
    // read again.
    if (ReadsBackUnchanged(yDocument))
        ToTextDocument(yDocument, wDocument);
    else
        ToTextDocument(ReadRtf(QByteArrayView(WriteRtf(yDocument))), wDocument);
}

QString WriteFromTextDocument(const QTextDocument& yDocument) {
    // Text without a font or size of its own is shown in the default font, so that font is written
    // out for it and the RTF looks the same in another document.
    const QFont shown = yDocument.defaultFont();
    return QString::fromLatin1(WriteRtf(FromTextDocument(yDocument, &shown)));
}

} // namespace quill::rtf
