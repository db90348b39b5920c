// Reading GUID-tagged code back from a source file, and the import offers it makes.

#include "mainwindow/code_manager/guid_code_list.h"

#include "platform/core/exceptions.h"
#include "tests/mainwindow/code_manager/code_manager_fixture.h"
#include "tests/support/files.h"
#include "tests/support/qt_printers.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace quill::testing {
namespace {

QString Marker(int n, const char* yClose = "~*/") {
    return QString(80, u' ') + "/*~" + GuidText(n) + QString::fromLatin1(yClose);
}
QUuid Guid(int n) { return QUuid::fromString(GuidText(n)); }

TEST(GuidCodeList, EachMarkerTagsTheLinesUpToTheNext) {
    TGuidCodeList list;
    list.mLoadFromStringList({"/* header * /",                       // before any GUID: dropped
                              "first line" + Marker(1),              // closes nothing, opens 1
                              "  a", "", "  b   " + Marker(2),       // 1: a, blank, b
                              Marker(3, "~*)").replace("/*", "(*"),  // 2: nothing; Pascal opens 3
                              "c",                                    //
                              "    " + Marker(0),                     // 3: c; all-zero: none
                              "lost", Marker(1),                      // zero collects nothing
                              "again" + Marker(4)});                  // 1 again: "again"; 4: nothing
    ASSERT_EQ(list.mCount(), 3);
    EXPECT_EQ(list.mLocate(Guid(1))->pCodeString(), "  a\r\n\r\n  b\r\n");
    EXPECT_EQ(list.mItem(1)->pCodeString(), "c\r\n");
    EXPECT_EQ(list.mItem(2)->pGuid(), Guid(1));
    EXPECT_EQ(list.mItem(2)->pCodeString(), "again\r\n");
    EXPECT_EQ(list.mLocate(Guid(2)), nullptr);
    EXPECT_EQ(list.mLocate(Guid(4)), nullptr); // a last marker followed by nothing
    list.mLoadFromStringList({});
    EXPECT_EQ(list.mCount(), 0);
    EXPECT_EQ(list.mLocate(Guid(1)), nullptr);
}

// A line that ends as a marker does but holds none closes the code before it, as a marker
// would, and opens nobody's code; the read-back names it and every GUID no section placed.
TEST(GuidCodeList, ADamagedMarkerEndsTheCodeBeforeItAndIsNamed) {
    TGuidCodeList list;
    list.mLoadFromStringList({"x" + Marker(1),
                              "no opening ~" + GuidText(2) + "~*/",
                              "bad {" + QString(80, u' ') + "/*~{0000000Z-0000-0000-0000-000000000002}~*/",
                              "next section's code",
                              "short /*~{1}~*/",
                              "y" + Marker(3),
                              "end",
                              "z" + Marker(4) + "  "});
    ASSERT_EQ(list.mCount(), 2);
    EXPECT_EQ(list.mLocate(Guid(1))->pCodeString(), "no opening ~" + GuidText(2) + "~*/\r\nbad {\r\n");
    EXPECT_EQ(list.mLocate(Guid(3))->pCodeString(), "end\r\nz\r\n");
    TOneMinorSection placed("[" + GuidText(3) + "]===", "end\r\nz\r\n", {ExportGuids});
    list.mOfferImport(placed);
    EXPECT_EQ(list.mUnplacedMarkers(), "line 1: " + GuidText(1) + " matches no divider\r\n"
                                       "line 3: a damaged marker\r\nline 5: a damaged marker\r\n"
                                       "line 8: " + GuidText(4) + " matches no divider\r\n");
}

TEST(GuidCodeList, SourceTextsDecodeByTheirMarks) {
    const QString text = QStringLiteral("a\u00e9\u20ac");
    QByteArray le("\xFF\xFE"), be("\xFE\xFF");
    for (QChar c : text) {
        le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    }
    EXPECT_EQ(mDecodeSourceText("\xEF\xBB\xBF" + text.toUtf8()), text);
    EXPECT_EQ(mDecodeSourceText(text.toUtf8()), text);
    EXPECT_EQ(mDecodeSourceText(le), text);
    EXPECT_EQ(mDecodeSourceText(be), text);
    EXPECT_EQ(mDecodeSourceText("a\xE9z\x80\x81"), QStringLiteral("a\u00e9z\u20ac\u0081")); // no UTF-8
    EXPECT_EQ(mSplitSourceLines("a\r\nb\rc\n\nd\r\n"), (QStringList{"a", "b", "c", "", "d"}));
    EXPECT_EQ(mSplitSourceLines("x"), QStringList{"x"});
}

// Every text of up to eight characters from "a", CR and LF (and of up to six from those
// and a run of nine "a") splits as a walk over its characters splits it.
TEST(GuidCodeList, LinesSplitAsACharacterWalkSplitsThem) {
    const auto walk = [](const QString& yText) {
        QStringList lines;
        qsizetype start = 0;
        for (qsizetype i = 0; i < yText.size(); ++i) {
            if (yText[i] != u'\r' && yText[i] != u'\n') continue;
            lines.append(yText.mid(start, i - start));
            if (yText[i] == u'\r' && i + 1 < yText.size() && yText[i + 1] == u'\n') ++i;
            start = i + 1;
        }
        if (start < yText.size()) lines.append(yText.mid(start));
        return lines;
    };
    for (int length = 0; length <= 8; ++length) {
        int count = 1;
        for (int i = 0; i < length; ++i) count *= 3;
        for (int n = 0; n < count; ++n) {
            QString text;
            for (int i = 0, rest = n; i < length; ++i, rest /= 3) text += QChar(u"a\r\n"[rest % 3]);
            ASSERT_EQ(mSplitSourceLines(text), walk(text)) << text.toStdString();
        }
    }
    // Line breaks after runs longer than the search takes at once.
    const QString kTokens[] = {"a", "\r", "\n", QString(9, u'a')};
    for (int length = 0; length <= 6; ++length) {
        int count = 1;
        for (int i = 0; i < length; ++i) count *= 4;
        for (int n = 0; n < count; ++n) {
            QString text;
            for (int i = 0, rest = n; i < length; ++i, rest /= 4) text += kTokens[rest % 4];
            ASSERT_EQ(mSplitSourceLines(text), walk(text)) << text.toStdString();
        }
    }
}

TEST(GuidCodeList, FilesReadBackAndFailWithTheirName) {
    QTemporaryDir dir;
    const QString name = dir.filePath("Main.cs");
    WriteFile(name, "\xEF\xBB\xBF" "code\r\n" + Marker(1).toUtf8() + "\n  body\rend\r\n");
    TGuidCodeList list;
    list.mLoadFromFile(name);
    ASSERT_EQ(list.mCount(), 1);
    EXPECT_EQ(list.mItem(0)->pCodeString(), "  body\r\nend\r\n");
    for (const QString& bad : {dir.filePath("missing.cs"), dir.path()}) {
        try {
            list.mLoadFromFile(bad);
            ADD_FAILURE() << bad.toStdString();
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(bad)) << e.Message().toStdString();
        }
    }
    QFile big(dir.filePath("big.cs"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(kMaxSourceFileSize + 1)); // sparse
    big.close();
    EXPECT_THROW(list.mLoadFromFile(big.fileName()), Exception);
}

} // namespace
} // namespace quill::testing
