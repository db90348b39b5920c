/*
 * Checks static helpers of the manager class: date wording, splitting of bar-separated fields,
 * ranges, line breaks, prefixes, deletion to the trash and lookups in a widget tree. Most of the
 * text helpers run as tables of input and expected output. The last two tests depend on the
 * desktop: one moves a real file to the trash and then has it removed there, the other needs a
 * window that becomes active.
 */
#include "framework/objects/manager.h"
#include "tests/support/dates.h"
#include "tests/support/english_locale.h"
#include "tests/support/trash.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <QWidget>
#include <gtest/gtest.h>

using namespace quill;

using quill::testing::At;

TEST(ManagerUtilitiesTest, FriendlyDatesAroundMidnightAndYearEnds) {
    // The expected texts are English, so this object stays in scope for the whole test.
    quill::testing::EnglishLocale english;
    // Calendar days decide, not elapsed hours: 23:59 is yesterday when now is 00:10, only eleven
    // minutes later. The year is added only when it differs from that of now, and a coming day is
    // worded as a plain date. Zero and negative values give an empty text.
    const struct {
        TDateTime value;
        TDateTime now;
        const char* text;
    } cases[] = {
        {At(2024, 1, 1, 0, 10), At(2024, 1, 1, 0, 10), "today at 12:10 am"},
        {At(2024, 1, 1, 0, 0), At(2024, 1, 1, 23, 59), "today at 12:00 am"},
        {At(2023, 12, 31, 23, 59), At(2024, 1, 1, 0, 10), "yesterday at 11:59 pm"},
        {At(2023, 12, 30, 23, 59), At(2024, 1, 1, 0, 10), "December 30, 2023"},
        {At(2024, 3, 5, 13, 7), At(2024, 6, 15, 12, 0), "March 5"},
        {At(2024, 6, 15, 12, 0), At(2024, 6, 15, 12, 0), "today at 12:00 pm"},
        {At(2024, 6, 16, 8, 0), At(2024, 6, 15, 12, 0), "June 16"},
        {At(2025, 1, 1, 0, 1), At(2024, 12, 31, 23, 59), "January 1, 2025"},
        {0, At(2024, 6, 15), ""},
        {-3.5, At(2024, 6, 15), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(TVRNManager::mMyDateTimeFormat(c.value, c.now), c.text) << c.text;
    EXPECT_TRUE(TVRNManager::mMyDateTimeFormat(Now()).startsWith("today at "));
}

TEST(ManagerUtilitiesTest, SnipTokenCutsAtSingleBars) {
    // A single bar ends the part, a double bar stands for a literal one, and blanks around part
    // and rest are trimmed. In "a|||b" the first two bars make one literal bar and the third cuts,
    // giving "a|" and "b". Bars with a blank between them are two cuts. Quotes stay in the part
    // they belong to.
    const struct {
        const char* input;
        const char* part;
        const char* rest;
    } cases[] = {
        {"a | b", "a", "b"},
        {"a|b", "a", "b"},
        {"a || b", "a | b", ""},
        {"a | | b", "a", "| b"},
        {"| b", "", "b"},
        {"\"x|y\"", "\"x|y\"", ""},
        {"\"a|b\" | c", "\"a|b\"", "c"},
        {"a \"b|c", "a \"b|c", ""}, // an open quote runs to the end
        // a quote right after a single bar begins the next part; it is not copied twice
        {"a|\"b|c\"", "a", "\"b|c\""},
        {"a\"b|c\"d|e", "a\"b|c\"d", "e"}, // a quote in the middle of a part
        {"\"x||y\"|z", "\"x||y\"", "z"},   // bars inside quotes stay as they are
        {"a|||b", "a|", "b"},
        {"a|", "a", ""},
        {"|", "", ""},
        {"||", "|", ""},
        {"  a  |  b  |  c ", "a", "b  |  c"},
        {"", "", ""},
        {" \t ", "", ""},
    };
    for (const auto& c : cases) {
        QString input = QString::fromLatin1(c.input);
        EXPECT_EQ(TVRNManager::mSnipTokenB(input), c.part) << c.input;
        EXPECT_EQ(input, c.rest) << c.input;
    }
}

TEST(ManagerUtilitiesTest, SnipTokenWalksAReferenceFieldPartByPart) {
    QString input = QStringLiteral("a | | b");
    // Each call takes the front part and shortens the input, so the loop ends when nothing is
    // left. The empty middle part is still reported, since "| b" is not empty yet. An empty part
    // at the very end would not show, because "a|" leaves an empty rest.
    QStringList parts;
    while (!input.isEmpty()) parts << TVRNManager::mSnipTokenB(input);
    EXPECT_EQ(parts, QStringList({"a", "", "b"}));
}

TEST(ManagerUtilitiesTest, RangeAndLineBreaks) {
    // Both bounds belong to the range; 0 and 6 fall outside 1 to 5 and give the default 9.
    EXPECT_EQ(TVRNManager::mInRangeOrDefault(1, 1, 5, 9), 1);
    EXPECT_EQ(TVRNManager::mInRangeOrDefault(5, 1, 5, 9), 5);
    EXPECT_EQ(TVRNManager::mInRangeOrDefault(0, 1, 5, 9), 9);
    EXPECT_EQ(TVRNManager::mInRangeOrDefault(6, 1, 5, 9), 9);
    // Only a carriage return directly followed by a line feed is replaced, so the lone one after b
    // stays.
    EXPECT_EQ(TVRNManager::mChangeEndOfLineMarker(QStringLiteral("a\r\nb\rc\n\r\n")), "a\nb\rc\n\n");
}

TEST(ManagerUtilitiesTest, StripPrefixTrimsAndIgnoresCase) {
    // The old content shows that the result is overwritten either way: with the text behind the
    // prefix, or with an empty string when the prefix does not match.
    QString rest = QStringLiteral("stale");
    EXPECT_TRUE(TVRNManager::mStripPrefix(QStringLiteral(" -p: "), QStringLiteral("  -P:/home/u  "), rest));
    EXPECT_EQ(rest, "/home/u");
    EXPECT_FALSE(TVRNManager::mStripPrefix(QStringLiteral("-n:"), QStringLiteral("-p:/x"), rest));
    EXPECT_EQ(rest, "");
}

TEST(ManagerUtilitiesTest, RecycleBinDeleteMovesOnlyExistingFiles) {
    QTemporaryDir dir(QDir::homePath() + QStringLiteral("/quill-trash-test-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    // A fresh UUID in the name lets the last step find exactly this file in the trash, whatever
    // else lies there.
    const QString base = QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(" old.tqOutline");
    const QString name = dir.filePath(base);
    {
        // The inner block ends the life of the QFile, which writes out the data and closes the
        // file before it is moved.
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("data");
    }
    EXPECT_FALSE(TVRNManager::mFileDeleteToRecycleBin(dir.filePath(QStringLiteral("missing"))));
    // A folder is refused although it exists; the helper accepts files only.
    EXPECT_FALSE(TVRNManager::mFileDeleteToRecycleBin(dir.path()));
    EXPECT_FALSE(TVRNManager::mFileDeleteToRecycleBin(QString()));
    EXPECT_TRUE(TVRNManager::mFileDeleteToRecycleBin(name));
    EXPECT_FALSE(QFile::exists(name));
    EXPECT_TRUE(quill::testing::EmptyFromTrash(base));
}

TEST(ManagerUtilitiesTest, ControlLookupsSearchWidgetsDepthFirst) {
    // The form holds panel, second and timer, in this order, and title sits inside panel. Title
    // and second share a name, so the order of a search decides which one is found.
    QWidget form;
    form.setObjectName(QStringLiteral("Form"));
    auto* panel = new QWidget(&form);
    panel->setObjectName(QStringLiteral("Panel"));
    auto* title = new QWidget(panel);
    title->setObjectName(QStringLiteral("qOutlineNodeTitleEdit"));
    auto* second = new QWidget(&form);
    second->setObjectName(QStringLiteral("qOutlineNodeTitleEdit"));
    // A plain QObject is no widget, so the lookups must pass over it even when its name matches.
    auto* timer = new QObject(&form);
    timer->setObjectName(QStringLiteral("Timer"));

    EXPECT_EQ(TVRNManager::mFindChildWinControl(&form, QStringLiteral("qoutlinenodetitleedit")), second)
        << "a direct child comes before a deeper one";
    EXPECT_EQ(TVRNManager::mFindChildWinControl(panel, QStringLiteral("QOUTLINENODETITLEEDIT")), title);
    EXPECT_EQ(TVRNManager::mFindChildWinControl(&form, QStringLiteral("Timer")), nullptr);
    EXPECT_EQ(TVRNManager::mFindChildWinControl(&form, QStringLiteral("none")), nullptr);
    EXPECT_EQ(TVRNManager::mFindWinControlByName(&form, QStringLiteral("form")), &form);
    // This lookup includes the starting widget and follows each branch to its end before the next,
    // so title under panel is met before second, unlike in the child lookup above.
    EXPECT_EQ(TVRNManager::mFindWinControlByName(&form, QStringLiteral("qOutlineNodeTitleEdit")), title);
    EXPECT_EQ(TVRNManager::mFindWinControlByName(&form, QStringLiteral("Timer")), nullptr);
    EXPECT_EQ(TVRNManager::mFindChildWinControl(nullptr, QStringLiteral("x")), nullptr);

    EXPECT_EQ(TVRNManager::mFindFocusedChildWinControl(&form), nullptr);
    title->setFocusPolicy(Qt::StrongFocus);
    form.show();
    form.activateWindow();
    // A widget only has the focus while its window is active, so setFocus and the checks after it
    // must wait for this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    title->setFocus();
    ASSERT_TRUE(title->hasFocus());
    EXPECT_EQ(TVRNManager::mFindFocusedChildWinControl(&form), title);
    // Only widgets below the given one are searched, and second has none, so title's focus is not
    // seen from here.
    EXPECT_EQ(TVRNManager::mFindFocusedChildWinControl(second), nullptr);
}
