// The text extent of a value, read without parsing it, and the plain text of its first part.

#include "platform/rtf/large_values.h"

#include <gtest/gtest.h>

using namespace quill::rtf;

namespace {

TEST(LargeValuesTest, TheTextExtentLeavesPicturesAndObjectsOut) {
    const QString hex(1000, QLatin1Char('a'));
    const QString head = QStringLiteral("{\\rtf1\\ansi ");
    struct TCase {
        QString fValue;
        qsizetype fExtent;
    };
    const TCase cases[] = {
        {QStringLiteral("plain {\\pict text}"), 18},
        {head + "text}", 17},
        {head + "a{\\pict\\pngblip " + hex + "}b}", 16},
        {head + "a{\\*\\shppict{\\pict\\jpegblip " + hex + "}}{\\nonshppict{\\pict " + hex + "}}b}", 42},
        {head + "a{\\object{\\*\\objdata " + hex + "}{\\result x}}b}", 38},
        // escaped braces inside, a word that only begins like the picture's, a group left open
        {head + "{\\pict \\} \\{ " + hex + "}x}", 15},
        {head + "{\\pictprop " + hex + "}}", 1025},
        {head + "a{\\pict " + hex, 14},
        // an object's data inside a picture is left out once
        {QStringLiteral("{\\rtf1 {\\pict {\\*\\objdata aa} bb}x}"), 10},
    };
    for (const TCase& c : cases) EXPECT_EQ(TextExtent(c.fValue), c.fExtent) << c.fValue.left(60).toStdString();
}

TEST(LargeValuesTest, TheFirstPlainTextReadsTheFirstPartOnly) {
    QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil Arial;}}\\f0 \\b one\\b0\\par\r\ntwo ");
    for (int i = 0; i < 100000; ++i) rtf += QStringLiteral("words ");
    rtf += QStringLiteral("\\par\r\n");
    EXPECT_EQ(FirstPlainText(rtf, 12), "one\ntwo word");
    EXPECT_EQ(FirstPlainText(rtf + "}", 1000).size(), 1000);
    EXPECT_EQ(FirstPlainText(QStringLiteral("plain\r\ntext\rend"), 100), "plain\ntext\nend");
    // A character made of two code units is never cut in half.
    EXPECT_EQ(FirstPlainText(QStringLiteral("ab\U0001F600c"), 3), "ab");
}

} // namespace
