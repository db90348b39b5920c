// A text built from pieces reads and cuts as the same text in one string would, at every
// position, also where a line break or a cut falls between two pieces.

#include "mainwindow/code_manager/code_text.h"

#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace quill::testing {
namespace {

// yParts in order: "<" prepends the rest of the part, ">" moves a text of it onto the end,
// anything else is appended.
TCodeText Build(std::initializer_list<const char*> yParts) {
    TCodeText text;
    for (const char* part : yParts) {
        const QString s = QString::fromLatin1(part);
        if (s.startsWith(u'<')) text.mPrepend(s.mid(1));
        else if (s.startsWith(u'>')) text.mAppend(TCodeText(s.mid(1)));
        else text.mAppend(QStringView(s));
    }
    return text;
}

// The UTF-8 of yText, a surrogate alone written as U+FFFD.
QByteArray Utf8(const QString& yText) {
    QString whole;
    for (qsizetype i = 0; i < yText.size(); ++i) {
        const QChar c = yText[i];
        if (c.isHighSurrogate() && i + 1 < yText.size() && yText[i + 1].isLowSurrogate()) whole += c, whole += yText[++i];
        else whole += c.isSurrogate() ? QChar(0xFFFD) : c;
    }
    return whole.toUtf8();
}

qsizetype LengthOfLines(const QString& yText, int yCount) {
    qsizetype at = -1;
    for (int i = 0; i < yCount; ++i)
        if ((at = yText.indexOf(u'\n', at + 1)) < 0) return -1;
    return at + 1;
}

TEST(CodeText, ReadsAndCutsAsOneString) {
    const std::initializer_list<const char*> recipes[] = {
        {},
        {"a"},
        {"ab\r", ">\ncd\r\n", "<xy\r", "<", ">", "e"},
        {"<\r\n", "<line\r", ">\n\r\n", ">{", "\r\n"},
        {">one", ">\r\ntwo\r", "\n", "<0\r\n", "<\r", ">\n"},
        {"0123456789\nabcdefghijklmnopq", ">rst\r\n0123456789abcdefgh", "<a line of twenty\n", ">0123456789abcdef"},
    };
    for (const auto& recipe : recipes) {
        const QString flat = Build(recipe).mToString();
        SCOPED_TRACE(flat.toStdString());
        const TCodeText text = Build(recipe);
        EXPECT_EQ(text.mSize(), flat.size());
        EXPECT_EQ(text.mToUtf8(), flat.toUtf8());
        EXPECT_EQ(text.mIsEmpty(), flat.isEmpty());
        EXPECT_EQ(text.mFirstLine(), flat.left(flat.indexOf(u'\r') < 0 ? flat.size() : flat.indexOf(u'\r')));
        EXPECT_EQ(text.mLastLineLength(), flat.size() - flat.lastIndexOf(u'\n') - 1);
        EXPECT_EQ(text.mEndsWith(QLatin1String("\r\n")), flat.endsWith(QLatin1String("\r\n")));
        for (int lines = 1; lines <= 4; ++lines) EXPECT_EQ(text.mLengthOfLines(lines), LengthOfLines(flat, lines));
        for (qsizetype n = 0; n <= flat.size() + 1; ++n) {
            EXPECT_EQ(text.mLeft(n), flat.left(n));
            EXPECT_EQ(text.mRight(n), flat.right(n));
            TCodeText chopped = Build(recipe), cut = Build(recipe);
            chopped.mChop(n);
            cut.mRemoveLeft(n);
            chopped.mAppend(QLatin1String("|"));
            cut.mPrepend(QStringLiteral("|"));
            EXPECT_EQ(chopped.mToString(), flat.left(std::max<qsizetype>(0, flat.size() - n)) + u'|');
            EXPECT_EQ(cut.mToString(), u'|' + flat.mid(std::min(n, flat.size())));
            EXPECT_EQ(cut.mSize(), flat.size() - std::min(n, flat.size()) + 1);
        }
    }
    EXPECT_EQ(Build({"ab\r", ">\ncd\r\n", "<xy\r", "<", ">", "e"}).mToString(), "xy\rab\r\ncd\r\ne");
}

TEST(CodeText, UtfEightKeepsACharacterSplitBetweenPieces) {
    TCodeText text(QStringLiteral("\u00e9"));
    text.mAppend(QStringView(u"\xD83D"));
    text.mAppend(TCodeText(QStringView(u"\xDE00 x").toString()));
    EXPECT_EQ(text.mToUtf8(), QByteArray("\xC3\xA9\xF0\x9F\x98\x80 x"));
}

TEST(CodeText, PiecesOfHalfPairsAndLoneSurrogatesEncodeAsTheWholeText) {
    const char16_t* const kPieces[] = {u"\xD83D", u"\xDE00", u"\x20AC", u"\xD83D", u"\x20AC\xD83D", u"\xDE00\xDE00", u"a"};
    TCodeText text;
    QString flat;
    for (int i = 0; i < 3000; ++i) {
        const QStringView piece(kPieces[i % 7]);
        text.mAppend(TCodeText(piece.toString()));
        flat += piece;
    }
    EXPECT_EQ(text.mToUtf8(), Utf8(flat));
    EXPECT_EQ(text.mToString(), flat); // surrogates alone read back as they were
}

// Sizes count bytes, the last line's length UTF-16 units; halves of a pair join from
// either side.
TEST(CodeText, ReadsTextBeyondAscii) {
    TCodeText text(QStringView(u"\u00e9t\u00e9\r\n\u20AC\xD83D"));
    text.mPrepend(QStringView(u"x\xD83D"));
    text.mAppend(QStringView(u"\xDE00!"));
    TCodeText head(QStringView(u"\xDE00"));
    head.mPrepend(QStringView(u"\xD83D"));
    text.mPrepend(head.mToString());
    const QString flat = QStringView(u"\xD83D\xDE00x\xD83D\u00e9t\u00e9\r\n\u20AC\xD83D\xDE00!").toString();
    EXPECT_EQ(text.mToString(), flat);
    EXPECT_EQ(text.mToUtf8(), Utf8(flat));
    EXPECT_EQ(text.mSize(), Utf8(flat).size());
    EXPECT_EQ(text.mLastLineLength(), 4);
    EXPECT_EQ(text.mFirstLine(), flat.left(flat.indexOf(u'\r')));
    EXPECT_EQ(text.mLengthOfLines(1), Utf8(flat.left(flat.indexOf(u'\n') + 1)).size());
    EXPECT_EQ(text.mRight(5), QStringView(u"\xD83D\xDE00!").toString());
    TCodeText lone(QStringView(u"a\xD83D"));
    lone.mAppend(TCodeText(QStringView(u"b")));
    EXPECT_EQ(lone.mToUtf8(), QByteArray("a\xEF\xBF\xBD" "b"));
}

// Every sequence of up to five tokens, each appended on its own or onto the one before,
// encodes as the whole text does.
TEST(CodeText, EveryShortMixOfAsciiRunsAndSurrogatesEncodesAsTheWholeText) {
    const char16_t* const kTokens[] = {u"a", u"aaaaa", u"\u00e9", u"\xD83D", u"\xDE00"};
    for (int length = 1; length <= 5; ++length) {
        int combinations = 1;
        for (int i = 0; i < length; ++i) combinations *= 5;
        for (int c = 0; c < combinations; ++c) {
            for (int split = 0; split < (1 << (length - 1)); ++split) {
                const TCodeText::TStore store;
                TCodeText text;
                QString flat, piece;
                for (int i = 0, rest = c; i < length; ++i, rest /= 5) {
                    piece += QStringView(kTokens[rest % 5]);
                    if (i == length - 1 || (split >> i & 1)) {
                        text.mAppend(TCodeText(piece));
                        flat += piece;
                        piece.clear();
                    }
                }
                const QByteArray expected = Utf8(flat);
                ASSERT_EQ(text.mToUtf8(), expected) << c << " " << split;
            }
        }
    }
}

TEST(CodeText, AMovedTextLeavesItsSourceEmpty) {
    TCodeText parent(QStringLiteral("p\r\n")), child(QStringLiteral("c"));
    parent.mAppend(std::move(child));
    child.mAppend(QLatin1String("new"));
    parent.mAppend(QLatin1String("!"));
    EXPECT_EQ(parent.mToString(), "p\r\nc!");
    EXPECT_EQ(child.mToString(), "new");
    EXPECT_EQ(child.mSize(), 3);
}

// The texts a thread made in its own store, appended here, read as one text with this
// store's: halves of a pair join across them, cuts reach into them, and they outlive the
// thread and its store. A store that links to others is copied from, so none keep each other.
TEST(CodeText, TextsOfOtherStoresAreLinkedAndOutliveTheirStore) {
    std::vector<TCodeText> made;
    std::thread([&made] {
        const TCodeText::TStore store;
        for (const char16_t* part : {u"one\r\n\xD83D", u"\xDE00two|", u"\u00e9\r\n"}) made.emplace_back(QStringView(part));
    }).join();
    const TCodeText::TStore store;
    TCodeText text(QStringLiteral("head\r\n"));
    QString flat = text.mToString();
    for (TCodeText& part : made) {
        flat += part.mToString();
        text.mAppend(std::move(part));
    }
    made.clear();
    text.mAppend(QLatin1String("|"));
    flat += u'|';
    EXPECT_EQ(text.mToString(), flat);
    EXPECT_EQ(text.mToUtf8(), Utf8(flat));
    EXPECT_EQ(text.mToUtf8(), flat.toUtf8()); // the pair joined: no U+FFFD
    EXPECT_EQ(text.mLastLineLength(), 1);
    text.mChop(3);       // "\r\n|", in the third part and this store's
    text.mRemoveLeft(9); // "head\r\none", into the first part
    flat = flat.chopped(3).mid(9);
    EXPECT_EQ(text.mToString(), flat);
    const TCodeText copy = text.mCompacted();
    EXPECT_EQ(copy.mToUtf8(), flat.toUtf8());
    int pieces = 0;
    for (auto next = copy.mUtf8Pieces(); !next().isEmpty();) ++pieces;
    EXPECT_EQ(pieces, 1);

    TCodeText other; // made in another store, which copies this one's text, as this one links to others
    std::thread([&] {
        const TCodeText::TStore own;
        other = TCodeText(QStringLiteral("x"));
        other.mAppend(std::move(text));
    }).join();
    TCodeText back(QStringLiteral("y"));
    back.mAppend(std::move(other)); // linked: that store links to none
    EXPECT_EQ(back.mToString(), "yx" + flat);
}

} // namespace
} // namespace quill::testing
