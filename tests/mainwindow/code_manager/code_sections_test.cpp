// Cutting notes into main and minor sections, the divider tokens and the GUID token.

#include "mainwindow/code_manager/code_sections.h"

#include "mainwindow/code_manager/code_manager_texts.h"
#include "platform/core/exceptions.h"
#include "tests/mainwindow/code_manager/code_manager_fixture.h"
#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace quill::testing {
namespace {

const TCodeManagerPSet kNone;
const TCodeManagerPSet kGuids{ExportGuids};

TMainSectionList Cut(const QString& yText, TCodeManagerPSet ySet = kNone, const QString& yInherited = {},
                     QString* wClass = nullptr) {
    TMainSectionList list;
    QString cls;
    list.mBuildSectionsM(yText, ySet, nullptr, yInherited, cls);
    if (wClass) *wClass = cls;
    return list;
}

class CutAndJoin : public ::testing::TestWithParam<const char*> {};

TEST_P(CutAndJoin, GivesTheTextBack) {
    const QString text = QString::fromUtf8(GetParam());
    const TMainSectionList list = Cut(text);
    EXPECT_EQ(list.mAsString(), text);
    EXPECT_TRUE(list.mJoinsTo(text));
    EXPECT_FALSE(list.mJoinsTo(text + u'x'));
    EXPECT_FALSE(list.mJoinsTo(u'x' + text));
    EXPECT_TRUE(list.mJoinsTo(QString(text.constData(), text.size()))); // the same characters elsewhere
    if (!text.isEmpty()) {
        EXPECT_FALSE(list.mJoinsTo(text.chopped(1)));
        EXPECT_FALSE(list.mJoinsTo(QStringView(text).chopped(1))); // the very characters the list views, one fewer
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CutAndJoin,
    ::testing::Values("", "a", "a\r\n", "===\r\n", "===", "\r\n===\r\n\r\n", "a\r\n  [class T] ===\r\nb\r\n....\r\nc",
                      "x===\r\ny===\r\n", "a===b\r\n", "lf only\n===\r\nnext\n....\r\n", "\r===\r\n",
                      "a\r\n[{00000000-0000-0000-0000-000000000001}]===\r\nb\r\n  [^] ....\r\n c \r\n====\r\n",
                      "....\r\n====\r\n....\r\n", "{\\rtf1 not cut}===\r\n"));

// Calls yCheck with every text of up to yLongest of the pieces, those of up to yPadded
// pieces also after 1 to 17 "a"s, so that they fall across the blocks a search reads.
template <class TCheck>
void ForEachShortText(std::initializer_list<QStringView> yPieces, int yLongest, int yPadded, TCheck yCheck) {
    const int kinds = int(yPieces.size());
    for (int length = 0, count = 1; length <= yLongest; ++length, count *= kinds)
        for (int n = 0; n < count * (length <= yPadded ? 18 : 1); ++n) {
            QString text(n / count, u'a');
            for (int i = 0, rest = n % count; i < length; ++i, rest /= kinds) text += yPieces.begin()[rest % kinds];
            yCheck(text);
        }
}

// Every text of up to seven characters from "=", "a", CR and LF, cut at "==" (and at
// most once), gives the pieces a search for "==" CR LF gives; the shorter ones also after
// up to 17 other characters, so that dividers fall across the blocks a search reads.
TEST(CodeSections, DividersAreCutWhereASearchForMarkerAndLineBreakFindsThem) {
    const auto search = [](QStringView yText, int yMax) {
        std::vector<std::pair<QString, QString>> pieces; // divider, contents
        QString divider;
        qsizetype from = 0;
        for (int found = 0; found != yMax; ++found) {
            const qsizetype at = yText.indexOf(u"==\r\n", from);
            if (at < 0) break;
            const qsizetype start = at == from ? from : std::max(from, yText.lastIndexOf(u'\n', at - 1) + 1);
            pieces.emplace_back(divider, yText.mid(from, start - from).toString());
            divider = yText.mid(start, at + 2 - start).toString();
            from = at + 4;
        }
        pieces.emplace_back(divider, yText.mid(from).toString());
        return pieces;
    };
    ForEachShortText({u"=", u"a", u"\r", u"\n"}, 7, 5, [&](const QString& yText) {
        for (int max : {-1, 1}) {
            std::vector<std::pair<QString, QString>> cut;
            for (const TDividedPiece& piece : mCutAtDividers(yText, u"==", max))
                cut.emplace_back(piece.fDivider.toString(), piece.fContents.toString());
            ASSERT_EQ(cut, search(yText, max)) << yText.toStdString() << " " << max;
        }
    });
}

// A list's main and minor sections, found in one pass, are the pieces of the text cut at
// "===" and then each main piece's contents cut at "....": every text of up to eight
// characters from "=", ".", CR and LF, and of up to five pieces from those, "a", CR LF and
// both markers (dividers of either kind one after the other); the shorter ones also after
// up to 17 other characters.
TEST(CodeSections, MainAndMinorSectionsAreTheTextCutAtEachMarkerInTurn) {
    using TSections = std::vector<std::vector<std::pair<QString, QString>>>; // divider, contents
    const auto cutInTurn = [](const QString& yText) {
        TSections sections;
        for (const TDividedPiece& main : mCutAtDividers(yText, u"===")) {
            auto& minors = sections.emplace_back();
            for (const TDividedPiece& minor : mCutAtDividers(main.fContents, u"...."))
                minors.emplace_back((minors.empty() ? main.fDivider : minor.fDivider).toString(), minor.fContents.toString());
        }
        return sections;
    };
    const auto listed = [](const TMainSectionList& yList) {
        TSections sections;
        for (int i = 0; i < yList.mCount(); ++i) {
            auto& minors = sections.emplace_back();
            for (int j = 0; j < yList.mItem(i)->mCount(); ++j) {
                const TOneMinorSection* minor = yList.mItem(i)->mItem(j);
                minors.emplace_back(minor->pDividerLine().toString(), minor->pContents().toString());
            }
        }
        return sections;
    };
    const auto check = [&](const QString& yText) { ASSERT_EQ(listed(Cut(yText)), cutInTurn(yText)) << yText.toStdString(); };
    ForEachShortText({u"=", u".", u"\r", u"\n"}, 8, 5, check);
    ForEachShortText({u"=", u".", u"\r", u"\n", u"a", u"\r\n", u"===", u"...."}, 5, 3, check);
}

TEST(CodeSections, ThreeLinesGiveSectionZeroAndAClassSection) {
    const QString text = Lines({"a", "    [class TFoo] ===", "b"});
    for (const auto& [inherited, path] : {std::pair<QString, QString>{"", "TFoo"}, {"Outer", "Outer.TFoo"}}) {
        QString cls;
        const TMainSectionList list = Cut(text, kNone, inherited, &cls);
        ASSERT_EQ(list.mCount(), 2);
        EXPECT_EQ(list.mItem(0)->mAsString(), "a\r\n");
        EXPECT_EQ(list.mItem(0)->pFullClassName(), inherited);
        TOneMainSection* one = list.mItem(1);
        ASSERT_EQ(one->mCount(), 1);
        EXPECT_EQ(one->mItem(0)->pDividerLine().toString(), "    [class TFoo] ===");
        EXPECT_EQ(one->mItem(0)->pContents().toString(), "b\r\n");
        EXPECT_EQ(one->mOffset(), 4);
        EXPECT_EQ(one->pFullClassName(), path);
        EXPECT_EQ(cls, path);
    }
}

// The sections view the text they were cut from: it stays theirs when the caller's string
// changes or goes, a raw-data one included, and when the list moves.
TEST(CodeSections, TheListKeepsTheTextItsSectionsView) {
    const QString expected = Lines({"a", "[class T] ===", "b", "....", "c"});
    std::vector<char16_t> raw(expected.utf16(), expected.utf16() + expected.size());
    QString changed = expected;
    TMainSectionList fromChanged = Cut(changed);
    changed[0] = u'z';
    changed.append(u"more");
    TMainSectionList fromRaw = Cut(QString::fromRawData(reinterpret_cast<const QChar*>(raw.data()), qsizetype(raw.size())));
    std::fill(raw.begin(), raw.end(), u'x');
    std::vector<TMainSectionList> moved;
    moved.push_back(std::move(fromChanged));
    moved.push_back(std::move(fromRaw));
    for (const TMainSectionList& list : moved) {
        EXPECT_EQ(list.mAsString(), expected);
        EXPECT_EQ(list.mItem(1)->mItem(1)->pContents().toString(), "c\r\n");
    }
}

// A second text cut into the same list adds its sections after the first's, past those
// the list holds in place, and the list keeps both texts when it moves.
TEST(CodeSections, ASecondTextAddsItsSections) {
    const QString first = Lines({"a", "===", "b"}), second = Lines({"c", "[class T] ===", "d", "[class U] ===", "e"});
    TMainSectionList list;
    QString cls;
    list.mBuildSectionsM(first, kNone, nullptr, {}, cls);
    list.mBuildSectionsM(second, kNone, nullptr, {}, cls);
    std::vector<TMainSectionList> moved;
    moved.push_back(std::move(list));
    const TMainSectionList& kept = moved.front();
    ASSERT_EQ(kept.mCount(), 5);
    EXPECT_EQ(kept.mAsString(), first + second);
    EXPECT_TRUE(kept.mJoinsTo(first + second));
    EXPECT_EQ(kept.mItem(2)->mAsString(), "c\r\n");
    EXPECT_EQ(kept.mItem(4)->pFullClassName(), "U");
    EXPECT_EQ(cls, "U");
}

TEST(CodeSections, OnlyALineEndingInTheMarkerAndALineBreakDivides) {
    EXPECT_EQ(Cut(Lines({"a === b", "c"})).mCount(), 1);
    EXPECT_EQ(Cut("a\r\n===").mCount(), 1);
    const TMainSectionList list = Cut(Lines({"===", "x", " ....", "y", "a .... b", "z ....."}));
    ASSERT_EQ(list.mCount(), 2);
    const TOneMainSection* main = list.mItem(1);
    ASSERT_EQ(main->mCount(), 3);
    EXPECT_EQ(main->mItem(1)->pDividerLine().toString(), " ....");
    EXPECT_EQ(main->mItem(1)->pContents(), Lines({"y", "a .... b"}));
    EXPECT_EQ(main->mItem(2)->pOffset(), 0);
}

TEST(CodeSections, DividerTokens) {
    struct Case {
        const char* fDivider;
        const char* fClass;
        const char* fRegion;
        bool fNotes;
    };
    for (const Case& c : {Case{"  [CLASS TBar  ] [region  Tools ] ===", "TBar", " Tools ", false},
                          Case{"[class ] [region ]===", "", "", false},
                          Case{"[class]===", "", "", false},
                          Case{"[Notes] ===", "", "", true},
                          Case{"[class A.B]===", "A.B", "", false}}) {
        const TMainSectionList list = Cut(QString::fromUtf8(c.fDivider) + "\r\nx\r\n");
        ASSERT_EQ(list.mCount(), 2) << c.fDivider;
        EXPECT_EQ(list.mItem(1)->pFullClassName(), c.fClass) << c.fDivider;
        EXPECT_EQ(list.mItem(1)->pRegion(), c.fRegion) << c.fDivider;
        EXPECT_EQ(list.mItem(1)->pIsNotes(), c.fNotes) << c.fDivider;
    }
}

TEST(CodeSections, IndentsAndContents) {
    const TMainSectionList list = Cut(Lines({"\t  ===", "   code", "...."}));
    const TOneMainSection* main = list.mItem(1);
    EXPECT_EQ(main->mOffset(), 3);
    EXPECT_EQ(main->mFirstLineIndent(), 3);
    EXPECT_EQ(main->mTotalIndent(), 6);
    EXPECT_TRUE(main->mHasContents());
    EXPECT_FALSE(Cut(Lines({"===", "...."})).mItem(1)->mHasContents());
}

TEST(CodeSections, CommentPlacement) {
    struct Case {
        TCodeManagerPSet fSet;
        const char* fDivider;
        bool fOnTop;
    };
    for (const Case& c : {Case{kNone, "x", false}, Case{kNone, "[^]", true},
                          Case{{TopDefaultForGeneralComments}, "x", true}, Case{{TopDefaultForGeneralComments}, "[>]", false},
                          Case{{AlwaysTop, AlwaysSide}, "[>]", true}, Case{{AlwaysSide, TopDefaultForGeneralComments}, "[^]", false},
                          // past the first eight characters, and a token cut short at the end
                          Case{kNone, "[[[[[[[[[[[[[^]", true}, Case{kNone, "xxxxxx[^]", true}, Case{kNone, "xxxxxxx[^", false},
                          Case{kNone, "xxxxxxxx[^", false}, Case{{TopDefaultForGeneralComments}, "xxxxxxxxxxxxxxxx[>]", false}})
        EXPECT_EQ(TOneMinorSection(QString::fromUtf8(c.fDivider), {}, c.fSet).pCommentsOnlyOnTop(), c.fOnTop) << c.fDivider;
}

// Characters whose lower case is longer or shorter than they are, or that need two units,
// stand before the tokens: the names are taken where the tokens stand in the line itself.
TEST(CodeSections, TokensAfterCharactersBeyondAsciiGiveTheirWholeNames) {
    for (const QString& lead : {QString(2, QChar(0x130)), QStringLiteral("\u1E9E\u2126K"), QString::fromUtf16(u"\xD801\xDC00 \u00C9")}) {
        const TMainSectionList list = Cut(lead + " [CLASS Foo] [Region Bar] [Notes] ===\r\nx\r\n");
        EXPECT_EQ(list.mItem(1)->pFullClassName(), "Foo") << lead.toStdString();
        EXPECT_EQ(list.mItem(1)->pRegion(), "Bar") << lead.toStdString();
        EXPECT_TRUE(list.mItem(1)->pIsNotes()) << lead.toStdString();
    }
}

// Divider tokens are found once each wherever they stand: after 0 to 17 characters and
// before 0 to 9, so that they fall in and across the blocks a search reads, and at the end.
TEST(CodeSections, TokensAreFoundOnceAtEveryPlace) {
    const QString guid = "[" + GuidText(1) + "]", other = "~" + GuidText(2) + "~";
    for (int before = 0; before <= 17; ++before) {
        for (int after = 0; after <= 9; ++after) {
            const QString pad(before, u'x'), tail(after, u'y');
            const QString line = pad + guid + tail + other;
            const std::vector<qsizetype> expected{before, before + kGuidTokenLength + after};
            EXPECT_EQ(mGuidTokens(line), expected) << line.toStdString();
            EXPECT_EQ(mGuidOfLine(pad + guid + tail), QUuid::fromString(GuidText(1))) << before << " " << after;
            EXPECT_EQ(Cut(pad + "[ClAsS T" + tail + "]===\r\n").mItem(1)->pFullClassName(), "T" + tail) << before << " " << after;
            EXPECT_TRUE(Cut(pad + "[notes]" + tail + "===\r\n").mItem(1)->pIsNotes()) << before << " " << after;
            // Lower-casing lengthens U+0130: the token's place is still the line's own.
            EXPECT_EQ(Cut(pad + QChar(0x130) + "[class TBar]" + tail + "===\r\n").mItem(1)->pFullClassName(), "TBar")
                << before << " " << after;
            EXPECT_TRUE(TOneMinorSection(pad + "[^]" + tail, {}, kNone).pCommentsOnlyOnTop()) << before << " " << after;
            EXPECT_EQ(TOneMinorSection(pad + "[" + tail + "^]", {}, kNone).pCommentsOnlyOnTop(), after == 0) << before << " " << after;
            EXPECT_FALSE(TOneMinorSection(pad + tail + "[^", {}, kNone).pCommentsOnlyOnTop()) << before << " " << after;
        }
    }
}

TEST(CodeGuids, ANewGuidGoesBeforeTheMarkerAndTheOffsetStays) {
    NumberedGuids guids;
    const TMainSectionList list = Cut(Lines({"a", "    ===", "b", "  x ....", "c", "...."}), kGuids);
    const TOneMainSection* main = list.mItem(1);
    EXPECT_EQ(main->mItem(0)->pDividerLine(), "    [" + GuidText(1) + "]===");
    EXPECT_EQ(main->mItem(0)->pOffset(), 4);
    EXPECT_EQ(main->mItem(0)->pGuid(), QUuid::fromString(GuidText(1)));
    EXPECT_EQ(main->mItem(1)->pDividerLine(), "  x [" + GuidText(2) + "]....");
    EXPECT_EQ(main->mItem(2)->pDividerLine(), "[" + GuidText(3) + "]....");
    EXPECT_TRUE(list.mItem(0)->mItem(0)->pGuid().isNull()); // section 0 has no divider
    EXPECT_EQ(TOneMinorSection::mInsertNewGuid("plain", "===", "....", QUuid::fromString(GuidText(9))),
              "[" + GuidText(9) + "]plain");
}

TEST(CodeGuids, AGuidStaysUnlessForcedAndTwoCutsLeaveOneToken) {
    NumberedGuids guids;
    const QString once = Cut(Lines({"===", "b"}), kGuids).mAsString();
    EXPECT_EQ(once, Lines({"[{00000000-0000-0000-0000-000000000001}]===", "b"}));
    EXPECT_EQ(Cut(once, kGuids).mAsString(), once);
    EXPECT_EQ(Cut(once, {ExportGuids, ForceNewGuids}).mAsString(), "[" + GuidText(2) + "]===\r\nb\r\n");
}

TEST(CodeGuids, OtherBracketedTextStaysAndAZeroGuidIsNone) {
    NumberedGuids guids;
    // "[{x}]" is no token: it stays, and the token added beside it is found next time.
    const QString once = Cut(Lines({"[{x}] ===", "b"}), kGuids).mAsString();
    EXPECT_EQ(once, Lines({"[{x}] [{00000000-0000-0000-0000-000000000001}]===", "b"}));
    EXPECT_EQ(Cut(once, kGuids).mAsString(), once);
    // The all-zero GUID counts as none and is replaced, not joined by a second token.
    const QString zero = Cut(Lines({"~{00000000-0000-0000-0000-000000000000}~ ===", "b"}), kGuids).mAsString();
    EXPECT_EQ(zero, Lines({" [{00000000-0000-0000-0000-000000000002}]===", "b"}));
    // Two of them go together, and the GUID that follows them is read.
    const QString zeros = "[" + QString(texts::kZeroGuid) + "]~" + texts::kZeroGuid + "~";
    const QString twice = Cut(zeros + "x....\r\n", kGuids).mAsString();
    EXPECT_EQ(twice, "x[" + GuidText(3) + "]....\r\n");
    EXPECT_EQ(Cut(twice, kGuids).mAsString(), twice);
    EXPECT_EQ(Cut(zeros + "[" + GuidText(7) + "]....\r\n", kGuids).mItem(0)->mItem(1)->pGuid(), QUuid::fromString(GuidText(7)));
    EXPECT_EQ(mFindGuidToken(u"[{00000000-0000-0000-0000-000000000001}~"), 0);
    EXPECT_EQ(mFindGuidToken(u"x[{00000000-0000-0000-0000-00000000001}]"), -1);
}

TEST(CodeGuids, TheRegistryFormHasUpperCaseDigits) {
    EXPECT_EQ(mCodeGuidText(QUuid::fromString(u"{a0b1c2d3-e4f5-0617-2839-4a5b6c7d8e9f}")),
              "{A0B1C2D3-E4F5-0617-2839-4A5B6C7D8E9F}");
    // Every digit in every place, as the system writes it, by both writings.
    for (int n = 0; n < 64; ++n) {
        const QUuid guid = n == 0 ? QUuid() : n == 1 ? QUuid::fromString(u"{ffffffff-ffff-ffff-ffff-ffffffffffff}")
                                                     : QUuid::createUuid();
        const QString expected = guid.toString(QUuid::WithBraces).toUpper();
        EXPECT_EQ(mCodeGuidText(guid), expected);
        char16_t plain[kGuidTextLength];
        mWriteCodeGuidTextPlain(guid, plain);
        EXPECT_EQ(QStringView(plain, kGuidTextLength), expected);
    }
}

// A token's text reads as the system's parser reads it; what that parser refuses, or reads
// from another form than "{...}", raises (the all-zero GUID reads as none).
TEST(CodeGuids, ATokenTextReadsAsTheSystemParserReadsIt) {
    for (const char* text : {"{a0b1c2d3-e4f5-0617-2839-4a5b6c7d8e9f}", "{A0B1C2D3-E4F5-0617-2839-4A5B6C7D8E9F}",
                             "{ffffffff-FFFF-ffff-FFFF-ffffffffffff}", "{00000000-0000-0000-0000-000000000001}",
                             "{10000000-0000-0000-0000-000000000000}", "{00000000-0000-0000-0000-000000000000}",
                             "{a0b1c2d3-e4f5-0617-2839-4a5b6c7d8e9g}", "{a0b1c2d3-e4f5-0617-2839-4a5b6c7d8e9f)",
                             "{a0b1c2d3e-4f5-0617-2839-4a5b6c7d8e9f}", "{a0b1c2d3-e4f5-0617-2839-4a5b6c7d8e9 }",
                             "(a0b1c2d3-e4f5-0617-2839-4a5b6c7d8e9f)", "a0b1c2d3-e4f5-0617-2839-4a5b6c7d8e9f"}) {
        const QString guid = QString::fromLatin1(text);
        const QUuid system = QUuid::fromString(guid);
        if (guid == texts::kZeroGuid) {
            EXPECT_TRUE(mGuidFromText(guid).isNull());
        } else if (system.isNull() || !guid.startsWith(u'{') || guid.size() != kGuidTextLength) {
            EXPECT_THROW(mGuidFromText(guid), Exception) << text;
        } else {
            EXPECT_EQ(mGuidFromText(guid), system) << text;
        }
    }
    EXPECT_EQ(mGuidFromText(u"{A0B1C2D3-E4F5-0617-2839-4A5B6C7D8E9F}"),
              QUuid(0xA0B1C2D3, 0xE4F5, 0x0617, 0x28, 0x39, 0x4A, 0x5B, 0x6C, 0x7D, 0x8E, 0x9F));
}

// The registry form with any one character changed, at every place, reads the same by the
// plain and the machine's reading, and as the system's parser reads it where it reads.
// Characters past ASCII whose low byte is a digit, a letter digit or a dash must not pass.
TEST(CodeGuids, EveryPlaceOfTheRegistryFormReadsAlikeByBothReadings) {
    const QString base = "{A0B1C2D3-E4F5-0617-2839-4a5b6c7d8e9f}";
    const char16_t others[] = {u'0', u'9', u'a', u'f', u'A', u'F', u'g', u'G', u'/', u':', u'@', u'`', u'-', u'{',
                               u'}', u' ', u'\0', u'\u0130', u'\u0161', u'\u012D', u'\u00E1', u'\uFF10', u'\u8041'};
    int read = 0;
    for (qsizetype at = -1; at < base.size(); ++at) {
        for (const char16_t other : others) {
            QString text = base;
            if (at >= 0) text[at] = QChar(other);
            QUuid plain, machine;
            const bool plainRead = mReadRegistryGuidPlain(text, plain);
            ASSERT_EQ(mReadRegistryGuid(text, machine), plainRead) << text.toStdString() << " " << at;
            if (!plainRead) continue;
            ++read;
            EXPECT_EQ(machine, plain) << text.toStdString();
            EXPECT_EQ(plain, QUuid::fromString(text)) << text.toStdString();
        }
    }
    EXPECT_EQ(read, 23 + 32 * 6 + 6); // the base, each digit by the six digits, each brace and dash by itself
    QUuid guid;
    EXPECT_FALSE(mReadRegistryGuid(base.chopped(1), guid));
    EXPECT_FALSE(mReadRegistryGuidPlain(base + u'}', guid));
}

TEST(CodeGuids, ANonGuidOfGuidLengthRaisesAndAFailedMakerToo) {
    EXPECT_THROW(Cut(Lines({"[{0000000Z-0000-0000-0000-000000000001}]===", "b"})), Exception);
    const TGuidMaker previous = SetCodeGuidMaker([] { return QUuid(); });
    try {
        Cut(Lines({"===", "b"}), kGuids);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Could Not create a new GUID");
    }
    SetCodeGuidMaker(previous);
}

TEST(CodeSections, ParseTakesTheFirstDivider) {
    QString all = Lines({"a", "x ===", "b", "==="});
    QString contents;
    EXPECT_EQ(TMainSectionList::mParse({}, "===", all, contents), "x ===");
    EXPECT_EQ(contents, "a\r\n");
    EXPECT_EQ(all, Lines({"b", "==="}));
    EXPECT_EQ(TMainSectionList::mParse({}, "....", all, contents), "");
    EXPECT_EQ(contents, Lines({"b", "==="}));
    EXPECT_TRUE(all.isEmpty());
    EXPECT_EQ(TMainSectionList::mLastPos("a", "banana"), 5);
}

TEST(CodeSections, TheOptionSetIsSixteenBitsInMemberOrder) {
    EXPECT_EQ(mCodeManagerBits({ExportGuids}), 1);
    EXPECT_EQ(mCodeManagerBits({CodeNotes, Regions}), (1 << 9) | (1 << 3));
}

} // namespace
} // namespace quill::testing
